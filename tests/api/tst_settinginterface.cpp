#include "apicatalogue.h"
#include "apirecorder.h"
#include "apitestfixture.h"
#include "rechargebussiness.h"
#include "recorddump.h"
#include "servicerequest.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testmain.h"

#include <QtTest>

#include <functional>

using RecordDump::call;

namespace {

// Compared byte for byte with the received header, so case and spacing count.
const QByteArray kJsonType = "application/json; charset=utf-8";
const QByteArray kFormType = "application/x-www-form-urlencoded";

SettingInterfaceBussiness *layer()
{
    return SettingInterfaceBussiness::instance();
}

// Stores an index instead of the row itself. The test looks the row up again, which needs
// catalogue() to give the same order on each call.
void addCatalogueRows()
{
    QTest::addColumn<int>("index");
    const QList<Row> rows = catalogue();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows.at(i).name)) << i;
}

} // namespace

// QtTest runs the private slots in the order of their declaration, so guardSendsNothing must stay
// ahead of the tests that connect.
class TestSettingInterface : public QObject
{
    Q_OBJECT

private:
    ApiTestFixture m_fixture;
    // Borrowed from m_fixture and null until initTestCase has run.
    StandinServer *m_server = nullptr;
    ApiRecorder *m_recorder = nullptr;

    // Runs one row against a scripted answer and checks what the pages hear.
    void runRow(const Row &row, const StandinReply &answer, const QString &expected)
    {
        // The answer must be in place before the start, since the request may go out at once.
        m_server->scriptReply(QStringLiteral("/api/") + row.path, answer);
        row.start();
        if (row.thread == kMain) {
            // A direct entry returns after its outcome was signalled.
            QCOMPARE(m_recorder->emitted().size(), expected.isEmpty() ? 0 : 1);
        }
        if (expected.isEmpty()) {
            // Without this wait, idle workers could simply mean that the request has not begun.
            QVERIFY(m_server->waitForRequest(QStringLiteral("/api/") + row.path, 1));
            // No signal is due: wait until the request is over, then look.
            QTRY_VERIFY(ApiTestFixture::workersIdle());
            // Signals queued for this thread arrive only when its events run; without this the
            // delivered count would prove little.
            QCoreApplication::processEvents();
            QCOMPARE(m_recorder->emitted().size(), 0);
            QCOMPARE(m_recorder->delivered().size(), 0);
            return;
        }
        // The count is awaited first because at(0) needs a non-empty list.
        QTRY_COMPARE(m_recorder->emitted().size(), 1);
        QCOMPARE(m_recorder->emitted().at(0).call, expected);
        QCOMPARE(m_recorder->emitted().at(0).thread, row.thread);
        QTRY_COMPARE(m_recorder->delivered(), QStringList { expected });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        m_server = &m_fixture.server();
        m_recorder = &m_fixture.recorder();
    }

    // QtTest calls this before each data row too, so every row starts from a reset fixture.
    void init()
    {
        // The guard test needs the address unset, and once set it cannot be unset.
        if (qstrcmp(QTest::currentTestFunction(), "guardSendsNothing") != 0)
            m_fixture.connect();
        m_fixture.reset();
    }

    // Also runs after a row whose check failed and returned early.
    void cleanup() { m_fixture.settle(); }

    // Runs first: no base URL yet, then no token.
    void guardSendsNothing()
    {
        QVERIFY(SystemConfig::instance()->getBaseUrl().isEmpty());
        // The leading :: is needed because the test slot of the same name hides the free function
        // inside the class.
        const QList<Row> rows = ::catalogue();
        for (const Row &row : rows)
            row.start();
        // The first round must be over before the address is set, or a late request could already
        // find it.
        ApiTestFixture::drainWorkers();

        m_fixture.connect();
        // With the address now set, the second round rests on the empty token.
        SessionState::setAccessToken(QString());
        for (const Row &row : rows)
            row.start();
        ApiTestFixture::drainWorkers();

        QCoreApplication::processEvents();
        QCOMPARE(m_server->requestCount(), 0);
        QCOMPARE(m_recorder->emitted().size(), 0);
    }

    void catalogue_data() { addCatalogueRows(); }

    void catalogue()
    {
        QFETCH(int, index);
        const Row row = ::catalogue().at(index);
        runRow(row, StandinReply::raw(row.reply, 200, "application/json;charset=UTF-8"), row.success);

        const QList<StandinRequest> requests = m_server->requests(QStringLiteral("/api/") + row.path);
        // This check guards at(0) below. A failed check inside runRow leaves only runRow, so this
        // function carries on after it.
        QCOMPARE(requests.size(), 1);
        const StandinRequest &request = requests.at(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, row.body);
        // A row without a body is expected with the form type, one with a body as JSON.
        QCOMPARE(request.header("content-type"), row.body.isEmpty() ? kFormType : kJsonType);
        QCOMPARE(request.header("language"), QByteArray("en_us"));
        QCOMPARE(request.header("client_type"), QByteArray("PC"));
        QCOMPARE(request.header("access_token"), m_fixture.token().toUtf8());
    }

