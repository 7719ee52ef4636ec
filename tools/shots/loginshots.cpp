// The login window's pages: login, code login, sign-up with and without a
// countdown, and reset. The program is signed in by then; the window is shown
// again as sign-out shows it, with the server list and the dialing codes the
// stand-in gave.
#include "shotscenes.h"

#include "vornelle.h"
#include "wcodepage.h"
#include "wloginswitch.h"
#include "wloginui.h"
#include "wregister.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// A release on one half of the switch, as a click of the user makes it.
void chooseMode(WLoginSwitch *modeSwitch, bool code)
{
    const QPoint at(code ? modeSwitch->width() * 3 / 4 : modeSwitch->width() / 4, modeSwitch->height() / 2);
    QMouseEvent release(QEvent::MouseButtonRelease, at, modeSwitch->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(modeSwitch, &release);
}

void loginScenes(ShotContext &context)
{
    Vornelle *controller = Vornelle::instance();
    WLoginUI *window = controller->loginUi();
    auto *domains = window->findChild<QComboBox *>(QStringLiteral("comboBox_domain"));
    auto *modeSwitch = window->findChild<WLoginSwitch *>(QStringLiteral("loginSwitch"));
    auto *registerBtn = window->findChild<QPushButton *>(QStringLiteral("registerBtn"));
    auto *forgotBtn = window->findChild<QPushButton *>(QStringLiteral("pbForgotPassword"));
    auto *backBtn = window->findChild<QPushButton *>(QStringLiteral("pbBack"));

    controller->showLoginWindow();
    // The dialing codes of the language just switched to are on their way.
    context.waitUntil([domains] { return domains->count() > 0; }, 5000);
    context.settle(300);

    // A countdown that has moved a little by the time the picture is taken.
    const int interval = WCodePage::countdownInterval();
    WCodePage::setCountdownInterval(100);

    chooseMode(modeSwitch, false);
    context.shoot(window, QStringLiteral("login"));
    chooseMode(modeSwitch, true);
    context.shoot(window, QStringLiteral("code-login"));
    chooseMode(modeSwitch, false);
    registerBtn->click();
    context.shoot(window, QStringLiteral("sign-up"));
    // As after a code was sent: the button waits, the label counts.
    window->registerPage()->onSendCodeReply(200, QString());
    context.shoot(window, QStringLiteral("sign-up-countdown"));
    backBtn->click();
    forgotBtn->click();
    context.shoot(window, QStringLiteral("reset"));
    backBtn->click();

    // The next language's sign-up page shows no countdown: let this one end.
    WRegister *signUp = window->registerPage();
    context.waitUntil([signUp] { return signUp->timerId() == 0; }, 10000);
    WCodePage::setCountdownInterval(interval);
    window->hide();
}

} // namespace

VORNELLE_SHOT_SCENES("login", loginScenes);
