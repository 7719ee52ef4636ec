#pragma once

#include "jsonview.h"
#include "strc_pageinfo.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

// The service's reply envelope {"code", "msg", "data"}, parsed once from the
// bytes the network handed over. "code" 200 is success; any other value, a
// missing code or a top level that is not an object is a refusal whose "msg"
// is shown as it stands. A body that is not a JSON object or array (invalid
// UTF-8 included) is not JSON at all.
class ServiceReply
{
public:
    static ServiceReply parse(const QByteArray &body);

    bool isJson() const { return m_json; }
    bool isSuccess() const { return m_json && m_code == 200; }
    int code() const { return m_code; }
    QString msg() const { return m_msg; }
    JsonView data() const { return m_data; }

    // The paging block inside "data".
    strc_PageInfo pageInfo() const;

    // One record per element of `rows`, in order; an element that is not an
    // object reads as an object without keys.
    template <typename Record, typename Reader>
    static QVector<Record> readRows(const JsonView &rows, Reader read)
    {
        QVector<Record> records;
        records.reserve(rows.size());
        rows.forEachElement([&](const JsonView &row) { records.append(read(row)); });
        return records;
    }

private:
    // Owns the parsed document that the views point into; copies share it.
    std::shared_ptr<simdjson::dom::parser> m_parser;
    bool m_json = false;
    int m_code = 0;
    QString m_msg;
    JsonView m_data;
};
