/*
 * Guards against a second instance with an flock() on a file whose path the constructor settles.
 * acquire() keeps the descriptor open for as long as the object lives, because the lock lasts only
 * while it is open. The file itself stays behind; its existence means nothing, only the lock
 * counts.
 */
#include "singleinstance.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    // Without a runtime folder fall back to a per-user name in the temp folder.
    return QDir::tempPath();
}

} // namespace

SingleInstance::SingleInstance(const QString &key)
{
    const QString folder = runtimeFolder();
    const bool perUserFolder
        = !qEnvironmentVariable("XDG_RUNTIME_DIR").isEmpty() && folder == qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The shared temp folder needs the user id to keep users apart: key "app" and user 1000 give
    // "app-1000.lock" there, but "app.lock" in the runtime folder.
    m_path = perUserFolder ? QStringLiteral("%1/%2.lock").arg(folder, key)
                           : QStringLiteral("%1/%2-%3.lock").arg(folder, key).arg(getuid());
}

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

SingleInstance::Result SingleInstance::acquire()
{
    if (m_fd >= 0)
        return Result::Acquired;
    const QByteArray path = QFile::encodeName(m_path);
    // O_CLOEXEC matters for the lock: a started program that inherited the descriptor would keep
    // it held after this process has ended.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return Result::Acquired;
    }
    // Saved at once, as close() may change errno.
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Result::OtherInstance : Result::Unavailable;
}
