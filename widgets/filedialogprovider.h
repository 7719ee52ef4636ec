#pragma once

#include <QString>

class QWidget;

// Where the windows ask the user for a file to save or open. Tests register
// one that answers with a path of their choice, or with a cancel.
class FileDialogProvider
{
public:
    virtual ~FileDialogProvider();

    // The chosen path; empty when the user cancelled. defaultSuffix is added
    // to a name typed without one.
    virtual QString getSaveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter,
                                    const QString &defaultSuffix = QString())
        = 0;
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter)
        = 0;

    // The registered provider, else Qt's file dialogs; never null.
    static FileDialogProvider *instance();
    // nullptr goes back to Qt's.
    static void setInstance(FileDialogProvider *provider);
};
