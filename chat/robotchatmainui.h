#pragma once

#include "featurewindow.h"
#include "shellwindow.h"

#include <QString>

class QListWidget;
class QPushButton;

// The AI chat window. Created once, hidden; closing hides it.
class RobotChatMainUI : public FeatureWindow, public ShellWindow
{
    Q_OBJECT

public:
    explicit RobotChatMainUI(QWidget *parent = nullptr);
    ~RobotChatMainUI() override;

    // Starts the chat-bot client for a new conversation.
    void connectChatBot();
    // Places the window at the bottom right of the primary screen, clears the
    // messages and shows it; the argument has no effect.
    void showNewChat(bool newChat);
    // The same, then loads the stored conversation.
    void showConversation(const QString &conversationId);
    // At sign-out.
    void clearChat();

    QString conversationId() const { return m_conversationId; }

    // A hidden window starts a new conversation.
    void openFromNavigation(int code) override;
    void signOut() override;

protected:
    void retranslate() override;

private:
    void placeAndShow();

    QListWidget *m_messages = nullptr;
    QPushButton *m_close = nullptr;
    QString m_conversationId;
};
