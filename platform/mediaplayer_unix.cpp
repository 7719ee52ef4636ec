/*
 * Wraps a QMediaPlayer as the system's MediaPlayer and lets a registered factory take its place.
 * Calls pass straight through, while state changes and errors come back as MediaPlayer's own
 * signals. create() looks at the process-wide factory at each call, so setFactory() affects only
 * players created afterwards.
 */
#include "mediaplayer.h"

#include <QMediaPlayer>
#include <QUrl>

namespace {

// QMediaPlayer with GStreamer behind it; without an MP3 decoder it stays
// loading and never reports, so a failure to start is only seen as no
// Playing state.
class SystemMediaPlayer : public MediaPlayer
{
public:
    SystemMediaPlayer()
    {
        connect(&m_player, &QMediaPlayer::stateChanged, this,
                [this](QMediaPlayer::State state) { emit stateChanged(convert(state)); });
        connect(&m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
                [this](QMediaPlayer::Error) { emit failed(m_player.errorString()); });
    }

    void setFile(const QString &path) override { m_player.setMedia(QUrl::fromLocalFile(path)); }
    void setVolume(int volume) override { m_player.setVolume(volume); }
    void play() override { m_player.play(); }
    void stop() override { m_player.stop(); }
    State state() const override { return convert(m_player.state()); }

private:
    static State convert(QMediaPlayer::State state)
    {
        // Without a default label the compiler can warn when a QMediaPlayer state is not handled.
        switch (state) {
        case QMediaPlayer::PlayingState:
            return PlayingState;
        case QMediaPlayer::PausedState:
            return PausedState;
        case QMediaPlayer::StoppedState:
            break;
        }
        return StoppedState;
    }

    QMediaPlayer m_player;
};

// The static inside the function is built on first use, so setFactory() works even during static
// initialisation.
MediaPlayer::Factory &factory()
{
    static MediaPlayer::Factory f;
    return f;
}

} // namespace

MediaPlayer::MediaPlayer(QObject *parent)
    : QObject(parent)
{
}

MediaPlayer::~MediaPlayer() = default;

std::unique_ptr<MediaPlayer> MediaPlayer::create()
{
    if (factory())
        return factory()();
    return std::make_unique<SystemMediaPlayer>();
}

void MediaPlayer::setFactory(Factory f)
{
    factory() = std::move(f);
}
