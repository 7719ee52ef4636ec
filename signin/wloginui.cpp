#include "wloginui.h"

#include "accountrequests.h"
#include "ui_wloginui.h"
#include "wforgotpassword.h"
#include "wlogin.h"
#include "wregister.h"
#include "wtip.h"

#include "systemconfig.h"

#include <QPointer>
#include <QCoreApplication>
#include <QShowEvent>
#include <QTimer>

namespace {

// Every page has the size of the stack.
void sizeAsPage(QWidget *page, const char *name)
{
    page->setObjectName(QString::fromLatin1(name));
    page->setMinimumSize(400, 608);
    page->setMaximumSize(400, 608);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    page->setSizePolicy(policy);
}

} // namespace

WLoginUI::WLoginUI(QWidget *parent)
    : FrameLessWidget(parent)
    , ui(std::make_unique<Ui::WLoginUIClass>())
{
    ui->setupUi(this);
    setOptions(true, 0, false);
    setAttribute(Qt::WA_TranslucentBackground);

    // The pages are made inside the stack: a page made on its own and moved
    // in would be styled twice, once as a window of its own.
    m_login = new WLogin(ui->stackedWidget);
    sizeAsPage(m_login, "PageLogin");
    ui->stackedWidget->addWidget(m_login);
    WLogin *login = m_login;
    connect(login->registerBtn, &QPushButton::clicked, this, [this] { showPage(RegisterPage); });
    connect(login->pbForgotPassword, &QPushButton::clicked, this, [this] { showPage(ForgotPasswordPage); });
    connect(login, &WLogin::sigDomainSuccess, this, &WLoginUI::slot_setDomain);
    connect(ui->pbBack, &QPushButton::clicked, this, &WLoginUI::backToLogin);
    connect(ui->pb_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui->pb_close, &QPushButton::clicked, this, &QWidget::close);

    showPage(LoginPage);
}

WLoginUI::~WLoginUI() = default;

WLogin *WLoginUI::loginPage() const
{
    return m_login;
}

WRegister *WLoginUI::registerPage()
{
    buildPages();
    return m_register;
}

WForgotPassword *WLoginUI::forgotPasswordPage()
{
    buildPages();
    return m_forgotPassword;
}

void WLoginUI::buildPages()
{
    // Built after the first frame, or when first shown or asked for: the
    // login window's first frame builds the login page only. Both at once,
    // in their fixed places.
    if (m_register)
        return;
    m_register = new WRegister(ui->stackedWidget);
    sizeAsPage(m_register, "pageRegister");
    ui->stackedWidget->insertWidget(RegisterPage, m_register);
    m_forgotPassword = new WForgotPassword(ui->stackedWidget);
    sizeAsPage(m_forgotPassword, "pageForgetPassword");
    ui->stackedWidget->insertWidget(ForgotPasswordPage, m_forgotPassword);
    connect(m_register->submitButton, &QPushButton::clicked, this, &WLoginUI::submitSignUp);
    connect(m_forgotPassword->submitButton, &QPushButton::clicked, this, &WLoginUI::submitForgotPassword);
}

void WLoginUI::showPage(Page page)
{
    if (page != LoginPage)
        buildPages();
    ui->stackedWidget->setCurrentIndex(page);
    ui->pbBack->setVisible(page != LoginPage);
}

void WLoginUI::requestDomainList()
{
    m_login->requestDomainList();
}

void WLoginUI::slot_setDomain()
{
    const QString domain = m_login->currentDomain();
    if (!domain.isEmpty())
        SystemConfig::instance()->setCustomHost(domain);
}

void WLoginUI::backToLogin()
{
    showPage(LoginPage);
    if (m_register) {
        m_forgotPassword->clear();
        m_register->clear();
    }
}

// Sent as typed: the service checks the form and its message is the answer.
void WLoginUI::submitSignUp()
{
    const WRegister *page = registerPage();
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
    const WForgotPassword *page = forgotPasswordPage();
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

bool WLoginUI::event(QEvent *event)
{
    // The hidden pages follow the first frame, one turn of the event loop
    // later, unless something asked for them before.
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &WLoginUI::buildPages);
    }
    // The pages retranslate themselves; the window's own title is the one
    // text of its form.
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(QCoreApplication::translate("WLoginUIClass", "WLoginUI"));
    return FrameLessWidget::event(event);
}
