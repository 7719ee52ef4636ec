#include "qaudioplayer.h"

#include <QUrl>

QAudioPlayer::QAudioPlayer(QObject *parent)
    : QObject(parent)
{
}

QAudioPlayer::~QAudioPlayer()
{
    delete m_player;
}

QAudioPlayer *QAudioPlayer::instance()
{
    static QAudioPlayer *const shared = new QAudioPlayer;
    return shared;
}

QMediaPlayer *QAudioPlayer::player()
{
    // Made with the first sample played: a media player loads the media
    // framework and its plug-ins, megabytes a user who plays nothing never
    // needs, while every voice page asks for the shared player when built.
    if (!m_player) {
        m_player = new QMediaPlayer;
        connect(m_player, &QMediaPlayer::stateChanged, this, &QAudioPlayer::onStateChanged, Qt::DirectConnection);
        connect(m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this, &QAudioPlayer::onError,
                Qt::DirectConnection);
    }
    return m_player;
}

void QAudioPlayer::play(const QString &url)
{
    player();
    if (m_player->state() == QMediaPlayer::PlayingState) {
        m_interrupted = 1;
        m_player->stop();
    } else {
        m_interrupted = 0;
    }
    m_stopSignalled = false;
    m_player->setMedia(QUrl(url, QUrl::TolerantMode));
    m_player->play();
}

void QAudioPlayer::onStateChanged(QMediaPlayer::State state)
{
    if (state == QMediaPlayer::StoppedState && m_interrupted == 0)
        signalStop();
    m_interrupted = 0;
}

void QAudioPlayer::onError()
{
    // A URL that cannot be played leaves the player stopped without any state
    // change, so without this the page would wait for an end forever.
    if (m_player->state() == QMediaPlayer::StoppedState && m_interrupted == 0)
        signalStop();
}

void QAudioPlayer::signalStop()
{
    if (m_stopSignalled)
        return;
    m_stopSignalled = true;
    emit sig_playStop();
}
