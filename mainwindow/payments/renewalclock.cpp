/*
 * Wraps a QTimer behind virtual methods and passes its timeout on as tick, the signal listeners
 * use.
 */
#include "renewalclock.h"

RenewalClock::RenewalClock(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &RenewalClock::tick);
}

void RenewalClock::start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void RenewalClock::stop()
{
    m_timer.stop();
}

bool RenewalClock::isActive() const
{
    return m_timer.isActive();
}
