#pragma once

#include <QString>
#include <QStringList>

// Starts another program detached: the caller never waits for it and the
// program outlives this one. The arguments go to the program as they are,
// never through a shell.
class ProcessLauncher
{
public:
    virtual ~ProcessLauncher();

    // True when the program was started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;

    // The registered launcher, else the system's; never null.
    static ProcessLauncher *instance();
    // nullptr goes back to the system's.
    static void setInstance(ProcessLauncher *launcher);
};
