#include "timercontrol.h"

#include "renewalclock.h"

TimerControl::TimerControl() = default;

TimerControl *TimerControl::instance()
{
    // Lives as long as the program, like the pages' connections to it.
    static TimerControl *const timer = new TimerControl;
    return timer;
}

void TimerControl::start(int index)
{
    m_index = index;
    m_count = 0;
    if (!m_clock)
        setClock(new RenewalClock);
    // A running timer is not restarted: it keeps its phase.
    if (!m_clock->isActive())
        m_clock->start(m_intervalMs);
}

void TimerControl::stop()
{
    m_count = 0;
    if (m_clock && m_clock->isActive())
        m_clock->stop();
}

bool TimerControl::isRunning() const
{
    return m_clock && m_clock->isActive();
}

void TimerControl::setClock(RenewalClock *clock)
{
    if (m_clock == clock)
        return;
    delete m_clock;
    m_clock = clock;
    if (m_clock) {
        m_clock->setParent(this);
        connect(m_clock, &RenewalClock::tick, this, &TimerControl::onTick);
    }
}

void TimerControl::setInterval(int ms)
{
    m_intervalMs = ms;
}

void TimerControl::onTick()
{
    ++m_count;
    if (m_count > kTicksBeforeRenewal)
        emit sig_refresh_index(m_index);
}
