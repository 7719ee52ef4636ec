#include "audiocapture.h"

AudioCapture::~AudioCapture()
{
    // Derived destructors have stopped the worker already.
    Q_ASSERT(!m_thread.isRunning());
}

void AudioCapture::init()
{
    moveToThread(&m_thread);
}

void AudioCapture::StartMic(const QAudioDeviceInfo &device)
{
    if (m_thread.isRunning())
        return;
    m_device = device;
    m_thread.start(QThread::InheritPriority);
    // A capture that failed to start ended its thread without EndMic; its
    // connections are still there and would otherwise pile up.
    dropConnections();
    m_startConnection = connect(this, &AudioCapture::start_mic, this, [this] { startCapture(); });
    m_endConnection = connect(this, &AudioCapture::end_mic, this, [this] { endCapture(); });
    emit start_mic();
}

void AudioCapture::EndMic()
{
    if (!m_thread.isRunning())
        return;
    emit end_mic();
    // A worker held up inside the sound system past the wait is not told to
    // quit: that would skip the queued end and leave the device open. It
    // closes the device and ends by itself once it is free again.
    m_thread.wait(kStopWaitMs);
    dropConnections();
    emit soundPlay(false);
}

void AudioCapture::release()
{
    EndMic();
}

bool AudioCapture::isRunning() const
{
    return m_thread.isRunning();
}

void AudioCapture::finishCapture()
{
    m_thread.quit();
}

void AudioCapture::shutdown()
{
    release();
    // A worker stuck past the bounded wait still has to end before the object
    // goes: destroying a running thread aborts the process.
    m_thread.wait();
}

void AudioCapture::dropConnections()
{
    disconnect(m_startConnection);
    disconnect(m_endConnection);
}
