/*
 * Sets the arrow cursor on enter, move and leave, and ignores the event so that a mouse move goes
 * on to the parent widget.
 */
#include "qfakeframe.h"

#include <QMouseEvent>

QFakeFrame::QFakeFrame(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
}

void QFakeFrame::passOn(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    event->ignore();
}

void QFakeFrame::mouseMoveEvent(QMouseEvent *event)
{
    passOn(event);
}

void QFakeFrame::enterEvent(QEvent *event)
{
    passOn(event);
}

void QFakeFrame::leaveEvent(QEvent *event)
{
    passOn(event);
}
