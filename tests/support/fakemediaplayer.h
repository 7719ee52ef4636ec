#pragma once

#include "mediaplayer.h"

#include <QByteArray>
#include <QFile>
#include <QList>

// A media player that plays nothing: play() reports Playing at once and
// finish() reports the end. It keeps what each file held when it started, so
// a test can check the bytes that would have been heard.
class FakeMediaPlayer : public MediaPlayer
{
public:
    struct Playback
    {
        QString path;
        QByteArray bytes;
        int volume = 0;
    };

    void setFile(const QString &path) override
    {
        if (m_state != StoppedState) {
            m_state = StoppedState;
            emit stateChanged(m_state);
        }
        m_path = path;
    }
    void setVolume(int volume) override { m_volume = volume; }
    void play() override
    {
        QFile file(m_path);
        playbacks.append({ m_path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), m_volume });
        m_state = PlayingState;
        emit stateChanged(m_state);
    }
    void stop() override { finish(); }
    State state() const override { return m_state; }

    void finish()
    {
        if (m_state == StoppedState)
            return;
        m_state = StoppedState;
        emit stateChanged(m_state);
    }

    QList<Playback> playbacks;

private:
    QString m_path;
    int m_volume = 100;
    State m_state = StoppedState;
};

// Makes every new player a FakeMediaPlayer for its lifetime and remembers
// the last one made.
class FakeMediaPlayers
{
public:
    FakeMediaPlayers()
    {
        MediaPlayer::setFactory([this] {
            auto player = std::make_unique<FakeMediaPlayer>();
            last = player.get();
            return std::unique_ptr<MediaPlayer>(std::move(player));
        });
    }
    ~FakeMediaPlayers() { MediaPlayer::setFactory({}); }

    FakeMediaPlayer *last = nullptr;
};
