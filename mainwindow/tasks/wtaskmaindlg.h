#pragma once

#include "strc_usernotify.h"
#include "strc_usertask.h"

#include <QDialog>
#include <QList>
#include <QPainterPath>
#include <QRegion>

#include <memory>

namespace Ui {
class WTaskMainDlgClass;
}
class WDayTaskWidget;
class WNewTaskWidget;

// The task centre: a popup window under the account centre's points
// button, with the points, "Top-Up", the user's packages and the newbie and
// daily task lists. Closing only hides it; it keeps its rows between openings.
class WTaskMainDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WTaskMainDlg(QWidget *parent = nullptr);
    ~WTaskMainDlg() override;

    void requestTasks();
    void setPointsText(const QString &text);
    // The packages with their expiry, and the rows' statuses by task id.
    void setUserNotify(const strc_userNotify &user_notify);
    void setPackage(const userPackageVO &package);

    bool newbiePending() const { return m_newbiePending; }
    WNewTaskWidget *newbiePage() const;
    WDayTaskWidget *dailyPage() const;

signals:
    // 1: the recharge dialog at its points tab.
    void sig_sendTask(int type);

public slots:
    void slot_taskReplay(bool success, bool new_task_exist, QList<strc_userTask> task_list, QString msg);
    void on_pb_day_task_clicked();
    void on_pb_newbie_clicked();
    void on_pb_recharge_clicked();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPainterPath panelPath() const;
    QRegion paintedShape() const;
    void setPanelBackground(const char *image);
    // The panel's picture goes into the style sheet only once the popup is
    // shown: a hidden popup would hold the decoded picture for nothing.
    void applyPanelBackground();
    void retranslate();

    std::unique_ptr<Ui::WTaskMainDlgClass> ui;
    bool m_newbiePending = false;
    strc_userNotify m_userNotify;
    int m_packageCount = -1;
};
