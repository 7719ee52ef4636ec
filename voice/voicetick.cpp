#include "voicetick.h"

#include <QLabel>
#include <QMovie>

QLabel *VoiceTick::create(QWidget *card, int x, int y, QMovie **movie)
{
    auto *label = new QLabel(card);
    label->setObjectName(QStringLiteral("lb_tick"));
    label->setGeometry(x, y, 15, 16);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("background:transparent; border:none;"));
    label->setScaledContents(true);
    // The format is read from the data: the file is an animation Qt can read
    // under the name the card asks for.
    *movie = new QMovie(QStringLiteral(":/Kestrin/icon/voice_tick.apng"), QByteArray(), label);
    label->setMovie(*movie);
    label->raise();
    showStill(*movie);
    return label;
}

void VoiceTick::showStill(QMovie *movie)
{
    movie->start();
    movie->stop();
}
