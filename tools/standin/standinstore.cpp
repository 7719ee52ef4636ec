/*
 * Holds the named sections in memory and moves their JSON between a folder and the areas that own
 * them. Areas add their restore functions first; open() then reads the files of the sections known
 * at that moment, hands over their contents and sets the folder last. An empty folder name is the
 * off switch that save() and filePath() check. One mutex guards both the folder and the sections.
 */
#include "standinstore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutexLocker>
#include <QSaveFile>

#include <cstdio>

// Must run before open(), which copies the sections once. Adding a name again replaces its earlier
// function.
void StandinStore::addSection(const QString &name, Restore restore)
{
    QMutexLocker lock(&m_mutex);
    m_sections.insert(name, std::move(restore));
}

bool StandinStore::open(const QString &dir, QString *error)
{
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot make the folder %1").arg(dir);
        return false;
    }
    QHash<QString, Restore> sections;
    {
        QMutexLocker lock(&m_mutex);
        sections = m_sections;
    }
    // Everything is read before anything is taken back: a broken file leaves
    // the service as it started.
    QHash<QString, QJsonObject> contents;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        QFile file(QDir(dir).filePath(it.key() + QStringLiteral(".json")));
        // A missing file is no error: the section keeps its starting values.
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        QJsonParseError parse;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
        // Broken text and valid JSON with an array at the top both end here; only the message
        // differs.
        if (!document.isObject()) {
            *error = QStringLiteral("%1 is not a saved state (%2); move it away to start afresh")
                         .arg(file.fileName(),
                              parse.error == QJsonParseError::NoError ? QStringLiteral("not an object")
                                                                      : parse.errorString());
            return false;
        }
        contents.insert(it.key(), document.object());
    }
    // Outside the lock: a restore takes its area's lock, and areas save under it.
    for (auto it = contents.cbegin(); it != contents.cend(); ++it)
        sections.value(it.key())(it.value());
    QMutexLocker lock(&m_mutex);
    // Set after the restores, so on a first open a save() made during one of them still finds no
    // folder and writes nothing.
    m_dir = dir;
    return true;
}

bool StandinStore::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return !m_dir.isEmpty();
}

QString StandinStore::filePath(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_dir.isEmpty() ? QString() : QDir(m_dir).filePath(name + QStringLiteral(".json"));
}

void StandinStore::save(const QString &name, const QJsonObject &content)
{
    // Under the lock, so that two saves of a section land in their order.
    QMutexLocker lock(&m_mutex);
    if (m_dir.isEmpty())
        return;
    QSaveFile file(QDir(m_dir).filePath(name + QStringLiteral(".json")));
    // A failure at any of the three steps leaves the previous file in place; the caller is not
    // told.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(content).toJson()) < 0 || !file.commit())
        std::fprintf(stderr, "vornelle-standin: cannot write %s: %s\n", qPrintable(file.fileName()),
                     qPrintable(file.errorString()));
}
