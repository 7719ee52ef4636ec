/*
 * Runs the voice client against a test service that takes text or microphone frames and returns
 * recognised text and pieces of synthesised sound. Talk joins a client to a signal log, and the
 * log of the output signal stands in for a loudspeaker. A test starts a session, pushes replies,
 * uses a fence to know that they have been handled, and compares the utterances that were played.
 * The server is shared, so a session must be closed before the next test reads its messages.
 */
#include "pcmtone.h"
#include "signallog.h"
#include "standinwsreply.h"
#include "streamingfixture.h"
#include "synthesishandler.h"
#include "testmain.h"
#include "voicecompositor.h"

#include <QtTest>

namespace {

const QString kTts = QString::fromLatin1(VoiceCompositor::kPath);

// Builds one piece of an utterance, with the sound as base64 text. MID announces more to come and
// FIN completes the utterance.
QByteArray piece(const QByteArray &pcm, const QString &type)
{
    return StandinWsReply::result(QStringLiteral("SGRE"),
                                  QJsonObject { { "audio", QString::fromLatin1(pcm.toBase64()) }, { "type", type } });
}

// The translation is the source in capitals, "ni hao" giving "NI HAO", so a swap of the two texts
// would be noticed.
QByteArray tran(const QString &src, const QString &type)
{
    return StandinWsReply::result(QStringLiteral("TRAN"),
                                  QJsonObject { { "src", src }, { "dst", src.toUpper() }, { "type", type } });
}

} // namespace

class TestVoiceCompositor : public QObject
{
    Q_OBJECT

private:
    StreamingFixture m_fixture;

    // The destructor body releases the client while the log still exists. Members are then
    // destroyed in reverse order, the log before the client it listens to, so keep the client
    // declared first.
    struct Talk
    {
        Talk()
        {
            client.init();
            log.record(&client, &VoiceCompositor::stateChanged, QStringLiteral("stateChanged"));
            log.record(&client, &VoiceCompositor::translationReceived, QStringLiteral("translationReceived"));
            log.record(&client, &VoiceCompositor::showMessage, QStringLiteral("showMessage"));
            log.record(&client, &VoiceCompositor::ShowRechargePointsWindow, QStringLiteral("ShowRechargePointsWindow"));
            // What goes to the output device, one entry per utterance.
            log.record(&client.speechOutput(), &AudioOutput::write_output_data, QStringLiteral("played"));
        }
        ~Talk() { client.release(); }

        // Returns the sound blocks handed to the output, in order. Since an utterance is one
        // entry, the length of the list is the number of utterances played.
        QList<QByteArray> played() const
        {
            QList<QByteArray> blocks;
            for (const QVariantList &arguments : log.arguments(QStringLiteral("played")))
                blocks.append(arguments.value(0).toByteArray());
            return blocks;
        }

        VoiceCompositor client;
        SignalLog log;
    };

    bool started(Talk &talk, int speaker = 12, bool autoSend = true)
    {
        // A Talk may be started more than once, so the wait is for one more state change than
        // there were. After a full first session the log holds two, and the second start waits for
        // the third.
        const int before = talk.log.count(QStringLiteral("stateChanged"));
        // Null devices: nothing is captured or played; what would be played is in the log.
        talk.client.start(m_fixture.token, QStringLiteral("zh"), speaker, autoSend, QAudioDeviceInfo(),
                          QAudioDeviceInfo());
        return talk.log.waitFor(QStringLiteral("stateChanged"), before + 1)
            && m_fixture.waitForType(kTts, QStringLiteral("START"),
                                     m_fixture.types(kTts).count(QStringLiteral("START")));
    }

    bool stopped(Talk &talk)
    {
        // Waits for the client's side alone. A test that looks at FINISH or the close code has to
        // wait for the server as well.
        const int before = talk.log.count(QStringLiteral("stateChanged"));
        talk.client.stop();
        return talk.log.waitFor(QStringLiteral("stateChanged"), before + 1);
    }

    // A result the client handles after everything pushed before it.
    bool fence(Talk &talk)
    {
        // The result pushed here is logged like a real one, so a test that compares the whole list
        // of translations has to count it in.
        const int before = talk.log.count(QStringLiteral("translationReceived"));
        m_fixture.server.push(kTts, tran(QStringLiteral("fence"), QStringLiteral("FIN")));
        return talk.log.waitUntil([&] {
            const QList<QVariantList> results = talk.log.arguments(QStringLiteral("translationReceived"));
            return results.size() > before && results.last().value(0) == QStringLiteral("fence");
        });
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }

    void cleanup()
    {
        // The connection must be gone before the messages are cleared, or a late FINISH would be
        // counted in the next test.
        QVERIFY(m_fixture.server.waitForConnectionCount(kTts, 0));
        m_fixture.server.clearWsMessages();
    }

