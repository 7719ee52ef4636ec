/*
 * Sets up the two fields of the password login and fills them from SystemConfig when the password
 * is to be remembered. The line edits inside the fields are published as plain pointers, through
 * which other code reads and writes the text.
 */
#include "wusernamelogin.h"

#include "ui_wusernamelogin.h"

#include "systemconfig.h"

#include <QEvent>
#include <QLineEdit>

WUserNameLogin::WUserNameLogin(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::userNameLogin>())
{
    ui->setupUi(this);
    ui->userNameEdit->lineEdit()->setPlaceholderText(tr("UserName"));
    ui->userNameEdit->setIcon(QStringLiteral(":/Kestrin/icon/user_active.png"));
    ui->passWordEdit->setIcon(QStringLiteral(":/Kestrin/icon/lock.png"));
    // Valid only after setupUi; the line edits belong to the form's widgets and must not be
    // deleted through these pointers.
    userNameLineEdit = ui->userNameEdit->lineEdit();
    passwordLineEdit = ui->passWordEdit->lineEdit();
    ui->passWordEdit->setPasswordMode();
    const SystemConfig *config = SystemConfig::instance();
    if (config->getRememberPassword()) {
        userNameLineEdit->setText(config->getUserName());
        passwordLineEdit->setText(config->getPassword());
    }
}

WUserNameLogin::~WUserNameLogin() = default;

// Runs after the login page's own handling, so from the first language
// change on the user-name field asks for the "UserName" again.
void WUserNameLogin::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(QCoreApplication::translate("userNameLogin", "Form"));
        // Only the placeholder is replaced; text already typed stays.
        userNameLineEdit->setPlaceholderText(tr("UserName"));
    }
    QWidget::changeEvent(event);
}
