/*
 * Cuts a byte stream into fixed windows, compares the RMS of each with a threshold and turns runs
 * of loud and quiet windows into events that grow or end a segment. The timed feed first lets idle
 * end a segment whose frames had stopped, then passes the new bytes to the plain feed. Bytes short
 * of a window wait in m_pending, so calls must follow stream order.
 */
#include "speechsegmenter.h"

#include <QtEndian>

#include <cmath>

double SpeechSegmenter::rms(const char *samples, int bytes)
{
    const int count = bytes / 2;
    if (count == 0)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double value = qFromLittleEndian<qint16>(samples + 2 * i);
        sum += value * value;
    }
    return std::sqrt(sum / count);
}

QList<SpeechSegmenter::Event> SpeechSegmenter::feed(const QByteArray &pcm)
{
    QList<Event> events;
    m_pending += pcm;
    int offset = 0;
    // 3000 bytes make two windows of 1280; the other 440 wait for the next call.
    for (; offset + kWindowBytes <= m_pending.size(); offset += kWindowBytes) {
        const bool loud = rms(m_pending.constData() + offset, kWindowBytes) >= kThreshold;
        if (loud) {
            // One loud window restarts the count, so only an unbroken quiet run ends a segment.
            m_quiet = 0;
            if (!m_open) {
                m_open = true;
                m_loud = 0;
                ++m_segments;
            }
            ++m_loud;
            if (m_loud == 1 || m_loud % kLoudWindowsPerUpdate == 0)
                events.append(Event { m_segments, false });
        } else if (m_open && ++m_quiet >= kQuietWindowsToEnd) {
            m_open = false;
            m_quiet = 0;
            events.append(Event { m_segments, true });
        }
    }
    m_pending.remove(0, offset);
    return events;
}

QList<SpeechSegmenter::Event> SpeechSegmenter::feed(const QByteArray &pcm, qint64 atMs)
{
    // Judged by the previous arrival, so this must run before m_lastFrameMs moves on.
    QList<Event> events = idle(atMs);
    m_lastFrameMs = atMs;
    events += feed(pcm);
    return events;
}

QList<SpeechSegmenter::Event> SpeechSegmenter::idle(qint64 atMs)
{
    const qint64 deadline = quietDeadline();
    if (deadline < 0 || atMs < deadline)
        return {};
    // What is left of a window is the tail of the speech that ended.
    m_pending.clear();
    return finish();
}

qint64 SpeechSegmenter::quietDeadline() const
{
    return m_open && m_lastFrameMs >= 0 ? m_lastFrameMs + kQuietMs : -1;
}

QList<SpeechSegmenter::Event> SpeechSegmenter::finish()
{
    m_pending.clear();
    m_quiet = 0;
    if (!m_open)
        return {};
    m_open = false;
    return { Event { m_segments, true } };
}
