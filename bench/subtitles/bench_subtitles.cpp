// Measures the subtitle view as the interpretation window drives it: the
// view is shown and follows the bottom, and each operation is timed on the
// GUI thread until its layout and paint are done (the posted paint flushed).
// Reports the median of many operations at each list size and the resident
// memory the entries take.
#include "systemconfig.h"
#include "wsubtitle.h"
#include "wsubtitleautoscroll.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kTargetMs = 1.0;
constexpr int kRuns = 200;

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

QString sentence(int i)
{
    return QStringLiteral("Sentence number %1 of the meeting, as the service recognised it.").arg(i);
}

QString translation(int i)
{
    return QStringLiteral("第 %1 句会议内容，服务翻译后的样子。").arg(i);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void settle(WSubtitleAutoScroll &view)
{
    QScrollBar *bar = view.scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// One operation, then everything it posted (the paint of the exposed part).
template <typename Op>
double timed(Op op)
{
    QElapsedTimer clock;
    clock.start();
    op();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    SystemConfig::instance()->init(home.filePath(QStringLiteral("system.ini")));

    WSubtitleAutoScroll view;
    view.resize(1000, 300);
    view.show();
    WSubtitle *canvas = view.subtitle();
    canvas->setShowSource(true);
    canvas->setLabels(QStringLiteral("English"), QStringLiteral("中文"));
    settle(view);

    std::printf("%-8s %14s %14s %12s %18s\n", "entries", "new entry ms", "update ms", "RSS KiB", "bytes/entry added");
    bool ok = true;
    int filled = 0;
    long previousKb = residentKb();
    int previousFilled = 0;
    for (int size : { 100, 1000, 10000 }) {
        while (filled < size) {
            canvas->addSubtitle(sentence(filled), translation(filled));
            ++filled;
            if (filled % 256 == 0)
                settle(view);
        }
        settle(view);
        const long kb = residentKb();

        std::vector<double> updates, additions;
        for (int run = 0; run < kRuns; ++run) {
            // A partial result grows the newest entry, a final one is
            // followed by the next entry: the interpretation window's pair.
            updates.push_back(
                timed([&] { canvas->updateLastSubtitle(sentence(run), translation(run) + QStringLiteral(" …")); }));
            additions.push_back(timed([&] { canvas->addSubtitle(sentence(size + run), translation(size + run)); }));
            settle(view);
        }
        // Back to the size measured.
        filled += kRuns;
        const double add = median(additions);
        const double update = median(updates);
        // Growth since the previous size: linear when it stays the same.
        const double perEntry = 1024.0 * double(kb - previousKb) / double(size - previousFilled);
        std::printf("%-8d %14.3f %14.3f %12ld %18.0f\n", size, add, update, kb, perEntry);
        previousKb = residentKb();
        previousFilled = filled;
        if (size == 10000 && (add >= kTargetMs || update >= kTargetMs))
            ok = false;
    }
    std::printf("goal: under %.1f ms each at 10,000 entries: %s\n", kTargetMs, ok ? "met" : "MISSED");
    return ok ? 0 : 1;
}
