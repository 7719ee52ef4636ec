/*
 * Builds the installer's path and starts it through ProcessLauncher, so a registered launcher
 * takes the call in place of the system's.
 */
#include "installeraudioroute.h"

#include "processlauncher.h"

#include <QCoreApplication>

InstallerAudioRoute::InstallerAudioRoute(const QString &folder)
    : m_folder(folder)
{
}

QString InstallerAudioRoute::installerPath() const
{
    // Worked out at each call, not in the constructor, since applicationDirPath() needs the
    // application object.
    const QString folder = m_folder.isEmpty() ? QCoreApplication::applicationDirPath() : m_folder;
    return folder + QLatin1Char('/') + QLatin1String(kInstaller);
}

VirtualAudioRoute::Result InstallerAudioRoute::install()
{
    const QString program = installerPath();
    if (ProcessLauncher::instance()->startDetached(program, { program }))
        return { Outcome::InstallerStarted, QString() };
    return { Outcome::Failed, QString() };
}
