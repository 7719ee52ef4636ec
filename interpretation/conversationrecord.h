#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The record of one interpretation conversation: "<id>.txt" with the sentence
// pairs (source line, translation line, UTF-8, LF only) and "<id>.pcm" with
// every frame sent to the service. Each write opens the file for appending,
// writes and closes it, so the record is complete on disk after every frame
// and sentence. A write that fails is taken back, so no record ends in a
// half-written line or frame; the first failure of a conversation is
// reported, later ones are not.
class ConversationRecord : public QObject
{
    Q_OBJECT

public:
    // folder: empty for the program's records folder.
    explicit ConversationRecord(QObject *parent = nullptr);

    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const;

    // A new conversation: the id the service gave; recording only when on.
    // An id that is no plain name records nothing and says why in the debug hub.
    void begin(const QString &conversationId, bool on);
    // Recording allowed for the conversation to come (the "save records"
    // choice at Start); the id comes later.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    QString conversationId() const { return m_id; }
    // A file may be written: enabled and a usable id.
    bool isRecording() const;

    bool appendEntry(const QString &src, const QString &dst);
    bool appendAudio(const QByteArray &frame);

    QString textPath() const;
    QString audioPath() const;

signals:
    // The first failed write of a conversation.
    void writeFailed(const QString &path);

private:
    bool append(const QString &path, const QByteArray &bytes);
    static QByteArray line(const QString &text);

    QString m_folder;
    QString m_id;
    bool m_enabled = false;
    bool m_idUsable = false;
    bool m_failureReported = false;
};
