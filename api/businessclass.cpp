/*
 * Obtains the worker's thread during construction and keeps the returned pointer.
 */
#include "businessclass.h"

#include "workerthread.h"

BusinessClass::BusinessClass(const QString &threadName, QObject *parent)
    : QObject(parent)
{
    m_thread = WorkerThread::start(this, threadName);
}
