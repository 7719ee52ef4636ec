#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// One member of the user's team.
struct struc_teamInfo
{
    QString userName;
    QString statusName;
    double cost = 0.0;
    QString initTime; // "yyyy-MM-dd hh:mm:ss", local time
    int status = 0;
    qint64 userId = 0;
};

Q_DECLARE_METATYPE(struc_teamInfo)
