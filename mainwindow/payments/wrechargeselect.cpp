/*
 * Shows one package tier as price cards with a benefit list, a total and a payment code. The owner
 * sets the page type once, then for each price list calls clear() and addPackage() per package;
 * the first package becomes the selected card. m_selectedCard is the shared state: the total is
 * read from it, and PaymentCode asks for its id through a callback. Card presses change the
 * selection and request a new code, while service replies and refresh ticks are passed on to
 * PaymentCode.
 */
#include "wrechargeselect.h"

#include "paymentcode.h"
#include "rechargebussiness.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "timercontrol.h"
#include "ui_wrechargeselect.h"
#include "wmembertipitem.h"
#include "wpackmodel.h"
#include "wtip.h"

#include <QListWidget>
#include <QStackedWidget>

namespace {

constexpr int kPackageKind = 1;
constexpr int kVip = 1;
constexpr int kSvip = 2;

const char *const kStyle = R"(
#frame { border: 1px solid qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #0066FF, stop:1 #BD00FF);
  border-radius: 12px; background: white; }
#lb_tip { color: #333333; font-size: 17px; font-family: "微软雅黑"; border: none; }
#lb_con { font-size: 17px; font-family: "微软雅黑"; border: none;
  color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF); }
#listWidget { border: none; background: transparent; }
#listWidget::item { background: transparent; border-radius: 6px; padding: 10px; }
#listWidget::item:selected { background: transparent; }
QScrollBar:vertical { width: 3px; background: transparent; margin: 0; }
QScrollBar::handle:vertical { background: rgba(0,0,0,64); border-radius: 4px; min-height: 30px; }
QScrollBar::handle:vertical:hover { background: rgba(0,0,0,128); }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
#frame_2 { background: #E5F0FF; border-radius: 12px; }
#lb_pay_tip { color: #9B9DA8; font-size: 16px; font-family: "微软雅黑"; }
#label_3 { color: #333333; font-size: 16px; font-family: "微软雅黑"; }
#lb_money { color: #FF6C0A; font-size: 60px; font-family: "微软雅黑"; }
QPushButton[sel="true"] { border: 1px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF);
  border-radius: 8px; font-size: 20px; font-family: "微软雅黑";
  background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(0,102,255,25), stop:1 rgba(189,0,255,25));
  color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF); text-align: right; }
QPushButton[sel="false"] { border: none; background: transparent; color: #333333; font-size: 20px;
  font-family: "微软雅黑"; text-align: right; }
#pb_ostrel { image: url(:/Kestrin/icon/Setting/Score/ostrel_icon.png); image-position: left;
  padding-left: 100px; padding-right: 70px; }
#pb_vantor { image: url(:/Kestrin/icon/Setting/Score/wechat_icon.png); image-position: left;
  padding-left: 90px; padding-right: 60px; }
)";

// Picks the card count that belongs to the package's own type: type 2 reads count2, type 3 reads
// count3. An unknown type gives 0, which makes the hiding loop in addPackage() cover each card.
int tierSize(const strc_packpageInfo &package)
{
    switch (package.packageType) {
    case 1:
        return package.count1;
    case 2:
        return package.count2;
    case 3:
        return package.count3;
    default:
        return 0;
    }
}

} // namespace

WRechargeSelect::WRechargeSelect(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WRechargeSelectClass>())
{
    ui->setupUi(this);
    setStyleSheet(QString::fromUtf8(kStyle));
    ui->listWidget->setSpacing(10);
    ui->listWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui->listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards = { ui->widget, ui->widget_2, ui->widget_3, ui->widget_4 };
    for (WPackModel *card : m_cards)
        connect(card, &WPackModel::sig_model_clicked, this, &WRechargeSelect::slot_model_clicked);
    // The callback reads the selection when it is called, not now, so a handler must move
    // m_selectedCard before it requests a code. It yields 0 until a first package has arrived.
    m_code = new PaymentCode(this, ui->lb_qrcode, ui->pb_ostrel, ui->pb_vantor, kPackageKind,
                             [this] { return m_selectedCard ? m_selectedCard->info().id : 0; });
    connect(m_code, &PaymentCode::methodChosen, this,
            [this](bool alipay) { ui->lb_pay_tip->setText(alipay ? tr("Open ALiPay Scan") : tr("Open WeChat Scan")); });
    connect(m_code, &PaymentCode::refused, this, &WRechargeSelect::showRefusal);
    // Both sources are shared singletons, so each tier receives every charge reply and refresh
    // tick. The slots pass them on unfiltered and leave it to PaymentCode to deal with those meant
    // for another page.
    connect(reChargeBussiness::instance(), &reChargeBussiness::sigChargeCode, this, &WRechargeSelect::slot_ChargeCode);
    connect(TimerControl::instance(), &TimerControl::sig_refresh_index, this, &WRechargeSelect::slot_refreshIndex);
}

WRechargeSelect::~WRechargeSelect() = default;

void WRechargeSelect::setPageType(int type)
{
    m_pageType = type;
    if (type == kVip) {
        ui->lb_tip->setText(tr("VIP"));
        ui->lb_con->setText(tr("Enjoy 9 Exclusive Benefits"));
    } else if (type == kSvip) {
        ui->lb_tip->setText(tr("SVIP"));
        ui->lb_con->setText(tr("Enjoy 10 Exclusive Benefits"));
    }
    // The tier number doubles as the refresh index: 1 for VIP, 2 for SVIP, and 0 for any other
    // type.
    m_code->setTier(type, type == kVip || type == kSvip ? type : 0);
    // Needs m_pageType, which is set above, to find this tier's packages in the cache.
    fillBenefitList();
}

