// Prints the resident memory of the program signed in and idle under an X
// server: started as main starts it, signed in through the login window with
// the stand-in's seeded account, then left alone for a few seconds (the main
// window opens on its own meanwhile). Runs the program in a child process
// three times for each setting and prints the medians: the program's own
// choice (no OpenGL integration) and QT_XCB_GL_INTEGRATION=xcb_glx, what Qt
// loads when nothing is set. Goal: at most 60 MB with the program's choice.
// Without a display it runs itself under xvfb-run.
// Usage: bench_rss [runs per setting, default 3]

#include "componentruntime.h"
#include "programstart.h"
#include "standinaccounts.h"
#include "standinserver.h"
#include "vornelle.h"
#include "wcommonedit.h"
#include "wloginui.h"
#include "wrobotnavigation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kGoalMb = 60.0;
constexpr int kIdleMs = 4000;

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The program as main starts it, then a user signing in.
int runProgram(int argc, char *argv[])
{
    ComponentRuntime componentRuntime;
    ProgramStart::beforeApplication();
    QApplication app(argc, argv);
    ProgramStart::setUpApplication();
    if (!ProgramStart::openConfiguration())
        return 2;
    Vornelle *controller = Vornelle::instance();
    controller->init();
    controller->showLoginWindow();

    QTimer::singleShot(500, [controller] {
        WLoginUI *login = controller->loginUi();
        login->findChild<WCommonEdit *>(QStringLiteral("userNameEdit"))
            ->lineEdit()
            ->setText(QString::fromLatin1(StandinAccounts::kDemoUser));
        login->findChild<WCommonEdit *>(QStringLiteral("passWordEdit"))
            ->lineEdit()
            ->setText(QString::fromLatin1(StandinAccounts::kDemoPassword));
        login->findChild<QPushButton *>(QStringLiteral("loginBtn"))->click();
    });
    int rc = 3;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (controller->isSignedIn() && controller->robotNavigation()->isVisible()) {
            poll.stop();
            QTimer::singleShot(kIdleMs, [&] {
                std::printf("rss_kb %ld\n", residentKb());
                std::fflush(stdout);
                rc = 0;
                controller->quit();
            });
        } else if (waited.elapsed() > 20000) {
            std::fprintf(stderr, "bench_rss: sign-in did not finish\n");
            controller->quit();
        }
    });
    poll.start(50);
    QApplication::exec();
    controller->shutdown();
    return rc;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// -1 when the child failed.
double childResidentMb(const QString &host, const QByteArray &glIntegration)
{
    QTemporaryDir home;
    const QString configFolder = home.filePath(QStringLiteral("config"));
    {
        QSettings settings(configFolder + QStringLiteral("/Vornelle/system.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Setting/host"), host);
        settings.setValue(QStringLiteral("Setting/language"), 0);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    if (!glIntegration.isEmpty())
        environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QString::fromLatin1(glIntegration));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--program") });
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s", child.readAllStandardError().constData());
        return -1;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("rss_kb "))
            return line.mid(7).toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QStringList arguments { QStringLiteral("-a"), QStringLiteral("-s"),
                                QStringLiteral("-screen 0 1280x800x24 -nolisten tcp"),
                                QString::fromLocal8Bit(argv[0]) };
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return QProcess::execute(QStringLiteral("xvfb-run"), arguments);
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    StandinServer service;
    if (!service.start()) {
        std::fprintf(stderr, "bench_rss: the stand-in did not start\n");
        return 2;
    }

    struct Setting
    {
        const char *label;
        QByteArray glIntegration;
        std::vector<double> mb;
    };
    std::vector<Setting> settings { { "program's choice (no GL integration)", QByteArray(), {} },
                                    { "QT_XCB_GL_INTEGRATION=xcb_glx", QByteArrayLiteral("xcb_glx"), {} } };
    // Alternating, so that a change in the machine's load falls on both.
    for (int run = 0; run < runs; ++run) {
        for (Setting &setting : settings) {
            const double mb = childResidentMb(service.baseUrl(), setting.glIntegration);
            if (mb < 0) {
                std::fprintf(stderr, "bench_rss: a run with %s failed\n", setting.label);
                return 2;
            }
            setting.mb.push_back(mb);
        }
    }
    std::printf("RSS signed in and idle, median of %d runs under X11:\n", runs);
    for (const Setting &setting : settings)
        std::printf("  %-40s %6.1f MB\n", setting.label, median(setting.mb));
    const double own = median(settings.front().mb);
    const bool met = own <= kGoalMb;
    std::printf("goal: at most %.0f MB with the program's choice: %s\n", kGoalMb, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
