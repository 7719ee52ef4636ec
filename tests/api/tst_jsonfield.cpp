/*
 * Checks the JsonField conversions one JSON value at a time in a single table-driven test. A row
 * names a conversion and gives a JSON literal and the QVariant it must become; the literal is
 * parsed as member "v" of an object and passed to the function found under that name in a lookup
 * table. The rows pin down the fallback rule: a value of the wrong type, an absent key or a number
 * out of range gives zero, false or an empty string, and a time falls back to the epoch. Expected
 * times are local and hold only in UTC+8.
 */
#include "jsonfield.h"
#include "testmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>

namespace {

using Conversion = std::function<QVariant(const QJsonValue &)>;

// Wrapping each result in a QVariant gives functions with different return types one signature. A
// name without an entry yields an empty std::function, and calling that throws
// std::bad_function_call, so a new row needs its conversion spelled exactly as here.
Conversion conversion(const QString &name)
{
    static const QMap<QString, Conversion> table = {
        { "int", [](const QJsonValue &v) { return QVariant(JsonField::toInt(v)); } },
        { "int64", [](const QJsonValue &v) { return QVariant(JsonField::toInt64(v)); } },
        { "intFromDouble", [](const QJsonValue &v) { return QVariant(JsonField::intFromDouble(v)); } },
        { "int64FromDouble", [](const QJsonValue &v) { return QVariant(JsonField::int64FromDouble(v)); } },
        { "double", [](const QJsonValue &v) { return QVariant(JsonField::toDouble(v)); } },
        { "bool", [](const QJsonValue &v) { return QVariant(JsonField::toBool(v)); } },
        { "text", [](const QJsonValue &v) { return QVariant(JsonField::toText(v)); } },
        { "numberInText", [](const QJsonValue &v) { return QVariant(JsonField::numberInText(v)); } },
        { "timeText", [](const QJsonValue &v) { return QVariant(JsonField::timeText(v)); } },
    };
    return table.value(name);
}

// The value of key "v" in `object`; an empty literal means the key is absent.
QJsonValue valueOf(const QByteArray &literal)
{
    // An absent key gives an Undefined QJsonValue, which is not the Null value parsed from the
    // literal null, so the "missing" and "null" rows take different inputs.
    if (literal.isEmpty())
        return QJsonObject().value(QLatin1String("v"));
    // The object wrapper is needed because QJsonDocument accepts only an object or array at the
    // top level; 12 becomes {"v":12}. A literal that does not parse also ends up Undefined, so a
    // typo in a row behaves like a missing key.
    return QJsonDocument::fromJson("{\"v\":" + literal + '}').object().value(QLatin1String("v"));
}

} // namespace

