#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the requests to end the process that a desktop sends (at logout, from
// a task manager or a terminal) into a signal on the thread that created the
// watcher, so that the program quits the ordinary way, saving what it holds,
// instead of dying in the middle of it. One watcher per process.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    // Gives the requests their default effect back.
    ~TerminationWatcher() override;

    bool isActive() const { return m_notifier != nullptr; }

signals:
    void terminationRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
