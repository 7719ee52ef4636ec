/*
 * Plays known sounds into a PulseAudio sink and checks that AudioLoop captures them from that
 * sink's monitor whole, in order and in frames of fixed size. A RecordedCapture pairs the capture
 * with a FrameRecorder; a test starts it on a sink, plays, waits for the tail, stops, and compares
 * the samples with the reference by correlation. The captured sound starts at an unknown offset,
 * so that lag is found first and the later checks build on it. Other tests cover failed starts,
 * stops while idle or without data, and leaks over many cycles.
 */
#include "audioloop.h"
#include "audiotestkit.h"
#include "framerecorder.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QtTest>

// Qt Test calls a slot ending in _data first, and the slot of the same name then runs once for
// each row it added.
class TestAudioLoop : public QObject
{
    Q_OBJECT

private:
    static QAudioDeviceInfo playbackDevice(const QString &name)
    {
        return AudioTestKit::device(QAudio::AudioOutput, name);
    }

private slots:
    void initTestCase()
    {
        // Both checks sit in initTestCase() because Qt Test skips the remaining tests when it
        // fails, so a missing sink gives one clear error.
        VORNELLE_REQUIRE_PULSEAUDIO();
        QVERIFY(!playbackDevice(QString::fromLatin1(AudioTestKit::kSpeakerSink)).isNull());
    }

