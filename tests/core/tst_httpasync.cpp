/*
 * Exercises HttpAsync, which performs requests on its own thread and reports by signal, against a
 * scripted test server. A test sets up a reply, posts through the worker and then spins the event
 * loop with QTRY macros until a Receiver on the test's thread has recorded the answer. Most tests
 * share one worker and one server, and init() puts scripts, recorded requests and the time-out
 * back before each row. Several tests go on waiting after the answer, so that a second or late
 * report would be noticed. The traffic log is observed through AiDebug, which forwards lines while
 * a view is attached.
 */
#include "aidebug.h"
#include "httpasync.h"
#include "standinserver.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>

// Lets a reply be a test data column. The macro has to stand at global scope, outside the
// namespace below.
Q_DECLARE_METATYPE(StandinReply)

namespace {

using StringMap = QMap<QString, QString>;

// One httpRespond signal, copied so that a test can inspect it after the slot has returned.
struct Respond
{
    HttpResult result;
    // -1 on success and on time-out; on failure the QNetworkReply error number, not the HTTP
    // status.
    int code;
    QByteArray content;
    QVariant userParam;
    // Taken inside the slot, because the thread it ran on can't be told afterwards.
    bool onReceiverThread;
};

struct DownloadRespond
{
    HttpResult result;
    QString url;
    QString savePath;
};

// Lives on the test's thread; the worker's signals reach it queued.
class Receiver : public QObject
{
    Q_OBJECT

public:
    explicit Receiver(HttpAsync &worker)
    {
        // Passing this as context makes the slot run on the receiver's thread and ends the
        // connection when the receiver is destroyed. A receiver hears all answers of its worker,
        // whichever test asked, so a test should wait for its own before it returns.
        connect(&worker, &HttpAsync::httpRespond, this,
                [this](HttpResult result, int code, QByteArray content, QVariant userParam) {
                    responds.append({ result, code, content, userParam, QThread::currentThread() == thread() });
                });
        connect(&worker, &HttpAsync::downloadRespond, this, [this](HttpResult result, QString url, QString savePath) {
            downloads.append({ result, url, savePath });
        });
    }

    // Filled and read on the same thread, so no lock is needed, but it grows only while the event
    // loop runs.
    QList<Respond> responds;
    QList<DownloadRespond> downloads;
};

class LineCollector : public QObject
{
    Q_OBJECT

public:
    LineCollector()
    {
        // Lines emitted on another thread arrive queued, so tests wait for them with QTRY or check
        // after a wait.
        connect(AiDebug::instance(), &AiDebug::addText, this, [this](const QString &line) { lines << line; });
    }
    QStringList lines;
};

const QString kPath = QStringLiteral("/api/probe");

} // namespace

class TestHttpAsync : public QObject
{
    Q_OBJECT

    StandinServer m_server;
    // Has no parent, because a QObject with a parent can't be moved to another thread.
    // cleanupTestCase() deletes it.
    HttpAsync *m_worker = nullptr;

    QString url(const QString &path = kPath) const { return m_server.baseUrl() + path; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // The requests here carry no access_token, and postsCompactJson() checks that none is
        // added, so the path must answer without one.
        m_server.setTokenRequired(kPath, false);
        m_server.route(kPath, [](const StandinRequest &) { return StandinReply::raw("pong"); });
        m_worker = new HttpAsync;
        m_worker->init();
        // After init() the worker must belong to a thread other than the test's.
        QVERIFY(m_worker->thread() != thread());
    }

    // Qt Test calls this before each test function and each data row. A time-out of 1 set by one
    // row would otherwise carry over to the next.
    void init()
    {
        m_server.clearScripts();
        m_server.clearRequests();
        m_worker->setTimeout(10);
    }

    void cleanupTestCase()
    {
        // The worker goes before the server, so that no request is left running against a stopped
        // one.
        delete m_worker;
        m_server.stop();
    }

