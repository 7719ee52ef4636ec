/*
 * Puts one public object in front of the state, the account data, the profile, the store and the
 * runtime that serves connections. Calls normalise most paths and hand the work to the shared
 * StandinState, which does its own locking. Those that reach live connections also hold runMutex
 * and do nothing while no runtime exists. The constructor wires persistence first and then
 * registers the default routes, so the object can be configured before start(). The wait helpers
 * poll a condition on the caller's thread, pumping its Qt events and sleeping on the state's
 * change counter between looks.
 */
#include "standinserver.h"

#include "standinconnection.h"
#include "standinroutes.h"
#include "standinruntime.h"
#include "standinstate.h"
#include "standinstore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <mutex>

namespace {

// Gives every path a leading slash, so that "orders" and "/orders" name the same entry in the
// state's tables. An empty path becomes "/", which is why callers that use empty for "all" must
// test for it first.
QString normalisedPath(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

// How long a wait sleeps between looks at the caller's own events when the
// server has nothing new.
constexpr int kWaitSliceMs = 5;

} // namespace

class StandinServer::Private
{
public:
    explicit Private(StandinServer *server)
        : state(std::make_shared<StandinState>(server))
    {
    }

    // Shared, because start() hands the same state to the runtime, which keeps its own reference.
    // Routes, scripts and logs therefore outlive a stop and are still there at the next start.
    std::shared_ptr<StandinState> state;
    StandinAccounts accounts;
    StandinProfile profile;
    StandinStore store;
    // Makes counting an id and saving the counters one step, see newId().
    std::mutex idMutex;
    // Guards the runtime; control calls that reach connections hold it, so a
    // stop cannot tear the loop down under them.
    mutable std::mutex runMutex;
    // Null unless start() has succeeded and stop() has not run since; that is the only sign of a
    // running server.
    std::unique_ptr<StandinRuntime> runtime;
};

StandinServer::StandinServer()
    : d(std::make_unique<Private>(this))
{
    const QString account = QStringLiteral("account");
    // Loading and saving must use the same section name: what the store has kept goes to
    // restore(), and what the profile reports as changed is saved under that name again.
    d->store.addSection(account, [this](const QJsonObject &content) { d->profile.restore(content); });
    d->profile.setOnChange([this, account](const QJsonObject &content) { d->store.save(account, content); });
    // Ids count on across restarts, so that a new record never takes an old one's name.
    d->store.addSection(QStringLiteral("ids"), [this](const QJsonObject &content) { d->state->restoreIds(content); });
    // The defaults go in before a caller can use the object, so a later route() call for the same
    // path replaces the default handler.
    registerStreamingEndpoints(*this);
    registerAccountRoutes(*this);
    registerApiRoutes(*this);
    registerOcrRoutes(*this);
    registerVoiceRoutes(*this);
    registerAccountCentreRoutes(*this);
    registerTaskRoutes(*this);
    registerPaymentRoutes(*this);
    registerChatRoutes(*this);
    registerSpeechRoutes(*this);
    registerHistoryRoutes(*this);
}

StandinServer::~StandinServer()
{
    stop();
}

// Fails when a runtime already exists or when the new one cannot start. The runtime is stored only
// after success, so a failed attempt leaves the server stopped and start() can be tried again.
bool StandinServer::start(quint16 port)
{
    std::lock_guard<std::mutex> lock(d->runMutex);
    if (d->runtime)
        return false;
    auto runtime = std::make_unique<StandinRuntime>(d->state);
    // Reset before the threads run, so that even the first request is timed from this start.
    d->state->restartClock();
    if (!runtime->start(port))
        return false;
    d->runtime = std::move(runtime);
    return true;
}

// Taking the runtime out under the lock makes a second or concurrent stop() find null and do
// nothing, and lets start() be called again afterwards.
void StandinServer::stop()
{
    std::unique_ptr<StandinRuntime> runtime;
    {
        std::lock_guard<std::mutex> lock(d->runMutex);
        runtime = std::move(d->runtime);
    }
    // Outside the lock: handlers on the server's threads may call push() and
    // friends while their threads are joined; they find no runtime and return.
    if (runtime)
        runtime->stop();
}

bool StandinServer::isRunning() const
{
    std::lock_guard<std::mutex> lock(d->runMutex);
    return bool(d->runtime);
}

quint16 StandinServer::port() const
{
    std::lock_guard<std::mutex> lock(d->runMutex);
    // A stopped server reports 0, so baseUrl() then ends in ":0"; read the address after start()
    // and again after a restart, since a free port may differ.
    return d->runtime ? d->runtime->port() : 0;
}

QString StandinServer::baseUrl() const
{
    return QStringLiteral("http://") + hostAndPort();
}

QString StandinServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void StandinServer::route(const QString &path, Handler handler)
{
    d->state->setRoute(normalisedPath(path), std::move(handler));
}

void StandinServer::scriptReply(const QString &path, const StandinReply &reply, int times)
{
    d->state->addScript(normalisedPath(path), reply, times);
}

void StandinServer::clearScripts()
{
    d->state->clearScripts();
}

void StandinServer::holdReplies(const QString &path, bool hold)
{
    d->state->setHolding(normalisedPath(path), hold);
}

QList<StandinRequest> StandinServer::heldRequests(const QString &path) const
{
    return d->state->heldRequests(normalisedPath(path));
}

bool StandinServer::releaseReply(const QString &path, int index)
{
    return d->state->releaseHeld(normalisedPath(path), index);
}

QList<StandinRequest> StandinServer::requests(const QString &path) const
{
    // Empty must stay empty here, as the state takes it to mean every path; normalised, it would
    // select only "/".
    return d->state->requests(path.isEmpty() ? path : normalisedPath(path));
}

int StandinServer::requestCount(const QString &path) const
{
    return d->state->requestCount(path.isEmpty() ? path : normalisedPath(path));
}

void StandinServer::clearRequests()
{
    d->state->clearRequests();
}

void StandinServer::acceptToken(const QString &token)
{
    d->state->acceptToken(token);
}

QString StandinServer::issueToken()
{
    // Four 32-bit words make 16 random bytes, written as 32 hex digits. The token is accepted
    // before it is returned, so the caller can use it at once.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QString token
        = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), int(sizeof words)).toHex());
    d->state->acceptToken(token);
    return token;
}

