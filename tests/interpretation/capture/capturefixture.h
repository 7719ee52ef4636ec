#pragma once

#include "accountrequests.h"
#include "capturescreen.h"
#include "fakedesktopgrabber.h"
#include "standinfixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// The account requests against the stand-in, signed in, with a recording
// navigator; the tests generate the desktop.
struct CaptureFixture : StandinFixture
{
    bool start() { return StandinFixture::start(AccountRequestsWorker | RecordedNavigator); }
};

// Mouse input straight to the overlay, buttons held as a user holds them.
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void drag(QWidget *widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, button);
    const QPoint half = (from + to) / 2;
    sendMouse(widget, QEvent::MouseMove, half, button);
    sendMouse(widget, QEvent::MouseMove, to, button);
    sendMouse(widget, QEvent::MouseButtonRelease, to, button);
}
