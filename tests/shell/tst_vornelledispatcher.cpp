#include "accountfixture.h"
#include "httpcallbackpacket.h"
#include "testmain.h"

#include <QApplication>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

namespace {

using Str = const QString &;
using Report = std::function<void(const QString &)>;

// Evaluated inside the login and register callbacks, so the word records the state at the moment
// the callback runs, not after the exchange has ended.
QString signedIn()
{
    return Vornelle::instance()->isSignedIn() ? QStringLiteral("in") : QStringLiteral("out");
}

// The describe() overloads flatten a result into text so that one string comparison covers its
// fields and their order. Here colons part the fields and commas the entries. An empty list gives
// an empty string, while an entry with no fields set gives two colons, so a dropped entry can be
// told from a blank one.
QString describe(const std::vector<TranslationLanguage> &list)
{
    QStringList parts;
    for (const TranslationLanguage &l : list)
        parts << QStringList { l.language, l.name, l.nameEn }.join(':');
    return parts.join(',');
}

// Numbers are printed even when unset, so a blank voice reads 0:0::0::0: and a voice with only id
// 9 and the name Zed reads 9:0:Zed:0::0: in the expected texts.
QString describe(const std::vector<VoiceData> &list)
{
    QStringList parts;
    for (const VoiceData &v : list)
        parts << QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                     .arg(v.id)
                     .arg(v.voiceCode)
                     .arg(v.name)
                     .arg(v.language)
                     .arg(v.languageName)
                     .arg(v.gender)
                     .arg(v.genderName);
    return parts.join(',');
}

// A field that is missing leaves its colon in place: name B with code +2 and no abb gives B:+2:
// with a colon at the end.
QString describe(const std::vector<PhoneRegionInfo> &list)
{
    QStringList parts;
    for (const PhoneRegionInfo &p : list)
        parts << QStringList { p.name, p.dialingCode, p.abb }.join(':');
    return parts.join(',');
}

// Uses an equals sign between the two fields, since the address may hold a colon of its own before
// a port.
QString describe(const std::vector<DomainName> &list)
{
    QStringList parts;
    for (const DomainName &d : list)
        parts << d.domainName + QLatin1Char('=') + d.domainUrl;
    return parts.join(',');
}

// Joins four parts with bars: source text, translated text, image and the message list. A blank
// result is therefore three bars, the value the tests expect once nothing is kept.
QString describe(const ScreenShotData &data)
{
    QStringList messages;
    for (const ScreenShotMessage &m : data.messageList)
        messages
            << QStringLiteral("%1:%2:%3:%4:%5:%6").arg(m.src, m.dst).arg(m.left).arg(m.top).arg(m.width).arg(m.height);
    return QStringList { data.srcAll, data.dstAll, data.imageBase64, messages.join(',') }.join('|');
}

// The number comes first and is printed even when unset, so a blank status reads 0|| and is never
// an empty string.
QString describe(const SummaryStatus &status)
{
    return QStringLiteral("%1|%2|%3").arg(status.summaryStatus).arg(status.summaryStatusName, status.summary);
}

// Ends with a bar so that callers can append their payload directly. A reply without a payload
// keeps that bar, as in 429|too often| for a refused text message.
QString head(int code, const QString &msg)
{
    return QStringLiteral("%1|%2|").arg(code).arg(msg);
}

// One account-level request whose callback writes down what it received.
struct Kind
{
    // Starts the request on the given controller. The senders copy the Report into the reply
    // callback, because the answer arrives after send has returned.
    std::function<void(Vornelle *, Report)> send;
    QString path;
    // Selects which of the fixture's two servers must hold the scripted reply. In the table only
    // the domain list sets it.
    bool configuredServer = false;
    // Calling an empty std::function throws, so code that walks the whole table tests this member
    // before it calls it.
    std::function<QString()> cache; // the controller's copy, where it keeps one