StandinProfile &StandinServer::profile()
{
    return d->profile;
}

StandinStore &StandinServer::store()
{
    return d->store;
}

bool StandinServer::setStateDir(const QString &dir, QString *error)
{
    return d->store.open(dir, error);
}

StandinAccounts &StandinServer::accounts()
{
    return d->accounts;
}

const StandinAccounts &StandinServer::accounts() const
{
    return d->accounts;
}

bool StandinServer::acceptsToken(const QString &token) const
{
    return d->state->acceptsToken(token);
}

void StandinServer::revokeToken(const QString &token)
{
    d->state->revokeToken(token);
}

void StandinServer::revokeTokens()
{
    d->state->revokeTokens();
}

void StandinServer::setTokenRequired(const QString &path, bool required)
{
    d->state->setTokenRequired(normalisedPath(path), required);
}

bool StandinServer::tokenRequired(const QString &path) const
{
    return d->state->tokenRequired(normalisedPath(path));
}

void StandinServer::setWsEndpoint(const QString &endpoint, StandinWsHandlerFactory factory)
{
    d->state->setWsEndpoint(normalisedPath(endpoint), std::move(factory));
}

int StandinServer::connectionCount(const QString &endpoint) const
{
    return d->state->openWebSockets(endpoint);
}

QList<StandinWsMessage> StandinServer::wsMessages(const QString &endpoint) const
{
    return d->state->wsMessages(endpoint);
}

QList<int> StandinServer::wsCloseCodes(const QString &endpoint) const
{
    return d->state->wsCloseCodes(endpoint);
}

void StandinServer::clearWsMessages()
{
    d->state->clearWsMessages();
}

