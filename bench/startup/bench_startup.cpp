// Prints how long the program takes from exec to the first frame of its
// login window, beside a bare frameless window of the same size started the
// same way, as the median of 15 runs of each, alternating, on the offscreen
// platform and under an X server (xvfb-run when there is no display). Each
// run is a child process of this one; the time is taken from just before
// the child starts to just after its first frame has been flushed, both on
// the monotonic clock. Goal: at most 1.5 times the bare window.
// Usage: bench_startup [runs, default 15]

#include "componentruntime.h"
#include "programstart.h"
#include "vornelle.h"
#include "wloginui.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double kGoal = 1.5;

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Prints the time once the first paint of a window that `isTarget` accepts
// has been flushed (the next turn of the event loop), then calls `done`.
class FirstFrame : public QObject
{
public:
    FirstFrame(std::function<bool(QObject *)> isTarget, std::function<void()> done)
        : m_isTarget(std::move(isTarget))
        , m_done(std::move(done))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && m_isTarget(watched)) {
            m_seen = true;
            QTimer::singleShot(0, [this] {
                std::printf("first_frame_ns %lld\n", static_cast<long long>(monotonicNs()));
                std::fflush(stdout);
                m_done();
            });
        }
        return false;
    }

private:
    std::function<bool(QObject *)> m_isTarget;
    std::function<void()> m_done;
    bool m_seen = false;
};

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
    FirstFrame frame([](QObject *watched) { return qobject_cast<WLoginUI *>(watched) != nullptr; },
                     [controller] { controller->quit(); });
    controller->init();
    controller->showLoginWindow();
    QApplication::exec();
    controller->shutdown();
    return 0;
}

// A frameless window of the login window's size and nothing else.
int runBare(int argc, char *argv[])
{
    ProgramStart::beforeApplication();
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(800, 640);
    FirstFrame frame([&window](QObject *watched) { return watched == &window; }, [] { QApplication::quit(); });
    window.show();
    return QApplication::exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Milliseconds from just before the start to the first frame; -1 on failure.
double childMs(const QString &mode, const QString &platform, const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    QProcess child;
    child.setProcessEnvironment(environment);
    const qint64 started = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), { mode });
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return -1;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("first_frame_ns "))
            return double(line.mid(15).toLongLong() - started) / 1e6;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return runBare(argc, argv);

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QStringList arguments { QStringLiteral("-a"), QStringLiteral("-s"),
                                QStringLiteral("-screen 0 1280x800x24 -nolisten tcp"),
                                QString::fromLocal8Bit(argv[0]) };
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return QProcess::execute(QStringLiteral("xvfb-run"), arguments);
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir home;
    bool met = true;
    std::printf("exec to first frame, median of %d runs (program's choice of GL integration):\n", runs);
    for (const QString &platform : { QStringLiteral("offscreen"), QStringLiteral("xcb") }) {
        std::vector<double> program;
        std::vector<double> bare;
        // Once each before measuring: the first start reads the libraries and
        // fonts from disk.
        childMs(QStringLiteral("--program"), platform, home.path());
        childMs(QStringLiteral("--bare"), platform, home.path());
        for (int run = 0; run < runs; ++run) {
            const double p = childMs(QStringLiteral("--program"), platform, home.path());
            const double b = childMs(QStringLiteral("--bare"), platform, home.path());
            if (p < 0 || b < 0) {
                std::fprintf(stderr, "bench_startup: a run on %s failed\n", qPrintable(platform));
                return 2;
            }
            program.push_back(p);
            bare.push_back(b);
        }
        const double ratio = median(program) / median(bare);
        met = met && ratio <= kGoal;
        std::printf("  %-9s login window %6.1f ms, bare window %6.1f ms: %.2fx\n", qPrintable(platform),
                    median(program), median(bare), ratio);
    }
    std::printf("goal: at most %.1fx the bare window: %s\n", kGoal, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
