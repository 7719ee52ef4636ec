// Account-level paths of the service: sign-in three ways, picture and sent
// codes, sign-up and password reset, the language, speaker and dialing-code
// lists, speech export, chat-bot template, screen-text translation, the
// server list and the conversation summary state.
//
// Default data: the account "demo" / "demo1234" (also reachable as
// demo@vornelle.test and +86 13800000000), the verification code "123456"
// for every mail and SMS code, and lists in the language of the request's
// "language" header.

#include "standinroutes.h"

#include "standinserver.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <iterator>

namespace {

const QString kUser = QStringLiteral("demo");
const QString kPassword = QStringLiteral("demo1234");
const QString kMail = QStringLiteral("demo@vornelle.test");
const QString kMobile = QStringLiteral("13800000000");
const QString kCode = QStringLiteral("123456");

QJsonObject body(const StandinRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

bool chinese(const StandinRequest &request)
{
    return request.headers.value("language") == "zh_cn";
}

StandinReply ok(const QJsonValue &data = QJsonValue())
{
    return StandinReply::json(data, 200, QStringLiteral("success"));
}

// {name, nameEn, language code}
struct LanguageRow
{
    const char *zh;
    const char *en;
    const char *code;
};

const LanguageRow kLanguages[] = {
    { "中文", "Chinese", "zh" },    { "英语", "English", "en" },       { "日语", "Japanese", "ja" },
    { "韩语", "Korean", "ko" },     { "法语", "French", "fr" },        { "德语", "German", "de" },
    { "西班牙语", "Spanish", "es" }, { "俄语", "Russian", "ru" },       { "葡萄牙语", "Portuguese", "pt" },
    { "意大利语", "Italian", "it" }, { "阿拉伯语", "Arabic", "ar" },    { "泰语", "Thai", "th" },
};

QJsonArray languages(const StandinRequest &request, int count)
{
    QJsonArray list;
    for (int i = 0; i < count && i < int(std::size(kLanguages)); ++i) {
        const LanguageRow &row = kLanguages[i];
        list.append(QJsonObject { { "name", chinese(request) ? QString::fromUtf8(row.zh) : QString::fromUtf8(row.en) },
                                  { "nameEn", QString::fromUtf8(row.en) },
                                  { "language", QString::fromUtf8(row.code) } });
    }
    return list;
}

QJsonArray speakers(const StandinRequest &request)
{
    struct Row
    {
        int id;
        int voiceCode;
        const char *name;
        int language;
        const char *languageZh;
        const char *languageEn;
        int gender;
    };
    static const Row rows[] = {
        { 1, 101, "Xiaomei", 1, "中文", "Chinese", 0 }, { 2, 102, "Xiaogang", 1, "中文", "Chinese", 1 },
        { 3, 201, "Amy", 2, "英语", "English", 0 },      { 4, 202, "Brian", 2, "英语", "English", 1 },
        { 5, 203, "Clara", 2, "英语", "English", 0 },    { 6, 301, "Yui", 3, "日语", "Japanese", 0 },
        { 7, 302, "Haruto", 3, "日语", "Japanese", 1 },  { 8, 401, "Minji", 4, "韩语", "Korean", 0 },
    };
    QJsonArray list;
    for (const Row &row : rows) {
        const bool zh = chinese(request);
        list.append(QJsonObject { { "id", row.id },
                                  { "voiceCode", row.voiceCode },
                                  { "name", QString::fromUtf8(row.name) },
                                  { "language", row.language },
                                  { "languageName", QString::fromUtf8(zh ? row.languageZh : row.languageEn) },
                                  { "gender", row.gender },
                                  { "genderName", zh ? (row.gender ? QStringLiteral("男") : QStringLiteral("女"))
                                                     : (row.gender ? QStringLiteral("Male") : QStringLiteral("Female")) } });
    }
    return list;
}

QJsonArray dialingCodes(const StandinRequest &request)
{
    struct Row
    {
        const char *zh;
        const char *en;
        const char *code;
        const char *abb;
    };
    static const Row rows[] = {
        { "中国", "China", "+86", "CN" },          { "中国香港", "Hong Kong", "+852", "HK" },
        { "美国", "United States", "+1", "US" },   { "英国", "United Kingdom", "+44", "GB" },
        { "日本", "Japan", "+81", "JP" },          { "韩国", "South Korea", "+82", "KR" },
        { "德国", "Germany", "+49", "DE" },        { "法国", "France", "+33", "FR" },
        { "新加坡", "Singapore", "+65", "SG" },    { "澳大利亚", "Australia", "+61", "AU" },
    };
    QJsonArray list;
    for (const Row &row : rows)
        list.append(QJsonObject { { "name", QString::fromUtf8(chinese(request) ? row.zh : row.en) },
                                  { "dialingCode", QString::fromUtf8(row.code) },
                                  { "abb", QString::fromUtf8(row.abb) } });
    return list;
}

// Silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each):
// enough for a player to accept the file. Longer text, longer audio.
QByteArray silentMp3(int characters)
{
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    const int frames = qBound(10, characters * 8, 2000);
    QByteArray audio;
    audio.reserve(frames * frame.size());
    for (int i = 0; i < frames; ++i)
        audio += frame;
    return audio;
}

// A 1x1 transparent PNG, for the picture code.
const char kPixelPng[] = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

StandinReply signedIn(StandinServer &server)
{
    return ok(QJsonObject { { "accessToken", server.issueToken() } });
}

} // namespace

void registerAccountRoutes(StandinServer &server)
{
    server.route(QStringLiteral("/api/user/loginByPwd"), [&server](const StandinRequest &request) {
        const QJsonObject b = body(request);
        const QString user = text(b, "username");
        if ((user == kUser || user == kMail || user == kMobile) && text(b, "password") == kPassword)
            return signedIn(server);
        return StandinReply::failure(10010, QStringLiteral("Incorrect account or password"));
    });
    server.route(QStringLiteral("/api/user/loginByMail"), [&server](const StandinRequest &request) {
        const QJsonObject b = body(request);
        if (text(b, "mailAddress").isEmpty())
            return StandinReply::failure(10020, QStringLiteral("Please enter the email address"));
        if (text(b, "verifyCode") != kCode)
            return StandinReply::failure(10021, QStringLiteral("Incorrect verification code"));
        return signedIn(server);
    });
    server.route(QStringLiteral("/api/user/loginByMobile"), [&server](const StandinRequest &request) {
        const QJsonObject b = body(request);
        if (text(b, "mobileNumber").isEmpty())
            return StandinReply::failure(10022, QStringLiteral("Please enter the mobile number"));
        if (text(b, "verifyCode") != kCode)
            return StandinReply::failure(10021, QStringLiteral("Incorrect verification code"));
        return signedIn(server);
    });
    server.route(QStringLiteral("/api/common/getImgVerifyCode"), [](const StandinRequest &) {
        return ok(QJsonObject { { "img", QStringLiteral("data:image/png;base64,") + QLatin1String(kPixelPng) },
                                { "uuid", QUuid::createUuid().toString(QUuid::WithoutBraces) } });
    });
    const auto sendCode = [](const char *accountKey) {
        return [accountKey](const StandinRequest &request) {
            if (text(body(request), accountKey).isEmpty())
                return StandinReply::failure(10023, QStringLiteral("Please enter the account"));
            return ok();
        };
    };
    server.route(QStringLiteral("/api/user/sendMailVerifyCode"), sendCode("mailAddress"));
    server.route(QStringLiteral("/api/user/sendSmsVerifyCode"), sendCode("mobileNumber"));

    const auto checkAccountForm = [](const QJsonObject &b) -> QString {
        const QString account = b.contains(QLatin1String("mobileNumber")) ? text(b, "mobileNumber") : text(b, "mailAddress");
        if (account.isEmpty())
            return QStringLiteral("Please enter the account");
        if (text(b, "password").isEmpty())
            return QStringLiteral("Please enter the password");
        if (text(b, "password") != text(b, "rePassword"))
            return QStringLiteral("The two passwords do not match");
        if (text(b, "verifyCode") != kCode)
            return QStringLiteral("Incorrect verification code");
        return QString();
    };
    server.route(QStringLiteral("/api/user/register"), [&server, checkAccountForm](const StandinRequest &request) {
        const QString problem = checkAccountForm(body(request));
        if (!problem.isEmpty())
            return StandinReply::failure(10030, problem);
        return signedIn(server);
    });
    server.route(QStringLiteral("/api/user/modify/password"), [checkAccountForm](const StandinRequest &request) {
        const QString problem = checkAccountForm(body(request));
        if (!problem.isEmpty())
            return StandinReply::failure(10031, problem);
        return ok();
    });

    server.route(QStringLiteral("/api/config/getSourceLanguaueList"),
                 [](const StandinRequest &request) { return ok(languages(request, 12)); });
    server.route(QStringLiteral("/api/config/getTargetLanguaueList"),
                 [](const StandinRequest &request) { return ok(languages(request, 12)); });
    server.route(QStringLiteral("/api/config/getSpeakers"), [](const StandinRequest &request) { return ok(speakers(request)); });
    server.route(QStringLiteral("/api/common/getMobileDialingList"),
                 [](const StandinRequest &request) { return ok(dialingCodes(request)); });
    server.route(QStringLiteral("/api/config/ocr/getSupportLanguage"), [](const StandinRequest &request) {
        const int type = body(request).value(QLatin1String("languageType")).toInt();
        if (type != 11 && type != 12)
            return StandinReply::failure(400, QStringLiteral("Unknown language type"));
        return ok(languages(request, type == 11 ? 6 : 12));
    });

    server.route(QStringLiteral("/api/chatbot/saveConversation"), [](const StandinRequest &request) {
        const QJsonObject b = body(request);
        if (text(b, "conversationId").isEmpty())
            return StandinReply::failure(10040, QStringLiteral("No conversation to save"));
        return ok(QJsonObject { { "current", 1 }, { "pages", 1 }, { "records", 1 }, { "size", 10 }, { "total", 1 } });
    });
    server.route(QStringLiteral("/business/voiceGen/export"), [](const StandinRequest &request) {
        const QString message = text(body(request), "message");
        if (message.isEmpty())
            return StandinReply::failure(10050, QStringLiteral("Please enter the text"));
        return StandinReply::raw(silentMp3(message.size()), 200, "audio/mpeg");
    });
    server.route(QStringLiteral("/api/config/getChatbotTemplate"), [](const StandinRequest &request) {
        const int id = body(request).value(QLatin1String("templateId")).toInt();
        if (id <= 0)
            return StandinReply::failure(10060, QStringLiteral("Template not found"));
        return ok(QJsonObject { { "description", QStringLiteral("A patient tutor for everyday English.") },
                                { "id", id },
                                { "initialMessage", QStringLiteral("Hello! What would you like to practise today?") },
                                { "isRecommend", id % 2 },
                                { "name", QStringLiteral("English tutor %1").arg(id) },
                                { "type", 1 } });
    });
    server.route(QStringLiteral("/business/ocr/translate"), [](const StandinRequest &request) {
        const QJsonObject b = body(request);
        if (text(b, "imageBase64").isEmpty())
            return StandinReply::failure(10070, QStringLiteral("No image"));
        const QString dst = text(b, "dstLanguage");
        return ok(QJsonObject {
            { "srcAll", QStringLiteral("你好，世界\n欢迎使用") },
            { "dstAll", QStringLiteral("[%1] Hello, world\n[%1] Welcome").arg(dst) },
            { "imageBase64", text(b, "imageBase64") },
            { "messageList",
              QJsonArray { QJsonObject { { "src", QStringLiteral("你好，世界") },
                                         { "dst", QStringLiteral("[%1] Hello, world").arg(dst) },
                                         { "left", 10 }, { "top", 12 }, { "width", 180 }, { "height", 28 } },
                           QJsonObject { { "src", QStringLiteral("欢迎使用") },
                                         { "dst", QStringLiteral("[%1] Welcome").arg(dst) },
                                         { "left", 10 }, { "top", 48 }, { "width", 120 }, { "height", 28 } } } },
        });
    });
    server.route(QStringLiteral("/api/common/domainList"), [&server](const StandinRequest &request) {
        const bool zh = chinese(request);
        const QString here = server.hostAndPort();
        return ok(QJsonArray { QJsonObject { { "domainName", zh ? QStringLiteral("本地服务") : QStringLiteral("Local") },
                                             { "domainUrl", here } },
                               QJsonObject { { "domainName", zh ? QStringLiteral("本地备用") : QStringLiteral("Local backup") },
                                             { "domainUrl", here } } });
    });
    server.route(QStringLiteral("/api/translate/getTranHistory"), [](const StandinRequest &request) {
        const QString id = text(body(request), "conversationId");
        if (id.isEmpty())
            return StandinReply::failure(10080, QStringLiteral("Conversation not found"));
        return ok(QJsonObject { { "summary", QStringLiteral("The speakers greeted each other and planned a meeting.") },
                                { "summaryStatus", 2 },
                                { "summaryStatusName", chinese(request) ? QStringLiteral("已总结") : QStringLiteral("Summarised") } });
    });
}
