/*
 * Shares three lists between the capture's thread, which appends through the direct connections,
 * and the test, which reads them. Each method holds the one mutex throughout, and the getters
 * return copies, so a result stays as it was while recording goes on.
 */
#include "framerecorder.h"

#include <QMutexLocker>

QList<QByteArray> FrameRecorder::frames() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

QByteArray FrameRecorder::joined() const
{
    QMutexLocker lock(&m_mutex);
    QByteArray all;
    // Joined under a single lock, so the bytes are those of one moment.
    for (const QByteArray &frame : m_frames)
        all += frame;
    return all;
}

QList<int> FrameRecorder::levels() const
{
    QMutexLocker lock(&m_mutex);
    return m_levels;
}

QList<bool> FrameRecorder::soundPlays() const
{
    QMutexLocker lock(&m_mutex);
    return m_soundPlays;
}

int FrameRecorder::frameCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames.size();
}

int FrameRecorder::levelCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_levels.size();
}

void FrameRecorder::clear()
{
    // One lock for all three lists: no slot can append between the clearing of one and the next.
    QMutexLocker lock(&m_mutex);
    m_frames.clear();
    m_levels.clear();
    m_soundPlays.clear();
}

void FrameRecorder::onFrame(const QByteArray &frame)
{
    QMutexLocker lock(&m_mutex);
    m_frames << frame;
}

void FrameRecorder::onLevel(int level)
{
    QMutexLocker lock(&m_mutex);
    m_levels << level;
}

void FrameRecorder::onSoundPlay(bool play)
{
    QMutexLocker lock(&m_mutex);
    m_soundPlays << play;
}
