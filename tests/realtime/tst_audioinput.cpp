/*
 * Captures from a virtual microphone that hears what the tests play into its feed sink, and checks
 * what AudioInput lets through. The recorder attached to each capture keeps three traces: a level
 * for every frame judged, the frames passed on, and a soundPlay flag for every frame, with one
 * more false at the stop. The first tests check these traces against each other and against the
 * sound played. The later ones deal with starting and stopping: a second start, a stop without a
 * start, many quick cycles and a stop while the device does not answer.
 */
#include "audioinput.h"
#include "audiotestkit.h"
#include "framerecorder.h"
#include "pcmlevel.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QtTest>

#include <thread>

class TestAudioInput : public QObject
{
    Q_OBJECT

private:
    static QAudioDeviceInfo captureDevice(const QString &name)
    {
        return AudioTestKit::device(QAudio::AudioInput, name);
    }
    static QAudioDeviceInfo microphone() { return captureDevice(QString::fromLatin1(AudioTestKit::kMicSource)); }
    static QString micFeed() { return QString::fromLatin1(AudioTestKit::kMicFeedSink); }

    // Frames of the reference louder than digital silence: what a gate that
    // passes speech should let through.
    static int soundFrames(const QByteArray &pcm)
    {
        int count = 0;
        // Only whole frames count: a shorter tail is left out, so two and a half frames give at
        // most 2 and empty data gives 0.
        for (int at = 0; at + AudioCapture::kFrameBytes <= pcm.size(); at += AudioCapture::kFrameBytes) {
            if (PcmLevel::level(pcm.mid(at, AudioCapture::kFrameBytes)) > -70)
                ++count;
        }
        return count;
    }

private slots:
    void initTestCase()
    {
        VORNELLE_REQUIRE_PULSEAUDIO();
        QVERIFY(!microphone().isNull());
    }

    void judgesEveryFrameOfSilenceAndDropsIt()
    {
        RecordedCapture<AudioInput> mic;
        FrameRecorder &recorder = mic.recorder;
        QVERIFY(mic.start(microphone()));
        // Frames judged before the clock starts are taken off, so the time the device needs to
        // start does not distort the rate.
        const int before = recorder.levelCount();
        QElapsedTimer clock;
        clock.start();
        // Long enough that judging one frame per 41 ms would fall 4 frames behind.
        QTest::qWait(6000);
        const int judged = recorder.levelCount() - before;
        // Measured, because the wait may last longer than asked and the expected count has to
        // follow the real time.
        const qint64 elapsed = clock.elapsed();
        mic.stop();

        // A frame lasts 40 ms, so 6000 ms should give 150. At 41 ms a frame it would be about 146,
        // outside the tolerance of two.
        const double expected = elapsed / 40.0;
        QVERIFY2(qAbs(judged - expected) <= 2.0,
                 qPrintable(QStringLiteral("%1 frames judged in %2 ms").arg(judged).arg(elapsed)));
        QCOMPARE(recorder.frameCount(), 0);
        for (int level : recorder.levels())
            QCOMPARE(level, PcmLevel::kFloor);
        const QList<bool> plays = recorder.soundPlays();
        QCOMPARE(plays.size(), recorder.levelCount() + 1); // one per frame, one for the stop
        QVERIFY(!plays.contains(true));
    }

    void gate_data()
    {
        QTest::addColumn<QByteArray>("played");
        QTest::addColumn<bool>("isSpeech");
        const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog");
        QTest::newRow("speech at full level") << AudioTestKit::speech(sentence, -1.0) << true;
        QTest::newRow("speech at an ordinary level") << AudioTestKit::speech(sentence, -12.0) << true;
        QTest::newRow("soft speech") << AudioTestKit::speech(sentence, -20.0) << true;
        QTest::newRow("quiet room noise") << AudioTestKit::noise(1500, 20) << false;
        QTest::newRow("noise just below the gate") << AudioTestKit::noise(1500, 56) << false;
        QTest::newRow("digital silence") << AudioTestKit::silence(1500) << false;
    }

    void gate()
    {
        QFETCH(QByteArray, played);
        QFETCH(bool, isSpeech);
        // With nothing to play, the rows that expect no frames would pass without testing the
        // gate.
        QVERIFY(!played.isEmpty());

        RecordedCapture<AudioInput> mic;
        const FrameRecorder &recorder = mic.recorder;
        QVERIFY(mic.start(microphone()));
        QVERIFY(AudioTestKit::playInto(micFeed(), played));
        // Gives the end of the sound time to come through the microphone before the capture stops.
        QTest::qWait(300);
        mic.stop();

        const int passed = recorder.frameCount();
        for (const QByteArray &frame : recorder.frames())
            QCOMPARE(frame.size(), AudioCapture::kFrameBytes);
        // Each passed frame is followed by soundPlay(true), each dropped one by false.
        QCOMPARE(recorder.soundPlays().count(true), passed);
        // Every judged frame has a flag, so the dropped ones are the levels less the passed
        // frames, and the stop adds one false. With 50 judged and 30 passed there must be 30 true
        // and 21 false.
        QCOMPARE(recorder.soundPlays().count(false), recorder.levelCount() - passed + 1);
        if (isSpeech) {
            const int sound = soundFrames(played);
            // The gate may lose up to 15 percent of the sounding frames. The two extra allow for
            // capture frames that do not line up with those cut from the clip. For 60 sounding
            // frames, 51 to 62 may pass.
            QVERIFY2(passed >= sound * 85 / 100 && passed <= sound + 2,
                     qPrintable(QStringLiteral("%1 of %2 frames of speech passed").arg(passed).arg(sound)));
        } else {
            QCOMPARE(passed, 0);
        }
    }

