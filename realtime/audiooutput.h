#pragma once

#include "pcmformat.h"

#include <QAudioDeviceInfo>
#include <QByteArray>
#include <QObject>
#include <QThread>

#include <atomic>

class QAudioOutput;
class QIODevice;

// Plays 16 kHz mono 16-bit signed little-endian PCM on a chosen output device
// from a worker thread of its own. Data handed over while playing is switched
// off is thrown away. It writes as data arrives: a 1 ms polling timer cost 2 %
// of a core while there was nothing to play.
class AudioOutput : public QObject
{
    Q_OBJECT

public:
    // Less than this (40 ms of sound) waits for more before it is written.
    static constexpr int kMinWriteBytes = PcmFormat::kFrameBytes;
    static constexpr int kStopWaitMs = 1000;
    static constexpr int kDefaultStallTimeoutMs = 2000;
    // After a write, how long the device may hold it without playing before
    // it is started; more than twice its buffer.
    static constexpr int kStartCheckMs = 100;

    AudioOutput();
    ~AudioOutput() override;

    void init();
    // Ignored while an output is open or opening: it keeps its device.
    void StartSpeaker(const QAudioDeviceInfo &device);
    void EndSpeaker();
    void release();
    void writeData(const QByteArray &data);
    // Any thread.
    void setPlayEnabled(bool on);
    bool isPlayEnabled() const { return m_playEnabled; }
    bool isOpen() const { return m_state == State::Open; }
    bool isRunning() const { return m_thread.isRunning(); }
    // A write gives up on a device that has taken nothing for this long and
    // drops the rest of what it was writing.
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }

signals:
    void end_speaker();
    void start_speaker();
    void write_output_data(QByteArray data);

public slots:
    void EndSpeakerInternal();

private:
    enum class State { Closed, Opening, Open, Closing };

    void StartSpeakerInternal();
    void appendData(const QByteArray &data);
    void writeQueue();
    void startIfHeld();
    void requestEnd();

    QAudioDeviceInfo m_device;
    QAudioOutput *m_output = nullptr;
    QIODevice *m_pushDevice = nullptr;
    QThread m_thread;
    QByteArray m_queue;
    bool m_writePending = false;
    int m_freeAfterWrite = 0;
    std::atomic_bool m_playEnabled { true };
    std::atomic<State> m_state { State::Closed };
    // Lets a write that waits for the device give up when the owner stops.
    std::atomic_bool m_stopRequested { false };
    std::atomic_int m_stallTimeoutMs { kDefaultStallTimeoutMs };
};
