#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// One package of the signed-in user, as the account push channel sends it.
struct userPackageVO
{
    bool json_pack = false;
    qint64 expireTime = 0; // epoch milliseconds
    bool isTrial = false;
    QString packageName;
    int packageType = 0;
    qint64 resetTime = 0;
    qint64 startTime = 0;
    int userPackageId = 0;
    bool inUse = false;
};

Q_DECLARE_METATYPE(userPackageVO)
