#pragma once

#include "processend.h"
#include "resourceinit.h"
#include "testenvironment.h"
#include "warningguard.h"

#include <QCoreApplication>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__)
#define VORNELLE_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNELLE_TEST_LEAK_CHECK 1
#endif
#endif

// Test mains: a private HOME and XDG folders, the forbidden-warning guard, the
// program's name and resources, then the usual Qt Test run. A test process
// ends the way the program does (ProcessEnd): Qt's PulseAudio plug-in, which
// any test that touches the streaming clients or the sound devices loads,
// can abort in libpulse among the exit handlers. A sanitizer build checks
// for leaks just before: the test objects are gone by then, and what Qt
// still holds is reachable.
#define VORNELLE_TEST_MAIN_WITH(AppType, TestClass)                                                                    \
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
        ProcessEnd::now(WarningGuard::finish(rc));                                                                     \
    }

#define VORNELLE_TEST_MAIN_CORE(TestClass) VORNELLE_TEST_MAIN_WITH(QCoreApplication, TestClass)
#define VORNELLE_TEST_MAIN_GUI(TestClass) VORNELLE_TEST_MAIN_WITH(QApplication, TestClass)
// The audio tests' main: the same end as every other test.
#define VORNELLE_TEST_MAIN_AUDIO(AppType, TestClass) VORNELLE_TEST_MAIN_WITH(AppType, TestClass)
