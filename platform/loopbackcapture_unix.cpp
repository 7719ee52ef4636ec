/*
 * Records a sink's monitor through one PulseAudio context, connected on demand. Server queries are
 * asynchronous: a callback fills a struct on the caller's stack while finish() runs the main loop
 * until its done flag is set or time runs out. open() builds a record stream on the same context
 * and waits for it to become ready; readPacket() then takes fragments from it. The stream belongs
 * to the context, so close() drops it before disconnecting.
 */
#include "loopbackcapture.h"

#include "pulsecontext.h"

#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/stream.h>

// PulseAudio: a playback device is a sink, and its ".monitor" source carries
// what it plays. The server converts the monitor to the stream's sample format.

namespace {

constexpr int kTimeoutMs = 2000;
// How often, at the least, the server sends what the device played.
constexpr int kPacketMs = 10;

struct SinkListing
{
    QList<LoopbackCapture::Endpoint> endpoints;
    bool done = false;
};

// Called for each sink and a last time with eol non-zero: positive at the end of the list,
// negative on an error. Both end the wait, so an unknown sink name gives a finished request with
// an empty list.
void collectSink(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    auto *listing = static_cast<SinkListing *>(userdata);
    if (eol != 0) {
        listing->done = true;
        return;
    }
    if (!info || !info->name || !info->monitor_source_name)
        return;
    LoopbackCapture::Endpoint endpoint;
    endpoint.name = QString::fromUtf8(info->name);
    endpoint.description = QString::fromUtf8(info->description ? info->description : info->name);
    endpoint.source = QString::fromUtf8(info->monitor_source_name);
    listing->endpoints << endpoint;
}

struct DefaultSink
{
    QByteArray name;
    bool done = false;
};

// Sets done even when info is null; the name then stays empty and defaultEndpoint() returns a null
// endpoint.
void collectServerInfo(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *result = static_cast<DefaultSink *>(userdata);
    if (info && info->default_sink_name)
        result->name = info->default_sink_name;
    result->done = true;
}

} // namespace

struct LoopbackCapture::Private
{
    PulseContext pulse { "Vornelle" };
    pa_stream *stream = nullptr;

    bool ensureConnected() { return pulse.connect(kTimeoutMs); }

    // Runs one introspection request to its end; false when it did not finish.
    bool finish(pa_operation *operation, const bool &done)
    {
        if (!operation)
            return false;
        // done is taken by reference because the callback changes it while the loop runs; a copy
        // would stay false until the timeout. Cancelling after a timeout keeps a late reply from
        // writing to a struct that has left the stack.
        const bool finished = pulse.runUntil([&done] { return done; }, kTimeoutMs);
        if (!finished)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return finished;
    }

    QList<Endpoint> sinks(const char *onlyName, bool *ok)
    {
        SinkListing listing;
        bool finished = false;
        if (ensureConnected()) {
            pa_operation *operation = onlyName
                ? pa_context_get_sink_info_by_name(pulse.context(), onlyName, collectSink, &listing)
                : pa_context_get_sink_info_list(pulse.context(), collectSink, &listing);
            finished = finish(operation, listing.done);
        }
        if (ok)
            *ok = finished;
        // A list cut short by a timeout is discarded, not returned as if it were whole.
        return finished ? listing.endpoints : QList<Endpoint>();
    }

    void dropStream()
    {
        if (!stream)
            return;
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }
};

LoopbackCapture::LoopbackCapture()
    : d(std::make_unique<Private>())
{
}

LoopbackCapture::~LoopbackCapture()
{
    close();
}

LoopbackCapture::Endpoint LoopbackCapture::defaultEndpoint()
{
    if (!d->ensureConnected())
        return {};
    DefaultSink sink;
    if (!d->finish(pa_context_get_server_info(d->pulse.context(), collectServerInfo, &sink), sink.done)
        || sink.name.isEmpty())
        return {};
    const QList<Endpoint> found = d->sinks(sink.name.constData(), nullptr);
    return found.isEmpty() ? Endpoint() : found.first();
}

QList<LoopbackCapture::Endpoint> LoopbackCapture::endpoints(bool *ok)
{
    return d->sinks(nullptr, ok);
}

bool LoopbackCapture::open(const Endpoint &endpoint, int sampleRate, int channels, int bufferMs)
{
    // The earlier stream goes first, so a failed open() leaves the object closed and not on the
    // old endpoint.
    d->dropStream();
    if (endpoint.isNull() || sampleRate <= 0 || channels <= 0 || bufferMs <= 0 || !d->ensureConnected())
        return false;

    pa_sample_spec sampleFormat;
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = uint32_t(sampleRate);
    sampleFormat.channels = uint8_t(channels);
    if (!pa_sample_spec_valid(&sampleFormat))
        return false;

    d->stream = pa_stream_new(d->pulse.context(), "Vornelle loopback", &sampleFormat, nullptr);
    if (!d->stream)
        return false;

    pa_buffer_attr attr;
    // At 16000 Hz mono a second is 32000 bytes, so a bufferMs of 500 gives a maxlength of 16000
    // and the 10 ms fragsize is 320.
    attr.maxlength = uint32_t(pa_usec_to_bytes(pa_usec_t(bufferMs) * 1000, &sampleFormat));
    attr.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(kPacketMs) * 1000, &sampleFormat));
    // uint32_t(-1) leaves a field to the server; these three matter only for playback streams.
    attr.tlength = uint32_t(-1);
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    // Never follow a removed device to another one: the capture would quietly
    // record something else.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    const QByteArray source = endpoint.source.toUtf8();
    if (pa_stream_connect_record(d->stream, source.constData(), &attr, flags) < 0) {
        d->dropStream();
        return false;
    }
    // The connection completes asynchronously. The wait also ends on a state that can no longer
    // become ready, so a refusal is reported at once instead of after the timeout; that is why the
    // state is checked again below.
    pa_stream *stream = d->stream;
    const bool ready = d->pulse.runUntil(
        [stream] {
            const pa_stream_state_t state = pa_stream_get_state(stream);
            return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
        },
        kTimeoutMs);
    if (!ready || pa_stream_get_state(stream) != PA_STREAM_READY) {
        d->dropStream();
        return false;
    }
    return true;
}

LoopbackCapture::ReadResult LoopbackCapture::readPacket(QByteArray &out)
{
    if (!d->stream)
        return ReadResult::Failed;
    // Fetch from the server only when what was fetched before is used up.
    if (pa_stream_readable_size(d->stream) == 0)
        d->pulse.dispatchPending();
    if (!d->pulse.isReady() || pa_stream_get_state(d->stream) != PA_STREAM_READY)
        return ReadResult::Failed;
    const void *data = nullptr;
    size_t length = 0;
    if (pa_stream_peek(d->stream, &data, &length) < 0)
        return ReadResult::Failed;
    // Length 0 means the buffer is empty, and pa_stream_drop() must not be called then.
    if (length == 0)
        return ReadResult::Empty;
    // A hole (no data, a length) is skipped like an empty packet.
    if (data)
        out.append(static_cast<const char *>(data), int(length));
    // Peeking leaves the fragment in the queue and data points into it, so the drop comes after
    // the copy. A hole is dropped too, or the next peek would return it again.
    pa_stream_drop(d->stream);
    return data ? ReadResult::Data : ReadResult::Empty;
}

void LoopbackCapture::close()
{
    d->dropStream();
    d->pulse.disconnect();
}

bool LoopbackCapture::isOpen() const
{
    return d->stream != nullptr;
}