    // QMap needs a default value to create an entry through operator[] and to answer value() for a
    // name it does not hold.
    Kind() = default;
    Kind(std::function<void(Vornelle *, Report)> send, const QString &path, bool configuredServer = false,
         std::function<QString()> cache = {})
        : send(std::move(send))
        , path(path)
        , configuredServer(configuredServer)
        , cache(std::move(cache))
    {
    }
};

// Builds the whole table anew on each call. The cache readers hold the controller's pointer and
// describe its copy when they are called, so a table made before a request still shows the state
// after it.
QMap<QString, Kind> kinds()
{
    using V = Vornelle;
    V *c = Vornelle::instance();
    QMap<QString, Kind> k;
    k["login"] = { [](V *v, Report r) {
                      v->loginByPwd("u", "p", [r](int code, Str msg, Str token) {
                          r(head(code, msg) + token + '|' + signedIn());
                      });
                  },
                   "/api/user/loginByPwd" };
    // This callback gets the token second and the message third, the reverse of login. Passing the
    // token to head() keeps the order of arrival visible: a good sign-up gives 200|T-2|welcome|in.
    k["register"] = { [](V *v, Report r) {
                         v->userRegister("+86", "1", "p", "p", "", "1", [r](int code, Str token, Str msg) {
                             r(head(code, token) + msg + '|' + signedIn());
                         });
                     },
                      "/api/user/register" };
    k["imgCode"] = { [](V *v, Report r) {
                        v->getImgVerifyCode("login", [r](int code, Str msg, Str img, Str uuid) {
                            r(head(code, msg) + img + '|' + uuid);
                        });
                    },
                     "/api/common/getImgVerifyCode" };
    k["smsCode"]
        = { [](V *v, Report r) {
               v->sendSmsVerifyCode("+86", "1", "", "u", "login", [r](int code, Str msg) { r(head(code, msg)); });
           },
            "/api/user/sendSmsVerifyCode" };
    k["modifyPassword"]
        = { [](V *v, Report r) {
               v->modifyPassword("+86", "1", "p", "p", "1", [r](int code, Str msg) { r(head(code, msg)); });
           },
            "/api/user/modify/password" };
    // The four language requests share one signature, so a pointer to the member function is
    // enough to make a sender for each. The inner lambda copies that pointer, since it outlives
    // this call.
    const auto languages = [](void (V::*method)(std::function<AccountCallbacks::LanguagesReply>)) {
        return [method](V *v, Report r) {
            (v->*method)(
                [r](int code, Str msg, std::vector<TranslationLanguage> list) { r(head(code, msg) + describe(list)); });
        };
    };
    k["source"] = { languages(&V::getSourceLanguageList), "/api/config/getSourceLanguaueList", false,
                    [c] { return describe(c->sourceLanguages()); } };
    k["target"] = { languages(&V::getTargetLanguageList), "/api/config/getTargetLanguaueList", false,
                    [c] { return describe(c->targetLanguages()); } };
    k["ocrSource"] = { languages(&V::getOcrSourceLanguages), "/api/config/ocr/getSupportLanguage", false,
                       [c] { return describe(c->ocrSourceLanguages()); } };
    // Asks the same path as the source list above but fills a separate copy. The two kinds can
    // only be told apart by the method called and the cache read, not by what the server sees.
    k["ocrTarget"] = { languages(&V::getOcrTargetLanguages), "/api/config/ocr/getSupportLanguage", false,
                       [c] { return describe(c->ocrTargetLanguages()); } };
    k["speakers"] = { [](V *v, Report r) {
                         v->getSpeakers([r](int code, Str msg, std::vector<VoiceData> list) {
                             r(head(code, msg) + describe(list));
                         });
                     },
                      "/api/config/getSpeakers", false, [c] { return describe(c->speakers()); } };
    k["dialing"] = { [](V *v, Report r) {
                        v->getMobileDialingList([r](int code, Str msg, std::vector<PhoneRegionInfo> list) {
                            r(head(code, msg) + describe(list));
                        });
                    },
                     "/api/common/getMobileDialingList", false, [c] { return describe(c->phoneRegions()); } };
    k["domains"] = { [](V *v, Report r) {
                        v->getDomainList([r](int code, Str msg, std::vector<DomainName> list) {
                            r(head(code, msg) + describe(list));
                        });
                    },
                     "/api/common/domainList", true, [c] { return describe(c->domainList()); } };
    // Five numbers of the same type arrive in a row, so the text keeps them in callback order:
    // current, pages, records, size, total. Two of them swapped would show up as a different
    // string.
    k["saveConversation"]
        = { [](V *v, Report r) {
               v->saveConversation(
                   "n", "c", 1, [r](int code, Str msg, int current, int pages, int records, int size, int total) {
                       r(head(code, msg)
                         + QStringLiteral("%1|%2|%3|%4|%5").arg(current).arg(pages).arg(records).arg(size).arg(total));
                   });
           },
            "/api/chatbot/saveConversation" };
    // This callback is given the transfer result and the raw bytes instead of a code and a
    // message. The result is printed as its number: in the expected rows 0 is a completed
    // transfer, 1 a failed one and 2 a time-out.
    k["voiceGen"] = { [](V *v, Report r) {
                         v->voiceGenExport("m", 1, [r](HttpResult result, QByteArray content) {
                             QString body = QString::fromUtf8(content);
                             // After a failure only the presence of text is recorded, not its
                             // wording, so the expected value does not depend on how the error is
                             // phrased.
                             if (result == HttpResult::Failed)
                                 body = content.isEmpty() ? QStringLiteral("no text") : QStringLiteral("failure text");
                             r(QStringLiteral("%1|%2").arg(int(result)).arg(body));
                         });
                     },
                      "/business/voiceGen/export" };
    // Numbers, a flag and texts are mixed in this callback. The flag is spelled out as true or
    // false, so it cannot be mistaken for the id or the type beside it.
    k["chatbotTemplate"] = { [](V *v, Report r) {
                                v->getChatbotTemplate(5,
                                                      [r](int code, Str msg, Str description, int id,
                                                          Str initialMessage, bool isRecommend, Str name, int type) {
                                                          r(head(code, msg)
                                                            + QStringLiteral("%1|%2|%3|%4|%5|%6")
                                                                  .arg(description)
                                                                  .arg(id)
                                                                  .arg(initialMessage)
                                                                  .arg(isRecommend ? "true" : "false")
                                                                  .arg(name)
                                                                  .arg(type));
                                                      });
                            },
                             "/api/config/getChatbotTemplate" };
    k["ocrTranslate"] = { [](V *v, Report r) {
                             v->ocrTranslate("aGk=", "zh", "en", [r](int code, Str msg, const ScreenShotData &data) {
                                 r(head(code, msg) + describe(data));
                             });
                         },
                          "/business/ocr/translate", false, [c] { return describe(c->screenShotData()); } };
    k["summary"] = { [](V *v, Report r) {
                        v->getTranHistory("c", [r](int code, Str msg, const SummaryStatus &status) {
                            r(head(code, msg) + describe(status));
                        });
                    },
                     "/api/translate/getTranHistory", false, [c] { return describe(c->summaryStatus()); } };
    return k;
}

// Wraps the text in brackets and takes the first element, so a bare value can be parsed the same
// way as an object or a list. Malformed text leaves the array empty and yields an undefined value
// rather than an error, so a typing slip in test data shows only in the comparison.
QJsonValue json(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    return document.array().first();
}

// The text is the whole body, envelope included. That lets a row leave out or mistype code, msg or
// data, which StandinReply::json does not do because it is given the data alone.
StandinReply rawJson(const char *text)
{
    return StandinReply::raw(QByteArray(text), 200, "application/json");
}

// The two lists have no language in common and differ in length, three entries against two. A
// cache that appended, or overwrote only the leading entries, would give a text matching neither.
const char *const kLanguagesA = R"([{"name":"中文","nameEn":"Chinese","language":"zh"},
    {"name":"英语","nameEn":"English","language":"en"},{"name":"日语","nameEn":"Japanese","language":"ja"}])";
