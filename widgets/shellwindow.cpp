/*
 * Gives the shell's hooks empty defaults and brings a window to the front by its current state.
 */
#include "shellwindow.h"

#include <QWidget>

ShellWindow::~ShellWindow() = default;

void ShellWindow::openFromNavigation(int code)
{
    Q_UNUSED(code)
}

void ShellWindow::hotKeyPressed(int key)
{
    Q_UNUSED(key)
}

void ShellWindow::signOut() {}

void ShellWindow::bringUp(QWidget *window, const std::function<void()> &refresh)
{
    // Tested before isHidden(), so a window both minimised and hidden is shown without a refresh.
    if (window->isMinimized()) {
        window->showNormal();
        return;
    }
    if (window->isHidden()) {
        if (refresh)
            refresh();
        window->show();
    }
    window->raise();
}
