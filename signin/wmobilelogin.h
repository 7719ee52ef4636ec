#pragma once

#include "wcodepage.h"

#include <memory>

namespace Ui {
class mobileLogin;
}

// Verification-code login: a dialing code, a mobile number ("+86") or an
// e-mail address (any other code), "Get Code" and the code received. The
// login page's button sends the login with this page's values.
class WMobileLogin : public WCodePage
{
    Q_OBJECT

public:
    explicit WMobileLogin(QWidget *parent = nullptr);
    ~WMobileLogin() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void setPlaceholders();

    std::unique_ptr<Ui::mobileLogin> ui;
};
