#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>

// Collects what a capture emits, straight from its worker thread, in order.
class FrameRecorder : public QObject
{
    Q_OBJECT

public:
    template<typename Capture>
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
