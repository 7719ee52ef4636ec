#pragma once

#include <QByteArray>

// Encodes the service's speech (16 kHz mono 16-bit PCM) as MP3 with LAME,
// so the stand-in answers speech exports with audio a player really decodes.
class Mp3Encoder
{
public:
    // Empty when LAME refuses.
    static QByteArray encode(const QByteArray &pcm, int sampleRate = 16000);
};
