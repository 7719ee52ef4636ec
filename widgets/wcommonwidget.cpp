/*
 * Draws a rounded outline without a fill, its pen chosen by a stored focus flag.
 */
#include "wcommonwidget.h"

#include <QPainter>

WCommonWidget::WCommonWidget(QWidget *parent)
    : QWidget(parent)
{
}

void WCommonWidget::setFocused(bool focused)
{
    m_focused = focused;
}

void WCommonWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const QRect outline = rect().adjusted(1, 1, -1, -1);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_focused) {
        // A 100 x 40 widget has a 98 x 38 outline starting at (1, 1), but the gradient runs from
        // (0, 0) to (98, 38); the far corner lies just past its end, where the colours are
        // mirrored.
        QLinearGradient gradient(0, 0, outline.width(), outline.height());
        gradient.setSpread(QGradient::ReflectSpread);
        gradient.setColorAt(0, QColor(0, 102, 255));
        gradient.setColorAt(1, QColor(189, 0, 255));
        painter.setPen(QPen(QBrush(gradient), 1));
    } else {
        painter.setPen(QPen(QColor(80, 80, 80), 1));
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, 8, 8);
}