// Holds runMutex through the whole loop, so stop() cannot take the runtime away between finding a
// connection and sending to it. An empty endpoint becomes "/" and does not address all
// connections.
void StandinServer::push(const QString &endpoint, const QByteArray &text)
{
    std::lock_guard<std::mutex> lock(d->runMutex);
    if (!d->runtime)
        return;
    for (const auto &connection : d->state->connections(normalisedPath(endpoint)))
        connection->sendText(text);
}

void StandinServer::closeConnections(const QString &endpoint, quint16 code, const QByteArray &reason)
{
    std::lock_guard<std::mutex> lock(d->runMutex);
    if (!d->runtime)
        return;
    for (const auto &connection : d->state->connections(normalisedPath(endpoint)))
        connection->closeWith(code, reason);
}

void StandinServer::dropConnections(const QString &endpoint)
{
    std::lock_guard<std::mutex> lock(d->runMutex);
    if (!d->runtime)
        return;
    // Unlike closeConnections(), this passes no code or reason, because the client is to see the
    // link fail rather than a close frame.
    for (const auto &connection : d->state->connections(normalisedPath(endpoint)))
        connection->abort();
}

void StandinServer::refuseWebSocket(const QString &endpoint, bool refuse)
{
    d->state->setRefused(normalisedPath(endpoint), refuse);
}

void StandinServer::scriptWs(const QString &endpoint, const QByteArray &match, const QList<QByteArray> &replies,
                             bool replaceDefault)
{
    d->state->addWsScript(normalisedPath(endpoint), match, replies, replaceDefault);
}

void StandinServer::clearWsScripts()
{
    d->state->clearWsScripts();
}

void StandinServer::setAnswerSummaries(bool on)
{
    d->state->setAnswerSummaries(on);
}

bool StandinServer::answersSummaries() const
{
    return d->state->answersSummaries();
}

QString StandinServer::newId(const QString &prefix)
{
    // Without this lock two callers could count 4 and 5 but save in the opposite order, leaving 4
    // on record and handing out 5 again after a restart. The state's own mutex covers only the
    // counting.
    std::lock_guard<std::mutex> lock(d->idMutex);
    const QString id = d->state->newId(prefix);
    d->store.save(QStringLiteral("ids"), d->state->ids());
    return id;
}

void StandinServer::setTrafficLog(std::function<void(const QString &line)> log)
{
    d->state->setTrafficLog(std::move(log));
}

// Runs the condition on the calling thread and with no lock held, so it may call any of the
// server's getters. It is tested before the deadline is looked at, so a timeout of 0 still gives
// it one chance.
bool StandinServer::waitFor(const std::function<bool()> &condition, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Must be read before the condition is tested. If the counter is 7 here and a request
        // raises it to 8 just after the test, waitForChange(7) returns at once instead of sleeping
        // through the change.
        const quint64 seen = d->state->generation();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents() alone does not deliver deleteLater() requests when no event loop is
        // running below it, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition())
            return true;
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            return false;
        // Sleeps for the shorter of the slice and the time left: 5 ms with 200 left, 3 ms with 3
        // left. The short slice keeps the caller's own timers and sockets served.
        d->state->waitForChange(seen, int(std::min<qint64>(remaining, kWaitSliceMs)));
    }
}

bool StandinServer::waitForRequest(const QString &path, int count, int timeoutMs) const
{
    // At least count, since more requests may arrive between two looks; waitForConnectionCount()
    // wants the exact number because connections also go away.
    return waitFor([&] { return requestCount(path) >= count; }, timeoutMs);
}

bool StandinServer::waitForWsMessage(const QString &endpoint, const QByteArray &match, int timeoutMs) const
{
    return waitFor(
        [&] {
            // Works on a copy of the log, so messages arriving meanwhile cannot disturb the
            // search. Messages logged before the call count too; clear them first to wait for a
            // new one.
            const QList<StandinWsMessage> messages = wsMessages(endpoint);
            return std::any_of(messages.begin(), messages.end(),
                               [&](const StandinWsMessage &message) { return message.payload.contains(match); });
        },
        timeoutMs);
}

bool StandinServer::waitForConnectionCount(const QString &endpoint, int count, int timeoutMs) const
{
    return waitFor([&] { return connectionCount(endpoint) == count; }, timeoutMs);
}
