// Prints, in one run:
//  (a) how long the reply dispatcher takes for a 1,000-entry speaker list and
//      a 1,000-entry language list (median and best of many runs);
//  (b) round trips per second of HttpAsync against the stand-in on loopback,
//      beside a bare QNetworkAccessManager POST loop on one thread.
// Goals: each list dispatched in under 2 ms (median), and the worker's round
// trip within 1.3 times the bare loop's; exits 1 when one is missed.
// Usage: bench_http [round trips, default 3000]

#include "httpasync.h"
#include "httpcallbackpacket.h"
#include "standinserver.h"
#include "vornelle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// This limit is exclusive, while the round-trip goal below still passes at exactly 1.3.
constexpr double kDispatchGoalMs = 2.0;
constexpr double kRoundTripGoal = 1.3;

QByteArray envelope(const QJsonArray &data)
{
    return QJsonDocument(QJsonObject { { "code", 200 }, { "msg", "success" }, { "data", data } })
        .toJson(QJsonDocument::Compact);
}

// Id and name fields agree within an entry: index 13 gets voice code 1013, language 1 with
// "Language 1", and gender 1 with "Male".
QByteArray speakerList(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject { { "id", i + 1 },
                                  { "voiceCode", 1000 + i },
                                  { "name", QStringLiteral("Voice %1").arg(i) },
                                  { "language", i % 12 },
                                  { "languageName", QStringLiteral("Language %1").arg(i % 12) },
                                  { "gender", i % 2 },
                                  { "genderName", i % 2 ? "Male" : "Female" } });
    return envelope(list);
}

// The names mix Chinese and Latin text, so the timed dispatch also has multi-byte UTF-8 to decode.
QByteArray languageList(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject { { "name", QStringLiteral("语言 %1").arg(i) },
                                  { "nameEn", QStringLiteral("Language %1").arg(i) },
                                  { "language", QStringLiteral("l%1").arg(i) } });
    return envelope(list);
}

// The median in ms.
template <typename Sig>
double timeDispatch(const char *label, int type, const QByteArray &body, std::function<Sig> callback)
{
    Vornelle *controller = Vornelle::instance();
    std::vector<double> runs;
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer clock;
        clock.start();
        // Each run gets a new packet, and building it, with its copy of the callback, falls inside
        // the timed part. The pointer is not used again here after the call.
        controller->dispatchReply(new HttpCallbackPacket<Sig>(type, callback), HttpResult::Success, body);
        runs.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("dispatch %-28s median %.3f ms  best %.3f ms  (%d bytes)\n", label, runs[runs.size() / 2], runs.front(),
                int(body.size()));
    // With 300 runs this is index 150, the upper of the two middle values.
    return runs[runs.size() / 2];
}

// Keeps one request in flight at a time: each reply posts the next one. The bare loop works the
// same way, so the two rates compare latency and not parallelism.
double workerRoundTrips(const QString &url, int count)
{
    HttpAsync worker;
    worker.init();
    QEventLoop loop;
    int left = 0;
    // With the loop as context object, the handler runs on this thread even if the signal comes
    // from another, so left needs no lock.
    QObject::connect(&worker, &HttpAsync::httpRespond, &loop, [&](HttpResult result, int, QByteArray, QVariant) {
        if (result != HttpResult::Success)
            std::fprintf(stderr, "worker request failed\n");
        // A failed request counts as well, or the loop would never end. For three trips, run()
        // posts the first, the replies that bring left to 2 and 1 post the others, and the one
        // that brings it to 0 quits.
        if (--left > 0)
            worker.postRequest(url, {}, {}, {});
        else
            loop.quit();
    });
    const auto run = [&](int n) {
        // Must be set before the first post, since the handler counts down from it.
        left = n;
        QElapsedTimer clock;
        clock.start();
        worker.postRequest(url, {}, {}, {});
        loop.exec();
        return clock.nsecsElapsed() / 1e9;
    };
    run(200); // warm-up: connections open
    // Trips divided by seconds: 3,000 trips in 1.5 s give 2,000 a second.
    return count / run(count);
}

