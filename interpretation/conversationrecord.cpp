/*
 * Appends the sentences and audio of one conversation to two files named by its id. begin() fixes
 * the id and judges it once; appendEntry() and appendAudio() then pass through isRecording() and
 * meet in append(), which creates the folder when needed and undoes a partial write.
 */
#include "conversationrecord.h"

#include "aidebug.h"
#include "conversationid.h"

#include <QDir>
#include <QFile>

ConversationRecord::ConversationRecord(QObject *parent)
    : QObject(parent)
{
}

QString ConversationRecord::folder() const
{
    return m_folder.isEmpty() ? ConversationId::dataFolder() : m_folder;
}

void ConversationRecord::setEnabled(bool on)
{
    m_enabled = on;
}

void ConversationRecord::begin(const QString &conversationId, bool on)
{
    m_id = conversationId;
    m_enabled = on;
    m_failureReported = false;
    m_idUsable = ConversationId::isValid(conversationId);
    // Called just for the reason it puts into why; with recording off a bad id passes without a
    // log line.
    if (!m_idUsable && m_enabled) {
        QString why;
        ConversationId::recordPath(folder(), conversationId, QStringLiteral(".txt"), &why);
        AiDebug::log(QStringLiteral("Conversation record: ") + why);
    }
}

bool ConversationRecord::isRecording() const
{
    return m_enabled && m_idUsable;
}

QString ConversationRecord::textPath() const
{
    return m_idUsable ? ConversationId::recordPath(folder(), m_id, QStringLiteral(".txt")) : QString();
}

QString ConversationRecord::audioPath() const
{
    return m_idUsable ? ConversationId::recordPath(folder(), m_id, QStringLiteral(".pcm")) : QString();
}

QByteArray ConversationRecord::line(const QString &text)
{
    // One sentence is one line: a line break inside it would shift every
    // later pair of the record by one line.
    QString flat = text;
    // The pair goes first, so "a\r\nb" becomes "a b" with one space; replaced singly it would give
    // two.
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.replace(QChar(0x2028), QLatin1Char(' '));
    flat.replace(QChar(0x2029), QLatin1Char(' '));
    return flat.toUtf8() + '\n';
}

bool ConversationRecord::appendEntry(const QString &src, const QString &dst)
{
    if (!isRecording())
        return false;
    // Both lines go out in one write, so a failure takes back the whole pair and never leaves a
    // source without its translation.
    return append(textPath(), line(src) + line(dst));
}

bool ConversationRecord::appendAudio(const QByteArray &frame)
{
    if (!isRecording() || frame.isEmpty())
        return false;
    return append(audioPath(), frame);
}

bool ConversationRecord::append(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    const QString dir = folder();
    bool ok = QDir(dir).exists() || QDir().mkpath(dir);
    if (ok) {
        QFile file(path);
        ok = file.open(QIODevice::WriteOnly | QIODevice::Append);
        if (ok) {
            const qint64 before = file.size();
            // flush() brings a full disk to light while the file is still open and can be cut back
            // to its former size.
            ok = file.write(bytes) == bytes.size() && file.flush();
            // A short write (disk full) is taken back: a reader would take a
            // half line for a sentence and a half frame shifts every sample.
            if (!ok)
                file.resize(before);
            file.close();
            ok = ok && file.error() == QFileDevice::NoError;
        }
    }
    if (!ok) {
        AiDebug::log(QStringLiteral("Conversation record: cannot append to \"%1\"").arg(path));
        if (!m_failureReported) {
            // Set before the signal, so a slot that appends again cannot cause a second one;
            // begin() clears it.
            m_failureReported = true;
            emit writeFailed(path);
        }
    }
    return ok;
}
