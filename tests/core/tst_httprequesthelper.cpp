/*
 * Runs HttpRequestHelper against a local StandinServer and checks which handler fires, how often
 * and with what data. A test points a helper at the server, ties its three handlers to an Outcome
 * through watch(), starts a run and compares the result with the requests the server recorded.
 * post() waits for its result, so checks follow it directly, while download() returns first and
 * needs the event loop to run on. Server and network manager live for the whole class; init()
 * wipes scripts and recorded requests, which the exact request counts rely on.
 */
#include "httprequesthelper.h"
#include "standinserver.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// Lets a reply travel as a column of the exactlyOneHandler_data() table, since test data columns
// need a type the meta-type system knows.
Q_DECLARE_METATYPE(StandinReply)

namespace {

// What the handlers of one run saw.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    int timeouts = 0;
    QByteArray body;
    QString errorText;
    // Stays 0 unless the failure handler runs. That is also the value of QNetworkReply::NoError,
    // so success rows can expect 0.
    int networkError = 0;

    // One sum over all three handlers: a value of 1 rules out both a repeated call and a second
    // handler firing for the same run.
    int total() const { return successes + failures + timeouts; }
};

// The handlers keep a reference to the outcome, so it has to outlive the run, even a download that
// continues after its helper is deleted.
void watch(HttpRequestHelper &request, Outcome &outcome)
{
    request.onSuccess([&outcome](const QByteArray &body) {
        ++outcome.successes;
        outcome.body = body;
    });
    request.onFailed([&outcome](const QString &errorText, int networkError) {
        ++outcome.failures;
        outcome.errorText = errorText;
        outcome.networkError = networkError;
    });
    request.onTimeout([&outcome] { ++outcome.timeouts; });
}

const QString kPath = QStringLiteral("/probe");

} // namespace

class TestHttpRequestHelper : public QObject
{
    Q_OBJECT

    StandinServer m_server;
    QNetworkAccessManager m_manager;

    QString url(const QString &path = kPath) const { return m_server.baseUrl() + path; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // No request here carries a token with a value, so the path has to be exempt from the
        // token check.
        m_server.setTokenRequired(kPath, false);
        m_server.route(kPath, [](const StandinRequest &) { return StandinReply::raw("pong"); });
    }

    // Qt Test calls this before every test function and every data row, so a reply scripted for
    // one row can't answer the next.
    void init()
    {
        m_server.clearScripts();
        m_server.clearRequests();
    }

    void cleanupTestCase()
    {
        // Idle keep-alive connections would hold the server's stop otherwise.
        m_manager.clearConnectionCache();
        m_server.stop();
    }

    void contentTypeFollowsBody_data()
    {
        QTest::addColumn<bool>("jsonBody");
        QTest::addColumn<QString>("callerHeader");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray json = "application/json; charset=utf-8";
        const QByteArray form = "application/x-www-form-urlencoded";
        QTest::newRow("json, caller set none") << true << QString() << json << QByteArray(R"({"a":1})");
        QTest::newRow("json over caller's type") << true << "Content-Type" << json << QByteArray(R"({"a":1})");
        QTest::newRow("json over caller's lower-case type")
            << true << "content-type" << json << QByteArray(R"({"a":1})");
        QTest::newRow("no body is a form") << false << QString() << form << QByteArray();
        QTest::newRow("no body over caller's json type") << false << "Content-Type" << form << QByteArray();
    }

    void contentTypeFollowsBody()
    {
        QFETCH(bool, jsonBody);
        QFETCH(QString, callerHeader);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);

        HttpRequestHelper request(url());
        Outcome outcome;
        watch(request, outcome);
        // The timeout counts in seconds, as timeoutIgnoresLateReply() measures.
        request.manager(&m_manager).setTimeout(5);
        if (!callerHeader.isEmpty())
            request.header(callerHeader, QStringLiteral("application/octet-stream"));
        if (jsonBody)
            request.json(QStringLiteral(R"({"a":1})"));
        request.post();

