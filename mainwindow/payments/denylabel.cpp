/*
 * Draws a text centred in a fixed box and a line across it. The text's width and height are
 * measured whenever text or font size is set, and both painting and strikeLine rely on those
 * stored values.
 */
#include "denylabel.h"

#include <QFontMetrics>
#include <QPainter>

DenyLabel::DenyLabel(QWidget *parent)
    : QLabel(parent)
{
    setFixedSize(kWidth, kHeight);
    QFont f = font();
    f.setPixelSize(18);
    setFont(f);
    const QFontMetrics metrics(f);
    m_textWidth = metrics.horizontalAdvance(m_text);
    m_textHeight = metrics.height();
}

void DenyLabel::setText(const QString &text, int pixelSize)
{
    m_text = text;
    QFont f = font();
    f.setPixelSize(pixelSize);
    setFont(f);
    const QFontMetrics metrics(f);
    m_textWidth = metrics.horizontalAdvance(text);
    m_textHeight = metrics.height();
    update();
}

void DenyLabel::setColors(const QColor &text, const QColor &line)
{
    m_textColor = text;
    m_lineColor = line;
    update();
}

QLine DenyLabel::strikeLine() const
{
    // Centres on the measured width: a text 43 wide starts at (143 - 43) / 2 = 50, and the line
    // runs from 50 to 97 at y = 25 + 4 = 29.
    const int left = (kWidth - m_textWidth) / 2;
    const int y = kHeight / 2 + 4;
    return QLine(left, y, m_textWidth + left + 4, y);
}

void DenyLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_textColor);
    painter.drawText(QRect((kWidth - m_textWidth) / 2, (kHeight - m_textHeight) / 2, m_textWidth + 6, m_textHeight + 4),
                     m_text);
    painter.setPen(QPen(m_lineColor, 2));
    painter.drawLine(strikeLine());
}
