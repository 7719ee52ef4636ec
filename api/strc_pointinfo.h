#pragma once

#include <QMetaType>
#include <QString>

// One point bundle that can be bought.
struct strc_pointInfo
{
    int id = 0;
    double amount = 0.0; // the price
    int balance = 0; // points bought
    bool doubleFlag = false;
    double historyAmount = 0.0; // the former price
    bool isTrial = false;
    QString name;
    int packageType = 1;
    int sendBalance = 0; // bonus points
    QString billType;
};

Q_DECLARE_METATYPE(strc_pointInfo)
