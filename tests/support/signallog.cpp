/*
 * Answers questions about the log by walking its entries in order of arrival. The waits repeat
 * such a question while the event loop runs, which is also what lets queued signals reach the log.
 */
#include "signallog.h"

#include <QTest>

QStringList SignalLog::names() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names.append(entry.name);
    return names;
}

int SignalLog::count(const QString &name) const
{
    return arguments(name).size();
}

QList<QVariantList> SignalLog::arguments(const QString &name) const
{
    QList<QVariantList> matching;
    for (const Entry &entry : m_entries) {
        if (entry.name == name)
            matching.append(entry.arguments);
    }
    return matching;
}

QVariant SignalLog::first(const QString &name, int n) const
{
    const QList<QVariantList> matching = arguments(name);
    // n counts from 0 among the entries of that name; a signal without arguments also gives an
    // invalid value.
    if (n >= matching.size() || matching.at(n).isEmpty())
        return QVariant();
    return matching.at(n).first();
}

bool SignalLog::waitFor(const QString &name, int count, int timeoutMs)
{
    // Counts entries since the last clear(), so earlier ones can satisfy the wait at once.
    return waitUntil([&] { return this->count(name) >= count; }, timeoutMs);
}

bool SignalLog::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}
