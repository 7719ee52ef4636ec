#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

// Gives up the native window of a top-level widget that has stayed hidden
// for a while: on X11 each keeps a backing store of its full size in shared
// memory for as long as it exists, and most of the program's windows are
// built once and then only hidden. The widget stays; showing it again makes
// a new native window. Popups, tool tips and embedded windows are left alone.
class HiddenWindowRelease : public QObject
{
    Q_OBJECT

public:
    // Watches every top-level widget of the application from here on.
    explicit HiddenWindowRelease(QObject *parent = nullptr);
    ~HiddenWindowRelease() override;

    // 1500 ms unless a test sets it: a window hidden and shown again at once
    // (a recapture, a page switch) keeps its native window.
    void setDelay(int ms) { m_timer.setInterval(ms); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releaseHidden();

    QTimer m_timer;
    std::vector<QPointer<QWidget>> m_hidden;
};
