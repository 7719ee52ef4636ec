/*
 * Answers whether translucent windows are composited and tells registered handlers when that
 * changes. The first add() on X11 installs an event filter and notes the current state. An XFixes
 * selection event then schedules recheck(), which compares the new state with the noted one and
 * calls the handlers only if they differ. The watch has no locking, so registration belongs on the
 * GUI thread, where the filter and the timer run too.
 */
#include "windowflagspolicy.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QX11Info>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QX11Info::isPlatformX11();
}

// Qt's X11 plug-in follows the compositor's selection through XFixes and
// keeps the answer, but tells nobody: this watches for the same XFixes
// events and asks again once Qt has handled them.
class CompositingWatch : public QAbstractNativeEventFilter
{
public:
    static CompositingWatch &instance()
    {
        static CompositingWatch watch;
        return watch;
    }

    void add(QObject *context, std::function<void()> handler)
    {
        // Done once, and not before the platform is X11, since the display is needed to find the
        // number XFixes events start at on this server.
        if (!m_installed && onX11()) {
            m_installed = true;
            int opcode = 0;
            int error = 0;
            if (XQueryExtension(QX11Info::display(), "XFIXES", &opcode, &m_xfixesEvent, &error))
                QCoreApplication::instance()->installNativeEventFilter(this);
            // The state to compare with: without it, the first event could report a change that
            // never happened or miss a real one.
            m_composited = QX11Info::isCompositingManagerRunning();
        }
        m_handlers.push_back({ context, std::move(handler) });
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        // The top bit of response_type only marks events sent by another client, so it is masked
        // off: 0x80 + 87 still counts as 87.
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // Selection notify is the first of the extension's events.
        if (m_xfixesEvent >= 0 && (event->response_type & 0x7f) == m_xfixesEvent)
            QTimer::singleShot(0, QCoreApplication::instance(), [] { instance().recheck(); });
        // False lets the event travel on to Qt, whose stored answer the recheck depends on.
        return false;
    }

private:
    struct Handler
    {
        // Turns null when the context is destroyed, which ends the registration without a call to
        // remove it.
        QPointer<QObject> context;
        std::function<void()> call;
    };

    void recheck()
    {
        const bool composited = QX11Info::isCompositingManagerRunning();
        // Selection events can come without a change in the answer, for instance when one manager
        // has replaced another by the time of the check.
        if (composited == m_composited)
            return;
        m_composited = composited;
        // A handler may call add() and make the vector reallocate, so the loop runs over a copy.
        // The context is tested right before each call because an earlier handler may have
        // destroyed it.
        const std::vector<Handler> handlers = m_handlers;
        for (const Handler &handler : handlers) {
            if (handler.context)
                handler.call();
        }
        // Entries of dead contexts stay until a change is reported; until then they are merely
        // skipped.
        m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                        [](const Handler &handler) { return !handler.context; }),
                         m_handlers.end());
    }

    std::vector<Handler> m_handlers;
    int m_xfixesEvent = -1;
    bool m_installed = false;
    bool m_composited = false;
};

} // namespace

Qt::WindowFlags WindowFlagsPolicy::frameless()
{
    return Qt::FramelessWindowHint;
}

bool WindowFlagsPolicy::translucencyComposited()
{
    // Other platforms (Wayland, offscreen) always compose.
    if (!onX11())
        return true;
    return QX11Info::isCompositingManagerRunning();
}

void WindowFlagsPolicy::onCompositingChanged(QObject *context, std::function<void()> handler)
{
    CompositingWatch::instance().add(context, std::move(handler));
}
