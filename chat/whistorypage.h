/*
 * Declares a table page that keeps a copy of the rows it shows, their paging numbers and the id a
 * delete confirmation will act on. User actions and service replies both reach it through slots,
 * and the getters expose its parts and state.
 */
#pragma once

#include "latestrequest.h"
#include "strc_chathistory.h"
#include "strc_pageinfo.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class WConformWidget;
class WHistoryDelegate;
class historyListModel;

namespace Ui {
class WHistoryPageClass;
}

// The saved chats, ten per page, with a search box: open one in the chat
// window or delete it after a confirmation.
class WHistoryPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;

    explicit WHistoryPage(QWidget *parent = nullptr);
    // Defined in the source file, where the types held by the unique_ptr members are complete.
    ~WHistoryPage() override;

    historyListModel *model() const { return m_model; }
    WConformWidget *confirm() const { return m_confirm.get(); }
    WHistoryDelegate *delegate() const { return m_delegate; }
    QVector<strc_ChatHistory> records() const { return m_records; }
    int currentPage() const { return m_currentPage; }
    int pages() const { return m_pages; }
    int total() const { return m_total; }

public slots:
    void on_pb_search_clicked();
    void slot_changePage(int index);
    void slot_chatHistoryReplay(bool ok, int code, strc_PageInfo page, QVector<strc_ChatHistory> chat_info);
    void slot_commonReplay(int type, bool success, QString msg);
    // button 0 opens the chat, 1 asks before deleting it.
    void operateRow(int button, int row);
    void deleteConfirmed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void requestPage(int pageNo);

    std::unique_ptr<Ui::WHistoryPageClass> ui;
    historyListModel *m_model;
    WHistoryDelegate *m_delegate;
    std::unique_ptr<WConformWidget> m_confirm;
    // Row for row the contents of m_model, replaced as a whole by a successful reply.
    QVector<strc_ChatHistory> m_records;
    int m_pages = 0;
    int m_currentPage = 1;
    int m_total = 0;
    LatestRequest m_listRequest;
    // Filled when the question is shown and emptied once the confirmation is taken.
    QStringList m_deleteIds;
};