const char *const kLanguagesB = R"([{"name":"法语","nameEn":"French","language":"fr"},
    {"name":"德语","nameEn":"German","language":"de"}])";

// The name labels the data row, and the screen-text test also uses it to pick out the one reply
// that carries usable data.
struct BadReply
{
    const char *name;
    StandinReply reply;
};

// Replies that are no good answer of their kind; "refused with data" carries
// data as a good reply would, under a refusing code.
QList<BadReply> badReplies(const QJsonValue &data)
{
    // Built by hand because this reply needs a refusing code and a payload together, so that a
    // receiver looking only at data would take it for a good answer.
    const QJsonObject envelope { { "code", 500 }, { "msg", "busy" }, { "data", data } };
    return {
        { "refused with data",
          StandinReply::raw(QJsonDocument(envelope).toJson(QJsonDocument::Compact), 200, "application/json") },
        { "refused, empty msg", StandinReply::failure(401, "") },
        { "not JSON", StandinReply::raw("<html>", 200, "text/html") },
        { "data of the wrong type", rawJson(R"({"code":200,"msg":"","data":"oops"})") },
        { "no data", rawJson(R"({"code":200,"msg":"ok"})") },
        { "HTTP error", StandinReply::raw("x", 500) },
    };
}

} // namespace

// Every exchange goes through the one controller instance, so what it keeps can outlast a data
// row. Tests that read a kept copy first fill it with a known good reply instead of expecting it
// to be empty.
class TestVornelleDispatcher : public QObject
{
    Q_OBJECT

    AccountFixture m_fixture;

    // A reply scripted on the other server would not be found by the request, so both the
    // scripting here and in the time-out test go through this choice.
    StandinServer &server(const Kind &kind) { return kind.configuredServer ? m_fixture.configured : m_fixture.chosen; }

