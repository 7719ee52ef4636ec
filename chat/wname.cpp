#include "wname.h"
#include "ui_wname.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

WName::WName(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::SaveChatHistory>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(476, 145);
    connect(ui->pbClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->pbConfirm, &QPushButton::clicked, this, &WName::confirmName);
}

WName::~WName() = default;

void WName::confirmName()
{
    m_confirmed = true;
    m_chatName = ui->edName->text();
    close();
}

void WName::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(rect(), 16, 16);
    // Opaque: the chat's bubbles behind the panel would show through the
    // typed name. Only the rounded corners let the window show.
    painter.fillPath(path, QColor(0, 0, 0));
}

void WName::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A panel inside the chat window is not activated as a dialog window
    // is: without this, what the user types first goes nowhere.
    ui->edName->setFocus(Qt::PopupFocusReason);
}

void WName::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
