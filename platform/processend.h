#pragma once

// How a process ends once its main has torn down and written what it owns.
class ProcessEnd
{
public:
    // Flushes the standard streams, runs what was registered with
    // std::at_quick_exit and ends the process with status, without the
    // libraries' exit handlers and static destructors. A sanitizer build
    // checks for leaks first; a leak turns status 0 into 1.
    [[noreturn]] static void now(int status);
};
