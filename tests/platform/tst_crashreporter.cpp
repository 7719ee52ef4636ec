/*
 * Runs the crashprobe program as a child process, once for each kind of fault, and looks at what
 * it leaves behind: exit status, standard error and the .dmp file in its working folder. Each run
 * gets a temporary folder of its own, so a report found there can only come from that run. The
 * last test runs the probe without a fault to show that installing the handler writes nothing by
 * itself.
 */
#include "testmain.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

class TestCrashReporter : public QObject
{
    Q_OBJECT

private:
    static QStringList reports(const QString &folder)
    {
        return QDir(folder).entryList({ QStringLiteral("*.dmp") }, QDir::Files);
    }

private slots:
    void initTestCase()
    {
        // Children inherit this: no core files from the crashes we cause.
        const struct rlimit noCore = { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
    }

    void faultWritesReport_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("null write") << "segv" << SIGSEGV;
        QTest::newRow("abort") << "abort" << SIGABRT;
        QTest::newRow("floating point") << "fpe" << SIGFPE;
        QTest::newRow("bus error") << "bus" << SIGBUS;
        QTest::newRow("illegal instruction") << "ill" << SIGILL;
    }

    void faultWritesReport()
    {
        QFETCH(QString, how);
        QFETCH(int, signalNumber);
        QTemporaryDir workDir;
        QProcess probe;
        probe.setWorkingDirectory(workDir.path());
        // The probe is looked for beside the test program, so both must be built into the same
        // folder.
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crashprobe"), { how });
        QVERIFY(probe.waitForFinished(10000));

        // The process still ends by the fault, as it would without the handler.
        QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
        const QByteArray err = probe.readAllStandardError();
        // The line break after the number makes the match exact: for SIGSEGV, which is 11 on
        // Linux, a longer number starting with 11 would not pass.
        QVERIFY2(err.contains(QByteArray("record->ExceptionCode:") + QByteArray::number(signalNumber) + '\n'),
                 err.constData());
        QVERIFY(!err.contains("still alive"));

        const QStringList files = reports(workDir.path());
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{14}\\.dmp$")).match(files.first()).hasMatch(),
                 qPrintable(files.first()));
        // The name is the local time of the crash.
        const QDateTime stamp = QDateTime::fromString(files.first().left(14), QStringLiteral("yyyyMMddHHmmss"));
        QVERIFY(stamp.isValid());
        // The probe has just run, so a minute is ample. It is also far less than a time zone
        // offset: a UTC stamp fails wherever local time differs from UTC.
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 60);

        QFile report(QDir(workDir.path()).filePath(files.first()));
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray text = report.readAll();
        QVERIFY(text.startsWith(QByteArray("signal ") + QByteArray::number(signalNumber)));
        QVERIFY(text.contains("address 0x"));
        QVERIFY(text.contains("backtrace:\n"));
        QVERIFY2(text.count('\n') > 4, text.constData()); // some frames follow
    }

    void noFaultNoReport()
    {
        QTemporaryDir workDir;
        QProcess probe;
        probe.setWorkingDirectory(workDir.path());
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crashprobe"), { QStringLiteral("none") });
        QVERIFY(probe.waitForFinished(10000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // The probe returns 0 only from its "none" branch; an argument it did not know would give
        // 3.
        QCOMPARE(probe.exitCode(), 0);
        QVERIFY(reports(workDir.path()).isEmpty());
    }
};

VORNELLE_TEST_MAIN_CORE(TestCrashReporter)
#include "tst_crashreporter.moc"
