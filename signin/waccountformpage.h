#pragma once

#include "wcodepage.h"

class QPushButton;
class WCommonEdit;

// The sign-up and password reset pages: a code page with a password typed
// twice, each with an eye button that shows it while held down, and a submit
// button that the login window connects.
class WAccountFormPage : public WCodePage
{
    Q_OBJECT

public:
    QString password() const;
    QString passwordAgain() const;

    QPushButton *submitButton = nullptr;

protected:
    struct PasswordControls
    {
        WCommonEdit *password = nullptr;
        WCommonEdit *passwordAgain = nullptr;
        QPushButton *eye = nullptr;
        QPushButton *eyeAgain = nullptr;
    };

    struct FormControls
    {
        Controls code;
        PasswordControls passwords;
        QWidget *pictureRow = nullptr; // the picture code and its field, kept hidden
        QPushButton *submit = nullptr;
    };

    WAccountFormPage(QWidget *parent, bool *firstShow);

    // Called once the page's form is built.
    void initAccountForm(const FormControls &controls, const QString &moduleType);
    // The placeholders both pages share; again after a language change.
    void setFormPlaceholders();
    // The first dialing code and empty fields; the countdown, the picture
    // and the echo modes stay as they are.
    void clearFields();

private slots:
    void slot_pwdClicked();
    void slot_pwd2Clicked();
    void slot_pwdReleased();
    void slot_pwd2Released();

private:
    void initPasswordControls();

    PasswordControls m_passwords;
};
