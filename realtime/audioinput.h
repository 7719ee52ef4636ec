#pragma once

#include "audiocapture.h"

class QAudioInput;
class QIODevice;

// Captures one audio input device (a microphone, or any capture device the
// caller picks) as frames with a level each. Frames that the silence gate
// judges silent are dropped; every frame the device delivers is judged.
// It reads whenever the device reports data ready (every 20 ms with
// PulseAudio): polling on a 1 ms timer cost six times the CPU.
class AudioInput : public AudioCapture
{
    Q_OBJECT

public:
    // Frames at or below this level are silence. Speech at an ordinary level
    // keeps nearly all its frames above it and soft speech (peaks at -20 dB)
    // well over four in five, while a quiet room through a microphone stays
    // below it.
    static constexpr int kSilenceLevel = -60;

    AudioInput();
    ~AudioInput() override;

protected:
    void startCapture() override;
    void endCapture() override;

private:
    void readChunk();
    void judgeFrame();

    QAudioInput *m_input = nullptr;
    QIODevice *m_pullDevice = nullptr;
    QByteArray m_chunk;
    int m_chunkFill = 0;
};
