#include "cwebfunction.h"
#include "signallog.h"
#include "standinwsreply.h"
#include "streamingfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Taken from the client's own constant, so that the server calls below look at the same endpoint
// the client connects to.
const QString kPush = QString::fromLatin1(CWebFunction::kPath);

// One line per record, so that a table can say what it expects.
QString describe(const strc_userNotify &user)
{
    // The expected strings rely on ascending integer keys: 10 comes after 9, where text keys would
    // put it before 2.
    QStringList tasks;
    for (auto it = user.taskStatus.begin(); it != user.taskStatus.end(); ++it)
        tasks.append(QStringLiteral("%1:%2").arg(it.key()).arg(it.value()));
    QStringList packages;
    for (const userPackageVO &p : user.userPackageVOList) {
        // Each chained arg() fills the lowest-numbered marker still present, so a package name
        // containing a marker such as %2 would garble the line; the sample names have none.
        packages.append(QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                            .arg(p.packageName)
                            .arg(p.packageType)
                            .arg(p.userPackageId)
                            .arg(p.expireTime)
                            .arg(p.startTime)
                            .arg(p.resetTime)
                            .arg(p.json_pack)
                            .arg(p.isTrial)
                            .arg(p.inUse ? QStringLiteral("IN USE") : QStringLiteral("-")));
    }
    // An index of 0 is printed both when the first package is in use and when none is. The IN USE
    // mark on the package itself tells these two cases apart.
    return QStringLiteral("%1 %2 %3 %4 %5 tasks{%6} packages[%7] inUse %8")
        .arg(user.username)
        .arg(user.userId)
        .arg(user.balance)
        .arg(user.balanceTotal)
        .arg(user.resetDay)
        .arg(tasks.join(QLatin1Char(',')))
        .arg(packages.join(QLatin1Char(',')))
        .arg(user.inUseIndex);
}

// Leaves out the times and flags on purpose: they read back as 0, which is where the run of zeros
// in the expected records comes from.
QJsonObject package(const QString &name, int type, int id)
{
    return QJsonObject { { "packageName", name }, { "packageType", type }, { "userPackageId", id } };
}

// Selects a package by type and id together. It carries no name, so two packages with different
// names can both match it.
QJsonObject inUse(int type, int id)
{
    return QJsonObject { { "packageType", type }, { "userPackageId", id } };
}

} // namespace

class TestCWebFunction : public QObject
{
    Q_OBJECT

private:
    // Started once for all tests; its server keeps settings and received messages from one test to
    // the next unless cleanup() resets them.
    StreamingFixture m_fixture;

    // The log is attached in the constructor, before any test calls start(), so that even the
    // earliest signal of a connection is recorded.
    struct Channel
    {
        Channel()
        {
            // Short enough for a test to see several beats quickly: a wait of 260 ms holds about
            // five.
            client.setHeartbeatInterval(50);
            client.init();
            // The string is the key for later lookups in the log, so it repeats the signal's
            // spelling exactly, as in sig_payStauts and sig_wsStaus.
            log.record(&client, &CWebFunction::connected, QStringLiteral("connected"));
            log.record(&client, &CWebFunction::disconnected, QStringLiteral("disconnected"));
            log.record(&client, &CWebFunction::showMessage, QStringLiteral("showMessage"));
            log.record(&client, &CWebFunction::sig_sendSummaryText, QStringLiteral("sig_sendSummaryText"));
            log.record(&client, &CWebFunction::sig_summaryStatusChange, QStringLiteral("sig_summaryStatusChange"));
            log.record(&client, &CWebFunction::ShowRechargePointsWindow, QStringLiteral("ShowRechargePointsWindow"));
            log.record(&client, &CWebFunction::sig_userInfo, QStringLiteral("sig_userInfo"));
            log.record(&client, &CWebFunction::sig_payStauts, QStringLiteral("sig_payStauts"));
            log.record(&client, &CWebFunction::sig_wsStaus, QStringLiteral("sig_wsStaus"));
        }

