#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// The signed-in user as the user-information reply describes it.
struct stru_UserInfo
{
    int userId = 0;
    QString mobileNumber;
    QString username;
    QString packageName;
    qint64 expireTime = 0; // epoch milliseconds
    double balance = 0.0; // points
};

Q_DECLARE_METATYPE(stru_UserInfo)
