#pragma once

#include <QJsonObject>
#include <QString>

// One dialing code; `abb` is the two-letter region code.
struct PhoneRegionInfo
{
    QString name;
    QString dialingCode;
    QString abb;

    static PhoneRegionInfo fromJson(const QJsonObject &object)
    {
        return { object.value(QLatin1String("name")).toString(), object.value(QLatin1String("dialingCode")).toString(),
                 object.value(QLatin1String("abb")).toString() };
    }
};
