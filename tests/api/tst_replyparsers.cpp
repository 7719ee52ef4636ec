/*
 * Checks how service replies become records, from the outer envelope down to single fields. JSON
 * bodies go through ServiceReply::parse, and the result is handed to ListReplyParser,
 * DataReplyParser or ServiceRecordReader; many results are turned into text by RecordDump so that
 * a whole record can be compared as one string. Most tests wrap their payload in a successful
 * envelope first, so they concern only the data part. The last test feeds randomly damaged bodies
 * to many of the readers, which must return whatever they are given.
 */
#include "datareplyparser.h"
#include "listreplyparser.h"
#include "recorddump.h"
#include "servicerecordreader.h"
#include "servicereply.h"
#include "testmain.h"

#include <QtTest>

#include <functional>

using namespace RecordDump;

namespace {

using RowReader = std::function<QString(const JsonView &)>;

// Each entry joins a reader to the dump overload for its record type, so records of different
// types can share one test as plain strings. A key that is not listed gives an empty
// std::function, which throws when called.
RowReader rowReader(const QString &record)
{
    static const QMap<QString, RowReader> readers = {
        { "userInfo", [](const JsonView &o) { return dump(ServiceRecordReader::userInfo(o)); } },
        { "teamMember", [](const JsonView &o) { return dump(ServiceRecordReader::teamMember(o)); } },
        { "chatbot", [](const JsonView &o) { return dump(ServiceRecordReader::chatbot(o)); } },
        { "chatHistory", [](const JsonView &o) { return dump(ServiceRecordReader::chatHistory(o)); } },
        { "chatRecord", [](const JsonView &o) { return dump(ServiceRecordReader::chatRecord(o)); } },
        { "soundLib", [](const JsonView &o) { return dump(ServiceRecordReader::soundLib(o)); } },
        { "myVoice", [](const JsonView &o) { return dump(ServiceRecordReader::myVoice(o)); } },
        { "transHistory", [](const JsonView &o) { return dump(ServiceRecordReader::transHistory(o)); } },
        { "userTask", [](const JsonView &o) { return dump(ServiceRecordReader::userTask(o)); } },
        { "pointBundle", [](const JsonView &o) { return dump(ServiceRecordReader::pointBundle(o)); } },
        { "flatPackage", [](const JsonView &o) { return dump(ServiceRecordReader::flatPackage(o)); } },
        { "globalInfo", [](const JsonView &o) { return dump(ServiceRecordReader::globalInfo(o)); } },
    };
    return readers.value(record);
}

// The data is inserted as raw JSON, neither quoted nor checked, so a mistake in a payload makes
// the entire body unreadable and not just its data.
QByteArray ok(const QByteArray &data)
{
    return "{\"code\":200,\"msg\":\"\",\"data\":" + data + '}';
}

} // namespace

