// Measures what the capture and playback workers cost: frames delivered for a
// stretch of wall time (none may be lost: 25 frames a second), and the CPU
// time of each worker thread, with the 1 ms polling timer they run on.

#include "audioinput.h"
#include "audioloop.h"
#include "audiooutput.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace {

// Matches the exact device name within the "default" realm only, so a device of the same name in
// another realm is passed over. Without a match it returns a null info, which run() tests for.
QAudioDeviceInfo findDevice(QAudio::Mode mode, const QString &name)
{
    for (const QAudioDeviceInfo &info : QAudioDeviceInfo::availableDevices(mode)) {
        if (info.realm() == QLatin1String("default") && info.deviceName() == name)
            return info;
    }
    return QAudioDeviceInfo();
}

// The CPU clock of the thread an object lives on.
clockid_t workerClock(QObject *object)
{
    // Starts as the calling thread's own CPU clock, and stays so if the call below does not
    // replace it.
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    // pthread_self() has to be evaluated on the object's thread, hence the call through its event
    // loop. Blocking until it has run keeps the reference to the local variable valid. The object
    // must live on another, running thread: from its own thread this call would deadlock.
    QMetaObject::invokeMethod(
        object, [&clock] { pthread_getcpuclockid(pthread_self(), &clock); }, Qt::BlockingQueuedConnection);
    return clock;
}

// Only the difference between two readings of the same clock is used.
double cpuSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Waits in a nested event loop instead of sleeping, so events queued for the main thread are still
// delivered meanwhile.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One capture worker with its counters. start() fills the clock, mark() takes the starting values
// and report() subtracts them, so they must be called in that order.
template <typename Capture>
struct CaptureRun
{
    const char *name;
    Capture capture;
    std::atomic_int frames { 0 }; // judged, passed or dropped
    clockid_t clock {};
    double cpuStart = 0;
    int framesStart = 0;
};

template <typename Capture>
bool start(CaptureRun<Capture> &run, const QAudioDeviceInfo &device)
{
    run.capture.init();
    // The direct connection counts on whichever thread emits the signal, so a busy main thread
    // cannot delay the count; this is why frames is atomic. The lambda keeps a reference to run,
    // which must stay in place while the capture can still emit.
    QObject::connect(
        &run.capture, &Capture::volumeLevel, &run.capture, [&run](int) { ++run.frames; }, Qt::DirectConnection);
    run.capture.StartMic(device);
    QElapsedTimer clock;
    clock.start();
    // Polls every 5 ms and gives up after 5 s, so a device that delivers nothing ends in an error
    // instead of a hang.
    while (run.frames == 0 && clock.elapsed() < 5000)
        waitMs(5);
    if (run.frames == 0) {
        std::fprintf(stderr, "%s delivered nothing\n", run.name);
        return false;
    }
    run.clock = workerClock(&run.capture);
    return true;
}

template <typename Capture>
void mark(CaptureRun<Capture> &run)
{
    // Everything spent and counted before this point, start-up included, drops out of the report.
    run.cpuStart = cpuSeconds(run.clock);
    run.framesStart = run.frames;
}

template <typename Capture>
void report(CaptureRun<Capture> &run, double seconds)
{
    const double cpu = cpuSeconds(run.clock) - run.cpuStart;
    const int frames = run.frames - run.framesStart;
    // At 25 frames a second, 60 s should give 1,500 frames; 0.3 s of CPU time in that stretch
    // prints as 0.5 %.
    std::printf("%-22s %5d frames in %.2f s (expected %.0f), worker CPU %.3f s = %.3f %% of one core\n", run.name,
                frames, seconds, seconds * 25.0, cpu, 100.0 * cpu / seconds);
    run.capture.EndMic();
}

