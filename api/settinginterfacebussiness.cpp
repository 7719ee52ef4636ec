/*
 * Turns calls for the service's settings, voices, chats, teams and packages into POST requests and
 * reports each parsed reply as a Qt signal. A queued entry posts its underscore-named slot to the
 * object's own thread, while a direct entry sends on the caller's thread; both end in
 * ServiceRequest::post(). The body handler passes the raw bytes to a parser, which builds an
 * Outcome under m_mutex and runs it, signal included, after the mutex is released. Because replies
 * may be parsed on several threads, the two cached package lists are touched only under that
 * mutex. Time-outs, network failures and unreadable bodies share the failure signals, and a
 * caller's serial comes back with the paged rows.
 */
#include "settinginterfacebussiness.h"

#include "apilog.h"
#include "datareplyparser.h"
#include "listreplyparser.h"
#include "machineid.h"
#include "servicereply.h"
#include "servicerequest.h"
#include "sessionstate.h"
#include "systemconfig.h"
#include "workerthread.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QMutexLocker>

namespace {

// Has to equal the literal context in the QT_TRANSLATE_NOOP entries below; with another name
// translate() finds no entry and returns the key text itself.
const char *const kContext = "SettingInterfaceBussiness";
const char *const kSystemError = "System Error"; // shown as written in both languages

// Time-out and failure texts of the requests that have a Replay_Type. Some
// are shown as written in every interface language; the others go through
// the catalogue.
struct FailureTexts
{
    // With translated set, both texts are catalogue keys that are looked up when the failure is
    // reported, so they follow the translators installed at that moment. Otherwise they are UTF-8
    // text shown unchanged.
    const char *timeout;
    const char *failure;
    bool translated;
};

// Indexed directly by the Replay_ value, so the position of an entry is its meaning: type 3 reads
// "remove user timeout" or "remove user fail". The numbers in the comments are not checked by
// anything; an entry inserted in the middle shifts the texts of all types after it.
const FailureTexts kFailureTexts[] = {
    /* 0 */ { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "select user info timeout"),
              QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "select user info fail"), true },
    /* 1 */ { "invite user timeout", "invite user fail", false },
    /* 2 */ { "查询团队成员超时", "查询团队成员失败", false },
    /* 3 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "remove user timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "remove user fail"), true },
    /* 4 */ { "反馈超时", "反馈请求失败", false },
    /* 5 */ { "获取ChatBot超时", "获取ChatBot失败", false },
    /* 6 */ { "获取声音列表超时", "获取声音列表失败", false },
    /* 7 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "search chatbot history timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "search chatbot history fail"), true },
    /* 8 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get chatbot type timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get chatbot type fail"), true },
    /* 9 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "del chat history timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "del chat history fail"), true },
    /* 10 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get sound list timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get sound list fail"), true },
    /* 11 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "add voice timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "add voice fail"), true },
    /* 12 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "edit voice timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "edit voice fail"), true },
    /* 13 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get voice list timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get voice list fail"), true },
    /* 14 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "delete voice timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "delete voice fail"), true },
    /* 15 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get voice url timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get voice url fail"), true },
    /* 16 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get voice url timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get voice url fail"), true },
    /* 17 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "search Trans history timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "search Trans history fail"), true },
    /* 18 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "delete trans timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "delete trans fail"), true },
    /* 19 */
    { QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get chatbot record timeout"),
      QT_TRANSLATE_NOOP("SettingInterfaceBussiness", "get chatbot record fail"), true },
};

// Guards the table lookup. With the 20 entries above, types 0 to 19 pass, while -1 and 20 are
// turned away; the bound grows by itself when an entry is appended.
bool hasFailureTexts(int type)
{
    return type >= 0 && type < int(sizeof(kFailureTexts) / sizeof(kFailureTexts[0]));
}

// Indexes without a check of its own, so callers have to ask hasFailureTexts() first, as
// emitTypedFailure() does. The untranslated texts contain Chinese characters, which is why they
// are decoded as UTF-8 and not as Latin-1.
QString failureText(int type, bool timedOut)
{
    const FailureTexts &texts = kFailureTexts[type];
    const char *text = timedOut ? texts.timeout : texts.failure;
    return texts.translated ? QCoreApplication::translate(kContext, text) : QString::fromUtf8(text);
}

using Outcome = std::function<void()>;

// Parses under the layer's mutex and emits after releasing it, so that a slot
// called directly by the signal may start the next request at once.
void parseThenEmit(QMutex &mutex, const std::function<Outcome()> &parse)
{
    // An Outcome left empty means there is nothing to signal. It runs when the parse function has
    // already returned, so it must hold copies of that function's locals; a reference to a parsed
    // list or message would dangle by then.
    Outcome outcome;
    {
        QMutexLocker lock(&mutex);
        outcome = parse();
    }
    if (outcome)
        outcome();
}

// The common start of every paged request. Callers add their search text or filters to the
// returned object before sending it.
QJsonObject pageBody(int pageNo, int pageSize)
{
    return { { QStringLiteral("pageNo"), pageNo }, { QStringLiteral("pageSize"), pageSize } };
}

// How much of an unreadable body goes into the log.
constexpr int kLoggedBodyBytes = 1024;

} // namespace

SettingInterfaceBussiness::SettingInterfaceBussiness() = default;

SettingInterfaceBussiness *SettingInterfaceBussiness::instance()
{
    // Initialised once, thread-safely; callers only ever see the object after
    // it has moved to its running thread.
    static SettingInterfaceBussiness *const layer = [] {
        // Comes before the object is created and its thread started, because a queued call can
        // only copy arguments whose types are known to Qt's meta-type system.
        registerMetaTypes();
        auto *object = new SettingInterfaceBussiness;
        // The object is created without a parent, which Qt requires of an object that is to change
        // threads.
        object->m_thread = WorkerThread::start(object, QStringLiteral("http_thread"));
        return object;
    }();
    return layer;
}