    // Sends one request of that kind against a scripted reply and returns
    // what its callback received; fails unless the callback runs exactly once.
    QString exchange(const QString &name, const StandinReply &reply)
    {
        const Kind kind = kinds().value(name);
        // The reply has to be in place before the request leaves.
        server(kind).scriptReply(kind.path, reply);
        QStringList reports;
        kind.send(Vornelle::instance(), [&reports](const QString &report) { reports << report; });
        // Runs the event loop while it waits, for at most 3000 ms. Failures come back as text
        // starting with an angle bracket, which no regular outcome does, so callers can check for
        // that one character.
        if (!QTest::qWaitFor([&reports] { return !reports.isEmpty(); }, 3000))
            return QStringLiteral("<no callback>");
        // Keeps the event loop running a little longer, so that a second callback for the same
        // reply would be caught and counted.
        QTest::qWait(10);
        if (reports.size() != 1)
            return QStringLiteral("<%1 callbacks>").arg(reports.size());
        return reports.first();
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }

    // Runs before every test function and every data row. The token is set after the logout, so
    // requests have one to send while the user still counts as signed out: a refused login reports
    // out in spite of this token.
    void init()
    {
        m_fixture.clear();
        Vornelle::instance()->logout(false);
        SessionState::setAccessToken(QString::fromLatin1(AccountFixture::kToken));
    }

    void cleanupTestCase() { m_fixture.stop(); }

    // Each expected text is the code, the message and then the payload of that kind, parted by
    // bars. Two bars in a row mean an empty field: in 10010|wrong password||out the token is the
    // empty one.
    void callbackReceivesReply_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("expected");

