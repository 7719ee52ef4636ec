/*
 * Measures loudness in decibels from the mean absolute sample, where 32768 is 0 dB; silence and
 * empty input give kFloor.
 */
#include "pcmlevel.h"

#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstdlib>

int PcmLevel::level(const QByteArray &pcm)
{
    return level(pcm.constData(), pcm.size());
}

int PcmLevel::level(const char *data, int size)
{
    const int samples = size / 2;
    if (samples <= 0)
        return kFloor;
    std::int64_t sum = 0;
    for (int i = 0; i < samples; ++i)
        sum += std::abs(int(qFromLittleEndian<qint16>(data + 2 * i)));
    const double mean = double(sum) / samples;
    if (mean <= 0.0)
        return kFloor;
    // A mean of 16384 gives about -6.02, cut toward zero to -6.
    const int decibels = int(20.0 * std::log10(mean / 32768.0));
    return decibels < kFloor ? kFloor : decibels;
}
