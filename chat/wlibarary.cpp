/*
 * Shows one page of bot templates on a fixed set of cards and switches the chat to the one the
 * user picks. Paging, a type change and refresh all meet in request, whose serial lets only the
 * latest reply refill the cards. A click leads through a question to loadTemplate, which stores
 * the template, empties the chat window and restarts a running connection. The robot model stored
 * in SystemConfig is the shared state: replies mark the card that matches it, and the restart
 * reads it.
 */
#include "wlibarary.h"
#include "ui_wlibarary.h"

#include "chatbot.h"
#include "dialogstacking.h"
#include "robotchatmainui.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "wconformdlg.h"
#include "windowregistry.h"
#include "wlibmodelwidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QSizePolicy>

WLibarary::WLibarary(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WLibararyClass>())
    , m_confirm(std::make_unique<WConformDlg>())
{
    ui->setupUi(this);
    setMaximumWidth(650);
    for (int i = 0; i < kPageSize; ++i) {
        auto *card = new WLibModelWidget(ui->frame);
        card->setObjectName(QStringLiteral("card_%1").arg(i));
        // A hidden card keeps its cell.
        QSizePolicy policy = card->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        card->setSizePolicy(policy);
        // Two columns, filled row by row: card 3 goes to row 1, column 1.
        ui->gridLayout->addWidget(card, i / 2, i % 2);
        connect(card, &WLibModelWidget::sig_libModel_click, this, &WLibarary::slot_model_clicked);
        m_cards.append(card);
    }
    m_selected = m_cards.first();
    connect(ui->pageCtl, &WPageCtlWidget::sig_changePage, this, &WLibarary::slot_page_change);
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_getChatBotListReplay, this,
            [this](bool ok, int code, strc_PageInfo page, QVector<strc_ChatbotInfo> rows) {
                if (m_listRequest.isLatest(page.serial))
                    slot_getChatBotListReplay(ok, code, page, rows);
            });
}

WLibarary::~WLibarary() = default;

WPageCtlWidget *WLibarary::pager() const
{
    return ui->pageCtl;
}

void WLibarary::request(int page)
{
    SettingInterfaceBussiness::instance()->getCharBotListReq(page, kPageSize, m_typeFilter, m_listRequest.next());
}

void WLibarary::refresh()
{
    request(m_currentPage);
}

void WLibarary::slot_page_change(int page)
{
    request(page);
}

void WLibarary::setType(int type)
{
    m_typeFilter = type;
    request(m_currentPage);
}

void WLibarary::slot_getChatBotListReplay(bool ok, int code, strc_PageInfo page_info,
                                          QVector<strc_ChatbotInfo> user_info)
{
    Q_UNUSED(code)
    if (!ok)
        return;
    SystemConfig *config = SystemConfig::instance();
    // Read once before the loop, so storing a default inside it does not change the comparisons.
    // With 0 stored and bots 7 and 9 in the reply, the first card is selected and 7 is stored; 9
    // is still compared with 0 and stays unselected.
    const int model = config->getRobotModel();
    // The cards are a fixed set, so a longer reply is cut at six. With four rows, cards 0 to 3 are
    // filled and 4 and 5 are hidden below.
    const int shown = std::min(int(user_info.size()), kPageSize);
    for (int i = 0; i < shown; ++i) {
        const strc_ChatbotInfo &bot = user_info.at(i);
        WLibModelWidget *card = m_cards.at(i);
        card->setData(bot.name, bot.description, bot.id);
        card->show();
        if (model == 0 && i == 0) {
            card->setSelected(true);
            config->setRobotModel(bot.id);
            m_selected = card;
        } else if (model == bot.id) {
            card->setSelected(true);
            m_selected = card;
        } else {
            card->setSelected(false);
        }
    }
    for (int i = shown; i < kPageSize; ++i)
        m_cards.at(i)->hide();
    m_pages = page_info.pages;
    m_total = page_info.total;
    m_currentPage = page_info.current;
    ui->pageCtl->setPageInfo(m_pages, m_total, m_currentPage);
}

void WLibarary::slot_model_clicked()
{
    // Null when the slot is called directly and not by a card's signal.
    auto *card = qobject_cast<WLibModelWidget *>(sender());
    if (!card)
        return;
    // Placed first, because setMessage comes back only with the user's answer.
    DialogStacking::placeAbove(m_confirm.get(), this);
    if (m_confirm->setMessage(tr("Confirmation"),
                              tr("Do you want to load this template? Unsaved conversations will be lost"), true)
        != 1)
        return;
    loadTemplate(card);
}

void WLibarary::loadTemplate(WLibModelWidget *card)
{
    SystemConfig *config = SystemConfig::instance();
    if (card == m_selected) {
        card->setSelected(true);
        config->setRobotModel(card->id());
        return;
    }
    if (m_selected)
        m_selected->setSelected(false);
    m_selected = card;
    card->setSelected(true);
    // Stored before the restart below, which reads the model back from the configuration.
    config->setRobotModel(card->id());
    if (auto *chat = WindowRegistry::instance().find<RobotChatMainUI>())
        chat->clearChat();
    ChatBot *bot = StreamingClients::instance()->chatBot();
    // A connection that is not running is left alone; a later start from the chat panel's
    // reconnect button reads the stored model.
    if (bot->isRunning()) {
        bot->stop();
        bot->start(SessionState::accessToken(), config->getRobotModel(), QString());
    }
}

void WLibarary::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("WLibarary"));
        // Queued: the request waits for its reply, and the language switch
        // should reach every window first.
        QMetaObject::invokeMethod(
            this, [] { SettingInterfaceBussiness::instance()->getChatbotTypeFilterReq(); }, Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}
