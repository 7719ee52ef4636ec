/*
 * Turns the "data" part of a reply into lists, records or plain text. Flat arrays go through
 * dataRows, which applies one reader to each element; grouped packages need a nested walk of their
 * own, because a record mixes fields of the group with fields of the price entry. The envelope is
 * not checked here, so a caller has to establish success first.
 */
#include "datareplyparser.h"

#include "servicerecordreader.h"

namespace {

template <typename Record, typename Reader>
QList<Record> dataRows(const ServiceReply &reply, Reader read)
{
    QList<Record> records;
    const JsonView rows = reply.data();
    // A payload that is not an array has size 0 and no elements to visit, so it ends as an empty
    // list without a separate check.
    records.reserve(rows.size());
    rows.forEachElement([&](const JsonView &row) { records.append(read(row)); });
    return records;
}

} // namespace

QList<QString> DataReplyParser::feeLines(const ServiceReply &reply)
{
    return dataRows<QString>(reply, [](const JsonView &row) {
        // One pass: a "%1" inside a service text is not a marker.
        return QStringLiteral("%1 %2%3").arg(row["businessName"].toText(), QString::number(row["cost"].toInt()),
                                             row["description"].toText());
    });
}

QList<strc_userTask> DataReplyParser::userTasks(const ServiceReply &reply)
{
    return dataRows<strc_userTask>(reply, &ServiceRecordReader::userTask);
}

bool DataReplyParser::hasNewTask(const QList<strc_userTask> &tasks)
{
    for (const strc_userTask &task : tasks) {
        // An empty or unknown status counts as new too, because the test is just for being
        // different from FINISHED.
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
    return ServiceRecordReader::globalInfo(reply.data());
}

QString DataReplyParser::rechargeUrl(const ServiceReply &reply)
{
    return reply.data()["websiteRechargeUrl"].toText();
}

QList<strc_packpageInfo> DataReplyParser::groupedPackages(const ServiceReply &reply)
{
    QList<strc_packpageInfo> packages;
    // One working record for the whole reply: the counts of earlier groups
    // stay in it, which is what the recharge pages read.
    strc_packpageInfo working;
    reply.data().forEachElement([&](const JsonView &group) {
        working.packageType = group["packageType"].toInt();
        working.name = group["name"].toText();
        working.descriptionList = ServiceRecordReader::packDescList(group["descriptionList"]);

        const JsonView prices = group["priceList"];
        // Such a group adds no record and leaves the counts alone; its type, name and lines stay
        // in working until the next group overwrites them.
        if (!prices.isArray())
            return;
        // Must run before the entries are appended, so that they carry their own group's count.
        // With a type 1 group of 2 prices followed by a type 2 group of 3, all five records have
        // count1 = 2, but count2 = 3 is in the last three alone. A second type 1 group replaces
        // count1 instead of adding to it.
        switch (working.packageType) {
        case 1:
            working.count1 = prices.size();
            break;
        case 2:
            working.count2 = prices.size();
            break;
        case 3:
            working.count3 = prices.size();
            break;
        default:
            break;
        }
        prices.forEachElement([&](const JsonView &entry) {
            working.id = entry["id"].toInt();
            working.amount = entry["amount"].toDouble();
            working.historyAmount = entry["historyAmount"].numberInText();
            working.isTrial = entry["isTrial"].toBool();
            working.priceInterval = entry["priceInterval"].toText();
            working.priceIntervalName = entry["priceIntervalName"].toText();
            packages.append(working);
        });
    });
    return packages;
}

QList<strc_packpageInfo> DataReplyParser::flatPackages(const ServiceReply &reply)
{
    return dataRows<strc_packpageInfo>(reply, &ServiceRecordReader::flatPackage);
}

QString DataReplyParser::voiceUrl(const ServiceReply &reply)
{
    return reply.data()["voiceUrl"].toText();
}

QString DataReplyParser::dataText(const ServiceReply &reply)
{
    return reply.data().toText();
}
