#pragma once

#include <QFrame>

// A frame that lets pointer moves and presses fall through to its window, so
// that a frameless window can be dragged and resized across it.
class QFakeFrame : public QFrame
{
    Q_OBJECT

public:
    explicit QFakeFrame(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void passOn(QEvent *event);
};
