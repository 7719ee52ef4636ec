/*
 * Checks a WebSocket client at two levels. The static parts, which build the service address,
 * write outgoing messages and parse incoming ones, run against tables of input and expected
 * output. The live parts drive a ChatBot through init, start and stop, with its socket work on a
 * worker thread, and judge it by the signals it emits and by what the server at the other end
 * received. That server is the fixture's, shared by the tests, or a local one that goes quiet
 * after the handshake; cleanup puts the shared state back between tests.
 */
#include "chatbot.h"
#include "cwebfunction.h"
#include "signallog.h"
#include "streamingfixture.h"
#include "testmain.h"
#include "websocketclient.h"
#include "wsservermessage.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

const QString kChat = QString::fromLatin1(ChatBot::kPath);
const QString kPush = QString::fromLatin1(CWebFunction::kPath);

// Completes the WebSocket handshake and then neither answers nor closes: a
// service that hangs, or a network that swallows the close.
class SilentServer : public QObject
{
public:
    SilentServer()
    {
        // One newConnection signal may stand for several waiting sockets, so the loop takes them
        // until none is left. The sockets stay children of m_server and go with it.
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++accepted;
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
    }

    // No port is given, so the system picks a free one; hostAndPort is meaningful only after this
    // has succeeded.
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

    // Counts TCP connections, while upgraded counts handshakes answered, so this one can be ahead
    // while a request is still arriving.
    int accepted = 0;
    int upgraded = 0;

private:
    void answer(QTcpSocket *socket)
    {
        // After the handshake, whatever arrives is read and dropped, the client's close frame
        // included, so the client never gets a close frame back.
        if (socket->property("upgraded").toBool()) {
            socket->readAll();
            return;
        }
        // The request may arrive in pieces, so each socket has its own buffer, created empty on
        // first use and kept across calls until the blank line that ends the headers is in it.
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        QByteArray key;
        // Header names are matched in lower case because HTTP ignores their case, but the key is
        // cut from the original line, since Base64 is case-sensitive. Splitting at the line feed
        // leaves a carriage return at the end, which trimmed() removes.
        for (const QByteArray &line : request.split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(int(qstrlen("sec-websocket-key:"))).trimmed();
        }
        // The WebSocket standard fixes this answer: the Base64 of the raw SHA-1 of key plus that
        // constant. A client that finds another value must fail the connection, and the tests
        // would never see "connected".
        const QByteArray accept
            = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
                  .toBase64();
        socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Accept: "
                      + accept + "\r\n\r\n");
        socket->setProperty("upgraded", true);
        ++upgraded;
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

// A client whose connection state the test follows.
struct Connection
{
    // The log keeps counting over the life of the object, so a test that starts the client twice
    // waits for a count of 2, not for a fresh first signal.
    Connection()
    {
        client.init();
        log.record(&client, &ChatBot::connected, QStringLiteral("connected"));
        log.record(&client, &ChatBot::disconnected, QStringLiteral("disconnected"));
    }

    ChatBot client;
    SignalLog log;
};

QByteArray randomPcm(int bytes)
{
    // The bytes can stay uninitialized because the loop overwrites each of them, with values from
    // 0 to 255; the bound of 256 is exclusive.
    QByteArray pcm(bytes, Qt::Uninitialized);
    for (char &byte : pcm)
        byte = char(QRandomGenerator::global()->bounded(256));
    return pcm;
}

} // namespace

class TestWebSocketClient : public QObject
{
    Q_OBJECT

private:
    // Started once and shared by the tests, so messages, scripts and the host setting would carry
    // over from one to the next without cleanup.
    StreamingFixture m_fixture;

private slots:
    void initTestCase()
    {
        // The error test passes this type through a queued call to another thread, and Qt can copy
        // such an argument only if its type is registered.
        qRegisterMetaType<QAbstractSocket::SocketError>();
        QVERIFY(m_fixture.start());
    }

    // Runs after each test and each data row, failed ones included. Resetting the host matters
    // after the silent server test, whose server is a local object and is gone by now.
    void cleanup()
    {
        m_fixture.server.clearWsMessages();
        m_fixture.server.clearWsScripts();
        SystemConfig::instance()->setCustomHost(m_fixture.server.hostAndPort());
    }

