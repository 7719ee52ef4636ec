/*
 * Makes test audio by computing each sample directly; a negative duration counts as zero and gives
 * an empty array.
 */
#include "pcmtone.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

QByteArray PcmTone::tone(int durationMs, int frequencyHz, int amplitude)
{
    const int samples = std::max(0, durationMs) * kSampleRate / 1000;
    // Half the length is the upper limit, so the two fades never overlap: a 5 ms tone has 80
    // samples and fades over 40 at each end.
    const int fade = std::min(samples / 2, kSampleRate / 100); // 10 ms
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        double gain = 1.0;
        if (fade > 0 && i < fade)
            gain = double(i) / fade;
        else if (fade > 0 && i >= samples - fade)
            gain = double(samples - 1 - i) / fade;
        const double value = amplitude * gain * std::sin(2.0 * M_PI * frequencyHz * i / kSampleRate);
        qToLittleEndian<qint16>(qint16(std::lround(value)), pcm.data() + 2 * i);
    }
    return pcm;
}

QByteArray PcmTone::silence(int durationMs)
{
    return QByteArray(std::max(0, durationMs) * kBytesPerMs, '\0');
}