        // Sign-in runs before the page's callback: it already sees "in".
        QTest::newRow("login good") << "login" << StandinReply::json(json(R"({"accessToken":"T-1"})"), 200, "ok")
                                    << "200|ok|T-1|in";
        QTest::newRow("login refused") << "login" << StandinReply::failure(10010, "wrong password")
                                       << "10010|wrong password||out";
        QTest::newRow("login refused, empty msg") << "login" << StandinReply::failure(500, "") << "500|||out";
        // A body that cannot be parsed still reaches the callback, with code 0 and empty texts, so
        // a page waiting for its answer is not left hanging.
        QTest::newRow("login not JSON") << "login" << StandinReply::raw("<html>oops</html>", 200, "text/html")
                                        << "0|||out";
        // Values of the wrong type are not converted: the text "200" does not count as the number
        // 200, so the code is 0, the message is empty and no sign-in takes place.
        QTest::newRow("login wrong types") << "login" << rawJson(R"({"code":"200","msg":5,"data":"T"})") << "0|||out";
        QTest::newRow("login HTTP error") << "login" << StandinReply::raw("bad gateway", 502) << "0|||out";
        // Sign-up hands the token second and the message third.
        QTest::newRow("register good") << "register"
                                       << StandinReply::json(json(R"({"accessToken":"T-2"})"), 200, "welcome")
                                       << "200|T-2|welcome|in";
        QTest::newRow("register refused")
            << "register" << StandinReply::failure(20001, "code expired") << "20001||code expired|out";
        QTest::newRow("picture code") << "imgCode"
                                      << StandinReply::json(json(R"({"img":"data:image/png;base64,AA","uuid":"u-1"})"))
                                      << "200|success|data:image/png;base64,AA|u-1";
        // Only the payload is lost when data has the wrong shape. The code and the message are
        // still passed on, here 200 and ok.
        QTest::newRow("picture code, data a list")
            << "imgCode" << rawJson(R"({"code":200,"msg":"ok","data":[1]})") << "200|ok||";
        QTest::newRow("sms refused") << "smsCode" << StandinReply::failure(429, "too often") << "429|too often|";
        QTest::newRow("password changed") << "modifyPassword" << StandinReply::json(QJsonValue()) << "200|success|";
        QTest::newRow("languages") << "source" << StandinReply::json(json(kLanguagesA))
                                   << "200|success|zh:中文:Chinese,en:英语:English,ja:日语:Japanese";
        QTest::newRow("languages, data a string")
            << "target" << rawJson(R"({"code":200,"msg":"","data":"zh"})") << "200||";
        // Each element gives an entry, even one that is no object. The first keeps its name and
        // reads :x:, while the number and the null become blank entries of two colons each.
        QTest::newRow("languages, odd elements")
            << "ocrSource" << rawJson(R"({"code":200,"data":[{"name":"x"},5,null]})") << "200||:x:,::,::";
        QTest::newRow("speakers") << "speakers"
                                  << StandinReply::json(json(R"([{"id":3,"voiceCode":301,"name":"Amy","language":2,
                                         "languageName":"English","gender":1,"genderName":"Female"}])"))
                                  << "200|success|3:301:Amy:2:English:1:Female";
        // The id as text, the fractional code 1.5 and the boolean gender all read as 0, and the
        // numeric name as empty. The entry itself stays in the list.
        QTest::newRow("speakers, wrong types")
            << "speakers" << rawJson(R"({"code":200,"data":[{"id":"3","voiceCode":1.5,"name":7,"gender":true}]})")
            << "200||0:0::0::0:";
        QTest::newRow("dialing codes") << "dialing"
                                       << StandinReply::json(json(R"([{"name":"China","dialingCode":"+86","abb":"CN"},
                                              {"name":"United Kingdom","dialingCode":"+44","abb":"GB"}])"))
                                       << "200|success|China:+86:CN,United Kingdom:+44:GB";
        // The callback is handed whatever list came with the reply, so a page has to look at the
        // code before it uses the entries.
        QTest::newRow("dialing codes refused, list still handed on")
            << "dialing" << rawJson(R"({"code":500,"msg":"busy","data":[{"name":"X","dialingCode":"+1","abb":"US"}]})")
            << "500|busy|X:+1:US";
        QTest::newRow("servers") << "domains"
                                 << StandinReply::json(json(R"([{"domainName":"Asia","domainUrl":"asia.example:80"}])"))
                                 << "200|success|Asia=asia.example:80";
        QTest::newRow("saved chat") << "saveConversation"
                                    << StandinReply::json(
                                           json(R"({"current":1,"pages":2,"records":15,"size":10,"total":15})"))
                                    << "200|success|1|2|15|10|15";
        // records is expected to be a number here. A list in its place reads as 0, as do the
        // members that are missing, while total still arrives as 1.
        QTest::newRow("saved chat, records a list")
            << "saveConversation" << StandinReply::json(json(R"({"records":[{}],"total":1})"))
            << "200|success|0|0|0|0|1";
        QTest::newRow("speech audio") << "voiceGen" << StandinReply::raw("ID3-fake-mp3", 200, "audio/mpeg")
                                      << "0|ID3-fake-mp3";
        // An error sent with HTTP status 200 counts as a completed transfer, so the result is 0
        // and the JSON text arrives where audio is expected. The receiver has to look at the
        // content to tell them apart.
        QTest::newRow("speech refused at HTTP 200") << "voiceGen" << rawJson(R"({"code":30001,"msg":"points used up"})")
                                                    << R"(0|{"code":30001,"msg":"points used up"})";
        QTest::newRow("speech transfer failed")
            << "voiceGen" << StandinReply::raw("ID3-not-audio", 500) << "1|failure text";
        QTest::newRow("template") << "chatbotTemplate"
                                  << StandinReply::json(json(R"({"description":"d","id":5,"initialMessage":"hi",
                                         "isRecommend":1,"name":"Tutor","type":2})"))
                                  << "200|success|d|5|hi|true|Tutor|2";
        // Only the number 1 means recommended. Neither 2 nor, in the next row, the JSON value true
        // is accepted.
        QTest::newRow("template, isRecommend 2")
            << "chatbotTemplate" << StandinReply::json(json(R"({"isRecommend":2})")) << "200|success||0||false||0";
        QTest::newRow("template, isRecommend true")
            << "chatbotTemplate" << StandinReply::json(json(R"({"isRecommend":true})")) << "200|success||0||false||0";
        QTest::newRow("screen text") << "ocrTranslate"
                                     << StandinReply::json(
                                            json(R"({"srcAll":"你好","dstAll":"Hello","imageBase64":"iVBOR",
                                            "messageList":[{"src":"你好","dst":"Hello","left":1,"top":2,"width":30,"height":40}]})"))
                                     << "200|success|你好|Hello|iVBOR|你好:Hello:1:2:30:40";
        // A message list of the wrong type is read as empty, without touching the two full texts.
        // The image is missing as well, hence the two bars at the end.
        QTest::newRow("screen text, messages not a list")
            << "ocrTranslate" << StandinReply::json(json(R"({"srcAll":"a","dstAll":"b","messageList":"x"})"))
            << "200|success|a|b||";
        QTest::newRow("summary") << "summary"
                                 << StandinReply::json(
                                        json(R"({"summary":"s","summaryStatus":2,"summaryStatusName":"Done"})"))
                                 << "200|success|2|Done|s";
        // With no data at all the status falls back to 0 with empty texts, and the code and
        // message still come through.
        QTest::newRow("summary without data") << "summary" << rawJson(R"({"code":200,"msg":"ok"})") << "200|ok|0||";
    }

    void callbackReceivesReply()
    {
        QFETCH(QString, kind);
        QFETCH(StandinReply, reply);
        QFETCH(QString, expected);
        QCOMPARE(exchange(kind, reply), expected);
    }

    // Each row holds two good replies and the text expected in the cache after each. The second
    // shares no entries with the first, so leftovers of the first would show.
    void listCachesKeepOrderAndAreReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonValue>("first");
        QTest::addColumn<QString>("firstCached");
        QTest::addColumn<QJsonValue>("second");
        QTest::addColumn<QString>("secondCached");

        const QString a = QStringLiteral("zh:中文:Chinese,en:英语:English,ja:日语:Japanese");
        const QString b = QStringLiteral("fr:法语:French,de:德语:German");
        for (const char *kind : { "source", "target", "ocrSource", "ocrTarget" })
            QTest::newRow(kind) << kind << json(kLanguagesA) << a << json(kLanguagesB) << b;
        // The ids come as 9, 1, 5 and the names are not in alphabetical order either, so a
        // container that sorts by id or name would change the text.
        QTest::newRow("speakers") << "speakers"
                                  << json(R"([{"id":9,"name":"Zed"},{"id":1,"name":"Ann"},{"id":5,"name":"Bo"}])")
                                  << "9:0:Zed:0::0:,1:0:Ann:0::0:,5:0:Bo:0::0:" << json(R"([{"id":2,"name":"Cy"}])")
                                  << "2:0:Cy:0::0:";
        // The second reply is a good one with an empty list. It has to clear the cache, unlike a
        // bad reply, which leaves it alone.
        QTest::newRow("dialing") << "dialing"
                                 << json(R"([{"name":"B","dialingCode":"+2"},{"name":"A","dialingCode":"+1"}])")
                                 << "B:+2:,A:+1:" << json(R"([])") << "";
        QTest::newRow("domains")
            << "domains" << json(R"([{"domainName":"S2","domainUrl":"s2"},{"domainName":"S1","domainUrl":"s1"}])")
            << "S2=s2,S1=s1" << json(R"([{"domainName":"S3","domainUrl":"s3"}])") << "S3=s3";
        // The second reply has no srcAll. Replacing the whole result gives an empty first field,
        // |b||3::0:0:0:0, whereas merging member by member would leave the old a in front.
        QTest::newRow("screen text") << "ocrTranslate"
                                     << json(R"({"srcAll":"a","messageList":[{"src":"1"},{"src":"2"}]})")
                                     << "a|||1::0:0:0:0,2::0:0:0:0"
                                     << json(R"({"dstAll":"b","messageList":[{"src":"3"}]})") << "|b||3::0:0:0:0";
        // A negative status is kept as it is, and the name Running from the first reply must not
        // remain beside it: the expected text is -1||x.
        QTest::newRow("summary") << "summary" << json(R"({"summaryStatus":1,"summaryStatusName":"Running"})")
                                 << "1|Running|" << json(R"({"summaryStatus":-1,"summary":"x"})") << "-1||x";
    }

    void listCachesKeepOrderAndAreReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonValue, first);
        QFETCH(QString, firstCached);
        QFETCH(QJsonValue, second);
        QFETCH(QString, secondCached);

        const Kind k = kinds().value(kind);
        // Only the arrival of one callback is checked here. What it received is covered by the
        // callback rows above.
        QVERIFY(!exchange(kind, StandinReply::json(first)).startsWith('<'));
        QCOMPARE(k.cache(), firstCached);
        QVERIFY(!exchange(kind, StandinReply::json(second)).startsWith('<'));
        QCOMPARE(k.cache(), secondCached);
    }

    // The lists and the summary state stay as they were after a reply that
    // is not a good one of its kind.
    void cachesSurviveBadReplies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonValue>("good");
        QTest::addColumn<StandinReply>("bad");

        // ocrTranslate is left out on purpose: its result does change after a bad reply, and it
        // has a test of its own below.
        const QMap<QString, QJsonValue> good {
            { "source", json(kLanguagesA) },
            { "target", json(kLanguagesA) },
            { "ocrSource", json(kLanguagesA) },
            { "ocrTarget", json(kLanguagesA) },
            { "speakers", json(R"([{"id":9,"name":"Zed"}])") },
            { "dialing", json(R"([{"name":"A","dialingCode":"+1"}])") },
            { "domains", json(R"([{"domainName":"S1","domainUrl":"s1"}])") },
            { "summary", json(R"({"summaryStatus":2,"summary":"kept"})") },
        };
        for (auto it = good.cbegin(); it != good.cend(); ++it) {
            // Eight kinds with six bad replies each give 48 rows. The label joins the kind and the
            // name of the reply, so a failing pair can be run alone.
            for (const BadReply &b : badReplies(it.value()))
                QTest::addRow("%s, %s", qPrintable(it.key()), b.name) << it.key() << it.value() << b.reply;
        }
    }

    void cachesSurviveBadReplies()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonValue, good);
        QFETCH(StandinReply, bad);

        const Kind k = kinds().value(kind);
        QVERIFY(!exchange(kind, StandinReply::json(good)).startsWith('<'));
        const QString kept = k.cache();
        // Makes sure there is something to lose. Without this check the last comparison would also
        // pass if nothing had ever been stored.
        QVERIFY(!kept.isEmpty());
        QVERIFY(!exchange(kind, bad).startsWith('<'));
        QCOMPARE(k.cache(), kept);
    }

    // The kept screen-translation result is what the latest reply held, a
    // refused or failed one included: nothing of the previous selection's
    // texts is left to show or copy.
    void screenTextReplacedByEveryReply_data()
    {
        QTest::addColumn<StandinReply>("bad");
        QTest::addColumn<QString>("kept");

        const QJsonValue refusedData = json(R"({"srcAll":"new","messageList":[{"src":"2"}]})");
        for (const BadReply &b : badReplies(refusedData)) {
            // Turns the name into a QByteArray so that the characters are compared; two char
            // pointers would be compared by address. Only this reply has data that can be read, so
            // the others are expected to leave the blank result of three bars.
            const bool withData = QByteArray(b.name) == "refused with data";
            QTest::newRow(b.name) << b.reply << (withData ? QStringLiteral("new|||2::0:0:0:0") : QStringLiteral("|||"));
        }
    }

    void screenTextReplacedByEveryReply()
    {
        QFETCH(StandinReply, bad);
        QFETCH(QString, kept);

        const Kind k = kinds().value("ocrTranslate");
        const QJsonValue first = json(R"({"srcAll":"old","dstAll":"alt","messageList":[{"src":"1"}]})");
        QVERIFY(!exchange("ocrTranslate", StandinReply::json(first)).startsWith('<'));
        // Confirms that the earlier texts are in place first, so the check after the bad reply
        // proves they were removed.
        QCOMPARE(k.cache(), QStringLiteral("old|alt||1::0:0:0:0"));
        const QString report = exchange("ocrTranslate", bad);
        QCOMPARE(k.cache(), kept);
        // The callback is handed the same result the capture later reads.
        QVERIFY(report.endsWith(kept));
    }

    // Every kind of request at once, none answered in time: each callback
    // runs once with the empty outcome, the caches stay (the screen-translation
    // result excepted), and the replies that come late change nothing.
    void timeoutsEndEveryRequestOnce()
    {
        const QMap<QString, Kind> all = kinds();
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            // The language entries do not fit all list kinds, but three elements still give three
            // entries: for the domain list these are blank and read =,=,=. That is enough for a
            // cache that visibly changes if it is emptied later.
            StandinReply good = StandinReply::json(json(kLanguagesA));
            // These two kinds take an object instead of a list. One object serves both, as each
            // reads only the members it knows.
            if (it.key() == "ocrTranslate" || it.key() == "summary")
                good = StandinReply::json(json(R"({"srcAll":"a","summaryStatus":2})"));
            if (it->cache)
                QVERIFY(!exchange(it.key(), good).startsWith('<'));
        }
        // Copies the texts before the slow round, because the readers in the table show the
        // controller's present state.
        QMap<QString, QString> cached;
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it->cache)
                cached.insert(it.key(), it->cache());

        // The late reply is a valid one with code 200 and an empty list. If it were still accepted
        // after the time-out, the list caches would be emptied and the comparison at the end would
        // fail.
        StandinReply slow = rawJson(R"({"code":200,"msg":"late","data":[]})");
        slow.delayMs = 1600;
        QMap<QString, QStringList> reports;
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            // ocrSource and ocrTarget share one path, so this loop sends two requests there, and
            // both have to be answered slowly.
            server(*it).scriptReply(it->path, slow, 2);
            // The key is copied into the callback, because the iterator has moved on by the time
            // an answer or a time-out arrives.
            it->send(Vornelle::instance(),
                     [&reports, key = it.key()](const QString &report) { reports[key] << report; });
        }
        // Counts the kinds that have reported, not the calls, so it ends as soon as each has been
        // heard at least once.
        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), all.size(), 4000);
        QTest::qWait(900); // past the late replies

        // The empty outcome of each kind: code 0, or result 2 for the speech export, followed by
        // blank fields. For ocrTranslate the head 0|| and the blank result of three bars together
        // make 0 and five bars.
        const QMap<QString, QString> expected {
            { "login", "0|||out" },
            { "register", "0|||out" },
            { "imgCode", "0|||" },
            { "smsCode", "0||" },
            { "modifyPassword", "0||" },
            { "source", "0||" },
            { "target", "0||" },
            { "ocrSource", "0||" },
            { "ocrTarget", "0||" },
            { "speakers", "0||" },
            { "dialing", "0||" },
            { "domains", "0||" },
            { "saveConversation", "0||0|0|0|0|0" },
            { "voiceGen", "2|" },
            { "chatbotTemplate", "0|||0||false||0" },
            { "ocrTranslate", "0|||||" },
            { "summary", "0||0||" },
        };
        // A time-out is a reply too for the screen-translation result.
        cached["ocrTranslate"] = QStringLiteral("|||");
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            // Compares a whole list with one entry, so a second call for the late reply would fail
            // here even if it brought the same text.
            QCOMPARE(reports.value(it.key()), QStringList { expected.value(it.key()) });
            if (it->cache)
                QCOMPARE(it->cache(), cached.value(it.key()));
        }
    }

    void emptyCallbackStillFillsCache()
    {
        m_fixture.chosen.scriptReply("/api/config/getSpeakers", StandinReply::json(json(R"([{"id":4,"name":"Dee"}])")));
        // Without a callback there is nothing to report the end of the request, so the next line
        // polls the controller's copy until the reply has filled it.
        Vornelle::instance()->getSpeakers(nullptr);
        QTRY_COMPARE(describe(Vornelle::instance()->speakers()), QStringLiteral("4:0:Dee:0::0:"));
    }

    void strayPacketsAreNeitherCalledNorFreedTwice()
    {
        Vornelle *controller = Vornelle::instance();
        int calls = 0;
        // Shared by the packets below, so the running total shows after each step whether that
        // packet's callback was called.
        const auto count = [&calls](int, Str) { ++calls; };
        const QByteArray body = R"({"code":200,"msg":"ok"})";

        // Never posted by the controller: not its to answer or to delete.
        auto *foreign
            = new HttpCallbackPacket<AccountCallbacks::ResultReply>(HttpCallbackPacketRaw::SendVerifyCode, count);
        // The packet travels as a pointer inside a QVariant, the way a reply hands it back. The
        // controller must recognise that it never sent this one, so ownership stays with the test,
        // which deletes it below; a delete in the controller would free it twice.
        controller->onHttpRespond(HttpResult::Success, -1, body, QVariant::fromValue<HttpCallbackPacketRaw *>(foreign));
        QCOMPARE(calls, 0);
        delete foreign;

        // Handed over directly: answered once and freed.
        controller->dispatchReply(
            new HttpCallbackPacket<AccountCallbacks::ResultReply>(HttpCallbackPacketRaw::SendVerifyCode, count),
            HttpResult::Success, body);
        QCOMPARE(calls, 1);

        // A type number that does not match the callback, or no known type: freed, not called.
        controller->dispatchReply(
            new HttpCallbackPacket<AccountCallbacks::ResultReply>(HttpCallbackPacketRaw::Speakers, count),
            HttpResult::Success, body);
        // The base packet carries no callback at all, so an unknown type number must be turned
        // away before anything tries to use it as one of the typed packets.
        controller->dispatchReply(new HttpCallbackPacketRaw(99), HttpResult::Success, body);
        // Still the 1 from the packet handed over directly: neither of the two mismatched packets
        // has added to it.
        QCOMPARE(calls, 1);
    }

    // Last: ends the worker. Requests still in flight are freed, never answered.
    void shutdownFreesRequestsInFlight()
    {
        StandinReply slow = StandinReply::json(json(kLanguagesA));
        // Long enough that the reply cannot arrive before the shutdown below.
        slow.delayMs = 2000;
        m_fixture.chosen.scriptReply("/api/config/getSpeakers", slow);
        int calls = 0;
        Vornelle::instance()->getSpeakers([&calls](int, Str, std::vector<VoiceData>) { ++calls; });
        // Waits until the server has seen the request. Shutting down earlier might catch it still
        // queued, which is a different case from one already on its way.
        QVERIFY(m_fixture.chosen.waitForRequest("/api/config/getSpeakers", 1, 2000));
        Vornelle::instance()->shutdown();
        // Gives the event loop a turn after the shutdown, so that a callback still queued would
        // run and be counted before the check.
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestVornelleDispatcher)
#include "tst_vornelledispatcher.moc"
