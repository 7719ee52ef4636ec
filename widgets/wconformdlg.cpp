#include "wconformdlg.h"
#include "ui_wconformdlg.h"

#include "dialogpanel.h"
#include "systemconfig.h"
#include "windowflagspolicy.h"
#include "windowshape.h"

WConformDlg::WConformDlg(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::WConformDlgClass>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | WindowFlagsPolicy::frameless() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel that paintEvent draws.
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(QRect(8, 8, width() - 10, height() - 10), 8); });
    // Callers pass messages from the service; they are shown as written, never
    // interpreted as markup.
    ui->lb_content->setTextFormat(Qt::PlainText);
    ui->lb_warn->setTextFormat(Qt::PlainText);
    ui->lb_content->setWordWrap(true);
    ui->lb_warn->setWordWrap(true);
    ui->lb_warn->hide();
}

WConformDlg::~WConformDlg() = default;

int WConformDlg::setMessage(const QString &title, const QString &content, bool showCancel)
{
    if (!title.isEmpty())
        ui->lb_title->setText(title);
    // The minimum size wins unless an earlier warning message lowered it.
    resize(432, 240);
    ui->lb_content->setMinimumHeight(60);
    ui->pb_cancel->setVisible(showCancel);
    ui->lb_content->setText(content);
    return exec();
}

int WConformDlg::setWarnMessage(const QString &content, const QString &warning)
{
    ui->lb_warn->show();
    // The Chinese texts are shorter and fit the smaller panel.
    if (SystemConfig::instance()->getLanguage() != 0) {
        setMinimumSize(432, 240);
        resize(432, 240);
    } else {
        resize(500, 306);
    }
    ui->lb_content->setText(content);
    ui->lb_warn->setText(warning);
    return exec();
}

void WConformDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void WConformDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    DialogPanel::paint(this, QRect(8, 8, width() - 10, height() - 10));
}

void WConformDlg::on_btn_close_clicked()
{
    done(0);
}

void WConformDlg::on_pb_cancel_clicked()
{
    done(0);
}

void WConformDlg::on_pb_sure_clicked()
{
    done(1);
}
