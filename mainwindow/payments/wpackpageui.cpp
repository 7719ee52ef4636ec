/*
 * Shows two package tiers behind a tab bar and feeds both from one package reply. The reply slot
 * empties both tiers, sorts the packages into them by type and then has the current tier ask for
 * its QR code. m_currentTab decides which tier asks, which button looks selected and which
 * background is painted, so the handlers for the two tier buttons switch the page, update it, then
 * restyle and repaint.
 */
#include "wpackpageui.h"

#include "settinginterfacebussiness.h"
#include "ui_wpackpageui.h"
#include "wrechargeselect.h"

#include <QPainter>
#include <QStyle>

namespace {

constexpr int kVipPackage = 2;
constexpr int kSvipPackage = 3;

const char *const kStyle = R"(
#widget QPushButton { border: none; background: transparent; font-size: 36px; font-family: "微软雅黑";
  color: #8771B7; }
#pb_plus[sel="true"] { color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(255,153,0,255), stop:1 rgba(255,229,0,255));
  image: url(:/Kestrin/icon/Setting/Score/vip_icon.png); image-position: left; padding-left: 145px;
  padding-right: 140px; text-align: right; }
#pb_super[sel="true"] { color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(0,102,255,255), stop:1 rgba(189,0,255,255));
  image: url(:/Kestrin/icon/Setting/Score/svip_icon.png); image-position: left; padding-left: 138px;
  padding-right: 128px; text-align: right; }
#pb_base[sel="true"] { color: #02006B; }
#stackedWidget { background: white; border: none; border-bottom-left-radius: 12px;
  border-bottom-right-radius: 12px; }
)";

} // namespace

WPackPageUI::WPackPageUI(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WPackPageUIClass>())
{
    // setupUi also connects the on_pb_... slots by object name, so renaming a button or its slot
    // drops the connection without a build error.
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QString::fromUtf8(kStyle));
    // removeWidget only takes the page out of the stack and leaves it alive, so it is deleted
    // separately; the pointer is cleared so that nothing reaches the dead page through ui.
    ui->stackedWidget->removeWidget(ui->base_page);
    delete ui->base_page;
    ui->base_page = nullptr;
    // Page types run one below the package types: page 1 takes packages of type 2 and page 2 those
    // of type 3.
    ui->plus_page->setPageType(1);
    ui->super_page->setPageType(2);
    ui->stackedWidget->setCurrentWidget(ui->plus_page);
    ui->pb_base->setEnabled(false);
    ui->pb_base->setText(QString());
    m_currentTab = 1;
    applyTabStyles();
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_packPageReplay, this,
            &WPackPageUI::slot_packPageReplay);
}

WPackPageUI::~WPackPageUI() = default;

WRechargeSelect *WPackPageUI::vipPage() const
{
    return ui->plus_page;
}

WRechargeSelect *WPackPageUI::svipPage() const
{
    return ui->super_page;
}

// A changed dynamic property does not restyle a widget by itself, so each button is unpolished and
// polished again for the sel selectors in kStyle to match anew.
void WPackPageUI::applyTabStyles()
{
    ui->pb_base->setProperty("sel", m_currentTab == 0);
    ui->pb_plus->setProperty("sel", m_currentTab == 1);
    ui->pb_super->setProperty("sel", m_currentTab == 2);
    for (QWidget *button : { static_cast<QWidget *>(ui->pb_base), static_cast<QWidget *>(ui->pb_plus),
                             static_cast<QWidget *>(ui->pb_super) }) {
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void WPackPageUI::on_pb_base_clicked()
{
    m_currentTab = 0;
}

void WPackPageUI::on_pb_plus_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->plus_page);
    ui->plus_page->requestQRcode();
    m_currentTab = 1;
    applyTabStyles();
    update();
}

void WPackPageUI::on_pb_super_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->super_page);
    ui->super_page->requestQRcode();
    m_currentTab = 2;
    applyTabStyles();
    update();
}

void WPackPageUI::requestQRcode()
{
    if (m_currentTab == 1)
        ui->plus_page->requestQRcode();
    else if (m_currentTab == 2)
        ui->super_page->requestQRcode();
}

void WPackPageUI::slot_packPageReplay(bool success, QList<strc_packpageInfo> pack_list, QString)
{
    if (!success)
        return;
    ui->plus_page->clear();
    ui->super_page->clear();
    // List order matters: the first package of a type lands on its tier's first card and becomes
    // the selected one. Other types are skipped.
    for (const strc_packpageInfo &package : pack_list) {
        if (package.packageType == kVipPackage)
            ui->plus_page->addPackage(package);
        else if (package.packageType == kSvipPackage)
            ui->super_page->addPackage(package);
    }
    requestQRcode();
}

void WPackPageUI::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString picture = m_currentTab == 2 ? QStringLiteral(":/Kestrin/icon/Setting/Score/plus_bg.png")
                                              : QStringLiteral(":/Kestrin/icon/Setting/Score/base_bg.png");
    painter.drawPixmap(rect(), QPixmap(picture));
}
