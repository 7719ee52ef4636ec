#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// Captures what a playback device plays (its loopback stream), converted by
// the sound system to 16-bit signed little-endian PCM of the rate and channel
// count asked for. One object serves one thread: every call after construction
// must come from the thread that captures. Nothing blocks except open(), whose
// waits are bounded.
class LoopbackCapture
{
public:
    struct Endpoint
    {
        QString name; // what the audio device lists call the playback device
        QString description; // what the user sees
        QString source; // the stream that carries what it plays
        bool isNull() const { return source.isEmpty(); }
    };

    enum class ReadResult {
        Data, // one packet was appended
        Empty, // nothing ready yet
        Failed // no open stream, or the stream broke
    };

    LoopbackCapture();
    ~LoopbackCapture();

    LoopbackCapture(const LoopbackCapture &) = delete;
    LoopbackCapture &operator=(const LoopbackCapture &) = delete;

    // The system's default playback device; null when the sound system cannot
    // be reached.
    Endpoint defaultEndpoint();
    // Every playback device in the sound system's order; ok is false when the
    // sound system could not be asked.
    QList<Endpoint> endpoints(bool *ok = nullptr);

    // Opens the endpoint's loopback stream, buffering up to bufferMs.
    bool open(const Endpoint &endpoint, int sampleRate, int channels, int bufferMs);
    // Appends at most one packet of what has arrived, without waiting.
    ReadResult readPacket(QByteArray &out);
    void close();
    bool isOpen() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