    void secondStartKeepsTheRunningDevice()
    {
        RecordedCapture<AudioInput> mic;
        AudioInput &input = mic.capture;
        FrameRecorder &recorder = mic.recorder;
        const QByteArray tone = AudioTestKit::sine(600, 500.0, 8000);

        QVERIFY(mic.start(microphone()));
        // The microphone is already running, so this start must change nothing. The tone is played
        // only into the microphone's feed, so frames arriving here show that the first device is
        // still being read.
        input.StartMic(captureDevice(QStringLiteral("speaker.monitor")));
        QVERIFY(AudioTestKit::playInto(micFeed(), tone));
        QTRY_VERIFY_WITH_TIMEOUT(recorder.frameCount() >= 10, 3000);
        input.EndMic();

        // After a stop the next start takes its own device: the tone on the
        // microphone no longer reaches it.
        recorder.clear();
        QVERIFY(mic.start(captureDevice(QStringLiteral("speaker.monitor"))));
        QVERIFY(AudioTestKit::playInto(micFeed(), tone));
        QTest::qWait(200);
        input.EndMic();
        QCOMPARE(recorder.frameCount(), 0);
    }

    void endWhileIdleEmitsNothing()
    {
        RecordedCapture<AudioInput> mic;
        // A normal stop sends one soundPlay(false); without a running capture neither call may
        // send it.
        mic.capture.EndMic();
        mic.capture.release();
        QVERIFY(mic.recorder.soundPlays().isEmpty());
    }

    void startStopCyclesLeaveNothingOpen()
    {
        const QAudioDeviceInfo device = microphone();
        RecordedCapture<AudioInput> mic;
        AudioInput &input = mic.capture;
        FrameRecorder &recorder = mic.recorder;
        // The sound system's client thread comes with the first capture.
        QVERIFY(mic.start(device));
        input.EndMic();
        QTest::qWait(50); // a thread that has just finished may still be leaving
        const int threads = AudioTestKit::threadCount();
        const int streams = AudioTestKit::sourceOutputCount();
        for (int cycle = 0; cycle < 100; ++cycle) {
            recorder.clear();
            input.StartMic(device);
            // Ten of the hundred cycles wait until a frame has been judged. The others stop right
            // after the start, when the device may still be opening, so both cases are covered.
            if (cycle % 10 == 0)
                QTRY_VERIFY_WITH_TIMEOUT(recorder.levelCount() > 0, 5000);
            input.EndMic();
            // Checked without waiting: when the device answers, the worker must have ended by the
            // time EndMic() returns.
            QVERIFY(!input.isRunning());
        }
        // An upper bound, as the count may also fall below the one taken at the start, and with a
        // wait, as a finished thread can take a moment to go.
        QTRY_VERIFY_WITH_TIMEOUT(AudioTestKit::threadCount() <= threads, 1000);
        QCOMPARE(AudioTestKit::sourceOutputCount(), streams);
    }

    void endWhileTheDeviceRefuses()
    {
        // A suspended source keeps the sound system's open call waiting.
        const QString source = QString::fromLatin1(AudioTestKit::kMicSource);
        const int streams = AudioTestKit::sourceOutputCount();
        AudioTestKit::Suspension suspended(AudioTestKit::Suspension::Source, source);
        QVERIFY(suspended.isActive());
        RecordedCapture<AudioInput> mic;
        AudioInput &input = mic.capture;
        const FrameRecorder &recorder = mic.recorder;
        input.StartMic(microphone());
        // Gives the worker time to get into the open call, so that the stop meets it while it is
        // blocked.
        QTest::qWait(100);
        QElapsedTimer clock;
        clock.start();
        input.EndMic();
        // Read before the source is resumed, so that only the stop itself is timed.
        const qint64 took = clock.elapsed();
        suspended.end();
        // The stop may wait kStopWaitMs for the worker and must then return although the worker is
        // still blocked; 200 ms are added for scheduling.
        QVERIFY2(took < AudioCapture::kStopWaitMs + 200, qPrintable(QStringLiteral("stop took %1 ms").arg(took)));
        // The stop is announced exactly once, without waiting for the blocked worker to end.
        QCOMPARE(recorder.soundPlays(), QList<bool>() << false);
        // Once the device answers, the worker closes it and ends.
        QTRY_VERIFY_WITH_TIMEOUT(!input.isRunning(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(AudioTestKit::sourceOutputCount(), streams, 3000);
        // Checked after the worker has ended, so a device that opened late has had its chance to
        // pass a frame.
        QCOMPARE(recorder.frameCount(), 0);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestAudioInput)
#include "tst_audioinput.moc"
