// The controller's account-level requests: one JSON POST each, answered
// through the reply dispatcher (vornelledispatcher.cpp).

#include "vornelle.h"

#include "httpcallbackpacket.h"
#include "systemconfig.h"

#include <QJsonObject>
#include <QMap>

namespace {

using namespace AccountCallbacks;

// Wraps a callback in a packet of the same signature and returns it through its base type. That
// type no longer shows Sig, so the packet type given here has to match the callback's signature:
// Login with TokenReply, Speakers with SpeakersReply. The packet is allocated here and handed on
// as a raw pointer, which postAccountRequest records as pending.
template<typename Sig>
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
    // The comparison is exact. "+86" gives the key mobileNumber, while "+1", "86" without the plus
    // sign or an empty code gives mailAddress. The dialing code itself is sent in either case.
    body.insert(dialingCode == QLatin1String("+86") ? QStringLiteral("mobileNumber") : QStringLiteral("mailAddress"),
                account);
    body.insert(QStringLiteral("password"), password);
    body.insert(QStringLiteral("rePassword"), rePassword);
    body.insert(QStringLiteral("verifyCode"), verifyCode);
    return body;
}

// Export and playback send the same fields to the same path; isPlay alone tells them apart.
QJsonObject voiceGenBody(bool isPlay, const QString &message, int ttsSpeaker)
{
    return { { QStringLiteral("isPlay"), isPlay },
             { QStringLiteral("message"), message },
             { QStringLiteral("ttsSpeaker"), ttsSpeaker } };
}

} // namespace

void Vornelle::initRequests()
{
    // A second connect would deliver each reply to onHttpRespond twice, so a repeated call has to
    // stop here.
    if (m_requestsStarted)
        return;
    m_requestsStarted = true;
    // Registered before the first request, so that the pointer type is known by name to Qt's
    // meta-type system when replies carry it through signals.
    qRegisterMetaType<HttpCallbackPacketRaw *>("HttpCallbackPacketRaw*");
    m_http.init();
    connect(&m_http, &HttpAsync::httpRespond, this, &Vornelle::onHttpRespond);
}

// The common way out for the requests below. The packet's type does more than name the reply: it
// also decides whether the access token is sent and which host is asked. A new request therefore
// needs its type checked against both choices here, not only against its callback.
void Vornelle::postAccountRequest(HttpCallbackPacketRaw *packet, const QString &path, const QJsonObject &body)
{
    // Requests made before a user signs in carry no token at all.
    const bool withToken = packet->type != HttpCallbackPacketRaw::Login
        && packet->type != HttpCallbackPacketRaw::ImgVerifyCode
        && packet->type != HttpCallbackPacketRaw::SendVerifyCode;
    QMap<QString, QString> headers;
    headers.insert(QStringLiteral("client_type"), QStringLiteral("PC"));
    // The language is read anew for each request, so a change of language takes effect with the
    // next one and needs no reset here.
    headers.insert(QStringLiteral("language"), languageCode());
    // The choice goes by packet type and not by whether a user is signed in. For the types not
    // listed above, the header is added with whatever accessToken() returns at this moment.
    if (withToken)
        headers.insert(QStringLiteral("access_token"), accessToken());

    // The server list is what the user picks a server from, so it always
    // comes from the configured one.
    const QString base = packet->type == HttpCallbackPacketRaw::DomainList ? SystemConfig::instance()->getSettingHost()
                                                                           : SystemConfig::instance()->getBaseUrl();
    // Recorded before it is sent, so that the packet is already known as pending however soon the
    // reply arrives. The same pointer travels with the request as its user data, which links the
    // reply to its callback.
    m_pendingPackets.insert(packet);
    // The slash is added here, so the paths given by the callers start without one:
    // "api/user/register" follows the base as "/api/user/register".
    m_http.postRequest(base + QLatin1Char('/') + path, body, headers, QVariant::fromValue(packet));
}

// The three ways to sign in share the Login type and the TokenReply signature. They differ only in
// path and body, so whatever handles a Login reply serves them all, and none of them sends a
// token.
void Vornelle::loginByPwd(const QString &username, const QString &password, std::function<TokenReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::Login, std::move(callback)), QStringLiteral("api/user/loginByPwd"),
                       { { QStringLiteral("password"), password }, { QStringLiteral("username"), username } });
}

