#pragma once

#include "pcmformat.h"

#include <QAudioDeviceInfo>
#include <QByteArray>
#include <QObject>
#include <QThread>

// What the microphone and the loopback capture share: a worker thread of
// their own, started by StartMic and ended by EndMic within a bounded wait,
// and the frame signals. A capture hands on frames of PcmFormat.
class AudioCapture : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFrameBytes = PcmFormat::kFrameBytes;
    static constexpr int kSampleRate = PcmFormat::kSampleRate;
    // How long EndMic waits for the worker to end.
    static constexpr int kStopWaitMs = 1000;

    ~AudioCapture() override;

    // Moves the object to its worker thread; once, before the first start.
    void init();
    // Ignored while a capture runs: the device stays the running one's.
    void StartMic(const QAudioDeviceInfo &device);
    void EndMic();
    void release();
    bool isRunning() const;

signals:
    void audioInput(QByteArray data);
    void soundPlay(bool play);
    void volumeLevel(int level);
    void start_mic();
    void end_mic();

protected:
    AudioCapture() = default;

    // Worker thread. finishCapture() quits the worker's event loop and must end
    // every capture, also a failed start.
    virtual void startCapture() = 0;
    virtual void endCapture() = 0;
    void finishCapture();

    // For derived destructors: stops the worker and waits until it has ended,
    // so that it never runs code of a half-destroyed object.
    void shutdown();

    QAudioDeviceInfo device() const { return m_device; }

private:
    void dropConnections();

    QAudioDeviceInfo m_device;
    QThread m_thread;
    QMetaObject::Connection m_startConnection;
    QMetaObject::Connection m_endConnection;
};
