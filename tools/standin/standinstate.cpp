/*
 * Holds what the server's threads and its callers share: routes, scripts, held answers, tokens,
 * logs, id counters and the table of connections, all under one mutex. A request passes through
 * handle(), which logs it and picks a script, a refusal or a route under the lock and then runs
 * the handler without it. Callbacks are likewise called only after unlocking, because the mutex is
 * not recursive and they may come back into this class. Changes that a waiting caller may look for
 * raise a generation counter, which generation() and waitForChange() turn into a wait that misses
 * nothing.
 */
#include "standinstate.h"

#include "standinconnection.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Requests the program sends before anyone is signed in: the logins, the
// picture code, the two code requests and the server list carry no token at
// all; sign-up, password reset and the dialing codes carry an empty one.
const QSet<QString> &publicPaths()
{
    static const QSet<QString> paths = {
        QStringLiteral("/api/user/loginByPwd"),         QStringLiteral("/api/user/loginByMail"),
        QStringLiteral("/api/user/loginByMobile"),      QStringLiteral("/api/common/getImgVerifyCode"),
        QStringLiteral("/api/user/sendMailVerifyCode"), QStringLiteral("/api/user/sendSmsVerifyCode"),
        QStringLiteral("/api/common/domainList"),       QStringLiteral("/api/user/register"),
        QStringLiteral("/api/user/modify/password"),    QStringLiteral("/api/common/getMobileDialingList"),
    };
    return paths;
}

// True only for a request that claims JSON and has a body that does not parse. With
// "application/json; charset=utf-8" a body of "{" is malformed, while a blank body passes and is
// left to the handler.
bool malformedJson(const StandinRequest &request)
{
    if (!request.header("content-type").toLower().contains("json") || request.body.trimmed().isEmpty())
        return false;
    QJsonParseError error;
    QJsonDocument::fromJson(request.body, &error);
    return error.error != QJsonParseError::NoError;
}

// The entries whose field equals wanted; all of them for an empty wanted.
template <typename T>
QList<T> selected(const QList<T> &all, const QString &wanted, QString T::*field)
{
    // Qt lists share their data until one side changes, so returning the whole list is cheap even
    // while the mutex is held.
    if (wanted.isEmpty())
        return all;
    QList<T> matching;
    for (const T &entry : all) {
        if (entry.*field == wanted)
            matching.append(entry);
    }
    return matching;
}

} // namespace

StandinState::StandinState(StandinServer *server)
    : m_server(server)
    , m_started(std::chrono::steady_clock::now())
{
}

void StandinState::restartClock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A steady clock, so changes to the system time cannot make the logged times jump or run
    // backwards.
    m_started = std::chrono::steady_clock::now();
}

qint64 StandinState::elapsedMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started).count();
}

// An empty handler removes the route, after which handle() answers the path with 404 unless a
// script or the token check comes first.
void StandinState::setRoute(const QString &path, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (handler)
        m_routes.insert(path, std::move(handler));
    else
        m_routes.remove(path);
}

void StandinState::addScript(const QString &path, const StandinReply &reply, int times)
{
    // Only -1 (until cleared) and positive counts are meaningful. A stored 0 would never be
    // counted down to removal and so would act like -1.
    if (times == 0 || times < -1)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[path].append(Script { reply, times });
}

void StandinState::clearScripts()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.clear();
}

// True means the answer is now kept here and send runs on a later release or at a stop; false
// means the path is not held and send was not kept. The check and the append share one lock, so an
// answer cannot slip in behind a setHolding() that has just ended the hold.
bool StandinState::holdReply(const StandinRequest &request, std::function<void()> send)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_holding.contains(request.path))
        return false;
    m_held.append({ request, std::move(send) });
    changed();
    return true;
}

void StandinState::setHolding(const QString &path, bool hold)
{
    // The callbacks are gathered under the lock and run after it, in the order they were held.
    // Answers of other paths stay in the list.
    QList<std::function<void()>> released;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (hold) {
            m_holding.insert(path);
            return;
        }
        m_holding.remove(path);
        for (auto it = m_held.begin(); it != m_held.end();) {
            if (it->request.path == path) {
                released.append(std::move(it->send));
                it = m_held.erase(it);
            } else {
                ++it;
            }
        }
        changed();
    }
    for (const auto &send : released)
        send();
}

