/*
 * Runs the three fading toasts on a clock owned by the tests: each toast reads m_now, so seconds
 * of life pass by adding nanoseconds, while its real timer keeps ticking in the event loop. A test
 * makes a toast, shows it, moves m_now and then waits for the tick that picks up the new time.
 * Opacity falls in a straight line from 1 to 0 over the life. At the end a WTip deletes itself,
 * while CTip and CTCopyTip only hide.
 */
#include "ctcopytip.h"
#include "ctip.h"
#include "testmain.h"
#include "wtip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

namespace {

constexpr qint64 kSecond = 1000000000LL;

// Mirrors Qt's own events: a move names no button, a press lists the left button as held, and a
// release names it but no longer lists it as held. The handler has run when this returns.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Ends once the toast's own 50 ms timer has ticked at least once more.
bool waitForTick(FadingToast *toast, float expectedOpacity)
{
    // The condition is tested before any waiting, so the expected opacity must differ from the
    // present one, or this returns without a tick. It gives false after two seconds of real time.
    return QTest::qWaitFor([&] { return qAbs(toast->opacity() - expectedOpacity) < 1e-4f; }, 2000);
}

} // namespace

class TestToasts : public QObject
{
    Q_OBJECT

private:
    qint64 m_now = 1000 * kSecond;

    // The clock reads m_now at each call, so later changes reach toasts that already exist. The
    // toast has no parent: the caller owns it, unless it is a WTip that will delete itself.
    template <typename Toast>
    Toast *make()
    {
        auto *toast = new Toast;
        toast->setClock([this] { return m_now; });
        toast->setText(QStringLiteral("Saved"));
        return toast;
    }

private slots:
    void init() { m_now = 1000 * kSecond; }

