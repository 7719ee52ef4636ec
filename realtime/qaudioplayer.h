#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QString>

// Plays a media URL (a voice sample) on the GUI thread and tells when the
// playback ended by itself, also when the player gave up on the URL;
// replacing a running playback tells nothing.
class QAudioPlayer : public QObject
{
    Q_OBJECT

public:
    explicit QAudioPlayer(QObject *parent = nullptr);
    ~QAudioPlayer() override;

    // The shared player of the voice pages, kept for the life of the process.
    static QAudioPlayer *instance();

    void play(const QString &url);

signals:
    void sig_playStop();

private:
    QMediaPlayer *player();
    void onStateChanged(QMediaPlayer::State state);
    void onError();
    void signalStop();

    QMediaPlayer *m_player = nullptr;
    int m_interrupted = 0;
    bool m_stopSignalled = false; // once per play
};
