/*
 * Runs three clients (speech, chat and push) against a service in a child process and measures
 * lost frames and memory growth. After start-up everything happens on timers in one event loop:
 * one asks questions, one has connections cut, one restarts the speech stream, one samples memory,
 * and a supervisor starts again whatever has stopped. Each speech stream gets an entry in
 * m_streams whose name the service also tallies by, so sent and arrived frames can be matched at
 * the end. Once m_finishing is set nothing is started again; the clients stop, the loop ends and
 * the report asks the service for its tally.
 */
#include "soakdriver.h"

#include "httprequesthelper.h"
#include "standinaccounts.h"
#include "systemconfig.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace {

// These paths name the endpoint in a cut request and are also the keys of m_cuts, so both uses
// must keep the same spelling.
const QString kSpeech = QStringLiteral("/service/v1/st");
const QString kChat = QStringLiteral("/service/v1/chat");
const QString kPush = QStringLiteral("/system-webserver");

// Qt calls the message handler on whichever thread logs, so g_warnings is touched only with this
// mutex held.
QMutex g_warningMutex;
QMap<QString, int> g_warnings;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    QMutexLocker lock(&g_warningMutex);
    // A new message starts at 0 and is printed once; repeats are only counted. The whole text is
    // the key, so two messages that differ in one number are two entries.
    if (g_warnings[message]++ == 0)
        std::fprintf(stderr, "warning: %s\n", qPrintable(message));
}

// Adds up repeats as well. One warning seen three times and another seen once give 4 here, while
// the final report lists 2 distinct ones.
int warningCount()
{
    QMutexLocker lock(&g_warningMutex);
    int count = 0;
    for (int n : qAsConst(g_warnings))
        count += n;
    return count;
}

double mb(qint64 kb)
{
    return double(kb) / 1024.0;
}

} // namespace

// One generator serves both the cuts and the clean restarts. The seed fixes the sequence of
// numbers, but the order in which the timers fire decides which of them gets the next one.
SoakDriver::SoakDriver(const SoakOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_random(options.seed)
{
}

// Asks the child to end, waits up to 3 seconds and kills it if it is still there. The last wait
// collects a killed child and returns at once if it had already gone.
SoakDriver::~SoakDriver()
{
    if (m_service.state() != QProcess::NotRunning) {
        m_service.terminate();
        if (!m_service.waitForFinished(3000))
            m_service.kill();
        m_service.waitForFinished(3000);
    }
}

void SoakDriver::installWarningCounter()
{
    qInstallMessageHandler(countWarnings);
}

// Reads this process only, so the service's memory does not count. A line such as "VmRSS: 51200
// kB" gives 51200; 0 means that no reading was possible.
qint64 SoakDriver::rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The child tells its port through a file in the driver's folder, which is polled for up to 10
// seconds.
bool SoakDriver::startService()
{
    const QString portFile = m_folder.filePath(QStringLiteral("service.port"));
    m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_service.start(QCoreApplication::applicationFilePath(),
                    { QStringLiteral("--serve"), QStringLiteral("--port-file"), portFile, QStringLiteral("--push-ms"),
                      QString::number(m_options.pushMs) });
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly)) {
            // An empty file reads as port 0, which means not ready yet, so polling goes on.
            const int port = file.readAll().toInt();
            if (port > 0) {
                m_baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
                return true;
            }
        }
        // Serves as the 50 ms pause between polls and also notices a child that has exited, so a
        // failed start is reported without waiting out the 10 seconds.
        if (m_service.waitForFinished(50))
            break;
    }
    std::fprintf(stderr, "soak: the stand-in did not start\n");
    return false;
}

