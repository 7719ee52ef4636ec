/*
 * Fills a table with one page of saved chats and turns clicks in its action column into opening or
 * deleting one. List requests go out through requestPage with a fresh serial, and a reply is
 * handed on only while its serial is the latest, so a slow answer to an older search cannot
 * replace a newer one. An accepted reply updates records, model and pager together. Deleting runs
 * from operateRow, which keeps the id and shows the question, to deleteConfirmed, which sends it,
 * and slot_commonReplay, which asks for the list again.
 */
#include "whistorypage.h"
#include "ui_whistorypage.h"

#include "historylistmodel.h"
#include "navigator.h"
#include "replay_type.h"
#include "settinginterfacebussiness.h"
#include "wconformwidget.h"
#include "whistorydelegate.h"
#include "wtip.h"

#include <QEvent>
#include <QHeaderView>

WHistoryPage::WHistoryPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WHistoryPageClass>())
    , m_model(new historyListModel(this))
    , m_delegate(new WHistoryDelegate(this, 2))
    , m_confirm(std::make_unique<WConformWidget>())
{
    ui->setupUi(this);
    QTableView *table = ui->tableView;
    // Comes before the header is set up below: the header has no sections until a model gives it
    // columns, and setSectionResizeMode needs an existing one.
    table->setModel(m_model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setItemDelegateForColumn(historyListModel::ActionsColumn, m_delegate);
    table->setMouseTracking(true);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(44);
    QHeaderView *header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(44);
    // One entry per model column, in order; the loop runs to ColumnCount, so a new column needs an
    // entry here. The fixed ones take 70 + 120 + 160 + 80 = 430 pixels and the two stretched ones
    // share the rest: in a 1000 pixel viewport they get 285 each.
    const struct
    {
        int width;
        QHeaderView::ResizeMode mode;
    } columns[] = { { 70, QHeaderView::Fixed },  { 120, QHeaderView::Stretch }, { 120, QHeaderView::Fixed },
                    { 160, QHeaderView::Fixed }, { 140, QHeaderView::Stretch }, { 80, QHeaderView::Fixed } };
    for (int i = 0; i < historyListModel::ColumnCount; ++i) {
        header->resizeSection(i, columns[i].width);
        header->setSectionResizeMode(i, columns[i].mode);
    }

    connect(ui->lineEdit, &QLineEdit::returnPressed, this, &WHistoryPage::on_pb_search_clicked);
    connect(ui->widget, &WPageCtlWidget::sig_changePage, this, &WHistoryPage::slot_changePage);
    connect(m_delegate, &WHistoryDelegate::sig_opeData, this,
            [this](const QModelIndex &index, int button) { operateRow(button, index.row()); });
    connect(m_confirm.get(), &WConformWidget::sig_conform, this, &WHistoryPage::deleteConfirmed);
    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    connect(api, &SettingInterfaceBussiness::sig_chatHistoryReplay, this,
            [this](bool ok, int code, strc_PageInfo page, QVector<strc_ChatHistory> rows) {
                if (m_listRequest.isLatest(page.serial))
                    slot_chatHistoryReplay(ok, code, page, rows);
            });
    connect(api, &SettingInterfaceBussiness::sig_common_replay, this, &WHistoryPage::slot_commonReplay);
}

WHistoryPage::~WHistoryPage() = default;

// Reads the search box at each call, so paging and the reload after a delete use the text that
// stands there at that moment.
void WHistoryPage::requestPage(int pageNo)
{
    SettingInterfaceBussiness::instance()->getChatHistoryReq(pageNo, ui->lineEdit->text(), kPageSize,
                                                             m_listRequest.next());
}

void WHistoryPage::on_pb_search_clicked()
{
    requestPage(m_currentPage);
}

void WHistoryPage::slot_changePage(int index)
{
    requestPage(index);
}

void WHistoryPage::slot_chatHistoryReplay(bool ok, int code, strc_PageInfo page, QVector<strc_ChatHistory> chat_info)
{
    Q_UNUSED(code)
    if (!ok)
        return;
    // The same rows in the same order go to the records and the model, which lets operateRow use a
    // table row as an index into m_records.
    m_records = chat_info;
    m_model->setHistoryList(chat_info);
    m_pages = page.pages;
    m_total = page.total;
    m_currentPage = page.current;
    ui->widget->setPageInfo(m_pages, m_total, m_currentPage);
}

void WHistoryPage::slot_commonReplay(int type, bool success, QString msg)
{
    // Failed list requests are reported here, since slot_chatHistoryReplay ignores them and leaves
    // the shown page as it was.
    if (type == Replay_ChatHistory && !success) {
        WTip::showMessage(this, msg);
    } else if (type == Replay_DeleteChatHistory) {
        // A refused delete keeps the row: the list is asked for only after
        // the service has removed it.
        if (success)
            on_pb_search_clicked();
        else
            WTip::showMessage(this, msg);
    }
}

void WHistoryPage::operateRow(int button, int row)
{
    if (row < 0 || row >= m_records.size())
        return;
    const strc_ChatHistory &record = m_records.at(row);
    if (button == 0) {
        Navigator::instance()->openChatConversation(record.conversationId);
    } else if (button == 1) {
        // The id is kept rather than the row, because a new page may replace the list while the
        // question is open.
        m_deleteIds = QStringList { QString::number(record.id) };
        m_confirm->showText(tr("Are you sure you want to delete the historical synopsis?"));
    }
}

void WHistoryPage::deleteConfirmed()
{
    if (m_deleteIds.isEmpty())
        return;
    // Taken out before the request, so a second confirmation finds an empty list and sends
    // nothing.
    const QStringList ids = m_deleteIds;
    m_deleteIds.clear();
    SettingInterfaceBussiness::instance()->delChatHsitory(ids);
}

void WHistoryPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        m_model->retranslate();
    }
    QWidget::changeEvent(event);
}
