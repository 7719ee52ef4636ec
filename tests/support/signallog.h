#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

// Records signals of objects on other threads, in the order they arrive, on
// the thread that owns the log: every connection is queued, so the test reads
// its entries without racing the emitting thread (QSignalSpy records on the
// emitting thread). Arguments need their types registered for queueing.
class SignalLog : public QObject
{
public:
    struct Entry
    {
        QString name;
        QVariantList arguments;
    };

    template <typename Sender, typename Class, typename... Args>
    void record(const Sender *sender, void (Class::*signal)(Args...), const QString &name)
    {
        QObject::connect(
            sender, signal, this,
            [this, name](Args... arguments) {
                m_entries.append(Entry { name, QVariantList { QVariant::fromValue(arguments)... } });
            },
            Qt::QueuedConnection);
    }

    QList<Entry> entries() const { return m_entries; }
    QStringList names() const;
    int count(const QString &name) const;
    // The arguments of each entry of that name, in order.
    QList<QVariantList> arguments(const QString &name) const;
    // The first argument of the n-th entry of that name; invalid when there is none.
    QVariant first(const QString &name, int n = 0) const;
    void clear() { m_entries.clear(); }

    // Runs the event loop until the log holds count entries of that name.
    bool waitFor(const QString &name, int count = 1, int timeoutMs = 5000);
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

private:
    QList<Entry> m_entries;
};