// Returns an empty array when no success was reported. The callback fills a local by reference and
// the reply is read right after post(), so this relies on the callback having run by then.
QByteArray SoakDriver::post(const QString &path, const QByteArray &body)
{
    QByteArray reply;
    HttpRequestHelper request(m_baseUrl + path);
    request.header(QStringLiteral("client_type"), QStringLiteral("PC"))
        .json(QString::fromUtf8(body))
        .setTimeout(10)
        .onSuccess([&reply](const QByteArray &b) { reply = b; });
    request.post();
    return reply;
}

bool SoakDriver::signIn()
{
    // The settings file points the clients at the stand-in.
    QFile ini(m_folder.filePath(QStringLiteral("system.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Setting]\nhost=" + m_baseUrl.toUtf8() + '\n') <= 0)
        return false;
    // Closed before init so that the text is out of the write buffer when the settings are read.
    ini.close();
    SystemConfig::instance()->init(ini.fileName());

    const QJsonObject body { { QStringLiteral("username"), QString::fromLatin1(StandinAccounts::kDemoUser) },
                             { QStringLiteral("password"), QString::fromLatin1(StandinAccounts::kDemoPassword) } };
    const QByteArray reply
        = post(QStringLiteral("/api/user/loginByPwd"), QJsonDocument(body).toJson(QJsonDocument::Compact));
    // A missing or malformed level in the reply yields an empty object, not an error, so each such
    // case ends as an empty token and is caught below.
    m_token = QJsonDocument::fromJson(reply)
                  .object()
                  .value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("accessToken"))
                  .toString();
    if (m_token.isEmpty())
        std::fprintf(stderr, "soak: sign-in failed: %s\n", reply.constData());
    return !m_token.isEmpty();
}

// Signals are connected before any client starts, so no early connect goes unseen. The clock
// starts first because stream ages and memory samples are measured from it.
int SoakDriver::run()
{
    m_clock.start();
    if (!startService() || !signIn())
        return 2;

    m_translation.init();
    m_translation.setInputType(InputMicrophone);
    // The signal does not say which stream it belongs to; it is always the last entry, because
    // startStream appends the entry before it starts the client.
    connect(&m_translation, &WebSocketClient::connected, this, [this] {
        if (!m_streams.isEmpty())
            m_streams.last().connected = true;
    });
    // Counted where the frame went out, before the stream's end is reported.
    connect(
        &m_translation, &Translation::sig_sendAudioInputData, &m_translation,
        [this](const QByteArray &) { ++m_framesOfStream; }, Qt::DirectConnection);

    m_chat.init();
    connect(&m_chat, &WebSocketClient::connected, this, [this] { m_chatConnected = true; });
    connect(&m_chat, &WebSocketClient::disconnected, this, [this] { m_chatConnected = false; });
    // An answer may arrive in several pieces; only the final one is counted, so the total can be
    // compared with the questions.
    connect(&m_chat, &ChatBot::receiveText, this, [this](int type, const QString &) {
        if (type == WsResultFin)
            ++m_answers;
    });

    m_push.init();
    connect(&m_push, &CWebFunction::sig_userInfo, this, [this] { ++m_pushesReceived; });
    connect(&m_push, &CWebFunction::sig_payStauts, this, [this] { ++m_pushesReceived; });

    // A client whose connection ended is started again, as its window would.
    QTimer supervisor;
    connect(&supervisor, &QTimer::timeout, this, [this] {
        if (m_finishing)
            return;
        // The old stream's count must be stored before startStream clears the counter. A stream
        // stopped below for not connecting within 15 seconds leaves m_stopRequested false, so it
        // is booked as cut, and a later tick starts its successor.
        if (!m_translation.isRunning()) {
            streamEnded();
            startStream();
        } else if (!m_streams.last().connected && m_clock.elapsed() - m_streams.last().startedMs > 15000) {
            // An open that never completes would hold the stream forever.
            m_translation.stop();
        }
        if (!m_chat.isRunning()) {
            ++m_chatRestarts;
            startChat();
        }
        if (!m_push.isRunning()) {
            ++m_pushRestarts;
            startPush();
        }
    });
    supervisor.start(1000);

    m_questionTimer.setInterval(m_options.questionSeconds * 1000);
    connect(&m_questionTimer, &QTimer::timeout, this, &SoakDriver::askQuestion);
    m_questionTimer.start();
    // Single shot, since the handler arms the timer again with a freshly drawn delay; the restart
    // timer works the same way.
    m_dropTimer.setSingleShot(true);
    connect(&m_dropTimer, &QTimer::timeout, this, &SoakDriver::cutConnection);
    scheduleDrop();
    m_restartTimer.setSingleShot(true);
    connect(&m_restartTimer, &QTimer::timeout, this, &SoakDriver::restartStreamCleanly);
    scheduleRestart();
    connect(&m_memoryTimer, &QTimer::timeout, this, &SoakDriver::sampleMemory);
    m_memoryTimer.start(1000);

    QTimer::singleShot(qint64(m_options.minutes * 60000.0), this, &SoakDriver::finish);
    startStream();
    startChat();
    startPush();
    m_chatRestarts = 0;
    m_pushRestarts = 0;
    QCoreApplication::exec();
    // The service is still alive here, as only the destructor ends it, so the report can ask for
    // the tally.
    return report();
}

