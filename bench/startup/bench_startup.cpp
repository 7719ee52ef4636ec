// Prints how long the program takes from exec to the first frame of its login
// window and to "ready for input" (the end of the longest event-loop stall in
// the first three seconds, seen by a 1 ms timer), and the longest stall after
// the first frame, beside a bare frameless window of the same size in a
// binary of its own (bench_startup_bare, Qt Widgets only). Medians of the
// runs of each, alternating, on the offscreen platform and under an X server
// (xvfb-run when there is no display), with the program's choice of GL
// integration for both. The start-up requests go to a stand-in service.
// Each run is a child process; times are taken from just before the child
// starts, on the monotonic clock.
// Goals: first frame at most 2.5 times the bare window's; no stall over
// 30 ms after it; ready for input at most 1.2 times the first frame.
// Usage: bench_startup [runs, default 9]
//        bench_startup --program --until-frame (under valgrind: the program
//        up to its first frame, with HOME and the settings it finds)

#include "componentruntime.h"
#include "programstart.h"
#include "standinserver.h"
#include "startupprobe.h"
#include "vornelle.h"
#include "wloginui.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kFrameGoal = 2.5;
constexpr double kStallGoalMs = 30.0;
constexpr double kReadyGoal = 1.2;

// The program as main starts it.
int runProgram(int argc, char *argv[])
{
    ComponentRuntime componentRuntime;
    ProgramStart::beforeApplication();
    QApplication app(argc, argv);
    ProgramStart::setUpApplication();
    if (!ProgramStart::openConfiguration())
        return 2;
    Vornelle *controller = Vornelle::instance();
    StartupProbe probe([](QObject *watched) { return qobject_cast<WLoginUI *>(watched) != nullptr; },
                       [controller] { controller->quit(); });
    if (argc > 2 && qstrcmp(argv[2], "--until-frame") == 0)
        probe.stopAtFrame();
    controller->init();
    controller->showLoginWindow();
    QApplication::exec();
    controller->shutdown();
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Run
{
    double frameMs = -1;
    double readyMs = -1;
    double stallMs = -1;
};

Run childRun(const QString &program, const QStringList &arguments, const QString &platform, const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // What the program chooses for itself, for the bare window too.
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    QProcess child;
    child.setProcessEnvironment(environment);
    const qint64 started = StartupProbe::now();
    child.start(program, arguments);
    Run run;
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return run;
    auto sinceStart = [started](const QByteArray &value) { return double(value.toLongLong() - started) / 1e6; };
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 2)
            continue;
        if (fields[0] == "first_frame_ns" && fields[1] != "0")
            run.frameMs = sinceStart(fields[1]);
        else if (fields[0] == "ready_ns")
            run.readyMs = sinceStart(fields[1]);
        else if (fields[0] == "stall_after_frame_ns")
            run.stallMs = fields[1].toLongLong() / 1e6;
    }
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QStringList arguments { QStringLiteral("-a"), QStringLiteral("-s"),
                                QStringLiteral("-screen 0 1920x1080x24 -nolisten tcp"),
                                QString::fromLocal8Bit(argv[0]) };
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return QProcess::execute(QStringLiteral("xvfb-run"), arguments);
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_bare");
    StandinServer service;
    if (!service.start()) {
        std::fprintf(stderr, "bench_startup: the stand-in did not start\n");
        return 2;
    }
    QTemporaryDir home;
    QSettings(home.filePath(QStringLiteral("config/Vornelle/system.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Setting/host"), service.baseUrl());
    // The catalogues are found in the working folder, as beside the program.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    bool met = true;
    std::printf("exec to first frame and to ready for input, median of %d runs (no GL integration):\n", runs);
    for (const QString &platform : { QStringLiteral("offscreen"), QStringLiteral("xcb") }) {
        std::vector<double> frame, ready, stall, bareFrame;
        // Once each before measuring: the first start reads the libraries and
        // fonts from disk.
        childRun(self, { QStringLiteral("--program") }, platform, home.path());
        childRun(bare, {}, platform, home.path());
        for (int i = 0; i < runs; ++i) {
            const Run p = childRun(self, { QStringLiteral("--program") }, platform, home.path());
            const Run b = childRun(bare, {}, platform, home.path());
            if (p.frameMs < 0 || b.frameMs < 0) {
                std::fprintf(stderr, "bench_startup: a run on %s failed\n", qPrintable(platform));
                return 2;
            }
            frame.push_back(p.frameMs);
            ready.push_back(p.readyMs);
            stall.push_back(p.stallMs);
            bareFrame.push_back(b.frameMs);
        }
        const double frameRatio = median(frame) / median(bareFrame);
        const double readyRatio = median(ready) / median(frame);
        const double longest = median(stall);
        const bool frameMet = frameRatio <= kFrameGoal;
        const bool readyMet = readyRatio <= kReadyGoal;
        const bool stallMet = longest <= kStallGoalMs;
        met = met && frameMet && readyMet && stallMet;
        const auto verdict = [](bool ok) { return ok ? "met" : "NOT met"; };
        std::printf("  %-9s first frame %6.1f ms, bare window %6.1f ms: %.2fx (goal %.1fx) %s\n", qPrintable(platform),
                    median(frame), median(bareFrame), frameRatio, kFrameGoal, verdict(frameMet));
        std::printf("  %-9s ready for input %6.1f ms: %.2fx its first frame (goal %.1fx) %s\n", "", median(ready),
                    readyRatio, kReadyGoal, verdict(readyMet));
        std::printf("  %-9s longest stall after the first frame %6.1f ms (goal %.0f ms) %s\n", "", longest,
                    kStallGoalMs, verdict(stallMet));
    }
    std::printf("goals: %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
