#include "audiotestkit.h"
#include "framerecorder.h"
#include "signallog.h"
#include "streamingfixture.h"
#include "synthesishandler.h"
#include "testmain.h"
#include "translationstream.h"
#include "voicecompositor.h"

#include <QtTest>

namespace {

const QString kSt = QString::fromLatin1(Translation::kPath);
const QString kTts = QString::fromLatin1(VoiceCompositor::kPath);

QAudioDeviceInfo playback(const char *sink)
{
    return AudioTestKit::device(QAudio::AudioOutput, QString::fromLatin1(sink));
}

QAudioDeviceInfo microphone()
{
    return AudioTestKit::device(QAudio::AudioInput, QString::fromLatin1(AudioTestKit::kMicSource));
}

// A spoken sentence as the service's segmenter hears it: sound, then a pause
// long enough to end the segment. The pause is a quiet room, not digital
// silence, which the microphone's gate would keep from the service.
QByteArray sentence()
{
    // One second of tone, then 800 ms of faint noise.
    return AudioTestKit::sine(1000, 440.0, 8000) + AudioTestKit::noise(800, 200);
}

// Looks at the latest result alone, whose third argument is 1 when the segment is final. value(2)
// gives an invalid variant, read as 0, if there are fewer arguments.
bool finalResult(const SignalLog &log, const QString &signal)
{
    const QList<QVariantList> results = log.arguments(signal);
    return !results.isEmpty() && results.last().value(2).toInt() == 1;
}

} // namespace

// The audio clients on the test PulseAudio daemon's devices: the loopback of
// a playback device and a microphone fed through its sink, and AI Talk played
// into the virtual VoiceMeeter input.
class TestStreamingAudio : public QObject
{
    Q_OBJECT

private:
    StreamingFixture m_fixture;

    // Hands over the playback device and the microphone together, so that a test can choose or
    // switch the source with setInputType() without starting again.
    void startTranslation(TranslationStream &stream)
    {
        stream.client.start(m_fixture.token, QStringLiteral("en"), QStringLiteral("zh"), true, false,
                            playback(AudioTestKit::kSpeakerSink), microphone(), microphone(), TransGeneral,
                            SystemLanguageEnglish);
    }

private slots:
    void initTestCase()
    {
        VORNELLE_REQUIRE_PULSEAUDIO();
        QVERIFY(!microphone().isNull());
        QVERIFY(m_fixture.start());
    }

    void cleanup()
    {
        m_fixture.server.waitForConnectionCount(kSt, 0);
        m_fixture.server.waitForConnectionCount(kTts, 0);
        m_fixture.server.clearWsMessages();
    }

    void systemSoundIsTranslated()
    {
        TranslationStream stream;
        startTranslation(stream);
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendConversationId")));
        // No input type was set, so the client captures the system sound and leaves the microphone
        // alone.
        QVERIFY(stream.client.loopCapture().isRunning());
        QVERIFY(!stream.client.micCapture().isRunning());
        // Played into the speaker sink, whose loopback the client is capturing.
        QVERIFY(AudioTestKit::playInto(QString::fromLatin1(AudioTestKit::kSpeakerSink), sentence()));
        QVERIFY(stream.log.waitUntil([&] { return finalResult(stream.log, QStringLiteral("translationReceived")); }));
        QCOMPARE(stream.log.arguments(QStringLiteral("translationReceived")).last(),
                 QVariantList({ "segment 1", "[zh] segment 1", 1 }));

        stream.client.stop();
        QVERIFY(!stream.client.loopCapture().isRunning());
        // The close follows the audio on the same connection, so once its code is logged the
        // server has all the frames and the lists can be compared.
        QVERIFY(m_fixture.server.waitFor([&] { return !m_fixture.server.wsCloseCodes(kSt).isEmpty(); }));
        // The first state change belongs to the start, the second to the stop.
        QVERIFY(stream.log.waitFor(QStringLiteral("stateChanged"), 2));
        // The record's audio is exactly what the service got, in whole frames.
        const QList<QByteArray> signalled = stream.signalledFrames();
        // Guards the comparison below, which two empty lists would pass as well.
        QVERIFY(signalled.size() >= 40);
        QCOMPARE(m_fixture.frames(kSt), signalled);
        // 1280 bytes are 640 samples of 16 bits; a shorter last frame would fail here.
        for (const QByteArray &frame : signalled)
            QCOMPARE(frame.size(), 1280);
    }

