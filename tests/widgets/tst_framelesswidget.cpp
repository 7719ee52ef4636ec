/*
 * Checks a frameless window that does its own moving and resizing from mouse events. The helpers
 * send presses, moves and releases at global positions, and the tests compare the window's
 * geometry and cursor afterwards. Where the press lands decides the gesture: an edge or corner
 * resizes, the inner area drags. A gesture runs from press through moves to release, and its
 * pointer positions are computed before the window starts to move. The fixture owns one window at
 * a time, which is destroyed after each test.
 */
#include "framelesswidget.h"
#include "testmain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace {

// Sends one mouse event as the window system would, positions taken from a
// global pointer position, so that a moving window sees the pointer where it
// really is.
bool sendMouse(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // Computed anew for each event. With the window at (300, 200), global (450, 320) is local
    // (150, 120); once the window has moved by (10, 5), global (460, 325) is that same local
    // point.
    const QPoint local = widget->mapFromGlobal(global);
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// "button" is the one that has just gone down and "buttons" is everything held afterwards,
// including it. Keeping them apart allows a left press while the right button is held.
void press(QWidget *w, const QPoint &global, Qt::MouseButton button = Qt::LeftButton,
           Qt::MouseButtons buttons = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, global, button, buttons);
}

void moveTo(QWidget *w, const QPoint &global, Qt::MouseButtons buttons = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, global, Qt::NoButton, buttons);
}

// By the same rule the released button is no longer in the held set, which is empty here.
void release(QWidget *w, const QPoint &global, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, global, button, Qt::NoButton);
}

// Leaves room for the tests to move an edge 50 pixels to the left or 30 up without leaving the
// screen's origin.
const QRect kStart(300, 200, 400, 300);

} // namespace

class TestFrameLessWidget : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FrameLessWidget> m_window;

    FrameLessWidget *window(int resizeMode = 1)
    {
        m_window = std::make_unique<FrameLessWidget>();
        // Mode 1 can be resized and mode 0 is fixed; the last argument switches maximising by
        // double click, off here.
        m_window->setOptions(true, resizeMode, false);
        m_window->setMinimumSize(200, 150);
        m_window->setGeometry(kStart);
        m_window->show();
        // QVERIFY contains a plain return and cannot be used in a function that returns a pointer.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("window not exposed");
        return m_window.get();
    }

    // Uses the window's position at the time of the call, so a test that moves the window keeps
    // the result in a variable.
    QPoint global(const QPoint &local) const { return m_window->mapToGlobal(local); }

