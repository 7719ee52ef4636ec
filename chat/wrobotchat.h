#pragma once

#include "strc_chatrecord.h"
#include "strc_pageinfo.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class ChatBot;
class ChatRowList;
class QMovie;
class QTimer;
class WChatItem;
class WConformDlg;

namespace Ui {
class WRobotChatClass;
}

// The chat panel: the rows of a conversation with the chat bot, the waiting
// indicator, the reconnect button and the text box. It drives the chat-bot
// client: sends what the user types, grows the bot's answer as its pieces
// stream in, shows the template's greeting on every new connection and loads
// a saved conversation page by page.
class WRobotChat : public QWidget
{
    Q_OBJECT

public:
    // The answer cycle; sending is refused while an answer streams.
    enum class AnswerState { Idle, Waiting, Streaming };
    // What the panel knows of the chat connection.
    enum class Link { Down, Opening, Up };

    static constexpr int kSendLockMs = 30000;
    static constexpr int kPageSize = 20;
    // Rows closer in time than this share one time separator.
    static constexpr int kTimeGapSeconds = 60;

    explicit WRobotChat(QWidget *parent = nullptr);
    ~WRobotChat() override;

    // Unix time in whole seconds; tests set their own clock.
    void setClock(std::function<qint64()> clock);
    void setSendLockInterval(int ms);

    void addRobotMessage(const QString &text);
    void addTimeSeparator(const QString &now);
    void clearChat();
    void loadConversation(const QString &id);
    // Asks before an unsaved chat is closed; true when it may close.
    bool confirmClose(int x, int y);

    bool isUnsaved() const { return m_unsaved; }
    void markSaved() { m_unsaved = false; }
    AnswerState answerState() const { return m_state; }
    bool isReady() const { return m_state != AnswerState::Streaming; }
    Link link() const { return m_link; }
    QString conversationId() const { return m_conversationId; }
    int currentPage() const { return m_currentPage; }
    int pages() const { return m_pages; }
    int total() const { return m_total; }
    int fontSize() const { return m_fontSize; }
    bool isPageRequestOutstanding() const { return m_pageRequest.outstanding; }

    ChatRowList *rows() const;
    WChatItem *row(int index) const;
    WConformDlg *closeQuestion() const { return m_closeQuestion.get(); }
    QTimer *sendTimer() const { return m_sendTimer; }

public slots:
    void on_pb_send_clicked();
    void onReceiveText(int type, QString text);
    void requestTemplateGreeting();
    void slot_reconnectVisible();
    void slot_reconnectBtnClicked();
    void slot_chatRecordReplay(bool ok, int code, strc_PageInfo page, QVector<strc_chatRecord> chat_list);
    // Every outcome of a page request, named by the conversation and page it
    // was asked for: a reply that is not the one awaited is dropped.
    void slot_chatRecordPage(QString conversationId, int pageNo, bool ok, int code, strc_PageInfo page,
                             QVector<strc_chatRecord> chat_list);
    void onScrollValueChanged(int value);
    void slot_textEditChanged();
    void slot_timeoutFunc();
    void slot_fontChange(int size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ChatBot *chatBot() const;
    QString now() const;
    WChatItem *makeRow(const QString &text, const QString &time, int kind, int *height);
    void appendRow(const QString &text, const QString &time, int kind);
    void setAnswerState(AnswerState state);
    void requestPage(int pageNo);
    void resetInputBox();
    void applyInputFont();
    void growCurrentRow(const QString &piece);
    int currentRowIndex() const;

    std::unique_ptr<Ui::WRobotChatClass> ui;
    std::function<qint64()> m_clock;
    QString m_conversationId;
    int m_total = 0;
    int m_pages = 0;
    int m_currentPage = 1;
    bool m_unsaved = false;
    // A saved chat as it was loaded: the new connection's greeting changes
    // nothing there, so it stays saved until the user sends a message.
    bool m_reopenedUnchanged = false;
    bool m_clearing = false;
    bool m_awaitingConnection = false;
    int m_fontSize = 12;
    AnswerState m_state = AnswerState::Idle;
    Link m_link = Link::Down;
    QPointer<WChatItem> m_currentRow;
    QMovie *m_movie = nullptr;
    QTimer *m_sendTimer = nullptr;
    std::unique_ptr<WConformDlg> m_closeQuestion;
    // Greetings asked for before the last clear are not shown.
    int m_generation = 0;
    struct PageRequest
    {
        bool outstanding = false;
        QString conversationId;
        int pageNo = 0;
    } m_pageRequest;
};
