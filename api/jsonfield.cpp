/*
 * Converts JSON fields by testing the JSON type first and falling back to an empty value.
 * Whole-number readers come in two kinds: toInt and toInt64 refuse a fraction, while intFromDouble
 * and int64FromDouble cut it off. Both kinds check the range through truncatedFits before a double
 * is cast, since casting one that does not fit is undefined behaviour.
 */
#include "jsonfield.h"

#include <QDateTime>
#include <QVariant>

#include <cmath>
#include <limits>

namespace {

template <typename Int>
bool truncatedFits(double number, Int *out)
{
    if (!std::isfinite(number))
        return false;
    const double truncated = std::trunc(number);
    // The upper bound is exclusive: max() + 1 is exactly representable, max() may not be.
    const double upper = -static_cast<double>(std::numeric_limits<Int>::min());
    // For a 32-bit Int the bound is 2147483648.0: 2147483647.9 truncates to 2147483647 and passes,
    // 2147483648.0 is refused.
    if (truncated < static_cast<double>(std::numeric_limits<Int>::min()) || truncated >= upper)
        return false;
    *out = static_cast<Int>(truncated);
    return true;
}

} // namespace

int JsonField::toInt(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const qint64 whole = toInt64(value);
    // Without this check 4294967297 would be narrowed to 1 and pass for a real value; here it
    // reads as 0.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(whole);
}

qint64 JsonField::toInt64(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    // Integers keep all 64 bits in the parsed document; only fractions and
    // out-of-range numbers arrive as doubles.
    const QVariant exact = value.toVariant();
    if (exact.userType() == QMetaType::LongLong)
        return exact.toLongLong();
    const double number = value.toDouble();
    qint64 whole = 0;
    // 3.0 is accepted as 3, whereas 3.5 differs from its truncated value and reads as 0.
    if (number != std::trunc(number) || !truncatedFits(number, &whole))
        return 0;
    return whole;
}

int JsonField::intFromDouble(const QJsonValue &value)
{
    int whole = 0;
    // 2.9 gives 2 and -2.9 gives -2.
    return truncatedFits(toDouble(value), &whole) ? whole : 0;
}

qint64 JsonField::int64FromDouble(const QJsonValue &value)
{
    qint64 whole = 0;
    return truncatedFits(toDouble(value), &whole) ? whole : 0;
}

double JsonField::toDouble(const QJsonValue &value)
{
    return value.isDouble() ? value.toDouble() : 0.0;
}

bool JsonField::toBool(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

QString JsonField::toText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

double JsonField::numberInText(const QJsonValue &value)
{
    if (!value.isString())
        return 0.0;
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    // The whole text has to be a number: "19.90" gives 19.9, but "19.90 USD" fails and gives 0.0.
    return ok ? number : 0.0;
}

QString JsonField::timeText(const QJsonValue &value)
{
    const qint64 ms = int64FromDouble(value);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
