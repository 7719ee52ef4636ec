/*
 * Carries a signal from the handler to the Qt event loop through a socket pair: the handler writes
 * a byte to one end, and a notifier on the other emits terminationRequested(). The pair is global
 * because a signal handler gets no object to work with.
 */
#include "terminationwatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

// SIGTERM (logout, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal went away).
// The handler may only write to a descriptor; the notifier reads it on the
// watcher's thread.

namespace {

const int kSignals[] = { SIGTERM, SIGINT, SIGHUP };
int g_fds[2] = { -1, -1 };

void onSignal(int)
{
    // The interrupted code may be about to look at errno, which write() can change.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_fds[0], &byte, 1);
    errno = saved;
}

} // namespace

TerminationWatcher::TerminationWatcher(QObject *parent)
    : QObject(parent)
{
    // Descriptors already in place belong to another watcher; this one then stays inactive and its
    // destructor touches nothing.
    if (g_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0)
        return;
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        // Empties the socket, so signals that arrived close together give one request. The
        // descriptor does not block, so the read fails once nothing is left.
        while (::read(g_fds[1], buffer, sizeof buffer) > 0) {
        }
        emit terminationRequested();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher()
{
    if (!m_notifier)
        return;
    // The handlers go before the sockets, or a late signal would write to a closed or reused
    // descriptor.
    for (int signalNumber : kSignals)
        std::signal(signalNumber, SIG_DFL);
    delete m_notifier;
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}