        QCOMPARE(outcome.successes, 1);
        const QList<StandinRequest> seen = m_server.requests(kPath);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().method, QByteArray("POST"));
        QCOMPARE(seen.first().headers.value("content-type"), contentType);
        QCOMPARE(seen.first().body, body);
    }

    void headersGoOutAsUtf8()
    {
        HttpRequestHelper request(url());
        Outcome outcome;
        watch(request, outcome);
        // headers() comes after header() with the same name, so "PC" must replace "old" rather
        // than be added to it.
        request.manager(&m_manager)
            .header(QStringLiteral("client_type"), QStringLiteral("old"))
            .headers({ { QStringLiteral("client_type"), QStringLiteral("PC") },
                       { QStringLiteral("x-name"), QStringLiteral("语音") },
                       { QStringLiteral("access_token"), QString() } })
            .json(QStringLiteral("{}"));
        request.post();

        QCOMPARE(outcome.successes, 1);
        const StandinRequest seen = m_server.requests(kPath).value(0);
        QCOMPARE(seen.headers.value("client_type"), QByteArray("PC"));
        QCOMPARE(seen.headers.value("x-name"), QStringLiteral("语音").toUtf8());
        // An empty value is still a header.
        QVERIFY(seen.headers.contains("access_token"));
        // value() gives an empty array for a missing name too, so this comparison proves nothing
        // without the contains() check before it.
        QCOMPARE(seen.headers.value("access_token"), QByteArray());
    }

    void exactlyOneHandler_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("networkError");
        QTest::addColumn<QByteArray>("body");

        // The length is given because the data starts with a zero byte, where a plain C string
        // would end: 3 raw bytes plus the 9 characters of "{not text" make 12.
        const QByteArray binary("\x00\xff\xfe{not text", 12);
        QTest::newRow("raw bytes reach success unchanged")
            << StandinReply::raw(binary, 200, "audio/mpeg") << false << 1 << 0 << binary;
        QTest::newRow("empty body") << StandinReply::raw(QByteArray()) << false << 1 << 0 << QByteArray();
        QTest::newRow("HTTP error status is a failure") << StandinReply::raw("{\"code\":500}", 500) << false << 0
                                                        << int(QNetworkReply::InternalServerError) << QByteArray();
        QTest::newRow("not found") << StandinReply::raw("gone", 404) << false << 0
                                   << int(QNetworkReply::ContentNotFoundError) << QByteArray();
        QTest::newRow("nobody listening")
            << StandinReply() << true << 0 << int(QNetworkReply::ConnectionRefusedError) << QByteArray();
    }

    void exactlyOneHandler()
    {
        QFETCH(StandinReply, reply);
        QFETCH(bool, closedPort);
        QFETCH(int, successes);
        QFETCH(int, networkError);
        QFETCH(QByteArray, body);

        QString target = url();
        if (closedPort) {
            // Starting and stopping a second server yields an address whose port was just
            // released, so the connection is refused. The address is read while that server still
            // runs.
            StandinServer closed;
            QVERIFY(closed.start());
            target = closed.baseUrl() + kPath;
            closed.stop();
        } else {
            m_server.scriptReply(kPath, reply);
        }

        HttpRequestHelper request(target);
        Outcome outcome;
        watch(request, outcome);
        request.manager(&m_manager).json(QStringLiteral("{}"));
        request.post();

        QCOMPARE(outcome.total(), 1);
        QCOMPARE(outcome.successes, successes);
        QCOMPARE(outcome.networkError, networkError);
        if (successes)
            QCOMPARE(outcome.body, body);
        else
            QVERIFY(!outcome.errorText.isEmpty());

        // Nothing more arrives later either.
        QTest::qWait(50);
        QCOMPARE(outcome.total(), 1);
    }

    void timeoutIgnoresLateReply_data()
    {
        QTest::addColumn<bool>("ownManager");
        QTest::newRow("shared manager") << false;
        QTest::newRow("own manager") << true;
    }

    void timeoutIgnoresLateReply()
    {
        QFETCH(bool, ownManager);
        StandinReply slow = StandinReply::raw("late");
        // Timeline in ms: the timeout ends the run near 1000, the reply is due at 1600, and the
        // 900 wait afterwards lasts until about 1900, so the late reply falls inside the watched
        // time.
        slow.delayMs = 1600;
        m_server.scriptReply(kPath, slow);

        HttpRequestHelper request(url());
        Outcome outcome;
        watch(request, outcome);
        request.manager(ownManager ? nullptr : &m_manager).setTimeout(1).json(QStringLiteral("{}"));
        QElapsedTimer clock;
        clock.start();
        request.post();
        const qint64 elapsed = clock.elapsed();

        QCOMPARE(outcome.timeouts, 1);
        QCOMPARE(outcome.total(), 1);
        // The upper bound lies below the 1600 ms reply delay, so passing it shows that the timeout
        // ended post(). The lower bound leaves 10 ms for timer rounding.
        QVERIFY2(elapsed >= 990 && elapsed < 1500, qPrintable(QString::number(elapsed)));

        // Past the moment the server answers: the abandoned reply stays silent.
        QTest::qWait(900);
        QCOMPARE(outcome.total(), 1);
    }

    // Deletes the helper from within its own success handler, so post() must not touch the object
    // once the handler has returned.
    void handlerMayDeleteHelper()
    {
        auto *request = new HttpRequestHelper(url());
        int calls = 0;
        request->manager(&m_manager).json(QStringLiteral("{}"));
        request->onSuccess([&calls, request](const QByteArray &) {
            // Counted before the delete, because the helper holds the handler and its captures may
            // go with it.
            ++calls;
            delete request;
        });
        request->post();
        QCOMPARE(calls, 1);
    }

    void helperRunsAgainWithFreshSnapshot()
    {
        HttpRequestHelper request(url());
        Outcome outcome;
        watch(request, outcome);
        request.manager(&m_manager).json(QStringLiteral("{}"));
        request.post();
        request.post();
        QCOMPARE(outcome.successes, 2);
        QCOMPARE(m_server.requestCount(kPath), 2);
    }

    // A run waits in a local loop that delivers the thread's other work, so a
    // second run can start and finish inside the first one's wait.
    void nestedRunsEachEndOnce()
    {
        const QString slowPath = QStringLiteral("/probe-slow");
        m_server.scriptReply(slowPath, StandinReply::raw("outer").delayed(300));

        HttpRequestHelper outer(url(slowPath));
        Outcome outerOutcome;
        watch(outer, outerOutcome);
        outer.manager(&m_manager).setTimeout(5).json(QStringLiteral("{}"));

        HttpRequestHelper inner(url());
        Outcome innerOutcome;
        watch(inner, innerOutcome);
        inner.manager(&m_manager).setTimeout(5).json(QStringLiteral("{}"));
        // -1 means the inner handler never ran, which keeps that case apart from 0, an outer run
        // still open.
        int outerDoneWhenInnerEnded = -1;
        // Takes the place of the success handler from watch(); were both kept, successes would
        // reach 2.
        inner.onSuccess([&](const QByteArray &body) {
            ++innerOutcome.successes;
            innerOutcome.body = body;
            outerDoneWhenInnerEnded = outerOutcome.total();
        });

        // Fires about 20 ms into outer.post(), whose reply is held for 300 ms, so the inner run
        // has some 280 ms to finish while the outer one waits.
        QTimer::singleShot(20, [&inner] { inner.post(); });
        outer.post();

        QCOMPARE(innerOutcome.successes, 1);
        QCOMPARE(innerOutcome.body, QByteArray("pong"));
        QCOMPARE(outerDoneWhenInnerEnded, 0);
        QCOMPARE(outerOutcome.successes, 1);
        QCOMPARE(outerOutcome.body, QByteArray("outer"));
        QCOMPARE(outerOutcome.total() + innerOutcome.total(), 2);
    }

    void downloadStreamsIntoFile()
    {
        QByteArray payload;
        // The pattern repeats every 251 bytes, which doesn't divide block sizes such as 4096, so a
        // lost or swapped block changes the content.
        for (int i = 0; i < 20000; ++i)
            payload += char(i % 251);
        m_server.scriptReply(kPath, StandinReply::raw(payload, 200, "application/octet-stream"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.bin"));
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(50000, 'x')); // longer than the download: must be truncated
        stale.close();

        auto *request = new HttpRequestHelper(url());
        Outcome outcome;
        watch(*request, outcome);
        request->manager(&m_manager);
        request->download(path);
        QCOMPARE(outcome.total(), 0); // returns before the reply
        delete request; // the download carries on without it

        // Runs the event loop until a handler fires. The helper is already gone, so the download
        // must have kept the handlers itself.
        QTRY_COMPARE(outcome.total(), 1);
        QCOMPARE(outcome.successes, 1);
        QCOMPARE(m_server.requests(kPath).value(0).method, QByteArray("GET"));
        QVERIFY(!m_server.requests(kPath).value(0).headers.contains("content-type"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), payload);
    }

    void downloadToUnwritablePathSendsNothing()
    {
        HttpRequestHelper request(url());
        Outcome outcome;
        watch(request, outcome);
        request.manager(&m_manager);
        request.download(QStringLiteral("/nonexistent-folder-%1/file").arg(QCoreApplication::applicationPid()));

        QCOMPARE(outcome.failures, 1); // at once
        // -1 is no QNetworkReply code, which tells a local file failure from a network one.
        QCOMPARE(outcome.networkError, -1);
        QVERIFY(outcome.errorText.contains(QStringLiteral("nonexistent-folder")));
        QTest::qWait(50);
        QCOMPARE(outcome.total(), 1);
        QCOMPARE(m_server.requestCount(kPath), 0);
    }
};

VORNELLE_TEST_MAIN_CORE(TestHttpRequestHelper)
#include "tst_httprequesthelper.moc"
