#pragma once

#include <QJsonObject>
#include <QString>

// One language of a translation list; `language` is the code the service
// takes back.
struct TranslationLanguage
{
    QString name;
    QString nameEn;
    QString language;

    static TranslationLanguage fromJson(const QJsonObject &object)
    {
        return { object.value(QLatin1String("name")).toString(), object.value(QLatin1String("nameEn")).toString(),
                 object.value(QLatin1String("language")).toString() };
    }
};
