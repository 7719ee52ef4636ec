/*
 * Starts programs through QProcess::startDetached() unless setInstance() has put another launcher
 * in its place.
 */
#include "processlauncher.h"

#include <QProcess>

namespace {

class SystemProcessLauncher : public ProcessLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

// Not owned: whoever registers a launcher keeps it alive until it is replaced, and deletes it.
ProcessLauncher *g_launcher = nullptr;

} // namespace

ProcessLauncher::~ProcessLauncher() = default;

ProcessLauncher *ProcessLauncher::instance()
{
    static SystemProcessLauncher system;
    return g_launcher ? g_launcher : &system;
}

void ProcessLauncher::setInstance(ProcessLauncher *launcher)
{
    g_launcher = launcher;
}
