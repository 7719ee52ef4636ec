#pragma once

#include "waccountformpage.h"

#include <memory>

namespace Ui {
class signUp;
}

// The sign-up page: dialing code, mobile number or e-mail address, the sent
// code, the password twice and an optional invitation code. The login
// window sends the sign-up with these values.
class WRegister : public WAccountFormPage
{
    Q_OBJECT

public:
    explicit WRegister(QWidget *parent = nullptr);
    ~WRegister() override;

    QString invitationCode() const;
    void clear();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setInvitationPlaceholder();

    std::unique_ptr<Ui::signUp> ui;
};
