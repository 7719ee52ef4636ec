/*
 * Plays PCM through a QAudioOutput that pulls from the caller's device, behind an interface whose
 * implementation a factory can replace. AudioOutputSink makes the output at the first start() and
 * keeps it for later ones; until then suspend(), resume() and stop() do nothing and the state is
 * stopped. Qt's audio states pass through fromAudio() before they are emitted or returned.
 */
#include "pcmsink.h"

#include <QAudioFormat>
#include <QAudioOutput>
#include <QIODevice>

namespace {

PcmSink::State fromAudio(QAudio::State state)
{
    switch (state) {
    case QAudio::ActiveState:
        return PcmSink::ActiveState;
    case QAudio::SuspendedState:
        return PcmSink::SuspendedState;
    case QAudio::IdleState:
        return PcmSink::IdleState;
    // Covers QAudio's StoppedState and states with no counterpart here, such as InterruptedState.
    default:
        return PcmSink::StoppedState;
    }
}

class AudioOutputSink : public PcmSink
{
public:
    ~AudioOutputSink() override { release(); }

    void start(QIODevice *source) override
    {
        if (!m_output)
            create();
        m_output->start(source);
    }
    void suspend() override
    {
        if (m_output)
            m_output->suspend();
    }
    void resume() override
    {
        if (m_output)
            m_output->resume();
    }
    void stop() override
    {
        if (m_output)
            m_output->stop();
    }
    State state() const override { return m_output ? fromAudio(m_output->state()) : StoppedState; }
    void setNotifyInterval(int intervalMs) override
    {
        // Kept even when there is no output yet, so an interval set before the first start() is
        // applied in create().
        m_notifyMs = intervalMs;
        if (m_output)
            m_output->setNotifyInterval(intervalMs);
    }

private:
    // The output is made on first use: a window that never plays holds no
    // stream on the sound server.
    void create()
    {
        QAudioFormat format;
        format.setSampleRate(kSampleRate);
        format.setChannelCount(1);
        format.setSampleSize(16);
        format.setSampleType(QAudioFormat::SignedInt);
        format.setByteOrder(QAudioFormat::LittleEndian);
        format.setCodec(QStringLiteral("audio/pcm"));
        // The output has no parent; release() is what disposes of it.
        m_output = new QAudioOutput(format);
        m_output->setNotifyInterval(m_notifyMs);
        connect(m_output, &QAudioOutput::stateChanged, this,
                [this](QAudio::State state) { emit stateChanged(fromAudio(state)); });
        connect(m_output, &QAudioOutput::notify, this, &PcmSink::notify);
    }

    void release()
    {
        if (!m_output)
            return;
        // Disconnecting comes before stop(), whose state change would otherwise be emitted from an
        // object that is being destroyed.
        disconnect(m_output, nullptr, this, nullptr);
        m_output->stop();
        // The PulseAudio output's destructor runs the event loop; deleted
        // from inside a window's destructor it would deliver events to the
        // half-destroyed window. Later, from the loop, it is harmless.
        m_output->deleteLater();
        m_output = nullptr;
    }

    QAudioOutput *m_output = nullptr;
    int m_notifyMs = 1000;
};

PcmSink::Factory &factory()
{
    static PcmSink::Factory registered;
    return registered;
}

} // namespace

PcmSink::PcmSink(QObject *parent)
    : QObject(parent)
{
    // Registers the type under the name used in the signal, so that the state can travel through
    // queued connections.
    qRegisterMetaType<PcmSink::State>("PcmSink::State");
}

PcmSink::~PcmSink() = default;

std::unique_ptr<PcmSink> PcmSink::create()
{
    if (factory())
        return factory()();
    return std::make_unique<AudioOutputSink>();
}

void PcmSink::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}
