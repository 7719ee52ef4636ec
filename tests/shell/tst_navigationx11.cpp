/*
 * Drives one shared controller through a real X session and watches the result from both ends: the
 * hook's signal tells which hot key was recognised, and a focused recording window tells which key
 * still reached a program. The order of the slots matters, because the controller's state carries
 * over: start-up comes first, then the signed-out keys, then the tests that sign in by calling the
 * login handler directly and sign out again before they end. The corner rows rewrite the root
 * window's work area and compare the floating window's position with it.
 */
#include "capturescreen.h"
#include "hook.h"
#include "hotkeytype.h"
#include "keyrecorder.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testmain.h"
#include "vornelle.h"
#include "windowregistry.h"
#include "wrobotnavigation.h"
#include "wtranslationmain.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

// The controller on a real X server: hot keys typed with xdotool, and the
// floating window's corner on desktops whose task bar sits on each side.
class TestNavigationX11 : public QObject
{
    Q_OBJECT

private:
    Vornelle *c = Vornelle::instance();
    // A widget as a member means the test object can only be built once the application object
    // exists.
    KeyRecorder m_focused;
    // Signing in opens the push channel; without a service it fails at once
    // and signs the user out again.
    StandinServer m_server;

    // The area goes to xprop as four 32-bit cardinals, so QRect(0, 40, 1280, 760) becomes
    // "0,40,1280,760". The result is true only when xprop ran and exited with 0.
    static bool setWorkArea(const QRect &area)
    {
        const QString value
            = QStringLiteral("%1,%2,%3,%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        return QProcess::execute(QStringLiteral("xprop"),
                                 { QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_WORKAREA"),
                                   QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"),
                                   value })
            == 0;
    }

    // Types the keys, then Esc, and returns the hot-key types the hook
    // reported up to and including that Esc.
    QList<int> typeAndCollect(const QString &keys)
    {
        // The spy has to be connected before the first key is typed, or an early report would be
        // lost.
        QSignalSpy types(c->hook(), &Hook::sig_sendKeyType);
        if (!KeyRecorder::type(keys) || !KeyRecorder::type(QStringLiteral("Escape")))
            return { -1 };
        // Esc is the end marker: keys are reported in the order typed, so once it is there, a
        // combination that reported nothing is known to have been ignored. If it never comes, the
        // wait times out and the partial list is returned for the caller's comparison to show.
        QList<int> seen;
        (void)QTest::qWaitFor([&] {
            // The spy keeps every call, so each poll rebuilds the list from the start; appending
            // would duplicate entries.
            seen.clear();
            for (const QList<QVariant> &call : types)
                seen << call.at(0).toInt();
            return seen.contains(HotKey_Esc);
        });
        return seen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is needed");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(), "xprop is needed");
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
        QVERIFY(m_server.start());
        m_server.acceptToken(QStringLiteral("token-x11"));
        SystemConfig::instance()->setCustomHost(m_server.hostAndPort());
        c->init();
        c->httpAsync()->setTimeout(1);
        QVERIFY2(Hook::isInstalled(), qPrintable(Hook::unavailableReason()));
        m_focused.resize(300, 200);
        m_focused.show();
        m_focused.activateWindow();
        // Typed keys go to whichever window has the focus, so no test may type before this one is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&m_focused));
    }

    void cleanupTestCase()
    {
        // The property belongs to the root window and outlives this process, so the last row's
        // area is replaced by the full screen.
        setWorkArea(QGuiApplication::primaryScreen()->geometry());
        c->shutdown();
        QVERIFY(!Hook::isInstalled());
    }

    // Runs before every row. Without it, the G recorded for Ctrl+G would also satisfy the
    // Ctrl+Alt+G row.
    void init() { m_focused.keys.clear(); }

