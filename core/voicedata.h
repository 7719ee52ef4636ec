/*
 * Turns one speaker entry of a JSON object into a plain value that pairs each numeric id with its
 * display name, so a list of voices can also answer name lookups.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// One synthesis voice (speaker).
struct VoiceData
{
    int id = 0;
    int voiceCode = 0;
    QString name;
    int language = 0;
    QString languageName;
    int gender = 0;
    QString genderName;

    static VoiceData fromJson(const QJsonObject &object)
    {
        // A missing key or a value of another type gives 0 or an empty string.
        VoiceData voice;
        voice.id = object.value(QLatin1String("id")).toInt();
        voice.voiceCode = object.value(QLatin1String("voiceCode")).toInt();
        voice.name = object.value(QLatin1String("name")).toString();
        voice.language = object.value(QLatin1String("language")).toInt();
        voice.languageName = object.value(QLatin1String("languageName")).toString();
        voice.gender = object.value(QLatin1String("gender")).toInt();
        voice.genderName = object.value(QLatin1String("genderName")).toString();
        return voice;
    }
};
