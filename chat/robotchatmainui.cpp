/*
 * Runs the floating chat window around the chat panel: it starts and stops the shared ChatBot
 * client and saves the conversation under a name asked for in a dialog. Both ways of opening a
 * chat go through placeAndShow, which positions the window, empties the panel and shows it.
 * Closing ends in closeEvent, which hides the window instead of letting it go, so the same object
 * serves the next opening.
 */
#include "robotchatmainui.h"
#include "ui_robotchatmainui.h"

#include "accountrequests.h"
#include "chatbot.h"
#include "kitstyle.h"
#include "navig_type.h"
#include "navigator.h"
#include "sessionstate.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "wname.h"
#include "wrobotchat.h"
#include "wtip.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

RobotChatMainUI::RobotChatMainUI(QWidget *parent)
    : FeatureWindow(Navig_AIChat, parent)
    , ui(std::make_unique<Ui::RobotChatMainUIClass>())
{
    ui->setupUi(this);
    setOptions(true, 1, false);
    resize(607, 521);
    ui->stackedWidget->setCurrentWidget(ui->chat_widget);
    // The button is found by its object name, so this must follow setupUi, and renaming it in the
    // form would break the connection only at run time.
    connect(findChild<QPushButton *>(QStringLiteral("pbSave")), &QPushButton::clicked, this,
            &RobotChatMainUI::saveChatRecord);
    connect(StreamingClients::instance()->chatBot(), &ChatBot::showMessage, this,
            [this](const QString &msg) { WTip::showMessage(this, msg); });
    // The base window's flags lack stay-on-top: the window starts on top.
    on_pb_lock_clicked();
    retranslate();
    hide();
}

RobotChatMainUI::~RobotChatMainUI() = default;

WRobotChat *RobotChatMainUI::chatPanel() const
{
    return ui->chat_widget;
}

void RobotChatMainUI::connectChatBot()
{
    // Token and model are read at each call, so a new sign-in or a changed model takes effect with
    // the next connection.
    StreamingClients::instance()->chatBot()->start(SessionState::accessToken(),
                                                   SystemConfig::instance()->getRobotModel(), QString());
}

void RobotChatMainUI::showNewChat(bool newChat)
{
    Q_UNUSED(newChat)
    placeAndShow();
}

void RobotChatMainUI::showConversation(const QString &conversationId)
{
    placeAndShow();
    // Must come after placeAndShow, which clears the panel and would otherwise wipe the loaded
    // conversation.
    ui->chat_widget->loadConversation(conversationId);
}

void RobotChatMainUI::clearChat()
{
    ui->chat_widget->clearChat();
}

void RobotChatMainUI::placeAndShow()
{
    // Offsets from the primary screen's own corner, so that a primary screen
    // that does not start at (0, 0) still gets the window.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 x 1080 screen at (0, 0) the 607 x 521 window lands at x = 1920 - 607 - 20 =
        // 1293 and y = 1080 - 521 - 300 = 259.
        move(area.x() + area.width() - width() - 20, area.y() + area.height() - height() - 300);
    }
    clearChat();
    show();
}

void RobotChatMainUI::on_pb_min_clicked()
{
    showMinimized();
}

void RobotChatMainUI::on_pb_close_clicked()
{
    if (ui->chat_widget->confirmClose(x(), y()))
        close();
    Navigator::instance()->setNavigationChecked(false, Navig_AIChat);
}

void RobotChatMainUI::on_pb_link_clicked()
{
    Navigator::instance()->showSettingPage(0);
}

void RobotChatMainUI::on_pb_lock_clicked()
{
    // The window flag itself is the only record of the state, so each call flips it. The
    // constructor's call finds it unset and turns it on.
    const bool onTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    KitStyle::setStyleProperty(ui->pb_lock, "lock", onTop);
    // New flags hide the window; a hidden one (while it is built) stays hidden.
    if (wasVisible)
        show();
}

void RobotChatMainUI::saveChatRecord()
{
    // exec() runs a nested event loop in which the dialog can be deleted. The QPointer then reads
    // null, and the function returns without touching it.
    QPointer<WName> dialog = new WName(this);
    m_saveDialog = dialog;
    dialog->setGeometry(QRect(rect().center() - QPoint(238, 58), QSize(476, 145)));
    dialog->exec();
    m_saveDialog = nullptr;
    if (!dialog)
        return;
    // Both answers are copied out before the dialog is deleted. A cancelled dialog is deleted too,
    // as the test comes afterwards.
    const bool confirmed = dialog->isConfirmed();
    const QString name = dialog->chatName();
    delete dialog;
    if (!confirmed)
        return;
    ChatBot *bot = StreamingClients::instance()->chatBot();
    // The reply can arrive after the window is gone. The callback therefore holds a guarded
    // pointer and does nothing once it is null.
    QPointer<RobotChatMainUI> self(this);
    AccountRequests::instance()->saveConversation(name, bot->conversationId(), bot->templateId(),
                                                  [self](int code, const QString &msg, int, int, int, int, int) {
                                                      if (!self)
                                                          return;
                                                      // Only code 200 marks the chat as saved; with
                                                      // another code the server's message is shown and the
                                                      // mark is left alone.
                                                      if (code == 200)
                                                          self->ui->chat_widget->markSaved();
                                                      else
                                                          WTip::showMessage(self, msg);
                                                  });
}

void RobotChatMainUI::closeEvent(QCloseEvent *event)
{
    // An ignored close event keeps the widget from being closed by Qt, so hide() does the work.
    // signOut relies on this handler to stop the client.
    event->ignore();
    ChatBot *bot = StreamingClients::instance()->chatBot();
    if (bot->isRunning())
        bot->stop();
    hide();
}

void RobotChatMainUI::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(rect(), 16, 16);
    // Alpha 204 of 255 gives a black that is 80 percent opaque; the corners outside the rounded
    // path are not painted here.
    painter.fillPath(path, QColor(0, 0, 0, 204));
}

void RobotChatMainUI::retranslate()
{
    ui->retranslateUi(this);
}

void RobotChatMainUI::openFromNavigation(int code)
{
    Q_UNUSED(code)
    bringUp(this, [this] {
        connectChatBot();
        showNewChat(false);
    });
}

void RobotChatMainUI::signOut()
{
    // The close handler stops the chat client.
    close();
    // The window object outlives the session because closing only hides it, so the old chat has to
    // be emptied explicitly.
    clearChat();
}
