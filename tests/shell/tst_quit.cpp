#include "audiotestkit.h"
#include "standinserver.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>

// Quitting ends a real process: windows deleted in their order, workers
// stopped within their bound, status 0, no crash report, and not one warning
// on the way.
class TestQuit : public QObject
{
    Q_OBJECT

private:
    // The service the program talks to while it quits, so that what it asks
    // at sign-in is answered or still in flight, never refused.
    StandinServer m_server;
    QString m_token;

    static QString testsDir() { return QCoreApplication::applicationDirPath(); }
    static QString binDir() { return qEnvironmentVariable("VORNELLE_BIN_DIR"); }

    static QString line(const QString &output, const QString &key)
    {
        for (const QString &l : output.split(QLatin1Char('\n'))) {
            if (l.startsWith(key))
                return l.mid(key.size()).trimmed();
        }
        return QString();
    }

    // SIGTERM is caught once the program has set up its handler.
    static bool catchesTerm(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromLatin1(status.readAll());
        const QString mask = line(text, QStringLiteral("SigCgt:"));
        bool ok = false;
        const qulonglong caught = mask.toULongLong(&ok, 16);
        return ok && (caught & (1ull << (SIGTERM - 1)));
    }

    struct Run
    {
        QProcess::ExitStatus status = QProcess::CrashExit;
        int code = -1;
        QString out;
        QString err;
        QStringList reports; // crash reports left in the working folder
    };

    static QStringList reportsIn(const QString &folder)
    {
        return QDir(folder).entryList({ QStringLiteral("*.dmp") }, QDir::Files);
    }

    // The probe, signed in, quits through Exit; "modal": from inside a
    // modal dialog.
    Run runProbe(const QString &how) const
    {
        QTemporaryDir work;
        QProcess probe;
        probe.setWorkingDirectory(work.path());
        probe.start(testsDir() + QStringLiteral("/quitprobe"), { m_token, how });
        Run run;
        if (!probe.waitForFinished(60000))
            return run;
        run.status = probe.exitStatus();
        run.code = probe.exitCode();
        run.out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        // The X server may refuse focus to a dialog that is not mapped yet
        // on a loaded machine; that race says nothing about quitting.
        QStringList errLines
            = QString::fromLocal8Bit(probe.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        errLines.erase(std::remove_if(errLines.begin(), errLines.end(),
                                      [](const QString &l) {
                                          return l.contains(QLatin1String("XCB error: 8 (BadMatch)"))
                                              && l.contains(QLatin1String("SetInputFocus"));
                                      }),
                       errLines.end());
        run.err = errLines.join(QLatin1Char('\n'));
        run.reports = reportsIn(work.path());
        return run;
    }

    // The program itself, ended by SIGTERM once it catches it; elapsed: from
    // the signal to the end.
    static Run terminateProgram(qint64 *elapsed = nullptr)
    {
        QTemporaryDir work;
        QProcess program;
        program.setWorkingDirectory(work.path());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(binDir() + QStringLiteral("/Vornelle"), QStringList());
        Run run;
        if (!program.waitForStarted() || !QTest::qWaitFor([&] { return catchesTerm(program.processId()); }, 10000))
            return run;
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(program.processId()), SIGTERM);
        if (!program.waitForFinished(10000))
            return run;
        if (elapsed)
            *elapsed = clock.elapsed();
        run.status = program.exitStatus();
        run.code = program.exitCode();
        run.out = QString::fromLocal8Bit(program.readAll());
        run.reports = reportsIn(work.path());
        return run;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_token = m_server.issueToken();
        QSettings settings(TestEnvironment::configFolder() + QStringLiteral("/system.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Setting/host"), m_server.baseUrl());
    }

    void cleanupTestCase() { m_server.stop(); }

