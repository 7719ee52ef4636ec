#include "wmobilelogin.h"

#include "ui_wmobilelogin.h"

#include <QEvent>

namespace {
// One picture per run for the code login, at its first show.
bool g_firstShow = true;
} // namespace

WMobileLogin::WMobileLogin(QWidget *parent)
    : WCodePage(parent, &g_firstShow)
    , ui(std::make_unique<Ui::mobileLogin>())
{
    ui->setupUi(this);
    ui->codeEdit->setIcon(QStringLiteral(":/Kestrin/icon/lock.png"));
    ui->verificationCodeEdit->setIcon(QStringLiteral(":/Kestrin/icon/lock.png"));
    setPlaceholders();
    // The user never sees the picture; its uuid still goes with every code
    // request.
    ui->verificationCodeEdit->hide();
    ui->verificationCodePic->hide();
    initCodeControls({ ui->comboBox, ui->codeEdit, ui->verificationCodeEdit, ui->verificationCodePic, ui->lineEdit,
                       ui->getCodeBtn, ui->lbEstimated },
                     QStringLiteral("login"));
}

WMobileLogin::~WMobileLogin() = default;

void WMobileLogin::setPlaceholders()
{
    // The account placeholder follows the dialing code again once the
    // dialing codes have been reloaded.
    ui->codeEdit->lineEdit()->setPlaceholderText(tr("Enter the email address"));
    ui->verificationCodeEdit->lineEdit()->setPlaceholderText(tr("Enter the code in picture"));
    ui->lineEdit->setPlaceholderText(tr("Enter the verification code"));
}

void WMobileLogin::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setPlaceholders();
    }
    WCodePage::changeEvent(event);
}
