// The reply dispatcher: every account-level reply of the HTTP worker arrives
// here, on the GUI thread, and ends in exactly one callback.

#include "accountrequests.h"

#include "httpcallbackpacket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkReply>

#include <memory>
#include <utility>

namespace {

using namespace AccountCallbacks;

// The service's envelope {"code", "msg", "data"}. A body that is not a JSON
// object (a failure text, the empty body of a time-out) reads as code 0, an
// empty msg and no data; so does every key of the wrong type.
struct Envelope
{
    explicit Envelope(const QByteArray &content)
    {
        const QJsonObject root = QJsonDocument::fromJson(content).object();
        code = root.value(QLatin1String("code")).toInt();
        msg = root.value(QLatin1String("msg")).toString();
        data = root.value(QLatin1String("data"));
    }

    // Only such a reply may replace what the controller keeps: one failed or
    // garbled reply must not wipe out a list that later lookups rely on.
    bool goodList() const { return code == 200 && data.isArray(); }
    bool goodObject() const { return code == 200 && data.isObject(); }

    int code = 0;
    QString msg;
    QJsonValue data;
};

template <typename T>
std::vector<T> listOf(const QJsonValue &data)
{
    const QJsonArray array = data.toArray();
    std::vector<T> list;
    list.reserve(static_cast<size_t>(array.size()));
    for (const QJsonValue &element : array)
        list.push_back(T::fromJson(element.toObject()));
    return list;
}

template <typename Sig, typename... Args>
void call(HttpCallbackPacketRaw *packet, Args &&...args)
{
    auto *typed = dynamic_cast<HttpCallbackPacket<Sig> *>(packet);
    if (!typed) {
        qWarning("Account reply of type %d carries a callback of another kind; dropped", packet->type);
        return;
    }
    if (typed->callback)
        typed->callback(std::forward<Args>(args)...);
}

// The callback always gets what this reply holds; the cache only a good one.
template <typename Sig, typename T>
void answerList(HttpCallbackPacketRaw *packet, const Envelope &reply, std::vector<T> &cache)
{
    std::vector<T> list = listOf<T>(reply.data);
    if (reply.goodList())
        cache = list;
    call<Sig>(packet, reply.code, reply.msg, std::move(list));
}

template <typename Sig, typename T>
void answerObject(HttpCallbackPacketRaw *packet, const Envelope &reply, T &cache)
{
    const T value = T::fromJson(reply.data.toObject());
    if (reply.goodObject())
        cache = value;
    call<Sig>(packet, reply.code, reply.msg, value);
}

} // namespace

void AccountRequests::onHttpRespond(HttpResult result, int code, const QByteArray &content, const QVariant &userParam)
{
    auto *packet = userParam.value<HttpCallbackPacketRaw *>();
    // Only packets this controller posted and has not answered yet.
    if (!packet || !m_pendingPackets.remove(packet))
        return;
    dispatchReply(packet, result, content, code);
}

void AccountRequests::dispatchReply(HttpCallbackPacketRaw *rawPacket, HttpResult result, const QByteArray &content,
                                    int networkError)
{
    m_pendingPackets.remove(rawPacket);
    const std::unique_ptr<HttpCallbackPacketRaw> packet(rawPacket);
    HttpCallbackPacketRaw *p = packet.get();

    if (p->type == HttpCallbackPacketRaw::VoiceGen) {
        // Audio, or the service's refusal: the body is handed on as it came,
        // together with the outcome, so that a failure text is never taken
        // for sound.
        call<VoiceGenReply>(p, result, content);
        return;
    }

    Envelope reply(content);
    // Nothing was sent: the user should learn why rather than read that the
    // server is abnormal.
    if (result == HttpResult::Failed && networkError == QNetworkReply::SslHandshakeFailedError)
        reply.msg = tr("The server's certificate was refused, so nothing was sent");
    const QJsonObject data = reply.data.toObject();
    const auto text = [&data](const char *key) { return data.value(QLatin1String(key)).toString(); };
    const auto number = [&data](const char *key) { return data.value(QLatin1String(key)).toInt(); };

    switch (p->type) {
    case HttpCallbackPacketRaw::Login: {
        const QString token = text("accessToken");
        emit loginReplied(reply.code, reply.msg, token);
        call<TokenReply>(p, reply.code, reply.msg, token);
        break;
    }
    case HttpCallbackPacketRaw::Register: {
        const QString token = text("accessToken");
        emit loginReplied(reply.code, reply.msg, token);
        call<TokenReply>(p, reply.code, token, reply.msg);
        break;
    }
    case HttpCallbackPacketRaw::ImgVerifyCode:
        call<ImgVerifyCodeReply>(p, reply.code, reply.msg, text("img"), text("uuid"));
        break;
    case HttpCallbackPacketRaw::SendVerifyCode:
    case HttpCallbackPacketRaw::ModifyPassword:
        call<ResultReply>(p, reply.code, reply.msg);
        break;
    case HttpCallbackPacketRaw::SourceLanguages:
        answerList<LanguagesReply>(p, reply, m_sourceLanguages);
        break;
    case HttpCallbackPacketRaw::TargetLanguages:
        answerList<LanguagesReply>(p, reply, m_targetLanguages);
        break;
    case HttpCallbackPacketRaw::OcrSourceLanguages:
        answerList<LanguagesReply>(p, reply, m_ocrSourceLanguages);
        break;
    case HttpCallbackPacketRaw::OcrTargetLanguages:
        answerList<LanguagesReply>(p, reply, m_ocrTargetLanguages);
        break;
    case HttpCallbackPacketRaw::Speakers:
        answerList<SpeakersReply>(p, reply, m_speakers);
        break;
    case HttpCallbackPacketRaw::DialingCodes:
        answerList<DialingCodesReply>(p, reply, m_phoneRegions);
        break;
    case HttpCallbackPacketRaw::DomainList:
        answerList<DomainListReply>(p, reply, m_domainList);
        break;
    case HttpCallbackPacketRaw::SaveConversation:
        // "records" is sometimes the list itself; it then reads as 0.
        call<PageReply>(p, reply.code, reply.msg, number("current"), number("pages"), number("records"), number("size"),
                        number("total"));
        break;
    case HttpCallbackPacketRaw::ChatbotTemplate:
        call<ChatbotTemplateReply>(p, reply.code, reply.msg, text("description"), number("id"), text("initialMessage"),
                                   number("isRecommend") == 1, text("name"), number("type"));
        break;
    case HttpCallbackPacketRaw::OcrTranslate:
        // Every reply replaces the kept result, a refusal or a failure
        // included: the capture must never offer the texts of an earlier
        // selection as those of this one.
        m_screenShotData = ScreenShotData::fromJson(data);
        call<ScreenShotReply>(p, reply.code, reply.msg, m_screenShotData);
        break;
    case HttpCallbackPacketRaw::TranHistory:
        answerObject<SummaryReply>(p, reply, m_summaryStatus);
        break;
    default:
        qWarning("Account reply of unknown type %d dropped", p->type);
        break;
    }
}

void AccountRequests::dropPendingPackets()
{
    const QSet<HttpCallbackPacketRaw *> pending = std::exchange(m_pendingPackets, {});
    qDeleteAll(pending);
}
