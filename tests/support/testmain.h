#pragma once

#include "resourceinit.h"
#include "testenvironment.h"
#include "warningguard.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VORNELLE_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNELLE_TEST_LEAK_CHECK 1
#endif
#endif
#ifdef VORNELLE_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

// Test mains: a private HOME and XDG folders, the forbidden-warning guard, the
// program's name and resources, then the usual Qt Test run.
#define VORNELLE_TEST_MAIN_WITH(AppType, TestClass, EndCall)                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TestEnvironment::setUp();                                                                                      \
        WarningGuard::install();                                                                                       \
        AppType app(argc, argv);                                                                                       \
        QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));                                              \
        initVornelleResources();                                                                                       \
        int rc = 0;                                                                                                    \
        {                                                                                                              \
            TestClass test;                                                                                            \
            rc = QTest::qExec(&test, argc, argv);                                                                      \
        }                                                                                                              \
        rc = WarningGuard::finish(rc);                                                                                 \
        EndCall;                                                                                                       \
        return rc;                                                                                                     \
    }

#define VORNELLE_TEST_MAIN_CORE(TestClass) VORNELLE_TEST_MAIN_WITH(QCoreApplication, TestClass, (void)0)
#define VORNELLE_TEST_MAIN_GUI(TestClass) VORNELLE_TEST_MAIN_WITH(QApplication, TestClass, (void)0)

// Qt's PulseAudio plugin can abort inside libpulse while the process tears
// down; tests whose process loads it (audio tests, and the controller's,
// which lists the sound devices) end with _exit once the results are
// written. _exit skips LeakSanitizer's exit-time check, so a sanitizer build
// runs it first: the test objects are gone by then, and what Qt still holds
// is reachable.
inline int vornelleEndAudioTest(int rc)
{
#ifdef VORNELLE_TEST_LEAK_CHECK
    if (__lsan_do_recoverable_leak_check() && rc == 0)
        rc = 1;
#endif
    std::fflush(stdout);
    std::fflush(stderr);
    return rc;
}

#define VORNELLE_TEST_MAIN_AUDIO(AppType, TestClass)                                                                   \
    VORNELLE_TEST_MAIN_WITH(AppType, TestClass, ::_exit(vornelleEndAudioTest(rc)))
