/*
 * Runs the chat panel: it sends the user's text to the bot, builds the answer row from the pieces
 * that come back, and loads saved chats page by page. The answer state goes from Idle to Waiting
 * on sending, to Streaming with the first piece, and back to Idle on the finish message, while the
 * link state decides whether text can be sent. Clearing the chat shuts out late answers: pieces
 * are dropped until newConnect, greetings are checked against a generation number, and history
 * pages against the remembered request. Opening a saved chat clears first, then asks for its
 * records and restarts the connection.
 */
#include "wrobotchat.h"
#include "ui_wrobotchat.h"

#include "accountrequests.h"
#include "chatbot.h"
#include "chatitemtype.h"
#include "chatrowlist.h"
#include "dialogstacking.h"
#include "kitstyle.h"
#include "navigator.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "wchatitem.h"
#include "wconformdlg.h"
#include "wsprotocol.h"
#include "wtip.h"

#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QMovie>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

namespace {

// Ends with a semicolon because applyInputFont appends the font rule to it.
const char *const kInputStyle = "border-radius:12px;border:none;background-color: rgb(255, 255, 255); ";

} // namespace

WRobotChat::WRobotChat(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WRobotChatClass>())
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
    , m_fontSize(SystemConfig::instance()->getFontSize())
    , m_closeQuestion(std::make_unique<WConformDlg>())
{
    ui->setupUi(this);
    // The panel's font is set, not styled: a style sheet rule for every
    // widget would override the rows' text size.
    QFont panelFont(KitStyle::fontFamily());
    panelFont.setPixelSize(12);
    setFont(panelFont);
    ui->listWidget->verticalScrollBar()->setObjectName(QStringLiteral("listScrollBar"));
    ui->frame_load->hide();
    ui->reconnect_btn->hide();
    m_movie = new QMovie(QStringLiteral(":/Kestrin/icon/chat/wait_min.gif"), QByteArray(), this);
    ui->label_movie->setMovie(m_movie);

    m_sendTimer = new QTimer(this);
    m_sendTimer->setInterval(kSendLockMs);
    connect(m_sendTimer, &QTimer::timeout, this, &WRobotChat::slot_timeoutFunc);

    ui->textEdit->installEventFilter(this);
    applyInputFont();
    connect(ui->textEdit, &QTextEdit::textChanged, this, &WRobotChat::slot_textEditChanged);
    connect(ui->reconnect_btn, &QPushButton::clicked, this, &WRobotChat::slot_reconnectBtnClicked);
    connect(ui->listWidget->verticalScrollBar(), &QScrollBar::valueChanged, this, &WRobotChat::onScrollValueChanged);
    connect(Navigator::instance(), &Navigator::sig_fontChange, this, &WRobotChat::slot_fontChange);

    ChatBot *bot = chatBot();
    connect(bot, &ChatBot::receiveText, this, &WRobotChat::onReceiveText);
    // Pieces are accepted again from here on, after clearChat had shut them out. The link counts
    // as Opening until connected arrives, the one place that sets Up.
    connect(bot, &ChatBot::newConnect, this, [this] {
        m_link = Link::Opening;
        m_awaitingConnection = false;
        requestTemplateGreeting();
    });
    connect(bot, &ChatBot::reconnect, this, &WRobotChat::slot_reconnectVisible);
    connect(bot, &WebSocketClient::connected, this, [this] { m_link = Link::Up; });
    connect(bot, &WebSocketClient::disconnected, this, [this] { m_link = Link::Down; });
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_chatRecordPageReplay, this,
            &WRobotChat::slot_chatRecordPage);
}

WRobotChat::~WRobotChat() = default;

ChatBot *WRobotChat::chatBot() const
{
    return StreamingClients::instance()->chatBot();
}

void WRobotChat::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void WRobotChat::setSendLockInterval(int ms)
{
    m_sendTimer->setInterval(ms);
}

ChatRowList *WRobotChat::rows() const
{
    return ui->listWidget;
}

WChatItem *WRobotChat::row(int index) const
{
    return qobject_cast<WChatItem *>(ui->listWidget->rowWidget(index));
}

QString WRobotChat::now() const
{
    return QString::number(m_clock());
}