QList<StandinRequest> StandinState::heldRequests(const QString &path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<StandinRequest> requests;
    for (const Held &held : m_held) {
        if (held.request.path == path)
            requests.append(held.request);
    }
    return requests;
}

// The index counts only answers held for this path, not positions in the whole list. An index that
// is negative or past the end finds nothing and gives false.
bool StandinState::releaseHeld(const QString &path, int index)
{
    std::function<void()> send;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_held.begin(); it != m_held.end(); ++it) {
            // The path test comes first so that index drops only on a match. With answers held for
            // A, B, A and index 1, the first A lowers it to 0, B leaves it alone and the second A
            // is taken.
            if (it->request.path == path && index-- == 0) {
                send = std::move(it->send);
                m_held.erase(it);
                changed();
                break;
            }
        }
    }
    if (!send)
        return false;
    send();
    return true;
}

// Order of precedence: script, token check, missing route, malformed body, handler. A path under
// "/api/" that has no route therefore gives 401 without a valid token and 404 only with one.
StandinReply StandinState::handle(StandinRequest request)
{
    Handler handler;
    bool scripted = false;
    StandinReply script;
    bool refused = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        request.receivedMs
            = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started)
                  .count();
        // Logged before anything is decided, so refused, scripted and unknown requests are also
        // counted.
        m_requests.append(request);
        auto it = m_scripts.find(request.path);
        // A path whose scripts are used up keeps an empty list in the table, so finding the key is
        // not enough.
        if (it != m_scripts.end() && !it->isEmpty()) {
            Script &front = it->first();
            script = front.reply;
            scripted = true;
            // A count of 2 goes to 1 and then to 0, when the next script in the queue moves up. -1
            // fails the first test and stays in front, so scripts queued behind it do not run
            // until clearScripts().
            if (front.remaining > 0 && --front.remaining == 0)
                it->removeFirst();
        }
        if (!scripted) {
            refused = tokenRequiredLocked(request.path)
                && !m_tokens.contains(QString::fromUtf8(request.header("access_token")));
            // A copy, so the handler stays valid after unlocking even if another thread replaces
            // or removes the route.
            handler = m_routes.value(request.path);
        }
        // Waiting callers wake before the handler has run: a request being counted does not mean
        // that its answer exists yet.
        changed();
    }

    if (scripted)
        return script;
    if (refused)
        return StandinReply::failure(401, QStringLiteral("Unauthorized"));
    if (!handler) {
        StandinReply reply = StandinReply::failure(404, QStringLiteral("Not Found"));
        reply.status = 404;
        return reply;
    }
    if (malformedJson(request)) {
        StandinReply reply = StandinReply::failure(400, QStringLiteral("Bad Request"));
        reply.status = 400;
        return reply;
    }
    // An exception derived from std::exception becomes a 500 answer carrying its text, so it does
    // not unwind into the thread that serves the connection.
    try {
        return handler(request);
    } catch (const std::exception &e) {
        StandinReply reply = StandinReply::failure(500, QString::fromUtf8(e.what()));
        reply.status = 500;
        return reply;
    }
}

QList<StandinRequest> StandinState::requests(const QString &path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return selected(m_requests, path, &StandinRequest::path);
}

// Counts in place rather than through requests(), which would copy the matching entries each time
// a wait looks.
int StandinState::requestCount(const QString &path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (path.isEmpty())
        return m_requests.size();
    int count = 0;
    for (const StandinRequest &request : m_requests)
        count += request.path == path ? 1 : 0;
    return count;
}

void StandinState::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

void StandinState::acceptToken(const QString &token)
{
    // Keeping empty tokens out of the set makes a request that brings an empty one fail the check
    // wherever a token is required.
    if (token.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tokens.insert(token);
}

bool StandinState::acceptsToken(const QString &token) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tokens.contains(token);
}

void StandinState::revokeToken(const QString &token)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tokens.remove(token);
}

void StandinState::revokeTokens()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tokens.clear();
}

void StandinState::setTokenRequired(const QString &path, bool required)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stores false as well as true: an explicit false opens a path that would need a token by
    // default, which removing the entry would not do.
    m_tokenRules.insert(path, required);
}

bool StandinState::tokenRequired(const QString &path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return tokenRequiredLocked(path);
}

