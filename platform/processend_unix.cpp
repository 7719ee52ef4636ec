#include "processend.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VORNELLE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNELLE_LEAK_CHECK 1
#endif
#endif
#ifdef VORNELLE_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

// Qt 5's PulseAudio plug-in keeps its server connection in a global object
// whose destructor, among the exit handlers, disconnects without holding the
// lock of the main loop that the plug-in's own thread is still running. The
// two threads then race over the loop's events, and libpulse can abort in
// its main loop's teardown (mainloop.c, "io_events_please_scan == 0") after
// the program has quit cleanly; the crash handler would leave a report. The
// kernel closes the connection just as well, so the process ends without
// running that destructor.
void ProcessEnd::now(int status)
{
#ifdef VORNELLE_LEAK_CHECK
    // The sanitizer's own check runs among the exit handlers, which are
    // skipped: run it here. What globals still hold is reachable.
    if (__lsan_do_recoverable_leak_check() && status == 0)
        status = 1;
#endif
    std::fflush(nullptr);
    std::quick_exit(status);
}
