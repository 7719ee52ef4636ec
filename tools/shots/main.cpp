// vornelle-shots DIR [FEATURE...]: pictures of the program's windows in
// English and Chinese, into DIR/en and DIR/zh_Hans. The program's own
// controller, catalogues and fonts draw them, signed in against an
// in-process stand-in that answers with its canned data.
#include "shotscenes.h"

#include "processend.h"
#include "resourceinit.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "vornelle.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

std::vector<ShotScenes> &shotScenes()
{
    static std::vector<ShotScenes> scenes;
    return scenes;
}

namespace {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    initVornelleResources();
    if (argc < 2) {
        std::fprintf(stderr, "usage: vornelle-shots DIR [FEATURE...]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    StandinServer service;
    QTemporaryDir settingsDir;
    if (!service.start() || !settingsDir.isValid()) {
        std::fprintf(stderr, "cannot start the stand-in service\n");
        return 1;
    }
    const QString ini = settingsDir.filePath(QStringLiteral("system.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Setting/host"), service.baseUrl());
        settings.setValue(QStringLiteral("Setting/language"), 0);
    }
    SystemConfig::instance()->init(ini);

    Vornelle *controller = Vornelle::instance();
    controller->init();
    controller->onLoginSucceeded(200, QString(), service.issueToken());

    bool ok = true;
    QString language;
    QString feature;
    ShotContext context { service,
                          [&](QWidget *widget, const QString &name) {
                              settle(200);
                              const QString target = QDir(folder).filePath(language);
                              const QString file
                                  = QDir(target).filePath(feature + QLatin1Char('-') + name + QStringLiteral(".png"));
                              const bool saved = QDir().mkpath(target) && widget->grab().save(file);
                              if (!saved)
                                  std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                              ok &= saved;
                          },
                          settle, waitUntil };
    for (int code : { 0, 1 }) {
        controller->switchLanguage(code);
        language = code == 1 ? QStringLiteral("zh_Hans") : QStringLiteral("en");
        for (const ShotScenes &scenes : shotScenes()) {
            if (!only.isEmpty() && !only.contains(scenes.feature))
                continue;
            feature = scenes.feature;
            scenes.run(context);
        }
    }
    controller->shutdown();
    // Ends as the program does, without the libraries' exit handlers.
    ProcessEnd::now(ok ? 0 : 1);
}
