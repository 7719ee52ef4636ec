#pragma once

#include "pcmsink.h"

#include <QIODevice>
#include <QList>
#include <QPointer>

class QIODevice;
class QTimer;

// A PCM sink without a device: it "plays" by reading its source when told
// (pump) or at a fixed rate on a timer, in small reads as an audio device
// pulls, reports notify() for every interval of audio read and goes idle at
// the end of the data.
class FakePcmSink : public PcmSink
{
    Q_OBJECT

public:
    static constexpr int kReadSize = 3200; // 100 ms
    // Read ahead of what is heard, as a device's buffer does: progress
    // counts from there on.
    static constexpr int kBuffer = 9600; // 300 ms

    FakePcmSink();
    ~FakePcmSink() override;

    // From now on PcmSink::create() makes fakes; last() is the newest one.
    static void install();
    static void uninstall();
    static FakePcmSink *last();

    void start(QIODevice *source) override;
    void suspend() override;
    void resume() override;
    void stop() override;
    State state() const override { return m_state; }
    void setNotifyInterval(int intervalMs) override { m_notifyMs = intervalMs; }

    // Reads up to bytes (while active); returns what it read.
    qint64 pump(qint64 bytes);
    // Pumps bytesPerTick every tickMs while active; 0 stops the timer.
    void setRate(qint64 bytesPerTick, int tickMs);

    QIODevice *source() const { return m_source; }
    qint64 bytesRead() const { return m_bytesRead; }
    qint64 largestRead() const { return m_largestRead; }
    int notifyInterval() const { return m_notifyMs; }
    int startCount() const { return m_starts; }
    // The source's position at each start.
    QList<qint64> startPositions() const { return m_startPositions; }

private:
    void setState(State state);

    QPointer<QIODevice> m_source;
    State m_state = StoppedState;
    int m_notifyMs = 1000;
    qint64 m_bytesRead = 0;
    qint64 m_largestRead = 0;
    qint64 m_sinceNotify = 0;
    qint64 m_prefill = 0;
    int m_starts = 0;
    QList<qint64> m_startPositions;
    QTimer *m_timer = nullptr;
    qint64 m_bytesPerTick = 0;
};
