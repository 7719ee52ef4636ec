/*
 * Drives the login page: it sends the typed credentials, stores or clears the remembered ones, and
 * offers the language switch and the list of servers. The visible page of the stack decides which
 * kind of sign-in login() sends. Requests go through AccountRequests, and their answers come back
 * to the on...Reply methods, where any code but 200 ends in a message. The server box starts out
 * as the form made it and is filled by the reply to requestDomainList; choosing a server there
 * sets the custom host in SystemConfig.
 */
#include "wlogin.h"

#include "ui_wlogin.h"

#include "accountrequests.h"
#include "navigator.h"
#include "sessionstate.h"
#include "systemconfig.h"
#include "wtip.h"

#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>

WLogin::WLogin(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Login>())
{
    ui->setupUi(this);
    ui->cbKeepLogin->setVisible(true);
    ui->loginStackedWidget->setCurrentIndex(ETitle::PasswordLogin);
    ui->comboBox_domain->setView(new QListView(ui->comboBox_domain));
    setPlaceholders();
    registerBtn = ui->registerBtn;
    loginBtn = ui->loginBtn;
    pbForgotPassword = ui->pbForgotPassword;
    cbKeepLogin = ui->cbKeepLogin;

    const SystemConfig *config = SystemConfig::instance();
    // Without the remember setting the stored name and password are not even read, and the fields
    // stay as the form made them.
    if (config->getRememberPassword()) {
        ui->userLogin->userNameLineEdit->setText(config->getUserName());
        ui->userLogin->passwordLineEdit->setText(config->getPassword());
        ui->cbKeepLogin->setChecked(true);
    }

    connect(ui->btLanguageText, &QPushButton::clicked, this, &WLogin::toggleLanguage);
    connect(ui->loginSwitch, &WLoginSwitch::TitleChanged, this, &WLogin::switchLoginMode);
    connect(ui->loginBtn, &QPushButton::clicked, this, &WLogin::login);
    connect(ui->comboBox_domain, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WLogin::slot_conboBoxChanged);
    // The window listens to its own error signal, so a failed domain request shows its message
    // while others can connect to the same signal.
    connect(this, &WLogin::sigMsgErr, this, &WLogin::slot_showMsg);
    connect(Navigator::instance(), &Navigator::languageDataChanged, this, &WLogin::relabelDomains);
}

WLogin::~WLogin() = default;

void WLogin::setPlaceholders()
{
    ui->userLogin->userNameLineEdit->setPlaceholderText(tr("Enter the username"));
    ui->userLogin->passwordLineEdit->setPlaceholderText(tr("Enter the password"));
}

void WLogin::switchLoginMode(ETitle title)
{
    // The check mark stays while the box is hidden.
    const bool password = title == ETitle::PasswordLogin;
    // Keeping the login concerns the password alone; onCodeLoginReply never reads this box.
    ui->cbKeepLogin->setVisible(password);
    ui->loginStackedWidget->setCurrentIndex(password ? ETitle::PasswordLogin : ETitle::CodeLogin);
}

// Sends what was typed, unchecked; the service's answer is the feedback.
// Each press sends its own request.
void WLogin::login()
{
    AccountRequests *controller = AccountRequests::instance();
    // The window may be gone when the answer arrives. Each callback tests this guarded pointer
    // before it touches the window.
    QPointer<WLogin> self(this);
    // The page index doubles as the ETitle value, so the order of the pages in the form must match
    // the enum.
    switch (ui->loginStackedWidget->currentIndex()) {
    case ETitle::PasswordLogin:
        controller->loginByPwd(ui->userLogin->userNameLineEdit->text(), ui->userLogin->passwordLineEdit->text(),
                               [self](int code, const QString &msg, const QString &token) {
                                   if (self)
                                       self->onPasswordLoginReply(code, msg, token);
                               });
        break;
    case ETitle::CodeLogin: {
        const auto reply = [self](int code, const QString &msg, const QString &token) {
            if (self)
                self->onCodeLoginReply(code, msg, token);
        };
        const WMobileLogin *page = ui->mobileLogin;
        const QString dialingCode = page->dialingCode();
        // The same rule as in WCodePage::sendVerifyCode, so the code is redeemed over the channel
        // it was sent by: "+86" signs in by mobile number, anything else by mail address.
        if (dialingCode == QLatin1String("+86"))
            controller->loginByMobile(dialingCode, page->account(), page->verificationCode(), reply);
        else
            controller->loginByMail(page->account(), page->verificationCode(), reply);
        break;
    }
    default:
        break;
    }
}

