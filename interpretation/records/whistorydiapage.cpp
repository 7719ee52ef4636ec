/*
 * Lists saved conversations page by page and opens or deletes them. requestPage() sends the search
 * text with a new serial, and the reply to the latest request fills both m_records and the model.
 * The delegate reports a pressed row button as index and number, which onRowAction() turns into
 * the record window or a confirmation. After the confirmation the service deletes first, the local
 * files follow, and page 1 is loaded again.
 */
#include "whistorydiapage.h"

#include "conversationid.h"
#include "replay_type.h"
#include "settinginterfacebussiness.h"
#include "soundhistorymodel.h"
#include "translatehisitem.h"
#include "ui_whistorydiapage.h"
#include "wconformwidget.h"
#include "wtip.h"
#include "wtranslatedelegate.h"

#include <QEvent>
#include <QFile>
#include <QHeaderView>

namespace {

// Must name the model's column that returns no text, since the delegate draws there.
constexpr int kActionColumn = 2;

} // namespace

WHistoryDiaPage::WHistoryDiaPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WHistoryDiaPageClass>())
    , m_historyDelegate(std::make_unique<WTranslateDelegate>(this, 2))
{
    SettingInterfaceBussiness::registerMetaTypes();
    ui->setupUi(this);
    m_historyModel = new soundHistoryModel(this);
    // Without a parent both are windows of their own, and the destructor has to delete them.
    m_deleteConfirm = new WConformWidget;
    m_recordWindow = new TranslateHisItem;

    QTableView *table = ui->tableView;
    // The model comes first: without it the header has no sections, and the widths and resize
    // modes below would have nothing to apply to.
    table->setModel(m_historyModel);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, the view gets mouse moves only while a button is held down.
    table->setMouseTracking(true);
    table->setItemDelegateForColumn(kActionColumn, m_historyDelegate.get());
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(44);
    table->verticalHeader()->setMinimumSectionSize(44);
    QHeaderView *header = table->horizontalHeader();
    const int widths[] = { 220, 100, 100 };
    // The first two columns stretch over the free width afterwards, so only the 100 pixels of the
    // third stay as set.
    for (int column = 0; column < 3; ++column)
        header->resizeSection(column, widths[column]);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);

    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    connect(api, &SettingInterfaceBussiness::sig_common_replay, this, &WHistoryDiaPage::slot_commonReplay);
    connect(api, &SettingInterfaceBussiness::sig_transHistoryReplay, this,
            [this](bool ok, int code, strc_PageInfo page, QVector<strc_transHistory> rows) {
                // When two requests are under way and the older one is answered last, its rows are
                // dropped and the newer page stays.
                if (m_listRequest.isLatest(page.serial))
                    slot_transHistoryReplay(ok, code, page, rows);
            });
    connect(ui->le_search, &QLineEdit::returnPressed, this, &WHistoryDiaPage::on_pb_search_clicked);
    connect(ui->widget_page, &WPageCtlWidget::sig_changePage, this, &WHistoryDiaPage::slot_changePage);
    connect(m_historyDelegate.get(), &WTranslateDelegate::sig_enterEvent, this, &WHistoryDiaPage::slot_enterDelegate);
    connect(m_historyDelegate.get(), &WTranslateDelegate::sig_leaveEvent, this, &WHistoryDiaPage::slot_leaveDelegate);
    connect(m_historyDelegate.get(), &WTranslateDelegate::sig_opeData, this, &WHistoryDiaPage::onRowAction);
    connect(m_deleteConfirm, &WConformWidget::sig_conform, this, &WHistoryDiaPage::onDeleteConfirmed);
}

WHistoryDiaPage::~WHistoryDiaPage()
{
    // The view lets go of the delegate before the delegate goes.
    ui->tableView->setItemDelegateForColumn(kActionColumn, nullptr);
    delete m_deleteConfirm;
    delete m_recordWindow;
}

void WHistoryDiaPage::requestPage(int page)
{
    // The field is read at each call, so turning pages and reloading after a delete keep to the
    // search text it holds.
    SettingInterfaceBussiness::instance()->getTransHistoryList(kPageSize, page, ui->le_search->text(),
                                                               m_listRequest.next());
}

void WHistoryDiaPage::on_pb_search_clicked()
{
    // Back to the first page, as the former page number may lie past the end of the new result.
    requestPage(1);
}

void WHistoryDiaPage::slot_changePage(int index)
{
    requestPage(index);
}

void WHistoryDiaPage::slot_transHistoryReplay(bool ok, int code, const strc_PageInfo &page,
                                              const QVector<strc_transHistory> &chat_info)
{
    Q_UNUSED(ok)
    Q_UNUSED(code)
    m_records = chat_info;
    // The model gets the same rows as m_records, because onRowAction() uses the table's row as an
    // index into m_records.
    m_historyModel->setRecords(chat_info);
    ui->widget_page->setPageInfo(page.pages, page.total, page.current);
}

void WHistoryDiaPage::slot_commonReplay(int type, bool ok, const QString &msg)
{
    if (type != Replay_DeleteTransHistory)
        return;
    // A delete reply that nobody waits for still reloads the list or shows its message, but leaves
    // the outcome alone.
    if (m_deleteOutcome == DeleteOutcome::Waiting)
        m_deleteOutcome = ok ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
    if (ok)
        requestPage(1);
    else
        WTip::showMessage(this, msg);
}

void WHistoryDiaPage::slot_enterDelegate()
{
    setCursor(Qt::PointingHandCursor);
}

void WHistoryDiaPage::slot_leaveDelegate()
{
    setCursor(Qt::ArrowCursor);
}

void WHistoryDiaPage::onRowAction(const QModelIndex &index, int button)
{
    const int row = index.row();
    // Covers an invalid index, whose row is -1, and a row that a shorter page no longer has.
    if (row < 0 || row >= m_records.size())
        return;
    const strc_transHistory record = m_records.at(row);
    if (button == 0) {
        m_recordWindow->loadHistory(record.conversationId);
        m_recordWindow->show();
        m_recordWindow->raise();
    } else if (button == 1) {
        // The ids are kept instead of the row, since the list may be reloaded while the question
        // is open. The first names the record to the service, the second the local files.
        m_pendingId = record.id;
        m_pendingConversationId = record.conversationId;
        m_deleteConfirm->showText(tr("Are you sure you want to delete the Translation History?"));
    }
}

void WHistoryDiaPage::onDeleteConfirmed()
{
    // The request waits for its reply (or its time-out) in a nested loop and
    // the outcome reaches slot_commonReplay before it returns.
    m_deleteOutcome = DeleteOutcome::Waiting;
    // A refusal turns Waiting into Failed, and without a reply it stays Waiting; neither equals
    // Deleted, so the files remain.
    SettingInterfaceBussiness::instance()->delTransHistory(m_pendingId);
    // The local record goes only with the service's: a refused or unanswered
    // delete keeps the files the conversation still lists.
    if (m_deleteOutcome == DeleteOutcome::Deleted)
        removeRecordFiles();
}

void WHistoryDiaPage::removeRecordFiles()
{
    if (m_pendingConversationId.isEmpty())
        return;
    for (const char *suffix : { ".pcm", ".txt" }) {
        // An id that is no plain name has no files: nothing outside the folder.
        const QString path = ConversationId::recordPath(m_pendingConversationId, QLatin1String(suffix));
        // Each file is looked at separately, so a conversation with a transcript but no audio
        // loses just the transcript.
        if (!path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
    }
}

void WHistoryDiaPage::changeEvent(QEvent *event)
{
    // This renews the form's texts only; the column titles are translated by the model whenever
    // the header asks for them.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
