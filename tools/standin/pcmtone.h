#pragma once

#include <QByteArray>

// Test and stand-in audio: 16 kHz mono s16le PCM.
class PcmTone
{
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kBytesPerMs = 32;

    // A sine tone with short fades at both ends, so that chunks play without clicks.
    static QByteArray tone(int durationMs, int frequencyHz = 440, int amplitude = 8000);
    static QByteArray silence(int durationMs);
};
