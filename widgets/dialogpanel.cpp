/*
 * Paints a dialog's background: two faint outlines while its window is active, then the filled
 * white panel over them.
 */
#include "dialogpanel.h"

#include <QPainter>
#include <QWidget>

void DialogPanel::paint(QWidget *dialog, const QRect &panel, qreal panelRadius, int ringInset, qreal ringRadius)
{
    QPainter painter(dialog);
    painter.setRenderHint(QPainter::Antialiasing);
    if (dialog->isActiveWindow()) {
        const int outer = ringInset;
        const int inner = ringInset + 1;
        painter.setPen(QColor(0, 0, 0, 10));
        // No brush is set yet, so the rings stay outlines; the panel's brush must come after them.
        painter.drawRoundedRect(dialog->rect().adjusted(inner, inner, -inner, -inner), ringRadius, ringRadius);
        painter.drawRoundedRect(dialog->rect().adjusted(outer, outer, -outer, -outer), ringRadius, ringRadius);
    }
    painter.setPen(QColor(0xff, 0xff, 0xff));
    painter.setBrush(QColor(0xff, 0xff, 0xff));
    painter.drawRoundedRect(panel, panelRadius, panelRadius);
}
