#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <functional>

// What the stand-in keeps across restarts when it is given a folder: each
// area of the service names a section, says how to take its content back and
// hands the whole content over after every change; one JSON file per section,
// replaced atomically. Without a folder (the tests) nothing is read or
// written. Any thread may save.
class StandinStore
{
public:
    using Restore = std::function<void(const QJsonObject &content)>;

    void addSection(const QString &name, Restore restore);
    // Takes back every section found in dir (made when missing) and writes
    // there from then on. A file that cannot be read stops it with a message
    // naming the file, so that nothing a user made is written over.
    bool open(const QString &dir, QString *error);
    bool isOpen() const;
    void save(const QString &name, const QJsonObject &content);
    QString filePath(const QString &name) const;

private:
    mutable QMutex m_mutex;
    QString m_dir;
    QHash<QString, Restore> m_sections;
};
