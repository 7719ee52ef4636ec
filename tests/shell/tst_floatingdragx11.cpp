#include "standinserver.h"
#include "systemconfig.h"
#include "testmain.h"
#include "testwindowmanager.h"
#include "vornelle.h"
#include "wloginui.h"
#include "wrobotnavigation.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include <climits>

// The floating window's drag on a real X server under a window manager that
// frames and places windows after they are shown (openbox), with the real
// pointer moved by XTest: a quick drag right after sign-in, whose first move
// covers the whole distance, lands where the pointer took the window.
class TestFloatingDragX11 : public QObject
{
    Q_OBJECT

private:
    Vornelle *c = Vornelle::instance();
    StandinServer m_server;
    TestWindowManager m_windowManager;

    // Where the X server has the window, whatever Qt believes.
    static QPoint placeOnScreen(const QWidget *window)
    {
        const QString info = TestWindowManager::run(QStringLiteral("xwininfo"),
                                                    { QStringLiteral("-id"), QString::number(window->winId()) });
        const QRegularExpressionMatch x
            = QRegularExpression(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")).match(info);
        const QRegularExpressionMatch y
            = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")).match(info);
        if (!x.hasMatch() || !y.hasMatch())
            return QPoint(INT_MIN, INT_MIN);
        return QPoint(x.captured(1).toInt(), y.captured(1).toInt());
    }

    static bool framedByTheWindowManager(const QWidget *window)
    {
        const QString info = TestWindowManager::run(
            QStringLiteral("xwininfo"),
            { QStringLiteral("-tree"), QStringLiteral("-id"), QString::number(window->winId()) });
        const QRegularExpressionMatch parent
            = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)(.*)")).match(info);
        return parent.hasMatch() && !parent.captured(2).contains(QLatin1String("the root window"));
    }

    // Press, one move over the whole distance and release, as fast as the
    // server takes them.
    static bool quickDrag(const QPoint &from, const QPoint &to)
    {
        return QProcess::execute(QStringLiteral("xdotool"),
                                 { QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                                   QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                                   QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
                                   QStringLiteral("1") })
            == 0;
    }

private slots:
    void initTestCase()
    {
        for (const char *tool : { "openbox", "xdotool", "xprop", "xwininfo" })
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
        QVERIFY(m_windowManager.start());

        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
        QVERIFY(m_server.start());
        m_server.acceptToken(QStringLiteral("token-drag"));
        SystemConfig::instance()->setCustomHost(m_server.hostAndPort());
        c->init();
        c->showLoginWindow();
    }

    void cleanupTestCase() { c->shutdown(); }

    void quickDragRightAfterSignIn_data()
    {
        QTest::addColumn<QPoint>("distance");
        QTest::addColumn<QPoint>("kept");
        QTest::newRow("left") << QPoint(-200, 0) << QPoint();
        QTest::newRow("up and left") << QPoint(-409, -288) << QPoint();
        // Grabbed by its middle and taken to the screen's left edge, half the
        // robot would be off the screen: it is brought back to the edge.
        QTest::newRow("robot half off the left") << QPoint(INT_MIN, -40) << QPoint(1, 0);
    }

    // Each case runs after a few fresh sign-ins: whether Qt still holds the
    // frame's origin when the drag begins depends on the order in which the
    // window manager's events arrive.
    void quickDragRightAfterSignIn()
    {
        QFETCH(QPoint, distance);
        QFETCH(QPoint, kept);
        for (int signIn = 0; signIn < 4; ++signIn) {
            if (c->isSignedIn())
                c->logout(false);
            QVERIFY(QTest::qWaitForWindowExposed(c->loginUi()));
            c->onLoginSucceeded(200, QString(), QStringLiteral("token-drag"));
            WRobotNavigation *floating = c->robotNavigation();
            QVERIFY(QTest::qWaitForWindowExposed(floating));
            QVERIFY(QTest::qWaitFor([floating] { return framedByTheWindowManager(floating); }, 5000));
            // The window manager may place the window once more after framing it.
            QPoint start = placeOnScreen(floating);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    const QPoint now = placeOnScreen(floating);
                    const bool settled = now == start;
                    start = now;
                    return settled;
                },
                3000));

            const QPoint grabbed = start + floating->robotRect().center();
            QPoint moved = distance;
            if (moved.x() == INT_MIN)
                moved.setX(-grabbed.x()); // the pointer stops at the screen's edge
            QVERIFY(quickDrag(grabbed, grabbed + moved));
            QPoint expected = start + moved;
            if (!kept.isNull())
                expected.setX(floating->screen()->availableGeometry().left() - floating->robotRect().left());
            QTRY_COMPARE_WITH_TIMEOUT(placeOnScreen(floating), expected, 3000);
            QCOMPARE(floating->pos(), expected);
        }
    }
};

VORNELLE_TEST_MAIN_GUI(TestFloatingDragX11)
#include "tst_floatingdragx11.moc"