void SettingInterfaceBussiness::registerMetaTypes()
{
    // Queued calls look an argument type up by its written name, so each string here has to match
    // the spelling in the signal, slot or Q_ARG that uses it. A new type that crosses threads in a
    // signal or a queued entry belongs in this list.
    qRegisterMetaType<stru_UserInfo>("stru_UserInfo");
    qRegisterMetaType<strc_PageInfo>("strc_PageInfo");
    qRegisterMetaType<strc_globalInfo>("strc_globalInfo");
    qRegisterMetaType<strc_SoundType>("strc_SoundType");
    qRegisterMetaType<struc_teamInfo>("struc_teamInfo");
    qRegisterMetaType<strc_ChatbotInfo>("strc_ChatbotInfo");
    qRegisterMetaType<strc_ChatHistory>("strc_ChatHistory");
    qRegisterMetaType<strc_chatRecord>("strc_chatRecord");
    qRegisterMetaType<strc_SoundFilter>("strc_SoundFilter");
    qRegisterMetaType<strc_SoundLib>("strc_SoundLib");
    qRegisterMetaType<strc_MyVoice>("strc_MyVoice");
    qRegisterMetaType<strc_transHistory>("strc_transHistory");
    qRegisterMetaType<strc_userTask>("strc_userTask");
    qRegisterMetaType<strc_pointInfo>("strc_pointInfo");
    qRegisterMetaType<strc_packpageInfo>("strc_packpageInfo");
    // Containers go in under their own names as well, since the entry for an element type does not
    // make the name of its vector or list known.
    qRegisterMetaType<QVector<struc_teamInfo>>("QVector<struc_teamInfo>");
    qRegisterMetaType<QVector<strc_ChatbotInfo>>("QVector<strc_ChatbotInfo>");
    qRegisterMetaType<QVector<strc_ChatHistory>>("QVector<strc_ChatHistory>");
    qRegisterMetaType<QVector<strc_chatRecord>>("QVector<strc_chatRecord>");
    qRegisterMetaType<QVector<strc_SoundFilter>>("QVector<strc_SoundFilter>");
    qRegisterMetaType<QVector<strc_SoundLib>>("QVector<strc_SoundLib>");
    qRegisterMetaType<QVector<strc_MyVoice>>("QVector<strc_MyVoice>");
    qRegisterMetaType<QVector<strc_transHistory>>("QVector<strc_transHistory>");
    // Written without a space after the comma, because that is how Qt normalises type names in
    // signatures.
    qRegisterMetaType<QMap<int, QString>>("QMap<int,QString>");
    qRegisterMetaType<QList<QString>>("QList<QString>");
    qRegisterMetaType<QList<strc_userTask>>("QList<strc_userTask>");
    qRegisterMetaType<QList<strc_pointInfo>>("QList<strc_pointInfo>");
    qRegisterMetaType<QList<strc_packpageInfo>>("QList<strc_packpageInfo>");
}

// ---- The request model ---------------------------------------------------

void SettingInterfaceBussiness::sendTyped(int type, const char *name, const QString &path, const QJsonObject *body,
                                          const ServiceRequest::BodyHandler &onBody)
{
    // The failure handler needs just the type, since emitTypedFailure() finds signal and text from
    // it. The result of post() is not passed on: a request that was not sent runs neither handler
    // and so gives no signal. The body pointer may refer to a local of the caller, because it is
    // turned into text before post() returns.
    ServiceRequest::post(name, path, body, onBody, [this, type](bool timedOut) { emitTypedFailure(type, timedOut); });
}

// Reached from two sides: the failure handler of a request, and the parsers when a body is not
// JSON, which then pass timedOut as false. A type outside the text table is dropped without a
// signal.
void SettingInterfaceBussiness::emitTypedFailure(int type, bool timedOut)
{
    if (!hasFailureTexts(type))
        return;
    const QString text = failureText(type, timedOut);
    // User info has a signal of its own with a code in it. Here -1 stands for a time-out and -2
    // for any other failure, an unreadable body included; a refusal instead carries the service's
    // code, through _parseReplay().
    if (type == Replay_UserInfo)
        emit sig_getUserInfoReplay(false, timedOut ? -1 : -2, text, stru_UserInfo());
    else
        emit sig_common_replay(type, false, text);
}

// ---- Queued entries ------------------------------------------------------

void SettingInterfaceBussiness::getGlobalInfo()
{
    // The slot is looked up by this string at run time. A renamed slot or a changed parameter list
    // still compiles here, but the call then fails with no more than a warning from Qt, so string,
    // slot and Q_ARG list have to change together.
    QMetaObject::invokeMethod(this, "_getGlobalInfo", Qt::QueuedConnection);
}

void SettingInterfaceBussiness::getUserInfoReq()
{
    QMetaObject::invokeMethod(this, "_getUserInfoReq", Qt::QueuedConnection);
}

void SettingInterfaceBussiness::getTeamRecordReq(int page, int pageSize, const QString &search, int serial)
{
    // The serial is not sent to the service; it travels beside the request and returns with the
    // rows. It matters because ServiceRequest waits in a local event loop, in which a further
    // queued entry can start before the earlier one is answered, so replies need not arrive in the
    // order of the calls.
    QMetaObject::invokeMethod(this, "_getTeamRecordReq", Qt::QueuedConnection, Q_ARG(int, page), Q_ARG(int, pageSize),
                              Q_ARG(QString, search), Q_ARG(int, serial));
}

void SettingInterfaceBussiness::removeTeamReq(qint64 userId)
{
    // Q_ARG is matched by the written type name. The slot declares qlonglong, so the argument has
    // to say qlonglong too, although the parameter here is a qint64.
    QMetaObject::invokeMethod(this, "_removeTeamReq", Qt::QueuedConnection, Q_ARG(qlonglong, userId));
}

void SettingInterfaceBussiness::getCharBotListReq(int page, int page_size, int type, int serial)
{
    QMetaObject::invokeMethod(this, "_getCharBotListReq", Qt::QueuedConnection, Q_ARG(int, page), Q_ARG(int, page_size),
                              Q_ARG(int, type), Q_ARG(int, serial));
}