        CWebFunction client;
        SignalLog log;
    };

    // Waits for both ends: the client's own signal and the START message at the server, after
    // which the server has a session to push to. It returns a bool, because QVERIFY cannot be used
    // in a function with a return value; callers must check it.
    bool connected(Channel &channel)
    {
        channel.client.start(m_fixture.token);
        return channel.log.waitFor(QStringLiteral("connected"))
            && m_fixture.waitForType(kPush, QStringLiteral("START"));
    }

    // Pushes that the client handles in order: once this one's signal is in
    // the log, so are those of every push before it.
    bool fence(Channel &channel)
    {
        // No test pushes 77 itself, so a last payment of 77 can come from here alone. A second
        // fence on an uncleared log would find the first one's 77 and return at once, so use it
        // once per log.
        m_fixture.server.push(kPush, StandinWsReply::pay(77));
        return channel.log.waitUntil([&] {
            const QList<QVariantList> payments = channel.log.arguments(QStringLiteral("sig_payStauts"));
            return !payments.isEmpty() && payments.last() == QVariantList { 77 };
        });
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }

    // Qt Test runs this after every test and every data row, including failed ones, so a refusal
    // or automatic summary set by one test does not reach the next.
    void cleanup()
    {
        m_fixture.server.refuseWebSocket(kPush, false);
        m_fixture.server.setAnswerSummaries(false);
        // Must come before the messages are cleared: a client that is still closing could
        // otherwise leave its last messages in the next test's log.
        QVERIFY(m_fixture.server.waitForConnectionCount(kPush, 0));
        m_fixture.server.clearWsMessages();
    }

