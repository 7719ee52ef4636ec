#include "servicereply.h"

#include "jsonfield.h"

#include <QJsonDocument>
#include <QJsonParseError>

ServiceReply ServiceReply::parse(const QByteArray &body)
{
    ServiceReply reply;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return reply;
    reply.m_json = true;
    // A top-level array parses but carries no envelope: a refusal without code.
    const QJsonObject envelope = document.object();
    reply.m_code = JsonField::toInt(envelope.value(QLatin1String("code")));
    reply.m_msg = JsonField::toText(envelope.value(QLatin1String("msg")));
    reply.m_data = envelope.value(QLatin1String("data"));
    return reply;
}

strc_PageInfo ServiceReply::pageInfo() const
{
    const QJsonObject data = dataObject();
    strc_PageInfo page;
    page.total = JsonField::toInt(data.value(QLatin1String("total")));
    page.size = JsonField::toInt(data.value(QLatin1String("size")));
    page.pages = JsonField::toInt(data.value(QLatin1String("pages")));
    page.current = JsonField::toInt(data.value(QLatin1String("current")));
    return page;
}
