#pragma once

#include "filedialogprovider.h"

#include <QList>
#include <QStringList>

// Answers every file question with `answer` (empty: the user cancelled)
// and records what was asked; registers itself for its lifetime.
class AnsweringFileDialogs : public FileDialogProvider
{
public:
    struct Question
    {
        QString caption;
        QString path;
        QString filter;
        QString defaultSuffix;
    };

    AnsweringFileDialogs() { FileDialogProvider::setInstance(this); }
    ~AnsweringFileDialogs() override { FileDialogProvider::setInstance(nullptr); }

    QString getSaveFileName(QWidget *, const QString &caption, const QString &path, const QString &filter,
                            const QString &defaultSuffix) override
    {
        questions.append({ caption, path, filter, defaultSuffix });
        return answer;
    }
    QString getOpenFileName(QWidget *, const QString &caption, const QString &path, const QString &filter) override
    {
        questions.append({ caption, path, filter, QString() });
        return answer;
    }

    QString answer;
    QList<Question> questions;
};
