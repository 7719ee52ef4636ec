/*
 * Paints a fixed-size round button by hand from two pieces of state, the colour and the selected
 * mark. Each setter stores its value and schedules a repaint.
 */
#include "wradiobtn.h"

#include <QPainter>

WRadioBtn::WRadioBtn(QWidget *parent, const QColor &color)
    : QPushButton(parent)
    , m_color(color)
{
    setFixedSize(36, 36);
    setStyleSheet(QStringLiteral("border:none;"));
    setCursor(Qt::PointingHandCursor);
}

void WRadioBtn::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void WRadioBtn::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void WRadioBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Qt 5.15 folds high-quality antialiasing into Antialiasing.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const auto disc = [&painter](const QRect &rect, const QColor &color) {
        painter.setPen(color);
        painter.setBrush(color);
        painter.drawEllipse(rect);
    };
    // Painted from the outside in: the three discs share the centre (17, 17), so each covers the
    // middle of the last and leaves a 3-pixel ring, then a 3-pixel white gap.
    disc(QRect(5, 5, 24, 24), m_selected ? QColor(0x00, 0x66, 0xFF) : QColor(0xB9, 0xB9, 0xB9));
    disc(QRect(8, 8, 18, 18), QColor(0xff, 0xff, 0xff));
    disc(QRect(11, 11, 12, 12), m_color);
}
