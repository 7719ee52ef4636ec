// Prints the resident memory of the program under an X server (1920x1080),
// started as main starts it against the stand-in service.
//
// bench_rss [runs, default 3]: idle at the login window, then signed in
// through the login window with the seeded account and idle again (the main
// window opens on its own meanwhile); medians of the runs with the program's
// own choice (no OpenGL integration) and with QT_XCB_GL_INTEGRATION=xcb_glx,
// what Qt loads when nothing is set. Goals: at most 50 MB at the login
// window and 60 MB signed in, with the program's choice.
//
// bench_rss --windows [runs, default 3]: signed in, opens every window and
// every page in them (the capture overlay with one selection translated, the
// record window on a record) in English, switches to Chinese and opens them
// again, closes them all, and prints RSS after each step. Goals: at most
// 90 MB once all are closed; one capture, overlay closed, within 2 MB of
// before it.
//
// Without a display it runs itself under xvfb-run.

#include "capturescreen.h"
#include "componentruntime.h"
#include "conversationid.h"
#include "navig_type.h"
#include "programstart.h"
#include "shellwindow.h"
#include "standinaccounts.h"
#include "standinserver.h"
#include "translatehisitem.h"
#include "vornelle.h"
#include "wcommonedit.h"
#include "windowregistry.h"
#include "wloginui.h"
#include "wrobotnavigation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr double kLoginGoalMb = 50.0;
constexpr double kSignedInGoalMb = 60.0;
constexpr double kClosedGoalMb = 90.0;
constexpr double kCaptureGoalMb = 2.0;
constexpr int kIdleMs = 4000;

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void report(const char *step, double mb)
{
    std::printf("rss %s %.2f\n", step, mb);
    std::fflush(stdout);
}

// Runs the event loop until `done` holds or `ms` have passed.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

void settle(int ms)
{
    QTest::qWait(ms);
}

bool signIn(Vornelle *controller)
{
    WLoginUI *login = controller->loginUi();
    login->findChild<WCommonEdit *>(QStringLiteral("userNameEdit"))
        ->lineEdit()
        ->setText(QString::fromLatin1(StandinAccounts::kDemoUser));
    login->findChild<WCommonEdit *>(QStringLiteral("passWordEdit"))
        ->lineEdit()
        ->setText(QString::fromLatin1(StandinAccounts::kDemoPassword));
    login->findChild<QPushButton *>(QStringLiteral("loginBtn"))->click();
    return waitFor([controller] { return controller->isSignedIn() && controller->robotNavigation()->isVisible(); },
                   20000);
}

// Every page of every stack in the window, including the stacks that the
// pages shown bring with them, each shown once; then back to the first.
void visitPages(QWidget *window)
{
    std::vector<QObject *> visited;
    bool more = true;
    while (more) {
        more = false;
        const auto stacks = window->findChildren<QStackedWidget *>();
        for (QStackedWidget *stack : stacks) {
            if (std::find(visited.begin(), visited.end(), stack) != visited.end())
                continue;
            visited.push_back(stack);
            more = true;
            // A tab widget's own stack is driven through the tabs.
            auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
            for (int i = 0; i < stack->count(); ++i) {
                if (tabs)
                    tabs->setCurrentIndex(i);
                else
                    stack->setCurrentIndex(i);
                settle(30);
            }
        }
    }
    for (QObject *object : visited) {
        auto *stack = static_cast<QStackedWidget *>(object);
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentIndex(0);
        else
            stack->setCurrentIndex(0);
    }
}

void writeRecord(const QString &id)
{
    QDir().mkpath(ConversationId::dataFolder());
    QFile text(ConversationId::recordPath(id, QStringLiteral(".txt")));
    if (text.open(QIODevice::WriteOnly))
        text.write("大家好，欢迎参加本周的产品评审会议。\nHello everyone, welcome to this week's product review.\n");
    QFile audio(ConversationId::recordPath(id, QStringLiteral(".pcm")));
    if (audio.open(QIODevice::WriteOnly))
        audio.resize(16000 * 2 * 30);
}

// The overlay over the real desktop, one selection dragged and translated
// by the stand-in, then Esc.
void oneCapture(Vornelle *controller)
{
    controller->slot_robot_nv_clicked(Navig_ScreenShot);
    CaptureScreen *overlay = nullptr;
    waitFor(
        [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *found = qobject_cast<CaptureScreen *>(top); found && found->isVisible())
                    overlay = found;
            }
            return overlay != nullptr;
        },
        5000);
    if (!overlay)
        return;
    if (!QTest::qWaitForWindowExposed(overlay))
        return;
    bool shown = false;
    QObject::connect(overlay, &CaptureScreen::translationShown, overlay, [&shown] { shown = true; });
    const QPoint from(400, 300);
    const QPoint to(1400, 800);
    QTest::mousePress(overlay, Qt::LeftButton, {}, from);
    QTest::mouseMove(overlay, to);
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, to);
    settle(100);
    overlay->slot_startTranslation();
    waitFor([&shown] { return shown; }, 10000);
    settle(100);
    QTest::keyClick(overlay, Qt::Key_Escape);
    settle(200);
}