    // The rows fix how a base turns into an address: http or no scheme gives ws, https gives wss,
    // and a port or path in the base is kept in front of the service path.
    void serviceUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("url");
        QTest::newRow("http base") << "http://127.0.0.1:18080"
                                   << "tok"
                                   << "ws://127.0.0.1:18080/service/v1/chat?access_token=tok";
        QTest::newRow("path of the base stays") << "http://srv.example:8080/gateway"
                                                << "tok"
                                                << "ws://srv.example:8080/gateway/service/v1/chat?access_token=tok";
        QTest::newRow("https stays encrypted") << "https://secure.example:8443/api"
                                               << "tok"
                                               << "wss://secure.example:8443/api/service/v1/chat?access_token=tok";
        QTest::newRow("https without port") << "https://secure.example"
                                            << "tok"
                                            << "wss://secure.example/service/v1/chat?access_token=tok";
        QTest::newRow("bare host and port") << "10.0.0.7:9000"
                                            << "tok"
                                            << "ws://10.0.0.7:9000/service/v1/chat?access_token=tok";
        // Each character that could end or split the value must be escaped: & becomes %26, = %3D,
        // # %23 and the space %20. The plus becomes %2B because many services read a bare one as a
        // space.
        QTest::newRow("token cannot add query items") << "http://h:1"
                                                      << "a&b=c#d e+f"
                                                      << "ws://h:1/service/v1/chat?access_token=a%26b%3Dc%23d%20e%2Bf";
        QTest::newRow("empty token") << "http://h:1"
                                     << ""
                                     << "ws://h:1/service/v1/chat?access_token=";
    }

    void serviceUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, token);
        QFETCH(QString, url);
        const QUrl built = WebSocketClient::serviceUrl(base, kChat, token);
        // The encoded form is compared because QUrl's readable forms may show escapes decoded and
        // so hide a missing one.
        QCOMPARE(QString::fromLatin1(built.toEncoded()), url);
        // Takes everything after the first equals sign, so a token with its own survives:
        // "access_token=a&b=c#d e+f" gives back "a&b=c#d e+f".
        QCOMPARE(built.query(QUrl::FullyDecoded).section(QLatin1Char('='), 1), token);
    }

    void messageText_data()
    {
        // The type travels as an int, which QtTest can store without a metatype for the enum, and
        // is cast back in the test.
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("heartbeat") << int(WsMessageType::Heartbeat) << QJsonObject()
                                   << QByteArray("{\"type\":\"HEARTBEAT\"}");
        QTest::newRow("finish") << int(WsMessageType::Finish) << QJsonObject() << QByteArray("{\"type\":\"FINISH\"}");
        // QJsonObject keeps its keys sorted, so "guideFlag" comes before "type" whatever the order
        // of insertion. The expected texts rely on that order.
        QTest::newRow("config") << int(WsMessageType::Config) << QJsonObject { { "guideFlag", false } }
                                << QByteArray("{\"guideFlag\":false,\"type\":\"CONFIG\"}");
        QTest::newRow("summary") << int(WsMessageType::GptSummary) << QJsonObject { { "conversationId", "c-9" } }
                                 << QByteArray("{\"conversationId\":\"c-9\",\"type\":\"GPT_SUMMARY\"}");
        QTest::newRow("talk text, quoted and not ASCII")
            << int(WsMessageType::Result)
            << QJsonObject { { "message", QStringLiteral("说 \"hi\"\n") }, { "isSend", true } }
            << QByteArray("{\"isSend\":true,\"message\":\"") + QStringLiteral("说").toUtf8()
                + QByteArray(" \\\"hi\\\"\\n\",\"type\":\"RESULT\"}");
    }

    void messageText()
    {
        QFETCH(int, type);
        QFETCH(QJsonObject, fields);
        QFETCH(QByteArray, text);
        QCOMPARE(WebSocketClient::messageText(WsMessageType(type), fields), text);
    }

    void audioMessageIsTheGenericMessage_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("key");
        QTest::newRow("frame") << randomPcm(1280) << "audio";
        QTest::newRow("own voice") << randomPcm(1280) << "selfAudio";
        QTest::newRow("empty") << QByteArray() << "audio";
        // These sizes cover the Base64 endings: 1 byte ends in two equals signs, 2 bytes in one
        // and 3 bytes in none.
        for (int size : { 1, 2, 3 })
            QTest::addRow("%d bytes, padded", size) << randomPcm(size) << "audio";
    }

    void audioMessageIsTheGenericMessage()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, key);
        // The generic builder is the reference and the comparison is byte for byte, so
        // audioMessageText has to match its key order, spacing and padding, also for an empty
        // frame.
        const QByteArray generic = WebSocketClient::messageText(
            WsMessageType::Result, QJsonObject { { key, QString::fromLatin1(frame.toBase64()) } });
        QCOMPARE(WebSocketClient::audioMessageText(key.toLatin1().constData(), frame), generic);
    }

    // A resultType of 1 stands for "FIN" and 0 for whatever else, a missing type included.
    // hasResult is true when data holds a result that is an object, even an empty one.
    void serverMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("resultType");
        QTest::addColumn<bool>("hasResult");
        const int none = int(WsDataStatus::Unknown);
        const int tran = int(WsDataStatus::Tran);
        QTest::newRow("final result") << "{\"code\":0,\"msg\":\"success\",\"data\":{\"status\":\"TRAN\",\"result\":{"
                                         "\"src\":\"a\",\"type\":\"FIN\"}}}"
                                      << 0 << "success" << tran << "a" << 1 << true;
        QTest::newRow("partial result")
            << "{\"code\":0,\"data\":{\"status\":\"TRAN\",\"result\":{\"src\":\"a\",\"type\":\"MID\"}}}" << 0 << ""
            << tran << "a" << 0 << true;
        QTest::newRow("type neither MID nor FIN")
            << "{\"data\":{\"status\":\"TRAN\",\"result\":{\"type\":\"DONE\"}}}" << 0 << "" << tran << "" << 0 << true;
        QTest::newRow("type not a text") << "{\"data\":{\"status\":\"TRAN\",\"result\":{\"type\":1,\"src\":7}}}" << 0
                                         << "" << tran << "" << 0 << true;
        QTest::newRow("failure") << "{\"code\":30001,\"msg\":\"no points\",\"data\":null}" << 30001 << "no points"
                                 << none << "" << 0 << false;
        // Codes are not converted: a number in quotes counts as 0, and so does one with a fraction
        // in the next row.
        QTest::newRow("failure as a text")
            << "{\"code\":\"30001\",\"msg\":\"x\"}" << 0 << "x" << none << "" << 0 << false;
        QTest::newRow("code with a fraction")
            << "{\"code\":20011.5,\"msg\":\"x\"}" << 0 << "x" << none << "" << 0 << false;
        QTest::newRow("msg not a text") << "{\"code\":500,\"msg\":{\"a\":1}}" << 500 << "" << none << "" << 0 << false;
        QTest::newRow("not JSON") << "the service is down" << 0 << "" << none << "" << 0 << false;
        QTest::newRow("empty") << "" << 0 << "" << none << "" << 0 << false;
        QTest::newRow("array") << "[{\"code\":30001,\"msg\":\"x\"}]" << 0 << "" << none << "" << 0 << false;
        QTest::newRow("no data") << "{\"code\":0,\"msg\":\"ok\"}" << 0 << "ok" << none << "" << 0 << false;
        QTest::newRow("data a text") << "{\"code\":0,\"data\":\"TRAN\"}" << 0 << "" << none << "" << 0 << false;
        QTest::newRow("status not a text")
            << "{\"code\":0,\"data\":{\"status\":[\"TRAN\"]}}" << 0 << "" << none << "" << 0 << false;
        // An unknown status does not hide the result: status falls back to Unknown while hasResult
        // stays true.
        QTest::newRow("unknown status") << "{\"code\":0,\"data\":{\"status\":\"NEWS\",\"result\":{}}}" << 0 << ""
                                        << none << "" << 0 << true;
        QTest::newRow("result not an object")
            << "{\"code\":0,\"data\":{\"status\":\"TRAN\",\"result\":\"a\"}}" << 0 << "" << tran << "" << 0 << false;
        // Broken JSON yields nothing at all, not the fields read before the break: the status is
        // Unknown although "TRAN" came through whole.
        QTest::newRow("cut short") << "{\"code\":0,\"data\":{\"status\":\"TRAN\",\"result\":{\"src\":\"a\"" << 0 << ""
                                   << none << "" << 0 << false;
        // About four million characters, which must come back complete from resultText.
        const QString huge = QString(4 * 1024 * 1024, QLatin1Char('x'));
        QTest::newRow("huge text in a result")
            << QStringLiteral("{\"data\":{\"status\":\"TRAN\",\"result\":{\"src\":\"%1\"}}}").arg(huge) << 0 << ""
            << tran << huge << 0 << true;
    }

    void serverMessage()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QString, msg);
        QFETCH(int, status);
        QFETCH(QString, src);
        QFETCH(int, resultType);
        QFETCH(bool, hasResult);
        // Parsing has no error return; unusable input shows up as the default values the rows
        // expect.
        const WsServerMessage message = WsServerMessage::parse(text);
        QCOMPARE(message.code(), code);
        QCOMPARE(message.msg(), msg);
        QCOMPARE(int(message.status()), status);
        QCOMPARE(message.resultText("src"), src);
        QCOMPARE(message.resultType(), resultType);
        QCOMPARE(message.hasResult(), hasResult);
    }

    void heartbeatFirstThenOnEveryTick()
    {
        ChatBot client;
        client.setHeartbeatInterval(100);
        client.init();
        client.start(m_fixture.token, 1, QString());
        QVERIFY(m_fixture.waitForType(kChat, QStringLiteral("HEARTBEAT"), 6));
        client.stop();
        // The client does not wait for the service's answer to its close.
        QVERIFY(m_fixture.server.waitFor([&] { return !m_fixture.server.wsCloseCodes(kChat).isEmpty(); }));
        // Exactly one close, with 1000, the standard's code for a normal closure.
        QCOMPARE(m_fixture.server.wsCloseCodes(kChat), QList<int> { 1000 });

        // Both lists are read after the close, so they describe the same finished exchange and
        // index i means the same message in each.
        const QList<StandinWsMessage> log = m_fixture.server.wsMessages(kChat);
        const QStringList types = m_fixture.types(kChat);
        QCOMPARE(types.mid(0, 2), QStringList({ "HEARTBEAT", "START" }));
        QCOMPARE(types.last(), QStringLiteral("FINISH"));
        QList<qint64> beats;
        for (int i = 0; i < log.size(); ++i) {
            if (types.at(i) == QLatin1String("HEARTBEAT"))
                beats.append(log.at(i).receivedMs);
        }
        // Coarse timers may fire 5 % early; a loaded machine makes them late, never early.
        for (int i = 2; i < beats.size(); ++i) {
            // The loop starts at 2 to leave out the gap between the heartbeat sent on connecting
            // and the first tick. With a 100 ms interval, a timer 5 % early gives 95 ms, which
            // passes, while 80 ms would fail.
            QVERIFY2(beats.at(i) - beats.at(i - 1) >= 90,
                     qPrintable(QStringLiteral("beat %1 after %2 ms").arg(i).arg(beats.at(i) - beats.at(i - 1))));
        }
    }

    void stopIsBoundedWhenTheWorkerIsHeldUp()
    {
        Connection connection;
        ChatBot &client = connection.client;
        SignalLog &log = connection.log;
        client.start(m_fixture.token, 1, QString());
        QVERIFY(log.waitFor(QStringLiteral("connected")));
        // Connected for the client is open for the service.
        QCOMPARE(m_fixture.server.connectionCount(kChat), 1);

        // A worker busy past the bound, as one stuck inside the sound system.
        QMetaObject::invokeMethod(
            &client, [] { QThread::msleep(1500); }, Qt::QueuedConnection);
        // The sleep is queued before the clock starts, so the time measured is that of stop alone.
        QElapsedTimer clock;
        clock.start();
        client.stop();
        const qint64 waited = clock.elapsed();
        // The lower limit shows that stop did wait for the worker, the upper one that it gave up
        // at its bound instead of sitting out the sleep.
        QVERIFY2(waited >= WebSocketClient::kStopWaitMs - 50 && waited < WebSocketClient::kStopWaitMs + 400,
                 qPrintable(QStringLiteral("stop took %1 ms").arg(waited)));
        // Told to quit, the worker ends once free and leaves no connection open.
        QTRY_VERIFY_WITH_TIMEOUT(!client.isRunning(), 2000);
        QVERIFY(log.waitFor(QStringLiteral("disconnected")));
        QVERIFY(m_fixture.server.waitForConnectionCount(kChat, 0));

        // The next start opens a new connection.
        client.start(m_fixture.token, 1, QString());
        // The 2 is the total since the log began: the first connection and this one.
        QVERIFY(log.waitFor(QStringLiteral("connected"), 2));
        client.release();
        QVERIFY(!client.isRunning());
    }

    void stopDoesNotWaitForAServiceThatNeverAnswers()
    {
        // Declared before the client so that it outlives it. It lives on the test's thread and can
        // answer the handshake only while that thread processes events, as it does during the
        // waits below.
        SilentServer silent;
        QVERIFY(silent.listen());
        SystemConfig::instance()->setCustomHost(silent.hostAndPort());
        Connection connection;
        ChatBot &client = connection.client;
        SignalLog &log = connection.log;
        client.start(m_fixture.token, 1, QString());
        QVERIFY(log.waitFor(QStringLiteral("connected")));

        QElapsedTimer clock;
        clock.start();
        client.stop();
        // Waiting for a close reply would run past this limit, because the silent server never
        // sends one. Here the worker is free, so it must also have ended by the time stop returns.
        QVERIFY2(clock.elapsed() < 500, qPrintable(QStringLiteral("stop took %1 ms").arg(clock.elapsed())));
        QVERIFY(!client.isRunning());
        QVERIFY(log.waitFor(QStringLiteral("disconnected")));

        client.start(m_fixture.token, 1, QString());
        QVERIFY(log.waitFor(QStringLiteral("connected"), 2));
        // A second handshake proves that the restart opened a new connection and did not reuse the
        // old one.
        QCOMPARE(silent.upgraded, 2);
        client.release();
    }

    void errorsAreReportedAsReconnectOnlyForBrokenLinks_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("reconnect");
        // The rows come from Qt's own list of errors, so each named value is tested, and those
        // outside the three broken-link errors must not ask for a reconnect.
        const QMetaEnum errors = QMetaEnum::fromType<QAbstractSocket::SocketError>();
        for (int i = 0; i < errors.keyCount(); ++i) {
            const auto error = QAbstractSocket::SocketError(errors.value(i));
            const bool broken = error == QAbstractSocket::RemoteHostClosedError
                || error == QAbstractSocket::SocketTimeoutError || error == QAbstractSocket::NetworkError;
            QTest::newRow(errors.key(i)) << int(error) << broken;
        }
    }

    void errorsAreReportedAsReconnectOnlyForBrokenLinks()
    {
        QFETCH(int, error);
        QFETCH(bool, reconnect);
        ChatBot client;
        client.init();
        SignalLog log;
        log.record(&client, &ChatBot::reconnect, QStringLiteral("reconnect"));
        // The slot runs on the worker thread, as the socket's signal would.
        QThread *worker = client.thread();
        // Posted before start, the call waits in the worker's queue until that thread runs its
        // event loop.
        QVERIFY(QMetaObject::invokeMethod(&client, "WebsocketError", Qt::QueuedConnection,
                                          Q_ARG(QAbstractSocket::SocketError, QAbstractSocket::SocketError(error))));
        client.start(m_fixture.token, 1, QString());
        QVERIFY(worker != QThread::currentThread());
        // START reaching the server shows that the worker is up and processing events, so a count
        // of 0 below is not just a slot that had no chance to run.
        QVERIFY(m_fixture.waitForType(kChat, QStringLiteral("START")));
        client.stop();
        // Gives a signal sent across from the worker time to be delivered on this thread before it
        // is counted.
        QTest::qWait(20);
        QCOMPARE(log.count(QStringLiteral("reconnect")), reconnect ? 1 : 0);
    }
};

VORNELLE_TEST_MAIN_CORE(TestWebSocketClient)
#include "tst_websocketclient.moc"
