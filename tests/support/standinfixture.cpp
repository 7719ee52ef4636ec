#include "standinfixture.h"

#include "accountrequests.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QThread>

bool StandinFixture::start(int parts, const std::function<void(QSettings &)> &prepare, const QString &ini)
{
    m_parts = parts;
    // First, because the settings, the chosen host and the token all come from the server.
    if (!server.start())
        return false;
    SystemConfig *config = SystemConfig::instance();
    // With a configuration already open, `prepare` and `ini` go unused, and only chooseServer()
    // passes on this server's address.
    if (!config->isOpen()) {
        const QString path = ini.isEmpty() ? TestEnvironment::configFolder() + QStringLiteral("/system.ini") : ini;
        {
            // The inner scope matters: QSettings writes its changes to the file when destroyed,
            // before init() is given the path.
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Setting/host"), server.baseUrl());
            // Runs after the host is set, so a test can override that too.
            if (prepare)
                prepare(settings);
        }
        if (!config->init(path))
            return false;
    }
    if (!(parts & NoChosenServer))
        chooseServer();
    SettingInterfaceBussiness::registerMetaTypes();
    token = server.issueToken();
    // SignedOut leaves the session's token untouched; the test still finds one in `token`.
    if (!(parts & SignedOut))
        SessionState::setAccessToken(token);
    SessionState::setLanguage(0);
    if (parts & AccountRequestsWorker)
        AccountRequests::instance()->init();
    if (parts & StreamingClientsThreads)
        StreamingClients::instance()->init();
    if (parts & RecordedNavigator)
        Navigator::setInstance(&navigator);
    return true;
}

void StandinFixture::chooseServer()
{
    SystemConfig::instance()->setCustomHost(server.hostAndPort());
}

void StandinFixture::stop()
{
    // Relies on the flags start() stored. The server goes last, so the clients are released while
    // it still runs.
    if (m_parts & RecordedNavigator)
        Navigator::setInstance(nullptr);
    if (m_parts & StreamingClientsThreads)
        StreamingClients::instance()->release();
    if (m_parts & AccountRequestsWorker)
        AccountRequests::instance()->stop();
    server.stop();
}

void StandinFixture::reset()
{
    server.clearScripts();
    server.clearRequests();
}

QList<QJsonObject> StandinFixture::bodies(const QString &path) const
{
    QList<QJsonObject> out;
    // A body that is not a JSON object gives an empty one, so positions in the list still match
    // the requests.
    for (const StandinRequest &request : server.requests(path))
        out << QJsonDocument::fromJson(request.body).object();
    return out;
}

QJsonObject StandinFixture::lastBody(const QString &path) const
{
    const QList<QJsonObject> sent = bodies(path);
    return sent.isEmpty() ? QJsonObject() : sent.last();
}

bool StandinFixture::waitFor(const QString &path, int n) const
{
    // This only tells that the request arrived; its reply may still be on the way.
    if (!server.waitForRequest(path, n))
        return false;
    settle();
    return true;
}

void StandinFixture::settle()
{
    // A request in flight runs a nested loop on the worker: wait until none does.
    for (int i = 0; i < 1000; ++i) {
        int level = 0;
        // Runs on the worker and blocks until it has answered, so it needs that thread's event
        // loop running and must not be called from that thread. Level 1 is the thread's own loop;
        // 2 or more means a request is waiting inside a nested one.
        QMetaObject::invokeMethod(
            SettingInterfaceBussiness::instance(), [&level] { level = int(QThread::currentThread()->loopLevel()); },
            Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
        if (level <= 1)
            break;
        // After 1000 rounds, at least five seconds of sleep, settle() returns even if the worker
        // is still busy.
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QList<QJsonObject> StandinFixture::messages(const QString &endpoint) const
{
    QList<QJsonObject> parsed;
    for (const StandinWsMessage &message : server.wsMessages(endpoint))
        parsed.append(QJsonDocument::fromJson(message.payload).object());
    return parsed;
}

QStringList StandinFixture::types(const QString &endpoint) const
{
    QStringList found;
    for (const QJsonObject &message : messages(endpoint))
        found.append(message.value(QStringLiteral("type")).toString());
    return found;
}

QList<QByteArray> StandinFixture::payloads(const QString &endpoint, const QString &type) const
{
    QList<QByteArray> found;
    for (const StandinWsMessage &message : server.wsMessages(endpoint)) {
        // Parsed only to compare the type; the bytes returned are exactly those received.
        if (QJsonDocument::fromJson(message.payload).object().value(QStringLiteral("type")).toString() == type)
            found.append(message.payload);
    }
    return found;
}

QList<QByteArray> StandinFixture::frames(const QString &endpoint, const QString &key) const
{
    QList<QByteArray> found;
    for (const QJsonObject &message : messages(endpoint)) {
        // Messages without the key are skipped, so an index here counts frames, not messages.
        if (message.contains(key))
            found.append(QByteArray::fromBase64(message.value(key).toString().toLatin1()));
    }
    return found;
}

bool StandinFixture::waitForType(const QString &endpoint, const QString &type, int count, int timeoutMs) const
{
    // Counts over all the messages the server holds for the endpoint, not just those arriving
    // during the wait.
    return server.waitFor([&] { return types(endpoint).count(type) >= count; }, timeoutMs);
}
