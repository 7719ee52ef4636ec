#pragma once

#include "strc_packdesc.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One price entry of a membership package.
struct strc_packpageInfo
{
    int id = 0; // sent when paying
    double amount = 0.0;
    double historyAmount = 0.0;
    bool isTrial = false;
    QString name;
    int packageType = 1; // 1 basic, 2 VIP, 3 SVIP
    QString priceInterval;
    QString priceIntervalName;
    QString discount;
    QString billType;
    // Price entries of the group of each type (grouped list only).
    int count1 = 0;
    int count2 = 0;
    int count3 = 0;
    QList<strc_packDesc> descriptionList;
};

Q_DECLARE_METATYPE(strc_packpageInfo)