class TestReplyParsers : public QObject
{
    Q_OBJECT

private slots:
    void envelope_data()
    {
        // The four expected columns show how far a body got: json means it parsed to an object or
        // array, and success additionally needs the numeric code 200. Unreadable bodies report
        // code 0 and an empty msg.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");

        QTest::newRow("success") << ok("{}") << true << true << 200 << QString();
        QTest::newRow("refused with msg") << QByteArray(R"({"code":401,"msg":"Unauthorized","data":null})") << true
                                          << false << 401 << QStringLiteral("Unauthorized");
        QTest::newRow("refused with empty msg")
            << QByteArray(R"({"code":400,"msg":""})") << true << false << 400 << QString();
        // The text "200" is not converted, so the code reads as 0 and the reply does not count as
        // successful.
        QTest::newRow("code as text") << QByteArray(R"({"code":"200","msg":"x"})") << true << false << 0
                                      << QStringLiteral("x");
        QTest::newRow("no code") << QByteArray(R"({"data":{}})") << true << false << 0 << QString();
        QTest::newRow("msg as number") << QByteArray(R"({"code":500,"msg":7})") << true << false << 500 << QString();
        // An array is readable JSON even though it has no members to look up, so code and msg fall
        // back to their empty values.
        QTest::newRow("top-level array") << QByteArray("[1,2]") << true << false << 0 << QString();
        QTest::newRow("not json") << QByteArray("<html>Bad Gateway</html>") << false << false << 0 << QString();
        // The code 200 comes before the cut, yet it must not be reported: a body is accepted as a
        // whole or not at all.
        QTest::newRow("truncated") << QByteArray(R"({"code":200,"data":{"records":[)") << false << false << 0
                                   << QString();
        QTest::newRow("empty body") << QByteArray() << false << false << 0 << QString();
        // The byte 0xff never occurs in valid UTF-8. One such byte inside msg makes the body
        // unreadable, including the intact code in front of it.
        QTest::newRow("invalid utf-8") << QByteArray("{\"code\":200,\"msg\":\"\xff\"}") << false << false << 0
                                       << QString();
        // A parser that recursed once per bracket without a limit could exhaust the stack on
        // 100000 levels; the reply must simply come back as not readable.
        QTest::newRow("deep nesting") << QByteArray(100000, '[') << false << false << 0 << QString();
        // A bare number or null is legal JSON text, but isJson() accepts only an object or array
        // at the top.
        QTest::newRow("json number") << QByteArray("200") << false << false << 0 << QString();
        QTest::newRow("json null") << QByteArray("null") << false << false << 0 << QString();
    }

    void envelope()
    {
        QFETCH(QByteArray, body);
        const ServiceReply reply = ServiceReply::parse(body);
        // QTEST compares with the column of the given name and needs the same type on both sides,
        // so a change to a getter's return type has to be made in envelope_data() too.
        QTEST(reply.isJson(), "json");
        QTEST(reply.isSuccess(), "success");
        QTEST(reply.code(), "code");
        QTEST(reply.msg(), "msg");
    }