    void exitQuitsInOrder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("from the floating window") << "";
        QTest::newRow("while a modal dialog runs") << "modal";
    }

    void exitQuitsInOrder()
    {
        QFETCH(QString, how);
        const Run run = runProbe(how);
        const QString &out = run.out;
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.code, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

        const QStringList deleted = line(out, QStringLiteral("deleted:")).split(QLatin1Char(','));
        const QStringList expected { QStringLiteral("WLoginUIClass"), QStringLiteral("translateMain"),
                                     QStringLiteral("ConversationSuggestion"),
                                     // Parentless questions go with the window that owns them.
                                     QStringLiteral("RobotChatMainUIClass"), QStringLiteral("WConformDlgClass"),
                                     QStringLiteral("WSpeechGenerationUiClass"), QStringLiteral("CTSubWidgetClass"),
                                     QStringLiteral("CaptureScreenClass"), QStringLiteral("WSettingMainUiClass"),
                                     // The Voice AI page's own windows go with the account centre:
                                     // its history tab's delete question and record window first.
                                     QStringLiteral("WConformWidgetClass"), QStringLiteral("TranslateHisItemClass"),
                                     QStringLiteral("WEditVoiceDlgClass"), QStringLiteral("QAddVoiceDlgClass"),
                                     QStringLiteral("WConformWidgetClass"), QStringLiteral("WConformDlgClass"),
                                     // The task popup is a window of its own, owned by the account centre.
                                     QStringLiteral("WTaskMainDlgClass"), QStringLiteral("UpdateProcedureUiClass"),
                                     QStringLiteral("ConformPointsDlgClass"), QStringLiteral("WRobotNavigationClass") };
        QCOMPARE(deleted, expected);
        QCOMPARE(line(out, QStringLiteral("left:")), QStringLiteral("0"));
        // Every worker stops within 1000 ms; all of them together well inside
        // that here. A sanitizer build deletes the windows several times slower.
#ifdef VORNELLE_TEST_LEAK_CHECK
        const int bound = 10000;
#else
        const int bound = 1000;
#endif
        QVERIFY2(line(out, QStringLiteral("quit ms:")).toInt() < bound, qPrintable(out));
    }

    void terminationQuitsTheProgramTheSameWay()
    {
        qint64 elapsed = -1;
        const Run run = terminateProgram(&elapsed);
        QVERIFY(elapsed >= 0);
        // Nothing waits for a worker's time-out (10 s for HTTP); the workers'
        // own bound is measured by the probe above. What remains is process
        // teardown, which a sanitizer build's leak scan slows down.
        QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    }

    // With the sound server there, Qt's audio plug-in holds a connection to
    // it when the program ends. An end that aborts in the plug-in's teardown
    // happens only now and then, so each way out is taken several times.
    void quitsWithTheSoundServerWithoutACrash_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("exit") << "";
        QTest::newRow("exit from a modal dialog") << "modal";
        QTest::newRow("termination") << "term";
    }

    void quitsWithTheSoundServerWithoutACrash()
    {
        QFETCH(QString, how);
        VORNELLE_REQUIRE_PULSEAUDIO();
        // A sanitizer build takes several times longer for each.
#ifdef VORNELLE_TEST_LEAK_CHECK
        const int runs = 2;
#else
        const int runs = 4;
#endif
        for (int i = 0; i < runs; ++i) {
            const Run run = how == QLatin1String("term") ? terminateProgram() : runProbe(how);
            const QString context = QStringLiteral("run %1: %2 %3").arg(i).arg(run.out, run.err);
            QVERIFY2(run.status == QProcess::NormalExit && run.code == 0, qPrintable(context));
            QVERIFY2(run.reports.isEmpty(), qPrintable(run.reports.join(QLatin1Char(' '))));
            if (how != QLatin1String("term"))
                QVERIFY2(line(run.out, QStringLiteral("sound devices:")).toInt() > 0, qPrintable(context));
        }
    }
};

VORNELLE_TEST_MAIN_CORE(TestQuit)
#include "tst_quit.moc"