void SettingInterfaceBussiness::getSoundLIbReq(int pageNo, int pageSize, const strc_SoundType &soundType, int serial)
{
    // The filter is copied into the queued event, so the caller's object may go away at once. This
    // copy relies on strc_SoundType being registered in registerMetaTypes().
    QMetaObject::invokeMethod(this, "_getSoundLIbReq", Qt::QueuedConnection, Q_ARG(int, pageNo), Q_ARG(int, pageSize),
                              Q_ARG(strc_SoundType, soundType), Q_ARG(int, serial));
}

void SettingInterfaceBussiness::getVoiceListReq(int cur_page, int page_size, int serial)
{
    QMetaObject::invokeMethod(this, "_getVoiceListReq", Qt::QueuedConnection, Q_ARG(int, cur_page),
                              Q_ARG(int, page_size), Q_ARG(int, serial));
}

void SettingInterfaceBussiness::getVoiceUrlReq(int voiceId, bool ownVoice)
{
    // Both slots take the same single argument, so one call serves both. The choice decides the
    // path asked and also the type of the answer: Replay_MyVoiceUrl for an own voice,
    // Replay_LibraryVoiceUrl for one of the library.
    QMetaObject::invokeMethod(this, ownVoice ? "_getVoiceUrlReq" : "_getVoiceLibUrlReq", Qt::QueuedConnection,
                              Q_ARG(int, voiceId));
}

void SettingInterfaceBussiness::getChatRecord(int page_size, int pageNo, const QString &chatId)
{
    // Page size comes before page number here and in the slot, the reverse of getVoiceListReq().
    // Both are int, so swapped arguments would neither fail to compile nor be noticed by the
    // run-time lookup.
    QMetaObject::invokeMethod(this, "_getChatRecord", Qt::QueuedConnection, Q_ARG(int, page_size), Q_ARG(int, pageNo),
                              Q_ARG(QString, chatId));
}

void SettingInterfaceBussiness::getFeeInfo()
{
    QMetaObject::invokeMethod(this, "_getFeeInfo", Qt::QueuedConnection);
}

void SettingInterfaceBussiness::getUserTask()
{
    QMetaObject::invokeMethod(this, "_getUserTask", Qt::QueuedConnection);
}

void SettingInterfaceBussiness::getPackageInfo()
{
    // Asks for the grouped list, whose reply also fills the cache that packageCache() reads.
    QMetaObject::invokeMethod(this, "_getPackageInfo", Qt::QueuedConnection);
}

void SettingInterfaceBussiness::getRechargePointInfo()
{
    QMetaObject::invokeMethod(this, "_getRechargePointInfo", Qt::QueuedConnection);
}

void SettingInterfaceBussiness::getOfficAccountUrl()
{
    QMetaObject::invokeMethod(this, "_getOfficAccountUrl", Qt::QueuedConnection);
}

void SettingInterfaceBussiness::reqCompleteTask(int taskId)
{
    QMetaObject::invokeMethod(this, "_reqCompleteTask", Qt::QueuedConnection, Q_ARG(int, taskId));
}

// ---- Requests run on "http_thread" ----------------------------------------

void SettingInterfaceBussiness::_getGlobalInfo()
{
    const QJsonObject body { { QStringLiteral("clientId"), getClientId() },
                             { QStringLiteral("winVersion"), SystemConfig::instance()->getLocalVersion() } };
    // Without an answer the controller keeps the addresses it has and offers no update.
    ServiceRequest::post(
        "getGlobalInfo", QStringLiteral("config/getGlobalConfig"), &body,
        [this](const QByteArray &reply) { _parseGlobalReplay(reply); }, [](bool) {});
}

void SettingInterfaceBussiness::_getUserInfoReq()
{
    // A null body sends the request without JSON. Failures of this type do not use
    // sig_common_replay, because emitTypedFailure() treats user info apart.
    sendTyped(Replay_UserInfo, "getUserInfoReq", QStringLiteral("setting/getUserInfo"), nullptr,
              [this](const QByteArray &reply) { _parseReplay(Replay_UserInfo, reply); });
}

void SettingInterfaceBussiness::_getTeamRecordReq(int page, int pageSize, QString search, int serial)
{
    QJsonObject body = pageBody(page, pageSize);
    body.insert(QStringLiteral("searchText"), search);
    sendTyped(Replay_TeamMembers, "getTeamRecordReq", QStringLiteral("teams/getMembers"), &body,
              [this, serial](const QByteArray &reply) { _parseReplay(Replay_TeamMembers, reply, serial); });
}

void SettingInterfaceBussiness::_removeTeamReq(qlonglong userId)
{
    const QJsonObject body { { QStringLiteral("userId"), userId } };
    sendTyped(Replay_RemoveTeamMember, "removeTeamReq", QStringLiteral("teams/removeUser"), &body,
              [this](const QByteArray &reply) { _parseReplay(Replay_RemoveTeamMember, reply); });
}

void SettingInterfaceBussiness::_getCharBotListReq(int page, int page_size, int type, int serial)
{
    QJsonObject body = pageBody(page, page_size);
    // A negative type asks for all templates by leaving the key out, so -1 sends just the paging
    // keys. Type 0 is a real value and is sent, unlike the zeros in the sound library's filter.
    if (type >= 0)
        body.insert(QStringLiteral("type"), type);
    sendTyped(Replay_ChatbotTemplates, "getCharBotListReq", QStringLiteral("config/getChatbotTemplateList"), &body,
              [this, serial](const QByteArray &reply) { _parseReplay(Replay_ChatbotTemplates, reply, serial); });
}

void SettingInterfaceBussiness::_getSoundLIbReq(int pageNo, int page, strc_SoundType sound_type, int serial)
{
    QJsonObject body = pageBody(pageNo, page);
    // Zero means "no restriction" and leaves the key out. With pageNo 1, page 20, gender 2 and the
    // other filters 0, the body is {"gender":2,"pageNo":1,"pageSize":20}. The parameter called
    // page holds the page size.
    const auto filter = [&body](const char *key, int value) {
        if (value != 0)
            body.insert(QLatin1String(key), value);
    };
    filter("gender", sound_type.gender);
    filter("label", sound_type.label);
    filter("language", sound_type.language);
    filter("source", sound_type.source);
    sendTyped(Replay_SoundLibrary, "getSoundLIbReq", QStringLiteral("voice/library/getList"), &body,
              [this, serial](const QByteArray &reply) { _parseReplay(Replay_SoundLibrary, reply, serial); });
}

