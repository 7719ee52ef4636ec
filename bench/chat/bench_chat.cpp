// The GUI thread's cost of a streamed answer: a long answer arrives in
// 4-character pieces in a chat that already shows hundreds of rows; each
// piece is handled and painted before the next. Then twenty stored pages of
// twenty messages go in at the top.
// Goals: the cost of a piece does not grow with the answer (the pieces of the
// last window cost on average at most twice those of the first), and a
// stored page goes in within 50 ms of the GUI thread. Exits 1 when missed.

#include "chatitemtype.h"
#include "chatrowlist.h"
#include "chattextbox.h"

#include <QLabel>
#include "resourceinit.h"
#include "systemconfig.h"
#include "wchatitem.h"
#include "wrobotchat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double threadMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Words with a paragraph break now and then, as answers come.
QString answerText(int length)
{
    const QString words = QStringLiteral("the streamed answer keeps growing while the user reads along ");
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += words;
        if (text.size() % 700 < words.size())
            text += QStringLiteral("\n\n");
    }
    text.truncate(length);
    return text;
}

constexpr double kGrowthGoal = 2.0;
constexpr double kPageGoalMs = 50.0;

struct Window
{
    int upTo;
    double sumMs = 0;
    double maxMs = 0;
    int pieces = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initVornelleResources();
    const int length = argc > 1 ? std::max(1000, atoi(argv[1])) : 20000;
    const int earlierRows = argc > 2 ? std::max(0, atoi(argv[2])) : 500;
    QTemporaryDir settings;
    SystemConfig::instance()->init(settings.filePath(QStringLiteral("system.ini")));

    WRobotChat panel;
    panel.resize(584, 438);
    panel.show();
    QCoreApplication::processEvents();
    qint64 clock = 1717243200;
    panel.setClock([&clock] { return clock; });
    for (int i = 0; i < earlierRows / 2; ++i) {
        clock += 30;
        panel.addRobotMessage(QStringLiteral("Earlier answer %1 with a few words in it.").arg(i));
    }
    while (panel.rows()->count() < earlierRows)
        panel.addRobotMessage(QStringLiteral("Filler"));
    QCoreApplication::processEvents();
    std::printf("chat with %d rows, answer of %d characters in 4-character pieces\n", panel.rows()->count(), length);

    const QString answer = answerText(length);
    std::vector<Window> windows { { 1000 }, { 5000 }, { 20000 } };
    double handlerMs = 0;
    std::vector<double> costs;
    costs.reserve(size_t(length / 4 + 1));
    for (int at = 0; at < answer.size(); at += 4) {
        const double start = threadMs();
        panel.onReceiveText(0, answer.mid(at, 4));
        const double handled = threadMs();
        QCoreApplication::processEvents(); // the paint the piece asked for
        const double cost = threadMs() - start;
        handlerMs += handled - start;
        costs.push_back(cost);
        const int shown = at + 4;
        for (Window &window : windows) {
            // The 100 pieces up to the mark.
            if (shown <= window.upTo && shown > window.upTo - 400) {
                window.sumMs += cost;
                window.maxMs = std::max(window.maxMs, cost);
                ++window.pieces;
            }
        }
    }
    panel.onReceiveText(1, answer);
    QCoreApplication::processEvents();
    if (panel.row(panel.rows()->count() - 1)->text() != answer) {
        std::fprintf(stderr, "the bubble does not hold the answer\n");
        return 1;
    }
    {
        WChatItem *bubble = panel.row(panel.rows()->count() - 1);
        int labels = 0;
        for (QLabel *label : bubble->textBox()->labels())
            labels += label->heightForWidth(bubble->textBox()->width());
        std::printf("  bubble text box %d px high, its labels need %d px\n", bubble->textBox()->height(), labels);
    }
    for (const Window &window : windows) {
        if (window.pieces)
            std::printf("  pieces up to %5d characters: %.4f ms per piece on average, %.3f ms at most\n", window.upTo,
                        window.sumMs / window.pieces, window.maxMs);
    }
    std::printf("  of which handling the piece: %.4f ms per piece, the rest painting\n", handlerMs / costs.size());
    std::sort(costs.begin(), costs.end());
    std::printf("  all %zu pieces: median %.4f ms, 99th percentile %.4f ms\n", costs.size(), costs[costs.size() / 2],
                costs[costs.size() * 99 / 100]);

    // Twenty stored pages of twenty messages, each put in at the top.
    panel.clearChat();
    QVector<strc_chatRecord> records;
    for (int i = 0; i < 20; ++i)
        records.append({ i % 2 ? QStringLiteral("assistant") : QStringLiteral("user"),
                         QStringLiteral("Stored message %1 of this page, of a length a chat has.").arg(i) });
    strc_PageInfo page;
    page.pages = 20;
    page.total = 400;
    page.size = 20;
    QElapsedTimer wall;
    wall.start();
    const double start = threadMs();
    for (int p = 1; p <= 20; ++p) {
        page.current = p;
        panel.slot_chatRecordReplay(true, 200, page, records);
        QCoreApplication::processEvents();
    }
    const double pagesMs = threadMs() - start;
    std::printf("20 stored pages of 20 messages: %.1f ms on the GUI thread (%lld ms wall), %d rows\n", pagesMs,
                wall.elapsed(), panel.rows()->count());

    std::vector<const Window *> measured;
    for (const Window &window : windows) {
        if (window.pieces)
            measured.push_back(&window);
    }
    const double first = measured.front()->sumMs / measured.front()->pieces;
    const double last = measured.back()->sumMs / measured.back()->pieces;
    const bool flat = last <= kGrowthGoal * first;
    const bool pagesMet = pagesMs / 20 <= kPageGoalMs;
    std::printf("goal: a piece up to %d characters at most %.0fx one up to %d: %.2fx, %s\n", measured.back()->upTo,
                kGrowthGoal, measured.front()->upTo, first > 0 ? last / first : 0.0, flat ? "met" : "NOT met");
    std::printf("goal: a stored page at most %.0f ms: %.1f ms, %s\n", kPageGoalMs, pagesMs / 20,
                pagesMet ? "met" : "NOT met");
    return flat && pagesMet ? 0 : 1;
}
