#pragma once

#include "wsprotocol.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>

class QTimerEvent;
class QWebSocket;

// What the four streaming clients share: a socket that lives with the client
// on a worker thread of its own, the service URL, the heartbeat, the compact
// message format and the traffic lines of the debug hub. From init() on the
// client belongs to its worker thread: owners reach it through queued
// signals, and everything marked "worker thread" runs there.
class WebSocketClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int kHeartbeatMs = 5000;
    // How long stopping waits for the worker thread before telling it to quit.
    static constexpr int kStopWaitMs = 1000;
    // A close waits until the service has been quiet this long, and at most
    // kCloseWaitMs after it began.
    static constexpr int kCloseQuietMs = 40;
    static constexpr int kCloseWaitMs = 400;

    ~WebSocketClient() override;

    bool isRunning() const { return m_thread.isRunning(); }
    // Takes effect when the next connection opens.
    void setHeartbeatInterval(int ms) { m_heartbeatMs = ms; }

    // The address of a streaming endpoint on the service at baseUrl, with the
    // token as its "access_token" query item. "http://host" becomes
    // "ws://host", "https://host" "wss://host", and a bare "host:port"
    // "ws://host:port"; a path of the base stays in front of the endpoint's.
    static QUrl serviceUrl(const QString &baseUrl, const QString &path, const QString &token);
    // A client message as it goes out: compact JSON, keys in ascending order.
    static QByteArray messageText(WsMessageType type, QJsonObject fields = QJsonObject());
    // The RESULT message of one PCM frame under key ("audio" or "selfAudio").
    static QByteArray audioMessageText(const char *key, const QByteArray &frame);

signals:
    void disconnect();
    void connected();
    void disconnected();

protected:
    // The connection's state, written by the worker thread and read by any.
    enum class State { Idle, Opening, Connected, Closing };

    // trafficLines: whether the client's traffic goes to the debug hub. A
    // client with a parent cannot move to its worker thread.
    explicit WebSocketClient(bool trafficLines, QObject *parent = nullptr);

    // Owner's thread. Wires the socket to the Websocket* slots and
    // DisconnectInternal to disconnect, and moves the client to its worker.
    void initFrame();
    void startWorker();
    // Emits disconnect when the worker runs, waits for it within the bound
    // and then tells it to quit.
    void stopWorker();
    // For destructors: stops the worker and waits until it has ended, so that
    // it never runs code of a half-destroyed client.
    void shutdownWorker();

    // Worker thread.
    void openSocket(const QString &path, const QString &token);
    void closeSocket();
    void quitWorker();
    bool isConnectedState() const { return m_state == State::Connected; }
    void setConnectedFlag(bool connected);
    qint64 send(WsMessageType type, const QJsonObject &fields = QJsonObject());
    // No traffic line: frames are the bulk of the traffic.
    qint64 sendAudio(const char *key, const QByteArray &frame);
    qint64 sendHeartbeat();
    void startHeartbeat();
    void stopHeartbeat();
    // Called on each heartbeat tick; sends HEARTBEAT.
    virtual void heartbeat();
    void logReceived(const QString &text) const;
    void timerEvent(QTimerEvent *event) override;

protected slots:
    virtual void WebsocketConnected() = 0;
    virtual void WebsocketDisconnected() = 0;
    virtual void WebsocketMessageReceived(const QString &message) = 0;
    // Ignored unless a client handles socket errors.
    virtual void WebsocketError(QAbstractSocket::SocketError error);
    virtual void DisconnectInternal() = 0;

private:
    void traffic(const char *what, const QString &text) const;
    void onWorkerFinished();
    void noteTraffic();
    void disableNagle();
    void stopCloseTimer();

    QWebSocket *m_socket;
    QThread m_thread;
    int m_heartbeatTimerId = 0;
    int m_closeTimerId = 0;
    QElapsedTimer m_closeBegan;
    QElapsedTimer m_lastTraffic;
    std::atomic<State> m_state { State::Idle };
    std::atomic_int m_heartbeatMs { kHeartbeatMs };
    // The connection's token, kept out of the traffic lines.
    QString m_token;
    const bool m_trafficLines;
};
