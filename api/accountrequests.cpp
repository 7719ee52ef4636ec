// The account-level requests: one JSON POST each, answered through the reply
// dispatcher (accountreplies.cpp).

#include "accountrequests.h"

#include "httpcallbackpacket.h"
#include "sessionstate.h"
#include "systemconfig.h"

#include <QJsonObject>
#include <QMap>

namespace {

using namespace AccountCallbacks;

// Sig is deduced from the callback and must be the signature that dispatchReply() uses for this
// type: a mismatch compiles, but the dynamic_cast there fails and the callback is dropped with a
// warning. The packet is a bare pointer; postAccountRequest() files it as pending, and it is
// deleted when its reply is dispatched or by stop().
template <typename Sig>
HttpCallbackPacketRaw *packet(int type, std::function<Sig> callback)
{
    return new HttpCallbackPacket<Sig>(type, std::move(callback));
}

// Sign-up and password reset name the account by its kind: a mobile number
// in the "+86" region, an e-mail address anywhere else.
QJsonObject accountBody(const QString &dialingCode, const QString &account, const QString &password,
                        const QString &rePassword, const QString &verifyCode)
{
    QJsonObject body;
    body.insert(QStringLiteral("dialingCode"), dialingCode);
    // The comparison is exact: "+86" sends the account as mobileNumber, while "+1" or "86" sends
    // it as mailAddress. The dialing code itself goes along in both cases.
    body.insert(dialingCode == QLatin1String("+86") ? QStringLiteral("mobileNumber") : QStringLiteral("mailAddress"),
                account);
    body.insert(QStringLiteral("password"), password);
    body.insert(QStringLiteral("rePassword"), rePassword);
    body.insert(QStringLiteral("verifyCode"), verifyCode);
    return body;
}

// Export and play share this body, the path and the packet type; isPlay is the one thing that
// tells the server which of them was asked for.
QJsonObject voiceGenBody(bool isPlay, const QString &message, int ttsSpeaker)
{
    return { { QStringLiteral("isPlay"), isPlay },
             { QStringLiteral("message"), message },
             { QStringLiteral("ttsSpeaker"), ttsSpeaker } };
}

} // namespace

AccountRequests::AccountRequests() = default;

// Stopping here, in the destructor body, happens while m_http and m_pendingPackets still exist, so
// packets in flight are freed even if nobody called stop() before.
AccountRequests::~AccountRequests()
{
    stop();
}

// The object is built on the first call and destroyed at program exit; callers must not delete it.
// As a QObject it belongs to the thread that makes this first call, which is where queued replies
// are delivered.
AccountRequests *AccountRequests::instance()
{
    static AccountRequests requests;
    return &requests;
}

void AccountRequests::init()
{
    // The guard keeps httpRespond from being connected twice. stop() does not clear m_started, so
    // a later init() returns here without restarting the worker.
    if (m_started)
        return;
    m_started = true;
    qRegisterMetaType<HttpCallbackPacketRaw *>("HttpCallbackPacketRaw*");
    m_http.init();
    // With the default connection type, a signal emitted on another thread is queued to this
    // object's thread, so the caches and m_pendingPackets are touched there and need no lock.
    connect(&m_http, &HttpAsync::httpRespond, this, &AccountRequests::onHttpRespond);
}

// The callbacks of packets still pending are not run, only freed. Since the set is emptied as
// well, a reply that was already queued no longer finds its pointer in it, and onHttpRespond()
// returns without touching the deleted packet.
void AccountRequests::stop()
{
    m_http.stop();
    dropPendingPackets();
}

// Common exit of the requests below. It takes over the packet, whose type decides both whether a
// token is sent and which server is asked, so a new packet type must be checked against both
// choices. The path is given without a leading slash, because one is added when it is joined to
// the base.
void AccountRequests::postAccountRequest(HttpCallbackPacketRaw *packet, const QString &path, const QJsonObject &body)
{
    // Requests made before a user signs in carry no token at all.
    const bool withToken = packet->type != HttpCallbackPacketRaw::Login
        && packet->type != HttpCallbackPacketRaw::ImgVerifyCode
        && packet->type != HttpCallbackPacketRaw::SendVerifyCode;
    QMap<QString, QString> headers;
    headers.insert(QStringLiteral("client_type"), QStringLiteral("PC"));
    headers.insert(QStringLiteral("language"), SessionState::languageCode());
    if (withToken)
        headers.insert(QStringLiteral("access_token"), SessionState::accessToken());

    // The server list is what the user picks a server from, so it always
    // comes from the configured one.
    const QString base = packet->type == HttpCallbackPacketRaw::DomainList ? SystemConfig::instance()->getSettingHost()
                                                                           : SystemConfig::instance()->getBaseUrl();
    // The packet has to be in the set before the request goes out, since onHttpRespond() ignores a
    // reply whose packet is not pending.
    m_pendingPackets.insert(packet);
    // The pointer travels with the request as user data and comes back in userParam, which is how
    // a reply finds its callback.
    m_http.postRequest(base + QLatin1Char('/') + path, body, headers, QVariant::fromValue(packet));
}