    // Every record's fields from their keys, and each conversion's empty
    // value (not the record's default) for an object without keys.
    void records_data()
    {
        // The expected text depends on the order in which dump writes the fields and on its
        // quoting of strings, so a change to a dump function shows up in these rows as well.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("expected");

        // The package fields come from the nested userPackageVO object. Its expireTime has a
        // fraction that is cut off, giving 1700000000000, where a strict integer read would give
        // 0.
        QTest::newRow("user full")
            << "userInfo"
            << QByteArray(
                   R"({"userId":7,"mobileNumber":"138","username":"ann","balance":12.5, "userPackageVO":{"packageName":"VIP","expireTime":1700000000000.9}})")
            << R"(userId=7;mobileNumber="138";username="ann";packageName="VIP";expireTime=1700000000000;balance=12.5)";
        // An array in place of the nested object leaves both package fields empty without
        // affecting the rest; userId is 0 because "7" is text.
        QTest::newRow("user package not object")
            << "userInfo" << QByteArray(R"({"userId":"7","userPackageVO":[1]})")
            << R"(userId=0;mobileNumber="";username="";packageName="";expireTime=0;balance=0)";
        // A userId of 5000000000 is beyond 32 bits and must survive unchanged, while initTime is
        // turned into local text for UTC+8.
        QTest::newRow("team member full")
            << "teamMember"
            << QByteArray(
                   R"({"userName":"bo","statusName":"Joined","cost":3.5,"initTime":1700000000000,"status":1,"userId":5000000000})")
            << R"(userName="bo";statusName="Joined";cost=3.5;initTime="2023-11-15 06:13:20";status=1;userId=5000000000)";
        // A missing time does not give empty text: it counts as 0 ms and prints as the epoch in
        // UTC+8.
        QTest::newRow("team member empty")
            << "teamMember" << QByteArray("{}")
            << R"(userName="";statusName="";cost=0;initTime="1970-01-01 08:00:00";status=0;userId=0)";
        QTest::newRow("chatbot full")
            << "chatbot"
            << QByteArray(
                   R"({"typeName":"Work","type":2,"name":"Mail","description":"d","id":9,"initialMessage":"Hi","isRecommend":true})")
            << R"(typeName="Work";type=2;name="Mail";description="d";id=9;initialMessage="Hi";isRecommend=true)";
        // The number 1 does not count as true, nor the text "9" as an id.
        QTest::newRow("chatbot recommend as number")
            << "chatbot" << QByteArray(R"({"isRecommend":1,"id":"9"})")
            << R"(typeName="";type=0;name="";description="";id=0;initialMessage="";isRecommend=false)";
        // senderId 3.9 becomes 3, so this field is read by truncation and not by the strict
        // integer conversion, which would give 0.
        QTest::newRow("chat history full")
            << "chatHistory"
            << QByteArray(
                   R"({"id":3,"chatType":2,"conversationId":"c1","content":"x","updateTime":1700000000000, "receiverId":4,"senderId":3.9,"synopsis":"s","templateName":"t","chatName":"n"})")
            << R"(id=3;chatType=2;conversationId="c1";content="x";updateTime="2023-11-15 06:13:20";receiverId=4;senderId=3;synopsis="s";templateName="t";chatName="n")";
        QTest::newRow("chat history empty")
            << "chatHistory" << QByteArray("{}")
            << R"(id=0;chatType=0;conversationId="";content="";updateTime="1970-01-01 08:00:00";receiverId=0;senderId=0;synopsis="";templateName="";chatName="")";
        QTest::newRow("chat record") << "chatRecord" << QByteArray(R"({"role":"user","content":"hello"})")
                                     << R"(role="user";content="hello")";
        // Like senderId above, voiceLibId is truncated toward zero: -2.5 becomes -2.
        QTest::newRow("sound lib full")
            << "soundLib"
            << QByteArray(
                   R"({"description":"warm","gender":2,"label":3,"language":4,"voiceStatus":1,"voiceStatusDesc":"ok", "source":5,"voiceLibId":-2.5,"clonedByCount":8,"voiceName":"Amy"})")
            << R"(description="warm";gender=2;label=3;language=4;voiceStatus=1;voiceStatusDesc="ok";source=5;voiceLibId=-2;clonedByCount=8;voiceName="Amy")";
        QTest::newRow("my voice full")
            << "myVoice"
            << QByteArray(
                   R"({"description":"mine","voiceId":11,"voiceName":"Me","voiceType":2,"gender":2,"language":3})")
            << R"(description="mine";voiceId=11;voiceName="Me";voiceType=2;gender=2;language=3)";
        QTest::newRow("my voice without gender")
            << "myVoice" << QByteArray(R"({"voiceId":11})")
            << R"(description="";voiceId=11;voiceName="";voiceType=0;gender=0;language=0)";
        QTest::newRow("trans history")
            << "transHistory"
            << QByteArray(R"({"id":1,"conversationId":"c9","transName":"Meeting","transTypeName":"AI"})")
            << R"(id=1;conversationId="c9";transName="Meeting";transTypeName="AI")";
        QTest::newRow("user task full")
            << "userTask"
            << QByteArray(
                   R"({"awardPoint":50,"imgUrl":"i/1.png","taskId":4,"taskName":"Sign up","taskDescription":"d", "taskStatus":"FINISHED","taskStatusName":"Claim","taskType":"NOVICE","userId":7})")
            << R"(awardPoint=50;imgUrl="i/1.png";taskId=4;taskName="Sign up";taskDescription="d";taskStatus="FINISHED";taskStatusName="Claim";taskType="NOVICE";userId=7)";
        // historyAmount arrives as text and must come out as a number, unlike amount, which is a
        // JSON number. The long 9.9000000000000004 is the double nearest to 9.9 written with 17
        // significant digits.
        QTest::newRow("point bundle full")
            << "pointBundle"
            << QByteArray(
                   R"({"id":2,"amount":9.9,"balance":1000,"doubleFlag":true,"historyAmount":"19.5","isTrial":false, "name":"1000 points","packageType":4,"sendBalance":100,"billType":"ONCE"})")
            << R"(id=2;amount=9.9000000000000004;balance=1000;doubleFlag=true;historyAmount=19.5;isTrial=false;name="1000 points";packageType=4;sendBalance=100;billType="ONCE")";
        // The reverse of the row above: a bare 19.5 is refused for historyAmount, because that
        // field accepts only a number inside a string.
        QTest::newRow("point bundle price as number")
            << "pointBundle" << QByteArray(R"({"historyAmount":19.5})")
            << R"(id=0;amount=0;balance=0;doubleFlag=false;historyAmount=0;isTrial=false;name="";packageType=0;sendBalance=0;billType="")";
        // The three counts stay 0 when a package is read on its own; groupedPackages() below shows
        // where they are filled. The description lines appear as a nested list inside the dump.
        QTest::newRow("flat package")
            << "flatPackage"
            << QByteArray(
                   R"({"id":5,"amount":30,"historyAmount":"45","isTrial":true,"name":"VIP","packageType":2, "priceInterval":"MONTH","priceIntervalName":"Monthly","discount":"7折","billType":"AUTO", "descriptionList":[{"icon":"a.png","message":"m","extra":"e"}]})")
            << R"(id=5;amount=30;historyAmount=45;isTrial=true;name="VIP";packageType=2;priceInterval="MONTH";priceIntervalName="Monthly";discount="7折";billType="AUTO";count1=0;count2=0;count3=0;descriptionList="[{icon="a.png";message="m";extra="e"}]")";
        // Within the raw string \n is a JSON escape that parsing turns into a real line break. The
        // expected text is therefore an ordinary literal, where \n is already that line break.
        QTest::newRow("global info")
            << "globalInfo"
            << QByteArray(
                   R"({"newestFileUrl":"d/x.exe","forceUpdate":true,"appWinVersion":"1.1.0","updateInfo":"a\nb", "websiteDownloadUrl":"w","assistWechatUrl":"a","inviteActivityUrl":"i","helpDocUrl":"h"})")
            << "newestFileUrl=\"d/x.exe\";forceUpdate=true;appWinVersion=\"1.1.0\";updateInfo=\"a\nb\";"
               "websiteDownloadUrl=\"w\";assistWechatUrl=\"a\";inviteActivityUrl=\"i\";helpDocUrl=\"h\"";
    }