void Vornelle::loginByMail(const QString &mailAddress, const QString &verifyCode, std::function<TokenReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::Login, std::move(callback)),
                       QStringLiteral("api/user/loginByMail"),
                       { { QStringLiteral("mailAddress"), mailAddress }, { QStringLiteral("verifyCode"), verifyCode } });
}

void Vornelle::loginByMobile(const QString &dialingCode, const QString &mobileNumber, const QString &verifyCode,
                             std::function<TokenReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::Login, std::move(callback)),
                       QStringLiteral("api/user/loginByMobile"),
                       { { QStringLiteral("dialingCode"), dialingCode },
                         { QStringLiteral("mobileNumber"), mobileNumber },
                         { QStringLiteral("verifyCode"), verifyCode } });
}

// ImgVerifyCode is one of the types sent without a token, so the picture can be fetched before
// anyone has signed in.
void Vornelle::getImgVerifyCode(const QString &moduleType, std::function<ImgVerifyCodeReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::ImgVerifyCode, std::move(callback)),
                       QStringLiteral("api/common/getImgVerifyCode"), { { QStringLiteral("moduleType"), moduleType } });
}

void Vornelle::userRegister(const QString &dialingCode, const QString &account, const QString &password,
                            const QString &rePassword, const QString &recommendCode, const QString &verifyCode,
                            std::function<TokenReply> callback)
{
    QJsonObject body = accountBody(dialingCode, account, password, rePassword, verifyCode);
    // The key is left out when there is no code, so the server sees a missing field and not an
    // empty string.
    if (!recommendCode.isEmpty())
        body.insert(QStringLiteral("recommendCode"), recommendCode);
    postAccountRequest(packet(HttpCallbackPacketRaw::Register, std::move(callback)), QStringLiteral("api/user/register"),
                       body);
}

// Takes the typed image code together with its uuid. Mail and SMS codes share the SendVerifyCode
// type, which keeps the access token out of both requests.
void Vornelle::sendMailVerifyCode(const QString &mailAddress, const QString &imgVerifyCode, const QString &uuid,
                                  const QString &moduleType, std::function<ResultReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::SendVerifyCode, std::move(callback)),
                       QStringLiteral("api/user/sendMailVerifyCode"),
                       { { QStringLiteral("imgVerifyCode"), imgVerifyCode },
                         { QStringLiteral("mailAddress"), mailAddress },
                         { QStringLiteral("moduleType"), moduleType },
                         { QStringLiteral("uuid"), uuid } });
}

// The parameters are nearly all strings of one type, so a swapped pair compiles without a warning.
// Here the dialing code comes first and the number second, as in loginByMobile.
void Vornelle::sendSmsVerifyCode(const QString &dialingCode, const QString &mobileNumber, const QString &imgVerifyCode,
                                 const QString &uuid, const QString &moduleType, std::function<ResultReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::SendVerifyCode, std::move(callback)),
                       QStringLiteral("api/user/sendSmsVerifyCode"),
                       { { QStringLiteral("dialingCode"), dialingCode },
                         { QStringLiteral("imgVerifyCode"), imgVerifyCode },
                         { QStringLiteral("mobileNumber"), mobileNumber },
                         { QStringLiteral("moduleType"), moduleType },
                         { QStringLiteral("uuid"), uuid } });
}

void Vornelle::getSourceLanguageList(std::function<LanguagesReply> callback)
{
    // The path goes out exactly as spelled here, "Languaue" included. Correcting the spelling on
    // this side alone would ask for a different address.
    postAccountRequest(packet(HttpCallbackPacketRaw::SourceLanguages, std::move(callback)),
                       QStringLiteral("api/config/getSourceLanguaueList"), {});
}

void Vornelle::getTargetLanguageList(std::function<LanguagesReply> callback)
{
    // The reply has the same signature as that of the source languages, but it keeps a type of its
    // own so that the two lists can be told apart.
    postAccountRequest(packet(HttpCallbackPacketRaw::TargetLanguages, std::move(callback)),
                       QStringLiteral("api/config/getTargetLanguaueList"), {});
}

void Vornelle::getSpeakers(std::function<SpeakersReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::Speakers, std::move(callback)),
                       QStringLiteral("api/config/getSpeakers"), {});
}

void Vornelle::getMobileDialingList(std::function<DialingCodesReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::DialingCodes, std::move(callback)),
                       QStringLiteral("api/common/getMobileDialingList"), {});
}

