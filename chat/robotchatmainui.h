#pragma once

#include "featurewindow.h"
#include "shellwindow.h"

#include <QString>

#include <memory>

class WName;
class WRobotChat;

namespace Ui {
class RobotChatMainUIClass;
}

// The AI chat window: a title bar and the chat panel. Created once, hidden;
// closing hides it and stops the chat-bot client.
class RobotChatMainUI
    : public FeatureWindow
    , public ShellWindow
{
    Q_OBJECT

public:
    explicit RobotChatMainUI(QWidget *parent = nullptr);
    ~RobotChatMainUI() override;

    // A new connection with the stored template.
    void connectChatBot();
    // Places the window at the bottom right of the primary screen, clears the
    // chat and shows it; the argument has no effect.
    void showNewChat(bool newChat);
    // The same, then loads the saved conversation.
    void showConversation(const QString &conversationId);
    void clearChat();

    WRobotChat *chatPanel() const;
    // The save dialog while it runs, else null.
    WName *saveDialog() const { return m_saveDialog; }

    // A hidden window starts a new conversation.
    void openFromNavigation(int code) override;
    void signOut() override;

public slots:
    void on_pb_close_clicked();
    void on_pb_link_clicked();
    void on_pb_lock_clicked();
    void on_pb_min_clicked();
    void saveChatRecord();

protected:
    void retranslate() override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeAndShow();

    std::unique_ptr<Ui::RobotChatMainUIClass> ui;
    WName *m_saveDialog = nullptr;
};
