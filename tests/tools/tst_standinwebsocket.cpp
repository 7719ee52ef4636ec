#include "pcmtone.h"
#include "standinserver.h"
#include "standinwsreply.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>
#include <QtTest>

#include <memory>

namespace {

// Accepted by the server in init() and sent by connected(). The upgrade test also tries other
// tokens against it.
const QString kToken = QStringLiteral("ws-token");
const QString kSt = QStringLiteral("/service/v1/st");
const QString kTts = QStringLiteral("/service/v1/tts");
const QString kChat = QStringLiteral("/service/v1/chat");
const QString kPush = QStringLiteral("/system-webserver");

// Compact output matters, because tests compare logged payloads byte for byte and search them for
// text such as "type":"START" without spaces.
QByteArray message(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A type already in the object is replaced by the one given, so the argument decides.
QByteArray typed(const char *type, QJsonObject object = {})
{
    object.insert(QStringLiteral("type"), QLatin1String(type));
    return message(object);
}

// 40 ms frames of silence, tone, silence.
QList<QByteArray> burst(int quietBefore, int loud, int quietAfter)
{
    // The counts are frames, and 40 turns them into milliseconds. burst(2, 2, 10) is 80 ms of
    // silence, 80 ms of tone and 400 ms of silence, cut into 14 frames.
    const QByteArray pcm
        = PcmTone::silence(40 * quietBefore) + PcmTone::tone(40 * loud) + PcmTone::silence(40 * quietAfter);
    QList<QByteArray> frames;
    // 1280 bytes are 40 ms at 32 bytes per millisecond, the same rate the typed text test uses for
    // its total.
    for (int offset = 0; offset < pcm.size(); offset += 1280)
        frames.append(pcm.mid(offset, 1280));
    return frames;
}

// The key tells the service whose sound it is: "audio" is recognised as speech, "selfAudio" must
// be ignored.
QByteArray audioFrame(const QByteArray &frame, const char *key = "audio")
{
    return typed("RESULT", { { QLatin1String(key), QString::fromLatin1(frame.toBase64()) } });
}

// A client that records what the service sends.
class Client : public QObject
{
public:
    // The socket is a member and also a child of this object. The member is destroyed before
    // QObject deletes its children and takes itself off that list, so it is not deleted twice.
    explicit Client(QObject *parent = nullptr)
        : QObject(parent)
        , socket(QString(), QWebSocketProtocol::VersionLatest, this)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        // Connects and disconnects are counted rather than kept as flags, so a test can wait for
        // exactly one and would notice a second.
        QObject::connect(&socket, &QWebSocket::connected, this, [this] { ++connects; });
        QObject::connect(&socket, &QWebSocket::disconnected, this, [this] { ++disconnects; });
        // error names both a getter and a signal in QWebSocket, so the overload has to be picked
        // by its argument type.
        QObject::connect(&socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                         [this](QAbstractSocket::SocketError) { errors.append(socket.errorString()); });
    }

    void open(const QString &baseUrl, const QString &endpoint, const QString &token)
    {
        QUrl url(QStringLiteral("ws") + baseUrl.mid(4) + endpoint);
        // A null token leaves the query out altogether, while an empty one still sends
        // "access_token=". The upgrade test depends on the difference.
        if (!token.isNull())
            url.setQuery(QStringLiteral("access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(token)));
        socket.open(url);
    }

    void send(const QByteArray &text) { socket.sendTextMessage(QString::fromUtf8(text)); }

    // Gives the result objects of matching messages in order of arrival, without their envelope.
    // To see code or msg, a test has to read received itself.
    QList<QJsonObject> withStatus(const QString &status) const
    {
        QList<QJsonObject> matching;
        for (const QJsonObject &object : received) {
            if (object.value(QStringLiteral("data")).toObject().value(QStringLiteral("status")).toString() == status)
                matching.append(
                    object.value(QStringLiteral("data")).toObject().value(QStringLiteral("result")).toObject());
        }
        return matching;
    }

    QWebSocket socket;
    QList<QJsonObject> received;
    QStringList errors;
    int connects = 0;
    int disconnects = 0;
};

// A missing key or a value that is not a string gives an empty string, so numbers such as
// summaryStatus have to be read with toInt() instead.
QString field(const QJsonObject &result, const char *key)
{
    return result.value(QLatin1String(key)).toString();
}

} // namespace

// Ids such as st-1 and chat-1 can be written into the expectations because the server, and with it
// the counting, starts anew for each test.
class TestStandinWebSocket : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StandinServer> m_server;

    // Returns null when the connection does not come about in time. QVERIFY cannot be used here,
    // since it returns without a value, so callers check the pointer.
    std::unique_ptr<Client> connected(const QString &endpoint)
    {
        auto client = std::make_unique<Client>();
        client->open(m_server->baseUrl(), endpoint, kToken);
        if (!m_server->waitFor([&] { return client->connects == 1; }))
            return nullptr;
        return client;
    }

    // Waits for at least count messages, counted since received was last cleared. More may have
    // come, so tests that need an exact number compare it afterwards.
    bool receive(Client &client, int count, int timeoutMs = 5000)
    {
        return m_server->waitFor([&] { return client.received.size() >= count; }, timeoutMs);
    }

    // Sends START and waits for the service's START.
    std::unique_ptr<Client> started(const QString &endpoint, const QJsonObject &start)
    {
        auto client = connected(endpoint);
        if (!client)
            return nullptr;
        // The heartbeat and the START are the first two messages in the server's log for this
        // connection. Tests that count logged messages add these two.
        client->send(typed("HEARTBEAT"));
        client->send(typed("START", start));
        if (!m_server->waitFor([&] { return !client->withStatus(QStringLiteral("START")).isEmpty(); }))
            return nullptr;
        // Drops the answer to START, so tests count from zero. A test that needs that answer, for
        // its conversationId say, has to use connected() and send START itself.
        client->received.clear();
        return client;
    }

    // START is answered after everything sent before it, so its answer
    // proves that nothing else is on the way.
    bool fence(Client &client)
    {
        // Compares with the count before, so earlier answers to START do not end the wait at once.
        // Each fence leaves one more START answer in received, which exact counts have to include.
        const int before = client.withStatus(QStringLiteral("START")).size();
        client.send(typed("START"));
        return m_server->waitFor([&] { return client.withStatus(QStringLiteral("START")).size() > before; });
    }

private slots:
    // Runs before each test function and each data row, so a row cannot see connections, scripts
    // or logged messages of the row before.
    void init()
    {
        m_server = std::make_unique<StandinServer>();
        m_server->acceptToken(kToken);
        QVERIFY(m_server->start());
    }

    void cleanup() { m_server.reset(); }

    void upgradeNeedsAnAcceptedToken_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("status"); // empty: connects
        QTest::newRow("st with token") << kSt << kToken << false << QString();
        QTest::newRow("tts with token") << kTts << kToken << false << QString();
        QTest::newRow("chat with token") << kChat << kToken << false << QString();
        QTest::newRow("push with token") << kPush << kToken << false << QString();
        // The null QString sends no query at all; the next row's "" sends an empty value. Both
        // have to end in 401.
        QTest::newRow("no token") << kSt << QString() << false << "401";
        QTest::newRow("empty token") << kPush << "" << false << "401";
        QTest::newRow("unknown token") << kChat << "forged" << false << "401";
        // The token is good here, so 403 must come from the refusal set for the endpoint, not from
        // the check of the token.
        QTest::newRow("refused") << kTts << kToken << true << "403";
        QTest::newRow("unknown endpoint") << "/service/v1/none" << kToken << false << "404";
    }

