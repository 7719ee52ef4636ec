/*
 * Offers points bundles on up to six cards and shows the payment code for the selected one. A
 * successful bundle reply fills the cards, updates the total and requests a code; pressing another
 * card or choosing a payment method also goes to PaymentCode. PaymentCode reads the bundle id from
 * m_selectedCard through a callback, so the selection has to be current before a request. Charge
 * replies and refresh ticks come from shared singletons and are passed on to it.
 */
#include "wscorepageui.h"

#include "paymentcode.h"
#include "rechargebussiness.h"
#include "settinginterfacebussiness.h"
#include "timercontrol.h"
#include "ui_wscorepageui.h"
#include "wscoremodel.h"

namespace {

constexpr int kPointsKind = 0;
constexpr int kPointsPageType = 0;

const char *const kStyle = R"(
#frame { background: white; border-radius: 12px; }
#frame_2 { background: #E5F0FF; border-radius: 16px; }
#label_2 { font-size: 16px; color: #9B9DA8; font-family: "微软雅黑"; }
#label_3 { font-size: 22px; color: #333333; font-family: "微软雅黑"; }
#le_money { font-size: 60px; color: #FF6C0A; font-family: "微软雅黑"; }
QPushButton[sel="true"] { border: 1px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF);
  border-radius: 8px; font-size: 20px; font-family: "微软雅黑";
  background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(0,102,255,25), stop:1 rgba(189,0,255,25));
  color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF); text-align: right; }
QPushButton[sel="false"] { border: none; background: transparent; color: #333333; font-size: 20px;
  font-family: "微软雅黑"; text-align: right; }
#pb_ostrel { image: url(:/Kestrin/icon/Setting/Score/ostrel_icon.png); image-position: left;
  padding-left: 210px; padding-right: 160px; }
#pb_vantor { image: url(:/Kestrin/icon/Setting/Score/wechat_icon.png); image-position: left;
  padding-left: 195px; padding-right: 160px; }
)";

} // namespace

WScorePageUI::WScorePageUI(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WScorePageUIClass>())
{
    ui->setupUi(this);
    setStyleSheet(QString::fromUtf8(kStyle));
    // The first card is selected before any bundle is there; an order for
    // id 0 is one the service can only refuse.
    m_code = new PaymentCode(this, ui->label, ui->pb_ostrel, ui->pb_vantor, kPointsKind,
                             [this] { return m_selectedCard ? m_selectedCard->id() : 0; });
    // Points have the fixed page type 0, and their refresh index is the one the recharge dialog
    // starts the cycle with for this page.
    m_code->setTier(kPointsPageType, kRefreshIndex);
    connect(m_code, &PaymentCode::methodChosen, this,
            [this](bool alipay) { ui->label_2->setText(alipay ? tr("Alipay Payment") : tr("WeChat Payment")); });
    // The package tiers listen to the same signal, so replies to their orders arrive here as well;
    // the slot passes them all to PaymentCode.
    connect(reChargeBussiness::instance(), &reChargeBussiness::sigChargeCode, this, &WScorePageUI::slot_ChargeCode);
    connect(TimerControl::instance(), &TimerControl::sig_refresh_index, this, &WScorePageUI::slot_refreshIndex);
    m_cards = { ui->score, ui->score_1, ui->score_2, ui->score_3, ui->score_4, ui->score_5 };
    // Cards stay hidden until a reply has data for them, so no empty bundle can be pressed.
    for (WScoreModel *card : m_cards) {
        card->hide();
        connect(card, &WScoreModel::sig_clicked, this, &WScorePageUI::slot_score_clicked);
    }
    // From here on m_selectedCard is not null, since later code replaces it only with a checked
    // card. showTotal() and slot_score_clicked() use it without a test.
    m_selectedCard = m_cards.first();
    m_selectedCard->setSelected(true);

    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_rechargePointReplay, this,
            &WScorePageUI::slot_rechargePointReplay);
}

WScorePageUI::~WScorePageUI() = default;

WScoreModel *WScorePageUI::card(int index) const
{
    return m_cards.value(index);
}

QLabel *WScorePageUI::qrLabel() const
{
    return ui->label;
}

QString WScorePageUI::totalText() const
{
    return ui->le_money->text();
}

QString WScorePageUI::payTip() const
{
    return ui->label_2->text();
}

void WScorePageUI::requestQRcode()
{
    m_code->request();
}

void WScorePageUI::slot_rechargePointReplay(bool success, QList<strc_pointInfo> point_list, QString)
{
    if (!success)
        return;
    // Stops at the shorter of list and cards: with eight bundles the last two are not shown, with
    // four only the first four cards are filled.
    for (int i = 0; i < point_list.size() && i < m_cards.size(); ++i) {
        m_cards[i]->setData(point_list.at(i));
        m_cards[i]->show();
        // The selection survives a reply, so the total is renewed only when the selected card
        // itself got new data.
        if (m_cards[i] == m_selectedCard)
            showTotal();
    }
    // Comes after the loop so that the callback returns the new id of the selected card.
    requestQRcode();
}

void WScorePageUI::slot_score_clicked()
{
    auto *pressed = qobject_cast<WScoreModel *>(sender());
    if (!pressed)
        return;
    // Pressing the selected card again asks for no new code and only rewrites the total. For
    // another card the old mark is cleared and the pointer moved before the request, which reads
    // the id from it; the pressed card has already marked itself.
    if (pressed != m_selectedCard) {
        m_selectedCard->setSelected(false);
        m_selectedCard = pressed;
        requestQRcode();
    }
    showTotal();
}

// Shows one decimal, as the cards do: an amount of 30 reads ￥30.0.
void WScorePageUI::showTotal()
{
    ui->le_money->setText(QStringLiteral("￥%1").arg(m_selectedCard->amount(), 0, 'f', 1));
}

void WScorePageUI::setPayButtonSel(bool alipay)
{
    m_code->markMethod(alipay);
}

// True stands for Alipay and false for WeChat, matching the texts set through methodChosen.
void WScorePageUI::on_pb_ostrel_clicked()
{
    setPayButtonSel(true);
    m_code->choose(true);
}

void WScorePageUI::on_pb_vantor_clicked()
{
    setPayButtonSel(false);
    m_code->choose(false);
}

void WScorePageUI::slot_ChargeCode(bool ret, strc_orederInfo order_info, QString str)
{
    m_code->onReply(ret, order_info, str);
}

// The index is not checked against this page's own here; PaymentCode was given that index by
// setTier().
void WScorePageUI::slot_refreshIndex(int index)
{
    m_code->onRefreshIndex(index);
}
