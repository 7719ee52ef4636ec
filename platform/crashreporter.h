#pragma once

// Writes a crash report named by the local time ("%Y%m%d%H%M%S.dmp") into the
// working folder when the process faults, prints the fault code to stderr and
// lets the process end as it would have without the handler.
class CrashReporter
{
public:
    static void install();
};