    void startMessage()
    {
        Talk talk;
        QVERIFY(started(talk, 12, true));
        QCOMPARE(m_fixture.payloads(kTts, QStringLiteral("START")),
                 QList<QByteArray> { "{\"from\":\"zh\",\"isAutoSend\":true,\"systemLanguaue\":\"en_us\",\"ttsSpeaker\":"
                                     "12,\"type\":\"START\"}" });
        QCOMPARE(m_fixture.types(kTts).first(), QStringLiteral("HEARTBEAT"));
        QVERIFY(stopped(talk));
        // The close code is recorded at the end of the connection, so after this wait FINISH has
        // arrived and the list of types is complete.
        QVERIFY(m_fixture.server.waitFor([&] { return !m_fixture.server.wsCloseCodes(kTts).isEmpty(); }));
        QCOMPARE(m_fixture.types(kTts).last(), QStringLiteral("FINISH"));
        QCOMPARE(m_fixture.server.wsCloseCodes(kTts), QList<int> { 1000 });
        QCOMPARE(talk.log.arguments(QStringLiteral("stateChanged")), QList<QVariantList>({ { 0 }, { 1 } }));
    }

    void anUtterancePlaysOnceComplete()
    {
        Talk talk;
        QVERIFY(started(talk));
        const QByteArray a = PcmTone::tone(100, 300), b = PcmTone::tone(100, 400), c = PcmTone::tone(50, 500);
        m_fixture.server.push(kTts, piece(a, QStringLiteral("MID")));
        m_fixture.server.push(kTts, piece(b, QStringLiteral("MID")));
        QVERIFY(fence(talk));
        // After the fence both MID pieces have been handled, so an empty list means that they are
        // being held back and not that they are late.
        QVERIFY(talk.played().isEmpty());
        m_fixture.server.push(kTts, piece(c, QStringLiteral("FIN")));
        QVERIFY(talk.log.waitFor(QStringLiteral("played")));
        // One block, joined in order of arrival. The three tones differ, so a lost or swapped
        // piece would change the bytes.
        QCOMPARE(talk.played(), QList<QByteArray> { a + b + c });
        QVERIFY(stopped(talk));
    }

    // Switching the output off discards the held piece a, and the FIN piece that arrives meanwhile
    // is dropped too. After switching on again only the new b may play: a + b would mean that a
    // was kept, and two entries that the dropped b was played later.
    void switchedOffDropsTheArrivingUtterance()
    {
        Talk talk;
        QVERIFY(started(talk));
        const QByteArray a = PcmTone::tone(100, 300), b = PcmTone::tone(100, 400);
        m_fixture.server.push(kTts, piece(a, QStringLiteral("MID")));
        QVERIFY(fence(talk));
        talk.client.setPlayEnabled(false);
        QVERIFY(!talk.client.speechOutput().isPlayEnabled());
        m_fixture.server.push(kTts, piece(b, QStringLiteral("FIN")));
        QVERIFY(fence(talk));
        talk.client.setPlayEnabled(true);
        m_fixture.server.push(kTts, piece(b, QStringLiteral("FIN")));
        QVERIFY(talk.log.waitFor(QStringLiteral("played")));
        QCOMPARE(talk.played(), QList<QByteArray> { b });
        QVERIFY(stopped(talk));
    }

    void anUnfinishedUtteranceDoesNotOpenTheNextSession()
    {
        Talk talk;
        QVERIFY(started(talk));
        // Left without a FIN on purpose. If stopping did not empty the buffer, this tone would be
        // played in front of the next session's first utterance.
        m_fixture.server.push(kTts, piece(PcmTone::tone(200, 300), QStringLiteral("MID")));
        QVERIFY(fence(talk));
        QVERIFY(stopped(talk));

        QVERIFY(started(talk));
        const QByteArray next = PcmTone::tone(100, 600);
        m_fixture.server.push(kTts, piece(next, QStringLiteral("FIN")));
        QVERIFY(talk.log.waitFor(QStringLiteral("played")));
        QCOMPARE(talk.played(), QList<QByteArray> { next });
        QVERIFY(stopped(talk));
    }

    void aPieceThatIsNotSoundChangesNothing()
    {
        Talk talk;
        QVERIFY(started(talk));
        const QByteArray a = PcmTone::tone(100, 300), b = PcmTone::tone(100, 400);
        m_fixture.server.push(kTts, piece(a, QStringLiteral("MID")));
        // Marked FIN, yet it must not complete the utterance. Were it accepted as an empty last
        // piece, a would be played alone, and the a + b expected at the end would not come.
        m_fixture.server.push(
            kTts, StandinWsReply::result(QStringLiteral("SGRE"), { { "audio", "**not base64**" }, { "type", "FIN" } }));
        m_fixture.server.push(kTts,
                              StandinWsReply::result(QStringLiteral("SGRE"),
                                                     { { "audio", QString::fromUtf8("中文") }, { "type", "FIN" } }));
        // Here the result is a text where an object is expected, so there is neither sound nor a
        // type to read.
        m_fixture.server.push(kTts, StandinWsReply::data({ { "status", "SGRE" }, { "result", "AAAA" } }));
        QVERIFY(fence(talk));
        QVERIFY(talk.played().isEmpty());
        m_fixture.server.push(kTts, piece(b, QStringLiteral("FIN")));
        QVERIFY(talk.log.waitFor(QStringLiteral("played")));
        QCOMPARE(talk.played(), QList<QByteArray> { a + b });
        QVERIFY(stopped(talk));
    }