void SettingInterfaceBussiness::_getVoiceListReq(int cur_page, int page_size, int serial)
{
    const QJsonObject body = pageBody(cur_page, page_size);
    sendTyped(Replay_MyVoices, "getVoiceListReq", QStringLiteral("voice/myVoice/getList"), &body,
              [this, serial](const QByteArray &reply) { _parseReplay(Replay_MyVoices, reply, serial); });
}

void SettingInterfaceBussiness::_getVoiceUrlReq(int voiceId)
{
    const QJsonObject body { { QStringLiteral("voiceId"), voiceId } };
    // The reply goes to a parser of its own instead of _parseReplay(), because its result is a
    // single text and not a list of rows.
    sendTyped(Replay_MyVoiceUrl, "getVoiceUrlReq", QStringLiteral("voice/myVoice/getVoiceUrl"), &body,
              [this](const QByteArray &reply) { _parseVoiceUrlReplay(reply); });
}

void SettingInterfaceBussiness::_getVoiceLibUrlReq(int voiceId)
{
    const QJsonObject body { { QStringLiteral("voiceId"), voiceId } };
    sendTyped(Replay_LibraryVoiceUrl, "getVoiceLibUrlReq", QStringLiteral("voice/library/getVoiceUrl"), &body,
              [this](const QByteArray &reply) { _parseVoiceLibUrlReplay(reply); });
}

void SettingInterfaceBussiness::_getChatRecord(int page_size, int pageNo, QString chatId)
{
    // The order turns round here: this slot takes the size first, pageBody() the number first. A
    // call with page_size 20 and pageNo 3 has to give pageNo 3 and pageSize 20.
    QJsonObject body = pageBody(pageNo, page_size);
    body.insert(QStringLiteral("conversationId"), chatId);
    // Goes to ServiceRequest directly and not through sendTyped(), because each call has to be
    // answered by sig_chatRecordPageReplay with its conversation and page, whatever becomes of the
    // request. The id and the page are captured by value for that answer.
    const bool sent = ServiceRequest::post(
        "getChatRecord", QStringLiteral("chatbot/load"), &body,
        [this, chatId, pageNo](const QByteArray &reply) { _parseChatRecordReplay(chatId, pageNo, reply); },
        [this, chatId, pageNo](bool timedOut) {
            // The general failure text goes out first and the page's own signal second, the same
            // order that _parseChatRecordReplay() keeps for unreadable and refused replies.
            emitTypedFailure(Replay_ChatRecord, timedOut);
            emit sig_chatRecordPageReplay(chatId, pageNo, false, 0, strc_PageInfo(), {});
        });
    // With no token or base URL neither handler has run, so the page is answered here. No failure
    // text accompanies it in this case.
    if (!sent)
        emit sig_chatRecordPageReplay(chatId, pageNo, false, 0, strc_PageInfo(), {});
}

void SettingInterfaceBussiness::_getFeeInfo()
{
    // This request and the other list requests below have no Replay_ value and no entry in the
    // text table. Their failure handlers ignore the time-out flag, so a time-out and a network
    // error look the same to the receiver.
    ServiceRequest::post(
        "getFeeInfo", QStringLiteral("config/pointCostList"), nullptr,
        [this](const QByteArray &reply) { _parseFeeInfoReplay(reply); }, [this](bool) { emitFeeInfoFailed(); });
}

void SettingInterfaceBussiness::_getUserTask()
{
    ServiceRequest::post(
        "getUserTask", QStringLiteral("account/getUserTask"), nullptr,
        [this](const QByteArray &reply) { _parseUserTaskReplay(reply); }, [this](bool) { emitUserTaskFailed(); });
}

void SettingInterfaceBussiness::_getPackageInfox()
{
    // Asks for the flat list. Its reply uses the same signal as the grouped one but leaves the
    // cached lists alone.
    ServiceRequest::post(
        "getPackageInfox", QStringLiteral("config/getPackageConfig"), nullptr,
        [this](const QByteArray &reply) { _parsePackageReplay(reply); }, [this](bool) { emitPackagesFailed(); });
}

void SettingInterfaceBussiness::_getPackageInfo()
{
    // The path ending in "group" returns a differently shaped reply, so it needs
    // _parsePackageGroupReplay(); handlers of the flat and the grouped request cannot be
    // exchanged.
    ServiceRequest::post(
        "getPackageInfo", QStringLiteral("config/getPackageConfig/group"), nullptr,
        [this](const QByteArray &reply) { _parsePackageGroupReplay(reply); }, [this](bool) { emitPackagesFailed(); });
}

void SettingInterfaceBussiness::_getRechargePointInfo()
{
    ServiceRequest::post(
        "getRechargePointInfo", QStringLiteral("config/getChargePointsConfig"), nullptr,
        [this](const QByteArray &reply) { _parseRechargePointReplay(reply); },
        [this](bool) { emitRechargePointFailed(); });
}

void SettingInterfaceBussiness::_getOfficAccountUrl()
{
    ServiceRequest::post(
        "getOfficAccountUrl", QStringLiteral("account/getWechatOfficialQRCode"), nullptr,
        [this](const QByteArray &reply) { _parseOfficAccountReplay(reply); },
        [this](bool) { emitOfficAccountFailed(); });
}

void SettingInterfaceBussiness::_reqCompleteTask(int taskId)
{
    const QJsonObject body { { QStringLiteral("taskId"), taskId } };
    // The task centre shows a claim as received only once the service said so.
    ServiceRequest::post(
        "reqCompleteTask", QStringLiteral("account/finishUserTask"), &body,
        [this, taskId](const QByteArray &reply) {
            // Parsed without m_mutex: the reply owns its parser and nothing of the layer's shared
            // state is touched, so the signal can be emitted straight from the handler.
            const ServiceReply parsed = ServiceReply::parse(reply);
            // Three cases share this signal. Success sends an empty text, a refusal with a message
            // shows that message, and a refusal without one or an unreadable body falls back to
            // the translated "System Error". Unlike the replies read through parseData(), a
            // refusal is therefore always signalled.
            const bool ok = parsed.isSuccess();
            const QString msg
                = ok ? QString() : (parsed.isJson() && !parsed.msg().isEmpty() ? parsed.msg() : tr("System Error"));
            emit sig_completeTaskReplay(taskId, ok, msg);
        },
        [this, taskId](bool) { emit sig_completeTaskReplay(taskId, false, tr("System Error")); });
}

