#include "dialogpanel.h"

#include <QPainter>
#include <QWidget>

void DialogPanel::paint(QWidget *dialog, const QRect &panel)
{
    QPainter painter(dialog);
    painter.setRenderHint(QPainter::Antialiasing);
    if (dialog->isActiveWindow()) {
        painter.setPen(QColor(0, 0, 0, 10));
        painter.drawRoundedRect(dialog->rect().adjusted(2, 2, -2, -2), 8, 8);
        painter.drawRoundedRect(dialog->rect().adjusted(1, 1, -1, -1), 8, 8);
    }
    painter.setPen(QColor(0xff, 0xff, 0xff));
    painter.setBrush(QColor(0xff, 0xff, 0xff));
    painter.drawRoundedRect(panel, 8, 8);
}
