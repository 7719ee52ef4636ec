#pragma once

#include "standinreply.h"
#include "standinrequest.h"

#include <QJsonArray>
#include <QString>

// What the route files share: the caller's language, the address it reached
// us at, refusals and the service's paging of lists.
namespace StandinRoute {

// The "language" header asks for Chinese ("zh_cn").
bool chinese(const StandinRequest &request);
QString text(const StandinRequest &request, const char *english, const char *chineseText);
// The address the client used to reach us, for links that point back here.
QString origin(const StandinRequest &request);
StandinReply badRequest(const QString &msg);
// One page of rows as the service pages its lists ("pageNo", "pageSize"): a
// page beyond the last is empty and still names the page that was asked for.
StandinReply page(const QJsonArray &rows, const StandinRequest &request);

} // namespace StandinRoute
