/*
 * Covers its parent with a faint tint and a centred text while a payment runs. setShow switches
 * it, and a language change sets the text again.
 */
#include "maskwidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

MaskWidget::MaskWidget(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setFixedSize(1199, 728);
    m_label->setStyleSheet(QStringLiteral("font-size:30px;font-family:\"微软雅黑\";color:#333333;"
                                          "background:transparent;"));
    auto *layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_label);
    layout->addStretch();
    retranslate();
}

void MaskWidget::setShow(bool show)
{
    // Kept apart from isVisible(), which is also false while a parent is hidden.
    m_shown = show;
    setVisible(show);
    // Siblings stacked above would otherwise cover the veil.
    if (show)
        raise();
}

QString MaskWidget::text() const
{
    return m_label->text();
}

void MaskWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 20));
}

void MaskWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MaskWidget::retranslate()
{
    m_label->setText(tr("Recharging..."));
}
