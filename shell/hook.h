#pragma once

#include <QObject>
#include <QString>

// The desktop-wide keyboard hook: turns key-downs anywhere on the desktop into
// hot-key types (HotKeyType) and passes every key on, so the program with the
// focus still receives it. One watch per process, started by install().
class Hook : public QObject
{
    Q_OBJECT

public:
    explicit Hook(QObject *parent = nullptr);
    ~Hook() override;

    // Starts the process-wide watch with receiver as the one that emits;
    // false when the desktop offers none (unavailableReason says why). A
    // second call only changes the receiver.
    static bool install(Hook *receiver);
    // Ends the watch, waiting at most 1000 ms; before the application object
    // goes away.
    static void uninstall();
    static bool isInstalled();
    static QString unavailableReason();

    // One key-down seen on the desktop: key is a Qt::Key, modifiers the
    // Qt::KeyboardModifiers held. Emits sig_sendKeyType for the five hot keys;
    // Shift and the logo key are not looked at.
    void keyboardProc(int key, Qt::KeyboardModifiers modifiers);

signals:
    void sig_sendKeyType(int type);
};
