/*
 * Hands out the object that asks for file paths: a registered provider or, by default, one that
 * runs a QFileDialog. Both of the default's methods set up a dialog on the stack and leave
 * stacking, running and reading the answer to runDialog.
 */
#include "filedialogprovider.h"

#include "dialogstacking.h"

#include <QFileDialog>

namespace {

// The chosen file; empty after a cancel.
QString runDialog(QFileDialog &dialog, QWidget *parent)
{
    // A desktop's own dialog cannot be stacked above a window that stays on
    // top; Qt's can.
    if (DialogStacking::opensOnTop(parent))
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Must come before exec, which shows the dialog: its flags and transient parent have to be
    // settled by then.
    DialogStacking::placeAbove(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

class QtFileDialogs : public FileDialogProvider
{
public:
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter,
                            const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent, caption, path, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // With the suffix "txt", a typed "notes" comes back as "notes.txt".
        if (!defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(defaultSuffix);
        return runDialog(dialog, parent);
    }

    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &path,
                            const QString &filter) override
    {
        QFileDialog dialog(parent, caption, path, filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Only a file that exists can be accepted.
        dialog.setFileMode(QFileDialog::ExistingFile);
        return runDialog(dialog, parent);
    }
};

FileDialogProvider *g_provider = nullptr;

} // namespace

FileDialogProvider::~FileDialogProvider() = default;

FileDialogProvider *FileDialogProvider::instance()
{
    static QtFileDialogs system;
    return g_provider ? g_provider : &system;
}

void FileDialogProvider::setInstance(FileDialogProvider *provider)
{
    // Only the pointer is kept: the caller keeps the provider alive while it is registered and
    // sets nullptr before deleting it.
    g_provider = provider;
}
