/*
 * Checks the conversions JsonView offers on values taken from a parsed ServiceReply, and its time
 * formatting against Qt's. In the first test a JSON literal is placed under "v" in the reply's
 * data, read back as a view and passed to the conversion named by the row; wrong types, absent
 * keys and out-of-range numbers must fall back to empty values. The second test formats instants
 * around clock changes in several zones. It switches the process-wide TZ variable to do so, while
 * the fixed times in the first test hold only in UTC+8.
 */
#include "jsonview.h"
#include "servicereply.h"
#include "testmain.h"

#include <QDateTime>
#include <QtTest>

#include <ctime>
#include <limits>

#include <functional>

namespace {

using Conversion = std::function<QVariant(const JsonView &)>;

// The lambdas adapt member functions with different return types to one signature. Looking up an
// unlisted name returns an empty std::function that throws when called, so each name used in a row
// must have an entry.
Conversion conversion(const QString &name)
{
    static const QMap<QString, Conversion> table = {
        { "int", [](const JsonView &v) { return QVariant(v.toInt()); } },
        { "int64", [](const JsonView &v) { return QVariant(v.toInt64()); } },
        { "intFromDouble", [](const JsonView &v) { return QVariant(v.intFromDouble()); } },
        { "int64FromDouble", [](const JsonView &v) { return QVariant(v.int64FromDouble()); } },
        { "double", [](const JsonView &v) { return QVariant(v.toDouble()); } },
        { "bool", [](const JsonView &v) { return QVariant(v.toBool()); } },
        { "text", [](const JsonView &v) { return QVariant(v.toText()); } },
        { "numberInText", [](const JsonView &v) { return QVariant(v.numberInText()); } },
        { "timeText", [](const JsonView &v) { return QVariant(v.timeText()); } },
    };
    return table.value(name);
}

// A reply whose "data" holds the literal under "v"; an empty literal leaves "v" out.
ServiceReply replyWith(const QByteArray &literal)
{
    // The literal is spliced in as raw JSON, so text values must bring their own quotes. No "code"
    // member is written: the test needs only a readable reply and its data, not a successful one.
    return ServiceReply::parse(literal.isEmpty() ? QByteArray("{\"data\":{}}") : "{\"data\":{\"v\":" + literal + "}}");
}

} // namespace

