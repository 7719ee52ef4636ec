#pragma once

#include "audiocapture.h"
#include "loopbackcapture.h"

// Captures what a playback device is playing (system sound) as frames with a
// level each. There is no silence gate: every frame is handed on.
class AudioLoop : public AudioCapture
{
    Q_OBJECT

public:
    // The device name that stands for the system's default playback device.
    static const QString kDefaultOutputDevice;
    // The loopback stream holds up to this much sound between two reads.
    static constexpr int kBufferMs = 1000;
    // PulseAudio hands a monitor's sound over in packets of a few
    // milliseconds. Taking all that has arrived every 20 ms costs a sixth of
    // the CPU of taking one packet per 1 ms tick, and one packet per tick
    // falls behind at any slower tick.
    static constexpr int kPollMs = 20;

    AudioLoop();
    ~AudioLoop() override;

    // Worker thread: the playback device for the stored device's name.
    LoopbackCapture::Endpoint findDevice();
    // The playback device called kDefaultOutputDevice, or else the first whose
    // name, and failing that whose description, equals the name exactly; null
    // when none does.
    static LoopbackCapture::Endpoint findEndpoint(LoopbackCapture &capture, const QString &name);

protected:
    void startCapture() override;
    void endCapture() override;
    void timerEvent(QTimerEvent *event) override;

private:
    void readPackets();

    QByteArray m_buffer;
    LoopbackCapture m_capture;
    LoopbackCapture::Endpoint m_endpoint;
    int m_timerId = 0;
};