// The controller has signed the user in before this runs.
void WLogin::onPasswordLoginReply(int code, const QString &msg, const QString &accessToken)
{
    Q_UNUSED(accessToken)
    if (code != 200) {
        // Returning here leaves the stored name, password and remember setting as they were; a
        // failed sign-in changes none of them.
        WTip::showMessage(this, msg);
        return;
    }
    SystemConfig *config = SystemConfig::instance();
    // With the box unchecked, empty strings replace both stored values, so that an earlier
    // remembered sign-in is not kept.
    const bool remember = ui->cbKeepLogin->isChecked();
    // The password goes to the store only through setPassword, which keeps
    // it protected.
    config->setPassword(remember ? ui->userLogin->passwordLineEdit->text() : QString());
    config->setUserName(remember ? ui->userLogin->userNameLineEdit->text() : QString());
    config->setRememberPassword(remember);
}

void WLogin::onCodeLoginReply(int code, const QString &msg, const QString &accessToken)
{
    Q_UNUSED(accessToken)
    if (code != 200)
        WTip::showMessage(this, msg);
}

void WLogin::toggleLanguage()
{
    // Switches between languages 0 and 1; with any other value the button does nothing.
    const int language = SessionState::language();
    if (language == 0)
        Navigator::instance()->switchLanguage(1);
    else if (language == 1)
        Navigator::instance()->switchLanguage(0);
}

void WLogin::requestDomainList()
{
    QPointer<WLogin> self(this);
    // The list is passed by value and moved on, so the reply handler owns its copy.
    AccountRequests::instance()->getDomainList([self](int code, const QString &msg, std::vector<DomainName> list) {
        if (self)
            self->onDomainListReply(code, msg, std::move(list));
    });
}

QString WLogin::currentDomain() const
{
    // The item's data is the server's address, its text the name shown. With no current item this
    // is "".
    return ui->comboBox_domain->currentData().toString();
}

void WLogin::onDomainListReply(int code, const QString &msg, std::vector<DomainName> list)
{
    if (code != 200) {
        emit sigMsgErr(msg);
        return;
    }
    // Items are appended, not replaced. The first one added to an empty box becomes current, which
    // runs slot_conboBoxChanged, so the first server's address is already set as custom host when
    // sigDomainSuccess is emitted.
    for (const DomainName &domain : list)
        ui->comboBox_domain->addItem(domain.domainName, domain.domainUrl);
    emit sigDomainSuccess();
}

void WLogin::relabelDomains()
{
    // By position: two servers may share an address.
    const std::vector<DomainName> &list = AccountRequests::instance()->domainList();
    QComboBox *box = ui->comboBox_domain;
    // Stops at the shorter of the two: with three items and a new list of two, the third item
    // keeps its text.
    for (int i = 0; i < box->count() && i < int(list.size()); ++i) {
        const DomainName &domain = list[size_t(i)];
        // The address must still match in the same row, otherwise the name would label another
        // server. An empty name keeps the old text. Changing the text alone does not change the
        // current index, so the chosen host stays.
        if (box->itemData(i).toString() == domain.domainUrl && !domain.domainName.isEmpty())
            box->setItemText(i, domain.domainName);
    }
}

void WLogin::slot_conboBoxChanged(int _index)
{
    Q_UNUSED(_index)
    const QString domain = currentDomain();
    // An empty address, as when nothing is selected, must not overwrite the host already set.
    if (!domain.isEmpty())
        SystemConfig::instance()->setCustomHost(domain);
}

void WLogin::slot_showMsg(QString msg)
{
    WTip::showMessage(this, msg);
}

void WLogin::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Repeated after retranslateUi because these hints are set in code. The server names are
        // not handled here; they come from the service and are renewed by relabelDomains.
        setPlaceholders();
    }
    QWidget::changeEvent(event);
}
