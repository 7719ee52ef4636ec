/*
 * Runs the translation client against a test WebSocket service and checks both ends of the stream:
 * what the service received and what the client signalled. A test starts a stream, waits for the
 * conversation id that opens it, emits numbered frames on the capture objects and compares them
 * with the RESULT messages and the signals that follow. Replies are pushed from the service side,
 * and a later message in the same direction serves as proof that the earlier ones were handled.
 * The tests share one server, so a stream has to be gone before the next test begins.
 */
#include "aidebug.h"
#include "pcmtone.h"
#include "signallog.h"
#include "standinwsreply.h"
#include "streamingfixture.h"
#include "testmain.h"
#include "translationstream.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

const QString kSt = QString::fromLatin1(Translation::kPath);
// The quotes and the key belong to the pattern: it picks out the START request by a fragment of
// its JSON text, whatever languages and flags stand before it.
const QByteArray kStartRequest = QByteArrayLiteral("\"type\":\"START\"");

// Stands for the service's answer to START when a test has scripted the service to stay silent and
// wants to choose the moment itself.
QByteArray startReply(const QString &conversation)
{
    return StandinWsReply::result(QStringLiteral("START"),
                                  QJsonObject { { QStringLiteral("conversationId"), conversation } });
}

// The type is a JSON value rather than a string so that a test can also send a number there. The
// translation is derived from the source, "a" giving "[en] a", which lets a test write down both
// expected texts.
QByteArray tran(const QString &src, const QJsonValue &type)
{
    return StandinWsReply::result(QStringLiteral("TRAN"),
                                  QJsonObject { { QStringLiteral("src"), src },
                                                { QStringLiteral("dst"), QStringLiteral("[en] ") + src },
                                                { QStringLiteral("type"), type } });
}

// Collects the debug hub's lines, which arrive from the client's thread.
class HubView : public QObject
{
public:
    // The view is attached before the connection is made, and a test creates it before its stream,
    // so the connect line is the first one collected.
    HubView()
    {
        AiDebug::attachView(this);
        // With this object as context and a queued connection, the lambda runs on the thread the
        // view lives on. The list therefore needs no lock, but it grows only while that thread's
        // event loop runs, so a test has to wait for a line instead of reading it at once.
        QObject::connect(
            AiDebug::instance(), &AiDebug::addText, this, [this](const QString &line) { lines.append(line); },
            Qt::QueuedConnection);
    }
    // Detaches by passing null, so the hub is not left with the address of a view that has gone
    // out of scope.
    ~HubView() override { AiDebug::attachView(nullptr); }

    QStringList lines;
};

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name ending in _data. The helpers stand in the plain private section so that they are not run as
// tests themselves.
class TestTranslation : public QObject
{
    Q_OBJECT

private:
    StreamingFixture m_fixture;

    // Returns without waiting for the connection. Callers wait for a signal or a received message
    // before they rely on the stream.
    void start(TranslationStream &stream, bool guide = false, bool save = true, int transType = TransGeneral)
    {
        // Null devices: the captures end at once, and the test feeds their frames itself.
        stream.client.start(m_fixture.token, QStringLiteral("zh"), QStringLiteral("en"), save, guide,
                            QAudioDeviceInfo(), QAudioDeviceInfo(), QAudioDeviceInfo(), transType,
                            SystemLanguageEnglish);
    }

    // A stream the service has answered, so that frames go out.
    bool streaming(TranslationStream &stream, bool guide = false)
    {
        // The conversation id is signalled when the service answers START, and that answer is what
        // lets frames through. Frames fed before this returns true could be dropped.
        start(stream, guide);
        return stream.log.waitFor(QStringLiteral("sig_sendConversationId"));
    }

    // Messages the test thread posts to the client are handled in order: once
    // this CONFIG has arrived, so has everything fed before it.
    bool fence(TranslationStream &stream)
    {
        // Counted before the call, because a stream may have sent a CONFIG already: in streamOrder
        // one is there, so the fence waits for the second. The call also switches the assistant
        // off for the rest of the stream.
        const int before = m_fixture.types(kSt).count(QStringLiteral("CONFIG"));
        stream.client.configAssistant(false);
        return m_fixture.waitForType(kSt, QStringLiteral("CONFIG"), before + 1);
    }

    // Emits the capture's own signal, so the client sees these frames as recorded sound. The
    // second number is a count, not an end: from 3 with count 5 gives frames 3 to 7.
    void feed(TranslationStream &stream, quint32 from, quint32 count)
    {
        for (quint32 i = from; i < from + count; ++i)
            emit stream.client.loopCapture().audioInput(TranslationStream::frame(i));
    }

