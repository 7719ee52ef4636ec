#pragma once

#include "wsprotocol.h"

#include <QJsonObject>
#include <QString>

// One message of the service on a streaming connection:
// {"code", "msg", "data": {"status", "result"}}. Nothing in it is trusted: a
// text that is not a JSON object, a missing key or a value of another type
// reads as code 0, the empty text or an object without keys, so such a
// message changes nothing.
class WsServerMessage
{
public:
    static WsServerMessage parse(const QString &text);

    int code() const { return m_code; }
    QString msg() const { return m_msg; }
    const QJsonObject &data() const { return m_data; }
    WsDataStatus status() const { return m_status; }
    const QJsonObject &result() const { return m_result; }
    // Whether "result" is an object; a result status without one carries nothing.
    bool hasResult() const { return m_hasResult; }

    // A text of "result"; empty when missing or not a text.
    QString resultText(const char *key) const;
    // "result"."type" as the windows take it: 1 for "FIN", else 0.
    int resultType() const;

private:
    int m_code = 0;
    QString m_msg;
    QJsonObject m_data;
    WsDataStatus m_status = WsDataStatus::Unknown;
    QJsonObject m_result;
    bool m_hasResult = false;
};
