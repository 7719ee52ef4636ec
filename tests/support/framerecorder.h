#pragma once

#include <QAudioDeviceInfo>
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QTest>
#include <QVector>
#include <QtEndian>

// Collects what a capture emits, straight from its worker thread, in order.
class FrameRecorder : public QObject
{
    Q_OBJECT

public:
    template <typename Capture>
    void attach(Capture *capture)
    {
        connect(capture, &Capture::audioInput, this, &FrameRecorder::onFrame, Qt::DirectConnection);
        connect(capture, &Capture::volumeLevel, this, &FrameRecorder::onLevel, Qt::DirectConnection);
        connect(capture, &Capture::soundPlay, this, &FrameRecorder::onSoundPlay, Qt::DirectConnection);
    }

    QList<QByteArray> frames() const;
    QByteArray joined() const;
    QList<int> levels() const;
    QList<bool> soundPlays() const;
    int frameCount() const;
    int levelCount() const;
    void clear();

private:
    void onFrame(const QByteArray &frame);
    void onLevel(int level);
    void onSoundPlay(bool play);

    mutable QMutex m_mutex;
    QList<QByteArray> m_frames;
    QList<int> m_levels;
    QList<bool> m_soundPlays;
};

// A capture with its recorder, started and stopped by the test.
template <typename Capture>
class RecordedCapture
{
public:
    RecordedCapture()
    {
        capture.init();
        recorder.attach(&capture);
    }

    // Starts and waits until the first frame was judged: the capture is live.
    bool start(const QAudioDeviceInfo &device, int timeoutMs = 5000)
    {
        capture.StartMic(device);
        return QTest::qWaitFor([this] { return recorder.levelCount() > 0; }, timeoutMs);
    }

    // Stops and returns everything handed on, as samples.
    QVector<qint16> stop()
    {
        capture.EndMic();
        return heard();
    }

    QVector<qint16> heard() const
    {
        const QByteArray pcm = recorder.joined();
        QVector<qint16> samples(pcm.size() / 2);
        for (int i = 0; i < samples.size(); ++i)
            samples[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
        return samples;
    }

    Capture capture;
    FrameRecorder recorder;
};
