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
    ui->edUser->setIcon(QStringLiteral(":/Kestrin/icon/user_active.png"));
    for (WCommonEdit *edit : { ui->verificationCodeEdit, ui->edPassword, ui->edPassword2 })
        edit->setIcon(QStringLiteral(":/Kestrin/icon/lock.png"));
    setPlaceholders();
    ui->frame_2->hide();
    initPasswordControls({ ui->edPassword, ui->edPassword2, ui->btn_edPwd, ui->btn_edPwd2 });
    initCodeControls({ ui->cbPhone, ui->edUser, ui->verificationCodeEdit, ui->verificationCodePic, ui->edVCode,
                       ui->getCodeBtn, ui->lbEstimated },
                     QStringLiteral("modifyPwd"));
    submitButton = ui->pbVerfy;
}

WForgotPassword::~WForgotPassword() = default;

void WForgotPassword::setPlaceholders()
{
    ui->verificationCodeEdit->lineEdit()->setPlaceholderText(tr("Enter the code in picture"));
    ui->edVCode->setPlaceholderText(tr("Enter the verification code"));
    ui->edPassword->lineEdit()->setPlaceholderText(tr("Enter password"));
    ui->edPassword2->lineEdit()->setPlaceholderText(tr("Enter password again"));
}

void WForgotPassword::clear()
{
    clearFields();
}

void WForgotPassword::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setPlaceholders();
        update();
    }
    WAccountFormPage::changeEvent(event);
}
