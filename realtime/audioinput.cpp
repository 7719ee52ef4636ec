#include "audioinput.h"

#include "pcmformat.h"
#include "pcmlevel.h"

#include <QAudioInput>

#include <utility>

AudioInput::AudioInput()
    : m_chunk(kFrameBytes, Qt::Uninitialized)
{
}

AudioInput::~AudioInput()
{
    shutdown();
}

void AudioInput::startCapture()
{
    if (m_input)
        return;
    // A partial frame left from an earlier capture is not this one's sound.
    m_chunkFill = 0;

    m_input = new QAudioInput(device(), PcmFormat::audioFormat(), this);
    m_input->setBufferSize(kFrameBytes);
    m_pullDevice = m_input->start();
    if (!m_pullDevice) {
        endCapture();
        return;
    }
    connect(m_pullDevice, &QIODevice::readyRead, this, &AudioInput::readChunk);
}

void AudioInput::endCapture()
{
    // The sound server's input runs the event loop while it is destroyed: an
    // end or start delivered meanwhile must find no input, not this one.
    QAudioInput *input = std::exchange(m_input, nullptr);
    m_pullDevice = nullptr;
    if (input) {
        input->stop();
        delete input;
    }
    finishCapture();
}

void AudioInput::readChunk()
{
    // Everything that is ready, each frame judged as soon as it is complete:
    // one ready signal may bring several frames, and any slower pace would
    // fall behind the device and overrun its buffer.
    for (;;) {
        const qint64 read = m_pullDevice->read(m_chunk.data() + m_chunkFill, kFrameBytes - m_chunkFill);
        if (read <= 0)
            return;
        m_chunkFill += int(read);
        if (m_chunkFill == kFrameBytes)
            judgeFrame();
    }
}

void AudioInput::judgeFrame()
{
    const int level = PcmLevel::level(m_chunk);
    emit volumeLevel(level);
    if (level <= kSilenceLevel) {
        emit soundPlay(false);
    } else {
        emit audioInput(QByteArray(m_chunk.constData(), kFrameBytes));
        emit soundPlay(true);
    }
    m_chunkFill = 0;
}
