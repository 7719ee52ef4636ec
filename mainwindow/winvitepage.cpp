/*
 * Shows the team list page by page and sends invitations, searches and removals. List requests go
 * through requestPage, which gives each one a new serial, and only a reply with the latest serial
 * is shown. The rows of that reply go into both m_members and the table model, so a row reported
 * by the delegate leads to the right user id. A successful removal changes nothing locally: the
 * list is requested again after a delay.
 */
#include "winvitepage.h"

#include "replay_type.h"
#include "settinginterfacebussiness.h"
#include "teamlistmodel.h"
#include "ui_winvitepage.h"
#include "wteamdelegate.h"
#include "wtip.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The column the delegate draws; eventFilter compares with the same number, so the two must stay
// together.
constexpr int kActionColumn = 4;

} // namespace

WInvitePage::WInvitePage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WInvitePageClass>())
    , m_delegate(std::make_unique<WTeamDelegate>())
{
    // Needed if a reply is delivered queued, as from another thread: Qt can queue only registered
    // argument types.
    qRegisterMetaType<QVector<struc_teamInfo>>("QVector<struc_teamInfo>");
    ui->setupUi(this);
    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    connect(api, &SettingInterfaceBussiness::sig_common_replay, this, &WInvitePage::slot_inviteReplay);
    connect(api, &SettingInterfaceBussiness::sig_searchTeam_replay, this,
            [this](int pages, int total, int current, QVector<struc_teamInfo> rows, int serial) {
                // If requests 7 and 8 are both out, a late reply to 7 is dropped and cannot
                // overwrite the rows of 8.
                if (m_listRequest.isLatest(serial))
                    slot_searchTeam_replay(pages, total, current, rows);
            });

    m_model = new teamListModel(this);
    QTableView *table = ui->tableView;
    table->setModel(m_model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, the viewport gets mouse moves only while a button is held, and eventFilter
    // would miss plain hovering.
    table->setMouseTracking(true);
    // The view does not take ownership of a delegate; m_delegate keeps it alive.
    table->setItemDelegateForColumn(kActionColumn, m_delegate.get());
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(44);
    QHeaderView *header = table->horizontalHeader();
    const int widths[] = { 120, 100, 100, 200, 70 };
    // The header has sections only for columns of a model, so the model is set before this. The
    // fixed columns 1, 2 and 4 keep 100, 100 and 70, while columns 0 and 3 share the remaining
    // width.
    for (int column = 0; column < 5; ++column)
        header->resizeSection(column, widths[column]);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->setSectionResizeMode(4, QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // A table's mouse events go to its viewport, so the filter sits there and not on the table.
    table->viewport()->installEventFilter(this);

    connect(m_delegate.get(), &WTeamDelegate::sig_deleteData, this, &WInvitePage::removeMember);
    connect(ui->widget, &WPageCtlWidget::sig_changePage, this, &WInvitePage::slot_changePage);
}

WInvitePage::~WInvitePage()
{
    // The view lets go of the delegate before the delegate goes.
    ui->tableView->setItemDelegateForColumn(kActionColumn, nullptr);
}

void WInvitePage::requestPage(int page, const QString &search)
{
    SettingInterfaceBussiness::instance()->getTeamRecordReq(page, kPageSize, search, m_listRequest.next());
}

void WInvitePage::reload()
{
    // m_currentPage comes from the last reply shown, not from the last request sent.
    requestPage(m_currentPage, QString());
}

void WInvitePage::on_pb_invite_clicked()
{
    const QString name = ui->le_invite->text();
    if (name.isEmpty())
        return;
    ui->le_invite->clear();
    SettingInterfaceBussiness::instance()->inviteUserJoinReq(name);
}

void WInvitePage::on_pb_search_clicked()
{
    // A page number from the list on show means nothing in a new result, so a search starts at
    // page 1.
    requestPage(1, ui->le_search->text());
}

void WInvitePage::slot_changePage(int index)
{
    requestPage(index, QString());
}

void WInvitePage::slot_inviteReplay(int type, bool ok, const QString &msg)
{
    if (type == Replay_InviteUser) {
        WTip::showMessage(this, msg);
    } else if (type == Replay_RemoveTeamMember) {
        // With the page as context, the delayed reload is dropped if the page is destroyed first.
        if (ok)
            QTimer::singleShot(m_reloadDelay, this, &WInvitePage::reload);
        else
            WTip::showMessage(this, msg);
    }
}

void WInvitePage::slot_searchTeam_replay(int pages, int total, int current, const QVector<struc_teamInfo> &user_info)
{
    // Set together with the model from the same reply; removeMember relies on equal row numbers in
    // both.
    m_members = user_info;
    m_model->setTeamList(user_info);
    m_currentPage = current;
    m_pages = pages;
    m_total = total;
    ui->widget->setPageInfo(pages, total, current);
}

void WInvitePage::removeMember(const QModelIndex &index)
{
    const int row = index.row();
    // An invalid index has row -1, and the list may have become shorter since the index was made;
    // either way nothing is sent.
    if (row >= 0 && row < m_members.size())
        SettingInterfaceBussiness::instance()->removeTeamReq(m_members.at(row).userId);
}

// Clears the delegate's cursor state when the mouse leaves the viewport or moves off the action
// column. Empty space below the rows counts as column -1 and clears it too. The event is not
// consumed, so the table still handles it.
bool WInvitePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tableView->viewport()) {
        if (event->type() == QEvent::Leave) {
            m_delegate->clearCursor();
        } else if (event->type() == QEvent::MouseMove) {
            const auto *move = static_cast<QMouseEvent *>(event);
            if (ui->tableView->indexAt(move->pos()).column() != kActionColumn)
                m_delegate->clearCursor();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WInvitePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