    void typedTextIsSpoken()
    {
        Talk talk;
        QVERIFY(started(talk, 7));
        talk.client.sendText(QStringLiteral("Good morning"));
        // An empty text is sent like any other and appears as a RESULT with an empty message, but
        // it adds no utterance to the ones expected.
        talk.client.sendText(QString());
        QVERIFY(talk.log.waitFor(QStringLiteral("played")));
        QCOMPARE(m_fixture.payloads(kTts, QStringLiteral("RESULT")),
                 QList<QByteArray>({ "{\"isSend\":true,\"message\":\"Good morning\",\"type\":\"RESULT\"}",
                                     "{\"isSend\":true,\"message\":\"\",\"type\":\"RESULT\"}" }));
        // The expected sound is computed with speaker 7, the number given at the start, so a
        // client that sent another speaker would fail here.
        QCOMPARE(talk.played(), QList<QByteArray> { SynthesisHandler::speech(QStringLiteral("Good morning"), 7) });
        QVERIFY(stopped(talk));
    }

    void nothingIsSentOutsideTheConnection()
    {
        Talk talk;
        // Before the connection opens and after it closed: dropped, now and later.
        talk.client.sendText(QStringLiteral("too early"));
        // The fill byte tells the frames apart: 0x11 before the connection, 0x22 during it and
        // 0x33 after it. Only the middle one may arrive.
        emit talk.client.micCapture().audioInput(QByteArray(1280, '\x11'));
        QVERIFY(started(talk));
        emit talk.client.micCapture().audioInput(QByteArray(1280, '\x22'));
        QVERIFY(stopped(talk));
        talk.client.sendText(QStringLiteral("too late"));
        emit talk.client.micCapture().audioInput(QByteArray(1280, '\x33'));
        QVERIFY(m_fixture.server.waitFor([&] { return !m_fixture.server.wsCloseCodes(kTts).isEmpty(); }));
        // The single RESULT is the 0x22 frame. The early text would appear as another one if it
        // had been queued for the connection.
        QCOMPARE(m_fixture.types(kTts), QStringList({ "HEARTBEAT", "START", "RESULT", "FINISH" }));
        QCOMPARE(m_fixture.frames(kTts), QList<QByteArray> { QByteArray(1280, '\x22') });
    }

    // With a text, 30001 goes to the recharge signal and 20011 to showMessage. The two failures
    // without a text, 30001 and 500, must leave no trace in either list.
    void resultsAndFailures()
    {
        Talk talk;
        QVERIFY(started(talk));
        m_fixture.server.push(kTts, tran(QStringLiteral("ni hao"), QStringLiteral("MID")));
        m_fixture.server.push(kTts, tran(QStringLiteral("ni hao ma"), QStringLiteral("FIN")));
        m_fixture.server.push(kTts, StandinWsReply::failure(30001, QStringLiteral("Points used up")));
        m_fixture.server.push(kTts, StandinWsReply::failure(30001, QString()));
        m_fixture.server.push(kTts, StandinWsReply::failure(20011, QStringLiteral("Signed in elsewhere")));
        m_fixture.server.push(kTts, StandinWsReply::failure(500, QString()));
        QVERIFY(fence(talk));
        QCOMPARE(talk.log.arguments(QStringLiteral("translationReceived")),
                 QList<QVariantList>(
                     { { "ni hao", "NI HAO", 0 }, { "ni hao ma", "NI HAO MA", 1 }, { "fence", "FENCE", 1 } }));
        QCOMPARE(talk.log.arguments(QStringLiteral("ShowRechargePointsWindow")),
                 QList<QVariantList> { { "Points used up" } });
        QCOMPARE(talk.log.arguments(QStringLiteral("showMessage")), QList<QVariantList> { { "Signed in elsewhere" } });
        QVERIFY(stopped(talk));
    }

    void serviceCloseEndsTheSession()
    {
        Talk talk;
        QVERIFY(started(talk));
        m_fixture.server.closeConnections(kTts);
        // The second state change comes without a call to stop. The client then has to end the
        // session itself, with the microphone stopped and the output closed.
        QVERIFY(talk.log.waitFor(QStringLiteral("stateChanged"), 2));
        QTRY_VERIFY(!talk.client.isRunning());
        QVERIFY(!talk.client.micCapture().isRunning());
        QVERIFY(!talk.client.speechOutput().isOpen());
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestVoiceCompositor)
#include "tst_voicecompositor.moc"
