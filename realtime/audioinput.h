#pragma once

#include "audiocapture.h"

class QAudioInput;
class QIODevice;

// Captures one audio input device (a microphone, or any capture device the
// caller picks) as frames with a level each. Frames that the silence gate
// judges silent are dropped; every frame the device delivers is judged.
class AudioInput : public AudioCapture
{
    Q_OBJECT

public:
    // Frames at or below this level are silence. Even soft speech (peaks at
    // -20 dB) keeps nine in ten of its frames above it, while a quiet room
    // through a microphone stays below it.
    static constexpr int kSilenceLevel = -60;

    AudioInput();
    ~AudioInput() override;

protected:
    void startCapture() override;
    void endCapture() override;
    void timerEvent(QTimerEvent *event) override;

private:
    void readChunk();
    void judgeFrame();

    QAudioInput *m_input = nullptr;
    QIODevice *m_pullDevice = nullptr;
    int m_timerId = 0;
    QByteArray m_chunk;
    int m_chunkFill = 0;
};
