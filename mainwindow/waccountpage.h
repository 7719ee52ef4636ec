#pragma once

#include "stru_userinfo.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class WAccountPageClass;
}

class QDialog;

// The "Account" page: phone, user name, total points and the package band
// with its expiry and a "Recharge" button. It asks for nothing itself: the
// home page hands it each user-information reply, and refresh() re-reads the
// store after a pushed user record.
class WAccountPage : public QWidget
{
    Q_OBJECT

public:
    // Makes the recharge dialog that "Recharge" runs, opened at its packages
    // tab; null when none can be made.
    using RechargeDialogFactory = std::function<QDialog *()>;

    explicit WAccountPage(QWidget *parent = nullptr);
    ~WAccountPage() override;

    void setUserInfo(const stru_UserInfo &info);
    // Points, package and expiry from the store's current values.
    void refresh();

    static void setRechargeDialogFactory(RechargeDialogFactory factory);

    // "(Expires on dd/MM/yyyy)" in local time; empty for 0, which means none.
    static QString expiryText(qint64 expireTimeMs);
    static QString pointsText(double balance);

public slots:
    // A user-information outcome: only a successful one is shown.
    void slot_getUserInfoReplay(bool ok, int status, const QString &msg, const stru_UserInfo &info);
    void on_pb_charge_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showPackage(const QString &packageName, qint64 expireTime);
    void showValues();

    std::unique_ptr<Ui::WAccountPageClass> ui;
    stru_UserInfo m_info;
    // The points last shown, from a reply or from a push, whichever came last.
    double m_balance = 0.0;
    bool m_hasInfo = false;
    bool m_hasBalance = false;
};
