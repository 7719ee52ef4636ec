#pragma once

#include <QJsonObject>
#include <QString>

// Summary state of a saved conversation: summaryStatus 1 in progress, 2 done,
// -1 failed (other values as the service sends them).
struct SummaryStatus
{
    int summaryStatus = 0;
    QString summaryStatusName;
    QString summary;

    static SummaryStatus fromJson(const QJsonObject &object)
    {
        SummaryStatus status;
        status.summaryStatus = object.value(QLatin1String("summaryStatus")).toInt();
        status.summaryStatusName = object.value(QLatin1String("summaryStatusName")).toString();
        status.summary = object.value(QLatin1String("summary")).toString();
        return status;
    }
};
