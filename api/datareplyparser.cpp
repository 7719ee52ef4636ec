#include "datareplyparser.h"

#include "jsonfield.h"
#include "servicerecordreader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

template <typename Record, typename Reader>
QList<Record> dataRows(const ServiceReply &reply, Reader read)
{
    QList<Record> records;
    const QJsonArray rows = reply.dataArray();
    records.reserve(rows.size());
    for (const QJsonValue &row : rows)
        records.append(read(row.toObject()));
    return records;
}

} // namespace

QList<QString> DataReplyParser::feeLines(const ServiceReply &reply)
{
    return dataRows<QString>(reply, [](const QJsonObject &row) {
        // One pass: a "%1" inside a service text is not a marker.
        return QStringLiteral("%1 %2%3").arg(JsonField::toText(row.value(QLatin1String("businessName"))),
                                             QString::number(JsonField::toInt(row.value(QLatin1String("cost")))),
                                             JsonField::toText(row.value(QLatin1String("description"))));
    });
}

QList<strc_userTask> DataReplyParser::userTasks(const ServiceReply &reply)
{
    return dataRows<strc_userTask>(reply, &ServiceRecordReader::userTask);
}

bool DataReplyParser::hasNewTask(const QList<strc_userTask> &tasks)
{
    for (const strc_userTask &task : tasks) {
        if (task.taskType == QLatin1String("NOVICE") && task.taskStatus != QLatin1String("FINISHED"))
            return true;
    }
    return false;
}

QList<strc_pointInfo> DataReplyParser::pointBundles(const ServiceReply &reply)
{
    return dataRows<strc_pointInfo>(reply, &ServiceRecordReader::pointBundle);
}

strc_globalInfo DataReplyParser::globalInfo(const ServiceReply &reply)
{
    return ServiceRecordReader::globalInfo(reply.dataObject());
}

QString DataReplyParser::rechargeUrl(const ServiceReply &reply)
{
    return JsonField::toText(reply.dataObject().value(QLatin1String("websiteRechargeUrl")));
}

QList<strc_packpageInfo> DataReplyParser::groupedPackages(const ServiceReply &reply)
{
    QList<strc_packpageInfo> packages;
    // One working record for the whole reply: the counts of earlier groups
    // stay in it, which is what the recharge pages read.
    strc_packpageInfo working;
    for (const QJsonValue &groupValue : reply.dataArray()) {
        const QJsonObject group = groupValue.toObject();
        working.packageType = JsonField::toInt(group.value(QLatin1String("packageType")));
        working.name = JsonField::toText(group.value(QLatin1String("name")));
        working.descriptionList = ServiceRecordReader::packDescList(group.value(QLatin1String("descriptionList")));

        const QJsonValue prices = group.value(QLatin1String("priceList"));
        if (!prices.isArray())
            continue;
        const QJsonArray entries = prices.toArray();
        switch (working.packageType) {
        case 1: working.count1 = entries.size(); break;
        case 2: working.count2 = entries.size(); break;
        case 3: working.count3 = entries.size(); break;
        default: break;
        }
        for (const QJsonValue &entryValue : entries) {
            const QJsonObject entry = entryValue.toObject();
            working.id = JsonField::toInt(entry.value(QLatin1String("id")));
            working.amount = JsonField::toDouble(entry.value(QLatin1String("amount")));
            working.historyAmount = JsonField::numberInText(entry.value(QLatin1String("historyAmount")));
            working.isTrial = JsonField::toBool(entry.value(QLatin1String("isTrial")));
            working.priceInterval = JsonField::toText(entry.value(QLatin1String("priceInterval")));
            working.priceIntervalName = JsonField::toText(entry.value(QLatin1String("priceIntervalName")));
            packages.append(working);
        }
    }
    return packages;
}

QList<strc_packpageInfo> DataReplyParser::flatPackages(const ServiceReply &reply)
{
    return dataRows<strc_packpageInfo>(reply, &ServiceRecordReader::flatPackage);
}

QString DataReplyParser::voiceUrl(const ServiceReply &reply)
{
    return JsonField::toText(reply.dataObject().value(QLatin1String("voiceUrl")));
}

QString DataReplyParser::dataText(const ServiceReply &reply)
{
    return JsonField::toText(reply.data());
}
