// Prints, for a 1920x1080 selection of a 3840x2160 desktop that looks like a
// screen full of text, over several runs:
//  (a) mouse release -> the request handed to the HTTP worker;
//  (b) the reply at the overlay -> the translated picture painted;
//  (c) the longest the GUI thread went without running its event loop
//      (a 2 ms timer's largest gap) from the release to the paint.
// The stand-in service runs in a process of its own (vornelle-standin beside
// this program), so that its work does not compete with the timed path.
// Goal: the GUI thread is never held over 50 ms (median of the runs); exits
// 1 when missed.
// Usage: QT_QPA_PLATFORM=offscreen bench_ocrrequest [runs, default 10]

#include "accountrequests.h"
#include "capturescreen.h"
#include "desktopgrabber.h"
#include "resourceinit.h"
#include "sessionstate.h"
#include "systemconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kHoldGoalMs = 50.0;
constexpr char kToken[] = "bench-ocr-token";
const QSize kDesktop(3840, 2160);
const QRect kSelection(960, 540, 1920, 1080);

// Windows with title bars and lines of "text" in several colours: content
// that compresses like a real screen, not like a flat fill.
QPixmap busyDesktop()
{
    QImage image(kDesktop, QImage::Format_RGB32);
    image.fill(QColor(40, 44, 52));
    QPainter painter(&image);
    QRandomGenerator random(19);
    for (int w = 0; w < 14; ++w) {
        const QRect window(random.bounded(3000), random.bounded(1600), 600 + random.bounded(1200),
                           400 + random.bounded(800));
        painter.fillRect(window, QColor(250, 250, 250));
        painter.fillRect(QRect(window.topLeft(), QSize(window.width(), 28)), QColor(60, 90, 200));
        for (int y = window.top() + 40; y < window.bottom() - 16; y += 22) {
            int x = window.left() + 12;
            while (x < window.right() - 40) {
                const int word = 20 + random.bounded(70);
                painter.fillRect(QRect(x, y, word, 12),
                                 QColor::fromHsv(random.bounded(360), 40 + random.bounded(60), 60));
                x += word + 8;
            }
        }
    }
    painter.end();
    return QPixmap::fromImage(image);
}

class BenchGrabber : public DesktopGrabber
{
public:
    QPixmap picture = busyDesktop();
    DesktopPicture grab() override
    {
        DesktopPicture result;
        result.pixmap = picture;
        result.geometry = QRect(QPoint(0, 0), picture.size());
        return result;
    }
};

// Notes when each paint has finished.
class TimedOverlay : public CaptureScreen
{
public:
    qint64 lastPaintEndNs = 0;
    QElapsedTimer *clock = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        CaptureScreen::paintEvent(event);
        lastPaintEndNs = clock->nsecsElapsed();
    }
};

void mouse(QWidget *widget, QEvent::Type type, QPoint pos)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

double ms(qint64 ns)
{
    return ns / 1e6;
}

