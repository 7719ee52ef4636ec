#pragma once

class QWidget;

// Dialogs and questions appear above the window that opened them. A window
// manager keeps windows that stay on top in a layer of their own, above every
// ordinary window: a dialog of such a window, even one marked as its
// transient, would be mapped below it, out of sight yet holding the focus.
class DialogStacking
{
public:
    // Whether opener's window stays on top.
    static bool opensOnTop(const QWidget *opener);

    // Before dialog is shown: makes it a transient of opener's window and,
    // while that window stays on top, stays on top as well. A dialog that
    // stays on top by itself keeps it. A dialog without a parent is given
    // none, so that it is neither deleted with the opener nor styled by the
    // opener's style sheet.
    static void placeAbove(QWidget *dialog, const QWidget *opener);
};
