#pragma once

#include <QObject>

class RenewalClock;

// The one renewal timer of the payment QR codes. A page that asks for a code
// starts the count with its refresh index (1 VIP, 2 SVIP, 3 points); from the
// eleventh tick on the timer names that index every tick, and the page with
// that index asks again. A running timer keeps its phase, so a code is renewed
// 100 s to 110 s after it was requested. GUI thread only.
class TimerControl : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 10000;
    static constexpr int kTicksBeforeRenewal = 10;

    static TimerControl *instance();

    void start(int index);
    void stop();

    int index() const { return m_index; }
    int count() const { return m_count; }
    bool isRunning() const;

    // Tests: the clock to tick with (taken over; null goes back to the
    // default timer, made at the next start) and its interval.
    void setClock(RenewalClock *clock);
    void setInterval(int ms);
    int interval() const { return m_intervalMs; }

signals:
    void sig_refresh_index(int index);

private:
    TimerControl();
    void onTick();

    RenewalClock *m_clock = nullptr;
    int m_intervalMs = kTickMs;
    int m_count = 0;
    int m_index = 0;
};
