/*
 * Ties a dialog to its opener's window, first by matching the stay-on-top flag, then by making it
 * a transient of that window.
 */
#include "dialogstacking.h"

#include <QWidget>
#include <QWindow>

bool DialogStacking::opensOnTop(const QWidget *opener)
{
    return opener && opener->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void DialogStacking::placeAbove(QWidget *dialog, const QWidget *opener)
{
    if (!dialog || !opener || !dialog->isWindow())
        return;
    const QWidget *owner = opener->window();
    if (opensOnTop(owner) && !dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // A parented dialog is its parent window's transient already.
    if (dialog->parentWidget() || !owner->windowHandle())
        return;
    // winId forces the native window into being; until then windowHandle is null for a dialog not
    // yet shown.
    dialog->winId();
    if (QWindow *handle = dialog->windowHandle())
        handle->setTransientParent(owner->windowHandle());
}
