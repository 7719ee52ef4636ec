#pragma once

#include <QString>
#include <QStringList>

// A stable text that names this machine, sent to the service with the
// global-configuration request. Empty when the platform gives none.
class MachineId
{
public:
    static QString read();
    // The first readable, non-empty file of `paths`; only its beginning is read.
    static QString readFirst(const QStringList &paths);
};