    void findEndpoint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sink");
        // An empty sink in a row means that no endpoint may be found. This first row relies on the
        // speaker sink being the default output.
        QTest::newRow("default device") << AudioLoop::kDefaultOutputDevice << AudioTestKit::kSpeakerSink;
        QTest::newRow("device name") << AudioTestKit::kVoiceMeeterSink << AudioTestKit::kVoiceMeeterSink;
        QTest::newRow("description") << AudioTestKit::kVoiceMeeterDescription << AudioTestKit::kVoiceMeeterSink;
        // Names must match in exact letter case, so the lower-case form finds nothing.
        QTest::newRow("name in other letter case")
            << QString::fromLatin1(AudioTestKit::kVoiceMeeterSink).toLower() << QString();
        QTest::newRow("a capture device") << QStringLiteral("speaker.monitor") << QString();
        QTest::newRow("empty name") << QString() << QString();
    }

    void findEndpoint()
    {
        QFETCH(QString, name);
        QFETCH(QString, sink);
        LoopbackCapture capture;
        const LoopbackCapture::Endpoint endpoint = AudioLoop::findEndpoint(capture, name);
        // A null QString equals an empty one here, so the rows without a sink require an endpoint
        // with an empty name.
        QCOMPARE(endpoint.name, sink);
        if (!sink.isEmpty())
            QCOMPARE(endpoint.source, sink + QStringLiteral(".monitor"));
    }

    void capturesWhatIsPlayed_data()
    {
        QTest::addColumn<QString>("sink");
        QTest::addColumn<QByteArray>("reference");
        // Sound starts and ends where the samples cross it; 0 where the
        // signal has no sharp edges to measure its length by.
        QTest::addColumn<int>("edge");
        QTest::newRow("sine on the default speaker")
            << AudioTestKit::kSpeakerSink << AudioTestKit::sine(2000, 440.0, 12000) << 2400;
        QTest::newRow("tone steps on the VoiceMeeter input")
            << AudioTestKit::kVoiceMeeterSink << AudioTestKit::toneSteps(12, 150, 10000) << 2000;
        // Without samples there would be no peak to derive a threshold from and nothing to
        // correlate, so empty speech fails here already.
        const QByteArray speech = AudioTestKit::speech(QStringLiteral("The quick brown fox jumps over the lazy dog"));
        QVERIFY(!speech.isEmpty());
        QTest::newRow("speech on the VoiceMeeter input") << AudioTestKit::kVoiceMeeterSink << speech << 0;
    }

    void capturesWhatIsPlayed()
    {
        QFETCH(QString, sink);
        QFETCH(QByteArray, reference);
        QFETCH(int, edge);

        RecordedCapture<AudioLoop> loop;
        const FrameRecorder &recorder = loop.recorder;
        QVERIFY(loop.start(playbackDevice(sink)));
        // Frames that came before the playback are left out of the pace check further down.
        const int framesBefore = recorder.frameCount();
        QVERIFY(AudioTestKit::playInto(sink, reference));
        QTest::qWait(300); // the tail is still on its way
        const QVector<qint16> captured = loop.stop();
        QVERIFY(!loop.capture.isRunning());

        const QList<QByteArray> frames = recorder.frames();
        for (const QByteArray &frame : frames)
            QCOMPARE(frame.size(), AudioCapture::kFrameBytes);
        QCOMPARE(recorder.levelCount(), frames.size());
        const QList<bool> plays = recorder.soundPlays();
        // Each frame reports true and the stop adds one closing false: 50 frames give 51 entries,
        // 50 of them true.
        QCOMPARE(plays.size(), frames.size() + 1);
        QCOMPARE(plays.count(true), frames.size());
        QCOMPARE(plays.last(), false);

        const int samplesPerFrame = AudioCapture::kFrameBytes / 2;
        const QVector<qint16> played = AudioTestKit::samples(reference);
        // While the sound played, frames kept coming at the device's pace.
        QVERIFY(frames.size() - framesBefore >= played.size() / samplesPerFrame);

        // Speech has no fixed level, so its threshold is a quarter of its own peak: a peak of 8000
        // gives 2000.
        const int threshold = edge > 0 ? edge : AudioTestKit::peak(reference) / 4;
        const int first = AudioTestKit::firstAbove(captured, threshold);
        const int playedFirst = AudioTestKit::firstAbove(played, threshold);
        QVERIFY2(first >= 0, "nothing of the played sound was captured");
        double correlation = 0;
        // The first loud samples give a rough offset, and the correlation refines it within 160
        // samples either way. With first at 5000 and playedFirst at 10, the lags from 4830 to 5150
        // are tried.
        const int guess = first - playedFirst;
        const int lag = AudioTestKit::bestLag(captured, played, guess - 160, guess + 160, &correlation);
        QVERIFY2(correlation > 0.95, qPrintable(QStringLiteral("correlation %1").arg(correlation)));
        // Also the bound for the loop below, which reads the capture up to lag + played.size().
        QVERIFY2(lag + played.size() <= captured.size(), "the capture ended before the sound did");

        // Every stretch sits where it was played: nothing lost, repeated or reordered.
        const int block = 4000;
        // The 32000 samples of the sine make 8 blocks. A remainder shorter than a block is covered
        // by the overall correlation only. One lag serves all blocks, so a gap or a repeat shows
        // up in every block after it.
        for (int from = 0; from + block <= played.size(); from += block) {
            const double local = AudioTestKit::correlationAt(captured, played, lag, from, block);
            QVERIFY2(
                local > 0.8,
                qPrintable(QStringLiteral("samples %1 to %2 correlate %3").arg(from).arg(from + block).arg(local)));
        }

        if (edge > 0) {
            // As long as what was played within one frame, in frames of 640 samples.
            const int last = AudioTestKit::lastAbove(captured, threshold);
            const int playedLast = AudioTestKit::lastAbove(played, threshold);
            QVERIFY2(qAbs((last - first) - (playedLast - playedFirst)) <= samplesPerFrame,
                     qPrintable(QStringLiteral("captured %1 samples of sound, played %2")
                                    .arg(last - first)
                                    .arg(playedLast - playedFirst)));
            // The sound need not start on a frame boundary, so it may touch one frame more than
            // its length fills. From sample 1000 to 33000 it touches frames 1 to 51, which is 51,
            // while 32000 samples fill 50.
            const int framesSpanned = last / samplesPerFrame - first / samplesPerFrame + 1;
            const int framesPlayed = (playedLast - playedFirst + samplesPerFrame - 1) / samplesPerFrame;
            QVERIFY2(qAbs(framesSpanned - framesPlayed) <= 1,
                     qPrintable(
                         QStringLiteral("%1 frames hold the sound, %2 expected").arg(framesSpanned).arg(framesPlayed)));
        }
    }

    void unknownDeviceEndsAtOnce()
    {
        RecordedCapture<AudioLoop> loop;
        // A capture device is no playback device: nothing to loop back.
        loop.capture.StartMic(AudioTestKit::device(QAudio::AudioInput, QString::fromLatin1(AudioTestKit::kMicSource)));
        // The start fails asynchronously, so the end is polled for.
        QTRY_VERIFY_WITH_TIMEOUT(!loop.capture.isRunning(), 3000);
        QCOMPARE(loop.recorder.frameCount(), 0);
        // Not even the closing false is sent when no frame ever came.
        QVERIFY(loop.recorder.soundPlays().isEmpty());
        // A failed start leaves the object ready for the next one.
        QVERIFY(loop.start(playbackDevice(QString::fromLatin1(AudioTestKit::kSpeakerSink))));
        loop.stop();
        QVERIFY(!loop.capture.isRunning());
    }

    void endWhileIdleEmitsNothing()
    {
        RecordedCapture<AudioLoop> loop;
        // Both ways to stop must be harmless on a capture that was never started.
        loop.capture.EndMic();
        loop.capture.release();
        QVERIFY(loop.recorder.soundPlays().isEmpty());
    }

    void startStopCyclesLeaveNothingOpen()
    {
        const QAudioDeviceInfo speaker = playbackDevice(QString::fromLatin1(AudioTestKit::kSpeakerSink));
        QTest::qWait(50); // a thread that has just finished may still be leaving
        // The baselines are taken before the loop exists, so whatever it opens and fails to close
        // counts as a surplus.
        const int threads = AudioTestKit::threadCount();
        const int streams = AudioTestKit::sourceOutputCount();
        AudioLoop loop;
        loop.init();
        FrameRecorder recorder;
        recorder.attach(&loop);
        for (int cycle = 0; cycle < 100; ++cycle) {
            loop.StartMic(speaker);
            // Only every tenth cycle waits for a frame. The others stop right after the start,
            // when it may still be under way.
            if (cycle % 10 == 0)
                QTRY_VERIFY_WITH_TIMEOUT(recorder.frameCount() > 0, 5000);
            loop.EndMic();
            QVERIFY(!loop.isRunning());
            // Without this, frames of an earlier cycle would satisfy the next wait for a first
            // frame.
            recorder.clear();
        }
        QTRY_VERIFY_WITH_TIMEOUT(AudioTestKit::threadCount() <= threads, 1000);
        QCOMPARE(AudioTestKit::sourceOutputCount(), streams);
    }

    void endWhileTheDeviceDeliversNothing()
    {
        const QString sink = QString::fromLatin1(AudioTestKit::kSpeakerSink);
        // The sink is suspended before the capture starts, so the stop has to work without a frame
        // arriving to wake anything.
        AudioTestKit::Suspension suspended(AudioTestKit::Suspension::Sink, sink);
        QVERIFY(suspended.isActive());
        AudioLoop loop;
        loop.init();
        loop.StartMic(playbackDevice(sink));
        QTest::qWait(200);
        QElapsedTimer clock;
        clock.start();
        loop.EndMic();
        // The time is read before the sink resumes, so that returning audio cannot help the stop
        // along.
        const qint64 took = clock.elapsed();
        suspended.end();
        QVERIFY2(took < AudioCapture::kStopWaitMs, qPrintable(QStringLiteral("stop took %1 ms").arg(took)));
        QVERIFY(!loop.isRunning());
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestAudioLoop)
#include "tst_audioloop.moc"
