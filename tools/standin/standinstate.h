#pragma once

#include "standinreply.h"
#include "standinrequest.h"
#include "standinwshandler.h"
#include "standinwsmessage.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class StandinConnection;
class StandinServer;

// Everything the stand-in service knows, shared by the control side and the
// connections on the server's threads. One mutex guards it; no call holds the
// mutex while it runs a route handler.
class StandinState
{
public:
    using Handler = std::function<StandinReply(const StandinRequest &)>;

    explicit StandinState(StandinServer *server);

    StandinServer *server() const { return m_server; }
    void restartClock();
    qint64 elapsedMs() const;

    // HTTP
    void setRoute(const QString &path, Handler handler);
    void addScript(const QString &path, const StandinReply &reply, int times);
    void clearScripts();
    StandinReply handle(StandinRequest request);
    // Held answers: `send` runs when the answer is released (on the releasing
    // thread; it posts the write to its connection), or when the server stops.
    // False when the request's path is not held, and the answer goes out at once.
    bool holdReply(const StandinRequest &request, std::function<void()> send);
    void setHolding(const QString &path, bool hold);
    QList<StandinRequest> heldRequests(const QString &path) const;
    bool releaseHeld(const QString &path, int index);
    QList<StandinRequest> requests(const QString &path) const;
    int requestCount(const QString &path) const;
    void clearRequests();

    // Tokens
    void acceptToken(const QString &token);
    bool acceptsToken(const QString &token) const;
    void revokeToken(const QString &token);
    void revokeTokens();
    void setTokenRequired(const QString &path, bool required);
    bool tokenRequired(const QString &path) const;

    // WebSocket
    struct Upgrade
    {
        int status = 404; // 101 when the upgrade may go ahead
        StandinWsHandlerFactory factory;
    };
    void setWsEndpoint(const QString &endpoint, StandinWsHandlerFactory factory);
    Upgrade upgrade(const QString &endpoint, const QString &token) const;
    void setRefused(const QString &endpoint, bool refuse);
    void logWsMessage(StandinWsMessage &message); // stamps its arrival times
    QList<StandinWsMessage> wsMessages(const QString &endpoint) const;
    void clearWsMessages();
    void logWsClose(const QString &endpoint, int code);
    QList<int> wsCloseCodes(const QString &endpoint) const;
    void addWsScript(const QString &endpoint, const QByteArray &match, const QList<QByteArray> &replies,
                     bool replaceDefault);
    void clearWsScripts();
    QList<QByteArray> scriptedWsReplies(const QString &endpoint, const QByteArray &payload, bool *replaceDefault) const;
    void setAnswerSummaries(bool on);
    bool answersSummaries() const;

    // Connections: every live HTTP and WebSocket session registers itself.
    // Registration fails while the server stops.
    int registerConnection(std::weak_ptr<StandinConnection> connection);
    void setWebSocketOpen(int id, const QString &endpoint, bool open);
    void unregisterConnection(int id);
    QList<std::shared_ptr<StandinConnection>> connections(const QString &endpoint) const; // empty: all of them
    QList<std::shared_ptr<StandinConnection>> beginStopping();
    void endStopping();
    int openWebSockets(const QString &endpoint) const;

    QString newId(const QString &prefix);
    QJsonObject ids() const; // the last number of each prefix
    void restoreIds(const QJsonObject &ids);

    void setTrafficLog(std::function<void(const QString &)> log);
    void traffic(const QString &line) const;

    // Waiting: every change bumps a generation counter.
    quint64 generation() const;
    void waitForChange(quint64 seen, int timeoutMs) const;

private:
    struct Script
    {
        StandinReply reply;
        int remaining; // -1: until cleared
    };
    struct WsScript
    {
        QString endpoint;
        QByteArray match;
        QList<QByteArray> replies;
        bool replaceDefault;
    };
    struct Entry
    {
        std::weak_ptr<StandinConnection> connection;
        QString endpoint; // WebSocket endpoint while open, else empty
    };

    bool tokenRequiredLocked(const QString &path) const;
    void changed();

    StandinServer *const m_server;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    quint64 m_generation = 0;
    std::chrono::steady_clock::time_point m_started;

    QHash<QString, Handler> m_routes;
    QHash<QString, QList<Script>> m_scripts;
    QList<StandinRequest> m_requests;
    QSet<QString> m_holding;
    struct Held
    {
        StandinRequest request;
        std::function<void()> send;
    };
    QList<Held> m_held; // in arrival order
    QSet<QString> m_tokens;
    QHash<QString, bool> m_tokenRules;

    QHash<QString, StandinWsHandlerFactory> m_wsEndpoints;
    QSet<QString> m_refused;
    QList<StandinWsMessage> m_wsMessages;
    QList<QPair<QString, int>> m_wsCloses; // endpoint, close code
    QList<WsScript> m_wsScripts;
    bool m_answerSummaries = false;

    QMap<int, Entry> m_connections;
    int m_lastConnection = 0;
    bool m_stopping = false;
    QHash<QString, int> m_ids;

    std::function<void(const QString &)> m_traffic;
};
