#include "standinserver.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <csignal>

// Quitting ends a real process: windows deleted in their order, workers
// stopped within their bound, status 0, and not one warning on the way.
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
        QProcess probe;
        probe.start(testsDir() + QStringLiteral("/quitprobe"), { m_token, how });
        QVERIFY(probe.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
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
        const QString err = errLines.join(QLatin1Char('\n'));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));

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
        QProcess program;
        program.setWorkingDirectory(binDir());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(binDir() + QStringLiteral("/Vornelle"), QStringList());
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(catchesTerm(program.processId()), 10000);
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(10000));
        // Nothing waits for a worker's time-out (10 s for HTTP); the workers'
        // own bound is measured by the probe above. What remains is process
        // teardown, which a sanitizer build's exit-time leak scan slows down.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString output = QString::fromLocal8Bit(program.readAll());
        QVERIFY2(output.isEmpty(), qPrintable(output));
    }
};

VORNELLE_TEST_MAIN_CORE(TestQuit)
#include "tst_quit.moc"
