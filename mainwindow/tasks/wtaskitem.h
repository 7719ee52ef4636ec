#pragma once

#include "strc_usertask.h"

#include <QUrl>
#include <QWidget>

#include <memory>

namespace Ui {
class WTaskItemClass;
}

// One task row: icon, name, reward and the button that goes to the task or
// claims its points. A claim shows as received only once the service
// confirmed it, by its reply or by a pushed status.
class WTaskItem : public QWidget
{
    Q_OBJECT

public:
    // Task ids the client has an action for while the task is unfinished.
    enum UserTaskId { InviteFriends = 7, FollowOfficialAccount = 2, UseInterpretation = 3 };

    explicit WTaskItem(QWidget *parent = nullptr);
    ~WTaskItem() override;

    void setData(const strc_userTask &task);
    // A pushed status: it becomes the row's status; "RECEIVED" and "FINISHED"
    // also set the button's text.
    void setStatus(const QString &status);

    strc_userTask task() const { return m_task; }
    QString status() const { return m_status; }
    bool claimPending() const { return m_claimPending; }

    // The invitation page with the access token as its query; empty unless
    // the page is https, as the token must not travel in the clear.
    static QUrl inviteUrl(const QString &page, const QString &token);

public slots:
    void on_pb_go_clicked();

private slots:
    void slot_completeTaskReplay(int taskId, bool success, const QString &msg);

private:
    std::unique_ptr<Ui::WTaskItemClass> ui;
    strc_userTask m_task;
    QString m_status;
    QString m_buttonTextBeforeClaim;
    bool m_claimPending = false;
};
