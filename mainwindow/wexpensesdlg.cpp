/*
 * Builds a frameless dialog that lists one WFeeItem per line of text and runs it modally.
 * showFeeDetails is the whole sequence: request the lines if none are kept, then build, fill and
 * run the dialog. Both buttons end it with result 1, while Esc takes QDialog's own way out and
 * gives 0.
 */
#include "wexpensesdlg.h"

#include "settinginterfacebussiness.h"
#include "ui_wexpensesdlg.h"
#include "wfeeitem.h"
#include "windowshape.h"

#include <QEvent>
#include <QListWidgetItem>
#include <QPainter>

WExpensesDlg::WExpensesDlg(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::WExpensesDlgClass>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::SubWindow);
    // The panel that paintEvent draws.
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(QRect(8, 8, width() - 8, height() - 8), 8); });
}

WExpensesDlg::~WExpensesDlg() = default;

// Appends to the rows already there, so a second call on the same dialog adds to the list.
void WExpensesDlg::setFeeList(const QList<QString> &lines)
{
    for (const QString &line : lines) {
        auto *row = new QListWidgetItem(ui->listWidget);
        row->setSizeHint(QSize(340, 36));
        auto *item = new WFeeItem(ui->listWidget);
        item->setText(line);
        // The list takes ownership of the item widget and places it over the row, whose height
        // comes from the size hint above.
        ui->listWidget->setItemWidget(row, item);
    }
}

int WExpensesDlg::showFeeDetails(const QList<QString> &keptLines, QWidget *parent)
{
    if (keptLines.isEmpty())
        SettingInterfaceBussiness::instance()->getFeeInfo();
    WExpensesDlg dialog(parent);
    dialog.setFeeList(keptLines);
    return dialog.exec();
}

void WExpensesDlg::on_pb_close_clicked()
{
    done(1);
}

void WExpensesDlg::on_pb_know_clicked()
{
    done(1);
}

void WExpensesDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isActiveWindow()) {
        // An alpha of 4 out of 255 makes two barely visible outlines, drawn only while the window
        // is active.
        painter.setPen(QColor(0, 0, 0, 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect().adjusted(2, 2, -2, -2), 8, 8);
        painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 8, 8);
    }
    painter.setPen(QColor(0xff, 0xff, 0xff));
    painter.setBrush(QColor(0xff, 0xff, 0xff));
    // Drawn last, and reaching the right and bottom edges: a 400 by 300 dialog gets a panel of 392
    // by 292 starting at (8, 8).
    painter.drawRoundedRect(QRect(8, 8, width() - 8, height() - 8), 8, 8);
}

void WExpensesDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