    // Waits for both ends: the second state change on the client's side and the close code on the
    // server's. After that the list of received messages is complete and can be compared as a
    // whole. The 2 counts from the start of the log, so this fits a stream object that has been
    // started once.
    bool stopped(TranslationStream &stream)
    {
        stream.client.stop();
        return stream.log.waitUntil([&] { return stream.log.arguments(QStringLiteral("stateChanged")).size() >= 2; })
            && m_fixture.server.waitFor([&] { return !m_fixture.server.wsCloseCodes(kSt).isEmpty(); });
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }

    void cleanup()
    {
        // The order matters. Many tests end with a stop that does not wait, so a FINISH may still
        // be on its way; messages are cleared once the connection count is zero, or it could show
        // up in the next test's list. The language is put back because startMessage changes it for
        // the whole process.
        m_fixture.server.clearWsScripts();
        QVERIFY(m_fixture.server.waitForConnectionCount(kSt, 0));
        m_fixture.server.clearWsMessages();
        SessionState::setLanguage(0);
    }

    // The texts are compared byte for byte, with the keys in the sorted order in which QJsonObject
    // writes them. Language 0 must give en_us and 1 must give zh_cn.
    void startMessage_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("guide");
        QTest::addColumn<int>("transType");
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("general, saved")
            << true << false << 2 << 0
            << QByteArray("{\"from\":\"zh\",\"guideFlag\":false,\"saveFlag\":true,\"systemLanguaue\":\"en_us\",\"to\":"
                          "\"en\",\"transType\":2,\"type\":\"START\"}");
        QTest::newRow("AI with assistant, Chinese interface")
            << false << true << 3 << 1
            << QByteArray("{\"from\":\"zh\",\"guideFlag\":true,\"saveFlag\":false,\"systemLanguaue\":\"zh_cn\",\"to\":"
                          "\"en\",\"transType\":3,\"type\":\"START\"}");
    }

    void startMessage()
    {
        QFETCH(bool, save);
        QFETCH(bool, guide);
        QFETCH(int, transType);
        QFETCH(int, language);
        QFETCH(QByteArray, text);
        // Set before the stream starts, since START carries it. The start helper passes the same
        // system language for both rows, so the zh_cn of the second row comes from this setting.
        SessionState::setLanguage(language);
        TranslationStream stream;
        start(stream, guide, save, transType);
        QVERIFY(m_fixture.waitForType(kSt, QStringLiteral("START")));
        // Comparing with a list of one also shows that START was not sent twice. The heartbeat
        // checked next has to come before it.
        QCOMPARE(m_fixture.payloads(kSt, QStringLiteral("START")), QList<QByteArray> { text });
        QCOMPARE(m_fixture.server.wsMessages(kSt).first().payload, QByteArray("{\"type\":\"HEARTBEAT\"}"));
        stream.client.stop();
    }

    void streamOrder()
    {
        // An empty list of replies keeps the service silent on START, which holds the stream in
        // the state between connected and answered until the test pushes the answer.
        m_fixture.server.scriptWs(kSt, kStartRequest, {});
        TranslationStream stream;
        start(stream);
        QVERIFY(stream.log.waitFor(QStringLiteral("stateChanged")));
        // State 0 reports the open connection and does not wait for the answer to START, which has
        // not been given at this point.
        QCOMPARE(stream.log.first(QStringLiteral("stateChanged")), QVariant(0));

        // Until the service answers START, frames go nowhere; CONFIG does go.
        feed(stream, 0, 3);
        stream.client.configAssistant(true);
        // This CONFIG was posted after the three frames, so once it has arrived they have been
        // dealt with. Without that wait the empty list below could merely mean that they were
        // still on their way.
        QVERIFY(m_fixture.server.waitForWsMessage(kSt, "\"guideFlag\":true,\"type\":\"CONFIG\""));
        QVERIFY(m_fixture.frames(kSt).isEmpty());

        m_fixture.server.push(kSt, startReply(QStringLiteral("conv-7")));
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendConversationId")));
        QCOMPARE(stream.log.first(QStringLiteral("sig_sendConversationId")), QVariant(QStringLiteral("conv-7")));
        feed(stream, 3, 5);
        QVERIFY(fence(stream));
        QVERIFY(stopped(stream));
        // Frames 8 to 10 come after the stop and must turn up neither at the service nor among the
        // signals.
        feed(stream, 8, 3);

        // The five RESULT messages are frames 3 to 7. The first CONFIG is the one sent before the
        // answer, the second comes from the fence, and FINISH is last because nothing may follow
        // it.
        QCOMPARE(m_fixture.types(kSt),
                 QStringList({ "HEARTBEAT", "START", "CONFIG", "RESULT", "RESULT", "RESULT", "RESULT", "RESULT",
                               "CONFIG", "FINISH" }));
        // 1000 is the WebSocket code for a normal closure, so the stop went through the closing
        // handshake instead of cutting the connection.
        QCOMPARE(m_fixture.server.wsCloseCodes(kSt), QList<int> { 1000 });
        QList<QByteArray> expected;
        for (quint32 i = 3; i < 8; ++i)
            expected.append(TranslationStream::frame(i));
        QCOMPARE(m_fixture.frames(kSt), expected);
        QCOMPARE(stream.signalledFrames(), expected);
        // The conversation is named before its first frame is handed on.
        const QStringList names = stream.log.names();
        QVERIFY(names.indexOf(QStringLiteral("sig_sendConversationId"))
                < names.indexOf(QStringLiteral("sig_sendAudioInputData")));
        QCOMPARE(stream.log.arguments(QStringLiteral("stateChanged")), QList<QVariantList>({ { 0 }, { 1 } }));
        QVERIFY(!stream.client.isRunning());
    }

    // Both ways of ending a stream get the same feed. They differ in what may be missing at the
    // service afterwards.
    void everySentFrameIsSignalledOnce_data()
    {
        QTest::addColumn<bool>("serviceCloses");
        QTest::newRow("stopped by the window") << false;
        QTest::newRow("closed by the service") << true;
    }

    // Ends a stream while another thread is still delivering frames, and checks that the signalled
    // frames run from 0 without a gap and match what the service received.
    void everySentFrameIsSignalledOnce()
    {
        QFETCH(bool, serviceCloses);
        TranslationStream stream;
        QVERIFY(streaming(stream));

        // A capture thread that keeps delivering while the stream ends: 20
        // times the real rate, yet slow enough for a sanitizer build on a
        // loaded machine to send each frame before the next (a backlog would
        // hold the stop past its bound, which ends the connection at once).
        std::atomic_bool feeding { true };
        // Written by the feeder and read by the test thread, hence atomic. The post-increment
        // numbers the first frame 0, so the value is also the count of frames taken for sending.
        std::atomic<quint32> fed { 0 };
        AudioLoop *capture = &stream.client.loopCapture();
        std::thread feeder([&] {
            while (feeding) {
                emit capture->audioInput(TranslationStream::frame(fed++));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        // Forty frames with a pause of at least 2 ms between them put the end in the middle of
        // steady traffic, not at its beginning.
        QVERIFY(m_fixture.server.waitFor([&] { return m_fixture.frames(kSt).size() >= 40; }));
        if (serviceCloses)
            m_fixture.server.closeConnections(kSt);
        else
            stream.client.stop();
        QVERIFY(stream.log.waitUntil([&] { return stream.log.count(QStringLiteral("stateChanged")) == 2; }));
        // The count is taken at the second state change while the feeder keeps running for another
        // 100 ms. If the client still accepted frames after reporting its end, the later count
        // would be higher.
        const int signalledAtEnd = stream.signalledFrames().size();
        QTest::qWait(100);
        feeding = false;
        feeder.join();
        QVERIFY(m_fixture.server.waitFor([&] { return !m_fixture.server.wsCloseCodes(kSt).isEmpty(); }));

        const QList<QByteArray> signalled = stream.signalledFrames();
        QCOMPARE(signalled.size(), signalledAtEnd);
        // Shows that frames really were offered after the end. Without this the unchanged count
        // would prove nothing.
        QVERIFY(int(fed) > signalled.size());
        // The first four bytes of a frame hold its number in little-endian order. Entry i must
        // carry number i, which rules out a lost, repeated or swapped frame.
        for (int i = 0; i < signalled.size(); ++i)
            QCOMPARE(qFromLittleEndian<quint32>(signalled.at(i).constData()), quint32(i));
        const QList<QByteArray> received = m_fixture.frames(kSt);
        if (serviceCloses) {
            // What was in flight when the service closed may be lost on the way,
            // but nothing reached it that the window did not get.
            QVERIFY(received.size() <= signalled.size());
            // The received frames must be an unbroken beginning of the signalled ones: with 50
            // signalled and 47 received, they have to be frames 0 to 46.
            QCOMPARE(received, signalled.mid(0, received.size()));
        } else {
            QCOMPARE(received, signalled);
            QCOMPARE(m_fixture.types(kSt).last(), QStringLiteral("FINISH"));
        }
    }

    // Only the text FIN makes a result final and is signalled as 1. MID, the unknown text DONE and
    // the number 1 are all signalled as 0, and their texts are still delivered.
    void resultsReachTheWindow()
    {
        TranslationStream stream;
        QVERIFY(streaming(stream));
        for (const QByteArray &message :
             { tran(QStringLiteral("a"), QStringLiteral("MID")), tran(QStringLiteral("ab"), QStringLiteral("FIN")),
               tran(QStringLiteral("x"), QStringLiteral("DONE")), tran(QStringLiteral("y"), 1),
               StandinWsReply::result(QStringLiteral("CG"), { { "message", "Say yes" }, { "type", "MID" } }),
               StandinWsReply::result(QStringLiteral("CG"), { { "message", "Say yes." }, { "type", "FIN" } }) })
            m_fixture.server.push(kSt, message);
        // The suggestions were pushed last, so the second one shows that the four translations
        // before it have been handled too.
        QVERIFY(stream.log.waitFor(QStringLiteral("conversationGuideReceived"), 2));
        QCOMPARE(stream.log.arguments(QStringLiteral("translationReceived")),
                 QList<QVariantList>(
                     { { "a", "[en] a", 0 }, { "ab", "[en] ab", 1 }, { "x", "[en] x", 0 }, { "y", "[en] y", 0 } }));
        QCOMPARE(stream.log.arguments(QStringLiteral("conversationGuideReceived")),
                 QList<QVariantList>({ { "Say yes", 0 }, { "Say yes.", 1 } }));
        stream.client.stop();
    }

    // Sends sound with a pause after the tone and leaves it to the service to find the end of the
    // sentence. The client passes on the interim results and then the final one.
    void speechIsSegmentedByTheService()
    {
        TranslationStream stream;
        QVERIFY(streaming(stream, true));
        const QByteArray pcm = PcmTone::silence(200) + PcmTone::tone(1000) + PcmTone::silence(600);
        // Cut into blocks of 1280 bytes. The last block may be shorter, because mid returns just
        // what is left.
        for (int at = 0; at < pcm.size(); at += 1280)
            emit stream.client.loopCapture().audioInput(pcm.mid(at, 1280));
        QVERIFY(stream.log.waitUntil([&] {
            const QList<QVariantList> results = stream.log.arguments(QStringLiteral("translationReceived"));
            return !results.isEmpty() && results.last().value(2).toInt() == 1;
        }));
        const QList<QVariantList> results = stream.log.arguments(QStringLiteral("translationReceived"));
        QCOMPARE(results.last(), QVariantList({ "segment 1", "[en] segment 1", 1 }));
        // The bound i + 1 leaves out the last result, which is the final one. Those before it, if
        // there are some, must be marked as interim.
        for (int i = 0; i + 1 < results.size(); ++i)
            QCOMPARE(results.at(i).value(2).toInt(), 0);
        // With the assistant on, the service follows the sentence with a suggestion.
        QVERIFY(stream.log.waitFor(QStringLiteral("conversationGuideReceived"), 2));
        QCOMPARE(stream.log.arguments(QStringLiteral("conversationGuideReceived")).last(),
                 QVariantList({ "Suggested reply to segment 1", 1 }));
        stream.client.stop();
    }

    // Frames from the second capture travel under the key selfAudio and are not signalled to the
    // window. Numbers 100 and 101 lie on both sides of frame 1, so a mix-up between the two
    // captures would show in either list.
    void ownVoiceGoesOutUnsignalled()
    {
        TranslationStream stream;
        QVERIFY(streaming(stream, true));
        emit stream.client.selfCapture().audioInput(TranslationStream::frame(100));
        feed(stream, 1, 1);
        emit stream.client.selfCapture().audioInput(TranslationStream::frame(101));
        QVERIFY(fence(stream));
        QCOMPARE(m_fixture.frames(kSt), QList<QByteArray> { TranslationStream::frame(1) });
        QCOMPARE(m_fixture.frames(kSt, QStringLiteral("selfAudio")),
                 QList<QByteArray>({ TranslationStream::frame(100), TranslationStream::frame(101) }));
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendAudioInputData")));
        // The fence proves arrival at the service, not the absence of a signal. The short wait
        // gives a wrongly signalled frame time to reach the log.
        QTest::qWait(20);
        QCOMPARE(stream.signalledFrames(), QList<QByteArray> { TranslationStream::frame(1) });
        stream.client.stop();
    }

    // Code 30001 goes to the recharge signal and the other codes to showMessage. An empty text
    // suppresses both, whatever the code.
    void failureCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("signal"); // empty: none
        QTest::newRow("points used up") << 30001 << "Your points are used up"
                                        << "ShowRechargePointsWindow";
        QTest::newRow("points used up, no text") << 30001 << ""
                                                 << "";
        QTest::newRow("login no longer valid") << 10000 << "Please sign in again"
                                               << "showMessage";
        QTest::newRow("signed in elsewhere, no text") << 20011 << ""
                                                      << "";
        QTest::newRow("any other") << 500 << "busy"
                                   << "showMessage";
        QTest::newRow("any other, no text") << 500 << ""
                                            << "";
    }

    void failureCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, msg);
        QFETCH(QString, signal);
        TranslationStream stream;
        QVERIFY(streaming(stream));
        m_fixture.server.push(kSt, StandinWsReply::failure(code, msg));
        // Handled after the failure, so once this translation is in the log the failure has had
        // its effect and the counts below are final.
        m_fixture.server.push(kSt, tran(QStringLiteral("after"), QStringLiteral("FIN")));
        QVERIFY(stream.log.waitFor(QStringLiteral("translationReceived")));
        // Both signals are added up, so a failure reported through the wrong one, or through both,
        // is caught as well.
        const int failures = stream.log.count(QStringLiteral("showMessage"))
            + stream.log.count(QStringLiteral("ShowRechargePointsWindow"));
        if (signal.isEmpty()) {
            QCOMPARE(failures, 0);
        } else {
            QCOMPARE(failures, 1);
            QCOMPARE(stream.log.first(signal), QVariant(msg));
        }
        // A failure changes no state: frames still go out.
        feed(stream, 0, 1);
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendAudioInputData")));
        stream.client.stop();
    }

    // Each row breaks the expected shape at a different depth: no JSON, no object, no data, or a
    // field of the wrong type. The code given as text must not pass for the number 30001.
    void badMessagesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("not JSON") << QByteArray("<html>502 Bad Gateway</html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("array") << QByteArray("[{\"code\":30001,\"msg\":\"x\"}]");
        QTest::newRow("no data") << QByteArray("{\"code\":0,\"msg\":\"ok\"}");
        QTest::newRow("data a text") << QByteArray("{\"code\":0,\"data\":\"TRAN\"}");
        QTest::newRow("status not a text")
            << QByteArray("{\"code\":0,\"data\":{\"status\":1,\"result\":{\"src\":\"x\"}}}");
        QTest::newRow("result a text") << QByteArray("{\"code\":0,\"data\":{\"status\":\"TRAN\",\"result\":\"x\"}}");
        QTest::newRow("suggestion without result") << QByteArray("{\"code\":0,\"data\":{\"status\":\"CG\"}}");
        QTest::newRow("unknown status") << QByteArray(
            "{\"code\":0,\"data\":{\"status\":\"SGRE\",\"result\":{\"audio\":\"AAAA\"}}}");
        QTest::newRow("code a text") << QByteArray("{\"code\":\"30001\",\"msg\":\"x\"}");
        QTest::newRow("cut short") << QByteArray("{\"code\":0,\"data\":{\"status\":\"TRAN\",\"result\":{\"src\":");
        QTest::newRow("huge") << QByteArray(8 * 1024 * 1024, '{');
    }

    void badMessagesChangeNothing()
    {
        QFETCH(QByteArray, message);
        TranslationStream stream;
        QVERIFY(streaming(stream));
        // Drops the signals from opening the stream, so the list of names below holds just what
        // the bad message and the good one after it caused.
        stream.log.clear();
        m_fixture.server.push(kSt, message);
        m_fixture.server.push(kSt, tran(QStringLiteral("after"), QStringLiteral("FIN")));
        QVERIFY(stream.log.waitFor(QStringLiteral("translationReceived")));
        QCOMPARE(stream.log.names(), QStringList { QStringLiteral("translationReceived") });
        QCOMPARE(stream.log.first(QStringLiteral("translationReceived")), QVariant(QStringLiteral("after")));
        // A frame that still goes out shows that the bad message has not closed the stream.
        feed(stream, 0, 1);
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendAudioInputData")));
        stream.client.stop();
    }

    void aHugeResultArrivesWhole()
    {
        TranslationStream stream;
        QVERIFY(streaming(stream));
        // At three bytes of UTF-8 per character this is 6 MiB, and the translation repeats it, so
        // the message is about twice that size.
        const QString text(2 * 1024 * 1024, QChar(0x4e2d));
        m_fixture.server.push(kSt, tran(text, QStringLiteral("FIN")));
        QVERIFY(stream.log.waitFor(QStringLiteral("translationReceived")));
        QCOMPARE(stream.log.first(QStringLiteral("translationReceived")).toString(), text);
        stream.client.stop();
    }

    void serviceCloseEndsTheStream()
    {
        TranslationStream stream;
        QVERIFY(streaming(stream));
        m_fixture.server.closeConnections(kSt);
        QVERIFY(stream.log.waitFor(QStringLiteral("stateChanged"), 2));
        QTRY_VERIFY(!stream.client.isRunning());
        // These frames fall between two streams. The signal log is not cleared, so the last
        // comparison also shows that they were neither signalled nor kept for the next
        // conversation.
        feed(stream, 0, 3);

        // The next stream is a conversation of its own.
        m_fixture.server.clearWsMessages();
        start(stream);
        // The log covers both streams, so the wait is for the second id. Index 1 then reads the
        // new one and the default reads the old one.
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendConversationId"), 2));
        QVERIFY(stream.log.first(QStringLiteral("sig_sendConversationId"), 1)
                != stream.log.first(QStringLiteral("sig_sendConversationId")));
        feed(stream, 10, 1);
        QVERIFY(fence(stream));
        QCOMPARE(m_fixture.frames(kSt), QList<QByteArray> { TranslationStream::frame(10) });
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendAudioInputData")));
        QCOMPARE(stream.signalledFrames(), QList<QByteArray> { TranslationStream::frame(10) });
        stream.client.stop();
    }

    // The answer to START opens the stream even if it names no conversation: the id is signalled
    // as an empty string and frames go out as usual.
    void startWithoutConversationId()
    {
        m_fixture.server.scriptWs(kSt, kStartRequest, { StandinWsReply::result(QStringLiteral("START")) });
        TranslationStream stream;
        start(stream);
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendConversationId")));
        QCOMPARE(stream.log.first(QStringLiteral("sig_sendConversationId")), QVariant(QString()));
        feed(stream, 0, 1);
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendAudioInputData")));
        stream.client.stop();
    }

    void trafficLinesKeepTheTokenOut()
    {
        HubView hub;
        TranslationStream stream;
        QVERIFY(streaming(stream));
        // The service echoes the token inside a result, so the receiving side of the log is tested
        // as well as the address.
        m_fixture.server.push(kSt, tran(QStringLiteral("echo ") + m_fixture.token, QStringLiteral("FIN")));
        QVERIFY(stream.log.waitFor(QStringLiteral("translationReceived")));
        feed(stream, 0, 2);
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendAudioInputData"), 2));
        QVERIFY(stopped(stream));
        // The lines arrive through the event loop and FINISH is the last one sent, so waiting for
        // it brings in the lines before it.
        QTRY_VERIFY(hub.lines.contains(QStringLiteral("Translation send:{\"type\":\"FINISH\"}")));

        const QStringList &lines = hub.lines;
        // The parameter name stays in the logged address while its value is cut off. In the
        // received message the token is replaced by three asterisks.
        QCOMPARE(lines.value(0),
                 QStringLiteral("Translation connect:ws://%1/service/v1/st?access_token=")
                     .arg(m_fixture.server.hostAndPort()));
        QCOMPARE(lines.value(1), QStringLiteral("Translation send:{\"type\":\"HEARTBEAT\"}"));
        QVERIFY(lines.value(2).startsWith(QStringLiteral("Translation send:{\"from\":\"zh\"")));
        QVERIFY(lines.contains(QStringLiteral("Translation receive:")
                               + QString::fromUtf8(tran(QStringLiteral("echo ***"), QStringLiteral("FIN")))));
        for (const QString &line : lines) {
            QVERIFY2(!line.contains(m_fixture.token), qPrintable(line));
            // Two frames went out in this stream, so a logged frame would be found here by its
            // audio key.
            QVERIFY2(!line.contains(QLatin1String("\"audio\"")), qPrintable(line));
        }
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestTranslation)
#include "tst_translation.moc"