class TestJsonView : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data()
    {
        // Column names and types must match the QFETCH lines in conversions(), which look the
        // values up by variable name.
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("int whole") << "int" << QByteArray("12") << QVariant(12);
        // The smallest int is built by subtraction because the literal 2147483648 is already too
        // large for an int and would change the QVariant's type.
        QTest::newRow("int negative bound") << "int" << QByteArray("-2147483648") << QVariant(-2147483647 - 1);
        QTest::newRow("int from text") << "int" << QByteArray("\"12\"") << QVariant(0);
        QTest::newRow("int fraction") << "int" << QByteArray("12.5") << QVariant(0);
        QTest::newRow("int beyond 32 bits") << "int" << QByteArray("3000000000") << QVariant(0);
        QTest::newRow("int from bool") << "int" << QByteArray("true") << QVariant(0);
        QTest::newRow("int null") << "int" << QByteArray("null") << QVariant(0);
        QTest::newRow("int missing") << "int" << QByteArray() << QVariant(0);

        QTest::newRow("int64 beyond 32 bits") << "int64" << QByteArray("3000000000") << QVariant(qint64(3000000000));
        // 2^53 + 1 has no exact double, so this passes only if the digits are read as an integer
        // all the way.
        QTest::newRow("int64 beyond 2^53 exact")
            << "int64" << QByteArray("9007199254740993") << QVariant(qint64(9007199254740993LL));
        QTest::newRow("int64 whole double") << "int64" << QByteArray("4.0e3") << QVariant(qint64(4000));
        QTest::newRow("int64 fraction") << "int64" << QByteArray("1.5") << QVariant(qint64(0));
        QTest::newRow("int64 out of range") << "int64" << QByteArray("1e30") << QVariant(qint64(0));
        // 2^64 - 1 fits an unsigned 64-bit integer but not a signed one. It must give 0, not the
        // -1 that reinterpreting the bits would produce.
        QTest::newRow("int64 beyond 64 bits") << "int64" << QByteArray("18446744073709551615") << QVariant(qint64(0));
        QTest::newRow("int64 from text") << "int64" << QByteArray("\"5\"") << QVariant(qint64(0));

        QTest::newRow("intFromDouble truncates") << "intFromDouble" << QByteArray("3.9") << QVariant(3);
        // Cutting off the fraction gives -2, whereas rounding down would give -3.
        QTest::newRow("intFromDouble toward zero") << "intFromDouble" << QByteArray("-2.5") << QVariant(-2);
        QTest::newRow("intFromDouble text") << "intFromDouble" << QByteArray("\"3\"") << QVariant(0);
        QTest::newRow("intFromDouble out of range") << "intFromDouble" << QByteArray("1e12") << QVariant(0);
        QTest::newRow("int64FromDouble drops fraction")
            << "int64FromDouble" << QByteArray("1700000000000.7") << QVariant(qint64(1700000000000LL));
        QTest::newRow("int64FromDouble missing") << "int64FromDouble" << QByteArray() << QVariant(qint64(0));

        QTest::newRow("double number") << "double" << QByteArray("19.5") << QVariant(19.5);
        // A number written without a fraction is still a valid double, so -7 must not fall back to
        // 0.
        QTest::newRow("double from integer") << "double" << QByteArray("-7") << QVariant(-7.0);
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
        QTest::newRow("numberInText junk") << "numberInText" << QByteArray("\"12abc\"") << QVariant(0.0);

        // The test runs in UTC+8 (see CMakeLists.txt).
        QTest::newRow("timeText epoch when missing")
            << "timeText" << QByteArray() << QVariant(QStringLiteral("1970-01-01 08:00:00"));
        QTest::newRow("timeText local") << "timeText" << QByteArray("1700000000000")
                                        << QVariant(QStringLiteral("2023-11-15 06:13:20"));
        // One millisecond before the epoch belongs to the second before it. Dividing -1 by 1000
        // with truncation would give second 0 and so 08:00:00; the milliseconds have to be rounded
        // down.
        QTest::newRow("timeText before 1970")
            << "timeText" << QByteArray("-1") << QVariant(QStringLiteral("1970-01-01 07:59:59"));
        // The last local second whose year still has four digits: the same instant is 15:59:59 in
        // UTC.
        QTest::newRow("timeText last second of year 9999")
            << "timeText" << QByteArray("253402271999000") << QVariant(QStringLiteral("9999-12-31 23:59:59"));
        // The literal is -2^63, which a double holds exactly, so it reaches the qint64 minimum
        // without rounding. The expected text is computed by Qt because that year lies far outside
        // the four-digit range.
        QTest::newRow("timeText at the 64-bit limit")
            << "timeText" << QByteArray("-9.223372036854775808e18")
            << QVariant(QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min(), Qt::LocalTime)
                            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        QTest::newRow("timeText from text")
            << "timeText" << QByteArray("\"1700000000000\"") << QVariant(QStringLiteral("1970-01-01 08:00:00"));
    }

    void conversions()
    {
        QFETCH(QString, conversion);
        QFETCH(QByteArray, json);
        QFETCH(QVariant, expected);
        const ServiceReply reply = replyWith(json);
        // A malformed literal stops here. Without this check it could pass unnoticed in rows that
        // expect an empty value.
        QVERIFY(reply.isJson());
        const QVariant actual = ::conversion(conversion)(reply.data()["v"]);
        // Comparing types first catches a conversion that returns the right number in the wrong
        // width, which QVariant equality may accept.
        QCOMPARE(actual.userType(), expected.userType());
        QCOMPARE(actual, expected);
    }

    // The hand-written layout and the C library's offset agree with Qt's own
    // local-time conversion, across zone changes and odd offsets.
    void timeTextMatchesQt_data()
    {
        // The zones differ in kind: Lord Howe moves its clocks by only half an hour, Kathmandu is
        // 5:45 ahead of UTC, New York shifts by a full hour, and UTC has no offset.
        QTest::addColumn<QByteArray>("zone");
        for (const char *zone : { "Asia/Shanghai", "America/New_York", "Australia/Lord_Howe", "Asia/Kathmandu", "UTC" })
            QTest::newRow(zone) << QByteArray(zone);
    }

    void timeTextMatchesQt()
    {
        QFETCH(QByteArray, zone);
        const QByteArray previous = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library caches the zone rules, so tzset() must follow the change of TZ before any
        // time is formatted.
        tzset();
        const qint64 hour = 3600 * 1000;
        // Around the 2024 spring and autumn changes. Qt trusts the zone data
        // only from 1970 to 2037, so the comparison stays within those years.
        QList<qint64> instants { 0, 999, 1700000000000LL, 2145916799000LL };
        // The first two instants are New York's 2024 changes; the last two lie at or half an hour
        // before those of Lord Howe. All zones run through all of them.
        for (qint64 base : { 1710054000000LL, 1730613600000LL, 1712415600000LL, 1728140400000LL }) {
            // Seven half-hour steps cover 90 minutes on either side of the base, so offsets before
            // and after the change are both used. The added 999 ms must be dropped, not rounded up
            // to the next second.
            for (qint64 step = -3; step <= 3; ++step)
                instants << base + step * hour / 2 + 999;
        }
        for (qint64 ms : instants) {
            const ServiceReply reply = replyWith(QByteArray::number(ms));
            const QString expected
                = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            QCOMPARE(reply.data()["v"].timeText(), expected);
        }
        // TZ outlives the row because it belongs to the process, and the C library needs another
        // tzset() to notice the new value.
        qputenv("TZ", previous);
        tzset();
    }
};

VORNELLE_TEST_MAIN_CORE(TestJsonView)
#include "tst_jsonview.moc"