// The three logins differ only in path and body. They share the Login type, so each is sent
// without a token, and its reply emits loginReplied before the callback gets (code, msg, token).
void AccountRequests::loginByPwd(const QString &username, const QString &password, std::function<TokenReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::Login, std::move(callback)), QStringLiteral("api/user/loginByPwd"),
                       { { QStringLiteral("password"), password }, { QStringLiteral("username"), username } });
}

void AccountRequests::loginByMail(const QString &mailAddress, const QString &verifyCode,
                                  std::function<TokenReply> callback)
{
    postAccountRequest(
        packet(HttpCallbackPacketRaw::Login, std::move(callback)), QStringLiteral("api/user/loginByMail"),
        { { QStringLiteral("mailAddress"), mailAddress }, { QStringLiteral("verifyCode"), verifyCode } });
}

void AccountRequests::loginByMobile(const QString &dialingCode, const QString &mobileNumber, const QString &verifyCode,
                                    std::function<TokenReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::Login, std::move(callback)),
                       QStringLiteral("api/user/loginByMobile"),
                       { { QStringLiteral("dialingCode"), dialingCode },
                         { QStringLiteral("mobileNumber"), mobileNumber },
                         { QStringLiteral("verifyCode"), verifyCode } });
}

// The callback gets the reply's img and uuid. The two requests that send a verification code take
// a uuid together with imgVerifyCode.
void AccountRequests::getImgVerifyCode(const QString &moduleType, std::function<ImgVerifyCodeReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::ImgVerifyCode, std::move(callback)),
                       QStringLiteral("api/common/getImgVerifyCode"), { { QStringLiteral("moduleType"), moduleType } });
}

// The message and token are in the opposite order to the logins, yet both use TokenReply, so the
// compiler cannot catch a mix-up: a handler shared with loginByPwd() would take the token for the
// message.
void AccountRequests::userRegister(const QString &dialingCode, const QString &account, const QString &password,
                                   const QString &rePassword, const QString &recommendCode, const QString &verifyCode,
                                   std::function<TokenReply> callback)
{
    QJsonObject body = accountBody(dialingCode, account, password, rePassword, verifyCode);
    // An empty recommendCode is left out of the body altogether, whereas the other fields are sent
    // even when empty.
    if (!recommendCode.isEmpty())
        body.insert(QStringLiteral("recommendCode"), recommendCode);
    postAccountRequest(packet(HttpCallbackPacketRaw::Register, std::move(callback)),
                       QStringLiteral("api/user/register"), body);
}

// Mail and SMS codes share one packet type, because both replies are reduced to code and message;
// data in the reply is not passed on.
void AccountRequests::sendMailVerifyCode(const QString &mailAddress, const QString &imgVerifyCode, const QString &uuid,
                                         const QString &moduleType, std::function<ResultReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::SendVerifyCode, std::move(callback)),
                       QStringLiteral("api/user/sendMailVerifyCode"),
                       { { QStringLiteral("imgVerifyCode"), imgVerifyCode },
                         { QStringLiteral("mailAddress"), mailAddress },
                         { QStringLiteral("moduleType"), moduleType },
                         { QStringLiteral("uuid"), uuid } });
}

void AccountRequests::sendSmsVerifyCode(const QString &dialingCode, const QString &mobileNumber,
                                        const QString &imgVerifyCode, const QString &uuid, const QString &moduleType,
                                        std::function<ResultReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::SendVerifyCode, std::move(callback)),
                       QStringLiteral("api/user/sendSmsVerifyCode"),
                       { { QStringLiteral("dialingCode"), dialingCode },
                         { QStringLiteral("imgVerifyCode"), imgVerifyCode },
                         { QStringLiteral("mobileNumber"), mobileNumber },
                         { QStringLiteral("moduleType"), moduleType },
                         { QStringLiteral("uuid"), uuid } });
}

// A reply with code 200 and an array replaces m_sourceLanguages. The callback gets the list of
// this very reply, so after a failure with no data it sees an empty list while sourceLanguages()
// still returns the earlier one.
void AccountRequests::getSourceLanguageList(std::function<LanguagesReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::SourceLanguages, std::move(callback)),
                       QStringLiteral("api/config/getSourceLanguaueList"), {});
}

