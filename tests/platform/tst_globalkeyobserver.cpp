/*
 * Types keys with xdotool and compares what the observer reports with what the focused window
 * receives. One observer and one window serve all the tests, so the observer must be running and
 * the window active before keys are typed; initTestCase sees to that, and a test that stops the
 * observer starts it again. A QSignalSpy made inside each test holds the reports, with the key
 * first and the modifiers second. Reports and key events arrive some time after xdotool has run,
 * which is why the tests poll for them.
 */
#include "globalkeyobserver.h"
#include "keyrecorder.h"
#include "testmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

// The desktop-wide key watch on a real X server: keys typed with xdotool go
// through the server like a keyboard's, to the focused window and to the watch.
class TestGlobalKeyObserver : public QObject
{
    Q_OBJECT

private:
    GlobalKeyObserver m_observer;
    KeyRecorder m_window;

    // Gives the modifiers of the first report of this key, or -1 if it was not reported. Zero
    // could not mean "not reported", as it is the right answer for a key without modifiers, such
    // as Esc.
    static int reportedModifiers(const QSignalSpy &spy, int key)
    {
        for (const QList<QVariant> &call : spy) {
            if (call.at(0).toInt() == key)
                return call.at(1).toInt();
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is needed");
        QVERIFY2(m_observer.start(), qPrintable(m_observer.unavailableReason()));
        QVERIFY(m_observer.isRunning());
        m_window.resize(200, 100);
        m_window.show();
        m_window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
    }

    // Runs before each test and each table row, so that a key received earlier cannot satisfy
    // received() in the next one.
    void init() { m_window.keys.clear(); }

    void keysAreSeenAndStillDelivered_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+G") << "ctrl+g" << int(Qt::Key_G) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Alt+T") << "ctrl+alt+t" << int(Qt::Key_T) << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Ctrl+Shift+G") << "ctrl+shift+g" << int(Qt::Key_G)
                                      << int(Qt::ControlModifier | Qt::ShiftModifier);
        // The right-hand key has its own key symbol but must give the same modifier as the left
        // one.
        QTest::newRow("right Ctrl") << "Control_R+g" << int(Qt::Key_G) << int(Qt::ControlModifier);
        QTest::newRow("Alt+S") << "alt+s" << int(Qt::Key_S) << int(Qt::AltModifier);
        QTest::newRow("Esc") << "Escape" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Space") << "space" << int(Qt::Key_Space) << 0;
        QTest::newRow("digit") << "7" << int(Qt::Key_7) << 0;
        QTest::newRow("plain letter") << "s" << int(Qt::Key_S) << 0;
    }

    void keysAreSeenAndStillDelivered()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QSignalSpy seen(&m_observer, &GlobalKeyObserver::keyPressed);
        QVERIFY(KeyRecorder::type(typed));
        // Wait for a report of the key first and compare the modifiers afterwards: a wrong value
        // then fails at once and shows both numbers, where polling for the right value would only
        // time out.
        QTRY_VERIFY(reportedModifiers(seen, key) != -1);
        QCOMPARE(reportedModifiers(seen, key), modifiers);
        // Watched, not taken: the focused window has it too.
        QTRY_VERIFY(m_window.received(key));
    }

    void otherKeysAreNotReported()
    {
        QSignalSpy seen(&m_observer, &GlobalKeyObserver::keyPressed);
        QVERIFY(KeyRecorder::type(QStringLiteral("F5")));
        QVERIFY(KeyRecorder::type(QStringLiteral("Return")));
        QVERIFY(KeyRecorder::type(QStringLiteral("x")));
        // The x is typed last, so once it is reported the F5 and Return before it have had their
        // turn, and the count below is not taken too early.
        QTRY_VERIFY(reportedModifiers(seen, Qt::Key_X) != -1);
        // Only the letter; modifiers alone never come as keys either.
        QCOMPARE(seen.count(), 1);
        QTRY_VERIFY(m_window.received(Qt::Key_Return));
    }

    void modifierHeldBeforeTheWatchStartsCounts()
    {
        m_observer.stop();
        // Ctrl goes down while nothing is watching, so the observer gets no press event for it and
        // must still count it as held.
        QVERIFY(KeyRecorder::run({ QStringLiteral("keydown"), QStringLiteral("ctrl") }));
        QSignalSpy seen(&m_observer, &GlobalKeyObserver::keyPressed);
        const bool started = m_observer.start();
        QVERIFY(KeyRecorder::type(QStringLiteral("g")));
        QVERIFY(KeyRecorder::run({ QStringLiteral("keyup"), QStringLiteral("ctrl") }));
        // Checked only after the keyup, since failing right after start() would leave Ctrl pressed
        // on the server for the tests that follow.
        QVERIFY(started);
        QTRY_VERIFY(reportedModifiers(seen, Qt::Key_G) != -1);
        QCOMPARE(reportedModifiers(seen, Qt::Key_G), int(Qt::ControlModifier));
    }

    void stopIsBoundedIdempotentAndRestartable()
    {
        QElapsedTimer clock;
        clock.start();
        m_observer.stop();
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!m_observer.isRunning());
        m_observer.stop();

        QSignalSpy seen(&m_observer, &GlobalKeyObserver::keyPressed);
        QVERIFY(KeyRecorder::type(QStringLiteral("q")));
        // The window having the q shows that the key went through the server. Pending events are
        // then handled, so that a late report would still be counted.
        QTRY_VERIFY(m_window.received(Qt::Key_Q));
        QCoreApplication::processEvents();
        QCOMPARE(seen.count(), 0);

        // The spy is still connected from before the restart, so the same object must send signals
        // again.
        QVERIFY(m_observer.start());
        QVERIFY(KeyRecorder::type(QStringLiteral("w")));
        QTRY_VERIFY(reportedModifiers(seen, Qt::Key_W) != -1);
    }
};

VORNELLE_TEST_MAIN_GUI(TestGlobalKeyObserver)
#include "tst_globalkeyobserver.moc"
