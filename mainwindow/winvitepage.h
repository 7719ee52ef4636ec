#pragma once

#include "latestrequest.h"
#include "struc_teaminfo.h"

#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class WInvitePageClass;
}

class teamListModel;
class WTeamDelegate;

// The "Team" page: invite a user by name, browse the members eight to a
// page with an optional search, remove a member with the row's delete icon.
class WInvitePage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 8;

    explicit WInvitePage(QWidget *parent = nullptr);
    ~WInvitePage() override;

    // The current page again, unfiltered; the "Team" menu entry calls it.
    void reload();

    int currentPage() const { return m_currentPage; }
    // 200 ms unless a test sets it.
    void setReloadDelay(int ms) { m_reloadDelay = ms; }

public slots:
    void on_pb_invite_clicked();
    void on_pb_search_clicked();
    void slot_changePage(int index);
    void slot_inviteReplay(int type, bool ok, const QString &msg);
    void slot_searchTeam_replay(int pages, int total, int current, const QVector<struc_teamInfo> &user_info);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestPage(int page, const QString &search);
    void removeMember(const QModelIndex &index);

    std::unique_ptr<Ui::WInvitePageClass> ui;
    teamListModel *m_model = nullptr;
    std::unique_ptr<WTeamDelegate> m_delegate;
    QVector<struc_teamInfo> m_members;
    int m_total = 0;
    int m_pages = 0;
    int m_currentPage = 1;
    int m_reloadDelay = 200;
    LatestRequest m_listRequest;
};
