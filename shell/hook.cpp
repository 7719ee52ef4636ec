/*
 * Keeps one key observer for the process and hands its key-downs to the current receiver, which
 * turns them into hot-key signals. The static functions share the observer, the receiver and the
 * last failure reason.
 */
#include "hook.h"

#include "globalkeyobserver.h"
#include "hotkeytype.h"

#include <QPointer>

namespace {

GlobalKeyObserver *g_observer = nullptr;
QPointer<Hook> g_receiver;
QString g_unavailableReason;

} // namespace

Hook::Hook(QObject *parent)
    : QObject(parent)
{
}

Hook::~Hook() = default;

bool Hook::install(Hook *receiver)
{
    // Set before the early return, so a second install redirects the keys without starting another
    // observer.
    g_receiver = receiver;
    if (g_observer)
        return true;
    auto *observer = new GlobalKeyObserver;
    if (!observer->start()) {
        g_unavailableReason = observer->unavailableReason();
        delete observer;
        return false;
    }
    g_unavailableReason.clear();
    // The observer is also the context object, so deleting it ends the connection. g_receiver
    // becomes null when its Hook is destroyed, hence the test on each key.
    QObject::connect(observer, &GlobalKeyObserver::keyPressed, observer, [](int key, int modifiers) {
        if (g_receiver)
            g_receiver->keyboardProc(key, Qt::KeyboardModifiers(modifiers));
    });
    g_observer = observer;
    return true;
}

void Hook::uninstall()
{
    delete g_observer;
    g_observer = nullptr;
}

bool Hook::isInstalled()
{
    return g_observer != nullptr;
}

QString Hook::unavailableReason()
{
    return g_unavailableReason;
}

void Hook::keyboardProc(int key, Qt::KeyboardModifiers modifiers)
{
    // Extra modifiers do not prevent a match: Ctrl+Alt+G still emits HotKey_CtrlG, and Escape
    // counts with Ctrl held.
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // In this order; no two can match the same key.
    if (key == Qt::Key_G && ctrl)
        emit sig_sendKeyType(HotKey_CtrlG);
    if (key == Qt::Key_T && ctrl && alt)
        emit sig_sendKeyType(HotKey_CtrlAltT);
    if (key == Qt::Key_Escape)
        emit sig_sendKeyType(HotKey_Esc);
    if (key == Qt::Key_Space)
        emit sig_sendKeyType(HotKey_Space);
    if (key == Qt::Key_S && ctrl && alt)
        emit sig_sendKeyType(HotKey_CtrlAltS);
}
