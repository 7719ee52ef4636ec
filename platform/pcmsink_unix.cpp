#include "pcmsink.h"

#include <QAudioFormat>
#include <QAudioOutput>
#include <QIODevice>

namespace {

PcmSink::State fromAudio(QAudio::State state)
{
    switch (state) {
    case QAudio::ActiveState: return PcmSink::ActiveState;
    case QAudio::SuspendedState: return PcmSink::SuspendedState;
    case QAudio::IdleState: return PcmSink::IdleState;
    default: return PcmSink::StoppedState;
    }
}

class AudioOutputSink : public PcmSink
{
public:
    AudioOutputSink()
    {
        QAudioFormat format;
        format.setSampleRate(kSampleRate);
        format.setChannelCount(1);
        format.setSampleSize(16);
        format.setSampleType(QAudioFormat::SignedInt);
        format.setByteOrder(QAudioFormat::LittleEndian);
        format.setCodec(QStringLiteral("audio/pcm"));
        m_output = new QAudioOutput(format, this);
        connect(m_output, &QAudioOutput::stateChanged, this,
                [this](QAudio::State state) { emit stateChanged(fromAudio(state)); });
        connect(m_output, &QAudioOutput::notify, this, &PcmSink::notify);
    }

    void start(QIODevice *source) override { m_output->start(source); }
    void suspend() override { m_output->suspend(); }
    void resume() override { m_output->resume(); }
    void stop() override { m_output->stop(); }
    State state() const override { return fromAudio(m_output->state()); }
    void setNotifyInterval(int intervalMs) override { m_output->setNotifyInterval(intervalMs); }

private:
    QAudioOutput *m_output = nullptr;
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
