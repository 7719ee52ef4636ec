/*
 * Turns the JSON object of a screen translation into a plain value, leaving each text block to
 * ScreenShotMessage::fromJson.
 */
#pragma once

#include "screenshotmessage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <vector>

// A screen-translation result: the whole recognised and translated text, the
// rendered image and the text blocks.
struct ScreenShotData
{
    QString srcAll;
    QString dstAll;
    // Kept as the text it arrived in; it is not decoded here.
    QString imageBase64;
    std::vector<ScreenShotMessage> messageList;

    static ScreenShotData fromJson(const QJsonObject &object)
    {
        ScreenShotData data;
        data.srcAll = object.value(QLatin1String("srcAll")).toString();
        data.dstAll = object.value(QLatin1String("dstAll")).toString();
        data.imageBase64 = object.value(QLatin1String("imageBase64")).toString();
        const QJsonArray messages = object.value(QLatin1String("messageList")).toArray();
        data.messageList.reserve(messages.size());
        // An entry that is not an object still adds a block, with empty texts and zero geometry,
        // so the list keeps the array's length and order.
        for (const QJsonValue &message : messages)
            data.messageList.push_back(ScreenShotMessage::fromJson(message.toObject()));
        return data;
    }
};