    void classesDifferOnlyInLife_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("life");
        QTest::newRow("WTip") << 0 << 10;
        QTest::newRow("CTip") << 1 << 5;
        QTest::newRow("CTCopyTip") << 2 << 3;
    }

    void classesDifferOnlyInLife()
    {
        QFETCH(int, kind);
        QFETCH(int, life);
        std::unique_ptr<FadingToast> toast;
        if (kind == 0)
            toast.reset(new WTip);
        else if (kind == 1)
            toast.reset(new CTip);
        else
            toast.reset(new CTCopyTip);
        QCOMPARE(toast->life(), life);
        QCOMPARE(toast->size(), QSize(440, 48));
        QCOMPARE(toast->closeBox(), QRect(405, 17, 14, 14));
        // The cross box grown by 7 pixels on each side: 405 - 7 = 398, 17 - 7 = 10 and 14 + 14 =
        // 28.
        QCOMPARE(toast->closeHotArea(), QRect(398, 10, 28, 28));
        QCOMPARE(toast->opacity(), 0.0f);
        QVERIFY(toast->testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(toast->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
                 Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    }

    void wtipFadesLinearlyAndDeletesItself()
    {
        // A QPointer turns null when the toast deletes itself; an owning pointer would delete it a
        // second time.
        QPointer<WTip> tip = make<WTip>();
        tip->show();
        QCOMPARE(tip->opacity(), 1.0f);
        QVERIFY(tip->isFading());

        m_now += 5 * kSecond;
        QVERIFY(waitForTick(tip, 0.5f));
        QVERIFY(tip->isVisible());
        // The panel is white at the toast's opacity.
        const QImage half = tip->grab().toImage();
        // Half of 255 is 127.5, which is stored as 127.
        QCOMPARE(qAlpha(half.pixel(12, 24)), 127);

        // Showing a visible toast again does not restart its fade.
        tip->show();
        // Now 9 of 10 seconds have passed, which leaves 0.1. A fade restarted by the second show
        // would stand at 0.6.
        m_now += 4 * kSecond;
        QVERIFY(waitForTick(tip, 0.1f));

        m_now += kSecond - 1; // 9.999... s: whole seconds still below the life
        // The toast may vanish during the wait, so the pointer is tested before its opacity is
        // read.
        QVERIFY(QTest::qWaitFor([&] { return tip && tip->opacity() < 0.001f; }, 2000));
        QVERIFY(tip);
        m_now += 1;
        QTRY_VERIFY(tip.isNull());
    }

    void crossEndsWtipAndLaterTicksFindNothing()
    {
        QPointer<WTip> tip = make<WTip>();
        tip->show();
        m_now += 2 * kSecond;
        QVERIFY(waitForTick(tip, 0.8f));
        // A click on the text does nothing.
        sendMouse(tip, QEvent::MouseButtonRelease, QPoint(100, 24));
        QVERIFY(tip->isVisible());
        // This point lies outside the cross box, which starts at (405, 17), but inside the hot
        // area, which starts at (398, 10).
        sendMouse(tip, QEvent::MouseButtonRelease, QPoint(400, 12));
        QVERIFY(!tip->isVisible());
        // The click hides the toast at once, but the deletion needs the event loop, hence the
        // polling.
        QTRY_VERIFY(tip.isNull());
        m_now += 20 * kSecond;
        QTest::qWait(120); // ticks that would have come find no toast
    }

    void pointerShowsTheHandOnlyOverTheCross_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("cursor");
        QTest::newRow("inside the grown box") << QPoint(400, 12) << int(Qt::PointingHandCursor);
        // The last pixel inside: 398 + 28 - 1 = 425 and 10 + 28 - 1 = 37.
        QTest::newRow("right edge of the grown box") << QPoint(425, 37) << int(Qt::PointingHandCursor);
        QTest::newRow("left of the grown box") << QPoint(396, 12) << int(Qt::ArrowCursor);
        QTest::newRow("over the text") << QPoint(100, 24) << int(Qt::ArrowCursor);
    }

    void pointerShowsTheHandOnlyOverTheCross()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, cursor);
        std::unique_ptr<CTip> tip(make<CTip>());
        tip->show();
        sendMouse(tip.get(), QEvent::MouseMove, pos);
        QCOMPARE(int(tip->cursor().shape()), cursor);
    }

    void ctipHidesAndFadesAfreshWhenShownAgain()
    {
        std::unique_ptr<CTip> tip(make<CTip>());
        tip->show();
        m_now += 3 * kSecond;
        QVERIFY(waitForTick(tip.get(), 0.4f));
        sendMouse(tip.get(), QEvent::MouseButtonRelease, QPoint(410, 22));
        QVERIFY(tip->isHidden());
        QVERIFY(!tip->isFading());

        tip->setText(QStringLiteral("Second error"));
        tip->show();
        QCOMPARE(tip->opacity(), 1.0f);
        // Four of five seconds since the second show leave 0.2. Counted from the first show it
        // would be seven seconds, past the end of the life.
        m_now += 4 * kSecond;
        QVERIFY(waitForTick(tip.get(), 0.2f));
        QVERIFY(tip->isVisible());
        m_now += kSecond;
        QTRY_VERIFY(tip->isHidden());
        QVERIFY(!tip->isFading());
        QCOMPARE(tip->text(), QStringLiteral("Second error"));
    }

    void copyTipIgnoresTheCrossAndRunsItsThreeSeconds()
    {
        std::unique_ptr<CTCopyTip> tip(make<CTCopyTip>());
        tip->show();
        // (410, 22) is within the cross box, where a CTip shows the hand and closes on release.
        sendMouse(tip.get(), QEvent::MouseMove, QPoint(410, 22));
        QCOMPARE(tip->cursor().shape(), Qt::ArrowCursor);
        sendMouse(tip.get(), QEvent::MouseButtonRelease, QPoint(410, 22));
        QVERIFY(tip->isVisible());
        m_now += 3 * kSecond;
        QTRY_VERIFY(tip->isHidden());
        QVERIFY(!tip->isFading());
    }

    void lateTicksDoNotLengthenTheFade()
    {
        std::unique_ptr<CTip> tip(make<CTip>());
        tip->show();
        // One tick arriving long after the life ends it at once.
        m_now += 60 * kSecond;
        QTRY_VERIFY(tip->isHidden());
        // The straight line would give 1 - 60 / 5 = -11, so this checks that the value stops at 0.
        // Hiding on the first tick also shows that the age comes from the clock and not from
        // counting ticks.
        QCOMPARE(tip->opacity(), 0.0f);
    }
};

VORNELLE_TEST_MAIN_GUI(TestToasts)
#include "tst_toasts.moc"
