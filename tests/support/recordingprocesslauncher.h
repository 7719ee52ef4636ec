#pragma once

#include "processlauncher.h"

#include <QList>

// Records every start instead of starting anything; registers itself for
// its lifetime. `succeeds` says what the start reports.
class RecordingProcessLauncher : public ProcessLauncher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
    };

    explicit RecordingProcessLauncher(bool succeeds = true)
        : succeeds(succeeds)
    {
        ProcessLauncher::setInstance(this);
    }
    ~RecordingProcessLauncher() override { ProcessLauncher::setInstance(nullptr); }

    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        starts.append({ program, arguments });
        return succeeds;
    }

    bool succeeds;
    QList<Start> starts;
};
