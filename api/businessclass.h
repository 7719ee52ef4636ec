#pragma once

#include <QObject>
#include <QString>

class QThread;

// Base of a worker that lives on a thread of its own for the rest of the
// process; the object moves there on construction.
class BusinessClass : public QObject
{
public:
    explicit BusinessClass(const QString &threadName, QObject *parent = nullptr);

protected:
    QThread *m_thread = nullptr;
};