// The baseline: the same kind of loop with nothing between the caller and Qt's network classes. It
// opens its own manager and gets the same 200 untimed trips first, so neither side is charged for
// connecting.
double bareRoundTrips(const QString &url, int count)
{
    QNetworkAccessManager manager;
    QEventLoop loop;
    const auto run = [&](int n) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < n; ++i) {
            QNetworkRequest request { QUrl(url) };
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
            QNetworkReply *reply = manager.post(request, QByteArrayLiteral("{}"));
            // Connecting after the post loses nothing, because the reply finishes through the
            // event loop, which runs only from the next line on.
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            if (reply->error() != QNetworkReply::NoError)
                std::fprintf(stderr, "bare request failed\n");
            // Reading the body makes taking the data out part of the baseline's cost.
            reply->readAll();
            reply->deleteLater();
        }
        return clock.nsecsElapsed() / 1e9;
    };
    run(200);
    const double rate = count / run(count);
    // Drops the manager's cached connections once the rate is known.
    manager.clearConnectionCache();
    return rate;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Line buffering makes each result appear as soon as it is printed, even when the output goes
    // to a pipe or file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // At least 100 trips are timed; text that is not a number becomes 0 in atoi and ends up at 100
    // too.
    const int count = argc > 1 ? std::max(100, atoi(argv[1])) : 3000;

    const double speakersMs = timeDispatch<AccountCallbacks::SpeakersReply>(
        "1,000 speakers", HttpCallbackPacketRaw::Speakers, speakerList(1000),
        [](int, const QString &, std::vector<VoiceData>) {});
    const double languagesMs = timeDispatch<AccountCallbacks::LanguagesReply>(
        "1,000 languages", HttpCallbackPacketRaw::SourceLanguages, languageList(1000),
        [](int, const QString &, std::vector<TranslationLanguage>) {});

    StandinServer server;
    if (!server.start()) {
        std::fprintf(stderr, "stand-in did not start\n");
        return 1;
    }
    const QString path = QStringLiteral("/bench/echo");
    // The bare loop sends no token, so the path must accept requests without one.
    server.setTokenRequired(path, false);
    // A tiny fixed reply keeps the server's share small, so a difference between the two clients
    // shows up in the ratio.
    server.route(path, [](const StandinRequest &) { return StandinReply::json(QJsonValue(QStringLiteral("ok"))); });
    const QString url = server.baseUrl() + path;

    // Alternate to even out drift; keep the best of each.
    double bare = 0;
    double worker = 0;
    for (int round = 0; round < 3; ++round) {
        // Taking the maximum keeps each client's best round, so a single disturbed round does not
        // decide the result.
        bare = std::max(bare, bareRoundTrips(url, count));
        worker = std::max(worker, workerRoundTrips(url, count));
    }
    // Dividing the rates this way gives the worker's time per trip over the bare loop's: 4,000
    // against 3,200 trips a second is 1.25 and meets the goal, while 4,000 against 3,000 is 1.33
    // and misses it.
    std::printf("round trips/s  bare QNetworkAccessManager %.0f  HttpAsync %.0f  (bare/worker time ratio %.2f)\n", bare,
                worker, bare / worker);
    server.stop();
    // The slower of the two medians decides, so both lists have to meet the goal.
    const bool dispatchMet = std::max(speakersMs, languagesMs) < kDispatchGoalMs;
    // Testing worker first keeps a rate of zero from reaching the division.
    const bool roundTripMet = worker > 0 && bare / worker <= kRoundTripGoal;
    std::printf("goal: 1,000 entries dispatched in under %.0f ms: %s\n", kDispatchGoalMs,
                dispatchMet ? "met" : "NOT met");
    std::printf("goal: a worker round trip within %.1fx the bare one: %s\n", kRoundTripGoal,
                roundTripMet ? "met" : "NOT met");
    return dispatchMet && roundTripMet ? 0 : 1;
}
