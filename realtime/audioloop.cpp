/*
 * Captures what an output device plays, as frames of fixed size. startCapture() finds and opens
 * the endpoint, then a timer on the worker thread drains the waiting packets into a buffer, from
 * which whole frames are cut. Unlike AudioInput it has no silence gate: each frame is sent on,
 * whatever its level.
 */
#include "audioloop.h"

#include "pcmlevel.h"

#include <QTimerEvent>

const QString AudioLoop::kDefaultOutputDevice = QStringLiteral("Default Output Device");

AudioLoop::AudioLoop() = default;

AudioLoop::~AudioLoop()
{
    shutdown();
}

LoopbackCapture::Endpoint AudioLoop::findDevice()
{
    return findEndpoint(m_capture, device().deviceName());
}

LoopbackCapture::Endpoint AudioLoop::findEndpoint(LoopbackCapture &capture, const QString &name)
{
    if (name == kDefaultOutputDevice)
        return capture.defaultEndpoint();
    // Two passes, so that an exact name anywhere in the list wins over a description that matches
    // earlier.
    const QList<LoopbackCapture::Endpoint> endpoints = capture.endpoints();
    for (const LoopbackCapture::Endpoint &endpoint : endpoints) {
        if (endpoint.name == name)
            return endpoint;
    }
    for (const LoopbackCapture::Endpoint &endpoint : endpoints) {
        if (endpoint.description == name)
            return endpoint;
    }
    return {};
}

void AudioLoop::startCapture()
{
    if (m_capture.isOpen())
        return;
    // Bytes left from an earlier capture are not this one's sound.
    m_buffer.clear();
    m_endpoint = findDevice();
    if (m_endpoint.isNull() || !m_capture.open(m_endpoint, kSampleRate, 1, kBufferMs)) {
        // A failed start must also end the worker's event loop; otherwise the thread would count
        // as running and StartMic would ignore later starts.
        endCapture();
        return;
    }
    m_timerId = startTimer(kPollMs, Qt::PreciseTimer);
}

void AudioLoop::endCapture()
{
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    m_capture.close();
    m_endpoint = {};
    finishCapture();
}

void AudioLoop::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId && m_timerId != 0)
        readPackets();
    else
        AudioCapture::timerEvent(event);
}

void AudioLoop::readPackets()
{
    while (m_capture.readPacket(m_buffer) == LoopbackCapture::ReadResult::Data) {
    }
    int at = 0;
    for (; at + kFrameBytes <= m_buffer.size(); at += kFrameBytes) {
        const QByteArray frame = m_buffer.mid(at, kFrameBytes);
        emit volumeLevel(PcmLevel::level(frame));
        emit audioInput(frame);
        emit soundPlay(true);
    }
    // Packets need not end on a frame boundary: of two and a half frames, two are sent and the
    // half waits for the next poll.
    m_buffer.remove(0, at);
}
