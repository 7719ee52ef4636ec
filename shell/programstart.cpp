/*
 * Groups the start-up steps by when they run relative to the application object, so that callers
 * only have to keep the order of the calls.
 */
#include "programstart.h"

#include "freedmemory.h"
#include "graphicsintegration.h"
#include "resourceinit.h"
#include "systemconfig.h"

#include <QApplication>
#include <QIcon>

void ProgramStart::beforeApplication()
{
    FreedMemory::mapBigBlocksApart();
    GraphicsIntegration::chooseBeforeApplication();
    // Qt reads this attribute while constructing the application object, so setting it afterwards
    // would have no effect.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

void ProgramStart::setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    initVornelleResources();
}

void ProgramStart::setWindowIcon()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":Kestrin/icon/icon.ico")));
}

bool ProgramStart::openConfiguration()
{
    SystemConfig *config = SystemConfig::instance();
    return config->init(config->getAppConfigLocation() + QStringLiteral("/system.ini"));
}
