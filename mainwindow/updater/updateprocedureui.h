#pragma once

#include "strc_globalinfo.h"
#include "updatedelegate.h"

#include <QDialog>

#include <memory>

namespace Ui {
class UpdateProcedureUiClass;
}

// The update dialog: the offered version and its notes, "Update now" (download,
// verify, install), the web site's download page, and "Ignore update" unless
// the update is forced. Declining ends a running download; only a verified
// installer is started, and only while the user still wants it.
class UpdateProcedureUi : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateProcedureUi(QWidget *parent = nullptr);
    ~UpdateProcedureUi() override;

    // Fills the dialog from the offer and runs it modally.
    int showUpdateInfo(strc_globalInfo info);

    QString newestFileUrl() const { return m_newestFileUrl; }
    QString websiteDownloadUrl() const { return m_websiteDownloadUrl; }
    UpdateDelegate *worker() const { return m_worker.get(); }

public slots:
    void on_pb_update_clicked();
    void on_pb_jump_clicked();
    void on_pb_tick_clicked();
    void slot_download_progress(downloadStatus status, qlonglong total, qlonglong download_size);
    // Esc: as "Ignore update".
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void decline();
    void installerRefused();

    std::unique_ptr<Ui::UpdateProcedureUiClass> ui;
    std::shared_ptr<UpdateDelegate> m_worker;
    QString m_newestFileUrl;
    QString m_websiteDownloadUrl;
    // Set by "Update now", cleared when the user declines: a download that
    // completes after that starts nothing.
    bool m_wanted = false;
};
