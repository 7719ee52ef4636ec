#include "filedialogprovider.h"

#include <QFileDialog>

namespace {

class QtFileDialogs : public FileDialogProvider
{
public:
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter,
                            const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent, caption, path, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &path,
                            const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, path, filter);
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
    g_provider = provider;
}
