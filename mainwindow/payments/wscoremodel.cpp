/*
 * Draws one points bundle as a card with its price, its points and an optional badge. The selected
 * state lives solely in the sel property of the inner widget, which the style sheet matches and
 * isSelected() reads back. A press marks the card and then signals; clearing the formerly selected
 * card is left to the listener.
 */
#include "wscoremodel.h"

#include "ui_wscoremodel.h"

#include <QStyle>

namespace {

const char *const kStyle = R"(
#widget[sel="true"] { border: 2px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF);
  border-radius: 8px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(255,246,197), stop:1 rgb(255,229,195)); }
#widget[sel="false"] { border: 1px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF);
  border-radius: 8px; background: transparent; }
#lb_money { color: #693F16; font-size: 22px; font-family: "微软雅黑"; border: none; background: transparent; }
#lb_score { color: #FF6C0A; font-size: 36px; font-family: "微软雅黑"; border: none; background: transparent; }
#lb_point { color: #FF6C0A; font-size: 18px; font-family: "微软雅黑"; border: none; background: transparent; }
#label { border-image: url(:/Kestrin/icon/Setting/Score/red_flag.png); color: white; font-size: 14px;
  font-family: "微软雅黑"; }
)";

// Changing a dynamic property does not make Qt match the style sheet again, so the widget is
// unpolished and polished by hand.
void restyle(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

WScoreModel::WScoreModel(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WScoreModelClass>())
{
    ui->setupUi(this);
    setStyleSheet(QString::fromUtf8(kStyle));
    // Keeps the badge above its siblings, which could otherwise cover it.
    ui->label->raise();
    ui->label->hide();
    ui->widget->setProperty("sel", false);
    restyle(ui->widget);
}

WScoreModel::~WScoreModel() = default;

void WScoreModel::setData(const strc_pointInfo &info)
{
    m_info = info;
    // Doubling wins over a bonus: a doubled bundle with a sendBalance of 100 shows the doubled
    // text alone, while an undoubled one shows the offer with 100.
    if (info.doubleFlag) {
        ui->label->setText(tr("Doubled"));
        ui->label->show();
    } else if (info.sendBalance != 0) {
        ui->label->setText(tr("offer ") + QString::number(info.sendBalance));
        ui->label->show();
    } else {
        ui->label->hide();
    }
    ui->lb_money->setText(QStringLiteral("￥%1").arg(info.amount, 0, 'f', 1));
    ui->lb_score->setText(QString::number(info.balance));
}

void WScoreModel::setSelected(bool selected)
{
    ui->widget->setProperty("sel", selected);
    restyle(ui->widget);
}

bool WScoreModel::isSelected() const
{
    return ui->widget->property("sel").toBool();
}

QString WScoreModel::badge() const
{
    // isHidden() reports the badge's own state; isVisible() would also be false whenever a parent
    // is not on screen.
    return ui->label->isHidden() ? QString() : ui->label->text();
}

void WScoreModel::mousePressEvent(QMouseEvent *event)
{
    // Marked before the signal, so a listener already finds this card selected.
    setSelected(true);
    emit sig_clicked();
    QWidget::mousePressEvent(event);
}
