#pragma once

#include "renewalclock.h"

// A renewal clock the test moves by hand: advance() fires every tick whose
// time has come since start(), so minutes pass in no time.
class ManualRenewalClock : public RenewalClock
{
    Q_OBJECT

public:
    void start(int intervalMs) override
    {
        m_interval = intervalMs;
        m_nextTick = m_now + intervalMs;
        m_active = true;
        ++m_starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        while (m_active && m_nextTick <= end) {
            m_now = m_nextTick;
            m_nextTick += m_interval;
            emit tick();
        }
        m_now = end;
    }
    qint64 now() const { return m_now; }
    int starts() const { return m_starts; }

private:
    qint64 m_now = 0;
    qint64 m_nextTick = 0;
    int m_interval = 0;
    bool m_active = false;
    int m_starts = 0;
};
