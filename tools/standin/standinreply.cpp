/*
 * Builds replies, either in the service's JSON envelope or from raw bytes. The code of json() and
 * failure() goes into the envelope only; the HTTP status stays 200, and just raw() sets it.
 */
#include "standinreply.h"

#include <QJsonDocument>
#include <QJsonObject>

StandinReply StandinReply::json(const QJsonValue &data, int code, const QString &msg)
{
    QJsonObject envelope;
    envelope.insert(QStringLiteral("code"), code);
    // The condition covers both tests: an empty msg with another code stays empty, and a given msg
    // is kept.
    envelope.insert(QStringLiteral("msg"), msg.isEmpty() && code == 200 ? QStringLiteral("success") : msg);
    envelope.insert(QStringLiteral("data"), data);
    StandinReply reply;
    reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    return reply;
}

StandinReply StandinReply::failure(int code, const QString &msg)
{
    QJsonObject envelope;
    envelope.insert(QStringLiteral("code"), code);
    envelope.insert(QStringLiteral("msg"), msg);
    envelope.insert(QStringLiteral("data"), QJsonValue::Null);
    StandinReply reply;
    reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    return reply;
}

StandinReply StandinReply::raw(const QByteArray &body, int status, const QByteArray &type)
{
    StandinReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = type;
    return reply;
}
