#pragma once

#include <Qt>

#include <functional>

class QObject;

// Window flags of the program's frameless windows. Where the window manager
// can be bypassed without losing keyboard focus and minimising (Windows), the
// frameless flag comes with Qt::BypassWindowManagerHint; on X11 that hint makes
// override-redirect windows that never get the focus, so it is left out there.
//
// And whether the desktop draws what lies below a translucent window's
// transparent parts. On X11 that takes a compositing manager (the owner of
// the _NET_WM_CM_S<screen> selection); without one those parts are black, so
// the windows give themselves the shape they paint instead.
class WindowFlagsPolicy
{
public:
    static Qt::WindowFlags frameless();

    // GUI thread, once the application object exists.
    static bool translucencyComposited();
    // Calls handler on the GUI thread when a compositing manager starts or
    // stops, for as long as context lives.
    static void onCompositingChanged(QObject *context, std::function<void()> handler);
};
