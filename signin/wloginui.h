#pragma once

#include "framelesswidget.h"

#include <QPointer>

#include <memory>

class WForgotPassword;
class WLogin;
class WRegister;

namespace Ui {
class WLoginUIClass;
}

// The login window: the brand on the left; on the right a title bar and the
// login, sign-up and password reset pages. It moves between the pages, sends
// the sign-up and the password change, and owns the server choice.
class WLoginUI : public FrameLessWidget
{
    Q_OBJECT

public:
    // Fixed page indices of the stack.
    enum Page { LoginPage = 0, RegisterPage = 1, ForgotPasswordPage = 2 };

    explicit WLoginUI(QWidget *parent = nullptr);
    ~WLoginUI() override;

    // Asks the login page for the server list; the controller calls it once.
    void requestDomainList();

    void submitSignUp();
    void submitForgotPassword();
    void backToLogin();
    void onRegisterReply(int code, const QString &accessToken, const QString &msg);
    void onModifyPasswordReply(int code, const QString &msg);

    WLogin *loginPage() const;
    // Built on first use if the first frame has not built them yet.
    WRegister *registerPage();
    WForgotPassword *forgotPasswordPage();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private slots:
    void slot_setDomain();

private:
    void showPage(Page page);
    void buildPages();

    std::unique_ptr<Ui::WLoginUIClass> ui;
    WLogin *m_login;
    QPointer<WRegister> m_register;
    QPointer<WForgotPassword> m_forgotPassword;
    bool m_painted = false;
};