// The caller must hold m_mutex; taking it here would deadlock handle() and upgrade(). An explicit
// rule wins, then WebSocket endpoints need a token, then the path decides: "/api/user/register" is
// public, other "/api/" and "/business/" paths are not, and the rest are open.
bool StandinState::tokenRequiredLocked(const QString &path) const
{
    auto rule = m_tokenRules.constFind(path);
    if (rule != m_tokenRules.constEnd())
        return rule.value();
    if (m_wsEndpoints.contains(path))
        return true;
    return (path.startsWith(QLatin1String("/api/")) || path.startsWith(QLatin1String("/business/")))
        && !publicPaths().contains(path);
}

void StandinState::setWsEndpoint(const QString &endpoint, StandinWsHandlerFactory factory)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (factory)
        m_wsEndpoints.insert(endpoint, std::move(factory));
    else
        m_wsEndpoints.remove(endpoint);
}

// Decides on a WebSocket request without changing anything. An unknown endpoint gets the result as
// constructed, with no factory. A refusal outranks the token check, so a refused endpoint gives
// 403 even for a bad token, and only 101 comes with a factory.
StandinState::Upgrade StandinState::upgrade(const QString &endpoint, const QString &token) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Upgrade result;
    auto it = m_wsEndpoints.constFind(endpoint);
    if (it == m_wsEndpoints.constEnd())
        return result;
    if (m_refused.contains(endpoint)) {
        result.status = 403;
    } else if (tokenRequiredLocked(endpoint) && !m_tokens.contains(token)) {
        result.status = 401;
    } else {
        result.status = 101;
        result.factory = it.value();
    }
    return result;
}

void StandinState::setRefused(const QString &endpoint, bool refuse)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (refuse)
        m_refused.insert(endpoint);
    else
        m_refused.remove(endpoint);
}

// Fills in both times in the caller's message before storing a copy. They come from one clock
// reading: receivedMs counts from the server's start, arrivalNs from the steady clock's own epoch,
// so the latter compares with other steady clock readings in the process.
void StandinState::logWsMessage(StandinWsMessage &message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    message.receivedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_started).count();
    message.arrivalNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    m_wsMessages.append(message);
    changed();
}

QList<StandinWsMessage> StandinState::wsMessages(const QString &endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return selected(m_wsMessages, endpoint, &StandinWsMessage::endpoint);
}

void StandinState::clearWsMessages()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wsMessages.clear();
    m_wsCloses.clear();
}

void StandinState::logWsClose(const QString &endpoint, int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wsCloses.append(qMakePair(endpoint, code));
    changed();
}

QList<int> StandinState::wsCloseCodes(const QString &endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<int> codes;
    for (const auto &close : m_wsCloses) {
        if (endpoint.isEmpty() || close.first == endpoint)
            codes.append(close.second);
    }
    return codes;
}

void StandinState::addWsScript(const QString &endpoint, const QByteArray &match, const QList<QByteArray> &replies,
                               bool replaceDefault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wsScripts.append(WsScript { endpoint, match, replies, replaceDefault });
}

void StandinState::clearWsScripts()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wsScripts.clear();
}

// Every matching script adds its replies, in the order the scripts were added, and one that
// replaces the default is enough to do so for all. If one gives "a" without replacing and another
// "b" with it, the result is "a", "b" and true. Scripts are not used up, and an empty match fits
// every payload.
QList<QByteArray> StandinState::scriptedWsReplies(const QString &endpoint, const QByteArray &payload,
                                                  bool *replaceDefault) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<QByteArray> replies;
    bool replace = false;
    for (const WsScript &script : m_wsScripts) {
        if (script.endpoint == endpoint && payload.contains(script.match)) {
            replies += script.replies;
            replace = replace || script.replaceDefault;
        }
    }
    *replaceDefault = replace;
    return replies;
}

void StandinState::setAnswerSummaries(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answerSummaries = on;
}

bool StandinState::answersSummaries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_answerSummaries;
}

// Returns 0 when a stop is under way, and the connection is then not in the table. The entry holds
// only a weak pointer, so being listed does not keep a connection alive, and its endpoint stays
// empty until a WebSocket opens.
int StandinState::registerConnection(std::weak_ptr<StandinConnection> connection)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping)
        return 0;
    const int id = ++m_lastConnection;
    m_connections.insert(id, Entry { std::move(connection), QString() });
    return id;
}