    void sourceSwitchesWhileStreaming()
    {
        TranslationStream stream;
        AudioLoop &loop = stream.client.loopCapture();
        AudioInput &mic = stream.client.micCapture();
        startTranslation(stream);
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendConversationId")));
        QVERIFY(loop.isRunning() && !mic.isRunning());

        stream.client.setInputType(InputMicrophone);
        // Polled, because the change of source may take a moment; in the end exactly one of the
        // two captures runs.
        QTRY_VERIFY(mic.isRunning() && !loop.isRunning());
        // Choosing the current source again must neither stop it nor bring the other one back.
        stream.client.setInputType(InputMicrophone);
        QTest::qWait(100);
        QVERIFY(mic.isRunning() && !loop.isRunning());

        // The conversation goes on, now with the microphone's sound.
        QVERIFY(AudioTestKit::playInto(QString::fromLatin1(AudioTestKit::kMicFeedSink), sentence()));
        QVERIFY(stream.log.waitUntil([&] { return finalResult(stream.log, QStringLiteral("translationReceived")); }));
        // Still the one id from the start: the switch kept the session instead of opening a new
        // one.
        QCOMPARE(stream.log.count(QStringLiteral("sig_sendConversationId")), 1);

        stream.client.setInputType(InputSystemSound);
        QTRY_VERIFY(loop.isRunning() && !mic.isRunning());
        stream.client.stop();
        // Checked without polling: both captures must have ended by the time stop() returns.
        QVERIFY(!loop.isRunning() && !mic.isRunning());
    }

    // The type set while the client is idle is remembered for the next start, for the first run as
    // well as for a second one on the same client.
    void inputTypeBeforeStartChoosesTheCapture()
    {
        TranslationStream stream;
        stream.client.setInputType(InputMicrophone);
        startTranslation(stream);
        QVERIFY(stream.log.waitFor(QStringLiteral("stateChanged")));
        QVERIFY(stream.client.micCapture().isRunning() && !stream.client.loopCapture().isRunning());
        stream.client.stop();

        stream.client.setInputType(InputSystemSound);
        startTranslation(stream);
        // The third change is the second start, after the first start and its stop.
        QVERIFY(stream.log.waitFor(QStringLiteral("stateChanged"), 3));
        QVERIFY(stream.client.loopCapture().isRunning() && !stream.client.micCapture().isRunning());
        stream.client.stop();
    }

    void serviceCloseStopsTheCapture()
    {
        TranslationStream stream;
        startTranslation(stream);
        QVERIFY(stream.log.waitFor(QStringLiteral("sig_sendConversationId")));
        QVERIFY(stream.client.loopCapture().isRunning());
        m_fixture.server.closeConnections(kSt);
        QVERIFY(stream.log.waitFor(QStringLiteral("stateChanged"), 2));
        QTRY_VERIFY(!stream.client.isRunning());
        QVERIFY(!stream.client.loopCapture().isRunning());
        // Taken after the capture has stopped; no further frame may be signalled during the wait
        // that follows.
        const int signalled = stream.signalledFrames().size();
        QTest::qWait(200);
        QCOMPARE(stream.signalledFrames().size(), signalled);
    }

