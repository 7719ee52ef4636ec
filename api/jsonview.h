#pragma once

#include <QString>
#include <QtGlobal>

#include <simdjson.h>

// A read-only view of one value inside a parsed reply, or of a value that is
// not there. It reads with the service's conversions: a missing key, a JSON
// null or a value of another JSON type is never an error but the
// conversion's empty value (0, 0.0, false or the empty text). Valid while the
// ServiceReply it came from (or a copy of it) lives.
class JsonView
{
public:
    JsonView() = default; // absent
    explicit JsonView(simdjson::dom::element element)
        : m_element(element)
        , m_present(true)
    {
    }

    bool isPresent() const { return m_present; }
    bool isObject() const { return m_present && m_element.is_object(); }
    bool isArray() const { return m_present && m_element.is_array(); }

    // A member of an object; absent for a missing key and for anything that
    // is not an object, which therefore reads as an object without keys.
    JsonView operator[](const char *key) const;

    // Elements of an array in order; none for anything else.
    int size() const;
    template <typename Visit>
    void forEachElement(Visit visit) const
    {
        if (!isArray())
            return;
        const simdjson::dom::array array = m_element.get_array().value_unsafe();
        for (simdjson::dom::element element : array)
            visit(JsonView(element));
    }

    // A whole number within 32 bits; anything else is 0.
    int toInt() const;
    // A whole number within 64 bits, exact beyond 2^53; anything else is 0.
    qint64 toInt64() const;
    // The number truncated toward zero; 0 when it does not fit.
    int intFromDouble() const;
    qint64 int64FromDouble() const;
    double toDouble() const;
    // True only for JSON true: the number 1 and the text "true" are false.
    bool toBool() const;
    // A JSON string; numbers and every other type give the empty text.
    QString toText() const;
    // A JSON string holding a decimal number (prices); a JSON number is 0.0.
    double numberInText() const;
    // Epoch milliseconds shown as "yyyy-MM-dd hh:mm:ss" in local time; a
    // missing value shows the start of 1970.
    QString timeText() const;

private:
    simdjson::dom::element m_element;
    bool m_present = false;
};