bool WRobotChat::eventFilter(QObject *watched, QEvent *event)
{
    // Return sends whatever the modifiers; the keypad's Enter breaks the line.
    if (watched == ui->textEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
        on_pb_send_clicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Waiting locks the send button and starts the timer that unlocks it. Leaving Waiting does not
// unlock: that is left to addRobotMessage, when a message arrives, or to the timer.
void WRobotChat::setAnswerState(AnswerState state)
{
    m_state = state;
    const bool waiting = state == AnswerState::Waiting;
    ui->frame_load->setVisible(waiting);
    if (waiting) {
        m_movie->start();
        ui->pb_send->setEnabled(false);
        m_sendTimer->start();
    } else {
        m_movie->stop();
    }
}

// setupUi connects this slot to pb_send by its name, so renaming either one cuts the click without
// a compile error. Return in the text box also comes here through eventFilter, even while the
// button is disabled, so the checks cannot rely on the button.
void WRobotChat::on_pb_send_clicked()
{
    if (!isReady()) {
        WTip::showMessage(this, tr("Please wait for AI response to be completed before sending"));
        return;
    }
    const QString text = ui->textEdit->toPlainText();
    if (!text.isEmpty() && m_link != Link::Up) {
        // Nothing could carry it: the text stays for when the robot is back.
        if (m_link == Link::Down)
            ui->reconnect_btn->show();
        WTip::showMessage(this,
                          m_link == Link::Opening ? tr("The robot is still connecting, please send again in a moment")
                                                  : tr("The robot is not connected, click to reconnect the robot"));
        ui->listWidget->scrollToBottom();
        return;
    }
    ui->textEdit->clear();
    if (!text.isEmpty()) {
        const QString time = now();
        addTimeSeparator(time);
        appendRow(text, time, ChatItem_User);
        // From now on an incoming robot row counts as unsaved too.
        m_reopenedUnchanged = false;
        m_unsaved = true;
        // A second message before the first piece arrives is accepted and
        // keeps the panel waiting.
        if (m_state == AnswerState::Idle)
            setAnswerState(AnswerState::Waiting);
        else
            m_sendTimer->start();
        ui->pb_send->setEnabled(false);
        chatBot()->sendText(text);
    }
    ui->listWidget->scrollToBottom();
}

// Limits the lock in time, so a message without an answer does not block sending for good.
void WRobotChat::slot_timeoutFunc()
{
    if (!ui->pb_send->isEnabled())
        ui->pb_send->setEnabled(true);
}

void WRobotChat::onReceiveText(int type, QString text)
{
    if (m_clearing || m_awaitingConnection)
        return;
    if (type == WsResultFin) {
        if (m_state == AnswerState::Streaming) {
            setAnswerState(AnswerState::Idle);
            // The answer is complete: measured once more over its whole text.
            if (m_currentRow) {
                const int index = currentRowIndex();
                const QSize size = m_currentRow->remeasure();
                m_currentRow->resize(m_currentRow->width(), size.height());
                ui->listWidget->setRowHeight(index, size.height());
            }
        }
        ui->listWidget->scrollToBottom();
        return;
    }
    if (isReady()) {
        // An empty first piece starts nothing: the answer's text would
        // otherwise grow the bubble before it.
        if (text.isEmpty()) {
            ui->listWidget->scrollToBottom();
            return;
        }
        addRobotMessage(text);
    } else {
        growCurrentRow(text);
    }
    ui->listWidget->scrollToBottom();
    // addRobotMessage went through Idle to close the waiting panel; now that a row exists, further
    // pieces grow it. Without a row the state stays, because there is nothing to grow.
    if (m_currentRow)
        m_state = AnswerState::Streaming;
}

// Searches by widget instead of keeping a number, because a history page inserted at the top
// shifts the rows below: an answer at index 4 moves to 24 when 20 rows go in. The last row is
// tried first, where a new answer is appended. An empty list gives -1 by either return.
int WRobotChat::currentRowIndex() const
{
    ChatRowList *list = ui->listWidget;
    const int last = list->count() - 1;
    if (list->rowWidget(last) == m_currentRow)
        return last;
    for (int i = last - 1; i >= 0; --i) {
        if (list->rowWidget(i) == m_currentRow)
            return i;
    }
    return -1;
}

void WRobotChat::growCurrentRow(const QString &piece)
{
    if (!m_currentRow)
        return;
    m_currentRow->appendText(piece);
    const QSize size = m_currentRow->relayout();
    // Widget and list entry each hold a height, so both are set; the width stays as makeRow fixed
    // it.
    m_currentRow->resize(m_currentRow->width(), size.height());
    ui->listWidget->setRowHeight(currentRowIndex(), size.height());
}

void WRobotChat::addRobotMessage(const QString &text)
{
    if (text.isEmpty() || m_clearing)
        return;
    // A greeting that arrives while an answer streams leaves it streaming.
    if (m_state == AnswerState::Waiting)
        setAnswerState(AnswerState::Idle);
    ui->frame_load->hide();
    m_movie->stop();
    ui->pb_send->setEnabled(true);
    m_sendTimer->stop();
    const QString time = now();
    addTimeSeparator(time);
    appendRow(text, time, ChatItem_Robot);
    m_currentRow = row(ui->listWidget->count() - 1);
    ui->listWidget->scrollToBottom();
    // A greeting in a reopened chat is no change worth saving; robot rows count only once the user
    // has written something.
    if (!m_reopenedUnchanged)
        m_unsaved = true;
}

void WRobotChat::addTimeSeparator(const QString &time)
{
    ChatRowList *list = ui->listWidget;
    // An empty list always gets a separator; below other rows it takes a gap longer than
    // kTimeGapSeconds, so a gap of exactly that length gets none.
    if (list->count() > 0) {
        const WChatItem *bottom = row(list->count() - 1);
        const qint64 last = bottom ? bottom->time().toLongLong() : 0;
        if (time.toLongLong() - last <= kTimeGapSeconds)
            return;
    }
    auto *item = new WChatItem(list->viewport(), m_fontSize, ChatItem_Time);
    const QSize size(width(), 40);
    item->resize(size);
    item->setText(time, time, size, ChatItem_Time);
    list->appendRow(item, size.height());
}

// Measures the bubble and returns the row not yet in the list; the caller has to pass it on to
// appendRow or insertRowsAtTop with the height. The height pointer is written without a check and
// must not be null.
WChatItem *WRobotChat::makeRow(const QString &text, const QString &time, int kind, int *height)
{
    // Made where the list keeps its rows, with the panel's font.
    auto *item = new WChatItem(ui->listWidget->viewport(), m_fontSize, kind);
    item->setFixedWidth(width());
    const QSize size = item->layoutBubble(text);
    item->setText(text, time, size, kind);
    *height = size.height();
    return item;
}

void WRobotChat::appendRow(const QString &text, const QString &time, int kind)
{
    int height = 0;
    WChatItem *item = makeRow(text, time, kind, &height);
    ui->listWidget->appendRow(item, height);
}

void WRobotChat::requestTemplateGreeting()
{
    QPointer<WRobotChat> self(this);
    // Captured by value and compared when the reply comes. A greeting asked for at generation 3 is
    // dropped if clearChat has raised the counter to 4, and the QPointer covers a panel destroyed
    // in between.
    const int generation = m_generation;
    AccountRequests::instance()->getChatbotTemplate(chatBot()->templateId(),
                                                    [self, generation](int code, const QString &, const QString &, int,
                                                                       const QString &initialMessage, bool,
                                                                       const QString &, int) {
                                                        if (self && code == 200 && generation == self->m_generation)
                                                            self->addRobotMessage(initialMessage);
                                                    });
}

void WRobotChat::slot_reconnectVisible()
{
    m_link = Link::Down;
    ui->reconnect_btn->show();
}

void WRobotChat::slot_reconnectBtnClicked()
{
    m_link = Link::Opening;
    chatBot()->start(SessionState::accessToken(), SystemConfig::instance()->getRobotModel(), QString());
    ui->reconnect_btn->hide();
}

void WRobotChat::clearChat()
{
    m_clearing = true;
    m_reopenedUnchanged = false;
    m_conversationId.clear();
    // Cleared before the list drops its rows, so no piece can reach a removed widget.
    m_currentRow.clear();
    ui->listWidget->clear();
    // The streaming row is gone and its finish message will be dropped, so the state is ended
    // here.
    if (m_state == AnswerState::Streaming)
        m_state = AnswerState::Idle;
    m_clearing = false;
    // Pieces still on their way from the connection before belong to what
    // was cleared; the next connection announces itself.
    m_awaitingConnection = true;
    ++m_generation;
    // A page still on its way belongs to what was cleared.
    m_pageRequest = PageRequest();
}

void WRobotChat::loadConversation(const QString &id)
{
    if (id == m_conversationId)
        return;
    // Has to come before the id is set, because it empties m_conversationId; it also forgets the
    // old page request.
    clearChat();
    m_conversationId = id;
    m_reopenedUnchanged = true;
    m_unsaved = false;
    m_currentPage = 1;
    m_pages = 1;
    m_total = 0;
    // Independent of the connection: records that arrive after the greeting still land above it,
    // through insertRowsAtTop.
    requestPage(1);
    ChatBot *bot = chatBot();
    if (bot->isRunning()) {
        // Read before stop; a running connection keeps its template, while a fresh one takes the
        // stored model.
        const int templateId = bot->templateId();
        bot->stop();
        bot->start(SessionState::accessToken(), templateId, id);
    } else {
        // A saved chat opened in a hidden window still gets a connection, so
        // that what the user types there reaches the bot.
        bot->start(SessionState::accessToken(), SystemConfig::instance()->getRobotModel(), id);
    }
}

void WRobotChat::requestPage(int pageNo)
{
    // Remembered because the request passes no serial: chat id and page number tell whether a
    // reply is the one awaited.
    m_pageRequest = { true, m_conversationId, pageNo };
    SettingInterfaceBussiness::instance()->getChatRecord(kPageSize, pageNo, m_conversationId);
}

void WRobotChat::onScrollValueChanged(int value)
{
    // Within two steps of the top the next page is asked for, one at a time. On page 1 of 3 that
    // is page 2; on page 3, 4 is beyond the last and nothing happens.
    if (value > 2 || m_conversationId.isEmpty() || m_currentPage + 1 > m_pages || m_pageRequest.outstanding)
        return;
    requestPage(m_currentPage + 1);
}

void WRobotChat::slot_chatRecordPage(QString conversationId, int pageNo, bool ok, int code, strc_PageInfo page,
                                     QVector<strc_chatRecord> chat_list)
{
    if (!m_pageRequest.outstanding || conversationId != m_pageRequest.conversationId || pageNo != m_pageRequest.pageNo)
        return;
    // Released before the result is looked at, so a failed page can be asked for again by
    // scrolling.
    m_pageRequest = PageRequest();
    if (conversationId != m_conversationId)
        return;
    slot_chatRecordReplay(ok, code, page, chat_list);
}

void WRobotChat::slot_chatRecordReplay(bool ok, int code, strc_PageInfo page, QVector<strc_chatRecord> chat_list)
{
    if (!ok || code == 0)
        return;
    m_currentPage = page.current;
    m_pages = page.pages;
    m_total = page.total;
    ChatRowList *list = ui->listWidget;
    // The scroll bar moves while rows go in above; no page is asked for then.
    const QSignalBlocker blocker(list->verticalScrollBar());
    // Each record goes above the one before it: the page's rows, top to
    // bottom, are the records backwards.
    QVector<QPair<QWidget *, int>> rows;
    rows.reserve(chat_list.size());
    // Records C, B, A become rows A, B, C from top to bottom.
    for (auto it = chat_list.crbegin(); it != chat_list.crend(); ++it) {
        if (it->content.isEmpty() || m_clearing)
            continue;
        const int kind = it->role == QLatin1String("user") ? ChatItem_User : ChatItem_Robot;
        int height = 0;
        WChatItem *item = makeRow(it->content, QString(), kind, &height);
        rows.append(qMakePair(item, height));
    }
    list->insertRowsAtTop(rows);
    list->scrollToBottom();
}

void WRobotChat::slot_textEditChanged()
{
    applyInputFont();
    const qreal height = ui->textEdit->document()->size().height();
    // The box grows with its text up to a limit: a document 32 high gives 42, one 50.6 high is cut
    // to 50 and gives 60, and from 51 on the last height stays.
    if (int(height) > 50)
        return;
    ui->textEdit->setFixedHeight(int(height + 10));
    applyInputFont();
}

void WRobotChat::applyInputFont()
{
    // The panel's style sheet gives every child its 12 px font; the box's own
    // sheet carries the text size.
    const QString style = QString::fromLatin1(kInputStyle) + QStringLiteral("font: %1pt;").arg(std::max(1, m_fontSize));
    // This runs on each text change, so the style sheet is set only when it differs; setting it
    // makes Qt work out the style again.
    if (ui->textEdit->styleSheet() != style)
        ui->textEdit->setStyleSheet(style);
}

void WRobotChat::slot_fontChange(int size)
{
    // Used by rows made from now on; this slot does not touch the ones already in the list.
    m_fontSize = size;
    applyInputFont();
}

void WRobotChat::resetInputBox()
{
    ui->textEdit->setFixedHeight(35);
    ui->textEdit->clear();
    applyInputFont();
}

bool WRobotChat::confirmClose(int x, int y)
{
    resetInputBox();
    if (!m_unsaved)
        return true;
    const QWidget *holder = parentWidget() ? parentWidget() : this;
    // Centred over the holder, with x and y as its top left corner: for x 100, a holder 400 wide
    // and a question 300 wide, it goes to 150.
    m_closeQuestion->move(x + (holder->width() - m_closeQuestion->width()) / 2,
                          y + (holder->height() - m_closeQuestion->height()) / 2);
    DialogStacking::placeAbove(m_closeQuestion.get(), this);
    if (m_closeQuestion->setMessage(tr("Confirmation"), tr("Chat record not saved, exiting will lose the record"), true)
        != 1)
        return false;
    m_unsaved = false;
    return true;
}

void WRobotChat::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
