#pragma once

#include <functional>

class QWidget;

// What a top-level window of a feature offers the shell, beside being a
// QWidget: how it opens from the floating window, the tray, the home cards or
// a hot key, and what it does when the user signs out. Windows that need none
// of it do not implement it.
class ShellWindow
{
public:
    virtual ~ShellWindow();

    // code: the Navig_Type it was opened with (the account centre serves two).
    virtual void openFromNavigation(int code);
    // A HotKeyType routed to this window, after openFromNavigation when the
    // key opens it.
    virtual void hotKeyPressed(int key);
    // The user signed out or was signed out: stop, close and forget the
    // session's data; the window stays built for the next user.
    virtual void signOut();

    // The usual opening: a minimised window is restored (and that is all), a
    // visible one raised, a hidden one refreshed, shown and raised.
    static void bringUp(QWidget *window, const std::function<void()> &refresh);
};