QByteArray tone(int seconds)
{
    // 16,000 samples a second of 2 bytes each make 32,000 bytes. The loop writes every sample, so
    // the uninitialized buffer ends up completely filled. The peak of 8000 stays well inside the
    // 16-bit range.
    QByteArray pcm(seconds * 32000, Qt::Uninitialized);
    for (int i = 0; i < seconds * 16000; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * 440.0 * i / 16000)), pcm.data() + 2 * i);
    return pcm;
}

int run(int seconds)
{
    const QAudioDeviceInfo speaker = findDevice(QAudio::AudioOutput, QStringLiteral("speaker"));
    const QAudioDeviceInfo mic = findDevice(QAudio::AudioInput, QStringLiteral("test_mic"));
    const QAudioDeviceInfo voiceMeeter = findDevice(QAudio::AudioOutput, QStringLiteral("VoiceMeeter_Input"));
    if (speaker.isNull() || mic.isNull() || voiceMeeter.isNull()) {
        std::fprintf(stderr, "the test PulseAudio daemon's devices are missing\n");
        return 1;
    }

    CaptureRun<AudioLoop> loop { "loopback (speaker)", {}, {}, {}, 0, 0 };
    CaptureRun<AudioInput> input { "microphone (test_mic)", {}, {}, {}, 0, 0 };
    // Both captures then run side by side through the same measured stretch.
    if (!start(loop, speaker) || !start(input, mic))
        return 1;
    waitMs(500); // past the start-up
    mark(loop);
    mark(input);
    QElapsedTimer wall;
    wall.start();
    waitMs(seconds * 1000);
    // The measured time is used, not the requested one, because the wait may overrun and the
    // expected frame count scales with it.
    const double elapsed = wall.nsecsElapsed() / 1e9;
    report(loop, elapsed);
    report(input, elapsed);

    // Playback: a long utterance handed over at once, as synthesis does.
    const int playSeconds = qMax(2, seconds / 3);
    AudioOutput output;
    output.init();
    output.StartSpeaker(voiceMeeter);
    while (!output.isOpen())
        waitMs(5);
    // Read only once the output is open, so the cost of opening it is in neither playback figure.
    const clockid_t outputClock = workerClock(&output);
    // Open with nothing to play, as between two utterances of AI Talk.
    const double idleBefore = cpuSeconds(outputClock);
    QElapsedTimer idleWall;
    idleWall.start();
    // A third of the capture time, at least one second: 60 gives 20 s, and 2 gives 1 s.
    waitMs(qMax(1, seconds / 3) * 1000);
    const double idle = idleWall.nsecsElapsed() / 1e9;
    const double idleCpu = cpuSeconds(outputClock) - idleBefore;
    std::printf("%-22s open and idle for %.2f s, worker CPU %.3f s = %.3f %% of one core\n", "playback (VoiceMeeter)",
                idle, idleCpu, 100.0 * idleCpu / idle);
    const double before = cpuSeconds(outputClock);
    QElapsedTimer playWall;
    playWall.start();
    // The tone is computed on the main thread, so it adds to the wall time but not to the worker's
    // CPU time.
    output.writeData(tone(playSeconds));
    // The extra 300 ms leaves room for the end of the tone to play out. The percentage is taken
    // over this longer stretch.
    waitMs(playSeconds * 1000 + 300);
    const double played = playWall.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds(outputClock) - before;
    std::printf("%-22s %d s of PCM in %.2f s, worker CPU %.3f s = %.3f %% of one core\n", "playback (VoiceMeeter)",
                playSeconds, played, cpu, 100.0 * cpu / played);
    output.release();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::fprintf(stderr, "PULSE_SERVER is not set: start scripts/test-services.sh first\n");
        return 2;
    }
    // Text that is not a number becomes 0 in atoi and is raised to one second.
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 60;
    const int rc = run(seconds);
    // Qt's PulseAudio plugin can abort inside libpulse at exit.
    std::fflush(stdout);
    // _exit() skips the usual flush of the stdio buffers, so buffered output has to be written out
    // before it.
    std::fflush(stderr);
    ::_exit(rc);
}
