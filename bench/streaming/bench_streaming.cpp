// Streams minutes of 40 ms frames through Translation to the stand-in service,
// faster than real time, and measures what a frame costs the client's thread
// (base64, message, send) and how long it takes from the capture's signal to
// its arrival at the service. Every frame must arrive once and in order.

#include "pcmtone.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "translation.h"
#include "websocketclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CLOCK_THREAD_CPUTIME_ID reads the calling thread, whichever that is; to read another thread's
// time from here, pass the id that pthread_getcpuclockid gives for it.
double threadCpuSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Speech-like input: sentences of two seconds with pauses, so that the
// service answers with results while the frames stream in. Each frame carries
// its number in its first four bytes.
QByteArray frame(quint32 number)
{
    // A frame of 1280 bytes for 40 ms is 32 bytes per millisecond. At that rate the 2600 ms here
    // are 83200 bytes or 65 frames, so frame 65 begins again at offset 0.
    static const QByteArray sentence = PcmTone::tone(2000, 300) + PcmTone::silence(600);
    const int at = int(number % quint32(sentence.size() / 1280)) * 1280;
    QByteArray pcm = sentence.mid(at, 1280);
    // Writes into the copy that mid() made, so the shared sentence keeps its samples.
    qToLittleEndian(number, pcm.data());
    return pcm;
}

// Nearest rank, on a copy because it sorts. With five values, 0.50 gives index 2 and 0.99 gives
// int(4.46) = 4, the largest; 1.0 is the maximum.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

// Mean time to make one message, with the cost of frame() included, so the figures serve to
// compare builders. The summed sizes feed the result, which keeps the builds from being optimised
// away. 50 ms for the 20000 rounds would give 2.5 us.
template <typename Build>
double microsecondsPerMessage(Build build)
{
    constexpr int kRounds = 20000;
    qint64 keep = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRounds; ++i)
        keep += build(frame(quint32(i))).size();
    const double us = double(clock.nsecsElapsed()) / 1000.0 / kRounds;
    return keep > 0 ? us : 0.0;
}

bool waitUntil(const StandinServer &server, const std::function<bool()> &condition, int timeoutMs)
{
    return server.waitFor(condition, timeoutMs);
}

} // namespace

