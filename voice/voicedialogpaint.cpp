/*
 * Strokes two nested outlines in almost transparent black and leaves the painter's pen and brush
 * changed, so callers set their own afterwards.
 */
#include "voicedialogpaint.h"

#include <QPainter>
#include <QRect>

void VoiceDialogPaint::activeRings(QPainter &painter, const QRect &rect)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(0, 0, 0, 10));
    painter.drawRoundedRect(rect.adjusted(2, 2, -2, -2), 8, 8);
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 8, 8);
}
