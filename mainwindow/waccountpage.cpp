/*
 * Shows account data that lives in two places: the last reply, kept in m_info, and the package
 * name and expiry, kept in SystemConfig. A reply goes through setUserInfo, which writes the
 * package to that store and then draws everything, while refresh draws points and package from the
 * store alone. Both update m_balance, so showValues can redraw the latest points after a language
 * change.
 */
#include "waccountpage.h"

#include "systemconfig.h"
#include "ui_waccountpage.h"

#include <QDateTime>
#include <QDialog>
#include <QEvent>

namespace {

// Built on first use, so setting the factory does not depend on the order of static
// initialisation. It is empty until set and shared by all pages.
WAccountPage::RechargeDialogFactory &rechargeFactory()
{
    static WAccountPage::RechargeDialogFactory factory;
    return factory;
}

} // namespace

WAccountPage::WAccountPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WAccountPageClass>())
{
    ui->setupUi(this);
    // The account number is kept up to date but not shown.
    ui->frame_account->hide();
}

WAccountPage::~WAccountPage() = default;

void WAccountPage::setRechargeDialogFactory(RechargeDialogFactory factory)
{
    rechargeFactory() = std::move(factory);
}

// In UTC, 86400000 gives "(Expires on 02/01/1970)".
QString WAccountPage::expiryText(qint64 expireTimeMs)
{
    if (expireTimeMs == 0)
        return QString();
    const QString date = QDateTime::fromMSecsSinceEpoch(expireTimeMs).toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("(%1 %2)").arg(tr("Expires on"), date);
}

QString WAccountPage::pointsText(double balance)
{
    return QString::number(balance, 'f', 2);
}

// A failed reply leaves the values on show untouched.
void WAccountPage::slot_getUserInfoReplay(bool ok, int status, const QString &, const stru_UserInfo &info)
{
    if (ok && status == 200)
        setUserInfo(info);
}

void WAccountPage::setUserInfo(const stru_UserInfo &info)
{
    m_info = info;
    m_balance = info.balance;
    m_hasInfo = true;
    m_hasBalance = true;
    // Must come before showValues, which reads the package back from the store.
    SystemConfig::instance()->setCurrentPackage(info.packageName, info.expireTime);
    showValues();
}

void WAccountPage::refresh()
{
    m_balance = SystemConfig::instance()->getUserNotify().balance;
    m_hasBalance = true;
    ui->lb_point->setText(pointsText(m_balance));
    SystemConfig *config = SystemConfig::instance();
    showPackage(config->getCurrentPackageName(), config->getCurrentPackageExpireTime());
}

void WAccountPage::showValues()
{
    // The two flags keep a language change that comes before any data from writing default zeros
    // into the labels.
    if (m_hasInfo) {
        ui->lb_phone->setText(m_info.mobileNumber);
        ui->lb_account->setText(QString::number(m_info.userId));
        ui->lb_name->setText(m_info.username);
    }
    if (m_hasBalance)
        ui->lb_point->setText(pointsText(m_balance));
    SystemConfig *config = SystemConfig::instance();
    showPackage(config->getCurrentPackageName(), config->getCurrentPackageExpireTime());
}

// An empty package name still updates the expiry but keeps the badge's present text.
void WAccountPage::showPackage(const QString &packageName, qint64 expireTime)
{
    ui->lb_time->setText(expiryText(expireTime));
    if (packageName.isEmpty())
        return;
    ui->label_2->setText(packageName);
    if (packageName != QLatin1String("Basic")) {
        // A longer badge needs the room; it keeps it from then on.
        ui->label_2->resize(80, 24);
        ui->lb_time->move(100, 52);
    }
}

void WAccountPage::on_pb_charge_clicked()
{
    if (!rechargeFactory())
        return;
    // The dialog is owned here and deleted after it closes, so the factory must hand over a new
    // one each time.
    std::unique_ptr<QDialog> dialog(rechargeFactory()());
    if (dialog)
        dialog->exec();
}

void WAccountPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This puts the form's own texts back into the labels, so the values are written again
        // afterwards.
        ui->retranslateUi(this);
        // The values shown last, never an older reply over a newer push.
        showValues();
    }
    QWidget::changeEvent(event);
}