    void records()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, row);
        QFETCH(QString, expected);
        const ServiceReply reply = ServiceReply::parse(ok(row));
        // A typing error in a row would leave all fields empty, which some rows expect, so the
        // envelope is checked before the record.
        QVERIFY(reply.isSuccess());
        QCOMPARE(rowReader(record)(reply.data()), expected);
    }

    // The paging block goes out beside the rows, also when there are none.
    void paging_data()
    {
        // The page numbers are taken as sent and never worked out from each other: in the row
        // "records an object", total is 1 while pages, absent from the data, stays 0.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("middle page") << QByteArray(
            R"({"records":[{"voiceName":"a"},{"voiceName":"b"}],"total":25,"size":2,"current":3,"pages":13})")
                                     << "total=25;size=2;pages=13;current=3" << QStringList { "a", "b" };
        QTest::newRow("last page, short")
            << QByteArray(R"({"records":[{"voiceName":"y"}],"total":25,"size":2,"current":13,"pages":13})")
            << "total=25;size=2;pages=13;current=13" << QStringList { "y" };
        // A current page of 14 out of 13 is passed on without being clamped, so the caller can see
        // that it asked too far.
        QTest::newRow("beyond the last page")
            << QByteArray(R"({"records":[],"total":25,"size":2,"current":14,"pages":13})")
            << "total=25;size=2;pages=13;current=14" << QStringList {};
        QTest::newRow("empty list") << QByteArray(R"({"records":[],"total":0,"size":10,"current":1,"pages":0})")
                                    << "total=0;size=10;pages=0;current=1" << QStringList {};
        QTest::newRow("records missing") << QByteArray(R"({"total":4,"size":10,"current":1,"pages":1})")
                                         << "total=4;size=10;pages=1;current=1" << QStringList {};
        // A single object is not treated as a list of one; it gives no rows, while total is still
        // read.
        QTest::newRow("records an object") << QByteArray(R"({"records":{"voiceName":"a"},"total":1})")
                                           << "total=1;size=0;pages=0;current=0" << QStringList {};
        // Entries that are not objects still produce a row with empty fields, so 5 and null give
        // "" and the rows keep the number and positions of the entries.
        QTest::newRow("row not an object") << QByteArray(R"({"records":[5,{"voiceName":"b"},null]})")
                                           << "total=0;size=0;pages=0;current=0" << QStringList { "", "b", "" };
        // Both are refused by the strict integer conversion: "25" because it is text, 2.5 because
        // it has a fraction.
        QTest::newRow("paging as text") << QByteArray(R"({"records":[],"total":"25","pages":2.5})")
                                        << "total=0;size=0;pages=0;current=0" << QStringList {};
        QTest::newRow("data an array") << QByteArray("[]") << "total=0;size=0;pages=0;current=0" << QStringList {};
    }

    void paging()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, page);
        QFETCH(QStringList, names);
        // The sound library serves as the example of a paged list; its voiceName alone is enough
        // to tell which rows arrived and in what order.
        const PagedRows<strc_SoundLib> result = ListReplyParser::soundLibrary(ServiceReply::parse(ok(data)));
        QCOMPARE(dump(result.page), page);
        QStringList actual;
        for (const strc_SoundLib &voice : result.rows)
            actual << voice.voiceName;
        QCOMPARE(actual, names);
    }

    void teamMembersCarryNoPageSize()
    {
        // The reply does contain "size":10, but the team member reader leaves page.size at 0 while
        // it reads the other three numbers. Code that needs the page size for this list cannot
        // take it from the result.
        const auto result = ListReplyParser::teamMembers(ServiceReply::parse(
            ok(R"({"records":[{"userName":"a","userId":9}],"pages":3,"current":2,"total":25,"size":10})")));
        QCOMPARE(result.page.pages, 3);
        QCOMPARE(result.page.current, 2);
        QCOMPARE(result.page.total, 25);
        QCOMPARE(result.page.size, 0);
        // Has to come before the access below: a failed QCOMPARE leaves the function, so at(0) is
        // not reached on an empty list.
        QCOMPARE(result.rows.size(), 1);
        QCOMPARE(result.rows.at(0).userId, qint64(9));
    }

    void soundFilters_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        // Both lists are merged into one, told apart by isLabel. Labels come first even though
        // languageList precedes labelList in this JSON, so the order is fixed by the reader and
        // not by the reply.
        QTest::newRow("labels before languages")
            << QByteArray(
                   R"({"languageList":[{"id":1,"value":"English"}],"labelList":[{"id":7,"value":"Warm"},{"id":8,"value":"Deep"}]})")
            << R"([{isLabel=true;value="Warm";id=7},{isLabel=true;value="Deep";id=8},{isLabel=false;value="English";id=1}])";
        // A list of the wrong shape drops only its own entries; the languages still come through.
        QTest::newRow("label list an object")
            << QByteArray(R"({"labelList":{"id":7},"languageList":[{"id":2,"value":"中文"}]})")
            << R"([{isLabel=false;value="中文";id=2}])";
        QTest::newRow("both missing") << QByteArray("{}") << "[]";
    }

    void soundFilters()
    {
        QFETCH(QByteArray, data);
        QTEST(dumpList(ListReplyParser::soundFilters(ServiceReply::parse(ok(data)))), "expected");
    }

    void chatbotTypes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        // The result is sorted by id, not by position in the reply: 4 is sent before 1 but comes
        // out after it.
        QTest::newRow("ordered by id") << QByteArray(
            R"({"typeList":[{"id":4,"value":"Work"},{"id":1,"value":"Life"}]})")
                                       << "1:Life,4:Work";
        // Ids are unique in the result, so a second entry with id 4 replaces "Work" and does not
        // add a line.
        QTest::newRow("repeated id keeps the later name")
            << QByteArray(R"({"typeList":[{"id":4,"value":"Work"},{"id":4,"value":"Office"}]})") << "4:Office";
        QTest::newRow("not an array") << QByteArray(R"({"typeList":"x"})") << "";
    }

    void chatbotTypes()
    {
        QFETCH(QByteArray, data);
        QTEST(dump(ListReplyParser::chatbotTypes(ServiceReply::parse(ok(data)))), "expected");
    }

    void feeLines_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("expected");
        // Only the space between name and cost is added by the reader; the one before "points"
        // belongs to the description. With no name the line still begins with that space, giving "
        // 2".
        QTest::newRow("name space cost description")
            << QByteArray(R"([{"businessName":"Interpretation","cost":3,"description":" points/min"},{"cost":2}])")
            << QStringList { "Interpretation 3 points/min", " 2" };
        // Filling a pattern with chained arg() calls would treat the %1 in the name as a place for
        // the next value. Text from the service has to pass through literally.
        QTest::newRow("markers in service text stay")
            << QByteArray(R"([{"businessName":"50%1 off","cost":1,"description":"%2"}])")
            << QStringList { "50%1 off 1%2" };
        QTest::newRow("data not an array") << QByteArray(R"({"businessName":"x"})") << QStringList {};
    }

    void feeLines()
    {
        QFETCH(QByteArray, data);
        // The explicit QStringList matches the type declared for the "expected" column, which
        // QTEST requires.
        QTEST(QStringList(DataReplyParser::feeLines(ServiceReply::parse(ok(data)))), "expected");
    }

    void newTask_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("expected");
        // The answer depends on both fields: among the NOVICE rows UNFINISHED and RECEIVED give
        // true and FINISHED gives false, while an UNFINISHED task of type DAILY does not count.
        QTest::newRow("newbie unfinished")
            << QByteArray(R"([{"taskType":"NOVICE","taskStatus":"UNFINISHED"}])") << true;
        QTest::newRow("newbie received") << QByteArray(R"([{"taskType":"NOVICE","taskStatus":"RECEIVED"}])") << true;
        QTest::newRow("newbie waiting to be claimed")
            << QByteArray(R"([{"taskType":"NOVICE","taskStatus":"FINISHED"}])") << false;
        QTest::newRow("daily only") << QByteArray(R"([{"taskType":"DAILY","taskStatus":"UNFINISHED"}])") << false;
        QTest::newRow("no tasks") << QByteArray("[]") << false;
    }

    void newTask()
    {
        QFETCH(QByteArray, data);
        // Two steps are tested together: userTasks() turns the reply into records, and
        // hasNewTask() judges those records without seeing the reply.
        QTEST(DataReplyParser::hasNewTask(DataReplyParser::userTasks(ServiceReply::parse(ok(data)))), "expected");
    }

    // Each record carries the counts of the groups read so far.
    void groupedPackages()
    {
        // Each entry of a priceList becomes a record of its own, carrying the name, type and
        // description lines of its group. The groups are sent in the order 1, 2, 4, 3, with one
        // that has no prices, so the counts cannot simply follow the position in the array.
        const QByteArray data
            = R"([ {"packageType":1,"name":"Basic","descriptionList":[{"icon":"b.png","message":"Basic line"}], "priceList":[{"id":11,"amount":10,"historyAmount":"20","priceInterval":"MONTH","priceIntervalName":"Month"}, {"id":12,"amount":100,"isTrial":true,"priceInterval":"YEAR"}]}, {"packageType":2,"name":"VIP","priceList":[{"id":21},{"id":22},{"id":23}]}, {"packageType":4,"name":"No prices"}, {"packageType":3,"name":"SVIP","descriptionList":"none","priceList":[{"id":31,"amount":300}]}])";
        const QList<strc_packpageInfo> packages = DataReplyParser::groupedPackages(ServiceReply::parse(ok(data)));
        // 2 + 3 + 0 + 1 records: the group without a priceList contributes none.
        QCOMPARE(packages.size(), 6);

        // One line per record in the form id:name:count1/count2/count3:number of description
        // lines.
        QStringList summary;
        for (const strc_packpageInfo &p : packages)
            summary << QStringLiteral("%1:%2:%3/%4/%5:%6")
                           .arg(p.id)
                           .arg(p.name)
                           .arg(p.count1)
                           .arg(p.count2)
                           .arg(p.count3)
                           .arg(p.descriptionList.size());
        // Types 1, 2 and 3 fill count1, count2 and count3. Both Basic records already show 2, so a
        // group is counted in full before its records are written; they show 0 for VIP because
        // that group comes later. Only SVIP, read last, has 2/3/1. Its description is the text
        // "none" and gives 0 lines.
        QCOMPARE(summary,
                 QStringList({ "11:Basic:2/0/0:1", "12:Basic:2/0/0:1", "21:VIP:2/3/0:0", "22:VIP:2/3/0:0",
                               "23:VIP:2/3/0:0", "31:SVIP:2/3/1:0" }));
        QCOMPARE(
            dump(packages.at(0)),
            QStringLiteral(
                R"(id=11;amount=10;historyAmount=20;isTrial=false;name="Basic";packageType=1;priceInterval="MONTH";priceIntervalName="Month";discount="";billType="";count1=2;count2=0;count3=0;descriptionList="[{icon="b.png";message="Basic line";extra=""}]")"));
        // Entry keys are read afresh for every entry.
        QCOMPARE(packages.at(1).isTrial, true);
        // The entry before this one had "20" and "Month" here. Empty values show that nothing is
        // carried over from one entry to the next.
        QCOMPARE(packages.at(1).historyAmount, 0.0);
        QCOMPARE(packages.at(1).priceIntervalName, QString());
        // The same across groups: the preceding record has an amount of 100, and entry 21 has
        // none.
        QCOMPARE(packages.at(2).amount, 0.0);
    }

    void flatPackagesKeepTheirOwnLines()
    {
        // Here each array element is itself one record, without a priceList. The second and third
        // elements have fewer lines than the one before, so a list that was not cleared between
        // records would give 2, 3, 3 and not 2, 1, 0.
        const QByteArray data
            = R"([{"id":1,"descriptionList":[{"message":"one"},{"message":"two"}]}, {"id":2,"descriptionList":[{"message":"three"}]}, {"id":3}])";
        const QList<strc_packpageInfo> packages = DataReplyParser::flatPackages(ServiceReply::parse(ok(data)));
        QCOMPARE(packages.size(), 3);
        QCOMPARE(packages.at(0).descriptionList.size(), 2);
        QCOMPARE(packages.at(1).descriptionList.size(), 1);
        QCOMPARE(packages.at(1).descriptionList.at(0).message, QStringLiteral("three"));
        QCOMPARE(packages.at(2).descriptionList.size(), 0);
    }

    void smallPayloads_data()
    {
        // The "what" column selects the reader in smallPayloads(). A missing member must give an
        // empty string in each case tested.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::newRow("voice url") << "voiceUrl" << QByteArray(R"({"voiceUrl":"s/v.mp3"})") << "s/v.mp3";
        QTest::newRow("voice url missing") << "voiceUrl" << QByteArray("{}") << "";
        // Here the data is the string itself and not an object around it, so the next row's object
        // gives an empty result even though it contains a string.
        QTest::newRow("data text") << "dataText" << QByteArray(R"("qr/1.png")") << "qr/1.png";
        QTest::newRow("data text an object") << "dataText" << QByteArray(R"({"url":"x"})") << "";
        QTest::newRow("recharge url") << "rechargeUrl" << QByteArray(R"({"websiteRechargeUrl":"r"})") << "r";
        QTest::newRow("recharge url missing") << "rechargeUrl" << QByteArray("{}") << "";
    }

    void smallPayloads()
    {
        QFETCH(QString, what);
        QFETCH(QByteArray, data);
        const ServiceReply reply = ServiceReply::parse(ok(data));
        QString actual;
        // The last branch takes whatever the first two do not match, so a new value of "what"
        // without a branch of its own would run through rechargeUrl().
        if (what == QLatin1String("voiceUrl"))
            actual = DataReplyParser::voiceUrl(reply);
        else if (what == QLatin1String("dataText"))
            actual = DataReplyParser::dataText(reply);
        else
            actual = DataReplyParser::rechargeUrl(reply);
        QTEST(actual, "expected");
    }

    // Damaged replies of every shape go through every reader without harm;
    // under the sanitizers this is a small fuzzing pass.
    void damagedRepliesAreHarmless()
    {
        // The samples cover a paged list, the filter and type lists, grouped packages and a plain
        // object, so that lightly damaged bodies still lead the readers into nested data.
        const QList<QByteArray> samples = {
            ok(R"({"records":[{"userName":"a","userId":5000000000,"initTime":1700000000000}],"total":25,"pages":3,"current":2})"),
            ok(R"({"labelList":[{"id":1,"value":"Warm"}],"languageList":[{"id":2,"value":"English"}],"typeList":[{"id":4,"value":"Work"}]})"),
            ok(R"([{"packageType":1,"name":"B","descriptionList":[{"icon":"i"}],"priceList":[{"id":1,"historyAmount":"2"}]}])"),
            ok(R"({"voiceUrl":"v","websiteRechargeUrl":"r","appWinVersion":"1.1.0","userPackageVO":{"expireTime":1.5}})"),
        };
        // A fixed seed yields the same damage on each run, so a failure can be repeated.
        quint32 seed = 20240601;
        // A linear congruential generator that relies on unsigned overflow wrapping modulo 2^32.
        // Its lowest bits repeat after very few steps, and the callers take remainders such as %
        // 4, so the low 8 bits are shifted out first.
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        int readable = 0;
        for (const QByteArray &sample : samples) {
            for (int round = 0; round < 400; ++round) {
                // Starting from a fresh copy limits the damage to one to four edits per round;
                // otherwise it would pile up and soon leave nothing readable.
                QByteArray body = sample;
                const int edits = 1 + int(next() % 4);
                // An edit can leave the body empty, and the remainder by its size just below would
                // then divide by zero.
                for (int e = 0; e < edits && !body.isEmpty(); ++e) {
                    const int at = int(next() % quint32(body.size()));
                    switch (next() % 4) {
                    case 0:
                        // Any byte value may appear, including zero and bytes that break the UTF-8
                        // encoding.
                        body[at] = char(next() % 256);
                        break;
                    case 1:
                        // Removes one to eight bytes, or fewer when the position is close to the
                        // end.
                        body.remove(at, 1 + int(next() % 8));
                        break;
                    case 2:
                        // Repeats a piece of up to eight bytes from elsewhere in the body, which
                        // can double brackets, quotes or keys. mid() returns its own copy before
                        // the body is changed.
                        body.insert(at, body.mid(int(next() % quint32(body.size())), 8));
                        break;
                    default:
                        // Cuts the body off as an interrupted transfer would; a position of 0
                        // empties it and ends the edits.
                        body.truncate(at);
                        break;
                    }
                }
                const ServiceReply reply = ServiceReply::parse(body);
                readable += reply.isJson() ? 1 : 0;
                // The results are dropped on purpose, since only returning normally matters here.
                // The readers are also called when the body was not readable, so they must cope
                // with such a reply without a prior isJson() check.
                ListReplyParser::userInfo(reply);
                ListReplyParser::teamMembers(reply);
                ListReplyParser::chatHistory(reply);
                ListReplyParser::soundFilters(reply);
                ListReplyParser::chatbotTypes(reply);
                DataReplyParser::feeLines(reply);
                DataReplyParser::userTasks(reply);
                DataReplyParser::groupedPackages(reply);
                DataReplyParser::flatPackages(reply);
                DataReplyParser::globalInfo(reply);
                DataReplyParser::voiceUrl(reply);
                DataReplyParser::dataText(reply);
                // Whatever the damage did, a reply may call itself successful only with code 200.
                QVERIFY(!reply.isSuccess() || reply.code() == 200);
            }
        }
        // If parsing had rejected all 1600 bodies, the readers would have seen no damaged data and
        // the loop would prove little.
        QVERIFY(readable > 0); // some damage leaves valid JSON of another shape
    }
};

VORNELLE_TEST_MAIN_CORE(TestReplyParsers)
#include "tst_replyparsers.moc"