// ---- Direct entries --------------------------------------------------------

void SettingInterfaceBussiness::inviteUserJoinReq(const QString &inviteUserName)
{
    // The direct entries run on the thread that calls them and return only when the request is
    // over, after waiting in a local event loop. Events of the calling thread are handled during
    // that wait, so other code of the caller can run before this returns. The resulting signal is
    // emitted on the same thread.
    const QJsonObject body { { QStringLiteral("inviteUserName"), inviteUserName } };
    sendTyped(Replay_InviteUser, "inviteUserJoinReq", QStringLiteral("teams/invite"), &body,
              [this](const QByteArray &reply) { _parseReplay(Replay_InviteUser, reply); });
}

void SettingInterfaceBussiness::feedBackReq(const QString &content)
{
    const QJsonObject body { { QStringLiteral("content"), content } };
    sendTyped(Replay_Feedback, "feedBackReq", QStringLiteral("setting/feedback"), &body,
              [this](const QByteArray &reply) { _parseReplay(Replay_Feedback, reply); });
}

void SettingInterfaceBussiness::getChatHistoryReq(int pageNo, const QString &searchText, int pageSize, int serial)
{
    QJsonObject body = pageBody(pageNo, pageSize);
    // An empty search text is sent as an empty string; the key is not left out as the zero filters
    // of the sound library are.
    body.insert(QStringLiteral("searchText"), searchText);
    sendTyped(Replay_ChatHistory, "getChatHistoryReq", QStringLiteral("chatbot/getChatbotHistoryList"), &body,
              [this, serial](const QByteArray &reply) { _parseReplay(Replay_ChatHistory, reply, serial); });
}

void SettingInterfaceBussiness::getChatbotTypeFilterReq()
{
    sendTyped(Replay_ChatbotTypes, "getChatbotTypeFilterReq", QStringLiteral("config/getChatbotTempTypeFilter"),
              nullptr, [this](const QByteArray &reply) { _parseReplay(Replay_ChatbotTypes, reply); });
}

void SettingInterfaceBussiness::getFilterListReq()
{
    sendTyped(Replay_SoundFilters, "getFilterListReq", QStringLiteral("voice/library/getFilterList"), nullptr,
              [this](const QByteArray &reply) { _parseReplay(Replay_SoundFilters, reply); });
}

void SettingInterfaceBussiness::delChatHsitory(const QStringList &ids)
{
    // Order and duplicates are kept, so "12", "7", "12" gives [12,7,12]. An empty list is not held
    // back: the request then goes out with an empty array.
    QJsonArray idList;
    for (const QString &id : ids)
        idList.append(id.toLongLong()); // a text that is no integer gives 0
    const QJsonObject body { { QStringLiteral("idList"), idList } };
    sendTyped(Replay_DeleteChatHistory, "delChatHsitory", QStringLiteral("chatbot/deleteChatHistory"), &body,
              [this](const QByteArray &reply) { _parseDelChatHistoryReplay(reply); });
}

void SettingInterfaceBussiness::addVoiceReq(int voiceLibId, const QString &voiceLibName)
{
    const QJsonObject body { { QStringLiteral("voiceLibId"), voiceLibId },
                             { QStringLiteral("voiceLibName"), voiceLibName } };
    sendTyped(Replay_AddVoice, "addVoiceReq", QStringLiteral("voice/library/addVoice"), &body,
              [this](const QByteArray &reply) { _parseAddVoiceReplay(reply); });
}

void SettingInterfaceBussiness::editMyVoice(int voiceId, const QString &voiceName, const QString &description)
{
    // Name and description are both sent on every edit, even when one is empty, so a caller that
    // changes one of them has to pass the other along too.
    const QJsonObject body { { QStringLiteral("voiceId"), voiceId },
                             { QStringLiteral("voiceName"), voiceName },
                             { QStringLiteral("description"), description } };
    sendTyped(Replay_EditVoice, "editMyVoice", QStringLiteral("voice/myVoice/edit"), &body,
              [this](const QByteArray &reply) { _parseEditVoiceReplay(reply); });
}

void SettingInterfaceBussiness::delVoiceReq(int voiceId)
{
    const QJsonObject body { { QStringLiteral("voiceId"), voiceId } };
    sendTyped(Replay_DeleteVoice, "delVoiceReq", QStringLiteral("voice/myVoice/delete"), &body,
              [this](const QByteArray &reply) { _parseDelVoiceReplay(reply); });
}

void SettingInterfaceBussiness::getTransHistoryList(int pageSize, int pageNo, const QString &searchText, int serial)
{
    // As with the chat records, the size is the first parameter but pageBody() wants the number
    // first.
    QJsonObject body = pageBody(pageNo, pageSize);
    body.insert(QStringLiteral("searchText"), searchText);
    sendTyped(Replay_TransHistory, "getTransHistoryList", QStringLiteral("translate/getTransHistoryList"), &body,
              [this, serial](const QByteArray &reply) { _parseReplay(Replay_TransHistory, reply, serial); });
}

void SettingInterfaceBussiness::delTransHistory(int id)
{
    // The path takes a list even for a single entry: id 42 is sent as {"idList":[42]}.
    const QJsonObject body { { QStringLiteral("idList"), QJsonArray { id } } };
    // The service spells the path so.
    sendTyped(Replay_DeleteTransHistory, "delTransHistory", QStringLiteral("translate/deletetTransHistory"), &body,
              [this](const QByteArray &reply) { _parseDelTransReplay(reply); });
}

// ---- Reply parsers ---------------------------------------------------------

