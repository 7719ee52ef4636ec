#pragma once

#include <QString>

class QObject;
class QThread;

// Gives a long-lived service object a thread of its own for the rest of the
// process. At application teardown each such thread is asked to quit and
// waited for a bounded time, so no request runs on into static destruction.
class WorkerThread
{
public:
    // Moves `object` to a new thread named `name` and starts it.
    static QThread *start(QObject *object, const QString &name);
    // How long teardown waits for each thread.
    static constexpr unsigned long kStopWaitMs = 1000;
};
