#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QIODevice;

// Plays raw PCM of the conversation records (16 kHz, mono, 16-bit signed
// little-endian) on the default output device, pulling from a device as it
// plays, so a record of any length starts at once.
class PcmSink : public QObject
{
    Q_OBJECT

public:
    enum State { StoppedState, ActiveState, SuspendedState, IdleState };
    Q_ENUM(State)

    static constexpr int kSampleRate = 16000;
    static constexpr int kBytesPerSecond = 32000;

    using Factory = std::function<std::unique_ptr<PcmSink>()>;

    ~PcmSink() override;

    // Plays from source's current position on; source must outlive the
    // playback (until stop()).
    virtual void start(QIODevice *source) = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Releases the source: it is safe to close or replace it afterwards.
    virtual void stop() = 0;
    virtual State state() const = 0;
    // notify() every intervalMs of played audio.
    virtual void setNotifyInterval(int intervalMs) = 0;

    // A new sink: the registered factory's, else the system's.
    static std::unique_ptr<PcmSink> create();
    // An empty factory goes back to the system's.
    static void setFactory(Factory factory);

signals:
    void stateChanged(PcmSink::State state);
    void notify();

protected:
    explicit PcmSink(QObject *parent = nullptr);
};