void SettingInterfaceBussiness::_parseReplay(int type, const QByteArray &body, int serial)
{
    // Capturing the body by reference is sound, since the parse function runs before
    // parseThenEmit() returns. The order of the checks matters: unreadable bodies leave first,
    // then user info with its own signal, then refusals, and only successful replies reach the
    // list parsers.
    parseThenEmit(m_mutex, [this, type, &body, serial]() -> Outcome {
        const ServiceReply reply = ServiceReply::parse(body);
        // An unreadable reply reaches the page as the request's failure.
        if (!reply.isJson())
            return [this, type] { emitTypedFailure(type, false); };
        const bool ok = reply.isSuccess();
        const QString msg = reply.msg();

        // Handled ahead of the common refusal check, because this signal carries the code and is
        // used for success and refusal alike. A refusal passes the service's message and an empty
        // user; a success drops the message.
        if (type == Replay_UserInfo) {
            const stru_UserInfo user = ok ? ListReplyParser::userInfo(reply) : stru_UserInfo();
            const int code = reply.code();
            return [=] { emit sig_getUserInfoReplay(ok, code, ok ? QString() : msg, user); };
        }
        // Sends every refusal of a list or plain action through one signal and drops types it does
        // not know. A new type has to be entered here and in the switch below; if it is missing
        // here, even its successful replies vanish without a signal.
        switch (type) {
        case Replay_InviteUser:
        case Replay_RemoveTeamMember:
        case Replay_Feedback:
        case Replay_TeamMembers:
        case Replay_ChatbotTemplates:
        case Replay_SoundFilters:
        case Replay_ChatHistory:
        case Replay_ChatbotTypes:
        case Replay_SoundLibrary:
        case Replay_MyVoices:
        case Replay_TransHistory:
        case Replay_ChatRecord:
            if (!ok)
                return [=] { emit sig_common_replay(type, false, msg); };
            break;
        default:
            return {};
        }

        // Refusals have left by now, so this is 200 in each of the signals below.
        const int code = reply.code();
        switch (type) {
        case Replay_InviteUser:
            // The invitation is the one plain action here that reports success with a text;
            // removing a member and feedback send an empty one and leave the wording to the
            // receiver.
            return [this] { emit sig_common_replay(Replay_InviteUser, true, tr("invite Success")); };
        case Replay_RemoveTeamMember:
        case Replay_Feedback:
            return [=] { emit sig_common_replay(type, true, QString()); };
        case Replay_TeamMembers: {
            auto list = ListReplyParser::teamMembers(reply);
            // Stamped on before the outcome copies the list, so that the page block in the signal
            // names the request it answers. The same step comes back in each paged case that takes
            // a serial.
            list.page.serial = serial;
            return [=] {
                // This signal has no page block, so its fields are passed one by one with the page
                // count ahead of the total: 3 pages, 45 members and current page 2 go out as 3,
                // 45, 2, followed by the rows and the serial.
                emit sig_searchTeam_replay(list.page.pages, list.page.total, list.page.current, list.rows, serial);
            };
        }
        case Replay_ChatbotTemplates: {
            auto list = ListReplyParser::chatbots(reply);
            list.page.serial = serial;
            return [=] { emit sig_getChatBotListReplay(true, code, list.page, list.rows); };
        }
        case Replay_SoundFilters: {
            const auto filters = ListReplyParser::soundFilters(reply);
            return [=] { emit sig_soundFilterReplay(true, code, QString(), filters); };
        }
        case Replay_ChatHistory: {
            auto list = ListReplyParser::chatHistory(reply);
            list.page.serial = serial;
            return [=] { emit sig_chatHistoryReplay(true, code, list.page, list.rows); };
        }
        case Replay_ChatbotTypes: {
            // The second argument of this signal is the request type, not the reply code that the
            // neighbouring signals carry in that place.
            const auto types = ListReplyParser::chatbotTypes(reply);
            return [=] { emit sig_chatBotListReplay(true, Replay_ChatbotTypes, types); };
        }
        case Replay_SoundLibrary: {
            auto list = ListReplyParser::soundLibrary(reply);
            list.page.serial = serial;
            return [=] { emit sig_soundLibReplay(true, code, list.page, list.rows); };
        }
        case Replay_MyVoices: {
            auto list = ListReplyParser::myVoices(reply);
            list.page.serial = serial;
            return [=] { emit sig_myVoiceListReplay(true, code, list.page, list.rows); };
        }
        case Replay_TransHistory: {
            auto list = ListReplyParser::transHistory(reply);
            list.page.serial = serial;
            return [=] { emit sig_transHistoryReplay(true, code, list.page, list.rows); };
        }
        case Replay_ChatRecord: {
            // Gives sig_chatRecordReplay alone, without conversation or serial. The request in
            // _getChatRecord() goes through _parseChatRecordReplay(), which adds the signal that
            // names the conversation and page.
            const auto list = ListReplyParser::chatRecords(reply);
            return [=] { emit sig_chatRecordReplay(true, code, list.page, list.rows); };
        }
        // Catches a type that was entered in the first switch but not in this one; its reply then
        // ends without a signal.
        default:
            return {};
        }
    });
}

void SettingInterfaceBussiness::_parseResultReplay(int type, const QByteArray &body)
{
    // Serves the delete, add and edit requests, whose replies matter only as done or not done. All
    // three outcomes use sig_common_replay and differ in flag and text: a fixed text per type for
    // an unreadable body or a success, the service's own message for a refusal.
    parseThenEmit(m_mutex, [this, type, &body]() -> Outcome {
        const ServiceReply reply = ServiceReply::parse(body);
        QString text;
        if (!reply.isJson()) {
            switch (type) {
            case Replay_DeleteChatHistory:
                text = tr("del chat history");
                break;
            case Replay_AddVoice:
                text = tr("add voice fail");
                break;
            case Replay_EditVoice:
                text = tr("edit voice fail");
                break;
            case Replay_DeleteVoice:
                text = tr("delete voice fail");
                break;
            case Replay_DeleteTransHistory:
                text = tr("delete trans fail");
                break;
            // A type not listed above is still signalled, with an empty text. A new action
            // therefore needs a case in both switches to show a message.
            default:
                break;
            }
        } else if (reply.isSuccess()) {
            switch (type) {
            case Replay_DeleteChatHistory:
                text = tr("del Success");
                break;
            case Replay_AddVoice:
                text = tr("add Success");
                break;
            case Replay_EditVoice:
                text = tr("edit Success");
                break;
            case Replay_DeleteVoice:
                text = tr("delete voice Success");
                break;
            case Replay_DeleteTransHistory:
                text = tr("delete trans Success");
                break;
            default:
                break;
            }
        } else {
            text = reply.msg();
        }
        // False for an unreadable body as well, since isSuccess() requires valid JSON before it
        // looks at the code.
        const bool ok = reply.isSuccess();
        return [=] { emit sig_common_replay(type, ok, text); };
    });
}