    void hotKeysWhileSignedOut_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("delivered");
        // Rows that expect Esc alone are near misses: Ctrl+S and Alt+S each lack one modifier of
        // Ctrl+Alt+S. An extra Shift or Alt, as in Ctrl+Shift+G, does not stop a match.
        const QList<int> esc { HotKey_Esc };
        QTest::newRow("Ctrl+G") << "ctrl+g" << QList<int> { HotKey_CtrlG, HotKey_Esc } << int(Qt::Key_G);
        QTest::newRow("Ctrl+Alt+G") << "ctrl+alt+g" << QList<int> { HotKey_CtrlG, HotKey_Esc } << int(Qt::Key_G);
        QTest::newRow("Ctrl+Shift+G") << "ctrl+shift+g" << QList<int> { HotKey_CtrlG, HotKey_Esc } << int(Qt::Key_G);
        QTest::newRow("Ctrl+Alt+T") << "ctrl+alt+t" << QList<int> { HotKey_CtrlAltT, HotKey_Esc } << int(Qt::Key_T);
        QTest::newRow("Ctrl+Alt+S") << "ctrl+alt+s" << QList<int> { HotKey_CtrlAltS, HotKey_Esc } << int(Qt::Key_S);
        QTest::newRow("Ctrl+Alt+Shift+S")
            << "ctrl+alt+shift+s" << QList<int> { HotKey_CtrlAltS, HotKey_Esc } << int(Qt::Key_S);
        QTest::newRow("Space") << "space" << QList<int> { HotKey_Space, HotKey_Esc } << int(Qt::Key_Space);
        QTest::newRow("Alt+S") << "alt+s" << esc << int(Qt::Key_S);
        QTest::newRow("Ctrl+T") << "ctrl+t" << esc << int(Qt::Key_T);
        QTest::newRow("Ctrl+S") << "ctrl+s" << esc << int(Qt::Key_S);
        QTest::newRow("G") << "g" << esc << int(Qt::Key_G);
    }

    void hotKeysWhileSignedOut()
    {
        QFETCH(QString, keys);
        QFETCH(QList<int>, types);
        QFETCH(int, delivered);
        QVERIFY(!c->isSignedIn());
        QCOMPARE(typeAndCollect(keys), types);
        // The focused program still gets the key, and the controller ignores it.
        QTRY_VERIFY(m_focused.received(delivered));
        QVERIFY(c->translationMain()->isHidden());
        QVERIFY(qobject_cast<CaptureScreen *>(c->windows().window(Navig_ScreenShot))->isHidden());
    }

    void hotKeysWhileSignedIn()
    {
        c->onLoginSucceeded(200, QString(), QStringLiteral("token-x11"));
        QCOMPARE(typeAndCollect(QStringLiteral("ctrl+g")), (QList<int> { HotKey_CtrlG, HotKey_Esc }));
        // The Esc typed after Ctrl+G leaves this window open, unlike the capture overlay below.
        QVERIFY(c->translationMain()->isVisible());
        // The first opening asked for the language lists; the start found them empty.
        QVERIFY(!c->translationMain()->isTranslating());

        QCOMPARE(typeAndCollect(QStringLiteral("ctrl+alt+s")), (QList<int> { HotKey_CtrlAltS, HotKey_Esc }));
        // Esc closed the overlay it had just opened.
        QVERIFY(qobject_cast<CaptureScreen *>(c->windows().window(Navig_ScreenShot))->isHidden());

        // Typed directly, because the Esc that typeAndCollect adds would close the overlay before
        // it could be seen.
        QVERIFY(KeyRecorder::type(QStringLiteral("ctrl+alt+s")));
        QTRY_VERIFY(qobject_cast<CaptureScreen *>(c->windows().window(Navig_ScreenShot))->isVisible());
        // The overlay is the active window while it shows: Space goes to it,
        // and the hot key closes it.
        QVERIFY(KeyRecorder::type(QStringLiteral("space")));
        QTRY_VERIFY(qobject_cast<CaptureScreen *>(c->windows().window(Navig_ScreenShot))->isHidden());

        // The corner rows start from a signed-out controller.
        c->translationMain()->hide();
        c->logout(false);
    }

    void floatingWindowCorner_data()
    {
        QTest::addColumn<QRect>("workArea");
        // Every area fits in 1280 x 800, for example 60 + 1220 = 1280 and 30 + 770 = 800 in the
        // last row, so the screen must be at least that large.
        QTest::newRow("no task bar") << QRect(0, 0, 1280, 800);
        QTest::newRow("task bar at the bottom") << QRect(0, 0, 1280, 760);
        QTest::newRow("task bar at the right") << QRect(0, 0, 1232, 800);
        QTest::newRow("task bar at the top") << QRect(0, 40, 1280, 760);
        QTest::newRow("task bar at the left") << QRect(48, 0, 1232, 800);
        QTest::newRow("bars at the top and the left") << QRect(60, 30, 1220, 770);
    }

    void floatingWindowCorner()
    {
        QFETCH(QRect, workArea);
        QVERIFY(setWorkArea(workArea));
        // Qt learns of the new property through an X event. Signing in before it arrives would
        // place the window by the previous row's area.
        QTRY_COMPARE(QGuiApplication::primaryScreen()->availableGeometry(), workArea);

        WRobotNavigation *floating = c->robotNavigation();
        // QRect::right() is x + width - 1, hence the + 1: for QRect(48, 0, 1232, 800) it gives
        // 1279, and the window's right edge belongs at 1280.
        const QPoint corner(workArea.right() + 1 - floating->width(), workArea.bottom() + 1 - floating->height());
        c->onLoginSucceeded(200, QString(), QStringLiteral("token-x11"));
        QVERIFY(floating->isVisible());
        QCOMPARE(floating->pos(), corner);

        // Moved away, signed out and in again: back in the corner.
        floating->move(10, 10);
        // This sign-out comes in as a status instead of through logout(), and must hide the window
        // before the call returns.
        c->onWsStatus(20011, QString());
        QVERIFY(floating->isHidden());
        c->onLoginSucceeded(200, QString(), QStringLiteral("token-x11"));
        QCOMPARE(floating->pos(), corner);
        c->logout(false);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestNavigationX11)
#include "tst_navigationx11.moc"
