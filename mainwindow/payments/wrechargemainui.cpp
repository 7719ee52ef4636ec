/*
 * Runs a frameless dialog with a package page and a points page, a refresh cycle for the payment
 * codes and an overlay during payment. showPage() picks the page, starts the cycle and requests
 * both price lists; showEvent() starts the cycle again with the index that showPage() left in
 * m_openIndex. hideEvent() stops the cycle and lowers the overlay. Payment states arrive in
 * slot_taskStaus(), which changes mask and blur together.
 */
#include "wrechargemainui.h"

#include "cwebfunction.h"
#include "maskwidget.h"
#include "settinginterfacebussiness.h"
#include "streamingclients.h"
#include "timercontrol.h"
#include "ui_wrechargemainui.h"
#include "wpackpageui.h"
#include "wrechargeselect.h"
#include "wscorepageui.h"
#include "windowshape.h"
#include "wtip.h"

#include <QGraphicsBlurEffect>
#include <QPainter>
#include <QStyle>
#include <QTimer>

namespace {

// Payment states: 0 raises the overlay, -1 lowers it and reports a failure, and any other value
// just lowers it.
constexpr int kPaying = 0;
constexpr int kPayFailed = -1;
constexpr qreal kBlurOn = 5;
constexpr qreal kBlurOff = 0;

const char *const kStyle = R"(
#frame QPushButton { border: none; background: transparent; font-size: 16px; font-family: "微软雅黑"; }
#pb_pack[sel="true"], #pb_score[sel="true"] {
  color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(0,102,255,255), stop:1 rgba(189,0,255,255)); }
#pb_pack[sel="false"], #pb_score[sel="false"] { color: #333333; }
#pb_close { border-image: url(:/Kestrin/icon/Setting/close.png); }
)";

} // namespace

WRechargeMainUI::WRechargeMainUI(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::WRechargeMainUIClass>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(1199, 728);
    // The same rectangle and radius as in paintEvent(); change both together, or the window's
    // outline and the painted body part ways.
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(rect().adjusted(0, 0, -1, -1), 8); });
    ui->frame->setStyleSheet(QString::fromUtf8(kStyle));
    ui->pb_top->hide();
    ui->pb_set->hide();
    ui->pb_min->hide();
    setTab(true);

    m_mask = new MaskWidget(this);
    m_mask->move(0, 0);
    m_mask->setShow(false);
    m_blur = new QGraphicsBlurEffect(this);
    m_blur->setBlurRadius(kBlurOff);
    // The widget takes ownership of the effect. It stays installed, and only its radius moves
    // between 0 and 5.
    ui->stackedWidget->setGraphicsEffect(m_blur);

    if (CWebFunction *push = StreamingClients::instance()->webFunction())
        connect(push, &CWebFunction::sig_payStauts, this, &WRechargeMainUI::slot_taskStaus);
}

WRechargeMainUI::~WRechargeMainUI() = default;

WPackPageUI *WRechargeMainUI::packPage() const
{
    return ui->pack_page;
}

WScorePageUI *WRechargeMainUI::scorePage() const
{
    return ui->score_page;
}

qreal WRechargeMainUI::blurRadius() const
{
    return m_blur->blurRadius();
}

void WRechargeMainUI::showPage(bool points)
{
    if (points) {
        // Until this timer fires m_packagesShowing is still true, so currentRefreshIndex() would
        // name a package tier; m_openIndex carries the points index across that gap. With this as
        // context, the call is dropped if the dialog is destroyed first.
        if (m_packagesShowing)
            QTimer::singleShot(kPointsSwitchMs, this, [this] { setTab(false); });
        m_openIndex = WScorePageUI::kRefreshIndex;
    } else {
        if (!m_packagesShowing)
            setTab(true);
        m_openIndex = 1;
    }
    TimerControl::instance()->start(m_openIndex);
    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    api->getPackageInfo();
    api->getRechargePointInfo();
}

void WRechargeMainUI::stopRefresh()
{
    TimerControl::instance()->stop();
}

void WRechargeMainUI::setTab(bool packages)
{
    m_packagesShowing = packages;
    ui->stackedWidget->setCurrentWidget(packages ? static_cast<QWidget *>(ui->pack_page)
                                                 : static_cast<QWidget *>(ui->score_page));
    ui->pb_pack->setProperty("sel", packages);
    ui->pb_score->setProperty("sel", !packages);
    // The style sheet reads sel only when a widget is polished, so both buttons go through it
    // again after the change.
    for (QWidget *button : { static_cast<QWidget *>(ui->pb_pack), static_cast<QWidget *>(ui->pb_score) }) {
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void WRechargeMainUI::on_pb_pack_clicked()
{
    setTab(true);
    QTimer::singleShot(kTabRequestMs, this, [this] { ui->pack_page->requestQRcode(); });
}

void WRechargeMainUI::on_pb_score_clicked()
{
    setTab(false);
    QTimer::singleShot(kTabRequestMs, this, [this] { ui->score_page->requestQRcode(); });
}

void WRechargeMainUI::on_pb_close_clicked()
{
    TimerControl::instance()->stop();
    done(1);
}

void WRechargeMainUI::slot_taskStaus(int status)
{
    // With the default of 5000 ms, reports at 0 and 3000 ms clear at 5000; the timer due at 8000
    // then finds the mask hidden and does nothing.
    if (status == kPaying) {
        m_mask->setShow(true);
        m_blur->setBlurRadius(kBlurOn);
        // The first showing sets the bound; a second "paying" does not extend it.
        QTimer::singleShot(m_overlayMs, this, [this] {
            if (m_mask->shown())
                hideOverlay();
        });
        return;
    }
    hideOverlay();
    if (status == kPayFailed)
        WTip::showMessage(this, tr("Recharge Fail"));
}

void WRechargeMainUI::hideOverlay()
{
    m_mask->setShow(false);
    m_blur->setBlurRadius(kBlurOff);
}

int WRechargeMainUI::currentRefreshIndex() const
{
    if (!m_packagesShowing)
        return WScorePageUI::kRefreshIndex;
    // Tab 2 gives the SVIP index; the other tabs fall back to the VIP one.
    return ui->pack_page->currentTab() == 2 ? ui->pack_page->svipPage()->refreshIndex()
                                            : ui->pack_page->vipPage()->refreshIndex();
}

void WRechargeMainUI::showEvent(QShowEvent *event)
{
    // The cycle runs only while the dialog is on screen.
    TimerControl::instance()->start(m_openIndex ? m_openIndex : currentRefreshIndex());
    // Good for one showing only: a later show without showPage() finds 0 and derives the index
    // from the current page.
    m_openIndex = 0;
    QDialog::showEvent(event);
}

void WRechargeMainUI::hideEvent(QHideEvent *event)
{
    // Close, Escape, done() and hide() all end here: no renewal, no overlay
    // for a dialog the user no longer sees.
    TimerControl::instance()->stop();
    hideOverlay();
    QDialog::hideEvent(event);
}

// The translucent window gets no background from Qt, so the body is drawn here; without it the
// area around the child widgets would be see-through.
void WRechargeMainUI::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(229, 240, 255));
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 8, 8);
}
