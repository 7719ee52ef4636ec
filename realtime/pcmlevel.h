#pragma once

#include <QByteArray>

// Loudness of a piece of 16-bit signed little-endian PCM in whole decibels
// below full scale: 20 * log10(mean absolute sample / 32768), truncated toward
// zero. Silence, and anything quieter than the floor, reads as the floor, so a
// level is always a small finite number.
class PcmLevel
{
public:
    static constexpr int kFloor = -96;

    static int level(const QByteArray &pcm);
    static int level(const char *data, int size);
};