    void postsCompactJson_data()
    {
        QTest::addColumn<QJsonObject>("param");
        QTest::addColumn<StringMap>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("headerNames");

        const QStringList base { "content-type" };
        QTest::newRow("empty object, no headers") << QJsonObject() << StringMap() << QByteArray("{}") << base;
        // QJsonObject keeps its keys sorted, so b, a, c is sent as a, b, c; number, string and
        // boolean keep their JSON types.
        QTest::newRow("keys sorted, types kept") << QJsonObject { { "b", 1 }, { "a", "x" }, { "c", true } }
                                                 << StringMap() << QByteArray(R"({"a":"x","b":1,"c":true})") << base;
        // The caller's octet-stream type must give way to the JSON one, while the unrelated
        // client_type header still goes out.
        QTest::newRow("caller's content type loses")
            << QJsonObject() << StringMap { { "Content-Type", "application/octet-stream" }, { "client_type", "PC" } }
            << QByteArray("{}") << QStringList { "content-type", "client_type" };
    }

    void postsCompactJson()
    {
        QFETCH(QJsonObject, param);
        QFETCH(StringMap, headers);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, headerNames);

        Receiver receiver(*m_worker);
        m_worker->postRequest(url(), param, headers, QVariant(42));
        QTRY_COMPARE(receiver.responds.size(), 1);

        const Respond respond = receiver.responds.first();
        QCOMPARE(respond.result, HttpResult::Success);
        QCOMPARE(respond.code, -1);
        QCOMPARE(respond.content, QByteArray("pong"));
        QCOMPARE(respond.userParam, QVariant(42));
        QVERIFY(respond.onReceiverThread);

        // value(0) yields an empty request if none was recorded, so the checks below fail instead
        // of reading past the list.
        const StandinRequest seen = m_server.requests(kPath).value(0);
        QCOMPARE(seen.body, body);
        QCOMPARE(seen.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        for (const QString &name : headerNames)
            QVERIFY2(seen.headers.contains(name.toUtf8()), qPrintable(name));
        QVERIFY(!seen.headers.contains("access_token"));
    }

    void outcomes_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<int>("timeoutSeconds");
        QTest::addColumn<HttpResult>("result");
        QTest::addColumn<int>("code");

