/*
 * Feeds generated sound to an AudioOutput and judges it by what a loopback capture of the sink
 * hears, not by what the output reports. A test starts a Listener first, opens the output, writes
 * pieces, and then examines the span and the order of the recorded samples. The numbers rest on 16
 * samples, or 32 bytes, per millisecond. Further tests look at the worker that does the writing:
 * whether a stalled device holds it, whether an end or a release frees it, and whether repeated
 * cycles leave threads or streams behind.
 */
#include "audioloop.h"
#include "audiooutput.h"
#include "audiotestkit.h"
#include "framerecorder.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>

namespace {

// What a playback device plays, as the loopback capture hears it.
class Listener : public RecordedCapture<AudioLoop>
{
public:
    explicit Listener(const QString &sink)
        : m_device(AudioTestKit::device(QAudio::AudioOutput, sink))
    {
    }

    // Hides the base class's start(), which takes a device, so that a Listener stays bound to the
    // sink it was built with.
    bool start() { return RecordedCapture<AudioLoop>::start(m_device); }

private:
    QAudioDeviceInfo m_device;
};

// Span from the first to the last sample above the threshold, both included, with any silence
// between them counted in. First at 100 and last at 1699 give 1600; a recording that never gets
// that loud gives 0.
int soundLength(const QVector<qint16> &s, int threshold)
{
    const int first = AudioTestKit::firstAbove(s, threshold);
    return first < 0 ? 0 : AudioTestKit::lastAbove(s, threshold) - first + 1;
}

// Opening happens asynchronously, so this runs the event loop for up to 3 s and returns false if
// the device is not open by then.
bool opened(AudioOutput &output, const QString &sink)
{
    output.init();
    output.StartSpeaker(AudioTestKit::device(QAudio::AudioOutput, sink));
    return QTest::qWaitFor([&output] { return output.isOpen(); }, 3000);
}

// Whether the worker handles events, i.e. no write holds it.
bool workerAnswers(AudioOutput &output, int timeoutMs)
{
    // Shared with the queued call, because that call may run long after this function has timed
    // out and returned; a flag on the stack would be gone by then.
    auto answered = std::make_shared<std::atomic_bool>(false);
    QMetaObject::invokeMethod(
        &output, [answered] { *answered = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    // Waits in short turns that keep the test's own event loop running.
    while (!*answered && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return *answered;
}

} // namespace

class TestAudioOutput : public QObject
{
    Q_OBJECT

private:
    static QString voiceMeeter() { return QString::fromLatin1(AudioTestKit::kVoiceMeeterSink); }
    static QString speaker() { return QString::fromLatin1(AudioTestKit::kSpeakerSink); }
    static QAudioDeviceInfo playbackDevice(const QString &name)
    {
        return AudioTestKit::device(QAudio::AudioOutput, name);
    }

private slots:
    void initTestCase()
    {
        VORNELLE_REQUIRE_PULSEAUDIO();
        QVERIFY(!playbackDevice(voiceMeeter()).isNull());
    }

    void playsWholeAndInOrder()
    {
        Listener listener(voiceMeeter());
        QVERIFY(listener.start());
        AudioOutput output;
        QVERIFY(opened(output, voiceMeeter()));

        // Synthesised speech comes in pieces of any length, odd ones too.
        const QByteArray sent = AudioTestKit::toneSteps(16, 120, 10000);
        // Odd lengths make samples straddle two pieces. One round of the seven is 10032 bytes, so
        // the 61440 bytes of sound take six full rounds, then 700 and a last 548.
        const int pieces[] = { 700, 1280, 3, 5001, 2048, 999, 1 };
        for (int at = 0, i = 0; at < sent.size(); ++i) {
            // mid() returns no more than what is left, so the last piece comes out short and the
            // loop ends exactly at the end of the data.
            const QByteArray piece = sent.mid(at, pieces[i % 7]);
            output.writeData(piece);
            at += piece.size();
        }
        // The playing time of 61440 bytes is 1920 ms; the 800 ms on top are for buffering and the
        // way through the sound server.
        QTest::qWait(sent.size() / 32 + 800);
        const QVector<qint16> heard = listener.stop();
        output.release();
        QVERIFY(!output.isRunning());

        const QVector<qint16> played = AudioTestKit::samples(sent);
        const int threshold = 2000;
        const int first = AudioTestKit::firstAbove(heard, threshold);
        QVERIFY2(first >= 0, "nothing arrived");
        const int guess = first - AudioTestKit::firstAbove(played, threshold);
        double correlation = 0;
        const int lag = AudioTestKit::bestLag(heard, played, guess - 160, guess + 160, &correlation);
        // Each step is heard, in order. A loaded machine may stall the sound
        // server for a moment, which delays what follows but must not drop
        // or reorder it: the lag of each step may only grow, by at most 100 ms.
        // The best lag at or after `after` for `length` samples from `from`.
        const auto follow = [&](int from, int length, int after, int *found) {
            double best = -1;
            *found = after;
            // Tries lags in steps of 4 samples, a quarter of a millisecond, over 1600 samples or
            // 100 ms. It keeps the best and leaves early once the match is almost perfect.
            for (int candidate = after; candidate <= after + 1600; candidate += 4) {
                const double c = AudioTestKit::correlationAt(heard, played, candidate, from, length);
                if (c > best) {
                    best = c;
                    *found = candidate;
                }
                if (c > 0.98)
                    break;
            }
            return best;
        };
        // Carries the lag from step to step. Each search starts at the lag found before it, so a
        // tone heard too early finds no match and fails.
        int previousLag = lag;
        // 1920 samples are exactly one step of 120 ms, so the 30720 samples give 16 rounds with
        // nothing left over.
        for (int from = 0; from + 1920 <= played.size(); from += 1920) {
            int localLag = previousLag;
            double local = follow(from, 1920, previousLag, &localLag);
            if (local <= 0.9) {
                // A stall inside the step splits it: each half must still be
                // heard whole, the second no earlier than the first.
                int firstLag = previousLag;
                const double first = follow(from, 960, previousLag, &firstLag);
                // The search for the second half starts at the lag of the first and leaves its own
                // in localLag, from which the next step goes on.
                const double second = follow(from + 960, 960, firstLag, &localLag);
                local = std::min(first, second);
            }
            QVERIFY2(local > 0.9, qPrintable(QStringLiteral("tone at %1 correlates %2").arg(from).arg(local)));
            previousLag = localLag;
        }
        const int stalled = previousLag - lag;
        // Stalls stretch the recording and are taken off before the lengths are compared. If the
        // lag grew from 5000 to 5160, 160 samples of the heard span are due to stalls.
        const int extra = soundLength(heard, threshold) - soundLength(played, threshold) - stalled;
        QVERIFY2(qAbs(extra) <= 640,
                 qPrintable(QStringLiteral("heard %1 samples of %2")
                                .arg(soundLength(heard, threshold))
                                .arg(soundLength(played, threshold))));
    }

    void shortPieceWaitsForMore()
    {
        Listener listener(voiceMeeter());
        QVERIFY(listener.start());
        AudioOutput output;
        QVERIFY(opened(output, voiceMeeter()));

        const QByteArray tone = AudioTestKit::sine(100, 1000.0, 10000); // 3200 bytes
        output.writeData(tone.left(1000));
        QTest::qWait(300);
        // The 1000 bytes are about 31 ms of sound. After 300 ms of silence it is clear that the
        // output holds them back and is not just slow.
        QCOMPARE(soundLength(listener.heard(), 2000), 0);
        output.writeData(tone.mid(1000));
        QTRY_VERIFY_WITH_TIMEOUT(soundLength(listener.heard(), 2000) > 0, 2000);
        QTest::qWait(200);
        const QVector<qint16> heard = listener.stop();
        output.release();
        // Both pieces, played together (a stream that starts on a running sink
        // may lose its first few milliseconds).
        const int length = soundLength(heard, 2000);
        // The 3200 bytes are 1600 samples. Either piece alone, 500 or 1100 samples, would fall
        // short of 1400, so both must have been played, and without a pause between them that
        // would push the span past 1640.
        QVERIFY2(length > 1400 && length <= 1640, qPrintable(QStringLiteral("heard %1 samples").arg(length)));
    }

    void pieceThatSplitsASampleKeepsItsByte()
    {
        Listener listener(voiceMeeter());
        QVERIFY(listener.start());
        AudioOutput output;
        QVERIFY(opened(output, voiceMeeter()));

        const QByteArray tone = AudioTestKit::toneSteps(2, 100, 10000);
        // The tone is 6400 bytes, so the first piece has 3201 and ends with half of sample 1600.
        // If that byte were lost, each later sample would be put together from halves of two
        // neighbours and turn into noise.
        const int split = tone.size() / 2 + 1; // odd: ends in the middle of a sample
        output.writeData(tone.left(split));
        QTest::qWait(300);
        output.writeData(tone.mid(split));
        QTest::qWait(400);
        const QVector<qint16> heard = listener.stop();
        output.release();

        // The second half arrives as whole samples, not shifted by a byte.
        const QVector<qint16> second = AudioTestKit::samples(tone.mid(tone.size() / 2));
        double correlation = 0;
        // Searches every lag at which the second half still fits into the recording, since the
        // pause between the pieces makes its place hard to predict.
        AudioTestKit::bestLag(heard, second, 0, heard.size() - second.size(), &correlation);
        QVERIFY2(correlation > 0.9, qPrintable(QStringLiteral("correlation %1").arg(correlation)));
    }

    void playFlagOffDropsWhatIsQueued()
    {
        Listener listener(voiceMeeter());
        QVERIFY(listener.start());
        AudioOutput output;
        QVERIFY(opened(output, voiceMeeter()));

        output.writeData(AudioTestKit::sine(8000, 700.0, 10000));
        // The flag is turned off only once sound is heard, so that the long write is really under
        // way.
        QTRY_VERIFY_WITH_TIMEOUT(soundLength(listener.heard(), 2000) > 0, 3000);
        output.setPlayEnabled(false);
        // The 8 s of sound would keep the worker busy far longer than 500 ms, so an answer in that
        // time shows that the write was given up.
        QVERIFY(workerAnswers(output, 500));
        // While off, what arrives is thrown away.
        output.writeData(AudioTestKit::sine(1000, 700.0, 10000));
        QTest::qWait(100);
        output.setPlayEnabled(true);
        // Gives anything kept by mistake time to become audible once playing is allowed again.
        QTest::qWait(500);
        const QVector<qint16> heard = listener.stop();
        output.release();
        const int length = soundLength(heard, 2000);
        QVERIFY2(length < AudioTestKit::kSampleRate,
                 qPrintable(QStringLiteral("%1 ms of the 8 s were played").arg(length / 16)));
    }

    void secondStartKeepsTheOpenDevice()
    {
        Listener first(voiceMeeter());
        Listener second(speaker());
        QVERIFY(first.start());
        QVERIFY(second.start());
        AudioOutput output;
        QVERIFY(opened(output, voiceMeeter()));
        // A start while a device is open is ignored, even when it names another device; the first
        // one goes on playing.
        output.StartSpeaker(playbackDevice(speaker()));
        output.writeData(AudioTestKit::sine(400, 600.0, 10000));
        QTest::qWait(1000);
        const QVector<qint16> onFirst = first.stop();
        const QVector<qint16> onSecond = second.stop();
        output.release();
        // The tone is 6400 samples long; asking for 5000 leaves room for a clipped beginning.
        QVERIFY(soundLength(onFirst, 2000) > 5000);
        QCOMPARE(soundLength(onSecond, 2000), 0);
    }

    void startRightAfterEndIsNotLost()
    {
        Listener listener(speaker());
        QVERIFY(listener.start());
        AudioOutput output;
        QVERIFY(opened(output, voiceMeeter()));
        output.EndSpeaker();
        output.StartSpeaker(playbackDevice(speaker()));
        // isOpen() does not say which device is open. Only the sound heard on the speaker sink
        // shows that the second start took effect.
        QTRY_VERIFY_WITH_TIMEOUT(output.isOpen(), 3000);
        output.writeData(AudioTestKit::sine(400, 600.0, 10000));
        QTRY_VERIFY2_WITH_TIMEOUT(soundLength(listener.heard(), 2000) > 5000,
                                  qPrintable(QString::number(soundLength(listener.heard(), 2000))), 5000);
        listener.stop();
        output.release();
    }

    void startEndCyclesLeaveNothingOpen()
    {
        const QAudioDeviceInfo device = playbackDevice(speaker());
        AudioOutput output;
        output.init();
        // One full round before the baselines, so that threads or connections which the first use
        // leaves in the process are not taken for leaks.
        output.StartSpeaker(device);
        QTRY_VERIFY_WITH_TIMEOUT(output.isOpen(), 3000);
        output.release();
        QTest::qWait(50); // a thread that has just finished may still be leaving
        const int threads = AudioTestKit::threadCount();
        const int streams = AudioTestKit::sinkInputCount();
        for (int cycle = 0; cycle < 100; ++cycle) {
            // No init() is needed again after the release() above: a released output can be
            // started as it is.
            output.StartSpeaker(device);
            // The other ninety cycles end the speaker while its start may still be pending.
            if (cycle % 10 == 0) {
                QTRY_VERIFY_WITH_TIMEOUT(output.isOpen(), 3000);
                output.writeData(AudioTestKit::sine(100, 600.0, 5000));
            }
            output.EndSpeaker();
        }
        output.release();
        QVERIFY(!output.isRunning());
        QVERIFY(!output.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(AudioTestKit::threadCount() <= threads, 1000);
        // Polled, as the sound server may drop a closed stream a little later than the output
        // does.
        QTRY_COMPARE_WITH_TIMEOUT(AudioTestKit::sinkInputCount(), streams, 2000);
    }

    // The sound server's output runs the event loop while it is destroyed:
    // pieces or a second end still arriving then must find the output gone,
    // not half-deleted.
    void endWhilePiecesArrive()
    {
        const QAudioDeviceInfo device = playbackDevice(speaker());
        const QByteArray piece = AudioTestKit::sine(40, 600.0, 5000);
        AudioOutput output;
        output.init();
        for (int cycle = 0; cycle < 20; ++cycle) {
            output.StartSpeaker(device);
            QTRY_VERIFY_WITH_TIMEOUT(output.isOpen(), 3000);
            for (int i = 0; i < 5; ++i)
                output.writeData(piece);
            output.EndSpeaker();
            for (int i = 0; i < 5; ++i)
                output.writeData(piece);
            // A release right after the end asks for a second end.
            if (cycle % 2)
                output.release();
            // Even cycles have not called release(), so EndSpeaker() alone must bring the thread
            // to its end. Waiting for that also keeps a late end from hitting the next start.
            QTRY_VERIFY_WITH_TIMEOUT(!output.isRunning(), 3000);
        }
        output.release();
        QVERIFY(!output.isOpen());
    }

    void deviceThatTakesNothing_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stopped by the owner") << true;
        QTest::newRow("given up after the stall bound") << false;
    }

    void deviceThatTakesNothing()
    {
        QFETCH(bool, stop);
        AudioOutput output;
        output.init();
        // With 60 s the bound cannot run out during the test, so only the release can free the
        // worker. With 700 ms it runs out while the test watches.
        output.setStallTimeout(stop ? 60000 : 700);
        output.StartSpeaker(playbackDevice(speaker()));
        QTRY_VERIFY_WITH_TIMEOUT(output.isOpen(), 3000);
        // Suspended only after opening, so that it is the write that gets stuck and not the start.
        AudioTestKit::Suspension suspended(AudioTestKit::Suspension::Sink, speaker());
        QVERIFY(suspended.isActive());
        // Far more than the device buffers: the write waits for room.
        output.writeData(AudioTestKit::sine(10000, 600.0, 5000));
        QTest::qWait(200);
        // The write is at most about 400 ms old when this check ends, still under the bound of 700
        // ms, so the worker must be held in both rows.
        QVERIFY(!workerAnswers(output, 200));

        if (stop) {
            QElapsedTimer clock;
            clock.start();
            output.release();
            QVERIFY2(clock.elapsed() < AudioOutput::kStopWaitMs,
                     qPrintable(QStringLiteral("stop took %1 ms").arg(clock.elapsed())));
            QVERIFY(!output.isRunning());
        } else {
            // The remaining 300 ms or so of the bound pass within this second. Giving up ends only
            // the write; the device stays open.
            QVERIFY(workerAnswers(output, 1000));
            QVERIFY(output.isOpen());
            output.release();
        }
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestAudioOutput)
#include "tst_audiooutput.moc"
