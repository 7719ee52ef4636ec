#include "framelesswidget.h"

#include "windowflagspolicy.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int kBand = 10;
constexpr int kCorner = 20;

Qt::CursorShape cursorOf(int region)
{
    switch (region) {
    case FrameLessWidget::TopLeft:
    case FrameLessWidget::BottomRight:
        return Qt::SizeFDiagCursor;
    case FrameLessWidget::TopRight:
    case FrameLessWidget::BottomLeft:
        return Qt::SizeBDiagCursor;
    case FrameLessWidget::Top:
    case FrameLessWidget::Bottom:
        return Qt::SizeVerCursor;
    case FrameLessWidget::Left:
    case FrameLessWidget::Right:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

FrameLessWidget::FrameLessWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setWindowFlags(WindowFlagsPolicy::frameless());
}

FrameLessWidget::~FrameLessWidget() = default;

void FrameLessWidget::setOptions(bool movable, int resizeMode, bool doubleClickMaximise)
{
    m_movable = movable;
    m_resizeMode = resizeMode;
    m_doubleClickMaximise = doubleClickMaximise;
}

int FrameLessWidget::hitRegion(const QPoint &pos) const
{
    const int w = width();
    const int h = height();
    // Tested in this order; the first rectangle that holds the point wins.
    const struct
    {
        Region region;
        QRect rect;
    } areas[] = {
        { TopLeft, QRect(0, 0, kCorner, kCorner) },
        { Top, QRect(kCorner, 0, w - 2 * kCorner, kBand) },
        { TopRight, QRect(w - kCorner, 0, kCorner, kCorner) },
        { Right, QRect(w - kBand, kCorner, kBand, h - 2 * kCorner) },
        { Bottom, QRect(kCorner, h - kBand, w - 2 * kCorner, kBand) },
        { BottomRight, QRect(w - kCorner, h - kCorner, kCorner, kCorner) },
        { BottomLeft, QRect(0, h - kCorner, kCorner, kCorner) },
        { Left, QRect(0, kCorner, kBand, h - 2 * kCorner) },
    };
    for (const auto &area : areas) {
        if (area.rect.contains(pos))
            return area.region;
    }
    return Inner;
}

void FrameLessWidget::updateCursor(int region)
{
    setCursor(m_resizeMode != 0 ? cursorOf(region) : Qt::ArrowCursor);
}

void FrameLessWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_maximised && event->buttons() == Qt::LeftButton) {
        m_pressed = true;
        m_dragged = false;
        m_globalPosAtPress = event->globalPos();
        // Where the window is, from the press itself: right after a window
        // manager has framed the window, Qt can take its place in the frame,
        // (0, 0), for its place on the screen, and a drag from pos() then
        // throws the window off the screen.
        m_geometryAtPress = QRect(event->globalPos() - event->pos(), size());
        m_regionAtPress = hitRegion(event->pos());
    }
    QWidget::mousePressEvent(event);
}

void FrameLessWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        updateCursor(hitRegion(event->pos()));
    } else if (m_regionAtPress == Inner && m_movable) {
        setCursor(Qt::ArrowCursor);
        // Against the press, never against the last step, so a first move of
        // any length lands where the pointer took the window.
        m_dragTarget = m_geometryAtPress.topLeft() + (event->globalPos() - m_globalPosAtPress);
        m_dragged = true;
        move(m_dragTarget);
    } else if (m_resizeMode == 1) {
        updateCursor(m_regionAtPress);
        // Against the geometry at the press, so returning to the starting
        // point restores the size exactly.
        resizeFromPress(event->globalPos() - m_globalPosAtPress);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(event);
}

// Sizes are held within the minimum and maximum size here, not by QWidget,
// so that the edge opposite the one being dragged stays where it was: a left
// or top edge dragged past the minimum stops instead of pushing the window.
void FrameLessWidget::resizeFromPress(const QPoint &delta)
{
    const QRect &g = m_geometryAtPress;
    const auto width = [this](int w) { return std::clamp(w, minimumWidth(), maximumWidth()); };
    const auto height = [this](int h) { return std::clamp(h, minimumHeight(), maximumHeight()); };
    int w = g.width();
    int h = g.height();
    bool movesOrigin = true;

    switch (m_regionAtPress) {
    case Top:
        h = height(g.height() - delta.y());
        break;
    case Bottom:
        h = height(g.height() + delta.y());
        movesOrigin = false;
        break;
    case Left:
        w = width(g.width() - delta.x());
        break;
    case Right:
        w = width(g.width() + delta.x());
        movesOrigin = false;
        break;
    case BottomRight:
        w = width(g.width() + delta.x());
        h = height(g.height() + delta.y());
        movesOrigin = false;
        break;
    case TopRight:
        w = width(g.width() + delta.x());
        h = height(g.height() - delta.y());
        break;
    case TopLeft:
        w = width(g.width() - delta.x());
        h = height(g.height() - delta.y());
        break;
    case BottomLeft:
        w = width(g.width() - delta.x());
        h = height(g.height() + delta.y());
        break;
    default:
        return;
    }

    if (!movesOrigin) {
        resize(w, h);
        return;
    }
    const bool leftEdge = m_regionAtPress == Left || m_regionAtPress == TopLeft || m_regionAtPress == BottomLeft;
    const bool topEdge = m_regionAtPress == Top || m_regionAtPress == TopLeft || m_regionAtPress == TopRight;
    const int x = leftEdge ? g.x() + g.width() - w : g.x();
    const int y = topEdge ? g.y() + g.height() - h : g.y();
    setGeometry(x, y, w, h);
}

void FrameLessWidget::mouseReleaseEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    if (m_pressed && m_dragged) {
        const QPoint kept = reachablePosition(m_dragTarget);
        if (kept != m_dragTarget)
            move(kept);
    }
    m_pressed = false;
    m_dragged = false;
    m_regionAtPress = Inner;
    QWidget::mouseReleaseEvent(event);
}

void FrameLessWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    if (!m_doubleClickMaximise)
        return;
    m_maximised = !m_maximised;
    if (m_maximised)
        showMaximized();
    else
        showNormal();
}

void FrameLessWidget::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}
