#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Plays one local media file (MP3, WAV) on the default output device.
class MediaPlayer : public QObject
{
    Q_OBJECT

public:
    enum State { StoppedState, PlayingState, PausedState };
    Q_ENUM(State)

    using Factory = std::function<std::unique_ptr<MediaPlayer>()>;

    ~MediaPlayer() override;

    // Replaces what was loaded; playback stops.
    virtual void setFile(const QString &path) = 0;
    // 0 to 100.
    virtual void setVolume(int volume) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;

    // A new player: the registered factory's, else the system's.
    static std::unique_ptr<MediaPlayer> create();
    // An empty factory goes back to the system's.
    static void setFactory(Factory factory);

signals:
    void stateChanged(MediaPlayer::State state);
    // The file cannot be played (unreadable, no decoder, no device).
    void failed(QString message);

protected:
    explicit MediaPlayer(QObject *parent = nullptr);
};
