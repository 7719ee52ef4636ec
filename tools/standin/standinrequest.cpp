/*
 * Reads the body as JSON, parsing it anew on every call.
 */
#include "standinrequest.h"

#include <QJsonDocument>

QJsonObject StandinRequest::jsonObject() const
{
    return QJsonDocument::fromJson(body).object();
}
