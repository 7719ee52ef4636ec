#include "apitestfixture.h"

#include "rechargebussiness.h"
#include "servicerequest.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"

#include <QCoreApplication>
#include <QThread>

bool ApiTestFixture::setUp()
{
    // The layer must send nothing while no server is known.
    const auto noHost = [](QSettings &settings) { settings.setValue(QStringLiteral("Setting/host"), QString()); };
    if (!m_standin->start(StandinFixture::NoChosenServer | StandinFixture::SignedOut, noHost))
        return false;
    m_recorder = std::make_unique<ApiRecorder>();
    return true;
}

void ApiTestFixture::connect()
{
    m_standin->chooseServer();
}

void ApiTestFixture::reset()
{
    SessionState::setAccessToken(m_standin->token);
    SessionState::setLanguage(0);
    ServiceRequest::setTimeout(10);
    m_standin->reset();
    m_recorder->clear();
}

void ApiTestFixture::settle()
{
    drainWorkers();
    QCoreApplication::processEvents();
}

bool ApiTestFixture::workersIdle()
{
    // loopLevel() counts the event loops nested in the calling thread, so it is read inside each
    // worker. A thread running just its main loop reports 1; one waiting in a nested loop reports
    // 2 or more.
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
