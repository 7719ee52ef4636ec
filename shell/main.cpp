#include "componentruntime.h"
#include "crashreporter.h"
#include "graphicsintegration.h"
#include "resourceinit.h"
#include "singleinstance.h"
#include "systemconfig.h"
#include "terminationwatcher.h"
#include "vornelle.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    ComponentRuntime componentRuntime;
    GraphicsIntegration::chooseBeforeApplication();
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    initVornelleResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":Kestrin/icon/icon.ico")));

    // A second start under the same user ends at once, showing nothing.
    SingleInstance singleInstance(QStringLiteral("Vornelle"));
    if (singleInstance.acquire() == SingleInstance::Result::OtherInstance)
        return 0;

    SystemConfig *config = SystemConfig::instance();
    if (!config->init(config->getAppConfigLocation() + QStringLiteral("/system.ini")))
        return -1;

    CrashReporter::install();

    Vornelle *controller = Vornelle::instance();
    controller->init();
    // A logout of the desktop or a kill ends the program the way Exit does.
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, controller, &Vornelle::quit);
    controller->showLoginWindow();
    QApplication::exec();
    // Windows and workers go before the application object does.
    controller->shutdown();
    return 0;
}