    void upgradeNeedsAnAcceptedToken()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, token);
        QFETCH(bool, refuse);
        QFETCH(QString, status);
        m_server->refuseWebSocket(endpoint, refuse);
        Client client;
        client.open(m_server->baseUrl(), endpoint, token);
        // A refused handshake never gives a connected signal, so the wait has to end on an error
        // as well.
        QVERIFY(m_server->waitFor([&] { return client.connects + client.errors.size() > 0; }));
        if (status.isEmpty()) {
            QCOMPARE(client.connects, 1);
            QVERIFY(m_server->waitForConnectionCount(endpoint, 1));
        } else {
            QCOMPARE(client.connects, 0);
            // The HTTP status is looked for in the socket's error text. value(0) gives an empty
            // string when there is no error, so the check fails with a message instead of reading
            // past the end.
            QVERIFY2(client.errors.value(0).contains(status), qPrintable(client.errors.value(0)));
            QCOMPARE(m_server->connectionCount(endpoint), 0);
        }
        m_server->refuseWebSocket(endpoint, false);
    }

    void stAnswersStartWithANewConversation()
    {
        auto first = started(
            kSt, { { QStringLiteral("from"), QStringLiteral("zh") }, { QStringLiteral("to"), QStringLiteral("en") } });
        QVERIFY(first);
        // Connected without started(), so that the START answer stays in received and its id can
        // be read.
        auto second = connected(kSt);
        QVERIFY(second);
        second->send(typed("START"));
        QVERIFY(receive(*second, 1));
        const QJsonObject reply = second->received.first();
        QCOMPARE(reply.value(QStringLiteral("code")).toInt(), 0);
        // The first client's START has taken st-1, so ids are counted across connections, not per
        // connection.
        QCOMPARE(field(second->withStatus(QStringLiteral("START")).first(), "conversationId"), QStringLiteral("st-2"));

        // The log covers all connections of the endpoint: HEARTBEAT and START from the first
        // client, then START from the second. That makes three entries, told apart by their
        // connection.
        const QList<StandinWsMessage> log = m_server->wsMessages(kSt);
        QCOMPARE(log.size(), 3);
        QCOMPARE(log.at(0).payload, typed("HEARTBEAT"));
        QVERIFY(log.at(1).payload.contains("\"from\":\"zh\""));
        QVERIFY(log.at(2).connection != log.at(0).connection);
        QVERIFY(log.at(2).receivedMs >= log.at(0).receivedMs);
    }

    void stTurnsSpeechIntoPartialAndFinalResults_data()
    {
        QTest::addColumn<int>("loudFrames");
        QTest::addColumn<int>("partials");
        // The last frames of each row are silence: 12 of them make 480 ms, enough to end the
        // segment and bring the final result.
        QTest::newRow("one frame") << 1 << 1;
        QTest::newRow("half a second") << 12 << 3; // on the 1st, 5th and 10th loud frame
    }

    void stTurnsSpeechIntoPartialAndFinalResults()
    {
        QFETCH(int, loudFrames);
        QFETCH(int, partials);
        auto client = started(kSt, { { QStringLiteral("to"), QStringLiteral("en") } });
        QVERIFY(client);
        for (const QByteArray &frame : burst(10, loudFrames, 12))
            client->send(audioFrame(frame));
        // One final result follows the partials: one loud frame gives 1 + 1 messages, twelve give
        // 3 + 1.
        QVERIFY(receive(*client, partials + 1));
        // Waits until the service has logged all the audio too, so that a surplus result has had
        // time to show. For one loud frame that is 2 + 10 + 1 + 12 = 25 messages.
        QVERIFY(m_server->waitFor([&] { return m_server->wsMessages(kSt).size() == 2 + 10 + loudFrames + 12; }));
        const QList<QJsonObject> results = client->withStatus(QStringLiteral("TRAN"));
        QCOMPARE(results.size(), partials + 1);
        for (int i = 0; i < results.size(); ++i) {
            QCOMPARE(field(results.at(i), "type"), i < partials ? QStringLiteral("MID") : QStringLiteral("FIN"));
            QCOMPARE(field(results.at(i), "src"), QStringLiteral("segment 1"));
            QCOMPARE(field(results.at(i), "dst"), QStringLiteral("[en] segment 1"));
        }
        // Nothing but TRAN has arrived, so neither the silent frames nor the audio after the
        // segment's end were answered.
        QCOMPARE(client->received.size(), results.size());
    }

    void stSegmentsEndAfterSilenceOrFinish()
    {
        auto client = started(kSt, { { QStringLiteral("to"), QStringLiteral("fr") } });
        QVERIFY(client);
        // 320 ms apart: one segment; 400 ms apart: two.
        QList<QByteArray> frames = burst(0, 3, 8) + burst(0, 3, 10) + burst(0, 3, 0);
        for (const QByteArray &frame : frames)
            client->send(audioFrame(frame));
        // The last burst has no silence after it, so FINISH has to close segment 2.
        client->send(typed("FINISH"));
        QVERIFY(m_server->waitForWsMessage(kSt, "FINISH"));
        QVERIFY(fence(*client));
        QStringList seen;
        for (const QJsonObject &result : client->withStatus(QStringLiteral("TRAN")))
            seen << field(result, "src") + QLatin1Char(' ') + field(result, "type");
        // The count of loud frames runs on over the short gap: three before it and three after it
        // make six, with partials on the 1st and 5th. The third burst starts a new count, so it
        // gives one partial before its final.
        QCOMPARE(seen,
                 QStringList({ "segment 1 MID", "segment 1 MID", "segment 1 FIN", "segment 2 MID", "segment 2 FIN" }));
    }

    // A gated microphone sends only its loud frames: each utterance still
    // ends, the span of quiet after its last frame, without FINISH.
    void segmentsEndWhenGatedFramesStop_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("translated");
        // The texts hold a %1 that the test fills with the number of the utterance.
        QTest::newRow("interpretation") << kSt << "[en] segment %1";
        QTest::newRow("AI Talk") << kTts << "[voice 7] segment %1";
    }

    void segmentsEndWhenGatedFramesStop()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, translated);
        // Both fields are sent to either endpoint: the kSt row's text depends on "to", the kTts
        // row's on "ttsSpeaker".
        auto client = started(endpoint,
                              { { QStringLiteral("to"), QStringLiteral("en") }, { QStringLiteral("ttsSpeaker"), 7 } });
        QVERIFY(client);
        // Collects final results as "src|dst" and leaves partials out, as six loud frames bring
        // some of those too.
        const auto finals = [&] {
            QStringList texts;
            for (const QJsonObject &result : client->withStatus(QStringLiteral("TRAN"))) {
                if (field(result, "type") == QLatin1String("FIN"))
                    texts << field(result, "src") + QLatin1Char('|') + field(result, "dst");
            }
            return texts;
        };
        QStringList expected;
        for (int utterance = 1; utterance <= 3; ++utterance) {
            for (const QByteArray &frame : burst(0, 6, 0))
                client->send(audioFrame(frame));
            // Started once the frames are handed to the socket. As no silent frames follow,
            // passing time alone can end the segment.
            QElapsedTimer sinceLastFrame;
            sinceLastFrame.start();
            expected << QStringLiteral("segment %1|").arg(utterance) + translated.arg(utterance);
            // Each utterance has to end before the next is sent; otherwise its frames would follow
            // within the quiet span and join the same segment.
            QVERIFY(m_server->waitFor([&] { return finals().size() == utterance; }, 3000));
            // The lower bound shows that the service has waited for the quiet, and not closed the
            // segment right after the last loud frame.
            QVERIFY2(sinceLastFrame.elapsed() >= 300, "ended before the quiet span");
        }
        QCOMPARE(finals(), expected);
    }

    void stIgnoresAudioBeforeStartAndSelfAudio()
    {
        auto client = connected(kSt);
        QVERIFY(client);
        // Loud enough and followed by enough silence to give a full segment, had START come before
        // it.
        for (const QByteArray &frame : burst(0, 3, 10))
            client->send(audioFrame(frame));
        client->send(typed("START"));
        QVERIFY(receive(*client, 1));
        for (const QByteArray &frame : burst(0, 3, 10))
            client->send(audioFrame(frame, "selfAudio"));
        QVERIFY(fence(*client));
        // Two bursts of 13 frames, the START between them and the one from fence() make 28. All
        // the audio was received, yet just the two STARTs were answered.
        QCOMPARE(m_server->wsMessages(kSt).size(), 28);
        QCOMPARE(client->received.size(), 2);
        QCOMPARE(client->withStatus(QStringLiteral("START")).size(), 2);
    }

    void stSuggestsRepliesWhileTheAssistantIsOn_data()
    {
        // atStart is the guideFlag sent with START; configs are the flags sent afterwards in
        // CONFIG messages, where the last one counts.
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<QList<bool>>("configs");
        QTest::addColumn<bool>("suggests");
        QTest::newRow("off") << false << QList<bool>() << false;
        QTest::newRow("on at start") << true << QList<bool>() << true;
        QTest::newRow("switched on") << false << QList<bool>({ true }) << true;
        QTest::newRow("switched off") << true << QList<bool>({ false }) << false;
    }

    void stSuggestsRepliesWhileTheAssistantIsOn()
    {
        QFETCH(bool, atStart);
        QFETCH(QList<bool>, configs);
        QFETCH(bool, suggests);
        auto client = started(kSt, { { QStringLiteral("guideFlag"), atStart } });
        QVERIFY(client);
        for (bool on : configs)
            client->send(typed("CONFIG", { { QStringLiteral("guideFlag"), on } }));
        // Two loud frames give one partial, on the first, and the silence gives the final: two
        // TRAN results whether or not suggestions are on.
        for (const QByteArray &frame : burst(0, 2, 10))
            client->send(audioFrame(frame));
        QVERIFY(fence(*client));
        QCOMPARE(client->withStatus(QStringLiteral("TRAN")).size(), 2);
        const QList<QJsonObject> guides = client->withStatus(QStringLiteral("CG"));
        if (!suggests) {
            QVERIFY(guides.isEmpty());
            return;
        }
        // With the assistant on, the partial and the final each come with a suggestion of the same
        // type.
        QCOMPARE(guides.size(), 2);
        QCOMPARE(field(guides.at(0), "type"), QStringLiteral("MID"));
        QCOMPARE(field(guides.at(1), "type"), QStringLiteral("FIN"));
        QCOMPARE(field(guides.at(1), "message"), QStringLiteral("Suggested reply to segment 1"));
    }

    void ttsSpeaksTypedTextInChunks()
    {
        // Starts with a speaker and a language but sends no audio: the text to speak comes in a
        // RESULT message with isSend set.
        auto client
            = started(kTts, { { QStringLiteral("ttsSpeaker"), 3 }, { QStringLiteral("from"), QStringLiteral("en") } });
        QVERIFY(client);
        const QString text = QStringLiteral("hello world"); // 11 characters: 660 ms
        client->send(typed("RESULT", { { QStringLiteral("isSend"), true }, { QStringLiteral("message"), text } }));
        QVERIFY(m_server->waitFor([&] {
            // The number of pieces is not known to the wait, so it goes by the type: the last
            // piece is the one marked FIN.
            const auto pieces = client->withStatus(QStringLiteral("SGRE"));
            return !pieces.isEmpty() && field(pieces.last(), "type") == QLatin1String("FIN");
        }));
        const QList<QJsonObject> pieces = client->withStatus(QStringLiteral("SGRE"));
        QCOMPARE(pieces.size(), 7);
        QByteArray pcm;
        for (int i = 0; i < pieces.size(); ++i) {
            QCOMPARE(field(pieces.at(i), "type"),
                     i + 1 < pieces.size() ? QStringLiteral("MID") : QStringLiteral("FIN"));
            // Each piece is encoded on its own, so it is decoded before joining; joined base64
            // text could have padding in its middle.
            pcm += QByteArray::fromBase64(field(pieces.at(i), "audio").toLatin1());
        }
        // 11 characters at 60 ms each are 660 ms, and at 32 bytes per millisecond 21,120 bytes. An
        // exact match shows that no piece is lost or sent twice.
        QCOMPARE(pcm.size(), 660 * 32);
        QVERIFY(client->withStatus(QStringLiteral("TRAN")).isEmpty());

        // An empty text must give no piece, not even a closing FIN. The single message left is the
        // answer to the fence.
        client->received.clear();
        client->send(typed("RESULT", { { QStringLiteral("isSend"), true }, { QStringLiteral("message"), QString() } }));
        QVERIFY(fence(*client));
        QCOMPARE(client->received.size(), 1);
    }

    void ttsTalkRecognisesAndSpeaksWhenAutomatic_data()
    {
        QTest::addColumn<bool>("autoSend");
        QTest::newRow("automatic") << true;
        QTest::newRow("manual") << false;
    }

    void ttsTalkRecognisesAndSpeaksWhenAutomatic()
    {
        QFETCH(bool, autoSend);
        auto client
            = started(kTts, { { QStringLiteral("ttsSpeaker"), 7 }, { QStringLiteral("isAutoSend"), autoSend } });
        QVERIFY(client);
        // The leading silence gives no result; the two loud frames give one partial and the ten
        // silent ones the final.
        for (const QByteArray &frame : burst(2, 2, 10))
            client->send(audioFrame(frame));
        // Needed above all for the manual row, where the absence of speech can be claimed only
        // after everything sent so far has been answered.
        QVERIFY(fence(*client));
        const QList<QJsonObject> results = client->withStatus(QStringLiteral("TRAN"));
        QCOMPARE(results.size(), 2);
        QCOMPARE(field(results.at(1), "type"), QStringLiteral("FIN"));
        QCOMPARE(field(results.at(1), "src"), QStringLiteral("segment 1"));
        QCOMPARE(field(results.at(1), "dst"), QStringLiteral("[voice 7] segment 1"));
        const QList<QJsonObject> pieces = client->withStatus(QStringLiteral("SGRE"));
        if (autoSend) {
            QVERIFY(pieces.size() >= 3);
            QCOMPARE(field(pieces.last(), "type"), QStringLiteral("FIN"));
        } else {
            // Recognition works the same without automatic sending; just the spoken audio is left
            // out.
            QVERIFY(pieces.isEmpty());
        }
    }

    void chatStreamsAnswersUnderOneConversation_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new chat") << QString() << "chat-1";
        QTest::newRow("saved chat") << "abc"
                                    << "abc";
    }

    void chatStreamsAnswersUnderOneConversation()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QJsonObject start { { QStringLiteral("templateId"), 4 } };
        // For a new chat the key is left out, not sent empty, and the service then has to choose
        // an id itself.
        if (!given.isEmpty())
            start.insert(QStringLiteral("conversationId"), given);
        auto client = connected(kChat);
        QVERIFY(client);
        // Sent by hand, because started() would clear the answer that carries the conversationId.
        client->send(typed("START", start));
        QVERIFY(receive(*client, 1));
        QCOMPARE(field(client->withStatus(QStringLiteral("START")).value(0), "conversationId"), expected);

        // The umlaut takes two bytes in UTF-8 and the emoji two QChars. A cut between the emoji's
        // halves would spoil it on the way, and the joined text would no longer contain the
        // question.
        const QString question = QStringLiteral("Wie spät ist es? 🙂");
        client->send(typed("RESULT", { { QStringLiteral("message"), question } }));
        QVERIFY(m_server->waitFor([&] {
            const auto chat = client->withStatus(QStringLiteral("CHAT"));
            return !chat.isEmpty() && field(chat.last(), "type") == QLatin1String("FIN");
        }));
        const QList<QJsonObject> chat = client->withStatus(QStringLiteral("CHAT"));
        QVERIFY(chat.size() >= 4);
        QString joined;
        // The loop stops before the last message: FIN repeats the whole answer, so adding it would
        // double the text.
        for (int i = 0; i + 1 < chat.size(); ++i) {
            QCOMPARE(field(chat.at(i), "type"), QStringLiteral("MID"));
            joined += field(chat.at(i), "message");
        }
        for (const QJsonObject &piece : chat)
            QCOMPARE(field(piece, "conversationId"), expected);
        QCOMPARE(joined, field(chat.last(), "message"));
        QVERIFY(joined.contains(question));
        // The templateId from START has to reach the answer, although the question itself does not
        // repeat it.
        QVERIFY(joined.contains(QLatin1String("template 4")));
    }

    void pushReachesEveryConnectionAndCloseEndsThem()
    {
        auto first = connected(kPush);
        auto second = connected(kPush);
        auto other = connected(kChat);
        QVERIFY(first && second && other);
        // A connection its client sees is open at the service already.
        QCOMPARE(m_server->connectionCount(kPush), 2);
        QCOMPARE(m_server->connectionCount(), 3);

        // Kept in a variable so that the received message can be compared with exactly what was
        // pushed.
        const QByteArray user
            = StandinWsReply::userInfo({ { QStringLiteral("balance"), 12.5 }, { QStringLiteral("userId"), 9 } });
        m_server->push(kPush, user);
        m_server->push(kPush, StandinWsReply::pay(1));
        QVERIFY(receive(*first, 2));
        QVERIFY(receive(*second, 2));
        QCOMPARE(first->received.at(0), QJsonDocument::fromJson(user).object());
        QCOMPARE(
            second->received.at(1).value(QStringLiteral("data")).toObject().value(QStringLiteral("resultType")).toInt(),
            1);
        // Push goes by endpoint: the chat connection was open all along and has received nothing.
        QVERIFY(other->received.isEmpty());

        // Codes from 4000 to 4999 are left to applications by the web socket protocol, so 4000
        // cannot be mistaken for a close the library makes itself.
        m_server->closeConnections(kPush, 4000, "going away");
        QVERIFY(m_server->waitFor([&] { return first->disconnects == 1 && second->disconnects == 1; }));
        QCOMPARE(int(first->socket.closeCode()), 4000);
        QCOMPARE(first->socket.closeReason(), QStringLiteral("going away"));
        // Waited for, because the clients may see the close before the server has taken the
        // connections off its count.
        QVERIFY(m_server->waitForConnectionCount(kPush, 0));
        QCOMPARE(m_server->connectionCount(kChat), 1);
        QCOMPARE(other->disconnects, 0);
    }

    // The client counts itself connected as soon as the handshake's answer
    // is in; a push, a close or a drop right then reaches the connection.
    void connectionIsReachableOnceItsClientSeesIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("push") << "push";
        QTest::newRow("close") << "close";
        QTest::newRow("drop") << "drop";
    }

    void connectionIsReachableOnceItsClientSeesIt()
    {
        QFETCH(QString, how);
        // The gap, where there is one, is short: several connections.
        for (int i = 0; i < 10; ++i) {
            // The client of the round before is destroyed at the end of the loop body. Until the
            // server has noticed, it would still be counted, and open would not be 1.
            QVERIFY(m_server->waitForConnectionCount(kPush, 0));
            Client client;
            // Stays -1 unless the handler below has run, which the comparison with 1 would then
            // show.
            int open = -1;
            // Acts inside the connected signal, the earliest moment a client can know of its
            // connection. Client's own handler was attached first, so connects is already raised
            // when this one runs, and both are done before the wait looks again.
            connect(&client.socket, &QWebSocket::connected, &client, [&] {
                open = m_server->connectionCount(kPush);
                if (how == QLatin1String("push"))
                    m_server->push(kPush, StandinWsReply::pay(1));
                else if (how == QLatin1String("close"))
                    m_server->closeConnections(kPush, 4000, "going away");
                else
                    m_server->dropConnections(kPush);
            });
            client.open(m_server->baseUrl(), kPush, kToken);
            QVERIFY(m_server->waitFor([&] { return client.connects == 1; }));
            QCOMPARE(open, 1);
            if (how == QLatin1String("push")) {
                QVERIFY(receive(client, 1));
                QCOMPARE(client.received.first()
                             .value(QStringLiteral("data"))
                             .toObject()
                             .value(QStringLiteral("resultType"))
                             .toInt(),
                         1);
            } else {
                QVERIFY(m_server->waitFor([&] { return client.disconnects == 1; }));
                // The close code is checked for an orderly close; for a drop the test asks just
                // that the client sees the end.
                if (how == QLatin1String("close"))
                    QCOMPARE(int(client.socket.closeCode()), 4000);
            }
        }
    }

    void pushesAndRepliesShareTheConnectionWithoutLoss()
    {
        auto client = connected(kChat);
        QVERIFY(client);
        client->send(typed("START"));
        // Sent without waiting in between, so the answers, each of several pieces, and the pushes
        // compete for one connection.
        constexpr int kQuestions = 20;
        constexpr int kPushes = 300;
        for (int i = 0; i < kQuestions; ++i)
            client->send(typed("RESULT", { { QStringLiteral("message"), QString::number(i) } }));
        for (int i = 0; i < kPushes; ++i)
            m_server->push(kChat, message({ { QStringLiteral("push"), i } }));
        // Pushes carry no data object, so withStatus() passes over them and this counts finished
        // answers alone.
        QVERIFY(m_server->waitFor([&] {
            int finals = 0;
            for (const QJsonObject &chat : client->withStatus(QStringLiteral("CHAT")))
                finals += field(chat, "type") == QLatin1String("FIN") ? 1 : 0;
            return finals == kQuestions;
        }));
        // After the answers, the fence makes sure that the pushes have come through as well.
        QVERIFY(fence(*client));
        QList<int> pushed;
        for (const QJsonObject &object : client->received) {
            if (object.contains(QStringLiteral("push")))
                pushed.append(object.value(QStringLiteral("push")).toInt());
        }
        QCOMPARE(pushed.size(), kPushes);
        // Counting alone would miss a swap or a loss made up by a double, so each value has to
        // stand at its own place.
        for (int i = 0; i < kPushes; ++i)
            QCOMPARE(pushed.at(i), i);
    }

    void pushChannelAnswersHeartbeatsAndSummaries_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<QList<int>>("states");
        // Without setAnswerSummaries(true) the request is logged but gets no answer. With it, a
        // conversation gets state 1 and then 2, and an empty id gets -1 alone.
        QTest::newRow("not told to") << false << "st-9" << QList<int>();
        QTest::newRow("done") << true << "st-9" << QList<int>({ 1, 2 });
        QTest::newRow("no conversation") << true << "" << QList<int>({ -1 });
    }

    void pushChannelAnswersHeartbeatsAndSummaries()
    {
        QFETCH(bool, answers);
        QFETCH(QString, conversation);
        QFETCH(QList<int>, states);
        m_server->setAnswerSummaries(answers);
        auto client = connected(kPush);
        QVERIFY(client);
        client->send(typed("HEARTBEAT"));
        client->send(typed("START"));
        client->send(typed("GPT_SUMMARY", { { QStringLiteral("conversationId"), conversation } }));
        client->send(typed("HEARTBEAT"));
        // The two heartbeat answers and one more message come in each row, and one for each
        // expected state: 5 in the "done" row.
        QVERIFY(receive(*client, 3 + states.size()));
        QVERIFY(m_server->waitFor([&] { return m_server->wsMessages(kPush).size() == 4; }));
        QCOMPARE(client->withStatus(QStringLiteral("HEARTBEAT")).size(), 2);
        const QList<QJsonObject> summaries = client->withStatus(QStringLiteral("GPT_SUMMARY"));
        QCOMPARE(summaries.size(), states.size());
        for (int i = 0; i < states.size(); ++i)
            QCOMPARE(summaries.at(i).value(QStringLiteral("summaryStatus")).toInt(), states.at(i));
        // value(1) gives 0 when there is no second state, so the text is checked in the "done" row
        // alone.
        if (states.value(1) == 2)
            QVERIFY(field(summaries.at(1), "summary").contains(conversation));
    }

    void scriptedRepliesReplaceOrFollowTheDefault_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("instead") << true;
        QTest::newRow("after") << false;
    }

    void scriptedRepliesReplaceOrFollowTheDefault()
    {
        QFETCH(bool, replace);
        const QByteArray points = StandinWsReply::failure(30001, QStringLiteral("Points used up"));
        // The script applies to messages containing this text, so the HEARTBEAT sent first does
        // not set it off. Both scripted replies answer the one START.
        m_server->scriptWs(kSt, "\"type\":\"START\"", { points, points }, replace);
        auto client = connected(kSt);
        QVERIFY(client);
        client->send(typed("HEARTBEAT"));
        client->send(typed("START"));
        QVERIFY(receive(*client, replace ? 2 : 3));
        QVERIFY(m_server->waitFor([&] { return m_server->wsMessages(kSt).size() == 2; }));
        // When the script follows the default, the START answer takes index 0 and the scripted
        // replies stand at 1 and 2.
        const int first = replace ? 0 : 1;
        QCOMPARE(client->withStatus(QStringLiteral("START")).size(), replace ? 0 : 1);
        QCOMPARE(client->received.at(first).value(QStringLiteral("code")).toInt(), 30001);
        QCOMPARE(client->received.at(first + 1).value(QStringLiteral("msg")).toString(),
                 QStringLiteral("Points used up"));

        m_server->clearWsScripts();
        client->send(typed("START"));
        // Back to the default: one answer to START in the "instead" row, and two in the "after"
        // row, which already had one.
        QVERIFY(
            m_server->waitFor([&] { return client->withStatus(QStringLiteral("START")).size() == (replace ? 1 : 2); }));
    }

    // What the history list holds after START with the given saveFlag.
    QJsonArray historyAfterStart(bool save)
    {
        // Although it stands among the slots, Qt Test does not run this as a test, because it
        // takes an argument and returns a value.
        auto client = started(kSt, { { QStringLiteral("saveFlag"), save }, { QStringLiteral("transType"), 3 } });
        if (!client)
            return {};
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(m_server->baseUrl() + QStringLiteral("/api/translate/getTransHistoryList")));
        request.setRawHeader("access_token", kToken.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QNetworkReply *reply = network.post(request, QByteArray(R"({"pageNo":1,"pageSize":100,"searchText":""})"));
        // On a timeout the reply is left to the network manager, which is its parent and deletes
        // it on return.
        if (!m_server->waitFor([reply] { return reply->isFinished(); }))
            return {};
        // Only queues the deletion, so the body can still be read below.
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll())
            .object()
            .value(QStringLiteral("data"))
            .toObject()
            .value(QStringLiteral("records"))
            .toArray();
    }

    void stSavedConversationsJoinTheHistory()
    {
        // This START takes the id st-1 although nothing is saved, which is why the saved
        // conversation is st-2. The list is not empty even so, as the server brings records of its
        // own.
        const QJsonArray unsaved = historyAfterStart(false);
        QVERIFY(!unsaved.isEmpty());
        for (const QJsonValue &row : unsaved)
            QVERIFY(row.toObject().value(QStringLiteral("conversationId")).toString() != QStringLiteral("st-1"));

        const QJsonArray saved = historyAfterStart(true);
        // The two calls share one server, so the saved conversation is the whole difference. The
        // lists are limited to 100 rows, and the comparison holds while they stay below that.
        QCOMPARE(saved.size(), unsaved.size() + 1);
        // Newest first.
        QCOMPARE(saved.first().toObject().value(QStringLiteral("conversationId")).toString(), QStringLiteral("st-2"));
    }

    void stopIsPromptWithConnectionsOpen()
    {
        QNetworkAccessManager network;
        // One request is answered in full first, which shows that the server and this network
        // manager work together before the held one is sent.
        m_server->route(QStringLiteral("/api/ping"), [](const StandinRequest &) { return StandinReply::json(true); });
        QNetworkRequest request(QUrl(m_server->baseUrl() + QStringLiteral("/api/ping")));
        request.setRawHeader("access_token", kToken.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QNetworkReply *reply = network.post(request, QByteArray("{}"));
        QVERIFY(m_server->waitFor([reply] { return reply->isFinished(); }));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        reply->deleteLater();
        // A reply held back for 60 seconds, so a stop() that waited for it would go far beyond the
        // one second allowed.
        m_server->scriptReply(QStringLiteral("/api/held"), StandinReply::json(true).delayed(60000));
        request.setUrl(QUrl(m_server->baseUrl() + QStringLiteral("/api/held")));
        QNetworkReply *held = network.post(request, QByteArray("{}"));
        auto st = connected(kSt);
        auto push = connected(kPush);
        QVERIFY(st && push);
        // The held request has to have reached the server; otherwise stop() might find nothing
        // pending.
        QVERIFY(m_server->waitForRequest(QStringLiteral("/api/held")));

        QElapsedTimer clock;
        clock.start();
        m_server->stop();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!m_server->isRunning());
        // The server's count is zero as soon as stop() returns, without a wait, unlike the
        // clients' view below.
        QCOMPARE(m_server->connectionCount(), 0);

        // The clients learn of the end through their event loop, which the QTRY macros keep
        // running while they check.
        QTRY_COMPARE(st->disconnects, 1);
        QTRY_COMPARE(push->disconnects, 1);
        QTRY_VERIFY(held->isFinished());
        // The pending request must end as a failure, not with the reply that was being held back.
        QVERIFY(held->error() != QNetworkReply::NoError);
        delete held;

        // A stopped server can be started again. connected() asks for the base URL anew, and the
        // token from init() is still accepted.
        QVERIFY(m_server->start());
        auto again = connected(kChat);
        QVERIFY(again);
    }
};

// The moc output is included after the class because the class with Q_OBJECT is declared in this
// source file; Client has no signals or slots of its own and does without.
VORNELLE_TEST_MAIN_CORE(TestStandinWebSocket)
#include "tst_standinwebsocket.moc"