    void aiTalkSpeaksIntoTheVirtualDevice()
    {
        // Listens on the virtual device before AI Talk starts, so that the beginning of the speech
        // cannot be missed.
        RecordedCapture<AudioLoop> listener;
        QVERIFY(listener.start(playback(AudioTestKit::kVoiceMeeterSink)));

        VoiceCompositor talk;
        talk.init();
        SignalLog log;
        log.record(&talk, &VoiceCompositor::stateChanged, QStringLiteral("stateChanged"));
        log.record(&talk, &VoiceCompositor::translationReceived, QStringLiteral("translationReceived"));
        // The 3 is used again for translatedText() and speech() below; the expected text and sound
        // match only if all of them agree.
        talk.start(m_fixture.token, QStringLiteral("zh"), 3, true, microphone(),
                   playback(AudioTestKit::kVoiceMeeterSink));
        QVERIFY(log.waitFor(QStringLiteral("stateChanged")));
        QTRY_VERIFY(talk.speechOutput().isOpen());
        QVERIFY(talk.micCapture().isRunning());

        // Discards what was recorded during the start, so that the search for the first loud
        // sample begins with this sentence.
        listener.recorder.clear();
        QVERIFY(AudioTestKit::playInto(QString::fromLatin1(AudioTestKit::kMicFeedSink), sentence()));
        QVERIFY(log.waitUntil([&] { return finalResult(log, QStringLiteral("translationReceived")); }));
        const QString spoken = SynthesisHandler::translatedText(3, 1);
        QCOMPARE(log.arguments(QStringLiteral("translationReceived")).last(), QVariantList({ "segment 1", spoken, 1 }));

        // The synthesised utterance plays on the virtual device as one piece.
        const QVector<qint16> reference = AudioTestKit::samples(SynthesisHandler::speech(spoken, 3));
        // Waits until the recording reaches 1600 samples past the end of the utterance, counted
        // from its first loud sample. Stopping earlier would cut off the tail and lower the
        // correlation.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QVector<qint16> heard = listener.heard();
                const int first = AudioTestKit::firstAbove(heard, 1000);
                return first >= 0 && heard.size() > first + reference.size() + 1600;
            },
            8000));
        const QVector<qint16> heard = listener.stop();
        // The reference may begin quietly too, so its own first loud sample is subtracted to find
        // where it starts in the recording.
        const int lag = AudioTestKit::firstAbove(heard, 1000) - AudioTestKit::firstAbove(reference, 1000);
        double correlation = 0.0;
        // The loud-sample estimate can be slightly off, so the best match is sought within 160
        // samples either way, never before the start of the recording.
        AudioTestKit::bestLag(heard, reference, qMax(0, lag - 160), lag + 160, &correlation);
        // Sound that has passed through a sound server need not be identical sample by sample, so
        // similarity is tested; gaps or repeated pieces would shift the rest and push the value
        // down.
        QVERIFY2(correlation > 0.8, qPrintable(QStringLiteral("correlation %1").arg(correlation)));

        talk.stop();
        QVERIFY(log.waitFor(QStringLiteral("stateChanged"), 2));
        QVERIFY(!talk.micCapture().isRunning());
        // The microphone has stopped by now, while the output may close a little later and is
        // therefore polled.
        QTRY_VERIFY(!talk.speechOutput().isOpen());
        talk.release();
    }

    void serviceCloseStopsCaptureAndOutput()
    {
        VoiceCompositor talk;
        talk.init();
        SignalLog log;
        log.record(&talk, &VoiceCompositor::stateChanged, QStringLiteral("stateChanged"));
        talk.start(m_fixture.token, QStringLiteral("zh"), 3, false, microphone(),
                   playback(AudioTestKit::kVoiceMeeterSink));
        QVERIFY(log.waitFor(QStringLiteral("stateChanged")));
        QTRY_VERIFY(talk.speechOutput().isOpen());
        m_fixture.server.closeConnections(kTts);
        QVERIFY(log.waitFor(QStringLiteral("stateChanged"), 2));
        // State 0 marks the start and 1 the end. Comparing the whole list also rules out a
        // repeated end signal.
        QCOMPARE(log.arguments(QStringLiteral("stateChanged")), QList<QVariantList>({ { 0 }, { 1 } }));
        QTRY_VERIFY(!talk.isRunning());
        QVERIFY(!talk.micCapture().isRunning());
        QTRY_VERIFY(!talk.speechOutput().isOpen());
        talk.release();
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestStreamingAudio)
#include "tst_streamingaudio.moc"
