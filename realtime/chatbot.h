#pragma once

#include "websocketclient.h"

#include <QMutex>
#include <QString>

#include <atomic>

// The chat window's conversation with the service's chat bot: one connection
// per bot template and, optionally, a saved conversation to continue. Answers
// stream back in pieces; the newest conversation id the service names is kept
// for saving the chat. When the link looks broken the client emits
// reconnect() and leaves the reconnecting to the user.
class ChatBot : public WebSocketClient
{
    Q_OBJECT

public:
    static constexpr const char *kPath = "/service/v1/chat";

    ChatBot();
    ~ChatBot() override;

    // Owner's thread.
    void init();
    void start(const QString &token, int templateId, const QString &conversationId);
    void stop();
    void release();
    void sendText(const QString &text);
    // Any thread.
    QString conversationId() const;
    int templateId() const { return m_templateId; }

signals:
    // serial: which start asked for this connection.
    void connect(QString token, int id, QString conversationID, int serial);
    void receiveText(int type, QString text);
    void newConnect();
    void showMessage(QString msg);
    void reconnect();
    void sendMessage(QString msg);
    void opened(int serial);

protected slots:
    void WebsocketConnected() override;
    void WebsocketDisconnected() override;
    void WebsocketMessageReceived(const QString &message) override;
    void WebsocketError(QAbstractSocket::SocketError error) override;
    void DisconnectInternal() override;

protected:
    void heartbeat() override;

private:
    void ConnectInternal(const QString &token, int id, const QString &conversationId, int serial);
    void SendMessageInternal(const QString &text);
    void sendStart();
    void setConversationId(const QString &id);

    std::atomic_int m_templateId { 1 };
    // Owner's thread: the latest start, and a receiver there that announces
    // only that start's connection. A connection stopped before its
    // announcement was handled would otherwise be announced after the next
    // start's, and the chat would greet twice.
    int m_startSerial = 0;
    QObject m_ownerSide;
    mutable QMutex m_conversationMutex;
    QString m_conversationId;
};