void report(const char *what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%-46s median %7.1f ms   worst %7.1f ms\n", what, values[values.size() / 2], values.back());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    initVornelleResources();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    QTemporaryDir folder;
    QProcess service;
    const QString portFile = folder.filePath(QStringLiteral("port"));
    service.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vornelle-standin"),
                  { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"), portFile,
                    QStringLiteral("--token"), QString::fromLatin1(kToken), QStringLiteral("--quiet") });
    QElapsedTimer started;
    started.start();
    while (!QFile::exists(portFile) && started.elapsed() < 10000 && service.state() != QProcess::NotRunning)
        service.waitForFinished(20);
    QFile port(portFile);
    if (!folder.isValid() || !port.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot start the stand-in service (vornelle-standin)\n");
        return 1;
    }
    const QString ini = folder.filePath(QStringLiteral("system.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Setting/host"),
                          QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed()));
    }
    SystemConfig::instance()->init(ini);
    SessionState::setAccessToken(QString::fromLatin1(kToken));
    AccountRequests::instance()->init();

    BenchGrabber grabber;
    DesktopGrabber::setInstance(&grabber);
    QElapsedTimer clock;
    clock.start();
    TimedOverlay overlay;
    overlay.clock = &clock;

    qint64 sentNs = 0, repliedNs = 0, shownNs = 0;
    QObject::connect(&overlay, &CaptureScreen::ocrRequestSent, [&](quint64) { sentNs = clock.nsecsElapsed(); });
    QObject::connect(&overlay, &CaptureScreen::ocrReplyReceived, [&](quint64) { repliedNs = clock.nsecsElapsed(); });
    QObject::connect(&overlay, &CaptureScreen::translationShown, [&](quint64) { shownNs = clock.nsecsElapsed(); });

    // The event loop's pulse: the largest gap between ticks is the longest hold.
    qint64 lastTickNs = 0, longestGapNs = 0;
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    pulse.setInterval(2);
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGapNs = std::max(longestGapNs, now - lastTickNs);
        lastTickNs = now;
    });

    std::vector<double> toWorker, toPainted, gaps, serviceTurn;
    for (int run = 0; run < runs + 1; ++run) {
        overlay.openFromNavigation(6);
        const auto settle = [&](const std::function<bool()> &done) {
            QElapsedTimer limit;
            limit.start();
            while (!done() && limit.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            return done();
        };
        settle([&] { return overlay.isVisible(); });
        QCoreApplication::processEvents();
        sentNs = repliedNs = shownNs = 0;

        mouse(&overlay, QEvent::MouseButtonPress, kSelection.topLeft());
        mouse(&overlay, QEvent::MouseMove, kSelection.center());
        mouse(&overlay, QEvent::MouseMove, kSelection.topLeft() + QPoint(kSelection.width(), kSelection.height()));
        QCoreApplication::processEvents();

        pulse.start();
        lastTickNs = clock.nsecsElapsed();
        longestGapNs = 0;
        const qint64 releaseNs = clock.nsecsElapsed();
        mouse(&overlay, QEvent::MouseButtonRelease,
              kSelection.topLeft() + QPoint(kSelection.width(), kSelection.height()));
        const bool ok = settle([&] { return shownNs != 0 && overlay.lastPaintEndNs > shownNs; });
        pulse.stop();
        if (!ok || overlay.selection() != kSelection) {
            std::fprintf(stderr, "run %d: no translated picture (selection %dx%d)\n", run, overlay.selection().width(),
                         overlay.selection().height());
            return 1;
        }
        if (run > 0) { // the first run warms the caches and the connection
            toWorker.push_back(ms(sentNs - releaseNs));
            toPainted.push_back(ms(overlay.lastPaintEndNs - repliedNs));
            gaps.push_back(ms(longestGapNs));
            serviceTurn.push_back(ms(repliedNs - sentNs));
        }
        overlay.close();
        QCoreApplication::processEvents();
    }

    std::printf("bench_ocrrequest: %d runs, selection %dx%d of a %dx%d desktop (platform %s)\n", runs,
                kSelection.width(), kSelection.height(), kDesktop.width(), kDesktop.height(),
                qPrintable(QGuiApplication::platformName()));
    report("release -> request handed to the HTTP worker", toWorker);
    report("(request -> reply, through the stand-in)", serviceTurn);
    report("reply -> translated picture painted", toPainted);
    report("longest GUI-thread hold, release to paint", gaps);
    DesktopGrabber::setInstance(nullptr);
    AccountRequests::instance()->stop();
    service.terminate();
    service.waitForFinished(5000);
    std::sort(gaps.begin(), gaps.end());
    const double hold = gaps[gaps.size() / 2];
    const bool met = hold <= kHoldGoalMs;
    std::printf("goal: the GUI thread held at most %.0f ms: %.1f ms, %s\n", kHoldGoalMs, hold, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
