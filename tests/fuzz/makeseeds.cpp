// Writes the seed corpora of the harnesses: the replies the stand-in service
// gives to the program's own requests, what its streaming endpoints answer to
// the clients' messages, and the settings file the configuration store
// writes. Run it after any of them changes:
//
//   build-fuzz/fuzz/vornelle-fuzz-seeds tests/fuzz/corpus

#include "accountpushhandler.h"
#include "chatbothandler.h"
#include "fuzzinputs.h"
#include "httpcallbackpacketraw.h"
#include "pcmtone.h"
#include "servicerequest.h"
#include "sessionstate.h"
#include "speechtranslationhandler.h"
#include "standinserver.h"
#include "standinwsreply.h"
#include "synthesishandler.h"
#include "systemconfig.h"
#include "testenvironment.h"
#include "vornelle.h"
#include "websocketclient.h"
#include "wsharness.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Starts a StandinServer, points the program's settings at it and fills one corpus folder per
// harness. configSeeds() keeps settings files, dispatcherSeeds() and apiSeeds() send requests and
// keep the reply bodies, and streamingSeeds() talks to the server's message handlers directly
// through Conversation. All of them store their results with writeSeed(), behind the leading bytes
// the harness in question reads. They share g_ok: fail() clears it without stopping the program,
// so one missing reply still lets the other folders be filled but turns the exit code into 1.
bool g_ok = true;

void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    g_ok = false;
}

// A harness's folder starts empty, so that a seed gone from the list goes
// from the corpus too.
void clearFolder(const QString &folder)
{
    // This deletes everything below the folder, not just seeds, so the path must belong to a
    // harness alone.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

// A seed of the same name is overwritten. The written count is compared with header and body
// together, so a short write is reported as a failure and does not pass for a smaller seed.
void writeSeed(const QString &folder, const QString &name, const QByteArray &header, const QByteArray &body)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(header + body) != header.size() + body.size())
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
}

// Builds the two bytes that fuzz_dispatcher and fuzz_apireplies take off the front of their input.
// For example, header(UserTasks, 0) gives the bytes 12 and 0.
QByteArray header(uint8_t first, uint8_t second)
{
    QByteArray bytes;
    bytes.append(char(first)).append(char(second));
    return bytes;
}

// ---- fuzz_systemconfig ------------------------------------------------------

