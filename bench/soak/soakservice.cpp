#include "soakservice.h"

#include "chatbothandler.h"
#include "speechtranslationhandler.h"
#include "standinwsreply.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTimer>

#include <memory>

namespace {

const QString kSpeech = QStringLiteral("/service/v1/st");
const QString kChat = QStringLiteral("/service/v1/chat");
const QString kPush = QStringLiteral("/system-webserver");

// An endpoint's default behaviour that also counts, as each message arrives,
// the speech frames of its stream (named by the source language its START
// carried) or the chat questions.
template <typename Behaviour>
class CountingHandler : public StandinWsHandler
{
public:
    CountingHandler(const StandinWsContext &context, SoakService *service)
        : m_behaviour(context)
        , m_service(service)
    {
    }

    QList<QByteArray> onMessage(const StandinWsMessage &message) override
    {
        // Frames are the bulk: known by their key, not parsed.
        if (message.payload.startsWith("{\"audio\":")) {
            // Until a START has named the stream, frames go under an empty name.
            m_service->countFrame(m_stream);
        } else {
            const QJsonObject object = StandinWsReply::parse(message.payload);
            const QString type = object.value(QStringLiteral("type")).toString();
            // A later START on the same handler moves the frames that follow to its own language.
            if (type == QLatin1String("START"))
                m_stream = object.value(QStringLiteral("from")).toString();
            else if (type == QLatin1String("RESULT") && object.contains(QStringLiteral("message")))
                m_service->countQuestion();
        }
        return m_behaviour.onMessage(message);
    }

private:
    Behaviour m_behaviour;
    SoakService *m_service;
    QString m_stream;
};

template <typename Behaviour>
StandinWsHandlerFactory counting(SoakService *service)
{
    // A new handler for each call keeps one connection's m_stream out of another's counts.
    return [service](const StandinWsContext &context) {
        return std::make_unique<CountingHandler<Behaviour>>(context, service);
    };
}

} // namespace

// Returns 1 when the server does not start or the port cannot be written, otherwise the event
// loop's exit code.
int SoakService::run(const QString &portFile, int pushIntervalMs)
{
    m_server.setWsEndpoint(kSpeech, counting<SpeechTranslationHandler>(this));
    m_server.setWsEndpoint(kChat, counting<ChatBotHandler>(this));
    if (!m_server.start())
        return 1;
    for (const char *path : { "/soak/tally", "/soak/drop", "/soak/quiet" })
        m_server.setTokenRequired(QLatin1String(path), false);
    m_server.route(QStringLiteral("/soak/tally"), [this](const StandinRequest &) { return tallyReply(); });
    m_server.route(QStringLiteral("/soak/drop"), [this](const StandinRequest &request) { return drop(request); });
    m_server.route(QStringLiteral("/soak/quiet"), [this](const StandinRequest &) {
        m_quiet = true;
        return StandinReply::json(QJsonValue());
    });

    // The stand-in keeps every client message for its tests: an hour of
    // frames would pile up.
    QTimer forget;
    QObject::connect(&forget, &QTimer::timeout, [this] { m_server.clearWsMessages(); });
    forget.start(1000);
    QTimer pushes;
    QObject::connect(&pushes, &QTimer::timeout, [this] { push(); });
    pushes.start(pushIntervalMs);

    // The number may stay in QFile's buffer until close(), which therefore comes before exec()
    // blocks.
    QFile file(portFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(m_server.port())) <= 0)
        return 1;
    file.close();
    return QCoreApplication::exec();
}

void SoakService::countFrame(const QString &stream)
{
    QMutexLocker lock(&m_mutex);
    ++m_framesPerStream[stream];
}

void SoakService::countQuestion()
{
    QMutexLocker lock(&m_mutex);
    ++m_questions;
}

StandinReply SoakService::tallyReply()
{
    // One lock over both, so that frames and questions are of the same moment. Counts leave as
    // doubles, exact up to 2^53.
    QMutexLocker lock(&m_mutex);
    QJsonObject frames;
    for (auto it = m_framesPerStream.cbegin(); it != m_framesPerStream.cend(); ++it)
        frames.insert(it.key(), double(it.value()));
    return StandinReply::json(QJsonObject { { QStringLiteral("frames"), frames },
                                            { QStringLiteral("questions"), double(m_questions) },
                                            { QStringLiteral("pushes"), double(m_pushesDelivered.load()) } });
}

StandinReply SoakService::drop(const StandinRequest &request)
{
    // A body without "reset" reads as false and takes the close with 1011, the WebSocket code for
    // an internal error.
    const QJsonObject body = request.jsonObject();
    const QString endpoint = body.value(QStringLiteral("endpoint")).toString();
    // The TCP connection ends without a close frame, or the service closes
    // it as a server in trouble would.
    if (body.value(QStringLiteral("reset")).toBool())
        m_server.dropConnections(endpoint);
    else
        m_server.closeConnections(endpoint, 1011, "soak");
    return StandinReply::json(QJsonValue());
}

void SoakService::push()
{
    // Turns with nobody connected, or after the quiet request, use up no number.
    const int connections = m_server.connectionCount(kPush);
    if (connections == 0 || m_quiet)
        return;
    // Push 1 is user info with balance 999 and resetDay 1, push 2 the pay message, and so on by
    // turns. Only odd numbers reach resetDay, so it stays within 1 to 27.
    const int number = ++m_pushNumber;
    const QByteArray message = number % 2 == 0
        ? StandinWsReply::pay(1)
        : StandinWsReply::userInfo(QJsonObject { { QStringLiteral("balance"), 1000.0 - number },
                                                 { QStringLiteral("username"), QStringLiteral("demo") },
                                                 { QStringLiteral("userId"), 10001 },
                                                 { QStringLiteral("resetDay"), number % 28 } });
    m_server.push(kPush, message);
    // Counted per connection: one push to two connections adds 2.
    m_pushesDelivered += connections;
}
