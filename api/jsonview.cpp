/*
 * Reads values straight from a parsed simdjson document, with the same conversion rules as
 * JsonField. Each reader tests presence and type before it calls value_unsafe(), which does no
 * checking of its own; that order has to be kept when a reader is added. Lookups on something
 * absent return another absent view, so chains such as data["a"]["b"] need no checks in between.
 * timeText combines the integer reader, the local offset and the digit helpers.
 */
#include "jsonview.h"

#include "localtimezone.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

using simdjson::dom::element_type;

template <typename Int>
bool truncatedFits(double number, Int *out)
{
    // NaN and infinities have no integer value and must be turned away before the cast below.
    if (!std::isfinite(number))
        return false;
    const double truncated = std::trunc(number);
    // The upper bound is exclusive: -min() is exactly representable, max() may not be.
    const double upper = -static_cast<double>(std::numeric_limits<Int>::min());
    if (truncated < static_cast<double>(std::numeric_limits<Int>::min()) || truncated >= upper)
        return false;
    *out = static_cast<Int>(truncated);
    return true;
}

// Rounds toward negative infinity, so that instants before 1970 fall on the right second and day.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    // C++ division rounds toward zero, so a negative remainder means the quotient is one too high:
    // -1500 / 1000 is -1 with remainder -500, and the result becomes -2.
    const qint64 quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

void putDigits(QChar *out, int value, int digits)
{
    // Fills from the right, which pads with leading zeros: 7 with two digits becomes "07". The
    // value must not be negative, and digits beyond the given width are dropped.
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = QLatin1Char(char('0' + value % 10));
        value /= 10;
    }
}

} // namespace

JsonView JsonView::operator[](const char *key) const
{
    if (!isObject())
        return JsonView();
    const simdjson::dom::object object = m_element.get_object().value_unsafe();
    simdjson::dom::element member;
    // A missing key comes back as an error code, not an exception, and becomes an absent view.
    if (object[key].get(member) != simdjson::SUCCESS)
        return JsonView();
    return JsonView(member);
}

int JsonView::size() const
{
    return isArray() ? int(m_element.get_array().value_unsafe().size()) : 0;
}

int JsonView::toInt() const
{
    const qint64 whole = toInt64();
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(whole);
}

qint64 JsonView::toInt64() const
{
    if (!m_present)
        return 0;
    switch (m_element.type()) {
    case element_type::INT64:
        return m_element.get_int64().value_unsafe();
    case element_type::DOUBLE: {
        const double number = m_element.get_double().value_unsafe();
        qint64 whole = 0;
        if (number != std::trunc(number) || !truncatedFits(number, &whole))
            return 0;
        return whole;
    }
    default:
        return 0; // beyond 64 bits signed, or not a number
    }
}

int JsonView::intFromDouble() const
{
    int whole = 0;
    return truncatedFits(toDouble(), &whole) ? whole : 0;
}

qint64 JsonView::int64FromDouble() const
{
    qint64 whole = 0;
    return truncatedFits(toDouble(), &whole) ? whole : 0;
}

double JsonView::toDouble() const
{
    if (!m_present)
        return 0.0;
    switch (m_element.type()) {
    case element_type::INT64:
        return double(m_element.get_int64().value_unsafe());
    case element_type::UINT64:
        return double(m_element.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return m_element.get_double().value_unsafe();
    default:
        return 0.0;
    }
}

bool JsonView::toBool() const
{
    return m_present && m_element.is_bool() && m_element.get_bool().value_unsafe();
}

QString JsonView::toText() const
{
    if (!m_present || !m_element.is_string())
        return QString();
    const std::string_view text = m_element.get_string().value_unsafe();
    // The length is passed explicitly, so an embedded zero character does not cut the text short.
    // The QString has its own copy and may outlive the reply.
    return QString::fromUtf8(text.data(), int(text.size()));
}

double JsonView::numberInText() const
{
    if (!m_present || !m_element.is_string())
        return 0.0;
    bool ok = false;
    const double number = toText().toDouble(&ok);
    return ok ? number : 0.0;
}

QString JsonView::timeText() const
{
    const qint64 ms = int64FromDouble();
    const qint64 utcSecs = floorDiv(ms, 1000);
    // The offset is looked up for this very instant, so that a change such as daylight saving
    // applies to the right time stamps.
    const qint64 localSecs = utcSecs + LocalTimeZone::offsetFromUtc(utcSecs);
    // With ms = -1 and an offset of 0, localSecs is -1, days is -1 and secondOfDay is 86399, which
    // gives 1969-12-31 23:59:59.
    const qint64 days = floorDiv(localSecs, 86400);
    const int secondOfDay = int(localSecs - days * 86400);
    constexpr qint64 kJulianDayOfEpoch = 2440588;
    const QDate date = QDate::fromJulianDay(days + kJulianDayOfEpoch);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // The layout below has room for exactly four year digits, so dates outside it are left to Qt's
    // formatter.
    if (!date.isValid() || year < 0 || year > 9999)
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Long lists carry one time stamp per row: the fixed layout is written by hand.
    QString text(19, QLatin1Char('-'));
    // The hyphens of the date at positions 4 and 7 are already there from the fill; the other
    // separators overwrite it.
    QChar *out = text.data();
    putDigits(out, year, 4);
    putDigits(out + 5, month, 2);
    putDigits(out + 8, day, 2);
    out[10] = QLatin1Char(' ');
    putDigits(out + 11, secondOfDay / 3600, 2);
    out[13] = QLatin1Char(':');
    putDigits(out + 14, secondOfDay / 60 % 60, 2);
    out[16] = QLatin1Char(':');
    putDigits(out + 17, secondOfDay % 60, 2);
    return text;
}
