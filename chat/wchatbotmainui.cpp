/*
 * Switches between the template library and the saved chats, and turns the type filter reply into
 * a row of buttons that steer the library. The tab buttons mark, reload and show their page, while
 * setCurrentTab only marks and reloads. Library reloads go through refreshLibrary, whose counter
 * decides when the filter types are requested; the reply comes back by signal to
 * slot_getChatBotType.
 */
#include "wchatbotmainui.h"
#include "ui_wchatbotmainui.h"

#include "settinginterfacebussiness.h"
#include "systemconfig.h"
#include "whistorypage.h"
#include "wlabelbutton.h"
#include "wlibarary.h"

#include <QEvent>
#include <QLayoutItem>

namespace {

// Shared by all instances and kept when a page is destroyed. The constructor's refresh makes it 1,
// the next makes it 2 and sends the request, and later ones send nothing. After a reset it takes
// two more refreshes.
int g_refreshCount = 0;

} // namespace

WChatBotMainUI::WChatBotMainUI(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WChatBotMainUIClass>())
{
    // Also connects the on_pb_..._clicked slots by object name, so those names must match the
    // form.
    ui->setupUi(this);
    setMaximumWidth(830);
    ui->pb_open->hide();
    ui->label->hide();
    ui->pb_lib->setType(kLibraryTab);
    ui->pb_history->setType(kHistoryTab);
    ui->stackedWidget->setCurrentWidget(ui->lib_page);
    connect(ui->pb_left_icon, &QPushButton::clicked, this, &WChatBotMainUI::slot_back);
    connect(ui->pb_left, &QPushButton::clicked, this, &WChatBotMainUI::slot_back);
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_chatBotListReplay, this,
            &WChatBotMainUI::slot_getChatBotType);
    markTab(kLibraryTab);
    refreshLibrary();
}

WChatBotMainUI::~WChatBotMainUI() = default;

WLibarary *WChatBotMainUI::library() const
{
    return ui->lib_page;
}

WHistoryPage *WChatBotMainUI::historyPage() const
{
    return ui->history_page;
}

int WChatBotMainUI::refreshCount()
{
    return g_refreshCount;
}

void WChatBotMainUI::resetRefreshCount()
{
    g_refreshCount = 0;
}

QList<WLabelButton *> WChatBotMainUI::typeButtons() const
{
    // Filter buttons are created with frame_2 as their parent, so direct children are enough.
    return ui->frame_2->findChildren<WLabelButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void WChatBotMainUI::markTab(int tab)
{
    ui->pb_lib->setSelected(tab == kLibraryTab);
    ui->pb_history->setSelected(tab == kHistoryTab);
}

void WChatBotMainUI::refreshLibrary()
{
    ui->lib_page->refresh();
    // The type filter is asked for once, at the first refresh after the
    // page was built: the constructor's comes before any sign-in.
    // The request waits for its reply in a local event loop: it runs from
    // the event loop, not inside the caller that switched the tab.
    if (++g_refreshCount == 2) {
        // With this as the context object, the queued call is dropped if the page is destroyed
        // before it runs.
        QMetaObject::invokeMethod(
            this, [] { SettingInterfaceBussiness::instance()->getChatbotTypeFilterReq(); }, Qt::QueuedConnection);
    }
}

void WChatBotMainUI::setCurrentTab(int tab)
{
    // Unknown values leave before a tab is marked or the refresh counter moves.
    if (tab != kLibraryTab && tab != kHistoryTab)
        return;
    markTab(tab);
    if (tab == kLibraryTab)
        refreshLibrary();
    else
        ui->history_page->on_pb_search_clicked();
}

void WChatBotMainUI::refresh()
{
    ui->pb_open->setChecked(SystemConfig::instance()->getRobotBot());
    // A simulated click runs on_pb_lib_clicked, so this also counts as a library refresh and
    // brings the library page to the front.
    ui->pb_lib->click();
}

void WChatBotMainUI::on_pb_lib_clicked()
{
    markTab(kLibraryTab);
    refreshLibrary();
    ui->stackedWidget->setCurrentWidget(ui->lib_page);
    ui->frame_2->show();
}

void WChatBotMainUI::on_pb_history_clicked()
{
    markTab(kHistoryTab);
    ui->history_page->on_pb_search_clicked();
    ui->stackedWidget->setCurrentWidget(ui->history_page);
    // The type filter applies to the library only, so its frame is hidden here and shown again by
    // the library tab.
    ui->frame_2->hide();
}

void WChatBotMainUI::slot_back()
{
    emit sig_chatBotBack();
}

void WChatBotMainUI::slot_getChatBotType(bool ok, int code, QMap<int, QString> types)
{
    Q_UNUSED(ok)
    Q_UNUSED(code)
    QLayout *bar = ui->typeLayout;
    // takeAt hands over the item, and deleting it does not delete its widget, hence two deletes.
    // The trailing stretch has no widget, and deleting null does nothing. Until the pointers are
    // set again below, m_currentType and m_allTemplates may refer to deleted buttons, so nothing
    // in between may read them.
    while (QLayoutItem *item = bar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto addButton = [this, bar](int id, const QString &text) {
        auto *button = new WLabelButton(ui->frame_2);
        button->setData(id, text);
        button->setSelected(false);
        connect(button, &QPushButton::clicked, this, &WChatBotMainUI::slot_type_btn_clicked);
        bar->addWidget(button);
        return button;
    };
    m_allTemplates = addButton(-1, tr("All templates"));
    m_allTemplates->setSelected(true);
    m_currentType = m_allTemplates;
    // QMap iterates in ascending key order: types 3 and 1 give the row "All templates", 1, 3. An
    // empty map leaves the first button alone.
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        addButton(it.key(), it.value());
    ui->typeLayout->addStretch();
}

void WChatBotMainUI::slot_type_btn_clicked()
{
    auto *button = qobject_cast<WLabelButton *>(sender());
    // sender() is null when the slot is called directly, and a click on the current type must not
    // reload the library.
    if (!button || button == m_currentType)
        return;
    button->setSelected(true);
    if (m_currentType)
        m_currentType->setSelected(false);
    m_currentType = button;
    // The "All templates" button passes its id -1 here.
    ui->lib_page->setType(button->id());
}

void WChatBotMainUI::retranslate()
{
    ui->retranslateUi(this);
    ui->pb_lib->setType(kLibraryTab);
    ui->pb_history->setType(kHistoryTab);
}

void WChatBotMainUI::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