class TestJsonField : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data()
    {
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QByteArray>("json");
        // The type inside this QVariant counts as well as the value, which is why the 64-bit rows
        // cast even a plain 0 to qint64.
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("int whole") << "int" << QByteArray("12") << QVariant(12);
        // 2147483648 does not fit an int, so writing the bound directly would give a wider type
        // than the int being checked.
        QTest::newRow("int negative bound") << "int" << QByteArray("-2147483648") << QVariant(-2147483647 - 1);
        QTest::newRow("int from text") << "int" << QByteArray("\"12\"") << QVariant(0);
        QTest::newRow("int fraction") << "int" << QByteArray("12.5") << QVariant(0);
        QTest::newRow("int beyond 32 bits") << "int" << QByteArray("3000000000") << QVariant(0);
        QTest::newRow("int from bool") << "int" << QByteArray("true") << QVariant(0);
        QTest::newRow("int null") << "int" << QByteArray("null") << QVariant(0);
        QTest::newRow("int missing") << "int" << QByteArray() << QVariant(0);

        QTest::newRow("int64 beyond 32 bits") << "int64" << QByteArray("3000000000") << QVariant(qint64(3000000000));
        // This is 2^53 + 1, the first whole number a double cannot hold. A detour through double
        // would return 9007199254740992.
        QTest::newRow("int64 beyond 2^53 exact") << "int64" << QByteArray("9007199254740993")
                                                 << QVariant(qint64(9007199254740993LL));
        // What counts is the value, not the spelling: 4.0e3 is whole and gives 4000, while 1.5
        // gives 0.
        QTest::newRow("int64 whole double") << "int64" << QByteArray("4.0e3") << QVariant(qint64(4000));
        QTest::newRow("int64 fraction") << "int64" << QByteArray("1.5") << QVariant(qint64(0));
        QTest::newRow("int64 out of range") << "int64" << QByteArray("1e30") << QVariant(qint64(0));
        QTest::newRow("int64 from text") << "int64" << QByteArray("\"5\"") << QVariant(qint64(0));

        QTest::newRow("intFromDouble truncates") << "intFromDouble" << QByteArray("3.9") << QVariant(3);
        // Rounding down would give -3 here; the fraction is cut off instead.
        QTest::newRow("intFromDouble toward zero") << "intFromDouble" << QByteArray("-2.5") << QVariant(-2);
        QTest::newRow("intFromDouble text") << "intFromDouble" << QByteArray("\"3\"") << QVariant(0);
        QTest::newRow("intFromDouble out of range") << "intFromDouble" << QByteArray("1e12") << QVariant(0);
        QTest::newRow("int64FromDouble drops fraction")
            << "int64FromDouble" << QByteArray("1700000000000.7") << QVariant(qint64(1700000000000LL));
        QTest::newRow("int64FromDouble missing") << "int64FromDouble" << QByteArray() << QVariant(qint64(0));

        QTest::newRow("double number") << "double" << QByteArray("19.5") << QVariant(19.5);
        QTest::newRow("double from text") << "double" << QByteArray("\"19.5\"") << QVariant(0.0);

        QTest::newRow("bool true") << "bool" << QByteArray("true") << QVariant(true);
        QTest::newRow("bool one") << "bool" << QByteArray("1") << QVariant(false);
        QTest::newRow("bool text true") << "bool" << QByteArray("\"true\"") << QVariant(false);
        QTest::newRow("bool missing") << "bool" << QByteArray() << QVariant(false);

        QTest::newRow("text string") << "text" << QByteArray("\"abc\"") << QVariant(QStringLiteral("abc"));
        QTest::newRow("text unicode") << "text" << QByteArray("\"\\u4e2d\xe6\x96\x87\"")
                                      << QVariant(QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"));
        QTest::newRow("text from number") << "text" << QByteArray("12") << QVariant(QString());
        QTest::newRow("text null") << "text" << QByteArray("null") << QVariant(QString());

        QTest::newRow("numberInText text") << "numberInText" << QByteArray("\"19.5\"") << QVariant(19.5);
        QTest::newRow("numberInText number") << "numberInText" << QByteArray("19.5") << QVariant(0.0);
        QTest::newRow("numberInText empty") << "numberInText" << QByteArray("\"\"") << QVariant(0.0);
        // The whole text must be a number; a leading 12 is not picked out of "12abc".
        QTest::newRow("numberInText junk") << "numberInText" << QByteArray("\"12abc\"") << QVariant(0.0);

        // The test runs in UTC+8 (see CMakeLists.txt).
        QTest::newRow("timeText epoch when missing") << "timeText" << QByteArray()
                                                     << QVariant(QStringLiteral("1970-01-01 08:00:00"));
        // 1700000000000 ms is 22:13:20 UTC on 14 November 2023; eight hours more moves it to the
        // next day.
        QTest::newRow("timeText local") << "timeText" << QByteArray("1700000000000")
                                        << QVariant(QStringLiteral("2023-11-15 06:13:20"));
        QTest::newRow("timeText from text") << "timeText" << QByteArray("\"1700000000000\"")
                                            << QVariant(QStringLiteral("1970-01-01 08:00:00"));
    }

    void conversions()
    {
        QFETCH(QString, conversion);
        QFETCH(QByteArray, json);
        QFETCH(QVariant, expected);
        // The leading :: is required, since the fetched local variable conversion hides the
        // function of the same name.
        const QVariant actual = ::conversion(conversion)(valueOf(json));
        // QVariant equality can treat an int and a qint64 of the same value as equal, so the types
        // are compared on their own first.
        QCOMPARE(actual.userType(), expected.userType());
        QCOMPARE(actual, expected);
    }
};

VORNELLE_TEST_MAIN_CORE(TestJsonField)
#include "tst_jsonfield.moc"