// A packet type of its own sends the reply to m_targetLanguages; the callback signature is the
// same as for the source languages.
void AccountRequests::getTargetLanguageList(std::function<LanguagesReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::TargetLanguages, std::move(callback)),
                       QStringLiteral("api/config/getTargetLanguaueList"), {});
}

// Fills m_speakers, the cache behind the speaker lookups; until a good reply has arrived they find
// nothing.
void AccountRequests::getSpeakers(std::function<SpeakersReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::Speakers, std::move(callback)),
                       QStringLiteral("api/config/getSpeakers"), {});
}

void AccountRequests::getMobileDialingList(std::function<DialingCodesReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::DialingCodes, std::move(callback)),
                       QStringLiteral("api/common/getMobileDialingList"), {});
}

// Uses the same body as userRegister(), so the "+86" rule applies here too. The reply does not
// emit loginReplied, and the callback gets only code and message.
void AccountRequests::modifyPassword(const QString &dialingCode, const QString &account, const QString &password,
                                     const QString &rePassword, const QString &verifyCode,
                                     std::function<ResultReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::ModifyPassword, std::move(callback)),
                       QStringLiteral("api/user/modify/password"),
                       accountBody(dialingCode, account, password, rePassword, verifyCode));
}

// The callback gets the paging numbers current, pages, records, size and total, in that order; a
// missing one reads as 0.
void AccountRequests::saveConversation(const QString &chatName, const QString &conversationId, int templateId,
                                       std::function<PageReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::SaveConversation, std::move(callback)),
                       QStringLiteral("api/chatbot/saveConversation"),
                       { { QStringLiteral("chatName"), chatName },
                         { QStringLiteral("conversationId"), conversationId },
                         { QStringLiteral("templateId"), templateId } });
}

// The reply is not read as a JSON envelope: the callback gets the HttpResult and the raw bytes,
// and must judge from them whether it holds audio.
void AccountRequests::voiceGenExport(const QString &message, int ttsSpeaker, std::function<VoiceGenReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::VoiceGen, std::move(callback)),
                       QStringLiteral("business/voiceGen/export"), voiceGenBody(false, message, ttsSpeaker));
}

void AccountRequests::voiceGenPlay(const QString &message, int ttsSpeaker, std::function<VoiceGenReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::VoiceGen, std::move(callback)),
                       QStringLiteral("business/voiceGen/export"), voiceGenBody(true, message, ttsSpeaker));
}

// The callback's isRecommend flag is true only if the reply holds the number 1. The template is
// not cached, so each call asks the server again.
void AccountRequests::getChatbotTemplate(int templateId, std::function<ChatbotTemplateReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::ChatbotTemplate, std::move(callback)),
                       QStringLiteral("api/config/getChatbotTemplate"),
                       { { QStringLiteral("templateId"), templateId } });
}

// Source and target lists come from the same path; languageType, 11 here and 12 below, selects the
// list.
void AccountRequests::getOcrSourceLanguages(std::function<LanguagesReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::OcrSourceLanguages, std::move(callback)),
                       QStringLiteral("api/config/ocr/getSupportLanguage"), { { QStringLiteral("languageType"), 11 } });
}

// The packet type must go with languageType. Both OCR requests share one callback signature, so a
// swapped type would fill the wrong cache without a warning.
void AccountRequests::getOcrTargetLanguages(std::function<LanguagesReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::OcrTargetLanguages, std::move(callback)),
                       QStringLiteral("api/config/ocr/getSupportLanguage"), { { QStringLiteral("languageType"), 12 } });
}

// imageBase64 goes into the JSON as given, so the caller encodes the image beforehand. The result
// is kept in m_screenShotData as well as handed to the callback.
void AccountRequests::ocrTranslate(const QString &imageBase64, const QString &srcLanguage, const QString &dstLanguage,
                                   std::function<ScreenShotReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::OcrTranslate, std::move(callback)),
                       QStringLiteral("business/ocr/translate"),
                       { { QStringLiteral("dstLanguage"), dstLanguage },
                         { QStringLiteral("imageBase64"), imageBase64 },
                         { QStringLiteral("srcLanguage"), srcLanguage } });
}

// The DomainList type is what makes postAccountRequest() use getSettingHost(). A good reply fills
// m_domainList but does not itself change the server in use.
void AccountRequests::getDomainList(std::function<DomainListReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::DomainList, std::move(callback)),
                       QStringLiteral("api/common/domainList"), {});
}

// m_summaryStatus holds one result and the dispatcher stores no conversation id beside it, so a
// good reply for another conversation overwrites it.
void AccountRequests::getTranHistory(const QString &conversationId, std::function<SummaryReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::TranHistory, std::move(callback)),
                       QStringLiteral("api/translate/getTranHistory"),
                       { { QStringLiteral("conversationId"), conversationId } });
}
