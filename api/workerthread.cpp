#include "workerthread.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QThread>

namespace {

QMutex g_mutex;
QList<QThread *> g_threads;

void stopAll()
{
    QList<QThread *> threads;
    {
        QMutexLocker lock(&g_mutex);
        threads.swap(g_threads);
    }
    // Quit ends the thread's outermost loop and every request waiting inside it.
    for (QThread *thread : threads)
        thread->quit();
    for (QThread *thread : threads) {
        if (!thread->wait(WorkerThread::kStopWaitMs))
            qWarning("%s did not stop in time", qPrintable(thread->objectName()));
    }
}

} // namespace

QThread *WorkerThread::start(QObject *object, const QString &name)
{
    auto *thread = new QThread;
    thread->setObjectName(name); // before start: the system thread takes the name
    object->moveToThread(thread);
    thread->start();
    QMutexLocker lock(&g_mutex);
    if (g_threads.isEmpty())
        qAddPostRoutine(stopAll);
    g_threads.append(thread);
    return thread;
}
