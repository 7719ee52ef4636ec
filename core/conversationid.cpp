/*
 * Turns a conversation id into a record path through two gates: a character check on the id, then
 * a check that the finished path's parent is exactly the record folder.
 */
#include "conversationid.h"

#include "systemconfig.h"

#include <QDir>
#include <QFileInfo>

bool ConversationId::isValid(const QString &id)
{
    if (id.isEmpty())
        return false;
    // Compares code units, so accented letters and non-Latin digits fail as well as dots and
    // slashes: "../x" stops at its first character.
    for (const QChar c : id) {
        const ushort u = c.unicode();
        const bool plain
            = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!plain)
            return false;
    }
    return true;
}

QString ConversationId::dataFolder()
{
    return QDir(SystemConfig::instance()->getAppDataLocation()).filePath(QStringLiteral("data"));
}

QString ConversationId::recordPath(const QString &folder, const QString &id, const QString &suffix, QString *why)
{
    if (!isValid(id)) {
        if (why)
            *why = QStringLiteral("conversation id \"%1\" is no plain name; no record file").arg(id);
        return QString();
    }
    // Both sides are made absolute and cleaned so that the text comparison below holds. With
    // folder /d, id "a" and suffix "/../../x" the path becomes /x, whose parent is / and not /d.
    const QDir dir(QDir::cleanPath(QDir(folder).absolutePath()));
    const QString path = QDir::cleanPath(dir.absoluteFilePath(id + suffix));
    // The id rule already keeps the path inside; a suffix is ours, but check.
    if (QFileInfo(path).absolutePath() != dir.absolutePath()) {
        if (why)
            *why = QStringLiteral("record path \"%1\" leaves \"%2\"").arg(path, dir.absolutePath());
        return QString();
    }
    return path;
}
