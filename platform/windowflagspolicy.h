#pragma once

#include <Qt>

// Window flags of the program's frameless windows. Where the window manager
// can be bypassed without losing keyboard focus and minimising (Windows), the
// frameless flag comes with Qt::BypassWindowManagerHint; on X11 that hint makes
// override-redirect windows that never get the focus, so it is left out there.
class WindowFlagsPolicy
{
public:
    static Qt::WindowFlags frameless();
};