    void userRecord_data()
    {
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<QString>("record");
        // Only B agrees with type 2 and id 20, so it gets the mark and the index is 1, counted
        // from zero.
        QTest::newRow("the second of three in use") << QJsonObject {
            { "username", "amy" },
            { "userId", 7 },
            { "balance", 12.5 },
            { "balanceTotal", 100 },
            { "resetDay", 3 },
            { "userPackageVO", inUse(2, 20) },
            { "userPackageVOList", QJsonArray { package("A", 1, 10), package("B", 2, 20), package("C", 3, 30) } }
        } << "amy 7 12.5 100 3 tasks{} packages[A/1/10/0/0/0/0/0/-,B/2/20/0/0/0/0/0/IN USE,C/3/30/0/0/0/0/0/-] inUse 1";
        // The expected text begins with a space because the missing username is empty; the missing
        // numbers read as 0.
        QTest::newRow("none in use") << QJsonObject { { "userPackageVO", inUse(9, 90) },
                                                      { "userPackageVOList",
                                                        QJsonArray { package("A", 1, 10), package("B", 2, 20) } } }
                                     << " 0 0 0 0 tasks{} packages[A/1/10/0/0/0/0/0/-,B/2/20/0/0/0/0/0/-] inUse 0";
        // Entries 0 and 2 both have type 1 and id 10. The later one wins, and the earlier one must
        // not keep its mark.
        QTest::newRow("several match: the last one") << QJsonObject {
            { "userPackageVO", inUse(1, 10) },
            { "userPackageVOList", QJsonArray { package("A", 1, 10), package("B", 2, 20), package("A2", 1, 10) } }
        } << " 0 0 0 0 tasks{} packages[A/1/10/0/0/0/0/0/-,B/2/20/0/0/0/0/0/-,A2/1/10/0/0/0/0/0/IN USE] inUse 2";
        // Values of different JSON types all become text, with null as an empty string. The key
        // "x" is not a number and turns into 0, which sorts it to the front.
        QTest::newRow("task states") << QJsonObject {
            { "taskStatus",
              QJsonObject { { "2", 1 },
                            { "3", true },
                            { "7", "FINISHED" },
                            { "8", 1.5 },
                            { "9", false },
                            { "x", "odd" },
                            { "10", QJsonValue::Null } } }
        } << " 0 0 0 0 tasks{0:odd,2:1,3:true,7:FINISHED,8:1.5,9:false,10:} packages[] inUse 0";
        // -12.9 has to become -12; rounding down would give -13. The reset time needs more than 32
        // bits. A numeric 1 for isTrial reads as 0, whereas a JSON true for json_pack reads as 1.
        // The 9/90 keeps this package, read as type 0 and id 0, from being the one in use.
        QTest::newRow("times truncated toward zero")
            << QJsonObject { { "userPackageVO", inUse(9, 90) },
                             { "userPackageVOList",
                               QJsonArray { QJsonObject { { "packageName", "T" },
                                                          { "expireTime", 12.9 },
                                                          { "startTime", -12.9 },
                                                          { "resetTime", 1700000000123.0 },
                                                          { "json_pack", true },
                                                          { "isTrial", 1 } } } } }
            << " 0 0 0 0 tasks{} packages[T/0/0/12/-12/1700000000123/1/0/-] inUse 0";
        // 1e30 and -1e19 lie outside the 64-bit range of about ±9.2e18, and C++ leaves converting
        // such a double to an integer undefined. They read as 0 instead of the nearest limit, and
        // so does a time given as a string.
        QTest::newRow("times that do not fit") << QJsonObject {
            { "userPackageVO", inUse(9, 90) },
            { "userPackageVOList",
              QJsonArray {
                  QJsonObject { { "expireTime", 1e30 }, { "startTime", "1700000000000" }, { "resetTime", -1e19 } } } }
        } << " 0 0 0 0 tasks{} packages[/0/0/0/0/0/0/0/-] inUse 0";
        // The 5 keeps its place as an empty package instead of being dropped. That is why A has
        // index 1, in step with the array that was sent.
        QTest::newRow("element not an object")
            << QJsonObject { { "userPackageVO", inUse(1, 10) },
                             { "userPackageVOList", QJsonArray { 5, package("A", 1, 10) } } }
            << " 0 0 0 0 tasks{} packages[/0/0/0/0/0/0/0/-,A/1/10/0/0/0/0/0/IN USE] inUse 1";
        // Nothing is converted between JSON types: the string "7" gives a userId of 0, and an
        // object in place of the package list gives an empty list.
        QTest::newRow("wrong types") << QJsonObject { { "username", 5 },
                                                      { "userId", "7" },
                                                      { "balance", "12.5" },
                                                      { "taskStatus", QJsonArray { 1 } },
                                                      { "userPackageVOList", QJsonObject { { "packageName", "A" } } } }
                                     << " 0 0 0 0 tasks{} packages[] inUse 0";
    }

    void userRecord()
    {
        QFETCH(QJsonObject, result);
        QFETCH(QString, record);
        QCOMPARE(describe(CWebFunction::readUserNotify(result)), record);
    }

    void connectsWithHeartbeatAndStart()
    {
        Channel channel;
        QVERIFY(!channel.client.isConnected());
        QVERIFY(connected(channel));
        QVERIFY(channel.client.isConnected());
        // A third heartbeat shows that the timer repeats, beyond the one sent on connecting.
        QVERIFY(m_fixture.waitForType(kPush, QStringLiteral("HEARTBEAT"), 3));
        const QList<StandinWsMessage> log = m_fixture.server.wsMessages(kPush);
        // The position matters as well as the text: the first heartbeat goes out ahead of START.
        QCOMPARE(log.at(0).payload, QByteArray("{\"type\":\"HEARTBEAT\"}"));
        QCOMPARE(log.at(1).payload, QByteArray("{\"type\":\"START\"}"));
        channel.client.stop();
        QVERIFY(!channel.client.isConnected());
        // stop() takes effect for the client at once, but the server learns of it later. FINISH
        // travels ahead of the close on the same connection, so once a close code is there, FINISH
        // has been logged too.
        QVERIFY(m_fixture.server.waitFor([&] { return !m_fixture.server.wsCloseCodes(kPush).isEmpty(); }));
        QCOMPARE(m_fixture.types(kPush).last(), QStringLiteral("FINISH"));
        // 1000 is the WebSocket code for a normal closure.
        QCOMPARE(m_fixture.server.wsCloseCodes(kPush), QList<int> { 1000 });
        // Stopping on purpose signs nobody out.
        QTest::qWait(50);
        QCOMPARE(channel.log.count(QStringLiteral("sig_wsStaus")), 0);
    }

