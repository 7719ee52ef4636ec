/*
 * Sets or clears a window's mask depending on whether the desktop composes translucency. update()
 * makes that decision; it runs when the window is shown or resized, when compositing changes, and
 * when a caller reports a new shape. The shape is a callback evaluated at each masking, so it can
 * follow the window's current content. The static region functions are building blocks for such
 * callbacks.
 */
#include "windowshape.h"

#include "windowflagspolicy.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QPainterPath>
#include <QWidget>

WindowShape::WindowShape(QWidget *window, Shape shape)
    : QObject(window)
    , m_window(window)
    , m_shape(std::move(shape))
{
    // of() finds the helper by this name among the window's direct children, so the two strings
    // must match.
    setObjectName(QStringLiteral("windowShape"));
    window->installEventFilter(this);
    WindowFlagsPolicy::onCompositingChanged(this, [this] { update(); });
}

WindowShape *WindowShape::attach(QWidget *window, Shape shape)
{
    // One helper per window: attaching again replaces the shape instead of adding a second event
    // filter.
    if (WindowShape *existing = of(window)) {
        existing->m_shape = std::move(shape);
        existing->update();
        return existing;
    }
    return new WindowShape(window, std::move(shape));
}

WindowShape *WindowShape::of(const QWidget *window)
{
    return window ? window->findChild<WindowShape *>(QStringLiteral("windowShape"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QRegion WindowShape::roundedRect(const QRect &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

QRegion WindowShape::opaqueRegion(const QImage &image, const QPoint &offset)
{
    // The alpha mask has one bit per pixel, and QRegion takes the set bits of a bitmap as its
    // area.
    return QRegion(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither))).translated(offset);
}

QRegion WindowShape::childrenRegion(const QWidget *window)
{
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // isVisibleTo() also counts children of a window not shown yet, which matters because the
        // mask is computed during the Show event. Child dialogs are windows of their own and are
        // left out.
        if (!child->isWindow() && child->isVisibleTo(window))
            child->render(&image, child->pos(), QRegion(), QWidget::DrawChildren);
    }
    return opaqueRegion(image);
}

void WindowShape::update()
{
    // A widget embedded in another one needs no mask of its own.
    if (!m_window->isWindow())
        return;
    if (WindowFlagsPolicy::translucencyComposited()) {
        // Only a mask set by this helper is removed.
        if (m_masked)
            m_window->clearMask();
        m_masked = false;
    } else {
        m_window->setMask(m_shape());
        m_masked = true;
    }
    m_window->update();
}

bool WindowShape::eventFilter(QObject *watched, QEvent *event)
{
    // Before the window is mapped, so it never shows a black frame first.
    if (watched == m_window
        && (event->type() == QEvent::Show || (event->type() == QEvent::Resize && m_window->isVisible())))
        update();
    return QObject::eventFilter(watched, event);
}
