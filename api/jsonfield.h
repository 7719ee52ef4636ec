#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

// The service's value conversions. A missing key, a JSON null or a value of
// another JSON type is never an error: it reads as the conversion's empty
// value (0, 0.0, false or the empty text).
class JsonField
{
public:
    // A whole JSON number within 32 bits; anything else is 0.
    static int toInt(const QJsonValue &value);
    // A whole JSON number within 64 bits, exact beyond 2^53; anything else is 0.
    static qint64 toInt64(const QJsonValue &value);
    // The number truncated toward zero; 0 when it does not fit.
    static int intFromDouble(const QJsonValue &value);
    static qint64 int64FromDouble(const QJsonValue &value);
    static double toDouble(const QJsonValue &value);
    // True only for JSON true: the number 1 and the text "true" are false.
    static bool toBool(const QJsonValue &value);
    // A JSON string; numbers and every other type give the empty text.
    static QString toText(const QJsonValue &value);
    // A JSON string holding a decimal number (prices); a JSON number is 0.0.
    static double numberInText(const QJsonValue &value);
    // Epoch milliseconds shown as "yyyy-MM-dd hh:mm:ss" in local time; a
    // missing value shows the start of 1970.
    static QString timeText(const QJsonValue &value);
};