void Vornelle::requestDialingCodesForLanguage()
{
    // The code, message and list that come with the reply are ignored here. The signal is emitted
    // for whatever result the callback is called with, so its listeners cannot take it as proof of
    // success.
    getMobileDialingList([this](int, const QString &, std::vector<PhoneRegionInfo>) { emit languageDataChanged(); });
}

// Builds its body with accountBody, as userRegister does. A change to the choice between mobile
// number and mail address therefore affects both requests.
void Vornelle::modifyPassword(const QString &dialingCode, const QString &account, const QString &password,
                              const QString &rePassword, const QString &verifyCode, std::function<ResultReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::ModifyPassword, std::move(callback)),
                       QStringLiteral("api/user/modify/password"),
                       accountBody(dialingCode, account, password, rePassword, verifyCode));
}

// The conversation id and the template id travel side by side, the first as a JSON string and the
// second as a number.
void Vornelle::saveConversation(const QString &chatName, const QString &conversationId, int templateId,
                                std::function<PageReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::SaveConversation, std::move(callback)),
                       QStringLiteral("api/chatbot/saveConversation"),
                       { { QStringLiteral("chatName"), chatName },
                         { QStringLiteral("conversationId"), conversationId },
                         { QStringLiteral("templateId"), templateId } });
}

// Asks for the speech with isPlay false. Path, type and callback are those of voiceGenPlay, so the
// reply's type does not tell which of the two was asked; the callback passed in has to know.
void Vornelle::voiceGenExport(const QString &message, int ttsSpeaker, std::function<VoiceGenReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::VoiceGen, std::move(callback)),
                       QStringLiteral("business/voiceGen/export"), voiceGenBody(false, message, ttsSpeaker));
}

void Vornelle::voiceGenPlay(const QString &message, int ttsSpeaker, std::function<VoiceGenReply> callback)
{
    // The path says export for playback too; isPlay true in the body makes the difference.
    postAccountRequest(packet(HttpCallbackPacketRaw::VoiceGen, std::move(callback)),
                       QStringLiteral("business/voiceGen/export"), voiceGenBody(true, message, ttsSpeaker));
}

void Vornelle::getChatbotTemplate(int templateId, std::function<ChatbotTemplateReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::ChatbotTemplate, std::move(callback)),
                       QStringLiteral("api/config/getChatbotTemplate"), { { QStringLiteral("templateId"), templateId } });
}

// Source and target languages of screen translation come from one path. The languageType in the
// body selects the list, 11 here and 12 for the targets, and the packet type has to change along
// with it.
void Vornelle::getOcrSourceLanguages(std::function<LanguagesReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::OcrSourceLanguages, std::move(callback)),
                       QStringLiteral("api/config/ocr/getSupportLanguage"), { { QStringLiteral("languageType"), 11 } });
}

void Vornelle::getOcrTargetLanguages(std::function<LanguagesReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::OcrTargetLanguages, std::move(callback)),
                       QStringLiteral("api/config/ocr/getSupportLanguage"), { { QStringLiteral("languageType"), 12 } });
}

// The image is base64 text without any prefix added here. Source comes before target in the
// parameters but after it in the body, and both are plain strings, so keep to the names when
// changing either.
void Vornelle::ocrTranslate(const QString &imageBase64, const QString &srcLanguage, const QString &dstLanguage,
                            std::function<ScreenShotReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::OcrTranslate, std::move(callback)),
                       QStringLiteral("business/ocr/translate"),
                       { { QStringLiteral("dstLanguage"), dstLanguage },
                         { QStringLiteral("imageBase64"), imageBase64 },
                         { QStringLiteral("srcLanguage"), srcLanguage } });
}

void Vornelle::getDomainList(std::function<DomainListReply> callback)
{
    // The DomainList type is what sends this request to the setting host in postAccountRequest;
    // with another type it would go to the base URL.
    postAccountRequest(packet(HttpCallbackPacketRaw::DomainList, std::move(callback)),
                       QStringLiteral("api/common/domainList"), {});
}

// Asks for the history of one conversation; its id is the only field in the body.
void Vornelle::getTranHistory(const QString &conversationId, std::function<SummaryReply> callback)
{
    postAccountRequest(packet(HttpCallbackPacketRaw::TranHistory, std::move(callback)),
                       QStringLiteral("api/translate/getTranHistory"),
                       { { QStringLiteral("conversationId"), conversationId } });
}
