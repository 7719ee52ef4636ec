#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `answer` from inside a modal loop as soon as `find` returns a visible
// window; for dialogs that block the caller until the user answers.
inline void answerWhenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, find, answer] {
        QWidget *window = find();
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(window);
    });
    timer->start();
}

inline void answerWhenShown(QWidget *dialog, std::function<void()> answer)
{
    answerWhenShown([dialog] { return dialog; }, [answer](QWidget *) { answer(); });
}
