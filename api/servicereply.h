#pragma once

#include "strc_pageinfo.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVector>

// The service's reply envelope {"code", "msg", "data"}, read once from the
// body. "code" 200 is success; any other value, a missing code or a top level
// that is not an object is a refusal whose "msg" is shown as it stands.
class ServiceReply
{
public:
    static ServiceReply parse(const QByteArray &body);

    // False when the body is not JSON at all.
    bool isJson() const { return m_json; }
    bool isSuccess() const { return m_json && m_code == 200; }
    int code() const { return m_code; }
    QString msg() const { return m_msg; }
    QJsonValue data() const { return m_data; }
    // "data" as an object; empty when it is anything else.
    QJsonObject dataObject() const { return m_data.toObject(); }
    // "data" as an array; empty when it is anything else.
    QJsonArray dataArray() const { return m_data.toArray(); }

    // The paging block inside "data".
    strc_PageInfo pageInfo() const;

    // One record per element of `rows` (in order); an element that is not an
    // object reads as an object without keys.
    template <typename Record, typename Reader>
    static QVector<Record> readRows(const QJsonValue &rows, Reader read)
    {
        QVector<Record> records;
        if (!rows.isArray())
            return records;
        const QJsonArray array = rows.toArray();
        records.reserve(array.size());
        for (const QJsonValue &row : array)
            records.append(read(row.toObject()));
        return records;
    }

private:
    bool m_json = false;
    int m_code = 0;
    QString m_msg;
    QJsonValue m_data;
};
