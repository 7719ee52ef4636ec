#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUrlQuery>

// One HTTP request as the stand-in service received it.
struct StandinRequest
{
    QByteArray method;
    QString path; // without the query
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;
    qint64 receivedMs = 0; // ms since the server started
    int connection = 0; // id of the TCP connection it came on

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    // The body as a JSON object; empty when it is not one.
    QJsonObject jsonObject() const;
};
