/*
 * Runs the update dialog around a single download worker. showUpdateInfo fills the page from the
 * offer and blocks in exec(); the update button starts the worker or, once a file is downloaded,
 * the installer. Progress signals from the worker drive the second page, and a completed download
 * calls the button's handler again, so both cases start the installer in one place. Leaving by the
 * tick button or Esc passes through decline, which clears m_wanted and stops the worker.
 */
#include "updateprocedureui.h"
#include "ui_updateprocedureui.h"

#include "dialogpanel.h"
#include "urlopener.h"
#include "windowshape.h"

#include <QEvent>
#include <QLabel>
#include <QListWidgetItem>

UpdateProcedureUi::UpdateProcedureUi(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::UpdateProcedureUiClass>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without a compositing manager the dialog takes the panel it paints.
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(QRect(4, 4, width() - 8, height() - 8), 8); });
    setMinimumSize(400, 380);
    resize(400, 380);
    ui->listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The worker has two owners, the member and its QObject parent. The member releases it first,
    // and a deleted QObject leaves its parent's child list, so it is deleted once.
    m_worker = std::make_shared<UpdateDelegate>(this);
    // Signals emitted on the worker's thread arrive here queued, and Qt can queue only argument
    // types it has registered.
    qRegisterMetaType<downloadStatus>("downloadStatus");
    connect(m_worker.get(), &UpdateDelegate::sig_download_progress, this, &UpdateProcedureUi::slot_download_progress);
    ui->stackedWidget->setCurrentIndex(0);
}

UpdateProcedureUi::~UpdateProcedureUi()
{
    // The worker's parent is this dialog: end it before the members go.
    m_worker->stop();
    // stop() only sets a flag; a QThread destroyed while it still runs aborts the program, so wait
    // for run() to return.
    m_worker->wait();
}

int UpdateProcedureUi::showUpdateInfo(strc_globalInfo info)
{
    ui->lb_cur->setText(QStringLiteral(" :   %1").arg(info.appWinVersion));
    // A forced update offers no way out until an attempt failed; an unforced
    // later offer offers it again.
    ui->pb_tick->setVisible(!info.forceUpdate);
    // The same dialog can show several offers, so the notes of the one before go first.
    ui->listWidget->clear();
    for (const QString &line : info.updateInfo.split(QLatin1Char('\n'))) {
        auto *item = new QListWidgetItem(ui->listWidget);
        item->setSizeHint(QSize(245, 20));
        auto *label = new QLabel(line);
        label->setObjectName(QStringLiteral("lb_note"));
        // The list takes ownership of the label; clear() deletes it along with its row.
        ui->listWidget->setItemWidget(item, label);
    }
    m_newestFileUrl = info.newestFileUrl;
    m_websiteDownloadUrl = info.websiteDownloadUrl;
    return exec();
}

// Also called by slot_download_progress after a completed download, when the state is Downloaded
// and the installer starts at once.
void UpdateProcedureUi::on_pb_update_clicked()
{
    m_wanted = true;
    const int state = m_worker->downloadState();
    if (state == UpdateDelegate::Downloaded) {
        if (!m_worker->startInstaller())
            installerRefused();
        return;
    }
    if (state == UpdateDelegate::Idle) {
        ui->pb_tick->hide();
        m_worker->setDownloadUrl(m_newestFileUrl);
        // An earlier decline left the run flag false, so it is set again before the thread starts.
        m_worker->allowRun();
        ui->progressBar->setValue(0);
        ui->lb_progress->setText(tr("updating"));
        m_worker->start();
    }
    // While a download is under way, a click starts no second one and just shows its progress.
    ui->stackedWidget->setCurrentIndex(1);
}

void UpdateProcedureUi::on_pb_jump_clicked()
{
    const QUrl url = UrlOpener::parseWebPage(m_websiteDownloadUrl);
    if (url.isValid())
        UrlOpener::instance()->open(url);
}

void UpdateProcedureUi::on_pb_tick_clicked()
{
    // accept() does not pass through reject(), so the decline has to be made here too.
    decline();
    accept();
}

void UpdateProcedureUi::reject()
{
    decline();
    QDialog::reject();
}

void UpdateProcedureUi::decline()
{
    // A completion report may already be queued; it finds this flag false and starts nothing.
    m_wanted = false;
    m_worker->stop();
}

void UpdateProcedureUi::installerRefused()
{
    ui->lb_progress->setText(tr("The installer is not signed by us and was deleted"));
    ui->pb_tick->show();
}

void UpdateProcedureUi::slot_download_progress(downloadStatus status, qlonglong total, qlonglong download_size)
{
    switch (status) {
    case download_progress:
        if (total > 0 && download_size > 0) {
            // The division is done in double, as whole numbers would give 0 until the end: 3000000
            // of 8000000 bytes gives 37.5, cut to 37. The check above keeps a total of 0 out.
            const int percent = int(double(download_size) / double(total) * 100);
            ui->progressBar->setValue(percent);
            ui->lb_progress->setText(QStringLiteral("%1 %2%").arg(tr("updateing")).arg(percent));
        }
        break;
    case download_fail:
        ui->lb_progress->setText(tr("update fail try again"));
        ui->pb_tick->show();
        break;
    case download_untrusted:
        installerRefused();
        break;
    case download_complete:
        ui->lb_progress->setText(tr("update complete, installing"));
        // Only while the user still wants it: a decline in between starts nothing.
        if (m_wanted && isVisible())
            on_pb_update_clicked();
        break;
    case download_start:
        break;
    }
}

void UpdateProcedureUi::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void UpdateProcedureUi::paintEvent(QPaintEvent *)
{
    // The same rectangle as the window shape: at 400 by 380 the panel is 392 by 372, with a margin
    // of 4 on each side.
    DialogPanel::paint(this, QRect(4, 4, width() - 8, height() - 8), 8, 3, 4);
}