void configSeeds(const QString &folder)
{
    clearFolder(folder);
    QTemporaryDir scratch;
    // The harness puts the same key beside its settings file. It has to be in place before the
    // store below saves a password, or the seed's password would not match the key the harness
    // uses.
    QFile key(scratch.filePath(QStringLiteral(".secret.key")));
    if (!key.open(QIODevice::WriteOnly) || key.write(FuzzInputs::kSecretKey, 32) != 32)
        return fail(QStringLiteral("cannot write the key"));
    // QFile buffers its writes, so the file is closed here to make the key complete on disk before
    // SystemConfig looks for it.
    key.close();

    const QString written = scratch.filePath(QStringLiteral("written.ini"));
    {
        // The store lives in a scope of its own, so it is synced and gone before the file is read
        // back as a seed.
        SystemConfig config;
        config.init(written);
        config.setFontSize(14);
        config.setFontCustom(1);
        config.setLanguage(0);
        config.setRobotBot(false);
        config.setSoundBot(true);
        config.setUserName(QStringLiteral("demo@vornelle.test"));
        config.setPassword(QStringLiteral("demo1234"));
        config.setRememberPassword(true);
        config.setRobotModel(2);
        config.setSpeechBk(2);
        config.setSpeechOg(3);
        config.setTransBk(1);
        config.setTransOg(5);
        config.setTransSD(2);
        config.setTransTT(3);
        config.setTransTl(6);
        config.sync();
    }
    // What an edited or older file may hold: texts where numbers belong,
    // booleans in other spellings, a host with non-ASCII text, a password
    // stored by another key.
    const QString odd = scratch.filePath(QStringLiteral("odd.ini"));
    {
        // QSettings writes pending changes when it is destroyed; the end of this scope is what
        // puts odd.ini on disk.
        QSettings settings(odd, QSettings::IniFormat);
        // Without a codec, Qt 5 stores non-ASCII text in INI files as escapes; with it, the host
        // is written as real UTF-8.
        settings.setIniCodec("UTF-8");
        settings.setValue(QStringLiteral("Font/size"), QStringLiteral(" 16 "));
        settings.setValue(QStringLiteral("Font/custom"), QStringLiteral("x"));
        settings.setValue(QStringLiteral("Setting/language"), QStringLiteral("2"));
        settings.setValue(QStringLiteral("Setting/host"), QStringLiteral("http://服务.test:8080"));
        settings.setValue(QStringLiteral("Setting/robotBot"), QStringLiteral("FALSE"));
        settings.setValue(QStringLiteral("Setting/soundBot"), QString());
        settings.setValue(QStringLiteral("Login/pwd"), QStringLiteral("v1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
        settings.setValue(QStringLiteral("Login/rememberPWD"), QStringLiteral("0"));
        settings.setValue(QStringLiteral("Color/TransTl"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("Color/SpeechBk"), QStringLiteral("-3"));
    }
    for (const QString &path : { written, odd }) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("no %1").arg(path));
        // The header stays empty because fuzz_systemconfig takes its whole input as the file.
        writeSeed(folder, QFileInfo(path).fileName(), QByteArray(), file.readAll());
    }
}

// ---- fuzz_dispatcher --------------------------------------------------------

// Sends the controller's own account-level requests and keeps each body the
// HTTP worker hands to the dispatcher, with the packet's type.
void dispatcherSeeds(const QString &folder)
{
    using namespace AccountCallbacks;
    clearFolder(folder);
    Vornelle *controller = Vornelle::instance();

    // Counts requests sent but not yet answered; the event loop ends when a reply brings it down
    // to 0.
    int pending = 0;
    // Numbers the replies of one type, so that a second request of the same type does not
    // overwrite the first one's seed.
    QMap<int, int> perType;
    QEventLoop loop;
    // Connected before the controller connects its dispatcher, so that this
    // runs first, while the packet still exists.
    QObject::connect(controller->httpAsync(), &HttpAsync::httpRespond, &loop,
                     [&](HttpResult result, int, const QByteArray &content, const QVariant &userParam) {
                         // The variant carries only the pointer. The packet still belongs to the
                         // controller's side, so it is read here and neither kept nor deleted.
                         const auto *packet = userParam.value<HttpCallbackPacketRaw *>();
                         if (!packet || result != HttpResult::Success) {
                             fail(QStringLiteral("an account request failed"));
                         } else {
                             // A body that does not parse as JSON leaves this empty, which the
                             // next statement takes as the sign to cut it to 64 bytes. JSON is
                             // kept whole, since a cut would make it invalid.
                             const QByteArray json = QJsonDocument::fromJson(content).isNull() ? QByteArray() : content;
                             // Speech arrives as audio: a short head of it is enough.
                             const QByteArray body = json.isEmpty() ? content.left(64) : json;
                             // A missing map entry starts at 0, so the first reply of type 7 is
                             // named type07-1 and the next one type07-2.
                             const int n = ++perType[packet->type];
                             writeSeed(folder,
                                       QStringLiteral("type%1-%2").arg(packet->type, 2, 10, QLatin1Char('0')).arg(n),
                                       header(uint8_t(packet->type), FuzzInputs::ProperCallback), body);
                         }
                         // Failed replies count down as well, so one failure does not hold the
                         // loop until the timeout.
                         if (--pending == 0)
                             loop.quit();
                     });
    // Qt calls directly connected slots in the order of connection, so this call must stay below
    // the connect above and ahead of the first request.
    controller->initRequests();
    // The count goes up before the request leaves. Were a reply to arrive inside send(), counting
    // afterwards would let pending drop from 0 to -1 and miss the test for 0.
    const auto ask = [&pending](const std::function<void()> &send) {
        ++pending;
        send();
    };
    // The replies are collected from the signal above, so the callbacks have nothing to do. A
    // generic lambda fits each of their signatures.
    const auto ignore = [](auto &&...) {};
    ask([&] { controller->loginByPwd(QStringLiteral("demo"), QStringLiteral("demo1234"), ignore); });
    // The handler accepts only HttpResult::Success, so this refusal has to arrive as an ordinary
    // reply with the error in its body.
    ask([&] { controller->loginByPwd(QStringLiteral("demo"), QStringLiteral("wrong"), ignore); });
    ask([&] { controller->getImgVerifyCode(QStringLiteral("login"), ignore); });
    ask([&] {
        controller->userRegister(QStringLiteral("+86"), QStringLiteral("13800000001"), QStringLiteral("pw123456"),
                                 QStringLiteral("pw123456"), QString(), QStringLiteral("123456"), ignore);
    });
    ask([&] {
        controller->sendMailVerifyCode(QStringLiteral("demo@vornelle.test"), QString(), QStringLiteral("u"),
                                       QStringLiteral("login"), ignore);
    });
    ask([&] { controller->getSourceLanguageList(ignore); });
    ask([&] { controller->getTargetLanguageList(ignore); });
    ask([&] { controller->getSpeakers(ignore); });
    ask([&] { controller->getMobileDialingList(ignore); });
    ask([&] {
        controller->modifyPassword(QStringLiteral("+86"), QStringLiteral("13800000000"), QStringLiteral("a"),
                                   QStringLiteral("b"), QStringLiteral("123456"), ignore);
    });
    ask([&] { controller->saveConversation(QStringLiteral("chat"), QStringLiteral("c-1"), 1, ignore); });
    ask([&] { controller->voiceGenExport(QStringLiteral("hi"), 1, ignore); });
    ask([&] { controller->voiceGenExport(QString(), 1, ignore); });
    ask([&] { controller->getChatbotTemplate(3, ignore); });
    ask([&] { controller->getOcrSourceLanguages(ignore); });
    ask([&] { controller->getOcrTargetLanguages(ignore); });
    ask([&] {
        controller->ocrTranslate(QStringLiteral("iVBORw0KGgo="), QStringLiteral("zh"), QStringLiteral("en"), ignore);
    });
    ask([&] { controller->getDomainList(ignore); });
    ask([&] { controller->getTranHistory(QStringLiteral("st-1"), ignore); });
    // A request that is never answered would keep pending above 0 forever, so the wait ends after
    // 20 seconds with a failure. The loop is the timer's context object, which means the timer
    // cannot fire into these locals after the function has returned.
    QTimer::singleShot(20000, &loop, [&] {
        fail(QStringLiteral("account replies missing"));
        loop.quit();
    });
    loop.exec();
    // The controller is finished with here; the seed makers that run after this one do not use it.
    controller->shutdown();
}

// ---- fuzz_apireplies --------------------------------------------------------

QByteArray post(const QString &path, const QJsonObject &body = {})
{
    QByteArray reply;
    // The callbacks write to locals of this function and the reply is returned right away, so this
    // depends on ServiceRequest::post() calling them before it returns. An empty object is passed
    // as null, meaning no body. After a failure the caller gets an empty array and goes on, with
    // g_ok already cleared.
    const bool sent = ServiceRequest::post(
        "seed", path, body.isEmpty() ? nullptr : &body, [&reply](const QByteArray &b) { reply = b; },
        [&path](bool) { fail(QStringLiteral("no reply to %1").arg(path)); });
    if (!sent)
        fail(QStringLiteral("%1 not sent").arg(path));
    return reply;
}

QJsonValue data(const QByteArray &reply)
{
    // Each step gives an empty value when the JSON has another shape, so a broken reply ends as an
    // undefined value, which callers then convert to an empty text or 0.
    return QJsonDocument::fromJson(reply).object().value(QStringLiteral("data"));
}

QJsonObject paged(int pageSize, const QJsonObject &extra = {})
{
    // The paging fields are inserted last, so they win over fields of the same name in extra.
    QJsonObject body = extra;
    body.insert(QStringLiteral("pageNo"), 1);
    body.insert(QStringLiteral("pageSize"), pageSize);
    return body;
}

void apiSeeds(const QString &folder)
{
    using namespace FuzzInputs;
    clearFolder(folder);
    // The flags byte is 0, so the seeds start without spare capacity; the fuzzer can flip the bit
    // by itself.
    const auto seed = [&folder](ApiParser parser, const QString &name, const QByteArray &reply) {
        writeSeed(folder, name, header(parser, 0), reply);
    };

    const QByteArray user = post(QStringLiteral("setting/getUserInfo"));
    seed(UserInfo, QStringLiteral("userInfo"), user);
    // The PageInfo case reads the envelope's paging and not the rows, so a list reply that has
    // pages will do as its seed.
    seed(PageInfo, QStringLiteral("envelope"), post(QStringLiteral("teams/getMembers"), paged(2)));
    seed(TeamMembers, QStringLiteral("teamMembers"), post(QStringLiteral("teams/getMembers"), paged(3)));
    seed(Chatbots, QStringLiteral("chatbots"), post(QStringLiteral("config/getChatbotTemplateList"), paged(3)));
    const QByteArray history = post(QStringLiteral("chatbot/getChatbotHistoryList"), paged(3));
    seed(ChatHistory, QStringLiteral("chatHistory"), history);
    // The id comes from the first history record, so that chatbot/load is asked for a conversation
    // the server has just listed. With no records the chain ends in an empty text and the request
    // is still sent.
    const QString chatId = data(history)
                               .toObject()
                               .value(QStringLiteral("records"))
                               .toArray()
                               .first()
                               .toObject()
                               .value(QStringLiteral("conversationId"))
                               .toString();
    seed(ChatRecords, QStringLiteral("chatRecords"),
         post(QStringLiteral("chatbot/load"), paged(3, { { QStringLiteral("conversationId"), chatId } })));
    seed(SoundLibrary, QStringLiteral("soundLibrary"), post(QStringLiteral("voice/library/getList"), paged(3)));
    const QByteArray voices = post(QStringLiteral("voice/myVoice/getList"), paged(3));
    seed(MyVoices, QStringLiteral("myVoices"), voices);
    seed(TransHistory, QStringLiteral("transHistory"), post(QStringLiteral("translate/getTransHistoryList"), paged(3)));
    seed(SoundFilters, QStringLiteral("soundFilters"), post(QStringLiteral("voice/library/getFilterList")));
    seed(ChatbotTypes, QStringLiteral("chatbotTypes"), post(QStringLiteral("config/getChatbotTempTypeFilter")));
    seed(FeeLines, QStringLiteral("feeLines"), post(QStringLiteral("config/pointCostList")));
    seed(UserTasks, QStringLiteral("userTasks"), post(QStringLiteral("account/getUserTask")));
    const QByteArray bundles = post(QStringLiteral("config/getChargePointsConfig"));
    seed(PointBundles, QStringLiteral("pointBundles"), bundles);
    seed(GlobalInfo, QStringLiteral("globalInfo"),
         post(QStringLiteral("config/getGlobalConfig"),
              { { QStringLiteral("clientId"), QStringLiteral("seed") },
                { QStringLiteral("winVersion"), QStringLiteral("1.0.9") } }));
    seed(GroupedPackages, QStringLiteral("groupedPackages"), post(QStringLiteral("config/getPackageConfig/group")));
    seed(FlatPackages, QStringLiteral("flatPackages"), post(QStringLiteral("config/getPackageConfig")));
    // Found the same way as the conversation id above; if the list is empty or the field is no
    // number, the id is 0.
    const int voiceId = data(voices)
                            .toObject()
                            .value(QStringLiteral("records"))
                            .toArray()
                            .first()
                            .toObject()
                            .value(QStringLiteral("voiceId"))
                            .toInt();
    seed(VoiceUrl, QStringLiteral("voiceUrl"),
         post(QStringLiteral("voice/myVoice/getVoiceUrl"), { { QStringLiteral("voiceId"), voiceId } }));
    seed(DataText, QStringLiteral("officialQr"), post(QStringLiteral("account/getWechatOfficialQRCode")));
    // Here data is the array itself, without a records field in between, because this reply is not
    // paged.
    const int bundleId = data(bundles).toArray().first().toObject().value(QStringLiteral("id")).toInt();
    seed(Checkout, QStringLiteral("checkout"),
         post(QStringLiteral("pay/create-checkout-session"),
              { { QStringLiteral("id"), bundleId },
                { QStringLiteral("payPlatformType"), 2 },
                { QStringLiteral("payReturnShowType"), 2 } }));
    // Both checkout seeds go to the same parser. This one asks for bundle -1 where the other uses
    // an id from the server's own list, so the parser also starts from a reply to a bad request.
    seed(Checkout, QStringLiteral("checkout-refused"),
         post(QStringLiteral("pay/create-checkout-session"),
              { { QStringLiteral("id"), -1 }, { QStringLiteral("payPlatformType"), 2 } }));
}

// ---- the streaming clients' harnesses ----------------------------------------

// One conversation with an endpoint's behaviour: the client's own messages go
// in, and what the service answers becomes one seed, a message per line.
class Conversation
{
public:
    // The handler is created and called directly, with no socket between. Each Conversation has a
    // handler of its own, so what one exchange leaves behind does not reach the next. The server
    // is only pointed to and has to outlive the object.
    Conversation(StandinServer &server, StandinWsHandlerFactory factory, const QString &endpoint)
    {
        StandinWsContext context;
        context.server = &server;
        context.endpoint = endpoint;
        m_handler = factory(context);
    }

    void send(const QByteArray &message)
    {
        StandinWsMessage received;
        received.payload = message;
        // Answers are appended in the order the messages went in, so a seed replays the exchange
        // as the client would have seen it.
        m_replies += m_handler->onMessage(received);
    }
    void send(WsMessageType type, const QJsonObject &fields = {}) { send(WebSocketClient::messageText(type, fields)); }
    // Audio in 40 ms frames, as the captures hand it over.
    void sendAudio(const QByteArray &pcm)
    {
        // A frame of 1280 bytes for 40 ms means 32000 bytes a second. A rest shorter than a frame
        // is not sent: 3000 bytes make two frames and leave 440 out.
        for (int offset = 0; offset + 1280 <= pcm.size(); offset += 1280)
            send(WebSocketClient::audioMessageText("audio", pcm.mid(offset, 1280)));
    }
    // Adds an answer that no message here produced, such as a failure, behind those collected so
    // far.
    void also(const QByteArray &reply) { m_replies.append(reply); }

    // At most `keep` of the answers: a long run of partial results teaches no
    // more than its first few.
    void write(const QString &folder, const QString &name, uint8_t flags, int keep = 12) const
    {
        // Works on a copy, so one conversation can be written several times with other flags or
        // limits.
        QList<QByteArray> lines = m_replies;
        // The last answer always stays, because it shows how the exchange ended. With 40 answers
        // and a limit of 12, answers 1 to 11 and number 40 are written.
        if (lines.size() > keep)
            lines = lines.mid(0, keep - 1) << lines.last();
        // The single flags byte comes first. Answers are told apart by line breaks alone, so an
        // answer must not contain a raw one.
        writeSeed(folder, name, QByteArray(1, char(flags)), lines.join('\n'));
    }

private:
    std::unique_ptr<StandinWsHandler> m_handler;
    QList<QByteArray> m_replies;
};

// Gives any handler class that can be built from a context the form Conversation expects, with a
// new handler for each call.
template <typename Handler>
StandinWsHandlerFactory factory()
{
    return [](const StandinWsContext &context) { return std::make_unique<Handler>(context); };
}

void streamingSeeds(const QDir &corpus, StandinServer &server)
{
    const uint8_t open = WsHarness::kConnected;
    // The tone is followed by an equal stretch of silence, so the handlers get sound as well as a
    // pause after it.
    const QByteArray speech = PcmTone::tone(600) + PcmTone::silence(600);

    const QString st = corpus.filePath(QStringLiteral("fuzz_translation"));
    clearFolder(st);
    {
        Conversation c(server, factory<SpeechTranslationHandler>(), QStringLiteral("/service/v1/st"));
        c.send(WsMessageType::Start,
               { { QStringLiteral("from"), QStringLiteral("zh") },
                 { QStringLiteral("to"), QStringLiteral("en") },
                 { QStringLiteral("transType"), 1 },
                 { QStringLiteral("saveFlag"), true },
                 { QStringLiteral("guideFlag"), true },
                 { QStringLiteral("systemLanguaue"), QStringLiteral("en_us") } });
        c.sendAudio(speech);
        c.send(WsMessageType::Finish);
        c.write(st, QStringLiteral("conversation"), open);
        // Stores the same answers a second time with kConnected off, so the corpus covers both
        // states of the flag without a new exchange.
        c.write(st, QStringLiteral("conversation-closed"), 0);
    }
    {
        // Nothing is sent to this handler; the seed holds just the two failures, so they reach the
        // client without a START before them.
        Conversation c(server, factory<SpeechTranslationHandler>(), QStringLiteral("/service/v1/st"));
        c.also(StandinWsReply::failure(30001, QStringLiteral("Insufficient points")));
        c.also(StandinWsReply::failure(500, QStringLiteral("Service busy")));
        c.write(st, QStringLiteral("failures"), open);
    }

    const QString tts = corpus.filePath(QStringLiteral("fuzz_voicecompositor"));
    clearFolder(tts);
    {
        Conversation c(server, factory<SynthesisHandler>(), QStringLiteral("/service/v1/tts"));
        c.send(WsMessageType::Start,
               { { QStringLiteral("from"), QStringLiteral("zh") },
                 { QStringLiteral("ttsSpeaker"), 3 },
                 { QStringLiteral("isAutoSend"), true },
                 { QStringLiteral("systemLanguaue"), QStringLiteral("zh_cn") } });
        c.send(WsMessageType::Result,
               { { QStringLiteral("isSend"), true }, { QStringLiteral("message"), QStringLiteral("hi") } });
        // A limit of 3 keeps the first two answers and the last. The seed is written with and
        // without kPlay, the flag fuzz_voicecompositor passes to setPlayEnabled().
        c.write(tts, QStringLiteral("typed-text"), open | WsHarness::kPlay, 3);
        c.write(tts, QStringLiteral("typed-text-muted"), open, 3);
    }
    {
        Conversation c(server, factory<SynthesisHandler>(), QStringLiteral("/service/v1/tts"));
        c.send(WsMessageType::Start, { { QStringLiteral("ttsSpeaker"), 1 }, { QStringLiteral("isAutoSend"), false } });
        c.sendAudio(speech);
        c.send(WsMessageType::Finish);
        // The failure comes after the finished exchange, so this seed covers an error that arrives
        // when results have already been delivered.
        c.also(StandinWsReply::failure(30001, QStringLiteral("Insufficient points")));
        c.write(tts, QStringLiteral("spoken"), open | WsHarness::kPlay);
    }

    const QString chat = corpus.filePath(QStringLiteral("fuzz_chatbot"));
    clearFolder(chat);
    {
        Conversation c(server, factory<ChatBotHandler>(), QStringLiteral("/service/v1/chat"));
        // The empty id means there is no earlier conversation to name in this START.
        c.send(WsMessageType::Start,
               { { QStringLiteral("templateId"), 3 }, { QStringLiteral("conversationId"), QString() } });
        c.send(WsMessageType::Result, { { QStringLiteral("message"), QStringLiteral("你好, how are you?") } });
        c.also(StandinWsReply::failure(30001, QStringLiteral("Insufficient points")));
        c.write(chat, QStringLiteral("conversation"), open);
    }

    const QString push = corpus.filePath(QStringLiteral("fuzz_cwebfunction"));
    clearFolder(push);
    {
        // Set before the summary requests below. The switch belongs to the server and not to this
        // conversation, and nothing turns it off again.
        server.setAnswerSummaries(true);
        Conversation c(server, factory<AccountPushHandler>(), QStringLiteral("/system-webserver"));
        c.send(WsMessageType::Start);
        c.send(WsMessageType::Heartbeat);
        c.send(WsMessageType::GptSummary, { { QStringLiteral("conversationId"), QStringLiteral("st-1") } });
        // Repeats the request without an id, so the seed also holds whatever the handler answers
        // when the conversation is not named.
        c.send(WsMessageType::GptSummary, { { QStringLiteral("conversationId"), QString() } });
        c.also(StandinWsReply::pay(1));
        // The times do not fit in 32 bits. The LL suffix selects the qint64 constructor of
        // QJsonValue; where long has 64 bits, a plain literal would be a long and the call
        // ambiguous.
        const QJsonObject package { { QStringLiteral("expireTime"), 1767225600000LL },
                                    { QStringLiteral("isTrial"), false },
                                    { QStringLiteral("packageName"), QStringLiteral("VIP") },
                                    { QStringLiteral("packageType"), 2 },
                                    { QStringLiteral("resetTime"), 1764547200000LL },
                                    { QStringLiteral("startTime"), 1733011200000LL },
                                    { QStringLiteral("userPackageId"), 77 } };
        // This is a copy, so package keeps its values; only the three fields set below differ
        // between the two.
        QJsonObject trial = package;
        trial.insert(QStringLiteral("isTrial"), true);
        trial.insert(QStringLiteral("packageType"), 1);
        trial.insert(QStringLiteral("userPackageId"), 5);
        // The single userPackageVO carries id 77, which is the second entry of the list, at index
        // 1, so taking the first entry would give a different package. The taskStatus values are a
        // text, a boolean and a number, and the balance has a fraction, so the client's
        // conversions are covered as well.
        c.also(StandinWsReply::userInfo(
            { { QStringLiteral("balance"), 1280.5 },
              { QStringLiteral("balanceTotal"), 3000 },
              { QStringLiteral("resetDay"), 3 },
              { QStringLiteral("userId"), 10001 },
              { QStringLiteral("username"), QStringLiteral("demo") },
              { QStringLiteral("taskStatus"),
                QJsonObject { { QStringLiteral("1"), QStringLiteral("DONE") },
                              { QStringLiteral("2"), true },
                              { QStringLiteral("3"), 0 } } },
              { QStringLiteral("userPackageVO"),
                QJsonObject { { QStringLiteral("packageType"), 2 }, { QStringLiteral("userPackageId"), 77 } } },
              { QStringLiteral("userPackageVOList"), QJsonArray { trial, package } } }));
        c.write(push, QStringLiteral("session"), open);
    }
    {
        // The failures get a seed of their own, so that the session seed runs to its end without
        // one.
        Conversation c(server, factory<AccountPushHandler>(), QStringLiteral("/system-webserver"));
        c.also(StandinWsReply::failure(20011, QStringLiteral("Your account has already been logged in elsewhere.")));
        c.also(StandinWsReply::failure(10000, QStringLiteral("connect fail")));
        c.also(StandinWsReply::failure(30001, QStringLiteral("Insufficient points")));
        c.write(push, QStringLiteral("verdicts"), open);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The environment is set up before the application object and before anything asks for the
    // configuration folder, which is used below.
    TestEnvironment::setUp();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
    // Wrong usage returns 2, so a script can tell it from the 1 that stands for a failed run.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));

    StandinServer server;
    // Up to the first seed maker, an early return leaves the existing corpus as it was, since no
    // folder has been cleared yet.
    if (!server.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    // The controller sends to the configured server; so do the API requests
    // once a token is set.
    QFile ini(TestEnvironment::configFolder() + QStringLiteral("/system.ini"));
    QDir().mkpath(TestEnvironment::configFolder());
    // The write is part of the condition, so a file that opens but takes no bytes ends the program
    // too.
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Setting]\nhost=" + server.baseUrl().toUtf8() + '\n') <= 0)
        return 1;
    // Closing flushes the buffered text; otherwise init() could read a file that does not hold the
    // host yet.
    ini.close();
    SystemConfig::instance()->init(ini.fileName());
    SessionState::setAccessToken(server.issueToken());

    configSeeds(corpus.filePath(QStringLiteral("fuzz_systemconfig")));
    // This shuts the controller down at its end. The API seeds can still follow, as they go
    // through ServiceRequest and not through the controller.
    dispatcherSeeds(corpus.filePath(QStringLiteral("fuzz_dispatcher")));
    apiSeeds(corpus.filePath(QStringLiteral("fuzz_apireplies")));
    streamingSeeds(corpus, server);
    // The server stops last, because the streaming conversations hold a pointer to it although
    // they use no connection.
    server.stop();
    return g_ok ? 0 : 1;
}
