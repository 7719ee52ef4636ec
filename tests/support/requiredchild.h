#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The child of parent with that object name. A test that looks for one the
// window lacks stops at once, naming it, instead of crashing further on.
template <typename T>
T *requiredChild(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}