// Names count from 1 (soak-1, soak-2 and so on) and stay unique because entries are never removed.
// Call it only when the previous stream has stopped and been booked, as the frame counter and the
// stop flag are shared.
void SoakDriver::startStream()
{
    Stream stream;
    stream.name = QStringLiteral("soak-%1").arg(m_streams.size() + 1);
    stream.startedMs = m_clock.elapsed();
    m_streams.append(stream);
    m_framesOfStream = 0;
    m_stopRequested = false;
    // The stream's name travels as its source language; the service tallies by it.
    m_translation.start(m_token, stream.name, QStringLiteral("en"), false, false,
                        QAudioDeviceInfo::defaultOutputDevice(), QAudioDeviceInfo::defaultInputDevice(),
                        QAudioDeviceInfo(), TransGeneral, SystemLanguageEnglish);
}

// Both the supervisor and finish may come here for the same stream; the ended flag makes the
// second call do nothing, so the first count stands.
void SoakDriver::streamEnded()
{
    if (m_streams.isEmpty() || m_streams.last().ended)
        return;
    Stream &stream = m_streams.last();
    stream.ended = true;
    stream.sent = m_framesOfStream;
    // Decides how the report judges missing frames: a clean stop must lose none, while a cut may.
    stream.stoppedCleanly = m_stopRequested;
}

void SoakDriver::restartStreamCleanly()
{
    // A stream that is down or still connecting is left alone this time, but the timer is armed
    // again either way. The supervisor later starts the next stream.
    if (!m_finishing && m_translation.isRunning() && !m_streams.isEmpty() && m_streams.last().connected) {
        // Set before the stop, so that streamEnded finds it whenever the end is noticed.
        m_stopRequested = true;
        m_translation.stop();
    }
    scheduleRestart();
}

void SoakDriver::startChat()
{
    // Cleared until the new connection reports itself, so questions asked in between are not
    // counted as asked while connected.
    m_chatConnected = false;
    m_chat.start(m_token, 3, QString());
}

void SoakDriver::askQuestion()
{
    if (m_finishing)
        return;
    // Questions are sent and counted during an outage too; the second counter tells how many had a
    // connection when they were asked.
    ++m_questions;
    if (m_chatConnected)
        ++m_questionsWhileConnected;
    m_chat.sendText(QStringLiteral("question %1").arg(m_questions));
}

void SoakDriver::startPush()
{
    m_push.start(m_token);
}

