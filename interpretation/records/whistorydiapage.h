#pragma once

#include "latestrequest.h"
#include "strc_pageinfo.h"
#include "strc_transhistory.h"

#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class WHistoryDiaPageClass;
}

class soundHistoryModel;
class TranslateHisItem;
class WConformWidget;
class WTranslateDelegate;

// The saved interpretations, ten to a page, with search and pager: a row's
// view button opens the record window, its delete button asks, deletes the
// conversation on the service and then its local record files.
class WHistoryDiaPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;
    // What the last confirmed delete heard from the service.
    enum class DeleteOutcome { None, Waiting, Deleted, Failed };

    explicit WHistoryDiaPage(QWidget *parent = nullptr);
    ~WHistoryDiaPage() override;

    TranslateHisItem *recordWindow() const { return m_recordWindow; }
    WConformWidget *deleteConfirm() const { return m_deleteConfirm; }
    const QVector<strc_transHistory> &records() const { return m_records; }
    DeleteOutcome lastDeleteOutcome() const { return m_deleteOutcome; }

public slots:
    void slot_changePage(int index);
    void on_pb_search_clicked();
    void slot_commonReplay(int type, bool ok, const QString &msg);
    void slot_transHistoryReplay(bool ok, int code, const strc_PageInfo &page,
                                 const QVector<strc_transHistory> &chat_info);
    void slot_enterDelegate();
    void slot_leaveDelegate();

protected:
    void changeEvent(QEvent *event) override;

private:
    void onRowAction(const QModelIndex &index, int button);
    void onDeleteConfirmed();
    void removeRecordFiles();
    void requestPage(int page);

    std::unique_ptr<Ui::WHistoryDiaPageClass> ui;
    soundHistoryModel *m_historyModel = nullptr;
    std::unique_ptr<WTranslateDelegate> m_historyDelegate;
    WConformWidget *m_deleteConfirm = nullptr;
    TranslateHisItem *m_recordWindow = nullptr;
    QVector<strc_transHistory> m_records;
    int m_pendingId = 0;
    LatestRequest m_listRequest;
    QString m_pendingConversationId;
    DeleteOutcome m_deleteOutcome = DeleteOutcome::None;
};
