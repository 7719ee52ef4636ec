/*
 * Binds the password reset form to the shared account form page, which does the work, under the
 * module type "modifyPwd".
 */
#include "wforgotpassword.h"

#include "ui_wforgotpassword.h"

#include <QEvent>

namespace {
// One picture per run for the reset, at its first show.
bool g_firstShow = true;
} // namespace

WForgotPassword::WForgotPassword(QWidget *parent)
    : WAccountFormPage(parent, &g_firstShow)
    , ui(std::make_unique<Ui::ForgotPassword>())
{
    ui->setupUi(this);
    // The braces fill FormControls by position. Neighbouring members share a type, such as account
    // and pictureCode, so swapped names would still compile but act on the wrong field.
    initAccountForm({ { ui->cbPhone, ui->edUser, ui->verificationCodeEdit, ui->verificationCodePic, ui->edVCode,
                        ui->getCodeBtn, ui->lbEstimated },
                      { ui->edPassword, ui->edPassword2, ui->btn_edPwd, ui->btn_edPwd2 },
                      ui->frame_2,
                      ui->pbVerfy },
                    QStringLiteral("modifyPwd"));
}

WForgotPassword::~WForgotPassword() = default;

void WForgotPassword::clear()
{
    clearFields();
}

void WForgotPassword::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Comes after retranslateUi, so that the shared hints have the last word.
        setFormPlaceholders();
        update();
    }
    WAccountFormPage::changeEvent(event);
}
