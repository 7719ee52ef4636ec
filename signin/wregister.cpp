/*
 * Ties the sign-up form to WAccountFormPage, which receives the shared fields through
 * initAccountForm and the module type "register". The invitation field is handled here alone, so
 * clearing and retranslating each take two steps: the base class's fields, then this one.
 */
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
    // Creates the widgets whose pointers the next call hands to the base class, so it has to come
    // first.
    ui->setupUi(this);
    initAccountForm({ { ui->cbPhone, ui->edUser, ui->verificationCodeEdit, ui->verificationCodePic, ui->edVCode,
                        ui->getCodeBtn, ui->lbEstimated },
                      { ui->edPassword, ui->edPassword2, ui->btn_edPwd, ui->btn_edPwd2 },
                      ui->frame_2,
                      ui->pbSignUp },
                    QStringLiteral("register"));
    ui->edRecommend->setIcon(QStringLiteral(":/Kestrin/icon/lock.png"));
    setInvitationPlaceholder();
}

WRegister::~WRegister() = default;

void WRegister::setInvitationPlaceholder()
{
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
        // Placeholders are set after retranslateUi, so that the form's own texts cannot replace
        // them.
        setFormPlaceholders();
        setInvitationPlaceholder();
        update();
    }
    WAccountFormPage::changeEvent(event);
}
