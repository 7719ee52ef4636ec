/*
 * Sorts a finished speech request into audio or one of the failure kinds, and saves accepted audio
 * so that a failed write leaves the target as it was.
 */
#include "speechreply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

SpeechReply SpeechReply::read(HttpResult result, const QByteArray &body)
{
    SpeechReply reply;
    if (result == HttpResult::Timeout) {
        reply.kind = Timeout;
        return reply;
    }
    if (result != HttpResult::Success) {
        reply.kind = TransportFailure;
        return reply;
    }
    if (body.isEmpty())
        return reply;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Sound bytes do not parse as JSON and fall through to Audio. Whatever does parse is a
    // Refusal, whatever its code; an array yields an empty object, hence code 0 and no message.
    if (error.error == QJsonParseError::NoError && !document.isNull()) {
        const QJsonObject envelope = document.object();
        reply.kind = Refusal;
        reply.code = envelope.value(QLatin1String("code")).toInt();
        reply.message = envelope.value(QLatin1String("msg")).toString();
        return reply;
    }
    reply.kind = Audio;
    return reply;
}

QString SpeechReply::writeAudio(const QString &path, const QByteArray &audio)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write counts as a failure too.
    if (file.write(audio) != audio.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
