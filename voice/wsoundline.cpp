/*
 * Draws a row of level bars and repaints on a timer while a level is being fed in. setLevel starts
 * the timer; stop halts it and clears the level. Painting derives the number of bars from the
 * current width.
 */
#include "wsoundline.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kBarStep = 14;
constexpr int kFirstBarX = 12;
constexpr int kBarWidth = 3;
// A bar is drawn only while this much room is left from its left edge.
constexpr int kRightRoom = 50;

} // namespace

WSoundLine::WSoundLine(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setInterval(kRepaintMs);
    connect(&m_timer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
}

void WSoundLine::setLevel(int n)
{
    // Only the upper end is capped here; paintEvent treats a negative level as 0.
    m_level = qMin(n, kMaxLevel);
    if (!m_timer.isActive())
        m_timer.start();
    m_active = true;
    update();
}

void WSoundLine::stop()
{
    m_level = 0;
    m_timer.stop();
    m_active = false;
    update();
}

int WSoundLine::barsFor(int width)
{
    const int places = width / kBarStep;
    int bars = 0;
    // Width 200 gives 10 bars: the tenth needs 12 + 126 + 50 = 188, an eleventh would need 202.
    // Below 62 there are none.
    while (bars < places && kFirstBarX + kBarStep * bars + kRightRoom <= width)
        ++bars;
    return bars;
}

void WSoundLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const int bars = barsFor(width());
    const int lit = m_active ? qMax(0, qMin(m_level, bars)) : 0;
    for (int i = 0; i < bars; ++i) {
        painter.setPen(QPen(i < lit ? QColor(0x00, 0xff, 0x00) : QColor(0xED, 0xED, 0xED), 4));
        painter.drawRoundedRect(QRectF(kFirstBarX + kBarStep * i, 1, kBarWidth, height() - 2), 4, 4, Qt::AbsoluteSize);
    }
}
