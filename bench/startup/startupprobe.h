#pragma once

// What both start-up children report, in a header of Qt alone, so that the
// bare window's binary holds no code of the program: the moment the target
// window's first frame has been flushed, and how the event loop kept up in
// the first seconds, seen from a 1 ms timer.

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

class StartupProbe : public QObject
{
public:
    static constexpr int kWatchMs = 3000;
    static constexpr qint64 kJitterNs = 5000000;

    // `isTarget` names the window whose first frame counts; `done` ends the
    // child once the watch is over. Stopped at the frame, for counting the
    // instructions up to it (valgrind --tool=callgrind), it prints nothing.
    StartupProbe(std::function<bool(QObject *)> isTarget, std::function<void()> done)
        : m_isTarget(std::move(isTarget))
        , m_done(std::move(done))
        , m_started(now())
        , m_lastTick(m_started)
    {
        qApp->installEventFilter(this);
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { onTick(); });
        m_tick.start();
    }

    void stopAtFrame() { m_stopAtFrame = true; }

    static qint64 now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_framePending && m_firstFrame == 0 && event->type() == QEvent::Paint && m_isTarget(watched)) {
            m_framePending = true;
            // Flushed by the end of this turn: taken at the start of the next.
            QTimer::singleShot(0, [this] {
                m_firstFrame = now();
                if (m_stopAtFrame)
                    m_done();
            });
        }
        return false;
    }

private:
    void onTick()
    {
        const qint64 at = now();
        const qint64 gap = at - m_lastTick;
        // The longest turn of the whole watch ends where input is taken again;
        // the timer's own jitter is no stall.
        if (gap > m_longestGap && gap > kJitterNs) {
            m_longestGap = gap;
            m_readyAt = at;
        }
        // Only the part of a turn after the frame counts as a freeze of it.
        if (m_firstFrame != 0 && at > m_firstFrame)
            m_longestAfterFrame = std::max(m_longestAfterFrame, at - std::max(m_lastTick, m_firstFrame));
        m_lastTick = at;
        if (at - m_started < qint64(kWatchMs) * 1000000)
            return;
        m_tick.stop();
        std::printf("first_frame_ns %lld\nready_ns %lld\nstall_after_frame_ns %lld\n",
                    static_cast<long long>(m_firstFrame), static_cast<long long>(std::max(m_readyAt, m_firstFrame)),
                    static_cast<long long>(m_longestAfterFrame));
        std::fflush(stdout);
        m_done();
    }

    std::function<bool(QObject *)> m_isTarget;
    std::function<void()> m_done;
    QTimer m_tick;
    qint64 m_started;
    qint64 m_lastTick;
    qint64 m_firstFrame = 0;
    qint64 m_readyAt = 0;
    qint64 m_longestGap = 0;
    qint64 m_longestAfterFrame = 0;
    bool m_framePending = false;
    bool m_stopAtFrame = false;
};
