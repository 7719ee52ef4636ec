#pragma once

#include <QByteArray>
#include <QList>

// Finds speech in a stream of 16 kHz mono s16le PCM by the energy of 40 ms
// windows: a segment starts at the first loud window and ends after 400 ms
// below the threshold. Frames may arrive in any size. A client that gates its
// microphone sends no quiet frames at all, so with arrival times a segment
// also ends once no frame has come for those 400 ms.
class SpeechSegmenter
{
public:
    struct Event
    {
        int segment = 0; // 1 for the first segment of the stream
        bool final = false; // false while the segment grows, true when it ends
    };

    static constexpr int kWindowBytes = 1280;
    static constexpr double kThreshold = 500.0; // RMS of a loud window, about -36 dBFS
    static constexpr int kQuietWindowsToEnd = 10;
    static constexpr int kLoudWindowsPerUpdate = 5;
    static constexpr int kQuietMs = kQuietWindowsToEnd * 40;

    // A growing segment reports on its first loud window and on every fifth.
    QList<Event> feed(const QByteArray &pcm);
    // The same for a frame that arrived at atMs (any steady clock): a gap of
    // kQuietMs since the previous frame ends the open segment first.
    QList<Event> feed(const QByteArray &pcm, qint64 atMs);
    // When nothing has arrived by `quietDeadline()`, ends the open segment.
    QList<Event> idle(qint64 atMs);
    // The time at which an open segment ends without further frames; -1 when
    // no segment is open or no arrival time is known.
    qint64 quietDeadline() const;
    // Ends an open segment (the stream is over).
    QList<Event> finish();
    bool inSegment() const { return m_open; }
    int segments() const { return m_segments; }

    static double rms(const char *samples, int bytes);

private:
    QByteArray m_pending;
    int m_segments = 0;
    bool m_open = false;
    int m_loud = 0;
    int m_quiet = 0;
    qint64 m_lastFrameMs = -1;
};
