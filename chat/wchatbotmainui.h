#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class WHistoryPage;
class WLabelButton;
class WLibarary;

namespace Ui {
class WChatBotMainUIClass;
}

// The "Chat AI" page of the account centre: the template library with its
// type filter, and the saved chats. A plain page: the account centre stacks
// it, and it can be shown alone.
class WChatBotMainUI : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLibraryTab = 9;
    static constexpr int kHistoryTab = 10;

    explicit WChatBotMainUI(QWidget *parent = nullptr);
    ~WChatBotMainUI() override;

    WLibarary *library() const;
    WHistoryPage *historyPage() const;
    WLabelButton *currentTypeButton() const { return m_currentType; }
    WLabelButton *allTemplatesButton() const { return m_allTemplates; }
    QList<WLabelButton *> typeButtons() const;

    // Library refreshes made since start-up; the type filter is asked for
    // when it reaches 2.
    static int refreshCount();
    static void resetRefreshCount();

public slots:
    // 9 Library, 10 History: marks the tab and reloads it; the shown page
    // stays.
    void setCurrentTab(int tab);
    void refresh();
    void on_pb_lib_clicked();
    void on_pb_history_clicked();
    void slot_back();
    void slot_getChatBotType(bool ok, int code, QMap<int, QString> types);
    void slot_type_btn_clicked();

signals:
    void sig_chatBotBack();

protected:
    void changeEvent(QEvent *event) override;

private:
    void markTab(int tab);
    void refreshLibrary();
    void retranslate();

    std::unique_ptr<Ui::WChatBotMainUIClass> ui;
    WLabelButton *m_currentType = nullptr;
    WLabelButton *m_allTemplates = nullptr;
};
