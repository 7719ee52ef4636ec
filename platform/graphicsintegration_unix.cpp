/*
 * Sets QT_XCB_GL_INTEGRATION to none in the process's own environment unless it is already there.
 */
#include "graphicsintegration.h"

#include <QByteArray>
#include <QtGlobal>

void GraphicsIntegration::chooseBeforeApplication()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("none"));
}