int WRechargeSelect::refreshIndex() const
{
    return m_code->refreshIndex();
}

// Restarts the filling at the first card, so it has to come before the addPackage() calls of a new
// list.
void WRechargeSelect::clear()
{
    // Cards, benefits and the selection stay until a package overwrites them.
    m_cardCount = 0;
}

void WRechargeSelect::addPackage(const strc_packpageInfo &package)
{
    // A second chance for the benefits when the cache had none at the time of setPageType(). Once
    // rows exist, further packages do not rebuild them.
    if (ui->listWidget->count() == 0 && !package.descriptionList.isEmpty())
        fillBenefitList();
    const int shown = tierSize(package);
    // With a tier size of 3 the loop starts at index 3 and hides the fourth card; a size of 4 or
    // more hides none.
    for (int i = shown; i < m_cards.size(); ++i)
        m_cards[i]->hide();
    // A new list puts the selection back on the first card. The previously selected card is
    // cleared first, so that two cards are not marked at once, and the total follows only after
    // m_selectedCard is set.
    if (m_cardCount == 0) {
        m_cards.first()->setData(package, true);
        if (m_selectedCard && m_selectedCard != m_cards.first())
            m_selectedCard->setSelected(false);
        m_selectedCard = m_cards.first();
        showTotal();
    } else if (m_cardCount < m_cards.size()) {
        // Packages beyond the last card are counted but not shown.
        m_cards[m_cardCount]->setData(package, false);
    }
    ++m_cardCount;
}

void WRechargeSelect::fillBenefitList()
{
    ui->listWidget->clear();
    const QList<strc_packpageInfo> cache
        = SettingInterfaceBussiness::instance()->packageCache(SessionState::languageCode());
    for (const strc_packpageInfo &package : cache) {
        // Package types are one above page types, so page 1 matches type 2 and page 2 matches type
        // 3.
        if (package.packageType != m_pageType + 1 || package.descriptionList.isEmpty())
            continue;
        for (const strc_packDesc &desc : package.descriptionList) {
            // setItemWidget() hands the row to the list, so the clear() at the top of this method
            // deletes rows and items together.
            auto *row = new WMemberTipItem(ui->listWidget);
            row->setData(desc);
            auto *item = new QListWidgetItem(ui->listWidget);
            // An item does not take its height from the widget set on it; without the hint the
            // rows would not get their room.
            item->setSizeHint(QSize(320, 65));
            ui->listWidget->setItemWidget(item, row);
        }
        // One package supplies the whole list: the first of this tier that has descriptions. Going
        // on would add the benefits again for each further package.
        break;
    }
}

void WRechargeSelect::requestQRcode()
{
    m_code->request();
}

void WRechargeSelect::slot_model_clicked()
{
    // sender() is set only during a signal call, so a direct call ends at the check below. Presses
    // before the first package arrives, or on the card already selected, are dropped too and ask
    // for no new code.
    auto *pressed = qobject_cast<WPackModel *>(sender());
    if (!pressed || !m_selectedCard || pressed == m_selectedCard)
        return;
    // Only the old card is cleared here; this slot does not mark the pressed one and relies on the
    // card having done so itself.
    m_selectedCard->setSelected(false);
    m_selectedCard = pressed;
    showTotal();
    requestQRcode();
}

void WRechargeSelect::showRefusal(const QString &message)
{
    // One toast per dialog on screen: from its current tier only, and none
    // from a hidden dialog, whose toast would float over the desktop.
    const auto *stack = qobject_cast<const QStackedWidget *>(parentWidget());
    // A page whose parent is not a QStackedWidget counts as the current one.
    const bool currentTier = !stack || stack->currentWidget() == this;
    if (!message.isEmpty() && currentTier && window()->isVisible())
        WTip::showMessage(this, message);
}

WPackModel *WRechargeSelect::card(int index) const
{
    // An index out of range gives a null pointer.
    return m_cards.value(index);
}

QLabel *WRechargeSelect::qrLabel() const
{
    return ui->lb_qrcode;
}

QListWidget *WRechargeSelect::benefitList() const
{
    return ui->listWidget;
}

QString WRechargeSelect::totalText() const
{
    return ui->lb_money->text();
}

QString WRechargeSelect::payTip() const
{
    return ui->lb_pay_tip->text();
}

// Shows no decimals: an amount of 199.0 reads ￥199. Both callers set m_selectedCard first, as it
// is used here without a check.
void WRechargeSelect::showTotal()
{
    ui->lb_money->setText(QStringLiteral("￥%1").arg(m_selectedCard->info().amount, 0, 'f', 0));
}

void WRechargeSelect::setPayButtonSel(bool alipay)
{
    m_code->markMethod(alipay);
}

// The flag is true for Alipay here and false for WeChat in the other button's slot; the tip text
// follows through methodChosen.
void WRechargeSelect::on_pb_ostrel_clicked()
{
    setPayButtonSel(true);
    m_code->choose(true);
}

void WRechargeSelect::on_pb_vantor_clicked()
{
    setPayButtonSel(false);
    m_code->choose(false);
}

void WRechargeSelect::slot_ChargeCode(bool ret, strc_orederInfo order_info, QString str)
{
    m_code->onReply(ret, order_info, str);
}

void WRechargeSelect::slot_refreshIndex(int index)
{
    m_code->onRefreshIndex(index);
}
