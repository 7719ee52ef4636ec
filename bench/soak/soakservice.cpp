#include "soakservice.h"

#include "standinwsreply.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTimer>

namespace {

const QString kSpeech = QStringLiteral("/service/v1/st");
const QString kChat = QStringLiteral("/service/v1/chat");
const QString kPush = QStringLiteral("/system-webserver");

} // namespace

int SoakService::run(const QString &portFile, int pushIntervalMs)
{
    if (!m_server.start())
        return 1;
    for (const char *path : { "/soak/tally", "/soak/drop" })
        m_server.setTokenRequired(QLatin1String(path), false);
    m_server.route(QStringLiteral("/soak/tally"), [this](const StandinRequest &) { return tallyReply(); });
    m_server.route(QStringLiteral("/soak/drop"), [this](const StandinRequest &request) { return drop(request); });

    QTimer tally;
    QObject::connect(&tally, &QTimer::timeout, [this] {
        QMutexLocker lock(&m_mutex);
        tallyLocked();
    });
    tally.start(1000);
    QTimer pushes;
    QObject::connect(&pushes, &QTimer::timeout, [this] { push(); });
    pushes.start(pushIntervalMs);

    QFile file(portFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(m_server.port())) <= 0)
        return 1;
    file.close();
    return QCoreApplication::exec();
}

void SoakService::tallyLocked()
{
    const QList<StandinWsMessage> messages = m_server.wsMessages();
    m_server.clearWsMessages();
    for (const StandinWsMessage &message : messages) {
        if (message.endpoint == kChat) {
            if (message.payload.contains("\"type\":\"RESULT\""))
                ++m_questions;
            continue;
        }
        if (message.endpoint != kSpeech)
            continue;
        // Frames are the bulk: known by their key, not parsed.
        if (message.payload.startsWith("{\"audio\":")) {
            ++m_framesPerStream[m_streamOfConnection.value(message.connection)];
            continue;
        }
        const QJsonObject object = QJsonDocument::fromJson(message.payload).object();
        if (object.value(QStringLiteral("type")).toString() == QLatin1String("START"))
            m_streamOfConnection.insert(message.connection, object.value(QStringLiteral("from")).toString());
    }
}

StandinReply SoakService::tallyReply()
{
    QMutexLocker lock(&m_mutex);
    tallyLocked();
    QJsonObject frames;
    for (auto it = m_framesPerStream.cbegin(); it != m_framesPerStream.cend(); ++it)
        frames.insert(it.key(), double(it.value()));
    return StandinReply::json(QJsonObject { { QStringLiteral("frames"), frames },
                                            { QStringLiteral("questions"), double(m_questions) },
                                            { QStringLiteral("pushes"), double(m_pushesDelivered) } });
}

StandinReply SoakService::drop(const StandinRequest &request)
{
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
    const int connections = m_server.connectionCount(kPush);
    if (connections == 0)
        return;
    const int number = ++m_pushNumber;
    const QByteArray message = number % 2 == 0
        ? StandinWsReply::pay(1)
        : StandinWsReply::userInfo(QJsonObject { { QStringLiteral("balance"), 1000.0 - number },
                                                 { QStringLiteral("username"), QStringLiteral("demo") },
                                                 { QStringLiteral("userId"), 10001 },
                                                 { QStringLiteral("resetDay"), number % 28 } });
    m_server.push(kPush, message);
    QMutexLocker lock(&m_mutex);
    m_pushesDelivered += connections;
}
