/*
 * Runs a modal question whose Recharge button opens the recharge page in the browser. ask lends
 * one shared dialog to the asking window, runs it through setMessage and takes it back. The button
 * slots end that run with done, whose value becomes the result of exec, and then emit sigConform.
 * The shared pointer clears itself when the dialog is deleted, so shared can build a new one.
 */
#include "conformpointsdlg.h"
#include "ui_conformpointsdlg.h"

#include "dialogpanel.h"
#include "sessionstate.h"
#include "systemconfig.h"
#include "webpageopener.h"
#include "windowflagspolicy.h"
#include "windowshape.h"

#include <QPointer>

#ifndef VORNELLE_WEBSITE_URL
#define VORNELLE_WEBSITE_URL "http://127.0.0.1:18080"
#endif

ConformPointsDlg::ConformPointsDlg(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ConformPointsDlgClass>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | WindowFlagsPolicy::frameless() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel that paintEvent draws.
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(QRect(8, 8, width() - 10, height() - 10), 8); });
    ui->label_content->setWordWrap(true);
    connect(ui->close_btn, &QPushButton::clicked, this, &ConformPointsDlg::slot_btn_close_clicked);
    connect(ui->cancel_btn, &QPushButton::clicked, this, &ConformPointsDlg::slot_btn_cancel_clicked);
    connect(ui->recharge_btn, &QPushButton::clicked, this, &ConformPointsDlg::slot_btn_recharge_clicked);
}

ConformPointsDlg::~ConformPointsDlg() = default;

int ConformPointsDlg::setMessage(const QString &message)
{
    // The message comes from the service: escaped, so it cannot add markup.
    ui->label_content->setText(QStringLiteral("<p align=\"center\"><span style=\"font-size:11pt;\">%1</span></p>")
                                   .arg(message.toHtmlEscaped()));
    // Escape ends the run through reject: the result is 0 as for Cancel, but sigConform isn't
    // emitted.
    return exec();
}

namespace {

QPointer<ConformPointsDlg> s_shared;

} // namespace

ConformPointsDlg *ConformPointsDlg::shared()
{
    if (!s_shared)
        s_shared = new ConformPointsDlg;
    return s_shared;
}

int ConformPointsDlg::ask(QWidget *parent, const QString &message)
{
    // Guarded, because the dialog can be deleted while its nested event loop runs, for instance
    // together with parent.
    QPointer<ConformPointsDlg> dialog = shared();
    // One question at a time: a second request while it is open gets no
    // second, nested run.
    if (dialog->isVisible())
        return 0;
    // setParent without flags would clear the window flags and turn the dialog into an embedded
    // child.
    dialog->setParent(parent, dialog->windowFlags());
    const int result = dialog->setMessage(message);
    // Without a parent again, so that deleting the asking window cannot take
    // the shared dialog with it.
    if (dialog)
        dialog->setParent(nullptr, dialog->windowFlags());
    return result;
}

void ConformPointsDlg::releaseShared()
{
    // Deleting null does nothing, so this may run when no dialog was built.
    delete s_shared.data();
}

QUrl ConformPointsDlg::rechargePageUrl()
{
    QUrl page(SystemConfig::instance()->getRechargeUrl());
    if (page.isEmpty()) {
        page = QUrl(QStringLiteral(VORNELLE_WEBSITE_URL));
        // A built-in address without a path gets "/", so the page ends in "/#/account/package"
        // before the token is added.
        if (page.path().isEmpty())
            page.setPath(QStringLiteral("/"));
        page.setFragment(QStringLiteral("/account/package"));
    }
    return WebPageOpener::withQueryItem(page, QStringLiteral("access_token"), SessionState::accessToken());
}

void ConformPointsDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void ConformPointsDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    DialogPanel::paint(this, QRect(8, 8, width() - 10, height() - 10));
}

void ConformPointsDlg::slot_btn_close_clicked()
{
    // done comes first, so a slot connected to sigConform finds the dialog already hidden.
    done(0);
    emit sigConform(0);
}

void ConformPointsDlg::slot_btn_cancel_clicked()
{
    done(0);
    emit sigConform(1);
}

void ConformPointsDlg::slot_btn_recharge_clicked()
{
    WebPageOpener::open(rechargePageUrl());
    done(1);
    emit sigConform(2);
}
