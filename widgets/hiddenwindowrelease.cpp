/*
 * Filters the application's events for hides of plain top-level windows, collects those windows
 * and destroys their native windows when a single-shot timer fires. Each such hide restarts the
 * timer, so the whole batch waits until hiding has paused for the full interval. The conditions
 * are checked again at that point, because a window may have been deleted or shown in between.
 */
#include "hiddenwindowrelease.h"

#include "freedmemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kDelayMs = 1500;

// QWidget::destroy() is for the widget's own class; its pointer, named through
// a class of ours, calls it on any widget.
class NativeWindowAccess : public QWidget
{
public:
    static void destroyNative(QWidget *widget) { (widget->*(&NativeWindowAccess::destroy))(true, true); }
};

bool isPlainWindow(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    // Without a handle there is no native window to give up; a handle with a parent sits inside
    // another native window.
    const QWindow *window = widget->windowHandle();
    return window && !window->parent();
}

} // namespace

HiddenWindowRelease::HiddenWindowRelease(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &HiddenWindowRelease::releaseHidden);
    QCoreApplication::instance()->installEventFilter(this);
}

HiddenWindowRelease::~HiddenWindowRelease()
{
    // The application object may already be gone when this one is destroyed.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool HiddenWindowRelease::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (isPlainWindow(widget)) {
            if (std::find(m_hidden.begin(), m_hidden.end(), widget) == m_hidden.end())
                m_hidden.emplace_back(widget);
            // With 1500 ms, hides at 0 and 1000 ms are handled together at 2500 ms.
            m_timer.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void HiddenWindowRelease::releaseHidden()
{
    bool released = false;
    for (const QPointer<QWidget> &widget : m_hidden) {
        // Shown again meanwhile, or gone: nothing to give up.
        if (!widget || widget->isVisible() || !isPlainWindow(widget))
            continue;
        NativeWindowAccess::destroyNative(widget);
        released = true;
    }
    // Skipped windows are dropped too; their next hide enters them again.
    m_hidden.clear();
    if (released)
        FreedMemory::release();
}
