#pragma once

#include "stru_userinfo.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class WSettingSelectWidgetClass;
}
class WNavbarButton;

// The account centre's home: the nine-entry menu beside the page stack with
// "All Functions", the account, team, AI settings, general settings and
// contact pages. "Refer & Earn", "Point Details" and "Support" open a web page
// or a dialog and leave the selection as it is.
class WSettingSelectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WSettingSelectWidget(QWidget *parent = nullptr);
    ~WSettingSelectWidget() override;

    void refreshAccountPage();
    // The activity banner and the point-cost lines.
    void refreshHome();
    void refreshRobotPage();
    void requestUserInfo();

    bool userInfoReceived() const { return m_userInfoReceived; }
    QList<QString> feeList() const { return m_feeList; }
    QWidget *currentPage() const;
    WNavbarButton *selectedEntry() const;

signals:
    // true: Chat AI "Setup", false: Voice AI "Setup".
    void sig_robot_clicked(bool click);

public slots:
    void on_pb_account_clicked();
    void on_pb_total_clicked();
    void on_pb_help_clicked();
    void on_pb_team_clicked();
    void on_pb_tools_clicked();
    void on_pb_support_clicked();
    void on_pb_contact_clicked();
    void on_pb_gift_clicked();
    void on_pb_money_clicked();
    void slot_getUserInfoReplay(bool ok, int status, QString msg, stru_UserInfo user_info);
    void slot_getFeeInfo(bool success, QList<QString> fee_list);

protected:
    void changeEvent(QEvent *event) override;

private:
    void select(WNavbarButton *entry);
    void setMenuTypes();
    QList<WNavbarButton *> entries() const;

    std::unique_ptr<Ui::WSettingSelectWidgetClass> ui;
    bool m_userInfoReceived = false;
    QList<QString> m_feeList;
};
