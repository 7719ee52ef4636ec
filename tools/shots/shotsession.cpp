#include "shotsession.h"

#include "shotscenes.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "vornelle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>

std::vector<ShotScenes> &shotScenes()
{
    // Built on first use, so registrars in other files can add to it during static initialisation
    // in whatever order they run.
    static std::vector<ShotScenes> scenes;
    return scenes;
}

namespace {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

ShotSession::ShotSession()
    : m_service(std::make_unique<StandinServer>())
{
    if (!m_service->start() || !m_settingsDir.isValid())
        return;
    const QString ini = m_settingsDir.filePath(QStringLiteral("system.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Setting/host"), m_service->baseUrl());
        settings.setValue(QStringLiteral("Setting/language"), 0);
    }
    SystemConfig::instance()->init(ini);

    Vornelle *controller = Vornelle::instance();
    controller->init();
    controller->onLoginSucceeded(200, QString(), m_service->issueToken());
    m_started = true;
}

ShotSession::~ShotSession()
{
    if (m_started)
        Vornelle::instance()->shutdown();
}

QString ShotSession::languageFolder(int languageCode)
{
    return languageCode == 1 ? QStringLiteral("zh_Hans") : QStringLiteral("en");
}

bool ShotSession::run(int languageCode, const QStringList &only, const Sink &sink)
{
    bool ok = true;
    QString feature;
    ShotContext context { *m_service,
                          [&](QWidget *widget, const QString &name) {
                              settle(200);
                              // The sink is called even after a failure; one false result keeps
                              // the whole run false.
                              ok &= sink(widget, feature, name);
                          },
                          settle, waitUntil };
    Vornelle::instance()->switchLanguage(languageCode);
    for (const ShotScenes &scenes : shotScenes()) {
        if (!only.isEmpty() && !only.contains(scenes.feature))
            continue;
        feature = scenes.feature;
        scenes.run(context);
    }
    return ok;
}
