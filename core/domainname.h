#pragma once

#include <QJsonObject>
#include <QString>

// A selectable service server; `domainUrl` is its host without a scheme.
struct DomainName
{
    QString domainName;
    QString domainUrl;

    static DomainName fromJson(const QJsonObject &object)
    {
        return { object.value(QLatin1String("domainName")).toString(),
                 object.value(QLatin1String("domainUrl")).toString() };
    }
};
