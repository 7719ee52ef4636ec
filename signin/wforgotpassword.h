#pragma once

#include "waccountformpage.h"

#include <memory>

namespace Ui {
class ForgotPassword;
}

// The password reset page: dialing code, mobile number or e-mail address,
// the sent code and the new password twice. The login window sends the
// change with these values.
class WForgotPassword : public WAccountFormPage
{
    Q_OBJECT

public:
    explicit WForgotPassword(QWidget *parent = nullptr);
    ~WForgotPassword() override;

    void clear();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::ForgotPassword> ui;
};
