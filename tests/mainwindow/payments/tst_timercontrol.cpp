#include "manualrenewalclock.h"
#include "testmain.h"
#include "timercontrol.h"

#include <QPointer>
#include <QtTest>

// The renewal count of the payment QR codes, on a clock the test moves.
class TestTimerControl : public QObject
{
    Q_OBJECT

private:
    // The timer owns its clock: a test that swaps it deletes this one.
    QPointer<ManualRenewalClock> m_clock;
    QList<QPair<qint64, int>> m_signals; // (clock time, index)

    TimerControl *timer() { return TimerControl::instance(); }

    // Moves the clock in steps of a second until the first renewal, at most `limit` ms.
    qint64 timeToRenewal(qint64 limit = 600000)
    {
        const int before = m_signals.size();
        const qint64 from = m_clock->now();
        while (m_signals.size() == before && m_clock->now() - from < limit)
            m_clock->advance(1000);
        return m_signals.size() == before ? -1 : m_signals.at(before).first - from;
    }

private slots:
    void init()
    {
        m_clock = new ManualRenewalClock;
        timer()->stop();
        timer()->setClock(m_clock);
        m_signals.clear();
        connect(timer(), &TimerControl::sig_refresh_index, this, [this](int index) {
            m_signals.append({ m_clock ? m_clock->now() : -1, index });
        });
    }
    void cleanup()
    {
        disconnect(timer(), nullptr, this, nullptr);
        timer()->stop();
        timer()->setClock(nullptr);
    }

    void renewalComesOnTheEleventhTick_data()
    {
        QTest::addColumn<qint64>("runningFor"); // how long the timer ran before the request, -1 idle
        QTest::addColumn<qint64>("expected");
        QTest::newRow("idle timer") << qint64(-1) << qint64(110000);
        QTest::newRow("3 s before a tick") << qint64(7000) << qint64(103000);
        QTest::newRow("just after a tick") << qint64(10001) << qint64(109999);
        QTest::newRow("right on a tick") << qint64(20000) << qint64(110000);
    }

    void renewalComesOnTheEleventhTick()
    {
        QFETCH(qint64, runningFor);
        QFETCH(qint64, expected);
        if (runningFor >= 0) {
            timer()->start(2);
            m_clock->advance(runningFor);
            QVERIFY(m_signals.isEmpty());
        }
        const qint64 requested = m_clock->now();
        timer()->start(3);
        QCOMPARE(m_clock->starts(), 1); // a running timer keeps its phase
        // Move in 1 ms steps around the expected moment to see it exactly.
        m_clock->advance(expected - 1);
        QVERIFY(m_signals.isEmpty());
        m_clock->advance(1);
        QCOMPARE(m_signals.size(), 1);
        QCOMPARE(m_signals.first().first - requested, expected);
        QCOMPARE(m_signals.first().second, 3);
        // Then every tick until the next start.
        m_clock->advance(30000);
        QCOMPARE(m_signals.size(), 4);
        timer()->start(3);
        m_clock->advance(100000);
        QCOMPARE(m_signals.size(), 4);
    }

    void theLastRequesterOwnsTheRenewal()
    {
        timer()->start(3); // the points page asks
        m_clock->advance(40000);
        timer()->start(1); // then the VIP tier
        QCOMPARE(timeToRenewal(), qint64(110000));
        QCOMPARE(m_signals.last().second, 1);
        for (const auto &signal : m_signals)
            QCOMPARE(signal.second, 1);
    }

    void stopEndsTheCycle()
    {
        timer()->start(2);
        m_clock->advance(105000);
        timer()->stop();
        QVERIFY(!timer()->isRunning());
        m_clock->advance(600000);
        QVERIFY(m_signals.isEmpty());
        // Starting again counts from zero on a newly started timer.
        timer()->start(2);
        QCOMPARE(m_clock->starts(), 2);
        QCOMPARE(timeToRenewal(), qint64(110000));
    }

    void stopBeforeAnyStartOnlyResetsTheCount()
    {
        timer()->setClock(nullptr); // as at program start: no timer yet
        timer()->stop();
        QCOMPARE(timer()->count(), 0);
        QVERIFY(!timer()->isRunning());
    }

    void theRealTimerTicksAtTheSetInterval()
    {
        timer()->setClock(nullptr);
        timer()->setInterval(5);
        QSignalSpy renewals(timer(), &TimerControl::sig_refresh_index);
        timer()->start(2);
        QTRY_VERIFY_WITH_TIMEOUT(renewals.count() >= 1, 2000);
        QCOMPARE(renewals.first().first().toInt(), 2);
        QVERIFY(timer()->count() > TimerControl::kTicksBeforeRenewal);
        timer()->stop();
        timer()->setInterval(TimerControl::kTickMs);
    }
};

VORNELLE_TEST_MAIN_CORE(TestTimerControl)
#include "tst_timercontrol.moc"
