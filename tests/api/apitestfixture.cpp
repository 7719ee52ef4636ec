#include "apitestfixture.h"

#include "rechargebussiness.h"
#include "servicerequest.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "systemconfig.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

bool ApiTestFixture::setUp()
{
    QFile file(TestEnvironment::root() + QStringLiteral("/system.ini"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("[Setting]\nhost=\n");
    file.close();
    if (!SystemConfig::instance()->init(file.fileName()))
        return false;
    m_server = std::make_unique<StandinServer>();
    if (!m_server->start())
        return false;
    m_token = m_server->issueToken();
    m_recorder = std::make_unique<ApiRecorder>();
    return true;
}

void ApiTestFixture::connect()
{
    SystemConfig::instance()->setCustomHost(m_server->hostAndPort());
}

void ApiTestFixture::reset()
{
    SessionState::setAccessToken(m_token);
    SessionState::setLanguage(0);
    ServiceRequest::setTimeout(10);
    m_server->clearScripts();
    m_server->clearRequests();
    m_recorder->clear();
}

void ApiTestFixture::settle()
{
    drainWorkers();
    QCoreApplication::processEvents();
}

bool ApiTestFixture::workersIdle()
{
    int level = 0;
    const auto maxLevel = [&level] { level = qMax(level, int(QThread::currentThread()->loopLevel())); };
    QMetaObject::invokeMethod(SettingInterfaceBussiness::instance(), maxLevel, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(reChargeBussiness::instance(), maxLevel, Qt::BlockingQueuedConnection);
    return level == 1;
}

void ApiTestFixture::drainWorkers()
{
    QMetaObject::invokeMethod(
        SettingInterfaceBussiness::instance(), [] {}, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(
        reChargeBussiness::instance(), [] {}, Qt::BlockingQueuedConnection);
}
