/*
 * Puts a handler into Qt's message chain that records warnings containing one of a fixed list of
 * texts, and turns a passing exit code into a failing one if there were any. Messages can come
 * from several threads, so the record is kept under a mutex. Call install() at the start of the
 * run and finish() with the test's result at the end.
 */
#include "warningguard.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace {

const char *const kForbidden[] = {
    "Cannot create children for a parent that is in a different thread",
    "Cannot queue arguments",
    "Timers cannot be started from another thread",
    "Timers cannot be stopped from another thread",
    "QObject::connect: No such signal",
    "QObject::connect: No such slot",
    "QObject::connect: Cannot connect",
    "QSocketNotifier: Socket notifiers cannot be enabled or disabled from another thread",
    "QThread: Destroyed while thread is still running",
    "QObject::startTimer: Timers can only be used with threads started with QThread",
};

QtMessageHandler g_previous = nullptr;
QMutex g_mutex;
QStringList g_violations;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        for (const char *pattern : kForbidden) {
            if (message.contains(QLatin1String(pattern))) {
                QMutexLocker lock(&g_mutex);
                g_violations << message;
                std::fprintf(stderr, "FORBIDDEN WARNING: %s\n", qPrintable(message));
                // One message is recorded once, even if several patterns match it.
                break;
            }
        }
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void WarningGuard::install()
{
    // Call this once: a second call would store the handler as its own predecessor, and it would
    // then call itself without end.
    g_previous = qInstallMessageHandler(handler);
}

QStringList WarningGuard::violations()
{
    QMutexLocker lock(&g_mutex);
    return g_violations;
}

void WarningGuard::clear()
{
    QMutexLocker lock(&g_mutex);
    g_violations.clear();
}

int WarningGuard::finish(int rc)
{
    const QStringList seen = violations();
    if (seen.isEmpty())
        return rc;
    std::fprintf(stderr, "%d forbidden warning(s) during the run\n", int(seen.size()));
    // A failing code keeps its value: 0 becomes 1, while 3 stays 3.
    return rc == 0 ? 1 : rc;
}
