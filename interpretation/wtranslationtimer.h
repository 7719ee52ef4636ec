#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QMovie;

// The elapsed-time strip of the interpretation window: a sound animation
// that moves while captured sound flows, and the minutes and seconds since
// the conversation started.
class WTranslationTimer : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kAnimation = ":/Kestrin/icon/color_sound.apng";

    explicit WTranslationTimer(QWidget *parent = nullptr);
    ~WTranslationTimer() override;

    // Stopped, "00:00", no animation.
    void resetTimer();
    void setRunning(bool running);
    bool isRunning() const { return m_running; }
    void onSoundPlay(bool play);

    // "mm:ss", the minutes within the hour.
    static QString formatElapsed(qint64 ms);

    QString text() const;
    QMovie *animation() const { return m_movie; }
    bool isAnimating() const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QLabel *m_animationLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QMovie *m_movie = nullptr;
    QElapsedTimer m_elapsed;
    int m_tickTimer = 0;
    bool m_running = false;
};
