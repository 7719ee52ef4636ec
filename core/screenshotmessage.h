#pragma once

#include <QJsonObject>
#include <QString>

// One recognised text block of a screen translation, with its place in the
// captured image.
struct ScreenShotMessage
{
    QString src;
    QString dst;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    static ScreenShotMessage fromJson(const QJsonObject &object)
    {
        ScreenShotMessage message;
        message.src = object.value(QLatin1String("src")).toString();
        message.dst = object.value(QLatin1String("dst")).toString();
        message.left = object.value(QLatin1String("left")).toInt();
        message.top = object.value(QLatin1String("top")).toInt();
        message.width = object.value(QLatin1String("width")).toInt();
        message.height = object.value(QLatin1String("height")).toInt();
        return message;
    }
};
