// Measures the reply parsers on large bodies: parse once from the bytes the
// network handed over, read the records, report the median of several runs.
#include "datareplyparser.h"
#include "listreplyparser.h"
#include "servicereply.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The limit is exclusive: report() compares with a plain less-than, so a median of exactly 20.0 ms
// counts as slow.
constexpr double kTargetMs = 20.0;

// Puts the payload under "data" beside a code of 200 and an empty message, so the timed parse
// starts from a whole service reply. Compact output keeps the reported size free of indentation.
QByteArray envelope(const QJsonValue &data)
{
    return QJsonDocument(QJsonObject { { "code", 200 }, { "msg", "" }, { "data", data } })
        .toJson(QJsonDocument::Compact);
}

// The paging fields describe a larger result than the body carries: 10,000 rows come with a total
// of 30,000 over 3 pages. A row count taken from "total" would therefore fail the check in main.
QByteArray chatHistoryPage(int rows)
{
    QJsonArray records;
    for (int i = 0; i < rows; ++i) {
        // The time is built as a double because 1700000000000 does not fit a 32-bit int. Each row
        // is 60,000 ms after the one before, so no two rows share a time.
        records.append(QJsonObject {
            { "id", i + 1 },
            { "chatType", 1 },
            { "conversationId", QStringLiteral("conv-%1-5f0c2a9e").arg(i) },
            { "content", QStringLiteral("Could you summarise the meeting notes from Tuesday, item %1?").arg(i) },
            { "updateTime", 1700000000000.0 + i * 60000.0 },
            { "receiverId", 42 },
            { "senderId", 1000 + i },
            { "synopsis", QStringLiteral("Meeting notes %1").arg(i) },
            { "templateName", "Assistant" },
            { "chatName", QStringLiteral("Chat %1").arg(i) } });
    }
    return envelope(QJsonObject {
        { "records", records }, { "total", rows * 3 }, { "size", rows }, { "current", 1 }, { "pages", 3 } });
}

// Field values cycle so that the records differ: gender alternates between 1 and 2, language runs
// from 1 to 5, and clonedByCount from 0 to 96. Row 7, for example, has gender 2, language 3 and id
// 50007.
QByteArray soundLibraryPage(int rows)
{
    QJsonArray records;
    for (int i = 0; i < rows; ++i) {
        records.append(QJsonObject { { "description", QStringLiteral("A warm narrator voice, sample %1").arg(i) },
                                     { "gender", 1 + i % 2 },
                                     { "label", 3 },
                                     { "language", 1 + i % 5 },
                                     { "voiceStatus", 1 },
                                     { "voiceStatusDesc", "Ready" },
                                     { "source", 1 },
                                     { "voiceLibId", 50000 + i },
                                     { "clonedByCount", i % 97 },
                                     { "voiceName", QStringLiteral("Voice %1").arg(i) } });
    }
    return envelope(
        QJsonObject { { "records", records }, { "total", rows }, { "size", rows }, { "current", 1 }, { "pages", 1 } });
}

// The notes grow by whole lines until they hold at least the requested number of characters, so
// they may overshoot by part of a line but never fall short. The size check in main relies on that
// lower bound.
QByteArray globalConfiguration(int bytes)
{
    QString notes;
    while (notes.size() < bytes)
        notes += QStringLiteral("- Improved subtitle rendering and faster reconnects after network changes.\n");
    return envelope(QJsonObject { { "newestFileUrl", "https://download.example.com/Pellatro-1.1.0.exe" },
                                  { "forceUpdate", false },
                                  { "appWinVersion", "1.1.0" },
                                  { "updateInfo", notes },
                                  { "websiteDownloadUrl", "https://www.example.com/download" },
                                  { "assistWechatUrl", "https://www.example.com/assist" },
                                  { "inviteActivityUrl", "https://www.example.com/invite" },
                                  { "helpDocUrl", "https://www.example.com/help" },
                                  { "websiteRechargeUrl", "https://www.example.com/recharge" } });
}

// Times parse and read; the records are released after the clock stopped,
// as a page keeps them until it shows the next list.
template <typename Run>
double medianMs(Run run, int rounds)
{
    std::vector<double> times;
    run(); // warm-up
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        // The named result lives to the closing brace. An unused temporary would be destroyed
        // before the clock is read, and its release would be timed too.
        const auto records = run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 21 rounds this is index 10, the true middle. An even number of rounds would give the
    // upper of the two middle values, and zero rounds would index an empty vector.
    return times[times.size() / 2];
}

bool report(const char *what, const QByteArray &body, double ms)
{
    std::printf("%-36s %8.2f MB  median %7.2f ms  (target < %.0f ms) %s\n", what, body.size() / 1e6, ms, kTargetMs,
                ms < kTargetMs ? "ok" : "SLOW");
    return ms < kTargetMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = 21;
    bool ok = true;

    const QByteArray history = chatHistoryPage(10000);
    // Parsing happens inside the lambda, so every timed run starts again from the raw bytes. The
    // body is captured by reference and is not copied per run.
    const auto chats = [&] { return ListReplyParser::chatHistory(ServiceReply::parse(history)); };
    // The &= evaluates its right side even when ok is already false, so one slow parser does not
    // keep the later ones from being measured and printed.
    ok &= report("10,000 saved chats (with time texts)", history, medianMs(chats, rounds));
    // One more parse outside the clock checks the result, so a fast parser that loses rows cannot
    // pass. It exits with 2, apart from the 1 that means too slow.
    if (chats().rows.size() != 10000)
        return 2;

    const QByteArray voices = soundLibraryPage(10000);
    const auto library = [&] { return ListReplyParser::soundLibrary(ServiceReply::parse(voices)); };
    ok &= report("10,000 library voices", voices, medianMs(library, rounds));
    if (library().rows.size() != 10000)
        return 2;

    const QByteArray global = globalConfiguration(1 << 20);
    const auto configuration = [&] { return DataReplyParser::globalInfo(ServiceReply::parse(global)); };
    ok &= report("1 MB global configuration", global, medianMs(configuration, rounds));
    if (configuration().updateInfo.size() < (1 << 20))
        return 2;

    return ok ? 0 : 1;
}
