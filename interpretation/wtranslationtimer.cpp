/*
 * Shows the minutes and seconds since a conversation began, next to an animation that moves while
 * sound is reported. setRunning starts or clears both parts, and onSoundPlay moves or halts the
 * movie only within a running conversation. One timer ticks for the widget's whole life and
 * refreshes the text while running.
 */
#include "wtranslationtimer.h"

#include "streamingclients.h"
#include "translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QTimerEvent>

WTranslationTimer::WTranslationTimer(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(5, 0, 5, 0);
    m_animationLabel = new QLabel(this);
    m_animationLabel->setObjectName(QStringLiteral("lb_animation"));
    // Narrow enough that the toolbar keeps the clock beside it in English.
    m_animationLabel->setMinimumSize(270, 36);
    m_animationLabel->setMaximumSize(392, 36);
    m_animationLabel->setStyleSheet(
        QStringLiteral("border:1px solid;border-radius:8px;border-color:rgba(255,255,255,50%);"));
    QSizePolicy policy = m_animationLabel->sizePolicy();
    policy.setVerticalStretch(1);
    m_animationLabel->setSizePolicy(policy);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("lb_elapsed"));
    m_textLabel->setStyleSheet(QStringLiteral("color:#FFFFFF; font:14px"));
    m_textLabel->setText(QStringLiteral("00:00"));
    layout->addWidget(m_animationLabel);
    layout->addWidget(m_textLabel);

    // No format given: the reader recognises the animation by its content.
    m_movie = new QMovie(QString::fromLatin1(kAnimation), QByteArray(), this);
    m_movie->setCacheMode(QMovie::CacheAll);

    if (Translation *client = StreamingClients::instance()->translation())
        connect(client, &Translation::soundPlay, this, &WTranslationTimer::onSoundPlay);
    // Ten ticks a second keep the displayed second at most about a tenth late, so a coarse timer
    // is enough.
    m_tickTimer = startTimer(100, Qt::CoarseTimer);
}

WTranslationTimer::~WTranslationTimer() = default;

// Hours are dropped: 3725000 ms is 3725 s, 62 whole minutes and 5 s, shown as "02:05".
QString WTranslationTimer::formatElapsed(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString WTranslationTimer::text() const
{
    return m_textLabel->text();
}

bool WTranslationTimer::isAnimating() const
{
    return m_movie->state() == QMovie::Running;
}

void WTranslationTimer::resetTimer()
{
    setRunning(false);
}

void WTranslationTimer::setRunning(bool running)
{
    if (running) {
        // Calling this while already running starts the count from zero again.
        m_elapsed.restart();
        m_running = true;
        // In place, still: it moves only while sound flows.
        m_animationLabel->setMovie(m_movie);
        m_movie->jumpToFrame(0);
        return;
    }
    m_running = false;
    m_movie->stop();
    m_textLabel->setText(QStringLiteral("00:00"));
    // The label must let go of the movie, or its last frame would stay visible.
    m_animationLabel->setMovie(nullptr);
    m_animationLabel->clear();
}

// Sound reported after the end cannot restart the animation, and repeated reports of the same
// value change nothing.
void WTranslationTimer::onSoundPlay(bool play)
{
    if (play && m_running) {
        if (m_movie->state() != QMovie::Running)
            m_movie->start();
    } else {
        m_movie->stop();
    }
}

void WTranslationTimer::timerEvent(QTimerEvent *event)
{
    // Timers other than the clock's own belong to the base class.
    if (event->timerId() != m_tickTimer) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_running)
        m_textLabel->setText(formatElapsed(m_elapsed.elapsed()));
}
