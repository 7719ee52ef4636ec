#pragma once

#include <QObject>
#include <QRegion>

#include <functional>

class QWidget;

// Keeps a translucent top-level window drawn right where the desktop cannot
// show what lies below its transparent parts (X11 without a compositing
// manager, where they come out black): there the window is masked to the
// shape it paints; where the desktop composes, it is not masked. Follows a
// compositing manager that starts or stops while the window lives.
class WindowShape : public QObject
{
public:
    using Shape = std::function<QRegion()>;

    // shape gives the painted shape in the window's coordinates. The helper
    // is a child of the window.
    static WindowShape *attach(QWidget *window, Shape shape);
    static WindowShape *of(const QWidget *window);

    static QRegion roundedRect(const QRect &rect, qreal radius);
    // Pixels an image paints with an alpha of at least 128, at offset.
    static QRegion opaqueRegion(const QImage &image, const QPoint &offset = QPoint());
    // What the window's visible children paint, in the window's coordinates.
    // Each child is drawn on its own: a window's own drawing is clipped to
    // the mask it has, which would keep the shape from ever growing.
    static QRegion childrenRegion(const QWidget *window);

    // What the window paints has changed shape (a part was shown or hidden).
    void update();
    bool isMasked() const { return m_masked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowShape(QWidget *window, Shape shape);

    QWidget *m_window;
    Shape m_shape;
    bool m_masked = false;
};
