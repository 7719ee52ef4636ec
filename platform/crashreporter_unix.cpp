#include "crashreporter.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

// Everything below runs inside a signal handler: only async-signal-safe calls,
// no allocation, no stdio. localtime_r is not on the POSIX list, so the local
// time is computed from a UTC offset taken at install time.
namespace {

const int kSignals[] = { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };
long g_utcOffsetSeconds = 0;
char g_altStack[64 * 1024];

void appendText(char *buffer, size_t size, size_t &length, const char *text)
{
    while (*text && length + 1 < size)
        buffer[length++] = *text++;
    buffer[length] = '\0';
}

void appendUnsigned(char *buffer, size_t size, size_t &length, unsigned long value, int minDigits = 1, int base = 10)
{
    char digits[32];
    int count = 0;
    do {
        const unsigned long digit = value % base;
        digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value && count < 32);
    while (count < minDigits && count < 32)
        digits[count++] = '0';
    while (count > 0 && length + 1 < size)
        buffer[length++] = digits[--count];
    buffer[length] = '\0';
}

void writeAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
void civilFromDays(long days, long &year, unsigned &month, unsigned &day)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<long>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}

void reportFileName(char *buffer, size_t size)
{
    const long now = static_cast<long>(::time(nullptr)) + g_utcOffsetSeconds;
    long days = now / 86400;
    long seconds = now % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    long year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    size_t length = 0;
    buffer[0] = '\0';
    appendUnsigned(buffer, size, length, static_cast<unsigned long>(year), 4);
    appendUnsigned(buffer, size, length, month, 2);
    appendUnsigned(buffer, size, length, day, 2);
    appendUnsigned(buffer, size, length, static_cast<unsigned long>(seconds / 3600), 2);
    appendUnsigned(buffer, size, length, static_cast<unsigned long>(seconds / 60 % 60), 2);
    appendUnsigned(buffer, size, length, static_cast<unsigned long>(seconds % 60), 2);
    appendText(buffer, size, length, ".dmp");
}

void onFault(int signalNumber, siginfo_t *info, void *)
{
    char name[64];
    reportFileName(name, sizeof name);
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char line[256];
        size_t length = 0;
        line[0] = '\0';
        appendText(line, sizeof line, length, "signal ");
        appendUnsigned(line, sizeof line, length, static_cast<unsigned long>(signalNumber));
        appendText(line, sizeof line, length, " (");
        appendText(line, sizeof line, length, sigabbrev_np(signalNumber) ? sigabbrev_np(signalNumber) : "?");
        appendText(line, sizeof line, length, ")\naddress 0x");
        appendUnsigned(line, sizeof line, length, reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr), 1,
                       16);
        appendText(line, sizeof line, length, "\nbacktrace:\n");
        writeAll(fd, line, length);
        void *frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }

    char message[64];
    size_t length = 0;
    message[0] = '\0';
    appendText(message, sizeof message, length, "record->ExceptionCode:");
    appendUnsigned(message, sizeof message, length, static_cast<unsigned long>(signalNumber));
    appendText(message, sizeof message, length, "\n");
    writeAll(STDERR_FILENO, message, length);

    // Let the default action end the process, so the exit status shows the fault.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

void CrashReporter::install()
{
    tzset();
    const time_t now = ::time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local))
        g_utcOffsetSeconds = local.tm_gmtoff;

    // backtrace() loads libgcc lazily; do it now rather than inside the handler.
    void *warmUp[1];
    ::backtrace(warmUp, 1);

    // A stack overflow leaves no stack to run the handler on.
    stack_t stack {};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action
    {
    };
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}
