#pragma once

#include <QMetaType>
#include <QString>

// One task of the task centre.
struct strc_userTask
{
    int awardPoint = 0;
    QString imgUrl;
    int taskId = 0;
    QString taskName;
    QString taskDescription;
    QString taskStatus; // "UNFINISHED", "FINISHED" (points not yet claimed) or "RECEIVED"
    QString taskStatusName;
    QString taskType; // "NOVICE" or "DAILY"
    int userId = 0;
};

Q_DECLARE_METATYPE(strc_userTask)