    void userRecordIsStoredAndSignalled()
    {
        Channel channel;
        QVERIFY(connected(channel));
        const QJsonObject user { { "username", "amy" },
                                 { "balance", 42 },
                                 { "userPackageVO", inUse(2, 20) },
                                 { "userPackageVOList", QJsonArray { package("A", 1, 10), package("B", 2, 20) } } };
        m_fixture.server.push(kPush, StandinWsReply::userInfo(user));
        QVERIFY(channel.log.waitFor(QStringLiteral("sig_userInfo")));
        const strc_userNotify signalled = channel.log.first(QStringLiteral("sig_userInfo")).value<strc_userNotify>();
        // The parser has its own table above, so its result serves as the reference here; this
        // test covers the way from the push to the signal and to SystemConfig.
        QCOMPARE(describe(signalled), describe(CWebFunction::readUserNotify(user)));
        QCOMPARE(describe(SystemConfig::instance()->getUserNotify()), describe(signalled));

        // A push without a record object leaves the stored one alone.
        m_fixture.server.push(kPush, StandinWsReply::data({ { "status", "USERINFO" }, { "result", "amy" } }));
        // One push has a result of the wrong type, the other has none at all; both must be
        // ignored.
        m_fixture.server.push(kPush, StandinWsReply::data({ { "status", "USERINFO" } }));
        // Without the fence, the count of 1 below would also hold if the two pushes had simply not
        // arrived yet.
        QVERIFY(fence(channel));
        QCOMPARE(channel.log.count(QStringLiteral("sig_userInfo")), 1);
        QCOMPARE(describe(SystemConfig::instance()->getUserNotify()), describe(signalled));
        channel.client.stop();
    }

    void paymentAndSummaryPushes()
    {
        Channel channel;
        QVERIFY(connected(channel));
        m_fixture.server.push(kPush, StandinWsReply::pay(-1));
        // A payment push without a value is still signalled, as 0.
        m_fixture.server.push(kPush, StandinWsReply::data({ { "status", "PAY" } }));
        m_fixture.server.push(kPush, StandinWsReply::summary(1, QString()));
        m_fixture.server.push(kPush, StandinWsReply::summary(2, QStringLiteral("The gist.")));
        // Text is passed on with state 2. Here the state -1 is signalled but its text is dropped.
        m_fixture.server.push(kPush, StandinWsReply::summary(-1, QStringLiteral("ignored")));
        m_fixture.server.push(kPush, StandinWsReply::data({ { "status", "HEARTBEAT" } }));
        QVERIFY(fence(channel));
        // The closing 77 is the fence's own payment.
        QCOMPARE(channel.log.arguments(QStringLiteral("sig_payStauts")),
                 QList<QVariantList>({ { -1 }, { 0 }, { 77 } }));
        QCOMPARE(channel.log.arguments(QStringLiteral("sig_summaryStatusChange")),
                 QList<QVariantList>({ { 1 }, { 2 }, { -1 } }));
        QCOMPARE(channel.log.arguments(QStringLiteral("sig_sendSummaryText")), QList<QVariantList> { { "The gist." } });
        // The text follows the state change that announced it.
        const int text = channel.log.names().indexOf(QStringLiteral("sig_sendSummaryText"));
        // indexOf() gives -1 when the text never came, and 0 would leave no entry before it;
        // either would make text - 1 an invalid index below.
        QVERIFY(text > 0);
        QCOMPARE(channel.log.entries().at(text - 1).name, QStringLiteral("sig_summaryStatusChange"));
        QCOMPARE(channel.log.entries().at(text - 1).arguments, QVariantList { 2 });
        channel.client.stop();
    }

