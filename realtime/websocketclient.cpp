#include "websocketclient.h"

#include "aidebug.h"
#include "systemconfig.h"

#include <QJsonDocument>
#include <QTimerEvent>
#include <QWebSocket>

WebSocketClient::WebSocketClient(bool trafficLines, QObject *parent)
    : QObject(parent)
    // A child, so that it moves to the worker thread with the client.
    , m_socket(new QWebSocket(QString(), QWebSocketProtocol::Version13, this))
    , m_trafficLines(trafficLines)
{
}

WebSocketClient::~WebSocketClient()
{
    shutdownWorker();
}

QUrl WebSocketClient::serviceUrl(const QString &baseUrl, const QString &path, const QString &token)
{
    QString address;
    if (baseUrl.startsWith(QLatin1String("https://")))
        address = QStringLiteral("wss:") + baseUrl.mid(6);
    else if (baseUrl.contains(QLatin1String("http")))
        address = QStringLiteral("ws:") + baseUrl.mid(5);
    else
        address = QStringLiteral("ws://") + baseUrl;
    QUrl url(address + path);
    // Encoded whole: a token with "&" or "#" must not add to the query.
    url.setQuery(QStringLiteral("access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(token)));
    return url;
}

QByteArray WebSocketClient::messageText(WsMessageType type, QJsonObject fields)
{
    fields.insert(QStringLiteral("type"), WsProtocol::typeName(type));
    // QJsonObject keeps its keys sorted, so they go out in ascending order.
    return QJsonDocument(fields).toJson(QJsonDocument::Compact);
}

QByteArray WebSocketClient::audioMessageText(const char *key, const QByteArray &frame)
{
    // Written by hand, 25 times a second per stream: base64 needs no escaping,
    // so this is byte for byte what messageText gives.
    static const QByteArray kTail = QByteArrayLiteral("\",\"type\":\"RESULT\"}");
    const QByteArray encoded = frame.toBase64();
    const int keyLength = int(qstrlen(key));
    QByteArray text;
    text.reserve(keyLength + encoded.size() + kTail.size() + 5);
    text.append("{\"", 2).append(key, keyLength).append("\":\"", 3).append(encoded).append(kTail);
    return text;
}

void WebSocketClient::initFrame()
{
    // Ahead of the client's own handler, so that even its first messages go out at once.
    QObject::connect(m_socket, &QWebSocket::connected, this, &WebSocketClient::disableNagle);
    QObject::connect(m_socket, &QWebSocket::connected, this, &WebSocketClient::WebsocketConnected);
    QObject::connect(m_socket, &QWebSocket::disconnected, this, &WebSocketClient::WebsocketDisconnected);
    QObject::connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                     &WebSocketClient::WebsocketError);
    QObject::connect(m_socket, &QWebSocket::textMessageReceived, this, &WebSocketClient::WebsocketMessageReceived);
    QObject::connect(m_socket, &QWebSocket::textFrameReceived, this, &WebSocketClient::noteTraffic);
    QObject::connect(m_socket, &QWebSocket::binaryFrameReceived, this, &WebSocketClient::noteTraffic);
    QObject::connect(this, &WebSocketClient::disconnect, this, &WebSocketClient::DisconnectInternal);
    // Named after the client, for debuggers and profilers.
    m_thread.setObjectName(QString::fromLatin1(metaObject()->className()));
    // Runs on the worker thread as it ends.
    QObject::connect(&m_thread, &QThread::finished, this, &WebSocketClient::onWorkerFinished, Qt::DirectConnection);
    moveToThread(&m_thread);
}

void WebSocketClient::startWorker()
{
    // A worker whose connection has just ended is on its way out; a start
    // queued to it now would wait for the next start.
    if (m_state == State::Idle && m_thread.isRunning())
        m_thread.wait(kStopWaitMs);
    m_state = State::Opening;
    m_thread.start(QThread::InheritPriority);
}

void WebSocketClient::stopWorker()
{
    if (!m_thread.isRunning())
        return;
    emit disconnect();
    if (!m_thread.wait(kStopWaitMs))
        m_thread.quit();
}

void WebSocketClient::shutdownWorker()
{
    stopWorker();
    // Destroying a running thread aborts the process, and a worker past the
    // bound may still run the client's code: it has to end first.
    m_thread.wait();
}

void WebSocketClient::onWorkerFinished()
{
    // A worker told to quit before its connection closed: no timer or socket
    // of a finished thread may stay live, and the close is reported as any.
    stopHeartbeat();
    stopCloseTimer();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
}

void WebSocketClient::openSocket(const QString &path, const QString &token)
{
    m_token = token;
    stopCloseTimer();
    const QString base = SystemConfig::instance()->getBaseUrl();
    m_state = State::Opening;
    m_socket->open(serviceUrl(base, path, token));
    traffic("Translation connect:", serviceUrl(base, path, QString()).toString());
}

void WebSocketClient::closeSocket()
{
    // Nothing to close: a stop that reaches a worker only after it dropped
    // its connection, or a connection that never began.
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_state = State::Closing;
    // Qt drops the TCP connection as soon as its close frame is written. What
    // the service sends meanwhile and finds unread then turns the end into a
    // reset, which at the service can take the end of the stream, FINISH
    // included, with it. So the close waits, within a bound, for a pause in
    // what the service sends; its last results still reach the windows.
    m_closeBegan.start();
    m_lastTraffic.start();
    stopCloseTimer();
    m_closeTimerId = startTimer(kCloseQuietMs / 4, Qt::PreciseTimer);
}

void WebSocketClient::disableNagle()
{
    // QWebSocket asks for low delay before its TCP socket is connected, where
    // the option is lost: frames then wait for the service's delayed ACK, up
    // to 40 ms each on loopback and more on a real network. Its socket is its
    // child, so set the option again now that the connection exists.
    for (QAbstractSocket *socket : m_socket->findChildren<QAbstractSocket *>(QString(), Qt::FindDirectChildrenOnly))
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void WebSocketClient::noteTraffic()
{
    m_lastTraffic.start();
}

void WebSocketClient::stopCloseTimer()
{
    if (m_closeTimerId) {
        killTimer(m_closeTimerId);
        m_closeTimerId = 0;
    }
}

void WebSocketClient::quitWorker()
{
    m_thread.quit();
}

void WebSocketClient::setConnectedFlag(bool connected)
{
    m_state = connected ? State::Connected : State::Idle;
}

qint64 WebSocketClient::send(WsMessageType type, const QJsonObject &fields)
{
    const QByteArray text = messageText(type, fields);
    const QString message = QString::fromUtf8(text);
    const qint64 written = m_socket->sendTextMessage(message);
    traffic("Translation send:", message);
    return written;
}

qint64 WebSocketClient::sendAudio(const char *key, const QByteArray &frame)
{
    const QByteArray text = audioMessageText(key, frame);
    // With its length given: the QByteArray overload scans the text for a NUL first.
    return m_socket->sendTextMessage(QString::fromLatin1(text.constData(), text.size()));
}

qint64 WebSocketClient::sendHeartbeat()
{
    return send(WsMessageType::Heartbeat);
}

void WebSocketClient::startHeartbeat()
{
    // A connection that replaced another keeps one heartbeat, not two.
    stopHeartbeat();
    m_heartbeatTimerId = startTimer(m_heartbeatMs, Qt::CoarseTimer);
}

void WebSocketClient::stopHeartbeat()
{
    if (m_heartbeatTimerId) {
        killTimer(m_heartbeatTimerId);
        m_heartbeatTimerId = 0;
    }
}

void WebSocketClient::heartbeat()
{
    sendHeartbeat();
}

void WebSocketClient::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_heartbeatTimerId && m_heartbeatTimerId != 0) {
        heartbeat();
    } else if (event->timerId() == m_closeTimerId && m_closeTimerId != 0) {
        if (m_lastTraffic.hasExpired(kCloseQuietMs) || m_closeBegan.hasExpired(kCloseWaitMs)) {
            stopCloseTimer();
            m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        }
    } else {
        QObject::timerEvent(event);
    }
}

void WebSocketClient::WebsocketError(QAbstractSocket::SocketError) {}

void WebSocketClient::logReceived(const QString &text) const
{
    traffic("Translation receive:", text);
}

void WebSocketClient::traffic(const char *what, const QString &text) const
{
    if (!m_trafficLines || !AiDebug::hasView())
        return;
    QString line = QLatin1String(what) + text;
    if (!m_token.isEmpty())
        line.replace(m_token, QStringLiteral("***"));
    AiDebug::log(line);
}
