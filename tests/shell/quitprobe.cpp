// Runs the controller as the program does, signs in with the token of its
// first argument and quits through the floating window's Exit; with "modal"
// as its second, from inside a modal dialog. Prints the windows in the order
// they were deleted, how long quitting took and how many sound devices Qt's
// audio plug-in listed. It installs the crash handler and ends the way the
// program does.
#include "conformpointsdlg.h"
#include "crashreporter.h"
#include "processend.h"
#include "resourceinit.h"
#include "systemconfig.h"
#include "vornelle.h"
#include "windowregistry.h"
#include "wsoundbotmainui.h"
#include "wrobotnavigation.h"
#include "wsettingmainui.h"

#include <QAction>
#include <QApplication>
#include <QAudioDeviceInfo>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const QString token = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool fromModal = argc > 2 && std::strcmp(argv[2], "modal") == 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    initVornelleResources();
    SystemConfig *config = SystemConfig::instance();
    if (!config->init(config->getAppConfigLocation() + QStringLiteral("/system.ini")))
        return 2;
    CrashReporter::install();

    Vornelle *controller = Vornelle::instance();
    controller->init();
    controller->onLoginSucceeded(200, QString(), token);
    controller->openFeature(Navig_TranslationTalk);
    controller->openFeature(Navig_AIChat);
    // Everything a long session may have built by now: every window, the
    // AI pages of the account centre, the Voice AI history tab, the points
    // question.
    controller->windows().createWindows();
    controller->settingMainUi()->chatPage();
    if (auto *voice = qobject_cast<WSoundBotMainUi *>(controller->settingMainUi()->voicePage()))
        voice->historyPage();
    ConformPointsDlg::shared();

    QStringList deleted;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName().isEmpty())
            continue;
        const QString name = window->objectName();
        QObject::connect(window, &QObject::destroyed, [&deleted, name] { deleted << name; });
    }

    QElapsedTimer clock;
    const QPointer<WRobotNavigation> floating = controller->robotNavigation();
    const auto exit = [&clock, floating] {
        clock.start();
        floating->exitAction()->trigger();
    };
    if (fromModal) {
        QTimer::singleShot(0, [controller] { controller->openTaskTarget(2); });
        QTimer::singleShot(50, exit);
    } else {
        QTimer::singleShot(0, exit);
    }
    const int rc = QApplication::exec();
    const int soundDevices = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).size();
    controller->shutdown();
    std::printf("deleted: %s\n", qPrintable(deleted.join(QLatin1Char(','))));
    std::printf("left: %d\n", int(QApplication::topLevelWidgets().size()));
    std::printf("quit ms: %lld\n", static_cast<long long>(clock.elapsed()));
    std::printf("sound devices: %d\n", soundDevices);
    ProcessEnd::now(rc);
}