void openEverything(Vornelle *controller)
{
    for (int code : { Navig_TranslationTalk, Navig_AIChat, Navig_SpeechGeneration, Navig_SystemSetting }) {
        controller->slot_robot_nv_clicked(Navig_Type(code));
        settle(200);
    }
    for (int key : { int(WindowRegistry::ConversationAssistant), int(WindowRegistry::UpdateDialog) }) {
        if (QWidget *window = WindowRegistry::instance().window(key)) {
            window->show();
            settle(200);
        }
    }
    for (QWidget *window : WindowRegistry::instance().windows()) {
        if (window->isVisible())
            visitPages(window);
    }
    oneCapture(controller);
    // The record window, on a record of its own.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *record = qobject_cast<TranslateHisItem *>(widget)) {
            writeRecord(QStringLiteral("rss-record"));
            record->loadHistory(QStringLiteral("rss-record"));
            record->show();
            settle(300);
            break;
        }
    }
    settle(500);
}

void closeEverything(Vornelle *controller)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != controller->robotNavigation())
            top->close();
    }
    settle(300);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != controller->robotNavigation())
            top->hide();
    }
}

// The program as main starts it, then the steps of the mode.
int runProgram(int argc, char *argv[], bool windows)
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
    int rc = 3;
    QTimer::singleShot(0, [&] {
        if (!windows) {
            settle(kIdleMs);
            report("login", residentMb());
        }
        if (!signIn(controller)) {
            std::fprintf(stderr, "bench_rss: sign-in did not finish\n");
            controller->quit();
            return;
        }
        settle(kIdleMs);
        report("signed_in", residentMb());
        if (windows) {
            // One capture on its own first: the overlay exists, so what
            // stays is what the capture kept.
            oneCapture(controller);
            settle(1000);
            const double before = residentMb();
            oneCapture(controller);
            settle(1000);
            report("capture_delta", residentMb() - before);
            openEverything(controller);
            report("opened_en", residentMb());
            closeEverything(controller);
            controller->switchLanguage(1);
            settle(500);
            openEverything(controller);
            report("opened_zh", residentMb());
            closeEverything(controller);
            settle(kIdleMs);
            report("closed", residentMb());
        }
        rc = 0;
        controller->quit();
    });
    QApplication::exec();
    controller->shutdown();
    return rc;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The steps the child reported, empty when it failed.
std::map<std::string, double> childRun(const QString &host, const QByteArray &glIntegration, bool windows)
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
    QStringList arguments { QStringLiteral("--program") };
    if (windows)
        arguments << QStringLiteral("--windows");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    std::map<std::string, double> steps;
    if (!child.waitForFinished(180000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s", child.readAllStandardError().constData());
        return steps;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3 && fields[0] == "rss")
            steps[fields[1].toStdString()] = fields[2].toDouble();
    }
    return steps;
}

struct Goal
{
    const char *step;
    const char *label;
    double maxMb;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv, argc > 2 && qstrcmp(argv[2], "--windows") == 0);

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QStringList arguments { QStringLiteral("-a"), QStringLiteral("-s"),
                                QStringLiteral("-screen 0 1920x1080x24 -nolisten tcp"),
                                QString::fromLocal8Bit(argv[0]) };
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return QProcess::execute(QStringLiteral("xvfb-run"), arguments);
    }

    QCoreApplication app(argc, argv);
    const bool windows = argc > 1 && qstrcmp(argv[1], "--windows") == 0;
    const int runsArgument = windows ? 2 : 1;
    const int runs = argc > runsArgument ? std::max(1, atoi(argv[runsArgument])) : 3;
    StandinServer service;
    if (!service.start()) {
        std::fprintf(stderr, "bench_rss: the stand-in did not start\n");
        return 2;
    }
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    struct Setting
    {
        const char *label;
        QByteArray glIntegration;
        std::map<std::string, std::vector<double>> steps;
    };
    std::vector<Setting> settings { { "program's choice (no GL integration)", QByteArray(), {} } };
    if (!windows)
        settings.push_back({ "QT_XCB_GL_INTEGRATION=xcb_glx", QByteArrayLiteral("xcb_glx"), {} });
    const std::vector<const char *> order = windows
        ? std::vector<const char *> { "signed_in", "capture_delta", "opened_en", "opened_zh", "closed" }
        : std::vector<const char *> { "login", "signed_in" };
    // Alternating, so that a change in the machine's load falls on both.
    for (int run = 0; run < runs; ++run) {
        for (Setting &setting : settings) {
            const std::map<std::string, double> steps = childRun(service.baseUrl(), setting.glIntegration, windows);
            if (steps.size() != order.size()) {
                std::fprintf(stderr, "bench_rss: a run with %s failed\n", setting.label);
                return 2;
            }
            for (const auto &[step, mb] : steps)
                setting.steps[step].push_back(mb);
        }
    }
    std::printf("RSS in MB, median of %d runs under X11 1920x1080:\n", runs);
    for (Setting &setting : settings) {
        std::printf("  %s\n", setting.label);
        for (const char *step : order)
            std::printf("    %-14s %7.1f\n", step, median(setting.steps[step]));
    }
    const std::vector<Goal> goals = windows
        ? std::vector<Goal> { { "closed", "every window opened in both languages, closed", kClosedGoalMb },
                              { "capture_delta", "one capture, overlay closed, above before", kCaptureGoalMb } }
        : std::vector<Goal> { { "login", "at the login window", kLoginGoalMb },
                              { "signed_in", "signed in", kSignedInGoalMb } };
    bool met = true;
    for (const Goal &goal : goals) {
        const double mb = median(settings.front().steps[goal.step]);
        const bool ok = mb <= goal.maxMb;
        met = met && ok;
        std::printf("goal: %s at most %.0f MB: %.1f MB, %s\n", goal.label, goal.maxMb, mb, ok ? "met" : "NOT met");
    }
    return met ? 0 : 1;
}
