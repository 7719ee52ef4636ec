/*
 * Encodes one whole buffer of mono samples in a single pass: LAME is set up, takes all samples in
 * one call, and is then flushed. Any step that fails gives an empty array, never partial audio.
 */
#include "mp3encoder.h"

#include <lame.h>

#include <memory>
#include <vector>

QByteArray Mp3Encoder::encode(const QByteArray &pcm, int sampleRate)
{
    const std::unique_ptr<lame_global_flags, int (*)(lame_global_flags *)> lame(lame_init(), lame_close);
    if (!lame)
        return {};
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 32);
    lame_set_quality(lame.get(), 7);
    if (lame_init_params(lame.get()) < 0)
        return {};

    // Two bytes make one sample, so 32000 bytes are 16000 samples and get a 27200-byte buffer.
    const int samples = int(pcm.size() / 2);
    // LAME's bound for one call: 1.25 * samples + 7200 bytes.
    std::vector<unsigned char> out(size_t(samples) * 5 / 4 + 7200);
    auto *input = reinterpret_cast<short *>(const_cast<char *>(pcm.constData()));
    const int written = lame_encode_buffer(lame.get(), input, input, samples, out.data(), int(out.size()));
    if (written < 0)
        return {};
    QByteArray mp3(reinterpret_cast<const char *>(out.data()), written);
    // LAME keeps the last samples back until it is flushed; without this the speech would lose its
    // end.
    std::vector<unsigned char> tail(7200);
    const int flushed = lame_encode_flush(lame.get(), tail.data(), int(tail.size()));
    if (flushed < 0)
        return {};
    mp3.append(reinterpret_cast<const char *>(tail.data()), flushed);
    return mp3;
}
