#pragma once

#include "strc_banner.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The service's current activities ("/api/config/activityList"). The fetch
// blocks and is meant for a worker thread: it works only on the copies of the
// base URL, language and token it is given.
class ActivityListRequest
{
public:
    // False when the request failed, the body is no JSON object or "code" is
    // not 200; the list is then left alone. Entries get no localPath.
    static bool fetch(const QString &baseUrl, const QString &languageCode, const QString &accessToken,
                      QList<strc_banner> *activities);
    // The reply body as above; "data" that is not an array gives an empty list.
    static bool parse(const QByteArray &body, QList<strc_banner> *activities);
};