    void summaryRequest()
    {
        // The server now answers a summary request by itself, with state 1 and then state 2 plus
        // the text, so this test pushes nothing.
        m_fixture.server.setAnswerSummaries(true);
        Channel channel;
        QVERIFY(connected(channel));
        channel.client.startGptSummary(QStringLiteral("c-9"));
        QVERIFY(channel.log.waitFor(QStringLiteral("sig_sendSummaryText")));
        // Compared byte for byte, so the key order and the absence of spaces count.
        QCOMPARE(m_fixture.payloads(kPush, QStringLiteral("GPT_SUMMARY")),
                 QList<QByteArray> { "{\"conversationId\":\"c-9\",\"type\":\"GPT_SUMMARY\"}" });
        QCOMPARE(channel.log.arguments(QStringLiteral("sig_summaryStatusChange")),
                 QList<QVariantList>({ { 1 }, { 2 } }));
        QCOMPARE(channel.log.first(QStringLiteral("sig_sendSummaryText")).toString(),
                 QStringLiteral("Summary of conversation c-9: the speakers went through their topics one by one."));
        channel.client.stop();
    }

    // Two things are checked per verdict: the signal it raises, and whether a close that follows
    // it still counts as a lost connection. After 20011, 10000 and 30001 the close stays silent;
    // after another code it signs the user out.
    void serviceVerdicts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("signal"); // empty: none
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<bool>("closeSignsOut"); // the service's close that follows reports "connect fail"
        // An empty text does not suppress this signal, unlike the rows for 30001 and 500.
        QTest::newRow("signed in elsewhere, no text") << 20011 << ""
                                                      << "sig_wsStaus" << QVariantList { 20011, "" } << false;
        QTest::newRow("signed in elsewhere") << 20011 << "Signed in elsewhere"
                                             << "sig_wsStaus" << QVariantList { 20011, "Signed in elsewhere" } << false;
        // The service's 10000 is passed on as 20011, so listeners treat it like a sign-in
        // elsewhere. A 10000 in sig_wsStaus stands for the lost connection instead.
        QTest::newRow("login no longer valid") << 10000 << "Expired"
                                               << "sig_wsStaus" << QVariantList { 20011, "Expired" } << false;
        QTest::newRow("points used up") << 30001 << "Points used up"
                                        << "ShowRechargePointsWindow" << QVariantList { "Points used up" } << false;
        // Nothing is signalled without a text, yet the verdict still counts: the close that
        // follows must stay silent.
        QTest::newRow("points used up, no text") << 30001 << ""
                                                 << "" << QVariantList() << false;
        QTest::newRow("any other") << 500 << "busy"
                                   << "showMessage" << QVariantList { "busy" } << true;
        QTest::newRow("any other, no text") << 500 << ""
                                            << "" << QVariantList() << true;
    }

    void serviceVerdicts()
    {
        QFETCH(int, code);
        QFETCH(QString, msg);
        QFETCH(QString, signal);
        QFETCH(QVariantList, arguments);
        QFETCH(bool, closeSignsOut);
        Channel channel;
        QVERIFY(connected(channel));
        m_fixture.server.push(kPush, StandinWsReply::failure(code, msg));
        // Also shows that the verdict alone does not end the connection, since a later push still
        // gets through.
        QVERIFY(fence(channel));
        const QStringList failures { "showMessage", "ShowRechargePointsWindow", "sig_wsStaus" };
        // An empty expected signal equals none of the three names, so all counts must then be 0.
        for (const QString &name : failures)
            QCOMPARE(channel.log.count(name), name == signal ? 1 : 0);
        if (!signal.isEmpty())
            QCOMPARE(channel.log.arguments(signal).first(), arguments);

        // Separates the two halves: from here on the log holds just what the close causes.
        channel.log.clear();
        m_fixture.server.closeConnections(kPush);
        QVERIFY(channel.log.waitFor(QStringLiteral("disconnected")));
        // Leaves time for a late sign-out signal, which the check for a count of 0 would otherwise
        // miss.
        QTest::qWait(30);
        if (closeSignsOut)
            QCOMPARE(channel.log.arguments(QStringLiteral("sig_wsStaus")),
                     (QList<QVariantList> { { 10000, "connect fail" } }));
        else
            QCOMPARE(channel.log.count(QStringLiteral("sig_wsStaus")), 0);
        QTRY_VERIFY(!channel.client.isRunning());
    }

    void lostConnectionSignsOutOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("upgrade refused") << "refused";
        QTest::newRow("nothing listening") << "closed port";
        QTest::newRow("closed by the service") << "close";
        QTest::newRow("network drops it") << "drop";
    }

    // The first two ways fail before a connection exists, the other two after it is up. All must
    // end in the same single sign-out signal.
    void lostConnectionSignsOutOnce()
    {
        QFETCH(QString, how);
        Channel channel;
        // The refusal and the unreachable host have to be in place before start(), which begins
        // connecting.
        if (how == QLatin1String("refused"))
            m_fixture.server.refuseWebSocket(kPush, true);
        if (how == QLatin1String("closed port"))
            SystemConfig::instance()->setCustomHost(QStringLiteral("127.0.0.1:1"));
        channel.client.start(m_fixture.token);
        if (how == QLatin1String("close") || how == QLatin1String("drop")) {
            QVERIFY(channel.log.waitFor(QStringLiteral("connected")));
            // Connected for the client is open for the service.
            QCOMPARE(m_fixture.server.connectionCount(kPush), 1);
            // 1001 is the WebSocket code for an endpoint going away, as opposed to the normal
            // 1000.
            if (how == QLatin1String("close"))
                m_fixture.server.closeConnections(kPush, 1001);
            else
                m_fixture.server.dropConnections(kPush);
        }
        QVERIFY(channel.log.waitFor(QStringLiteral("sig_wsStaus")));
        QTRY_VERIFY(!channel.client.isRunning());
        // A second sign-out signal would show up in this time and break the comparison with a
        // one-element list.
        QTest::qWait(50);
        // The host lives in the process-wide SystemConfig and cleanup() does not reset it, so
        // later tests depend on this line.
        SystemConfig::instance()->setCustomHost(m_fixture.server.hostAndPort());
        // The extra parentheses keep the preprocessor from splitting the braced list at its
        // commas.
        QCOMPARE(channel.log.arguments(QStringLiteral("sig_wsStaus")),
                 (QList<QVariantList> { { 10000, "connect fail" } }));
        QCOMPARE(channel.log.count(QStringLiteral("connected")),
                 how == QLatin1String("close") || how == QLatin1String("drop") ? 1 : 0);
    }

    void aNewSignInReplacesTheConnection()
    {
        Channel channel;
        QVERIFY(connected(channel));
        const QString second = m_fixture.server.issueToken();
        // Called while the first connection is still up, without stop() in between; the client has
        // to give up the old connection itself.
        channel.client.start(second);
        QVERIFY(channel.log.waitFor(QStringLiteral("connected"), 2));
        QVERIFY(m_fixture.server.waitForConnectionCount(kPush, 1));
        // Drops the beats of the first connection, so that those counted below come from the wait
        // alone.
        m_fixture.server.clearWsMessages();
        // One heartbeat timer, not two.
        QTest::qWait(260);
        // At 50 ms, 260 ms hold about five beats, and two timers would send about ten. The range
        // from 3 to 6 allows for a slow machine but not for a second timer.
        const int beats = m_fixture.types(kPush).count(QStringLiteral("HEARTBEAT"));
        QVERIFY2(beats >= 3 && beats <= 6, qPrintable(QString::number(beats)));
        QVERIFY(fence(channel));
        // Giving up the old connection must not be reported as losing it.
        QCOMPARE(channel.log.count(QStringLiteral("sig_wsStaus")), 0);
        channel.client.stop();
    }
};

VORNELLE_TEST_MAIN_CORE(TestCWebFunction)
#include "tst_cwebfunction.moc"
