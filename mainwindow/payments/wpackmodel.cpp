/*
 * Shows one package as a card with its interval name, price and struck former price, and reports
 * presses. The selection lives in the frame's "sel" property, which the style sheet reads and
 * isSelected returns. A press selects this card and emits sig_model_clicked; clearing the other
 * cards is left to whoever listens.
 */
#include "wpackmodel.h"

#include "denylabel.h"
#include "ui_wpackmodel.h"

#include <QStyle>

namespace {

// Below this a former price is no price at all.
constexpr double kNoHistoryAmount = 0.0001;

const char *const kStyle = R"(
#frame[sel="true"] { border: 1px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF);
  border-radius: 8px; background: rgba(255,182,109,60); }
#frame[sel="false"] { border: 1px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF);
  border-radius: 8px; background: white; }
#label { font-size: 18px; font-family: "微软雅黑"; color: #333333; border: none; background: transparent; }
#label_4 { font-size: 14px; color: #FF6C0A; border: none; background: transparent; }
#label_2 { font-size: 36px; color: #FF6C0A; border: none; background: transparent; }
#label_3 { border: none; background: transparent; }
)";

} // namespace

WPackModel::WPackModel(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WPackModelClass>())
{
    ui->setupUi(this);
    setStyleSheet(QString::fromUtf8(kStyle));
    // Gives the property a value from the start, since neither "sel" rule matches a frame without
    // one.
    ui->frame->setProperty("sel", false);
}

// The Ui class is only declared in the header, so the destructor has to be defined here.
WPackModel::~WPackModel() = default;

void WPackModel::setData(const strc_packpageInfo &info, bool selected)
{
    m_info = info;
    ui->label->setText(info.priceIntervalName);
    ui->label_2->setText(QString::number(info.amount, 'f', 0));
    // An amount of 0 takes this branch: the empty text makes the label draw neither price nor
    // line, which also clears an earlier package's price.
    if (info.historyAmount < kNoHistoryAmount) {
        ui->label_3->setText(QString(), 18);
    } else {
        ui->label_3->setText(QString::number(info.historyAmount, 'f', 0), 18);
        ui->label_3->setColors(QColor(51, 51, 51, 122), QColor(51, 51, 51, 122));
    }
    setSelected(selected);
}

void WPackModel::setSelected(bool selected)
{
    ui->frame->setProperty("sel", selected);
    // Changing the property alone would leave the old border and background; the frame must be
    // polished again to match the other rule.
    ui->frame->style()->unpolish(ui->frame);
    ui->frame->style()->polish(ui->frame);
    ui->frame->update();
}

bool WPackModel::isSelected() const
{
    return ui->frame->property("sel").toBool();
}

DenyLabel *WPackModel::oldPrice() const
{
    return ui->label_3;
}

QString WPackModel::priceText() const
{
    return ui->label_2->text();
}

QString WPackModel::intervalText() const
{
    return ui->label->text();
}

void WPackModel::mousePressEvent(QMouseEvent *event)
{
    setSelected(true);
    emit sig_model_clicked();
    QWidget::mousePressEvent(event);
}