private slots:
    // Runs even when a check has left a test in mid-gesture, so the next test gets a new window
    // without a half-finished drag.
    void cleanup() { m_window.reset(); }

    void framelessWithoutBypassingTheWindowManager()
    {
        FrameLessWidget w;
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Bypassing makes override-redirect windows on X11 that never get the focus.
        QVERIFY(!w.windowFlags().testFlag(Qt::BypassWindowManagerHint));
        // Without tracking, moves with no button held would not arrive and the edge cursors could
        // not appear.
        QVERIFY(w.hasMouseTracking());
    }

    // Corners are squares of 20 pixels and win over the bands, which are 10 deep. So (19, 19) is
    // still a corner, (9, 20) is the first row of the left band and (10, 20) is already inside. At
    // the bottom the corner starts at h - 20, which is row 280 of 0 to 299.
    void hitRegionAndCursor_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("cursor");
        const int w = kStart.width();
        const int h = kStart.height();
        QTest::newRow("top-left corner") << QPoint(5, 5) << 7 << int(Qt::SizeFDiagCursor);
        QTest::newRow("corner reaches 20 deep") << QPoint(19, 19) << 7 << int(Qt::SizeFDiagCursor);
        QTest::newRow("top band") << QPoint(30, 5) << 1 << int(Qt::SizeVerCursor);
        QTest::newRow("below top band") << QPoint(30, 10) << 0 << int(Qt::ArrowCursor);
        QTest::newRow("top-right corner") << QPoint(w - 5, 5) << 6 << int(Qt::SizeBDiagCursor);
        QTest::newRow("right band") << QPoint(w - 1, 100) << 4 << int(Qt::SizeHorCursor);
        QTest::newRow("bottom band, last row") << QPoint(100, h - 1) << 2 << int(Qt::SizeVerCursor);
        QTest::newRow("bottom-right, last pixel") << QPoint(w - 1, h - 1) << 5 << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-left corner") << QPoint(0, h - 20) << 8 << int(Qt::SizeBDiagCursor);
        QTest::newRow("left band") << QPoint(9, 20) << 3 << int(Qt::SizeHorCursor);
        QTest::newRow("beside left band") << QPoint(10, 20) << 0 << int(Qt::ArrowCursor);
        QTest::newRow("inner area") << QPoint(200, 150) << 0 << int(Qt::ArrowCursor);
    }

    void hitRegionAndCursor()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, region);
        QFETCH(int, cursor);
        FrameLessWidget *w = window();
        QCOMPARE(w->hitRegion(pos), region);
        moveTo(w, global(pos), Qt::NoButton);
        QCOMPARE(int(w->cursor().shape()), cursor);

        // A fixed window shows the arrow everywhere.
        w->setOptions(true, 0, false);
        moveTo(w, global(pos), Qt::NoButton);
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }

    // A side uses only its own axis of the movement: "top" with (7, -30) ignores the 7, moves y
    // from 200 to 170 and grows the height from 300 to 330. A corner uses both axes.
    void edgeResize_data()
    {
        QTest::addColumn<QPoint>("grab");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("expected");
        const int w = kStart.width();
        const int h = kStart.height();
        const int x = kStart.x();
        const int y = kStart.y();
        QTest::newRow("top") << QPoint(100, 2) << QPoint(7, -30) << QRect(x, y - 30, w, h + 30);
        QTest::newRow("bottom") << QPoint(100, h - 2) << QPoint(7, 40) << QRect(x, y, w, h + 40);
        QTest::newRow("left") << QPoint(2, 100) << QPoint(-50, 9) << QRect(x - 50, y, w + 50, h);
        QTest::newRow("right") << QPoint(w - 2, 100) << QPoint(-50, 9) << QRect(x, y, w - 50, h);
        QTest::newRow("bottom-right") << QPoint(w - 2, h - 2) << QPoint(20, 30) << QRect(x, y, w + 20, h + 30);
        QTest::newRow("top-right") << QPoint(w - 2, 2) << QPoint(20, 30) << QRect(x, y + 30, w + 20, h - 30);
        QTest::newRow("top-left") << QPoint(2, 2) << QPoint(20, 30) << QRect(x + 20, y + 30, w - 20, h - 30);
        QTest::newRow("bottom-left") << QPoint(2, h - 2) << QPoint(20, 30) << QRect(x + 20, y, w - 20, h + 30);
        // Past the minimum of 200 x 150 the size stops and the far edge stays put.
        QTest::newRow("right past minimum") << QPoint(w - 2, 100) << QPoint(-300, 0) << QRect(x, y, 200, h);
        // 300 pixels to the right would leave a width of 100. It stops at 200, and x becomes 300 +
        // 400 - 200 = 500, so the right edge does not move.
        QTest::newRow("left past minimum") << QPoint(2, 100) << QPoint(300, 0) << QRect(x + w - 200, y, 200, h);
        QTest::newRow("top past minimum") << QPoint(100, 2) << QPoint(0, 250) << QRect(x, y + h - 150, w, 150);
        QTest::newRow("top-left past minimum")
            << QPoint(2, 2) << QPoint(1000, 1000) << QRect(x + w - 200, y + h - 150, 200, 150);
    }

    void edgeResize()
    {
        QFETCH(QPoint, grab);
        QFETCH(QPoint, delta);
        QFETCH(QRect, expected);
        FrameLessWidget *w = window();
        const QPoint start = global(grab);
        press(w, start);
        // Two steps: each one is measured from the press, not from the last step.
        moveTo(w, start + delta / 2);
        // If the steps were added up, "top" would end 45 pixels higher (15 and then 30) instead of
        // 30.
        moveTo(w, start + delta);
        QCOMPARE(w->geometry(), expected);
        // Back to the starting point gives the size at the press exactly.
        moveTo(w, start);
        // For the rows past the minimum this also shows that clamping loses nothing: the 200-pixel
        // width grows back to 400.
        QCOMPARE(w->geometry(), kStart);
        release(w, start);
    }

    void dragKeepsTheGrabbedPointUnderThePointer()
    {
        FrameLessWidget *w = window();
        const QPoint grabbed(150, 120);
        QPoint pointer = global(grabbed);
        press(w, pointer);
        for (const QPoint step : { QPoint(10, 5), QPoint(-3, 40), QPoint(25, -12) }) {
            pointer += step;
            moveTo(w, pointer);
            QCOMPARE(w->mapFromGlobal(pointer), grabbed);
            QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        }
        QCOMPARE(w->size(), kStart.size());
        // The sum of the three steps: 10 - 3 + 25 = 32 and 5 + 40 - 12 = 33.
        QCOMPARE(w->pos(), kStart.topLeft() + QPoint(32, 33));
        release(w, pointer);
        // Released: further moves only update the cursor.
        moveTo(w, pointer + QPoint(50, 50), Qt::NoButton);
        QCOMPARE(w->pos(), kStart.topLeft() + QPoint(32, 33));
    }

    void fixedWindowEdgesNeitherDragNorResize()
    {
        FrameLessWidget *w = window(0);
        // A press on the edge of a fixed window starts nothing at all; it does not fall back to a
        // drag. The inner area further down still drags.
        const QPoint edge = global(QPoint(kStart.width() - 2, 100));
        press(w, edge);
        moveTo(w, edge + QPoint(40, 40));
        QCOMPARE(w->geometry(), kStart);
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        release(w, edge + QPoint(40, 40));

        const QPoint inner = global(QPoint(100, 100));
        press(w, inner);
        moveTo(w, inner + QPoint(40, 40));
        QCOMPARE(w->geometry(), kStart.translated(40, 40));
        release(w, inner + QPoint(40, 40));
    }

    void onlyALonelyLeftButtonStartsAGesture_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("buttons");
        QTest::newRow("right") << int(Qt::RightButton) << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::MiddleButton);
        QTest::newRow("left while right held") << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton);
    }

    void onlyALonelyLeftButtonStartsAGesture()
    {
        QFETCH(int, button);
        QFETCH(int, buttons);
        FrameLessWidget *w = window();
        // The first point would start a drag and the second a resize, so both kinds of gesture are
        // covered.
        for (const QPoint local : { QPoint(100, 100), QPoint(kStart.width() - 2, 100) }) {
            const QPoint start = global(local);
            // The base handler still sees the press: it leaves it unaccepted for the parent.
            QVERIFY(!sendMouse(w, QEvent::MouseButtonPress, start, Qt::MouseButton(button), Qt::MouseButtons(buttons)));
            moveTo(w, start + QPoint(30, 30), Qt::MouseButtons(buttons));
            QCOMPARE(w->geometry(), kStart);
            release(w, start + QPoint(30, 30), Qt::MouseButton(button));
        }
    }

    void releaseLeavesTheArrowUntilTheNextMove()
    {
        FrameLessWidget *w = window();
        const QPoint edge = global(QPoint(kStart.width() - 2, 100));
        press(w, edge);
        moveTo(w, edge + QPoint(10, 0));
        QCOMPARE(w->cursor().shape(), Qt::SizeHorCursor);
        release(w, edge + QPoint(10, 0));
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        // The window is 410 wide by now, so the edge has to be looked up again.
        moveTo(w, global(QPoint(w->width() - 2, 100)), Qt::NoButton);
        QCOMPARE(w->cursor().shape(), Qt::SizeHorCursor);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }

    void doubleClickMaximiseToggles()
    {
        FrameLessWidget *w = window();
        const QPoint inner = global(QPoint(100, 100));
        sendMouse(w, QEvent::MouseButtonDblClick, inner, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!w->isMaximized()); // off by default

        w->setOptions(true, 1, true);
        sendMouse(w, QEvent::MouseButtonDblClick, inner, Qt::LeftButton, Qt::LeftButton);
        // The window system may apply the new state later, hence the repeated check.
        QTRY_VERIFY(w->isMaximized());
        const QRect maximised = w->geometry();
        // Mapped again because maximising moved the window. A drag from here must leave the
        // maximised geometry alone.
        const QPoint somewhere = global(QPoint(100, 100));
        press(w, somewhere);
        moveTo(w, somewhere + QPoint(30, 30));
        QCOMPARE(w->geometry(), maximised);
        release(w, somewhere + QPoint(30, 30));

        sendMouse(w, QEvent::MouseButtonDblClick, somewhere, Qt::LeftButton, Qt::LeftButton);
        QTRY_VERIFY(!w->isMaximized());
    }
};

VORNELLE_TEST_MAIN_GUI(TestFrameLessWidget)
#include "tst_framelesswidget.moc"
