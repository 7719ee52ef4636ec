#include "machineid.h"

#include <QFile>

namespace {

// machine-id is 33 bytes; a larger file is not one.
constexpr qint64 kMaxBytes = 4096;

} // namespace

QString MachineId::read()
{
    // systemd's file first; D-Bus keeps the same id where systemd is absent.
    return readFirst({ QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id") });
}

QString MachineId::readFirst(const QStringList &paths)
{
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLocal8Bit(file.read(kMaxBytes));
        if (!text.trimmed().isEmpty())
            return text;
    }
    return QString();
}