void SettingInterfaceBussiness::_parseChatRecordReplay(const QString &conversationId, int pageNo,
                                                       const QByteArray &body)
{
    // The outer function borrows the id and the body, as it runs at once. The outcomes it returns
    // copy the id along with the parsed data.
    parseThenEmit(m_mutex, [this, &conversationId, pageNo, &body]() -> Outcome {
        const ServiceReply reply = ServiceReply::parse(body);
        if (!reply.isJson()) {
            return [this, conversationId, pageNo] {
                // Mirrors the failure handler in _getChatRecord(), so the receiver cannot tell an
                // unreadable reply from a network failure. The code is 0 because none could be
                // read, whereas a refusal below passes on the service's code.
                emitTypedFailure(Replay_ChatRecord, false);
                emit sig_chatRecordPageReplay(conversationId, pageNo, false, 0, strc_PageInfo(), {});
            };
        }
        const int code = reply.code();
        if (!reply.isSuccess()) {
            const QString msg = reply.msg();
            return [=] {
                emit sig_common_replay(Replay_ChatRecord, false, msg);
                emit sig_chatRecordPageReplay(conversationId, pageNo, false, code, strc_PageInfo(), {});
            };
        }
        const auto list = ListReplyParser::chatRecords(reply);
        return [=] {
            // The first signal carries no conversation, so a receiver that may have switched chats
            // in the meantime should rely on the second, which repeats the id and page number of
            // the request.
            emit sig_chatRecordReplay(true, code, list.page, list.rows);
            emit sig_chatRecordPageReplay(conversationId, pageNo, true, code, list.page, list.rows);
        };
    });
}

void SettingInterfaceBussiness::_parseDelChatHistoryReplay(const QByteArray &body)
{
    // This wrapper and the four after it differ only in the type they fix, which in turn selects
    // the texts in _parseResultReplay().
    _parseResultReplay(Replay_DeleteChatHistory, body);
}

void SettingInterfaceBussiness::_parseAddVoiceReplay(const QByteArray &body)
{
    _parseResultReplay(Replay_AddVoice, body);
}

void SettingInterfaceBussiness::_parseEditVoiceReplay(const QByteArray &body)
{
    _parseResultReplay(Replay_EditVoice, body);
}

void SettingInterfaceBussiness::_parseDelVoiceReplay(const QByteArray &body)
{
    _parseResultReplay(Replay_DeleteVoice, body);
}

void SettingInterfaceBussiness::_parseDelTransReplay(const QByteArray &body)
{
    _parseResultReplay(Replay_DeleteTransHistory, body);
}

void SettingInterfaceBussiness::_parseUrlReplay(int type, const QByteArray &body)
{
    parseThenEmit(m_mutex, [this, type, &body]() -> Outcome {
        const ServiceReply reply = ServiceReply::parse(body);
        const bool ok = reply.isSuccess();
        QString text;
        if (!reply.isJson())
            text = tr("get voice url timeout"); // the time-out's text, as the pages know it
        else
            text = ok ? DataReplyParser::voiceUrl(reply) : reply.msg();
        // The text has two meanings: with ok true it is the voice's address, otherwise a message
        // to show. Receivers have to test the flag before using it.
        return [=] { emit sig_common_replay(type, ok, text); };
    });
}

void SettingInterfaceBussiness::_parseVoiceUrlReplay(const QByteArray &body)
{
    _parseUrlReplay(Replay_MyVoiceUrl, body);
}

void SettingInterfaceBussiness::_parseVoiceLibUrlReplay(const QByteArray &body)
{
    _parseUrlReplay(Replay_LibraryVoiceUrl, body);
}

// Common frame for the replies whose requests have no Replay_ value. Exactly one of three things
// happens: failed becomes the outcome for an unreadable body, a refusal ends silently, or read
// turns a successful reply into its outcome.
void SettingInterfaceBussiness::parseData(const QByteArray &body, const std::function<void()> &failed,
                                          const std::function<std::function<void()>(const ServiceReply &)> &read)
{
    parseThenEmit(m_mutex, [&]() -> Outcome {
        const ServiceReply reply = ServiceReply::parse(body);
        // An unreadable reply reaches the page as the request's failure; a
        // refusal has no form of its own here and is not signalled.
        if (!reply.isJson())
            return failed;
        if (!reply.isSuccess())
            return {};
        // Called with the mutex still held, so read may change the cached package lists directly.
        // It must not emit or call packageCache() itself; emitting belongs in the function it
        // returns.
        return read(reply);
    });
}

void SettingInterfaceBussiness::emitFeeInfoFailed()
{
    // This and the emitters below are shared by the request's failure handler and the reply
    // parser, so a failed request and an unreadable body reach the receiver in the same form, with
    // empty data.
    emit sig_fee_infoList(false, {});
}

void SettingInterfaceBussiness::emitUserTaskFailed()
{
    // The first false is the result, the second says that no new task is waiting.
    emit sig_userTaskReplay(false, false, {}, QString::fromLatin1(kSystemError));
}

void SettingInterfaceBussiness::emitPackagesFailed()
{
    emit sig_packPageReplay(false, {}, QString::fromLatin1(kSystemError));
}

void SettingInterfaceBussiness::emitRechargePointFailed()
{
    emit sig_rechargePointReplay(false, {}, QString::fromLatin1(kSystemError));
}

void SettingInterfaceBussiness::emitOfficAccountFailed()
{
    emit sig_officAccountReplay(false, QString(), QString::fromLatin1(kSystemError));
}

