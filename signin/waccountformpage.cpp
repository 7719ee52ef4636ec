/*
 * Adds the two password fields to a code page and wires the form that a derived page hands over.
 * The derived constructor calls initAccountForm after its setupUi; from then on the accessors,
 * clearFields and the eye slots work on the stored control pointers. Account, code and countdown
 * handling stays in WCodePage, reached through codeControls. Submitting is left to whoever
 * connects submitButton.
 */
#include "waccountformpage.h"

#include "wcommonedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char kEyeCrossed[] = "image: url(:/Kestrin/icon/login/eye-crossed.png);border-width:2px;border-style:solid";
const char kEyeOpen[] = "image: url(:/Kestrin/icon/login/eye.png);border-width:2px;border-style:solid";

// Switches the echo mode and the eye's picture together, so that the icon cannot disagree with
// what the field shows.
void showPassword(WCommonEdit *edit, QPushButton *eye, bool shown)
{
    if (shown)
        edit->setNormalMode();
    else
        edit->setPasswordMode();
    eye->setStyleSheet(QLatin1String(shown ? kEyeOpen : kEyeCrossed));
}

} // namespace

WAccountFormPage::WAccountFormPage(QWidget *parent, bool *firstShow)
    : WCodePage(parent, firstShow)
{
}

void WAccountFormPage::initAccountForm(const FormControls &controls, const QString &moduleType)
{
    const QString lock = QStringLiteral(":/Kestrin/icon/lock.png");
    controls.code.account->setIcon(QStringLiteral(":/Kestrin/icon/user_active.png"));
    controls.code.pictureCode->setIcon(lock);
    controls.passwords.password->setIcon(lock);
    controls.passwords.passwordAgain->setIcon(lock);
    // Stored first, because initPasswordControls and setFormPlaceholders read m_passwords.
    m_passwords = controls.passwords;
    initPasswordControls();
    // Has to come before setFormPlaceholders, which takes its fields from codeControls; until this
    // call those pointers are null.
    initCodeControls(controls.code, moduleType);
    setFormPlaceholders();
    // The user never sees the picture; its uuid still goes with every code
    // request.
    controls.pictureRow->hide();
    submitButton = controls.submit;
}

// The account field is left out because its hint depends on the dialing code; updateAccountHint
// sets that one.
void WAccountFormPage::setFormPlaceholders()
{
    const Controls &code = codeControls();
    code.pictureCode->lineEdit()->setPlaceholderText(tr("Enter the code in picture"));
    code.code->setPlaceholderText(tr("Enter the verification code"));
    m_passwords.password->lineEdit()->setPlaceholderText(tr("Enter password"));
    m_passwords.passwordAgain->lineEdit()->setPlaceholderText(tr("Enter password again"));
}

void WAccountFormPage::initPasswordControls()
{
    showPassword(m_passwords.password, m_passwords.eye, false);
    showPassword(m_passwords.passwordAgain, m_passwords.eyeAgain, false);
    // Pressed and released are used instead of clicked, so the password is readable just while the
    // button is down. Each eye acts on its own field.
    connect(m_passwords.eye, &QPushButton::pressed, this, &WAccountFormPage::slot_pwdClicked);
    connect(m_passwords.eye, &QPushButton::released, this, &WAccountFormPage::slot_pwdReleased);
    connect(m_passwords.eyeAgain, &QPushButton::pressed, this, &WAccountFormPage::slot_pwd2Clicked);
    connect(m_passwords.eyeAgain, &QPushButton::released, this, &WAccountFormPage::slot_pwd2Released);
}

QString WAccountFormPage::password() const
{
    return m_passwords.password->lineEdit()->text();
}

QString WAccountFormPage::passwordAgain() const
{
    return m_passwords.passwordAgain->lineEdit()->text();
}

void WAccountFormPage::clearFields()
{
    const Controls &controls = codeControls();
    // A change of row also emits currentIndexChanged, so the account hint follows the first
    // dialing code.
    controls.dialingCodes->setCurrentIndex(0);
    controls.account->lineEdit()->clear();
    controls.pictureCode->lineEdit()->clear();
    controls.code->clear();
    m_passwords.password->lineEdit()->clear();
    m_passwords.passwordAgain->lineEdit()->clear();
}

void WAccountFormPage::slot_pwdClicked()
{
    showPassword(m_passwords.password, m_passwords.eye, true);
}

void WAccountFormPage::slot_pwdReleased()
{
    showPassword(m_passwords.password, m_passwords.eye, false);
}

void WAccountFormPage::slot_pwd2Clicked()
{
    showPassword(m_passwords.passwordAgain, m_passwords.eyeAgain, true);
}

void WAccountFormPage::slot_pwd2Released()
{
    showPassword(m_passwords.passwordAgain, m_passwords.eyeAgain, false);
}
