/*
 * Turns the text of one service message into a value: parse reads the fields once, and the
 * accessors work on the stored copies.
 */
#include "wsservermessage.h"

#include <QJsonDocument>

WsServerMessage WsServerMessage::parse(const QString &text)
{
    WsServerMessage message;
    // Text that fails to parse leaves a null document, whose object() is empty, so the reads below
    // give their defaults.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    // toInt gives 0 for a missing code and for one that is not a whole number.
    message.m_code = object.value(QLatin1String("code")).toInt();
    message.m_msg = object.value(QLatin1String("msg")).toString();
    message.m_data = object.value(QLatin1String("data")).toObject();
    message.m_status = WsProtocol::dataStatus(message.m_data.value(QLatin1String("status")).toString());
    const QJsonValue result = message.m_data.value(QLatin1String("result"));
    // Kept separately because toObject makes a missing result and an empty one look the same.
    message.m_hasResult = result.isObject();
    message.m_result = result.toObject();
    return message;
}

QString WsServerMessage::resultText(const char *key) const
{
    return m_result.value(QLatin1String(key)).toString();
}

int WsServerMessage::resultType() const
{
    return WsProtocol::resultType(resultText("type"));
}
