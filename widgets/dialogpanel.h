#pragma once

#include <QRect>

class QWidget;

// The white rounded panel of the frameless dialogs and windows, with a faint
// two-ring shadow while the window is the active one. The rings lie
// ringInset and ringInset + 1 pixels inside the window's edge.
class DialogPanel
{
public:
    static void paint(QWidget *dialog, const QRect &panel, qreal panelRadius = 8, int ringInset = 1,
                      qreal ringRadius = 8);
};
