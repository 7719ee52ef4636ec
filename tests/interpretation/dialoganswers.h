#pragma once

#include "wconformdlg.h"
#include "wtip.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Answers every confirmation question that runs while it lives, "Sure" or
// "Cancel", and keeps the texts it was asked.
class ConfirmAnswers
{
public:
    explicit ConfirmAnswers(bool sure)
        : m_sure(sure)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<WConformDlg *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            questions << dialog->findChild<QLabel *>(QStringLiteral("lb_content"))->text();
            warnings << dialog->findChild<QLabel *>(QStringLiteral("lb_warn"))->text();
            dialog->findChild<QPushButton *>(m_sure ? QStringLiteral("pb_sure") : QStringLiteral("pb_cancel"))->click();
        });
        m_timer.start();
    }

    QStringList questions;
    QStringList warnings;

private:
    bool m_sure;
    QTimer m_timer;
};

// The toasts shown over window, oldest first; they go with the call.
inline QStringList takeToasts(QWidget *window)
{
    QStringList texts;
    for (WTip *tip : window->findChildren<WTip *>()) {
        texts << tip->text();
        delete tip;
    }
    return texts;
}

// Waits up to timeoutMs for a toast over window, then takes them all.
inline QStringList waitForToasts(QWidget *window, int timeoutMs = 5000)
{
    (void)QTest::qWaitFor([window] { return !window->findChildren<WTip *>().isEmpty(); }, timeoutMs);
    return takeToasts(window);
}
