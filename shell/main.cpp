#include "componentruntime.h"
#include "crashreporter.h"
#include "processend.h"
#include "programstart.h"
#include "singleinstance.h"
#include "terminationwatcher.h"
#include "vornelle.h"

#include <QApplication>

namespace {

int run(int argc, char *argv[])
{
    ComponentRuntime componentRuntime;
    ProgramStart::beforeApplication();
    QApplication app(argc, argv);
    ProgramStart::setUpApplication();

    // A second start under the same user ends at once, showing nothing.
    SingleInstance singleInstance(QStringLiteral("Vornelle"));
    if (singleInstance.acquire() == SingleInstance::Result::OtherInstance)
        return 0;

    if (!ProgramStart::openConfiguration())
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

} // namespace

int main(int argc, char *argv[])
{
    // Settings are written and workers stopped by now; what the libraries
    // would tear down at exit is left to the kernel.
    ProcessEnd::now(run(argc, argv));
}
