#pragma once

#include <QRect>

class QWidget;

// The white rounded panel of the frameless dialogs, with a faint two-ring
// shadow while the dialog is the active window.
class DialogPanel
{
public:
    static void paint(QWidget *dialog, const QRect &panel);
};
