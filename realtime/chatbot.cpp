/*
 * Carries a chat over a web socket. The owner's calls emit signals, and the internal slots that
 * init() connects to them do the socket work, so init() has to come before start(). Once the link
 * is up, a heartbeat and a start message naming the template and conversation go out, and answers
 * come back as MID or FIN pieces. The conversation id is read and written from different threads,
 * hence its mutex.
 */
#include "chatbot.h"

#include "sessionstate.h"
#include "wsservermessage.h"

#include <QJsonObject>

ChatBot::ChatBot()
    : WebSocketClient(false)
{
}

ChatBot::~ChatBot()
{
    // Has to run here: once this destructor is done, virtual calls no longer reach the overrides
    // and the members they use are gone.
    shutdownWorker();
}

void ChatBot::init()
{
    initFrame();
    QObject::connect(this, &ChatBot::connect, this, &ChatBot::ConnectInternal);
    QObject::connect(this, &ChatBot::sendMessage, this, &ChatBot::SendMessageInternal);
    // After start, stop and start again m_startSerial is 2, so a late opened(1) is dropped and
    // only opened(2) emits newConnect().
    QObject::connect(this, &ChatBot::opened, &m_ownerSide, [this](int serial) {
        if (serial == m_startSerial)
            emit newConnect();
    });
}

void ChatBot::start(const QString &token, int templateId, const QString &conversationId)
{
    startWorker();
    emit connect(token, templateId, conversationId, ++m_startSerial);
}

void ChatBot::stop()
{
    stopWorker();
}

void ChatBot::release()
{
    stopWorker();
}

void ChatBot::sendText(const QString &text)
{
    emit sendMessage(text);
}

QString ChatBot::conversationId() const
{
    QMutexLocker lock(&m_conversationMutex);
    return m_conversationId;
}

void ChatBot::setConversationId(const QString &id)
{
    QMutexLocker lock(&m_conversationMutex);
    m_conversationId = id;
}

void ChatBot::ConnectInternal(const QString &token, int id, const QString &conversationId, int serial)
{
    m_templateId = id;
    setConversationId(conversationId);
    openSocket(QLatin1String(kPath), token);
    // Says only that this start was carried out; connected() is what tells that the link is up.
    emit opened(serial);
}

void ChatBot::WebsocketConnected()
{
    sendHeartbeat();
    sendStart();
    setConnectedFlag(true);
    emit connected();
    startHeartbeat();
}

void ChatBot::sendStart()
{
    QJsonObject fields { { QStringLiteral("templateId"), int(m_templateId) },
                         { QStringLiteral("systemLanguaue"), SessionState::languageCode() } };
    const QString conversation = conversationId();
    // Without a saved conversation the field is left out altogether, not sent empty.
    if (!conversation.isEmpty())
        fields.insert(QStringLiteral("conversationId"), conversation);
    send(WsMessageType::Start, fields);
}

void ChatBot::SendMessageInternal(const QString &text)
{
    // Whatever the connection's state: a message sent while it is down is lost.
    send(WsMessageType::Result, QJsonObject { { QStringLiteral("message"), text } });
}

void ChatBot::heartbeat()
{
    if (sendHeartbeat() == 0)
        emit reconnect();
}

void ChatBot::WebsocketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
        emit reconnect();
        break;
    default:
        break;
    }
}

void ChatBot::WebsocketMessageReceived(const QString &message)
{
    const WsServerMessage received = WsServerMessage::parse(message);
    if (received.code() != WsSuccess) {
        // Points used up included: the chat shows it as any other failure.
        if (!received.msg().isEmpty())
            emit showMessage(received.msg());
        return;
    }
    if (received.status() == WsDataStatus::Chat && received.hasResult()) {
        const QString type = received.resultText("type");
        if (type == QLatin1String("MID"))
            emit receiveText(WsResultMid, received.resultText("message"));
        else if (type == QLatin1String("FIN"))
            emit receiveText(WsResultFin, received.resultText("message"));
    }
    // Taken from any successful message, whatever its status; one without an id leaves the stored
    // id alone.
    const QString conversation = received.resultText("conversationId");
    if (!conversation.isEmpty())
        setConversationId(conversation);
}

void ChatBot::DisconnectInternal()
{
    stopHeartbeat();
    // The finish message needs the open socket, so it goes before the close.
    send(WsMessageType::Finish);
    closeSocket();
}

void ChatBot::WebsocketDisconnected()
{
    stopHeartbeat();
    setConnectedFlag(false);
    emit disconnected();
    quitWorker();
}