void StandinState::setWebSocketOpen(int id, const QString &endpoint, bool open)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_connections.find(id);
    // The id may already be gone, as endStopping() empties the table while connections can still
    // report.
    if (it == m_connections.end())
        return;
    it->endpoint = open ? endpoint : QString();
    changed();
}

void StandinState::unregisterConnection(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_connections.find(id);
    if (it == m_connections.end())
        return;
    // Only an open WebSocket shows in connectionCount(), so the end of a plain HTTP connection
    // wakes nobody.
    const bool wasOpen = !it->endpoint.isEmpty();
    m_connections.erase(it);
    if (wasOpen)
        changed();
}

// An empty endpoint selects every entry, plain HTTP connections included. The strong pointers
// returned keep the connections alive while the caller uses them without the lock.
QList<std::shared_ptr<StandinConnection>> StandinState::connections(const QString &endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<std::shared_ptr<StandinConnection>> live;
    for (const Entry &entry : m_connections) {
        if (!endpoint.isEmpty() && entry.endpoint != endpoint)
            continue;
        if (auto connection = entry.connection.lock())
            live.append(std::move(connection));
    }
    return live;
}

QList<std::shared_ptr<StandinConnection>> StandinState::beginStopping()
{
    QList<Held> held;
    QList<std::shared_ptr<StandinConnection>> live;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the same lock that gathers the connections, so each one is either in the
        // returned list or turned away by registerConnection(); none can fall between.
        m_stopping = true;
        for (const Entry &entry : m_connections) {
            if (auto connection = entry.connection.lock())
                live.append(std::move(connection));
        }
        held = std::exchange(m_held, {});
    }
    // Sent now, held answers end on the loop's threads with their connections.
    for (const Held &answer : held)
        answer.send();
    return live;
}

// Call once the connections have ended: it lets new ones register again and drops leftover
// entries. The wake-up lets a wait for a connection count of 0 finish.
void StandinState::endStopping()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
    m_connections.clear();
    changed();
}

int StandinState::openWebSockets(const QString &endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (const Entry &entry : m_connections) {
        // An entry without an endpoint is a plain HTTP connection or a WebSocket that has closed,
        // and is not counted even when all endpoints are asked for.
        if (!entry.endpoint.isEmpty() && (endpoint.isEmpty() || entry.endpoint == endpoint))
            ++count;
    }
    return count;
}

QString StandinState::newId(const QString &prefix)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each prefix has its own counter, which starts at 0 when first used: "st" gives "st-1", then
    // "st-2", whatever other prefixes have reached.
    return QStringLiteral("%1-%2").arg(prefix).arg(++m_ids[prefix]);
}

QJsonObject StandinState::ids() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QJsonObject ids;
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        ids.insert(it.key(), it.value());
    return ids;
}

void StandinState::restoreIds(const QJsonObject &ids)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Restoring never lowers a counter, so ids already given out in this run are not repeated. At
    // 5, a stored 3 changes nothing, while a stored 9 makes the next id end in 10; a value that is
    // not a number reads as 0.
    for (auto it = ids.begin(); it != ids.end(); ++it)
        m_ids[it.key()] = std::max(m_ids.value(it.key()), it.value().toInt());
}

void StandinState::setTrafficLog(std::function<void(const QString &)> log)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_traffic = std::move(log);
}

void StandinState::traffic(const QString &line) const
{
    std::function<void(const QString &)> log;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copied so that the log function runs without the mutex: it may call the server itself,
        // and replacing it meanwhile does not destroy the one in use.
        log = m_traffic;
    }
    if (log)
        log(line);
}

quint64 StandinState::generation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_generation;
}

void StandinState::waitForChange(quint64 seen, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns at once if the counter has already moved on from seen, and otherwise on a change or
    // when the time is up. The test also absorbs spurious wake-ups. The caller is not told which
    // it was and must look at its condition again.
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_generation != seen; });
}

// The caller must hold m_mutex, which guards the counter; raising it without the lock could let a
// waiter test the old value and then miss the notification.
void StandinState::changed()
{
    ++m_generation;
    m_changed.notify_all();
}
