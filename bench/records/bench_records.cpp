// Times the record window as the history page drives it: loadHistory, show,
// and the transcript's first paint; then the ".doc" export of the same
// transcript to a file chosen by a provider that answers at once. Runs in a
// private data folder; reports medians against the goals.
#include "conversationid.h"
#include "filedialogprovider.h"
#include "systemconfig.h"
#include "translatehisitem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Both goals are strict upper bounds on a median, so a result of exactly 200 ms or 1000 ms counts
// as over.
constexpr double kOpenGoalMs = 200;
constexpr double kExportGoalMs = 1000;
constexpr int kLines = 10000;
// 3600 seconds at 32000 bytes each make a file of 115,200,000 bytes.
constexpr qint64 kHourOfAudio = 3600LL * 32000;
// An odd count gives the median a true middle: with 7 runs it is index 3, the fourth smallest, so
// up to three slow outliers cannot move it.
constexpr int kRuns = 7;

class FixedAnswer : public FileDialogProvider
{
public:
    QString answer;
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return answer;
    }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
};

// Notes when its widget has finished a paint.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    // The flag is set on the event's way in, but main reads it only after processEvents returns,
    // and by then the paint has been handled. Returning false lets the viewport still get the
    // event; true would swallow the paint being timed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Sorts its own copy, so the caller's samples keep their order. The list must not be empty, since
// index 0 is read even then.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool writeRecord(const QString &id)
{
    QDir().mkpath(ConversationId::dataFolder());
    QFile text(ConversationId::recordPath(id, QStringLiteral(".txt")));
    if (!text.open(QIODevice::WriteOnly))
        return false;
    // Each round writes one Chinese and one English line, so 5000 rounds give the 10000 lines that
    // the results name.
    for (int i = 0; i < kLines / 2; ++i) {
        text.write(QStringLiteral("第 %1 句：我们来讨论一下下个季度的计划和预算安排。\n").arg(i).toUtf8());
        text.write(
            QStringLiteral("Sentence %1: let us discuss the plan and the budget for next quarter.\n").arg(i).toUtf8());
    }
    QFile audio(ConversationId::recordPath(id, QStringLiteral(".pcm")));
    // resize sets the length without writing samples, so an hour of audio costs almost nothing to
    // prepare.
    return audio.open(QIODevice::WriteOnly) && audio.resize(kHourOfAudio);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // The variables must be set before the application object and the first path lookup, or the
    // bench would work in the user's real folders.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
    SystemConfig::instance()->init(home.filePath(QStringLiteral("config/system.ini")));
    const QString id = QStringLiteral("st-bench");
    if (!writeRecord(id)) {
        std::fprintf(stderr, "cannot write the record\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    // Built once and timed apart, so the open times below hold no construction cost.
    TranslateHisItem window;
    const double buildMs = clock.nsecsElapsed() / 1e6;

    std::vector<double> opens;
    // A text edit draws on its viewport, so the paint event arrives there and not at the edit
    // itself.
    auto *viewport = window.findChild<QPlainTextEdit *>(QStringLiteral("translate_text"))->viewport();
    for (int run = 0; run < kRuns; ++run) {
        // A window that stays visible need not repaint in full, so it is hidden first, and the
        // events this leaves are handled before the watch goes in.
        window.hide();
        app.processEvents();
        PaintWatch watch;
        viewport->installEventFilter(&watch);
        clock.restart();
        window.loadHistory(id);
        window.show();
        // Gives up after 10 s. Such a run still adds its time as a sample, far above the goal, and
        // does not hang the bench.
        while (!watch.painted && clock.elapsed() < 10000)
            app.processEvents(QEventLoop::AllEvents, 5);
        opens.push_back(clock.nsecsElapsed() / 1e6);
        viewport->removeEventFilter(&watch);
    }

    FixedAnswer dialogs;
    FileDialogProvider::setInstance(&dialogs);
    dialogs.answer = home.filePath(QStringLiteral("export.doc"));
    std::vector<double> exports;
    for (int run = 0; run < kRuns; ++run) {
        clock.restart();
        window.exportTranscript();
        exports.push_back(clock.nsecsElapsed() / 1e6);
    }
    // The provider was handed over as a pointer to a local object, so it is withdrawn before that
    // object goes out of scope.
    FileDialogProvider::setInstance(nullptr);

    const double open = median(opens);
    const double exported = median(exports);
    std::printf("record window built once: %.1f ms\n", buildMs);
    std::printf("open %d lines + 1 h audio to first paint: median %.1f ms (goal < %.0f ms) %s\n", kLines, open,
                kOpenGoalMs, open < kOpenGoalMs ? "OK" : "OVER");
    std::printf("export %d lines (%lld bytes): median %.1f ms (goal < %.0f ms) %s\n", kLines,
                static_cast<long long>(QFileInfo(dialogs.answer).size()), exported, kExportGoalMs,
                exported < kExportGoalMs ? "OK" : "OVER");
    // 0 means both goals were met, 2 that at least one was missed; 1 is kept for a record that
    // could not be written.
    return open < kOpenGoalMs && exported < kExportGoalMs ? 0 : 2;
}
