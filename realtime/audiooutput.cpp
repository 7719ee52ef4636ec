#include "audiooutput.h"

#include "aidebug.h"
#include "pcmformat.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QTimer>

#include <utility>

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput()
{
    release();
    // Destroying a running thread aborts the process; a worker that outlived
    // the bounded wait still has to end first.
    m_thread.wait();
}

void AudioOutput::init()
{
    m_device = QAudioDeviceInfo::defaultOutputDevice();
    connect(this, &AudioOutput::start_speaker, this, &AudioOutput::StartSpeakerInternal);
    connect(this, &AudioOutput::end_speaker, this, &AudioOutput::EndSpeakerInternal);
    connect(this, &AudioOutput::write_output_data, this, &AudioOutput::appendData);
    moveToThread(&m_thread);
}

void AudioOutput::StartSpeaker(const QAudioDeviceInfo &device)
{
    AiDebug::trace(QStringLiteral("StartSpeaker info..................."));
    // An end still on its way would close this start's output as soon as it
    // opened; let the old worker finish first.
    if (m_state == State::Closing)
        m_thread.wait(kStopWaitMs);
    if (m_state == State::Opening || m_state == State::Open)
        return;
    m_state = State::Opening;
    m_stopRequested = false;
    m_device = device;
    if (!m_thread.isRunning())
        m_thread.start(QThread::InheritPriority);
    emit start_speaker();
}

void AudioOutput::StartSpeakerInternal()
{
    if (m_output)
        return;
    m_output = new QAudioOutput(m_device, PcmFormat::audioFormat(), this);
    // PulseAudio starts a stream only once its buffer is full: a device buffer
    // of one minimal write lets every write play at once instead of waiting
    // for the next utterance.
    m_output->setBufferSize(kMinWriteBytes);
    m_pushDevice = m_output->start();
    if (!m_pushDevice) {
        EndSpeakerInternal();
        return;
    }
    m_output->setVolume(0.9);
    // A stop asked for while this start waited in the queue stays asked for.
    State expected = State::Opening;
    m_state.compare_exchange_strong(expected, State::Open);
    AiDebug::trace(QStringLiteral("StartSpeakerInternal create audioOutput ok..."));
    // What was handed over before the output opened plays now.
    writeQueue();
}

void AudioOutput::requestEnd()
{
    m_state = State::Closing;
    m_stopRequested = true;
    emit end_speaker();
}

void AudioOutput::EndSpeaker()
{
    AiDebug::trace(QStringLiteral("end_speaker req"));
    if (m_state == State::Opening || m_state == State::Open)
        requestEnd();
}

void AudioOutput::EndSpeakerInternal()
{
    m_state = State::Closing;
    m_queue.clear();
    // The sound server's output runs this thread's event loop while it is
    // destroyed: a second end or a write queued behind this one must find no
    // output, not this half-deleted one.
    QAudioOutput *output = std::exchange(m_output, nullptr);
    m_pushDevice = nullptr;
    if (output) {
        AiDebug::trace(QStringLiteral("EndSpeakerInternal end audio output"));
        output->setVolume(0);
        output->reset();
        output->stop();
        delete output;
    }
    m_thread.quit();
}

void AudioOutput::release()
{
    if (!m_thread.isRunning())
        return;
    AiDebug::trace(QStringLiteral("end_speaker req"));
    requestEnd();
    // Not told to quit after the wait: that would skip the queued end and
    // leave the device open; the worker ends by itself once it is free.
    m_thread.wait(kStopWaitMs);
}

void AudioOutput::writeData(const QByteArray &data)
{
    emit write_output_data(data);
}

void AudioOutput::setPlayEnabled(bool on)
{
    m_playEnabled = on;
    if (!on) {
        AiDebug::trace(QStringLiteral("close volume"));
        // What waits in the queue is dropped too, not played once it is back on.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_playEnabled)
                    m_queue.clear();
            },
            Qt::QueuedConnection);
    }
}

void AudioOutput::appendData(const QByteArray &data)
{
    m_queue.append(data);
    // Written once the pieces already waiting in the event queue have joined
    // it, so that a short last piece goes out with the rest.
    if (m_writePending)
        return;
    m_writePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_writePending = false;
            writeQueue();
        },
        Qt::QueuedConnection);
}

void AudioOutput::writeQueue()
{
    if (!m_playEnabled)
        m_queue.clear();
    if (m_queue.size() < kMinWriteBytes || !m_output)
        return;

    // Writes the whole queue, waiting while the device buffer is full; what
    // arrives meanwhile waits in the event queue. Pieces may split a sample,
    // but the device takes whole samples only: a split one's first byte waits
    // for the rest.
    const int whole = m_queue.size() - m_queue.size() % PcmFormat::kBytesPerSample;
    const int period = qMax(1, m_output->periodSize());
    int written = 0;
    bool complete = true;
    QElapsedTimer stalled;
    while (written < whole) {
        if (!m_playEnabled || m_stopRequested || !m_pushDevice) {
            complete = false;
            break;
        }
        const int free = m_output->bytesFree();
        qint64 count = 0;
        if (free >= period) {
            const int room = free - free % PcmFormat::kBytesPerSample;
            count = m_pushDevice->write(m_queue.constData() + written, qMin(whole - written, room));
            if (count < 0) {
                complete = false;
                break;
            }
        }
        if (count > 0) {
            written += int(count);
            stalled.invalidate();
            continue;
        }
        // No room while the device plays what it holds; room that never comes
        // means the device is gone, suspended or hung.
        if (!stalled.isValid()) {
            stalled.start();
        } else if (stalled.elapsed() > m_stallTimeoutMs) {
            AiDebug::trace(
                QStringLiteral("audio output takes no data, dropping %1 bytes").arg(m_queue.size() - written));
            complete = false;
            break;
        }
        // Sleeps for half the time until a period's room should be free, so the
        // device never runs dry while this waits; yielding instead kept a core
        // busy for the whole length of the sound.
        QThread::msleep(qMax(1, (period - qMax(free, 0)) / PcmFormat::kBytesPerMs / 2));
    }
    if (complete) {
        m_queue.remove(0, whole);
        if (written > 0) {
            m_freeAfterWrite = m_output->bytesFree();
            QTimer::singleShot(kStartCheckMs, this, &AudioOutput::startIfHeld);
        }
    } else {
        m_queue.clear();
    }
}

void AudioOutput::startIfHeld()
{
    if (!m_output || !m_pushDevice)
        return;
    // PulseAudio holds back a stream that ran dry until its buffer is full
    // again, so the short end of an utterance would wait for the next one.
    // Nothing was played since the last write: fill up with silence.
    const int free = m_output->bytesFree();
    if (free > 0 && free == m_freeAfterWrite && free < m_output->bufferSize()) {
        const QByteArray silence(free - free % PcmFormat::kBytesPerSample, '\0');
        m_pushDevice->write(silence);
    }
}