        // The length is given because the first byte is zero; without it the array would end there
        // and be empty. The seven bytes are the two escapes, a space and "body".
        QTest::newRow("success carries the body")
            << StandinReply::raw(QByteArray("\x00\x01 body", 7), 200, "application/octet-stream") << 10
            << HttpResult::Success << -1;
        QTest::newRow("HTTP error carries the error text, not the body, and the network error")
            << StandinReply::raw("secret body", 500) << 10 << HttpResult::Failed
            << int(QNetworkReply::InternalServerError);
        // The reply takes 1.5 seconds against a time-out of one, so the time-out comes first.
        QTest::newRow("time-out carries nothing")
            << StandinReply::raw("late").delayed(1500) << 1 << HttpResult::Timeout << -1;
    }

    void outcomes()
    {
        QFETCH(StandinReply, reply);
        QFETCH(int, timeoutSeconds);
        QFETCH(HttpResult, result);
        QFETCH(int, code);

        m_server.scriptReply(kPath, reply);
        m_worker->setTimeout(timeoutSeconds);
        Receiver receiver(*m_worker);
        QElapsedTimer clock;
        clock.start();
        m_worker->postRequest(url(), {}, {}, QVariant(QStringLiteral("mine")));
        QTRY_COMPARE_WITH_TIMEOUT(receiver.responds.size(), 1, 5000);

        const Respond respond = receiver.responds.first();
        QCOMPARE(respond.result, result);
        QCOMPARE(respond.code, code);
        QCOMPARE(respond.userParam, QVariant(QStringLiteral("mine")));
        if (result == HttpResult::Failed) {
            // The content is an error description, so the body sent along with the status 500 must
            // not show up in it.
            QVERIFY(!respond.content.isEmpty());
            QVERIFY(!respond.content.contains("secret body"));
        } else if (result == HttpResult::Success) {
            QCOMPARE(respond.content, reply.body);
        } else {
            QCOMPARE(respond.content, QByteArray());
            // The clock started before the post, so less than a second would mean the worker gave
            // up early.
            QVERIFY(clock.elapsed() >= 1000);
        }

        // A reply after the time-out is never reported.
        QTest::qWait(result == HttpResult::Timeout ? 800 : 50);
        QCOMPARE(receiver.responds.size(), 1);
    }

    // Requests that wait nest on the worker thread; each is still reported
    // once, as soon as its own reply is there.
    void overlappingRequestsEachAnswerOnce()
    {
        // Mixed so that later requests finish before earlier ones, with the longest delay at the
        // end.
        const QList<int> delays { 400, 0, 250, 0, 120, 600 };
        Receiver receiver(*m_worker);
        for (int i = 0; i < delays.size(); ++i) {
            const QString path = kPath + QString::number(i);
            const int delay = delays.at(i);
            m_server.setTokenRequired(path, false);
            // The delay is captured by value because the handler runs after this loop pass has
            // ended.
            m_server.route(path, [delay](const StandinRequest &) {
                StandinReply reply = StandinReply::raw(QByteArray::number(delay));
                reply.delayMs = delay;
                return reply;
            });
            // The index comes back as userParam and tells which request an answer belongs to.
            m_worker->postRequest(url(path), {}, {}, QVariant(i));
        }
        QTRY_COMPARE(receiver.responds.size(), delays.size());
        // Leaves time for a second report of the same request to show up.
        QTest::qWait(100);
        QCOMPARE(receiver.responds.size(), delays.size());

        QList<int> seen;
        for (const Respond &respond : receiver.responds) {
            QCOMPARE(respond.result, HttpResult::Success);
            seen << respond.userParam.toInt();
        }
        // The order of arrival follows the delays, so the set of indices is compared sorted; each
        // of 0 to 5 must occur once.
        QList<int> sorted = seen;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (QList<int> { 0, 1, 2, 3, 4, 5 }));
        QCOMPARE(seen.last(), 5); // the slowest comes last
    }

    void downloads_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<HttpResult>("result");
        QTest::addColumn<int>("requests");
        QTest::newRow("fresh file") << "fresh.bin" << HttpResult::Success << 1;
        // No request may reach the server here, so the check for an existing file has to come
        // before the network.
        QTest::newRow("existing file is not fetched") << "existing.bin" << HttpResult::FileExists << 0;
        // The folder doesn't exist in the temporary directory, so the target can't be opened. That
        // too must be found out before a request is sent.
        QTest::newRow("unwritable path") << "missing-folder/file.bin" << HttpResult::Failed << 0;
    }

    void downloads()
    {
        QFETCH(QString, target);
        QFETCH(HttpResult, result);
        QFETCH(int, requests);

        QTemporaryDir dir;
        QFile existing(dir.filePath(QStringLiteral("existing.bin")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("keep");
        existing.close();
        m_server.scriptReply(kPath, StandinReply::raw("payload", 200, "application/octet-stream"));

        Receiver receiver(*m_worker);
        const QString savePath = dir.filePath(target);
        // A download is started by emitting the worker's signal, unlike postRequest(), which is
        // called. The answer repeats url and path, which identify it in place of a userParam.
        emit m_worker->download(url(), savePath);
        QTRY_COMPARE(receiver.downloads.size(), 1);
        QCOMPARE(receiver.downloads.first().result, result);
        QCOMPARE(receiver.downloads.first().url, url());
        QCOMPARE(receiver.downloads.first().savePath, savePath);
        QCOMPARE(m_server.requestCount(kPath), requests);

        QFile file(savePath);
        if (result == HttpResult::Success) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("payload"));
        }
        // Checked for each row, but it matters most where this file is itself the target: its
        // content must survive.
        QFile kept(existing.fileName());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep"));
    }

    void trafficLinesOnlyWithViewAndWithoutSecrets()
    {
        LineCollector collector;
        Receiver receiver(*m_worker);

        m_worker->postRequest(url(), {}, {}, {});
        QTRY_COMPARE(receiver.responds.size(), 1);
        QVERIFY(collector.lines.isEmpty()); // no view: dropped

        QObject view;
        AiDebug::attachView(&view);
        // The four marked values cover the places a secret can travel: 1 and 2 in the reply body,
        // 3 in the request body, 4 in a request header.
        m_server.scriptReply(
            kPath,
            StandinReply::json(QJsonObject { { "accessToken", "tok-SECRET-1" }, { "password", "pw-SECRET-2" } }));
        m_worker->postRequest(url(), { { "password", "pw-SECRET-3" } }, { { "access_token", "tok-SECRET-4" } }, {});
        QTRY_COMPARE(receiver.responds.size(), 2);
        m_server.scriptReply(kPath, StandinReply::raw("no", 500));
        m_worker->postRequest(url(), {}, {}, {});
        QTRY_COMPARE(receiver.responds.size(), 3);
        // Two requests with a view attached give two lines each, one for the call and one for the
        // answer.
        QTRY_COMPARE(collector.lines.size(), 4);
        AiDebug::attachView(nullptr);

        const QString call = QStringLiteral("http call:") + url();
        // The spelling has to match the line the worker writes, character for character.
        const QString answer = QStringLiteral("http responed:") + url();
        QCOMPARE(collector.lines.value(0), call);
        QVERIFY2(collector.lines.value(1).startsWith(answer + QStringLiteral(" content: ")),
                 qPrintable(collector.lines.value(1)));
        // The field name stays readable in the log; the loop below checks that its value is gone.
        QVERIFY(collector.lines.value(1).contains(QStringLiteral("accessToken")));
        QCOMPARE(collector.lines.value(2), call);
        // A failed request is logged without any content.
        QCOMPARE(collector.lines.value(3), answer + QStringLiteral(" failed"));
        QCOMPARE(collector.lines.size(), 4);
        for (const QString &line : qAsConst(collector.lines))
            QVERIFY2(!line.contains(QStringLiteral("SECRET")), qPrintable(line));

        // Once the view is gone, nothing is forwarded.
        m_worker->postRequest(url(), {}, {}, {});
        // The answer still arrives as usual; only the log line is missing.
        QTRY_COMPARE(receiver.responds.size(), 4);
        QCOMPARE(collector.lines.size(), 4);
    }

    void timeoutLineAndDestroyedView()
    {
        LineCollector collector;
        Receiver receiver(*m_worker);
        {
            // Goes out of scope without being detached, so AiDebug has to notice the destruction
            // by itself.
            QObject view;
            AiDebug::attachView(&view);
            StandinReply slow = StandinReply::raw("late");
            slow.delayMs = 1300;
            m_server.scriptReply(kPath, slow);
            m_worker->setTimeout(1);
            m_worker->postRequest(url(), {}, {}, {});
            QTRY_COMPARE_WITH_TIMEOUT(receiver.responds.size(), 1, 3000);
            // The call line and the time-out line, both collected while the view is still alive.
            QTRY_COMPARE(collector.lines.size(), 2);
        }
        QVERIFY(!AiDebug::hasView());
        QCOMPARE(collector.lines.value(1), QStringLiteral("http responed:") + url() + QStringLiteral(" time out"));
        // The reply is due 300 ms after the time-out, so 400 ms let it come in while no view is
        // left.
        QTest::qWait(400);
    }

    // Ending the worker while a request waits must neither hang nor warn.
    void stopWithRequestInFlight()
    {
        StandinReply slow = StandinReply::raw("late");
        slow.delayMs = 3000;
        m_server.scriptReply(kPath, slow);
        // A worker of its own, since the shared one is still needed by other tests.
        auto *worker = new HttpAsync;
        worker->init();
        worker->postRequest(url(), {}, {}, {});
        // Deleting before the request has reached the server would not test one that is in flight.
        QVERIFY(m_server.waitForRequest(kPath, 1, 2000));
        QElapsedTimer clock;
        clock.start();
        delete worker;
        // Well below both the 3 seconds of the reply and the worker's time-out, so passing means
        // the wait was cut short.
        QVERIFY(clock.elapsed() < 1000);
    }

    // The one real wait: the worker's own default.
    void defaultTimeoutIsTenSeconds()
    {
        StandinReply slow = StandinReply::raw("late");
        // One second longer than the time-out, so the reply can't win.
        slow.delayMs = 11000;
        m_server.scriptReply(kPath, slow);
        QCOMPARE(m_worker->timeout(), 10);
        Receiver receiver(*m_worker);
        QElapsedTimer clock;
        clock.start();
        m_worker->postRequest(url(), {}, {}, {});
        // The limit is spelled out because the default one of QTRY_COMPARE, five seconds, would
        // end before the time-out.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.responds.size(), 1, 12000);
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(receiver.responds.first().result, HttpResult::Timeout);
        // Allows 10 ms of timer inaccuracy below ten seconds. The upper bound stays under the 11
        // seconds at which the reply would come.
        QVERIFY2(elapsed >= 9990 && elapsed < 10800, qPrintable(QString::number(elapsed)));
    }
};

// The classes with Q_OBJECT are defined in this source file, so the generated moc code must be
// included after them.
VORNELLE_TEST_MAIN_CORE(TestHttpAsync)
#include "tst_httpasync.moc"
