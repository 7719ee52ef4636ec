/*
 * Helpers for route handlers that derive language, own address and list pages from the request.
 * page() reads its paging from the JSON body and answers with an envelope, or with badRequest() in
 * the caller's language.
 */
#include "standinroute.h"

#include <QJsonObject>

namespace StandinRoute {

bool chinese(const StandinRequest &request)
{
    // The value must match exactly; anything else, or no header, means English.
    return request.header("language") == "zh_cn";
}

QString text(const StandinRequest &request, const char *english, const char *chineseText)
{
    return QString::fromUtf8(chinese(request) ? chineseText : english);
}

QString origin(const StandinRequest &request)
{
    const QByteArray host = request.header("host");
    return QStringLiteral("http://") + QString::fromLatin1(host.isEmpty() ? QByteArray("127.0.0.1") : host);
}

StandinReply badRequest(const QString &msg)
{
    return StandinReply::failure(400, msg);
}

StandinReply page(const QJsonArray &rows, const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    const int pageNo = body.value(QStringLiteral("pageNo")).toInt();
    const int pageSize = body.value(QStringLiteral("pageSize")).toInt();
    // Missing or non-numeric fields read as 0, so this check refuses them too.
    if (pageNo < 1 || pageSize < 1)
        return badRequest(text(request, "Invalid paging parameters", "分页参数错误"));
    QJsonArray records;
    // Widened before multiplying, so a huge page number cannot overflow. With 45 rows, page 3 of
    // size 20 starts at 40 and gets 5 rows; page 4 starts at 60 and gets none.
    const qint64 first = qint64(pageNo - 1) * pageSize;
    for (qint64 i = first; i < rows.size() && i < first + pageSize; ++i)
        records.append(rows.at(int(i)));
    const int total = rows.size();
    // In 64 bits: a page size near the int range would overflow the sum.
    const int pages = int((qint64(total) + pageSize - 1) / pageSize);
    return StandinReply::json(QJsonObject { { QStringLiteral("records"), records },
                                            { QStringLiteral("total"), total },
                                            { QStringLiteral("size"), pageSize },
                                            { QStringLiteral("current"), pageNo },
                                            { QStringLiteral("pages"), pages } });
}

} // namespace StandinRoute
