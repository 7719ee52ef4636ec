#pragma once

#include "wtip.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The toasts (WTip) a window or page shows, oldest first. Taking them deletes
// them, so the next case starts with none.
namespace ToastCollector {

inline QStringList shown(const QWidget *scope)
{
    QStringList texts;
    for (const WTip *tip : scope->findChildren<WTip *>())
        texts << tip->text();
    return texts;
}

inline QStringList take(QWidget *scope)
{
    QStringList texts;
    for (WTip *tip : scope->findChildren<WTip *>()) {
        texts << tip->text();
        delete tip;
    }
    return texts;
}

// Waits up to timeoutMs for a toast over scope, then takes them all.
inline QStringList waitAndTake(QWidget *scope, int timeoutMs = 5000)
{
    (void)QTest::qWaitFor([scope] { return !scope->findChildren<WTip *>().isEmpty(); }, timeoutMs);
    return take(scope);
}

// The visible toasts shown without a parent, as windows of their own.
inline QList<WTip *> topLevel()
{
    QList<WTip *> toasts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *tip = qobject_cast<WTip *>(widget); tip && tip->isVisible())
            toasts << tip;
    }
    return toasts;
}

// Deletes every toast shown without a parent, hidden ones too.
inline void closeTopLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<WTip *>(widget))
            delete widget;
    }
}

} // namespace ToastCollector

// The names the suites used before.
inline QStringList takeToasts(QWidget *scope)
{
    return ToastCollector::take(scope);
}

inline QStringList waitForToasts(QWidget *scope, int timeoutMs = 5000)
{
    return ToastCollector::waitAndTake(scope, timeoutMs);
}
