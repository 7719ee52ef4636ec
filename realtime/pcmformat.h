#pragma once

#include <QAudioFormat>

// The one sound format of the program: 16 kHz, one channel, 16-bit signed
// little-endian PCM, captured and sent in frames of 1280 bytes (40 ms).
class PcmFormat
{
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kBytesPerSample = 2;
    static constexpr int kBytesPerMs = kSampleRate * kBytesPerSample / 1000;
    static constexpr int kFrameBytes = 40 * kBytesPerMs;

    static QAudioFormat audioFormat();
};
