#pragma once

#include "wconformdlg.h"
#include "toastcollector.h"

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