// Takes the minutes of speech and the speed-up as optional arguments. Exits with 0 only when every
// frame was sent and arrived in order.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const double minutes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 10.0;
    const double speedUp = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 40.0;
    // The defaults give 15000 frames, one each millisecond, so ten minutes of speech take about 15
    // seconds.
    const quint32 frames = quint32(minutes * 60.0 * 1000.0 / 40.0);
    const auto interval = std::chrono::nanoseconds(qint64(40e6 / speedUp));

    QTemporaryDir home;
    SystemConfig::instance()->init(home.path() + QStringLiteral("/system.ini"));
    StandinServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    // The port is known only once the server has started, and the client must find the host before
    // it connects.
    SystemConfig::instance()->setCustomHost(server.hostAndPort());
    const QString token = server.issueToken();
    const QString path = QString::fromLatin1(Translation::kPath);

    // The message alone, as the client builds it and as the JSON writer would.
    const double handWritten = microsecondsPerMessage(
        [](const QByteArray &pcm) { return QString::fromLatin1(WebSocketClient::audioMessageText("audio", pcm)); });
    const double generic = microsecondsPerMessage([](const QByteArray &pcm) {
        return QString::fromUtf8(WebSocketClient::messageText(
            WsMessageType::Result, QJsonObject { { QStringLiteral("audio"), QString::fromLatin1(pcm.toBase64()) } }));
    });

    // Indexed by frame number and sized up front: the feeder fills one and the client's thread the
    // other while streaming, so neither may be resized then.
    std::vector<qint64> emitted(frames, 0);
    std::vector<qint64> sent(frames, 0);
    std::vector<double> sendCpuUs;
    sendCpuUs.reserve(frames);
    Translation client;
    // Queued to the client's thread ahead of the client's own handling of
    // the same frame, and the signal it gives once the frame is sent: what
    // lies between is the frame's base64, message and send.
    double frameCpuStart = 0.0;
    // Qt serves connections in the order they were made, so this one must stay ahead of init().
    QObject::connect(&client.loopCapture(), &AudioCapture::audioInput, &client,
                     [&] { frameCpuStart = threadCpuSeconds(CLOCK_THREAD_CPUTIME_ID); });
    client.init();
    // Written on the client's thread and polled from this one, hence atomic.
    std::atomic_int signalled { 0 };
    std::atomic_bool started { false };
    QObject::connect(
        &client, &Translation::sig_sendConversationId, &client, [&] { started = true; }, Qt::DirectConnection);
    QObject::connect(
        &client, &Translation::sig_sendAudioInputData, &client,
        [&](const QByteArray &pcm) {
            // The direct connection runs this on the thread that sent the frame, at once. A queued
            // one would add whatever ran in between to the frame's cost.
            sendCpuUs.push_back((threadCpuSeconds(CLOCK_THREAD_CPUTIME_ID) - frameCpuStart) * 1e6);
            const quint32 number = qFromLittleEndian<quint32>(pcm.constData());
            if (number < frames)
                sent[number] = steadyNs();
            // Raised last, so that a full count means the entries above are written.
            ++signalled;
        },
        Qt::DirectConnection);
    client.start(token, QStringLiteral("zh"), QStringLiteral("en"), false, false, QAudioDeviceInfo(),
                 QAudioDeviceInfo(), QAudioDeviceInfo(), TransGeneral, SystemLanguageEnglish);
    // No frame is emitted before the conversation id has come, since the run measures a stream
    // already under way.
    if (!waitUntil(
            server, [&] { return bool(started); }, 5000)) {
        std::fprintf(stderr, "the service did not start the stream\n");
        return 1;
    }
    // The blocking call makes the client's thread fill in its own clock id before this thread goes
    // on. It needs the client to live in another thread; in the same one Qt would deadlock.
    clockid_t workerClock = CLOCK_THREAD_CPUTIME_ID;
    QMetaObject::invokeMethod(
        &client, [&workerClock] { pthread_getcpuclockid(pthread_self(), &workerClock); }, Qt::BlockingQueuedConnection);
    // Leaves the messages of the connection's start out of the arrivals counted below.
    server.clearWsMessages();

    // The capture's thread: frames at the accelerated pace, each with the
    // moment its signal went out.
    AudioLoop *capture = &client.loopCapture();
    const double cpuBefore = threadCpuSeconds(workerClock);
    QElapsedTimer wall;
    wall.start();
    std::thread feeder([&] {
        // Deadlines advance by a fixed interval from the first, so a late wake-up is caught up
        // with and the average pace holds.
        auto next = std::chrono::steady_clock::now();
        for (quint32 i = 0; i < frames; ++i) {
            std::this_thread::sleep_until(next);
            next += interval;
            const QByteArray pcm = frame(i);
            // Stamped before the signal, so the time it spends queued for the client's thread is
            // part of the latency.
            emitted[i] = steadyNs();
            emit capture->audioInput(pcm);
        }
    });
    feeder.join();
    // The feeder can finish ahead of the client, which gets up to 30 seconds to send its backlog.
    const bool allSent = waitUntil(
        server, [&] { return signalled == int(frames); }, 30000);
    // Read before stop(), so that closing down does not count towards the frames.
    const double cpu = threadCpuSeconds(workerClock) - cpuBefore;
    const qint64 wallMs = wall.elapsed();
    // A timeout here does not end the run; the shortfall shows in the lost count. Stopping the
    // client only afterwards leaves frames under way time to arrive.
    waitUntil(
        server, [&] { return server.wsMessages(path).size() >= int(frames); }, 30000);
    client.stop();
    client.release();

    // Arrival order and latency at the service.
    std::vector<double> latencyMs;
    std::vector<double> queuedMs;
    std::vector<double> wireMs;
    latencyMs.reserve(frames);
    quint32 expected = 0;
    int outOfOrder = 0;
    for (const StandinWsMessage &message : server.wsMessages(path)) {
        const QJsonObject object = QJsonDocument::fromJson(message.payload).object();
        if (!object.contains(QStringLiteral("audio")))
            continue;
        const QByteArray pcm = QByteArray::fromBase64(object.value(QStringLiteral("audio")).toString().toLatin1());
        const quint32 number = qFromLittleEndian<quint32>(pcm.constData());
        // The expected number advances with each audio message, matched or not. If frame 2 of five
        // is missing, 3 and 4 arrive where 2 and 3 were due and both count as out of order. The
        // bound keeps a stray number from indexing past the vectors.
        if (number != expected++ || number >= frames) {
            ++outOfOrder;
            continue;
        }
        // For each frame the latency is the sum of the two parts below: 0.3 ms queued and 0.9 ms
        // on the wire make 1.2 ms. Their percentiles need not add up, as they may come from
        // different frames.
        latencyMs.push_back(double(message.arrivalNs - emitted[number]) / 1e6);
        queuedMs.push_back(double(sent[number] - emitted[number]) / 1e6);
        wireMs.push_back(double(message.arrivalNs - sent[number]) / 1e6);
    }
    // Frames out of order did arrive. In the example above 2 + 2 = 4 arrived, so one is lost.
    const int arrived = int(latencyMs.size()) + outOfOrder;

    std::printf("frames: %u (%.1f min of speech at %.0fx, %.1f s wall)\n", frames, minutes, speedUp, wallMs / 1000.0);
    std::printf("message alone: %.2f us hand-written, %.2f us through the JSON writer\n", handWritten, generic);
    // The divisor is at least 1, so a run that sent nothing prints 0.
    std::printf("client thread per frame: %.2f us CPU mean, %.2f us p99 (base64, message, send)\n",
                std::accumulate(sendCpuUs.begin(), sendCpuUs.end(), 0.0)
                    / double(std::max<size_t>(1, sendCpuUs.size())),
                percentile(sendCpuUs, 0.99));
    // Takes the thread's whole CPU time, not just the span around each send: 1.5 s over 15000
    // frames is 100 us.
    std::printf("client thread overall: %.2f us CPU per frame (event loop, results and heartbeats included)\n",
                cpu * 1e6 / frames);
    std::printf("capture signal to arrival: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", percentile(latencyMs, 0.50),
                percentile(latencyMs, 0.99), percentile(latencyMs, 1.0));
    std::printf(
        "  of which capture signal to sent: p50 %.3f ms, p99 %.3f ms; sent to arrival: p50 %.3f ms, p99 %.3f ms\n",
        percentile(queuedMs, 0.50), percentile(queuedMs, 0.99), percentile(wireMs, 0.50), percentile(wireMs, 0.99));
    std::printf("signalled %d, arrived %d, lost %d, out of order %d\n", int(signalled), arrived, int(frames) - arrived,
                outOfOrder);
    return allSent && arrived == int(frames) && outOfOrder == 0 ? 0 : 1;
}
