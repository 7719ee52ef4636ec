#include "wloginui.h"

#include "accountrequests.h"
#include "ui_wloginui.h"
#include "wtip.h"

#include "systemconfig.h"

#include <QPointer>
#include <QShowEvent>

WLoginUI::WLoginUI(QWidget *parent)
    : FrameLessWidget(parent)
    , ui(std::make_unique<Ui::WLoginUIClass>())
{
    ui->setupUi(this);
    setOptions(true, 0, false);
    setAttribute(Qt::WA_TranslucentBackground);

    WLogin *login = ui->PageLogin;
    connect(login->registerBtn, &QPushButton::clicked, this, [this] { showPage(RegisterPage); });
    connect(login->pbForgotPassword, &QPushButton::clicked, this, [this] { showPage(ForgotPasswordPage); });
    connect(login, &WLogin::sigDomainSuccess, this, &WLoginUI::slot_setDomain);
    connect(ui->pbBack, &QPushButton::clicked, this, &WLoginUI::backToLogin);
    connect(ui->pageRegister->submitButton, &QPushButton::clicked, this, &WLoginUI::submitSignUp);
    connect(ui->pageForgetPassword->submitButton, &QPushButton::clicked, this, &WLoginUI::submitForgotPassword);
    connect(ui->pb_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui->pb_close, &QPushButton::clicked, this, &QWidget::close);

    showPage(LoginPage);
}

WLoginUI::~WLoginUI() = default;

WLogin *WLoginUI::loginPage() const
{
    return ui->PageLogin;
}

WRegister *WLoginUI::registerPage() const
{
    return ui->pageRegister;
}

WForgotPassword *WLoginUI::forgotPasswordPage() const
{
    return ui->pageForgetPassword;
}

void WLoginUI::showPage(Page page)
{
    ui->stackedWidget->setCurrentIndex(page);
    ui->pbBack->setVisible(page != LoginPage);
}

void WLoginUI::requestDomainList()
{
    ui->PageLogin->requestDomainList();
}

void WLoginUI::slot_setDomain()
{
    const QString domain = ui->PageLogin->currentDomain();
    if (!domain.isEmpty())
        SystemConfig::instance()->setCustomHost(domain);
}

void WLoginUI::backToLogin()
{
    showPage(LoginPage);
    ui->pageForgetPassword->clear();
    ui->pageRegister->clear();
}

// Sent as typed: the service checks the form and its message is the answer.
void WLoginUI::submitSignUp()
{
    const WRegister *page = ui->pageRegister;
    QPointer<WLoginUI> self(this);
    AccountRequests::instance()->userRegister(page->dialingCode(), page->account(), page->password(),
                                              page->passwordAgain(), page->invitationCode(), page->verificationCode(),
                                              [self](int code, const QString &accessToken, const QString &msg) {
                                                  if (self)
                                                      self->onRegisterReply(code, accessToken, msg);
                                              });
}

void WLoginUI::submitForgotPassword()
{
    const WForgotPassword *page = ui->pageForgetPassword;
    QPointer<WLoginUI> self(this);
    AccountRequests::instance()->modifyPassword(page->dialingCode(), page->account(), page->password(),
                                                page->passwordAgain(), page->verificationCode(),
                                                [self](int code, const QString &msg) {
                                                    if (self)
                                                        self->onModifyPasswordReply(code, msg);
                                                });
}

// The controller has signed the user in and closed the window before this.
void WLoginUI::onRegisterReply(int code, const QString &accessToken, const QString &msg)
{
    Q_UNUSED(accessToken)
    if (code == 200)
        showPage(LoginPage);
    else
        WTip::showMessage(this, msg);
}

void WLoginUI::onModifyPasswordReply(int code, const QString &msg)
{
    if (code == 200)
        showPage(LoginPage);
    else
        WTip::showMessage(this, msg);
}

void WLoginUI::showEvent(QShowEvent *event)
{
    event->accept();
}