    // Every request against a refusal, a reply that is not JSON and an HTTP error.
    void failures_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("kind");
        const QList<Row> rows = ::catalogue();
        // Pairs each kind with each row, so ten rows would give thirty entries. The texts must
        // match those compared in failures(), where an unknown kind ends in the HTTP error branch.
        for (const char *kind : { "refused", "unreadable", "http error" }) {
            for (int i = 0; i < rows.size(); ++i)
                QTest::addRow("%s: %s", kind, qPrintable(rows.at(i).name)) << i << QString::fromLatin1(kind);
        }
    }

    // The unreadable and HTTP error kinds send the same body; only the status, 200 or 500,
    // separates row.unreadable from row.failed.
    void failures()
    {
        QFETCH(int, index);
        QFETCH(QString, kind);
        const Row row = ::catalogue().at(index);
        if (kind == QLatin1String("refused"))
            runRow(row, StandinReply::raw(kRefused, 200, "application/json"), row.refused);
        else if (kind == QLatin1String("unreadable"))
            runRow(row, StandinReply::raw(kUnreadable, 200, "text/html"), row.unreadable);
        else
            runRow(row, StandinReply::raw(kUnreadable, 500, "text/html"), row.failed);
    }

    void timedOut_data() { addCatalogueRows(); }

    void timedOut()
    {
        QFETCH(int, index);
        const Row row = ::catalogue().at(index);
        // A zero time-out expires before any answer; the held answer makes sure.
        ServiceRequest::setTimeout(0);
        m_server->scriptReply(QStringLiteral("/api/") + row.path, StandinReply::json(QJsonValue::Null).delayed(3000));
        row.start();
        // Unlike runRow, this does not wait for the server to see the request, which may be over
        // before it gets there.
        if (row.timedOut.isEmpty()) {
            QTRY_VERIFY(ApiTestFixture::workersIdle());
            QCoreApplication::processEvents();
            QCOMPARE(m_recorder->emitted().size(), 0);
            return;
        }
        QTRY_COMPARE(m_recorder->emitted().size(), 1);
        QCOMPARE(m_recorder->emitted().at(0).call, row.timedOut);
        QCOMPARE(m_recorder->emitted().at(0).thread, row.thread);
        QTRY_COMPARE(m_recorder->delivered(), QStringList { row.timedOut });
    }

    // The layer's own clock: a held answer ends in the time-out text after a second.
    void realTimeout()
    {
        ServiceRequest::setTimeout(1);
        m_server->scriptReply(QStringLiteral("/api/voice/myVoice/getList"),
                              StandinReply::json(QJsonValue::Null).delayed(1800));
        QElapsedTimer clock;
        clock.start();
        layer()->getVoiceListReq(1, 10);
        QTRY_COMPARE(m_recorder->emitted().size(), 1);
        // The bound is a little under one second to allow for coarse timers, yet rules out a
        // request that failed at once.
        QVERIFY(clock.elapsed() >= 900);
        QCOMPARE(m_recorder->emitted().at(0).call, common(13, false, "get voice list timeout"));
        QTRY_COMPARE(m_recorder->delivered().size(), 1);
    }

    // Valid JSON of the wrong shape reads as empty values, never as a failure.
    void wrongShapes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        // The text "9" reads as 0 while the number 2 is kept, and an object in place of the list
        // gives no rows.
        QTest::newRow("records an object, paging as texts")
            << QByteArray(R"({"code":200,"data":{"records":{"voiceId":1},"total":"9","pages":2}})")
            << call("sig_myVoiceListReplay", true, 200, pageInfo(0, 0, 2, 0), QVector<strc_MyVoice>());
        QTest::newRow("data a list") << QByteArray(R"({"code":200,"data":[1,2]})")
                                     << call("sig_myVoiceListReplay", true, 200, pageInfo(0, 0, 0, 0),
                                             QVector<strc_MyVoice>());
        // Each of the three bad elements still yields an entry, so the list keeps its length of 3.
        QTest::newRow("rows of the wrong kind")
            << QByteArray(R"({"code":200,"data":{"records":[7,"x",null]}})")
            << call("sig_myVoiceListReplay", true, 200, pageInfo(0, 0, 0, 0), QVector<strc_MyVoice>(3, [] {
                        strc_MyVoice empty;
                        empty.gender = 0;
                        empty.language = 0;
                        return empty;
                    }()));
        // The text "200" does not count as the number 200, so the call reports false and carries
        // the msg.
        QTest::newRow("code as text") << QByteArray(R"({"code":"200","msg":"odd","data":{}})")
                                      << common(13, false, "odd");
        QTest::newRow("top-level list") << QByteArray(R"([{"code":200}])") << common(13, false, QString());
    }

    void wrongShapes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        m_server->scriptReply(QStringLiteral("/api/voice/myVoice/getList"),
                              StandinReply::raw(reply, 200, "application/json"));
        layer()->getVoiceListReq(1, 10);
        // Comparing the whole list also checks that nothing else was delivered by then.
        QTRY_COMPARE(m_recorder->delivered(), QStringList { expected });
    }
};

VORNELLE_TEST_MAIN_CORE(TestSettingInterface)
#include "tst_settinginterface.moc"
