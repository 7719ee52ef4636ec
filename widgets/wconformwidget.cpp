/*
 * Asks a question in a frameless panel and answers by signal instead of by return value.
 * showText() returns at once, so the caller must be connected to sig_conform to learn of a yes;
 * cancelling emits nothing here.
 */
#include "wconformwidget.h"
#include "ui_wconformwidget.h"

#include "dialogpanel.h"
#include "windowshape.h"

WConformWidget::WConformWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WConformWidgetClass>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel that paintEvent draws.
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(QRect(2, 2, width() - 6, height() - 6), 8); });
    // The content names a user's entry; shown as written, never as markup.
    ui->lb_content->setTextFormat(Qt::PlainText);
    ui->lb_content->setWordWrap(true);
}

// Defined here, where the form class is complete, as the unique_ptr needs that to delete it.
WConformWidget::~WConformWidget() = default;

void WConformWidget::showText(const QString &text)
{
    ui->lb_content->setText(text);
    show();
}

void WConformWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void WConformWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    DialogPanel::paint(this, QRect(2, 2, width() - 6, height() - 6));
}

void WConformWidget::on_pb_sure_clicked()
{
    // Closed before the signal, so directly connected slots run after the panel has been told to
    // go.
    close();
    emit sig_conform();
}

void WConformWidget::on_pb_cancel_clicked()
{
    close();
}