void SoakDriver::cutConnection()
{
    static const QString endpoints[] = { kSpeech, kChat, kPush };
    // Each of the three endpoints is equally likely, and about half of the cuts ask for a reset.
    const QString endpoint = endpoints[m_random.bounded(3)];
    const bool reset = m_random.bounded(2) == 1;
    post(QStringLiteral("/soak/drop"),
         QJsonDocument(QJsonObject { { QStringLiteral("endpoint"), endpoint }, { QStringLiteral("reset"), reset } })
             .toJson(QJsonDocument::Compact));
    ++m_cuts[endpoint];
    scheduleDrop();
}

void SoakDriver::scheduleDrop()
{
    // The upper end of bounded is exclusive, so 1 is added to make the maximum reachable: 120 and
    // 300 draw from 120 to 300 whole seconds, turned into milliseconds.
    if (!m_finishing)
        m_dropTimer.start(1000 * m_random.bounded(m_options.dropMinSeconds, m_options.dropMaxSeconds + 1));
}

void SoakDriver::scheduleRestart()
{
    if (!m_finishing)
        m_restartTimer.start(1000 * m_random.bounded(m_options.restartMinSeconds, m_options.restartMaxSeconds + 1));
}

void SoakDriver::sampleMemory()
{
    const int seconds = int(m_clock.elapsed() / 1000);
    const qint64 rss = rssKb();
    // Readings during the warm-up count neither as the start nor towards the peak. The first one
    // after it becomes the base for growth, with 0 meaning not taken yet.
    if (seconds >= m_options.warmupSeconds) {
        if (m_rssStartKb == 0)
            m_rssStartKb = rss;
        m_rssMaxKb = qMax(m_rssMaxKb, rss);
    }
    if (seconds > 0 && seconds % 60 == 0) {
        m_rssSamples.append({ seconds / 60, rss });
        // The newest stream's count still lives in m_framesOfStream, so the loop stops one entry
        // short. With three streams it adds the stored counts of the first two to the live one.
        qint64 sent = m_framesOfStream;
        for (int i = 0; i + 1 < m_streams.size(); ++i)
            sent += m_streams.at(i).sent;
        std::printf("[%3d min] rss %.1f MB, frames sent %lld in %d streams, questions %lld, answers %lld, pushes %lld, "
                    "cuts %d, warnings %d\n",
                    seconds / 60, mb(rss), sent, int(m_streams.size()), m_questions, m_answers, m_pushesReceived,
                    m_cuts.value(kSpeech) + m_cuts.value(kChat) + m_cuts.value(kPush), warningCount());
        std::fflush(stdout);
    }
}

void SoakDriver::finish()
{
    // Read before anything is torn down, so the end value describes the clients at work.
    m_rssEndKb = rssKb();
    // Set before the clients stop, or the supervisor, which keeps ticking, would start them again.
    m_finishing = true;
    m_dropTimer.stop();
    m_restartTimer.stop();
    m_questionTimer.stop();
    m_memoryTimer.stop();
    // No push may be on its way to a client that is stopping.
    post(QStringLiteral("/soak/quiet"), "{}");
    // The last stream ends as a user ends it.
    m_stopRequested = true;
    m_translation.stop();
    m_chat.stop();
    m_push.stop();
    // What is still on its way arrives, then the tally is read.
    QTimer::singleShot(2000, this, [this] {
        // Booked only after the two-second wait, so frames still sent while the stream was
        // stopping are in its count.
        streamEnded();
        m_translation.release();
        QCoreApplication::quit();
    });
}

