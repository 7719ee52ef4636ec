#pragma once

#include "strc_globalinfo.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The update dialog: the offered version with its notes, Update, the web
// site's download page and, unless the update is forced, Ignore.
class UpdateProcedureUi : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateProcedureUi(QWidget *parent = nullptr);
    ~UpdateProcedureUi() override;

    // Shows the offer and runs the dialog modally until it is closed.
    int showUpdateInfo(strc_globalInfo info);

    QString newestFileUrl() const { return m_info.newestFileUrl; }
    QString websiteDownloadUrl() const { return m_info.websiteDownloadUrl; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();

    strc_globalInfo m_info;
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QListWidget *m_notes = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_website = nullptr;
    QPushButton *m_ignore = nullptr;
};
