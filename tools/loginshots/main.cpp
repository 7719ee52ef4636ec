// vornelle-loginshots DIR: writes login.png, code-login.png, sign-up.png,
// sign-up-countdown.png and reset.png of the login window into DIR/en and DIR/zh_Hans. The program's
// own controller, catalogues and fonts draw them; an in-process stand-in
// answers the dialing codes and the server list.
#include "processend.h"
#include "resourceinit.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "vornelle.h"
#include "wcodepage.h"
#include "wloginswitch.h"
#include "wloginui.h"
#include "wregister.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Tests the condition before the deadline, so it is checked at least once even with a timeout of
// 0, and a change made by the last round of events still counts. Events run between the tests;
// without them no reply or timer could make the condition true.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// For changes that offer nothing to wait for, such as repaints and layouts: it runs events for the
// full 200 ms in every case.
void settle()
{
    QDeadlineTimer deadline(200);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A release on one half of the switch, as a click of the user makes it.
void chooseMode(WLoginSwitch *modeSwitch, bool code)
{
    // Aims at the middle of a half: on a switch 200 wide, x is 150 for the code side and 50 for
    // the other.
    const QPoint at(code ? modeSwitch->width() * 3 / 4 : modeSwitch->width() / 4, modeSwitch->height() / 2);
    // The left button is named as the cause but not as held, as in a real release. No press goes
    // before it, so this relies on the switch acting on the release alone.
    QMouseEvent release(QEvent::MouseButtonRelease, at, modeSwitch->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(modeSwitch, &release);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    initVornelleResources();
    // QApplication has already taken its own options, such as -platform, out of argc, so they do
    // not count here.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornelle-loginshots DIR\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    StandinServer service;
    QTemporaryDir settingsDir;
    if (!service.start() || !settingsDir.isValid()) {
        std::fprintf(stderr, "cannot start the stand-in service\n");
        return 1;
    }
    const QString ini = settingsDir.filePath(QStringLiteral("system.ini"));
    {
        // The inner block destroys this object before the file is read; the destructor writes the
        // values to disk.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Setting/host"), service.baseUrl());
        settings.setValue(QStringLiteral("Setting/language"), 0);
    }
    SystemConfig::instance()->init(ini);

    Vornelle *controller = Vornelle::instance();
    // A counter and not a flag, so that each later language switch can wait for one more signal
    // than before.
    int dialingLists = 0;
    // Connected before init(), or the first signal could be missed. The lambda refers to a local
    // of main().
    QObject::connect(controller, &Vornelle::languageDataChanged, [&dialingLists] { ++dialingLists; });
    WCodePage::setCountdownInterval(100);
    controller->init();
    controller->showLoginWindow();
    WLoginUI *window = controller->loginUi();
    auto *domains = window->findChild<QComboBox *>(QStringLiteral("comboBox_domain"));
    auto *modeSwitch = window->findChild<WLoginSwitch *>(QStringLiteral("loginSwitch"));
    auto *registerBtn = window->findChild<QPushButton *>(QStringLiteral("registerBtn"));
    auto *forgotBtn = window->findChild<QPushButton *>(QStringLiteral("pbForgotPassword"));
    auto *backBtn = window->findChild<QPushButton *>(QStringLiteral("pbBack"));
    // The signal alone is not enough: the box must hold entries as well, or the first picture
    // could show it empty.
    if (!waitUntil([&] { return dialingLists >= 1 && domains->count() > 0; })) {
        std::fprintf(stderr, "the stand-in did not answer\n");
        return 1;
    }

    bool ok = true;
    // Lets the window settle, then saves into the folder of the language. If that folder cannot be
    // made, the && skips the grab; ok stays false once a picture has failed, while later ones are
    // still tried.
    const auto shoot = [&](const QString &language, const QString &name) {
        settle();
        const QString target = QDir(folder).filePath(language);
        ok &= QDir().mkpath(target) && window->grab().save(QDir(target).filePath(name + QStringLiteral(".png")));
    };
    for (int language : { 0, 1 }) {
        // Read before the switch: with a count of 1, the wait below ends at 2. Read afterwards, it
        // might already include the new answer and the wait would run to its timeout.
        const int answered = dialingLists;
        controller->switchLanguage(language);
        // The result is not used. With no answer after 5 seconds, the pictures are taken with what
        // the window shows.
        waitUntil([&] { return dialingLists > answered; });
        const QString name = language == 1 ? QStringLiteral("zh_Hans") : QStringLiteral("en");
        chooseMode(modeSwitch, false);
        shoot(name, QStringLiteral("login"));
        chooseMode(modeSwitch, true);
        shoot(name, QStringLiteral("code-login"));
        // Undoes the code mode, so that sign-up opens from the same state in both languages.
        chooseMode(modeSwitch, false);
        registerBtn->click();
        shoot(name, QStringLiteral("sign-up"));
        // As after a code was sent: the button waits, the label counts.
        window->registerPage()->onSendCodeReply(200, QString());
        shoot(name, QStringLiteral("sign-up-countdown"));
        backBtn->click();
        forgotBtn->click();
        shoot(name, QStringLiteral("reset"));
        // Leaves the reset page, so the second language starts where the first one did.
        backBtn->click();
    }
    controller->shutdown();
    if (!ok)
        std::fprintf(stderr, "some pictures could not be written to %s\n", qPrintable(folder));
    // Ends as the program does, without the libraries' exit handlers.
    ProcessEnd::now(ok ? 0 : 1);
}
