#include "standinserver.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>

#include <memory>

namespace {

// Accepted by the server from init() on and sent by default, so a test names a token only when the
// token itself matters.
const QString kToken = QStringLiteral("token-1");

// What remains of a reply once it has been read. After a timeout finished is false, and status
// stays 0 when no HTTP status arrived. json() gives an empty object when the body is not a JSON
// object.
struct Answer
{
    bool finished = false;
    int status = 0;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

} // namespace

class TestStandinHttp : public QObject
{
    Q_OBJECT

private:
    // The client holds connections to this server, so it has to be destroyed first. cleanup() does
    // so explicitly, and the order of the two members gives the same result.
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;

    // Starts a request and returns without waiting. The caller must hand the reply to await() or
    // dispose of it with deleteLater().
    QNetworkReply *send(const QString &path, const QByteArray &body = "{}", const QString &token = kToken,
                        const QByteArray &type = "application/json; charset=utf-8")
    {
        QNetworkRequest request(QUrl(m_server->baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, type);
        request.setRawHeader("client_type", "PC");
        // Null and empty differ here: QString() sends no access_token header at all, while ""
        // sends the header with an empty value.
        if (!token.isNull())
            request.setRawHeader("access_token", token.toUtf8());
        return m_network->post(request, body);
    }

    // Waits for the reply, copies out what tests need and schedules the reply for deletion, so the
    // pointer must not be used afterwards. A timeout does not abort the request; it only leaves
    // finished false.
    Answer await(QNetworkReply *reply, int timeoutMs = 5000)
    {
        Answer answer;
        answer.finished = m_server->waitFor([reply] { return reply->isFinished(); }, timeoutMs);
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        reply->deleteLater();
        return answer;
    }

    Answer post(const QString &path, const QByteArray &body = "{}", const QString &token = kToken,
                const QByteArray &type = "application/json; charset=utf-8")
    {
        return await(send(path, body, token, type));
    }

    // Handler that returns the path and the parsed body, so a test can see what the server
    // understood. It keeps no state between calls.
    static StandinReply echo(const StandinRequest &request)
    {
        return StandinReply::json(
            QJsonObject { { QStringLiteral("path"), request.path }, { QStringLiteral("body"), request.jsonObject() } });
    }

private slots:
    // The token and the echo route are in place before the server starts, so the first request
    // already finds them. Tests may still add routes while it is running.
    void init()
    {
        m_server = std::make_unique<StandinServer>();
        m_server->acceptToken(kToken);
        m_server->route(QStringLiteral("/api/echo"), echo);
        QVERIFY(m_server->start());
        m_network = std::make_unique<QNetworkAccessManager>();
    }

    // The client goes first, which closes its connections before the server is taken down.
    void cleanup()
    {
        m_network.reset();
        m_server.reset();
    }

    void roundTripsShareOneKeptAliveConnection()
    {
        for (int i = 0; i < 3; ++i) {
            const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("n"), i } }).toJson();
            // The query string is not part of the route: "/api/echo?page=1" reaches the
            // "/api/echo" handler and is recorded under that path. post() waits for the answer, so
            // the connection is free again for the next round.
            const Answer answer = post(QStringLiteral("/api/echo?page=%1").arg(i), body);
            QVERIFY(answer.finished);
            QCOMPARE(answer.status, 200);
            const QJsonObject json = answer.json();
            QCOMPARE(json.value(QStringLiteral("code")).toInt(), 200);
            QCOMPARE(json.value(QStringLiteral("msg")).toString(), QStringLiteral("success"));
            QCOMPARE(json.value(QStringLiteral("data"))
                         .toObject()
                         .value(QStringLiteral("body"))
                         .toObject()
                         .value(QStringLiteral("n"))
                         .toInt(),
                     i);
        }
        const QList<StandinRequest> seen = m_server->requests(QStringLiteral("/api/echo"));
        QCOMPARE(seen.size(), 3);
        // Connection numbers must be above 0; otherwise the comparison in the loop could succeed
        // on values that were never set.
        QVERIFY(seen.at(0).connection > 0);
        for (int i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen.at(i).connection, seen.at(0).connection);
            QCOMPARE(seen.at(i).method, QByteArray("POST"));
            QCOMPARE(seen.at(i).query.queryItemValue(QStringLiteral("page")), QString::number(i));
            // Sent as client_type and asked for as Client_Type, so the lookup has to ignore case.
            QCOMPARE(seen.at(i).header("Client_Type"), QByteArray("PC"));
            QVERIFY(seen.at(i).headers.contains("access_token"));
            // Equal times are allowed because two requests can arrive within the same millisecond.
            if (i > 0)
                QVERIFY(seen.at(i).receivedMs >= seen.at(i - 1).receivedMs);
        }
    }

    void scriptsOverrideTheNextRequests_data()
    {
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("scriptedAnswers");
        QTest::newRow("once") << 1 << 1;
        QTest::newRow("twice") << 2 << 2;
        // A count of -1 never runs out, so all four requests of the test get the scripted answer.
        QTest::newRow("until cleared") << -1 << 4;
    }

    void scriptsOverrideTheNextRequests()
    {
        QFETCH(int, times);
        QFETCH(int, scriptedAnswers);
        m_server->scriptReply(QStringLiteral("/api/echo"), StandinReply::failure(500123, QStringLiteral("busy")),
                              times);
        // With times = 2, requests 0 and 1 get code 500123, while requests 2 and 3 reach the echo
        // handler and get 200.
        for (int i = 0; i < 4; ++i) {
            const Answer answer = post(QStringLiteral("/api/echo"));
            QVERIFY(answer.finished);
            QCOMPARE(answer.json().value(QStringLiteral("code")).toInt(), i < scriptedAnswers ? 500123 : 200);
        }
        // Matters for the -1 row, where the script would otherwise go on answering. In the other
        // rows the script is already used up.
        m_server->clearScripts();
        QCOMPARE(post(QStringLiteral("/api/echo")).json().value(QStringLiteral("code")).toInt(), 200);
    }

    void scriptsQueueAndWinOverTheTokenCheck()
    {
        // The path without its leading slash has to mean the same route, because the requests
        // below ask for "/api/echo".
        m_server->scriptReply(QStringLiteral("api/echo"), StandinReply::raw("not json"));
        m_server->scriptReply(QStringLiteral("/api/echo"),
                              StandinReply::json(QJsonValue(), 20011, QStringLiteral("gone")));
        // None of these three requests carries a token. The first two are answered by the scripts
        // in the order they were added; the third finds the queue empty, falls through to the
        // token check and gets 401.
        QCOMPARE(post(QStringLiteral("/api/echo"), "{}", QString()).body, QByteArray("not json"));
        QCOMPARE(post(QStringLiteral("/api/echo"), "{}", QString()).json().value(QStringLiteral("msg")).toString(),
                 QStringLiteral("gone"));
        QCOMPARE(post(QStringLiteral("/api/echo"), "{}", QString()).json().value(QStringLiteral("code")).toInt(), 401);
    }

    void delayedReplyDoesNotHoldOthers()
    {
        // No route exists for this path, so the script alone is enough to answer it.
        m_server->scriptReply(QStringLiteral("/api/slow"), StandinReply::json(QStringLiteral("late")).delayed(1000));
        QNetworkReply *slow = send(QStringLiteral("/api/slow"));
        // Waiting until the slow request has arrived fixes the order: it is recorded first, and
        // its delay is already running when the fast one is sent.
        QVERIFY(m_server->waitForRequest(QStringLiteral("/api/slow")));
        const Answer fast = post(QStringLiteral("/api/echo"));
        QVERIFY(fast.finished);
        QCOMPARE(fast.status, 200);
        // Holds only if the fast request returned within the 1000 ms delay. A server that handled
        // requests one after another would finish the slow one first.
        QVERIFY(!slow->isFinished());
        const Answer late = await(slow);
        QVERIFY(late.finished);
        QCOMPARE(late.json().value(QStringLiteral("data")).toString(), QStringLiteral("late"));
        const QList<StandinRequest> seen = m_server->requests();
        QCOMPARE(seen.size(), 2);
        // The first connection is still waiting for its answer, so the client has to open a second
        // one for the fast request.
        QVERIFY(seen.at(0).connection != seen.at(1).connection);
    }

    // Held answers go out only when released, the one released first first;
    // ending the hold sends the rest; other paths are not held.
    void heldRepliesGoOutAsReleased()
    {
        const QString path = QStringLiteral("/api/echo");
        m_server->holdReplies(QStringLiteral("api/echo"));
        QList<QNetworkReply *> replies;
        // The number n ties a request on the server side to its place in replies, since both start
        // at 0 in the order of sending.
        for (const QByteArray body : { "{\"n\":0}", "{\"n\":1}", "{\"n\":2}" })
            replies << send(path, body);
        // The checks below make sense only when all three requests are held; before that, an
        // unfinished reply might just mean a request still on its way.
        QVERIFY(m_server->waitFor([&] { return m_server->heldRequests(path).size() == 3; }));
        QVERIFY(post(QStringLiteral("/api/user/info")).finished);
        // Keeps the event loop running for a moment, so an answer sent too early would have time
        // to show up.
        QTest::qWait(50);
        for (QNetworkReply *reply : replies)
            QVERIFY2(!reply->isFinished(), qPrintable(reply->errorString()));

        // The connections may bring the requests in any order.
        const QList<StandinRequest> held = m_server->heldRequests(path);
        // Finds where the request with n = 2 stands in the held list. That position may be 0, 1 or
        // 2, while its reply is always replies.at(2).
        int last = -1;
        for (int i = 0; i < held.size(); ++i) {
            if (held.at(i).jsonObject().value(QStringLiteral("n")).toInt() == 2)
                last = i;
        }
        QVERIFY(last >= 0);
        // Takes a position in the current held list, not an order of sending. Later entries move
        // up after a release, so old positions must not be reused.
        QVERIFY(m_server->releaseReply(path, last));
        QVERIFY(m_server->waitFor([&] { return replies.at(2)->isFinished(); }));
        QVERIFY(!replies.at(0)->isFinished() && !replies.at(1)->isFinished());
        QCOMPARE(m_server->heldRequests(path).size(), 2);
        // Two requests are left at positions 0 and 1, so position 2 is out of range and must be
        // turned down with false.
        QVERIFY(!m_server->releaseReply(path, 2));

        // Ending the hold also sends the two answers still waiting; no release call is needed for
        // them.
        m_server->holdReplies(path, false);
        for (int i = 0; i < 3; ++i) {
            // replies.at(2) finished long ago, but it is still valid because await() has not taken
            // it yet. This call reads and disposes of it like the others.
            const Answer answer = await(replies.at(i));
            QVERIFY(answer.finished);
            QCOMPARE(answer.status, 200);
        }
        QVERIFY(m_server->heldRequests(path).isEmpty());
        QVERIFY(post(path).finished); // no longer held
    }

    // Stopping answers what is still held, so the server's threads end.
    void stopEndsHeldReplies()
    {
        m_server->holdReplies(QStringLiteral("/api/echo"));
        QNetworkReply *reply = send(QStringLiteral("/api/echo"));
        QVERIFY(m_server->waitFor([&] { return m_server->heldRequests(QStringLiteral("/api/echo")).size() == 1; }));
        // Times stop() itself: it must return within a second even though a request is held with
        // nobody left to release it.
        QElapsedTimer clock;
        clock.start();
        m_server->stop();
        QVERIFY(clock.elapsed() < 1000);
        // Only the end of the reply is checked, not its status. The client must not be left
        // waiting on a server that has stopped.
        QVERIFY(m_server->waitFor([reply] { return reply->isFinished(); }, 2000));
        reply->deleteLater();
    }

    void malformedJsonBodyIsABadRequest_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("status");
        QTest::newRow("broken json") << QByteArray("{\"a\":") << QByteArray("application/json; charset=utf-8") << 400;
        QTest::newRow("text as json") << QByteArray("hello") << QByteArray("application/json") << 400;
        // An empty body counts as acceptable even when the type says JSON, and so does valid JSON
        // that is not an object, as in the next row.
        QTest::newRow("empty json body") << QByteArray() << QByteArray("application/json") << 200;
        QTest::newRow("json array") << QByteArray("[1,2]") << QByteArray("application/json") << 200;
        // "a=1" is not JSON either, but the content type decides whether the body is checked, so
        // this one passes.
        QTest::newRow("form body") << QByteArray("a=1") << QByteArray("application/x-www-form-urlencoded") << 200;
    }

    void malformedJsonBodyIsABadRequest()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(int, status);
        // Counts handler calls through a reference to this local. That works because the one
        // request sent to the route is answered before the function goes on to read the counter.
        int handled = 0;
        m_server->route(QStringLiteral("/api/count"), [&handled](const StandinRequest &) {
            ++handled;
            return StandinReply::json(QJsonValue());
        });
        const Answer answer = post(QStringLiteral("/api/count"), body, kToken, type);
        QVERIFY(answer.finished);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.json().value(QStringLiteral("code")).toInt(), status);
        // A body refused with 400 must not reach the handler at all.
        QCOMPARE(handled, status == 200 ? 1 : 0);
        // The request is recorded with its raw body even when it was refused, so tests can look at
        // what a client really sent.
        QCOMPARE(m_server->requests(QStringLiteral("/api/count")).value(0).body, body);
    }

    void tokenCheck_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token"); // null: no header at all
        QTest::addColumn<bool>("accepted");
        // Default-constructed and therefore null, which makes send() leave the header out. The
        // rows with "" send an empty header instead.
        const QString none;
        QTest::newRow("api without token") << "/api/user/info" << none << false;
        QTest::newRow("api with empty token") << "/api/user/info"
                                              << "" << false;
        QTest::newRow("api with unknown token") << "/api/user/info"
                                                << "forged" << false;
        QTest::newRow("api with accepted token") << "/api/user/info" << kToken << true;
        // Paths under /business/ are guarded as well as those under /api/.
        QTest::newRow("business without token") << "/business/voiceGen/export" << none << false;
        // From here on come paths a client needs before it has a token, such as logging in, so
        // they must answer without one.
        QTest::newRow("password login") << "/api/user/loginByPwd" << none << true;
        QTest::newRow("mail login") << "/api/user/loginByMail" << none << true;
        QTest::newRow("mobile login") << "/api/user/loginByMobile" << none << true;
        QTest::newRow("picture code") << "/api/common/getImgVerifyCode" << none << true;
        QTest::newRow("mail code") << "/api/user/sendMailVerifyCode" << none << true;
        QTest::newRow("sms code") << "/api/user/sendSmsVerifyCode" << none << true;
        QTest::newRow("server list") << "/api/common/domainList" << none << true;
        QTest::newRow("sign-up with empty token") << "/api/user/register"
                                                  << "" << true;
        QTest::newRow("password reset with empty token") << "/api/user/modify/password"
                                                         << "" << true;
        QTest::newRow("dialing codes with empty token") << "/api/common/getMobileDialingList"
                                                        << "" << true;
        QTest::newRow("outside the api") << "/health" << none << true;
    }

    void tokenCheck()
    {
        QFETCH(QString, path);
        QFETCH(QString, token);
        QFETCH(bool, accepted);
        // Gives the path under test a handler, so an accepted request ends in code 200 and not in
        // a 404 that would say nothing about the token.
        m_server->route(path, echo);
        const Answer answer = post(path, "{}", token);
        QVERIFY(answer.finished);
        // A refusal also has HTTP status 200; only the code inside the JSON says 401. Clients
        // therefore have to read the body to notice it.
        QCOMPARE(answer.status, 200);
        const QJsonObject json = answer.json();
        if (accepted) {
            QCOMPARE(json.value(QStringLiteral("code")).toInt(), 200);
        } else {
            // Compares the whole object, so data must be present as null and no further field may
            // appear.
            QCOMPARE(json,
                     QJsonObject({ { QStringLiteral("code"), 401 },
                                   { QStringLiteral("msg"), QStringLiteral("Unauthorized") },
                                   { QStringLiteral("data"), QJsonValue::Null } }));
        }
    }

    void tokensCanBeIssuedRevokedAndWaived()
    {
        const QString issued = m_server->issueToken();
        QCOMPARE(issued.size(), 32);
        // The second token is issued only to show that two calls give different values.
        QVERIFY(issued != m_server->issueToken());
        QCOMPARE(post(QStringLiteral("/api/echo"), "{}", issued).json().value(QStringLiteral("code")).toInt(), 200);

        m_server->revokeToken(issued);
        QCOMPARE(post(QStringLiteral("/api/echo"), "{}", issued).json().value(QStringLiteral("code")).toInt(), 401);
        // Revoking one token leaves the others valid: the default token from init() still works
        // until revokeTokens() drops them all.
        QCOMPARE(post(QStringLiteral("/api/echo")).json().value(QStringLiteral("code")).toInt(), 200);
        m_server->revokeTokens();
        QCOMPARE(post(QStringLiteral("/api/echo")).json().value(QStringLiteral("code")).toInt(), 401);

        // The rule can be changed per path in both directions: the echo route now answers without
        // a token, and the password login, open by default, is made to require one.
        m_server->setTokenRequired(QStringLiteral("/api/echo"), false);
        QCOMPARE(post(QStringLiteral("/api/echo"), "{}", QString()).json().value(QStringLiteral("code")).toInt(), 200);
        m_server->setTokenRequired(QStringLiteral("/api/user/loginByPwd"), true);
        QVERIFY(m_server->tokenRequired(QStringLiteral("/api/user/loginByPwd")));
    }

    void unknownPathIsNotFound()
    {
        const Answer answer = post(QStringLiteral("/api/no/such/path"));
        QVERIFY(answer.finished);
        // Unlike a refused token, an unknown path shows in the HTTP status as well as in the code
        // of the body.
        QCOMPARE(answer.status, 404);
        QCOMPARE(answer.json().value(QStringLiteral("code")).toInt(), 404);
        QCOMPARE(answer.json().value(QStringLiteral("msg")).toString(), QStringLiteral("Not Found"));
        // Requests without a handler are recorded too, so a test can notice calls to a path nobody
        // serves.
        QCOMPARE(m_server->requestCount(QStringLiteral("/api/no/such/path")), 1);
    }

    void failingHandlerAnswers500()
    {
        // The lambda states its return type because its body only throws, and without it the type
        // would be deduced as void.
        m_server->route(QStringLiteral("/api/broken"),
                        [](const StandinRequest &) -> StandinReply { throw std::runtime_error("handler failed"); });
        const Answer answer = post(QStringLiteral("/api/broken"));
        QCOMPARE(answer.status, 500);
        // The text of the exception is passed on as msg, which makes a failing handler visible to
        // the client.
        QCOMPARE(answer.json().value(QStringLiteral("msg")).toString(), QStringLiteral("handler failed"));
        // One failing handler must not take the server down, so the next request is answered as
        // usual.
        QCOMPARE(post(QStringLiteral("/api/echo")).status, 200);
    }
};

// The class is declared in this .cpp, so the moc output follows it as an include.
VORNELLE_TEST_MAIN_CORE(TestStandinHttp)
#include "tst_standinhttp.moc"
