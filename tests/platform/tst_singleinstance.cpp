/*
 * Tests the lock that lets one copy of the program run at a time, first between objects in this
 * process and then between real program processes. The process tests find out whether the program
 * is up by trying to take its lock themselves, and they repeat this until the answer is the
 * expected one. VORNELLE_BIN_DIR must name the folder that holds the program, and the lock file is
 * expected under XDG_RUNTIME_DIR.
 */
#include "singleinstance.h"
#include "testmain.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// The guard itself, then the real program started twice and killed.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    static QString programPath() { return qEnvironmentVariable("VORNELLE_BIN_DIR") + QStringLiteral("/Vornelle"); }

    // Tries for the lock under the program's own key. If nobody holds it, the probe gets it and
    // gives it up again on return, so every call starts afresh.
    static bool otherInstanceRuns()
    {
        SingleInstance probe(QStringLiteral("Vornelle"));
        return probe.acquire() == SingleInstance::Result::OtherInstance;
    }

    static void startProgram(QProcess &process, const QString &workDir)
    {
        process.setWorkingDirectory(workDir);
        // The program's error output goes straight to the test's own, where it can explain a
        // failure.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(programPath(), QStringList());
    }

private slots:
    void initTestCase()
    {
        const struct rlimit noCore = { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
        // A missing program is reported here with its path, not later as a start that failed.
        QVERIFY2(QFile::exists(programPath()), qPrintable(programPath()));
    }

    void guardInOneProcess()
    {
        SingleInstance first(QStringLiteral("GuardTest"));
        QCOMPARE(first.acquire(), SingleInstance::Result::Acquired);
        QCOMPARE(first.acquire(), SingleInstance::Result::Acquired); // idempotent
        {
            // The first object still holds the lock, so a second one must be refused even within
            // the same process.
            SingleInstance second(QStringLiteral("GuardTest"));
            QCOMPARE(second.acquire(), SingleInstance::Result::OtherInstance);
        }
        SingleInstance otherKey(QStringLiteral("OtherKey"));
        QCOMPARE(otherKey.acquire(), SingleInstance::Result::Acquired);
        QVERIFY(first.lockPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    }

    void guardReleasedWithItsOwner()
    {
        {
            SingleInstance first(QStringLiteral("GuardTest2"));
            QCOMPARE(first.acquire(), SingleInstance::Result::Acquired);
        }
        SingleInstance again(QStringLiteral("GuardTest2"));
        QCOMPARE(again.acquire(), SingleInstance::Result::Acquired);
    }

    void secondStartExitsAtOnceAndKillReleases()
    {
        QTemporaryDir workDir;
        QProcess first;
        startProgram(first, workDir.path());
        QVERIFY(first.waitForStarted());
        // waitForStarted() only shows that the process exists. The lock is taken some time later,
        // and the second copy must not start before that.
        QTRY_VERIFY_WITH_TIMEOUT(otherInstanceRuns(), 10000);

        QProcess second;
        startProgram(second, workDir.path());
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // A killed instance runs no clean-up at all; its lock must still go.
        ::kill(first.processId(), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!otherInstanceRuns(), 5000);

        // If the killed process had left its lock behind, this copy would exit at once as the
        // second one did.
        QProcess third;
        startProgram(third, workDir.path());
        QVERIFY(third.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(otherInstanceRuns(), 10000);
        QCOMPARE(third.state(), QProcess::Running);
        // Frees the lock for the next test. The program may ignore or delay a terminate request,
        // hence the kill after five seconds.
        third.terminate();
        if (!third.waitForFinished(5000)) {
            third.kill();
            third.waitForFinished(5000);
        }
    }

    void crashOfTheProgramWritesReportInWorkingFolder()
    {
        QTemporaryDir workDir;
        QProcess program;
        startProgram(program, workDir.path());
        QVERIFY(program.waitForStarted());
        // The signal is sent as soon as the lock is seen to be held, so the test relies on the
        // crash handler being installed by then.
        QTRY_VERIFY_WITH_TIMEOUT(otherInstanceRuns(), 10000);
        ::kill(program.processId(), SIGSEGV);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        const QStringList reports = QDir(workDir.path()).entryList({ QStringLiteral("*.dmp") }, QDir::Files);
        QCOMPARE(reports.size(), 1);
        QVERIFY(!QFile::exists(qEnvironmentVariable("VORNELLE_BIN_DIR") + QLatin1Char('/') + reports.first()));
    }
};

VORNELLE_TEST_MAIN_CORE(TestSingleInstance)
#include "tst_singleinstance.moc"
