// Installs the crash reporter and then faults the way its argument says.
#include "crashreporter.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    // Set before the fault so that a crash on purpose leaves no core file, also when the probe is
    // started by hand.
    const struct rlimit noCore = { 0, 0 };
    setrlimit(RLIMIT_CORE, &noCore);
    CrashReporter::install();
    const char *how = argc > 1 ? argv[1] : "segv";
    if (std::strcmp(how, "segv") == 0) {
        volatile int *nowhere = nullptr;
        *nowhere = 1;
    } else if (std::strcmp(how, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(how, "fpe") == 0) {
        std::raise(SIGFPE);
    } else if (std::strcmp(how, "bus") == 0) {
        std::raise(SIGBUS);
    } else if (std::strcmp(how, "ill") == 0) {
        std::raise(SIGILL);
    } else if (std::strcmp(how, "none") == 0) {
        return 0;
    }
    // Reached by an unknown argument or by a raise that returned. The text and exit code 3 tell
    // the parent that no fault ended the process.
    std::fprintf(stderr, "still alive\n");
    return 3;
}
