#include "robotchatmainui.h"

#include "navig_type.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

RobotChatMainUI::RobotChatMainUI(QWidget *parent)
    : FeatureWindow(Navig_AIChat, parent)
{
    setObjectName(QStringLiteral("RobotChatMainUIClass"));
    setOptions(true, 1, false);
    resize(607, 521);

    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pb_close"));
    m_messages = new QListWidget(this);
    m_messages->setObjectName(QStringLiteral("lw_message"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    layout->addWidget(m_messages);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    retranslate();
    hide();
}

RobotChatMainUI::~RobotChatMainUI() = default;

void RobotChatMainUI::connectChatBot()
{
    // The chat-bot client starts here, with the access token, the
    // "Robot/model" setting and no conversation id, once it exists.
    m_conversationId.clear();
}

void RobotChatMainUI::showNewChat(bool newChat)
{
    Q_UNUSED(newChat)
    placeAndShow();
}

void RobotChatMainUI::showConversation(const QString &conversationId)
{
    placeAndShow();
    // The stored messages are loaded here once the chat pages exist.
    m_conversationId = conversationId;
}

void RobotChatMainUI::clearChat()
{
    m_messages->clear();
}

void RobotChatMainUI::placeAndShow()
{
    // Offsets from the primary screen's own corner, so that a primary screen
    // that does not start at (0, 0) still gets the window.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() - width() - 20, area.y() + area.height() - height() - 300);
    }
    clearChat();
    show();
}

void RobotChatMainUI::retranslate()
{
    setWindowTitle(tr("AI Chat"));
    m_close->setText(tr("Close"));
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
    clearChat();
}
