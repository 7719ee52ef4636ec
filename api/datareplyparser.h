#pragma once

#include "servicereply.h"
#include "strc_globalinfo.h"
#include "strc_packpageinfo.h"
#include "strc_pointinfo.h"
#include "strc_usertask.h"

#include <QList>
#include <QString>

// Reads the payload of the successful replies that have their own signals:
// point costs, tasks, point bundles, packages, the global configuration and
// the voice sample addresses. Wrongly typed "data" gives empty results.
class DataReplyParser
{
public:
    // "%1 %2%3": business name, a space, the cost, the description.
    static QList<QString> feeLines(const ServiceReply &reply);
    static QList<strc_userTask> userTasks(const ServiceReply &reply);
    // A newbie task that is not waiting to be claimed: unfinished or already claimed.
    static bool hasNewTask(const QList<strc_userTask> &tasks);
    static QList<strc_pointInfo> pointBundles(const ServiceReply &reply);
    static strc_globalInfo globalInfo(const ServiceReply &reply);
    static QString rechargeUrl(const ServiceReply &reply);
    // One record per price entry, each carrying its group's name, type and
    // benefit lines and the entry counts of the groups read so far.
    static QList<strc_packpageInfo> groupedPackages(const ServiceReply &reply);
    static QList<strc_packpageInfo> flatPackages(const ServiceReply &reply);
    static QString voiceUrl(const ServiceReply &reply);
    // "data" as text (the official-account QR image address).
    static QString dataText(const ServiceReply &reply);
};
