/*
 * Shows a rounded message that fades linearly until its life is over. showEvent stores the start
 * time and starts the ticks; each tick works out the opacity from the clock, repaints, and calls
 * end once the life has passed. A click on the cross of a closable toast reaches the same end,
 * which stops the timer and then hides or deletes the toast.
 */
#include "fadingtoast.h"

#include "windowshape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kTickMs = 50;
constexpr qint64 kNanosPerSecond = 1000000000LL;

qint64 steadyNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

FadingToast::FadingToast(QWidget *parent, int lifeSeconds, Ending ending, bool closable)
    : QWidget(parent)
    , m_life(lifeSeconds)
    , m_closeBox(405, 17, 14, 14)
    , m_ending(ending)
    , m_closable(closable)
    , m_clock(steadyNanos)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(rect(), 8); });
    // Without tracking, move events come only while a button is held, and the cursor wouldn't
    // change over the cross.
    setMouseTracking(true);
    resize(440, 48);
}

void FadingToast::setText(const QString &text)
{
    m_text = text;
}

void FadingToast::setClock(Clock clock)
{
    // An empty function falls back to the steady clock, since calling it would throw. m_shownAt
    // comes from the clock in use at showing, so replace the clock before the toast is shown.
    m_clock = clock ? std::move(clock) : Clock(steadyNanos);
}

void FadingToast::showEvent(QShowEvent *event)
{
    m_opacity = 1.0f;
    m_shownAt = m_clock();
    if (m_timerId != 0)
        killTimer(m_timerId); // shown again by its owner before the fade ended
    m_timerId = startTimer(kTickMs, Qt::CoarseTimer);
    QWidget::showEvent(event);
}

void FadingToast::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    const qint64 elapsed = m_clock() - m_shownAt;
    const double lifeNanos = double(m_life) * double(kNanosPerSecond);
    // With a life of 5 s, 1.25 s elapsed give 1 - 0.25 = 0.75, painted as alpha 191; a late tick
    // past the end is held at 0.
    m_opacity = float(1.0 - std::min(1.0, double(elapsed) / lifeNanos));
    repaint();
    // Whole seconds: at 4.9 s the division gives 4, so a 5 s toast goes on until the first tick at
    // or after 5 s.
    if (elapsed / kNanosPerSecond >= m_life)
        end();
}

void FadingToast::end()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    if (m_ending == Ending::DeleteSelf) {
        close();
        // Deferred, because end runs inside the toast's own timer or mouse handler.
        deleteLater();
    } else {
        hide();
    }
}

void FadingToast::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Masked, the toast cannot blend into what lies below: a fading one would
    // turn black, so it stays opaque until it ends.
    const WindowShape *shape = WindowShape::of(this);
    const int alpha = shape && shape->isMasked() ? 255 : int(m_opacity * 255);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath panel;
    panel.setFillRule(Qt::WindingFill);
    panel.addRoundedRect(rect(), 8, 8);
    painter.fillPath(panel, QColor(255, 255, 255, alpha));

    painter.setPen(QPen(QColor(127, 127, 127, alpha), 2));
    painter.setFont(font());
    painter.drawRoundedRect(rect(), 8, 8);
    painter.drawLine(m_closeBox.topLeft(), m_closeBox.bottomRight());
    painter.drawLine(m_closeBox.bottomLeft(), m_closeBox.topRight());

    painter.setPen(QColor(0, 0, 0, alpha));
    painter.drawText(rect().adjusted(24, 0, -28, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_text);
}

void FadingToast::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_closable) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    setCursor(closeHotArea().contains(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FadingToast::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_closable) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (closeHotArea().contains(event->pos()))
        end();
}