void SettingInterfaceBussiness::_parseFeeInfoReplay(const QByteArray &body)
{
    parseData(
        body, [this] { emitFeeInfoFailed(); },
        [this](const ServiceReply &reply) -> Outcome {
            const QList<QString> lines = DataReplyParser::feeLines(reply);
            return [=] { emit sig_fee_infoList(true, lines); };
        });
}

void SettingInterfaceBussiness::_parseUserTaskReplay(const QByteArray &body)
{
    parseData(
        body, [this] { emitUserTaskFailed(); },
        [this](const ServiceReply &reply) -> Outcome {
            const QList<strc_userTask> tasks = DataReplyParser::userTasks(reply);
            // Worked out here from the parsed list, so the receiver gets the flag ready-made
            // together with the tasks it was taken from.
            const bool newTask = DataReplyParser::hasNewTask(tasks);
            return [=] { emit sig_userTaskReplay(true, newTask, tasks, QString()); };
        });
}

void SettingInterfaceBussiness::_parseRechargePointReplay(const QByteArray &body)
{
    parseData(
        body, [this] { emitRechargePointFailed(); },
        [this](const ServiceReply &reply) -> Outcome {
            const QList<strc_pointInfo> bundles = DataReplyParser::pointBundles(reply);
            return [=] { emit sig_rechargePointReplay(true, bundles, QString()); };
        });
}

void SettingInterfaceBussiness::_parseGlobalReplay(const QByteArray &body)
{
    // Only the controller listens: an unreadable reply is logged, nothing more.
    const auto unreadable = [&body] {
        // Runs as the outcome, after the mutex is released but while this method is still active,
        // so the borrowed body is valid. The cut counts bytes and may split a character, which
        // shows up in the log as a replacement character and does no further harm.
        qCDebug(lcApi).noquote() << "getGlobalInfo unreadable reply:" << QString::fromUtf8(body.left(kLoggedBodyBytes));
    };
    parseData(body, unreadable, [this](const ServiceReply &reply) -> Outcome {
        const QString rechargeUrl = DataReplyParser::rechargeUrl(reply);
        const strc_globalInfo info = DataReplyParser::globalInfo(reply);
        return [=] {
            // Stored before the signal goes out, so that a slot reading the recharge address from
            // SystemConfig finds the new one. A refused or unreadable reply leaves the stored
            // address as it was.
            SystemConfig::instance()->setRechargeUrl(rechargeUrl);
            emit sig_global_replay(info);
        };
    });
}

void SettingInterfaceBussiness::_parsePackageGroupReplay(const QByteArray &body)
{
    parseData(
        body, [this] { emitPackagesFailed(); },
        [this](const ServiceReply &reply) -> Outcome {
            const QList<strc_packpageInfo> packages = DataReplyParser::groupedPackages(reply);
            // Each language keeps the first list it received; an empty one does not count.
            const QString language = SessionState::languageCode();
            // If the first zh_cn reply has 3 packages and a later one has 4, the cache stays at
            // the 3 while the signal carries the 4. An empty first reply leaves the list empty, so
            // the next one can still fill it. Other languages are signalled but not cached.
            if (pack_list_zh_cn.isEmpty() && language == QLatin1String("zh_cn"))
                pack_list_zh_cn = packages;
            else if (pack_list_en_us.isEmpty() && language == QLatin1String("en_us"))
                pack_list_en_us = packages;
            return [=] { emit sig_packPageReplay(true, packages, QString()); };
        });
}

void SettingInterfaceBussiness::_parsePackageReplay(const QByteArray &body)
{
    parseData(
        body, [this] { emitPackagesFailed(); },
        [this](const ServiceReply &reply) -> Outcome {
            // Reads rows of a different shape than the grouped reply into the same record type, so
            // both kinds of reply can share one signal.
            const QList<strc_packpageInfo> packages = DataReplyParser::flatPackages(reply);
            return [=] { emit sig_packPageReplay(true, packages, QString()); };
        });
}

void SettingInterfaceBussiness::_parseOfficAccountReplay(const QByteArray &body)
{
    // A refusal leaves the QR dialog without an image.
    parseData(
        body, [this] { emitOfficAccountFailed(); },
        [this](const ServiceReply &reply) -> Outcome {
            // Taken out as a QString of its own, because the parsed document behind the reply is
            // gone when the outcome runs.
            const QString address = DataReplyParser::dataText(reply);
            return [=] { emit sig_officAccountReplay(true, address, QString()); };
        });
}

QList<strc_packpageInfo> SettingInterfaceBussiness::packageCache(const QString &languageCode) const
{
    // The lists are written while a reply is parsed, possibly on another thread, so the copy
    // returned to the caller is made while the lock is held. The caller can keep it without
    // further locking.
    QMutexLocker lock(&m_mutex);
    if (languageCode == QLatin1String("zh_cn"))
        return pack_list_zh_cn;
    if (languageCode == QLatin1String("en_us"))
        return pack_list_en_us;
    // An unknown language code gives the same empty list as a language whose packages have not
    // arrived yet; the caller cannot tell the two apart.
    return {};
}

// ---- Machine identifier ----------------------------------------------------

QString SettingInterfaceBussiness::getClientId()
{
    return cleanClientId(MachineId::read());
}

// Reduces the raw text to the bare identifier sent as clientId. For example "UUID", two spaces, a
// line break, "4C4C-12" and a final line break become "4C4C-12". Empty input gives an empty
// result.
QString SettingInterfaceBussiness::cleanClientId(const QString &output)
{
    QString id = output;
    // Removes the word wherever it stands and in any letter case, not just as a heading at the
    // start.
    id.remove(QStringLiteral("uuid"), Qt::CaseInsensitive);
    // Line breaks are deleted before simplified() runs, since that call would turn an inner one
    // into a space: "AB", a line break and "CD" give "ABCD" and not "AB CD".
    id.remove(QLatin1Char('\r'));
    id.remove(QLatin1Char('\n'));
    // Trims both ends and shrinks inner runs of blanks to one space, which clears the padding left
    // after the heading is removed.
    return id.simplified();
}
