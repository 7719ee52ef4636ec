/*
 * Builds outgoing messages through one envelope function, so successes and failures carry the same
 * three keys. result() nests its arguments and passes them to data(), and the account pushes build
 * on these two.
 */
#include "standinwsreply.h"

#include <QJsonDocument>

namespace {

QByteArray envelope(int code, const QString &msg, const QJsonValue &data)
{
    QJsonObject object;
    object.insert(QStringLiteral("code"), code);
    object.insert(QStringLiteral("msg"), msg);
    object.insert(QStringLiteral("data"), data);
    // QJsonObject keeps its keys sorted, so the text reads code, data, msg whatever the order of
    // the inserts.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

QByteArray StandinWsReply::result(const QString &status, const QJsonObject &result)
{
    QJsonObject data;
    data.insert(QStringLiteral("status"), status);
    data.insert(QStringLiteral("result"), result);
    // Qualified because the local object hides the function of the same name.
    return StandinWsReply::data(data);
}

QByteArray StandinWsReply::data(const QJsonObject &data)
{
    return envelope(0, QStringLiteral("success"), data);
}

QByteArray StandinWsReply::failure(int code, const QString &msg)
{
    return envelope(code, msg, QJsonValue::Null);
}

QByteArray StandinWsReply::pay(int resultType)
{
    // "resultType" sits beside "status", not inside "result", hence data() and not result().
    return data(QJsonObject { { QStringLiteral("status"), QStringLiteral("PAY") },
                              { QStringLiteral("resultType"), resultType } });
}

QByteArray StandinWsReply::summary(int summaryStatus, const QString &summary)
{
    return result(
        QStringLiteral("GPT_SUMMARY"),
        QJsonObject { { QStringLiteral("summaryStatus"), summaryStatus }, { QStringLiteral("summary"), summary } });
}

QByteArray StandinWsReply::userInfo(const QJsonObject &user)
{
    return result(QStringLiteral("USERINFO"), user);
}

QJsonObject StandinWsReply::parse(const QByteArray &payload)
{
    // A JSON array gives an empty object too.
    return QJsonDocument::fromJson(payload).object();
}
