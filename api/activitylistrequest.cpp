/*
 * Fetches the activity banners with one blocking HTTP POST and turns the JSON answer into a list.
 * fetch() splits the server address into an origin for the httplib client and a path prefix, posts
 * an empty body with language and token as headers, and hands the answer to parse(). The caller's
 * list is replaced only on success; when either method returns false it keeps its old content.
 */
#include "activitylistrequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <httplib.h>

namespace {

// In seconds; the setters take microseconds as their second argument, hence the 0 there.
constexpr time_t kConnectTimeoutS = 5;
constexpr time_t kReadTimeoutS = 50;

} // namespace

bool ActivityListRequest::fetch(const QString &baseUrl, const QString &languageCode, const QString &accessToken,
                                QList<strc_banner> *activities)
{
    // A server address from the server list may come without a scheme.
    const QUrl base(baseUrl.contains(QLatin1String("://")) ? baseUrl : QStringLiteral("http://") + baseUrl,
                    QUrl::TolerantMode);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || base.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    QString host = base.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const QString origin
        = QStringLiteral("%1://%2:%3").arg(scheme, host).arg(base.port(scheme == QLatin1String("https") ? 443 : 80));
    httplib::Client client(origin.toStdString());
    if (!client.is_valid())
        return false;
    client.set_connection_timeout(kConnectTimeoutS, 0);
    client.set_read_timeout(kReadTimeoutS, 0);
    // A redirect is not followed, so the access token goes only to the address given.
    client.set_follow_location(false);

    QString path = base.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    path += QStringLiteral("/api/config/activityList");
    // The content type goes once, as the body's type; a header of its own
    // would send it twice.
    const httplib::Headers headers { { "client_type", "PC" },
                                     { "language", languageCode.toStdString() },
                                     { "access_token", accessToken.toStdString() } };
    const httplib::Result reply = client.Post(path.toStdString(), headers, std::string(), "application/json");
    if (!reply)
        return false;
    return parse(QByteArray::fromStdString(reply->body), activities);
}

bool ActivityListRequest::parse(const QByteArray &body, QList<strc_banner> *activities)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject envelope = document.object();
    // A missing code, or one that is not a number such as "200" in quotes, reads as -1 and is
    // refused.
    if (envelope.value(QStringLiteral("code")).toInt(-1) != 200)
        return false;
    QList<strc_banner> list;
    const QJsonValue data = envelope.value(QStringLiteral("data"));
    // With code 200 but no array the result is still true, with an empty list.
    if (data.isArray()) {
        for (const QJsonValue &value : data.toArray()) {
            // An element that is not an object still adds a banner, with empty addresses and id 0.
            const QJsonObject item = value.toObject();
            strc_banner banner;
            banner.activityImageUrl = item.value(QStringLiteral("activityImageUrl")).toString();
            banner.activityWebUrl = item.value(QStringLiteral("activityWebUrl")).toString();
            banner.id = item.value(QStringLiteral("id")).toInt(0);
            list.append(banner);
        }
    }
    *activities = list;
    return true;
}
