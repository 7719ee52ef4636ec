#pragma once

#include "conversationid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// Conversation records written as the interpretation window writes them, and
// the listing of a folder tree, for the record window and history tests.
namespace RecordFixture {

inline bool writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir::cleanPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A transcript of pairs: source line, translated line.
inline bool writeTranscript(const QString &id, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    return writeFile(ConversationId::recordPath(id, QStringLiteral(".txt")), bytes);
}

// An audio record of `size` bytes; sparse beyond the first `written` bytes of
// a ramp, so a long one costs no disk.
inline bool writeAudio(const QString &id, qint64 size, int written = 0)
{
    const QString path = ConversationId::recordPath(id, QStringLiteral(".pcm"));
    QByteArray head(qMin<qint64>(written, size), Qt::Uninitialized);
    for (int i = 0; i < head.size(); ++i)
        head[i] = char(i % 251);
    if (!writeFile(path, head))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.resize(size);
}

// Every file and folder below root, relative to it, sorted.
inline QStringList tree(const QString &root)
{
    QStringList found;
    const QFileInfoList entries
        = QDir(root).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        found << info.fileName();
        if (info.isDir()) {
            for (const QString &inner : tree(info.absoluteFilePath()))
                found << info.fileName() + QLatin1Char('/') + inner;
        }
    }
    return found;
}

// What this process has read from files and pipes so far.
inline qint64 bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace RecordFixture