int SoakDriver::report()
{
    // A failed request gives an empty tally, and each stream then counts as having had no frames
    // arrive.
    const QJsonObject tally = QJsonDocument::fromJson(post(QStringLiteral("/soak/tally"), "{}"))
                                  .object()
                                  .value(QStringLiteral("data"))
                                  .toObject();
    const QJsonObject received = tally.value(QStringLiteral("frames")).toObject();

    qint64 sent = 0;
    qint64 arrived = 0;
    qint64 lostClean = 0;
    qint64 lostAtCuts = 0;
    int clean = 0;
    int cut = 0;
    for (const Stream &stream : qAsConst(m_streams)) {
        const qint64 got = qint64(received.value(stream.name).toDouble());
        sent += stream.sent;
        arrived += got;
        // With 500 sent and 497 arrived, 3 are lost. They fail the run if the client ended the
        // stream, but are only reported as in flight if it was cut.
        const qint64 lost = stream.sent - got;
        if (stream.stoppedCleanly) {
            ++clean;
            lostClean += lost;
            if (lost != 0)
                std::printf("  stream %s, ended by the client: sent %lld, arrived %lld\n", qPrintable(stream.name),
                            stream.sent, got);
        } else {
            ++cut;
            lostAtCuts += lost;
        }
    }

    // Growth is spread over the time after the warm-up: 60 minutes with 60 seconds of warm-up give
    // 3540 / 3600, about 0.98 hours. The floor of one minute keeps the divisor above zero when the
    // warm-up takes up the whole run.
    const double hours = qMax(1.0 / 60.0, (m_options.minutes * 60.0 - m_options.warmupSeconds) / 3600.0);
    const double growthMb = mb(m_rssEndKb - m_rssStartKb);
    const double growthPerHour = growthMb / hours;

    std::printf("\nSoak run: %.1f min, seed %u\n", m_options.minutes, m_options.seed);
    std::printf("speech frames: sent %lld, arrived %lld; %d streams ended by the client (lost %lld), "
                "%d cut by the service (%lld in flight at the cut)\n",
                sent, arrived, clean, lostClean, cut, lostAtCuts);
    std::printf("connections cut: speech %d, chat %d, push %d; chat restarted %d times, push %d times\n",
                m_cuts.value(kSpeech), m_cuts.value(kChat), m_cuts.value(kPush), m_chatRestarts, m_pushRestarts);
    std::printf("chat: %lld questions (%lld while connected), %lld reached the service, %lld final answers\n",
                m_questions, m_questionsWhileConnected, qint64(tally.value(QStringLiteral("questions")).toDouble()),
                m_answers);
    // The service counts a push when it writes it; one written as the push
    // channel is cut can go with the connection.
    std::printf("push: %lld messages written by the service, %lld received (%d cuts of the channel)\n",
                qint64(tally.value(QStringLiteral("pushes")).toDouble()), m_pushesReceived, m_cuts.value(kPush));
    std::printf("memory (RSS): %.1f MB after the %d s warm-up, %.1f MB at the end, %.1f MB at most; "
                "growth %.2f MB, %.2f MB per hour\n",
                mb(m_rssStartKb), m_options.warmupSeconds, mb(m_rssEndKb), mb(m_rssMaxKb), growthMb, growthPerHour);
    std::printf("  by minute:");
    for (const auto &sample : qAsConst(m_rssSamples))
        std::printf(" %d:%.1f", sample.first, mb(sample.second));
    std::printf("\n");
    {
        // Other threads may still log while the map is walked. Nothing in this block may log
        // through Qt, since the handler takes the same mutex and would block.
        QMutexLocker lock(&g_warningMutex);
        std::printf("warnings: %d distinct\n", int(g_warnings.size()));
        for (auto it = g_warnings.cbegin(); it != g_warnings.cend(); ++it)
            std::printf("  %dx %s\n", it.value(), qPrintable(it.key()));
    }

    // Needs at least one frame sent, so a run in which no audio flowed cannot pass. Frames lost at
    // cuts are left out.
    const bool framesOk = sent > 0 && lostClean == 0;
    // Shrinking memory gives a negative rate and passes; exactly 5 MB per hour does not.
    const bool memoryOk = growthPerHour < 5.0;
    std::printf("targets: no frame lost while connected %s; RSS growth under 5 MB per hour %s\n",
                framesOk ? "MET" : "MISSED", memoryOk ? "MET" : "MISSED");
    return framesOk && memoryOk ? 0 : 1;
}
