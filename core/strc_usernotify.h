#pragma once

#include "userpackagevo.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// The user record pushed by the account channel.
struct strc_userNotify
{
    double balance = 0.0;
    double balanceTotal = 0.0;
    int resetDay = 0;
    QMap<int, QString> taskStatus; // task id -> state text
    int userId = 0;
    QList<userPackageVO> userPackageVOList;
    int inUseIndex = 0; // position of the package in use
    QString username;
};

Q_DECLARE_METATYPE(strc_userNotify)
