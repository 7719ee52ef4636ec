#pragma once

#include "standinaccounts.h"
#include "standinprofile.h"
#include "standinreply.h"
#include "standinrequest.h"
#include "standinwshandler.h"
#include "standinwsmessage.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// A local stand-in of the vendor service: one loopback port serves the
// JSON-over-HTTP API and the WebSocket endpoints. It runs on threads of its
// own; every public method may be called from any thread. Handlers and
// WebSocket behaviours run on the server's threads.
class StandinStore;

class StandinServer
{
public:
    using Handler = std::function<StandinReply(const StandinRequest &)>;

    StandinServer(); // default routes and the default data set
    ~StandinServer(); // stops
    StandinServer(const StandinServer &) = delete;
    StandinServer &operator=(const StandinServer &) = delete;

    bool start(quint16 port = 0); // 127.0.0.1 only; 0 picks a free port
    void stop();
    bool isRunning() const;
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    QString hostAndPort() const; // "127.0.0.1:<port>"

    // HTTP
    void route(const QString &path, Handler handler); // persistent handler for a path (replaces)
    // Overrides the next `times` requests to path (-1: until cleared). Scripts
    // queue per path and win over the token check and the route.
    void scriptReply(const QString &path, const StandinReply &reply, int times = 1);
    void clearScripts();
    // While a path is held, each answer to it waits until released, so that
    // replies reach the client in an order of the test's choosing. Ending the
    // hold sends what still waits, in arrival order.
    void holdReplies(const QString &path, bool hold = true);
    // The requests whose answers wait, in the order they were held (which
    // need not be the order the client sent them in).
    QList<StandinRequest> heldRequests(const QString &path) const;
    // Sends the answer waiting at position index of heldRequests; false when
    // there is none.
    bool releaseReply(const QString &path, int index = 0);
    QList<StandinRequest> requests(const QString &path = QString()) const;
    int requestCount(const QString &path = QString()) const;
    void clearRequests();

    // Access tokens the service accepts.
    void acceptToken(const QString &token);
    QString issueToken();
    bool acceptsToken(const QString &token) const;
    void revokeToken(const QString &token);
    void revokeTokens();
    void setTokenRequired(const QString &path, bool required); // per path override
    bool tokenRequired(const QString &path) const;

    // Users, picture codes and sent codes of the account routes.
    StandinAccounts &accounts();
    const StandinAccounts &accounts() const;

    // The seeded user's points and membership, shared by every route.
    StandinProfile &profile();
    // What is kept across restarts once setStateDir() named a folder.
    StandinStore &store();
    // Takes back what an earlier run kept in dir and keeps what changes
    // there; call before start(). False, with a message, when dir is unusable.
    bool setStateDir(const QString &dir, QString *error);

    // WebSocket
    void setWsEndpoint(const QString &endpoint, StandinWsHandlerFactory factory);
    int connectionCount(const QString &endpoint = QString()) const; // open connections
    QList<StandinWsMessage> wsMessages(const QString &endpoint
                                       = QString()) const; // every client message, in arrival order
    // The close code each ended connection got from its client, in the order
    // they ended; -1 for one that ended without a close frame. Cleared with
    // the messages.
    QList<int> wsCloseCodes(const QString &endpoint = QString()) const;
    void clearWsMessages();
    void push(const QString &endpoint, const QByteArray &text); // text frame to every open connection of endpoint
    void closeConnections(const QString &endpoint, quint16 code = 1000, const QByteArray &reason = {});
    // Ends the connections of endpoint at the TCP level, without a close frame,
    // as a network that fails does.
    void dropConnections(const QString &endpoint);
    void refuseWebSocket(const QString &endpoint, bool refuse); // reject the upgrade (HTTP 403) while set
    // When a client message on endpoint contains `match`, send `replies` (in
    // order) instead of, or after, the default behaviour's answer. Scripts stay
    // until cleared.
    void scriptWs(const QString &endpoint, const QByteArray &match, const QList<QByteArray> &replies,
                  bool replaceDefault = true);
    void clearWsScripts();
    // The push channel answers a client's summary request with progress and
    // text; off by default so that tests push their own.
    void setAnswerSummaries(bool on);
    bool answersSummaries() const;

    // A fresh id such as "st-3"; numbers count per server.
    QString newId(const QString &prefix);

    // One line per request and WebSocket event (standalone mode); called on the server's threads.
    void setTrafficLog(std::function<void(const QString &line)> log);

    // Wait helpers for tests: they run the caller's Qt event loop until the
    // condition holds or the time is up, waking as soon as the server changes.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000) const;
    bool waitForRequest(const QString &path, int count = 1, int timeoutMs = 5000) const;
    bool waitForWsMessage(const QString &endpoint, const QByteArray &match, int timeoutMs = 5000) const;
    bool waitForConnectionCount(const QString &endpoint, int count, int timeoutMs = 5000) const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
