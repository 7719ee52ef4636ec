#include "wregister.h"

#include "ui_wregister.h"

#include <QEvent>

namespace {
// One picture per run for the sign-up, at its first show.
bool g_firstShow = true;
} // namespace

WRegister::WRegister(QWidget *parent)
    : WAccountFormPage(parent, &g_firstShow)
    , ui(std::make_unique<Ui::signUp>())
{
    ui->setupUi(this);
    ui->edUser->setIcon(QStringLiteral(":/Kestrin/icon/user_active.png"));
    for (WCommonEdit *edit : { ui->verificationCodeEdit, ui->edPassword, ui->edPassword2, ui->edRecommend })
        edit->setIcon(QStringLiteral(":/Kestrin/icon/lock.png"));
    setPlaceholders();
    ui->frame_2->hide();
    initPasswordControls({ ui->edPassword, ui->edPassword2, ui->btn_edPwd, ui->btn_edPwd2 });
    initCodeControls({ ui->cbPhone, ui->edUser, ui->verificationCodeEdit, ui->verificationCodePic, ui->edVCode,
                       ui->getCodeBtn, ui->lbEstimated },
                     QStringLiteral("register"));
    submitButton = ui->pbSignUp;
}

WRegister::~WRegister() = default;

void WRegister::setPlaceholders()
{
    ui->verificationCodeEdit->lineEdit()->setPlaceholderText(tr("Enter the code in picture"));
    ui->edVCode->setPlaceholderText(tr("Enter the verification code"));
    ui->edPassword->lineEdit()->setPlaceholderText(tr("Enter password"));
    ui->edPassword2->lineEdit()->setPlaceholderText(tr("Enter password again"));
    ui->edRecommend->lineEdit()->setPlaceholderText(tr("(Optional) Enter the invitation code"));
}

QString WRegister::invitationCode() const
{
    return ui->edRecommend->lineEdit()->text();
}

void WRegister::clear()
{
    clearFields();
    ui->edRecommend->lineEdit()->clear();
}

void WRegister::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setPlaceholders();
        update();
    }
    WAccountFormPage::changeEvent(event);
}
