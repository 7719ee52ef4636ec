/*
 * Fills one benefit row from a strc_packDesc: message, optional extra line and icon. setData may
 * be called again, as it shows or hides the extra line each time.
 */
#include "wmembertipitem.h"

#include "ui_wmembertipitem.h"

namespace {

// A longer benefit needs a second line; the extra text gives up the room.
constexpr int kShortMessage = 50;

const char *const kStyle = R"(
#WMemberTipItemClass { background: transparent; }
#lb_tip1 { font-size: 14px; font-family: "微软雅黑";
  color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0066FF, stop:1 #BD00FF); }
#lb_tip2 { font-size: 12px; color: #333333; }
)";

} // namespace

WMemberTipItem::WMemberTipItem(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WMemberTipItemClass>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QString::fromUtf8(kStyle));
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
WMemberTipItem::~WMemberTipItem() = default;

void WMemberTipItem::setData(const strc_packDesc &desc)
{
    if (!desc.extra.isEmpty()) {
        const bool shortMessage = desc.message.size() <= kShortMessage;
        // A message of 50 characters gives both labels a height of 30; one of 51 gives 40 to the
        // message and 18 to the extra line.
        ui->lb_tip1->setFixedHeight(shortMessage ? 30 : 40);
        ui->lb_tip2->setFixedHeight(shortMessage ? 30 : 18);
        ui->lb_tip2->setText(desc.extra);
        ui->lb_tip2->show();
    } else {
        ui->lb_tip2->hide();
    }
    ui->lb_tip1->setText(desc.message);
    ui->lb_icon->loadImage(desc.icon, false);
}

QLabel *WMemberTipItem::messageLabel() const
{
    return ui->lb_tip1;
}

QLabel *WMemberTipItem::extraLabel() const
{
    return ui->lb_tip2;
}
