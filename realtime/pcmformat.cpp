/*
 * Describes the program's sound format to Qt; the sample size counts bits and must match
 * kBytesPerSample.
 */
#include "pcmformat.h"

QAudioFormat PcmFormat::audioFormat()
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}
