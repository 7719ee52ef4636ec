#include "qaudioplayer.h"

#include <QUrl>

QAudioPlayer::QAudioPlayer(QObject *parent)
    : QObject(parent)
    , m_player(new QMediaPlayer)
{
    connect(m_player, &QMediaPlayer::stateChanged, this, &QAudioPlayer::onStateChanged, Qt::DirectConnection);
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

void QAudioPlayer::play(const QString &url)
{
    if (m_player->state() == QMediaPlayer::PlayingState) {
        m_interrupted = 1;
        m_player->stop();
    } else {
        m_interrupted = 0;
    }
    m_player->setMedia(QUrl(url, QUrl::TolerantMode));
    m_player->play();
}

void QAudioPlayer::onStateChanged(QMediaPlayer::State state)
{
    if (state == QMediaPlayer::StoppedState && m_interrupted == 0)
        emit sig_playStop();
    m_interrupted = 0;
}
