#pragma once

#include "strc_usernotify.h"
#include "websocketclient.h"

#include <QJsonObject>
#include <QString>

#include <atomic>

class WsServerMessage;

// The signed-in user's account push channel: the service pushes the user
// record, payment states and summary progress, and says when the login is no
// longer valid; the program sends its summary requests over it. It never
// reconnects: once the connection is wanted, losing it, or failing to open
// it, reports "connect fail" and the controller signs the user out.
class CWebFunction : public WebSocketClient
{
    Q_OBJECT

public:
    static constexpr const char *kPath = "/system-webserver";

    explicit CWebFunction(QObject *parent = nullptr);
    ~CWebFunction() override;

    // Owner's thread.
    void init();
    void start(const QString &token);
    void stop();
    // Any thread.
    bool isConnected() const { return isConnectedState(); }
    void startGptSummary(const QString &conversationId);

    // The pushed user record read from "data"."result".
    static strc_userNotify readUserNotify(const QJsonObject &result);

signals:
    void connect(QString token);
    void showMessage(QString msg);
    void sig_sendSummaryText(QString text);
    void sig_startGptSummary(QString conversationId);
    void sig_summaryStatusChange(int status);
    void ShowRechargePointsWindow(QString _msg);
    void sig_userInfo(strc_userNotify user_notify);
    void sig_payStauts(int status);
    void sig_wsStaus(int ws_status, QString msg);

public slots:
    void WebsocketConnected() override;
    void WebsocketDisconnected() override;
    void WebsocketError(QAbstractSocket::SocketError error) override;
    void WebsocketMessageReceived(const QString &message) override;
    void ConnectInternal(const QString &token);
    void DisconnectInternal() override;
    void slot_startGptSummary(const QString &conversationId);

protected:
    void heartbeat() override;

private:
    void handleResult(const WsServerMessage &message);
    void reportLostConnection();

    // Set when a connection is opened: losing it must sign the user out.
    std::atomic_bool m_wanted { false };
};
