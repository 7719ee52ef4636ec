#pragma once

#include <QStringList>

// Fails a test run on Qt warnings that always mean a threading or wiring
// fault, even when every assertion passed.
class WarningGuard
{
public:
    static void install();
    // Messages seen so far that break the rules.
    static QStringList violations();
    static void clear();
    // The run's exit code: rc, or 1 when a forbidden warning appeared.
    static int finish(int rc);
};
