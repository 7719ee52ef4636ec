#pragma once

#include "featurewindow.h"
#include "shellwindow.h"
#include "strc_usernotify.h"

#include <QPointer>

class QDialog;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// The main window (account centre): the home page with the feature cards, the
// Chat AI and Voice AI settings pages. Created once, hidden; closing hides it.
class WSettingMainUi : public FeatureWindow, public ShellWindow
{
    Q_OBJECT

public:
    enum Page { HomePage = 0, ChatPage = 1, VoicePage = 2 };

    explicit WSettingMainUi(QWidget *parent = nullptr);
    ~WSettingMainUi() override;

    // Shows the window; with true on the Chat AI page at its library tab,
    // else on the page it showed last.
    void showWindow(bool chatLibrary);
    // A SettingPageType; any other value keeps the page. Shows the window.
    void openPage(int pageType);
    // After every sign-in: the home page and the task list are refreshed.
    void refreshAfterLogin();
    // Runs the official-account QR dialog modally and returns its result.
    int showOfficQRcode();
    // After a language switch: the recharge dialog is built again.
    void rebuildRechargeUi();

    QDialog *rechargeDialog() const;

    // System settings, or the chat-bot settings at the library.
    void openFromNavigation(int code) override;
    // Hidden; its pages keep what they show.
    void signOut() override;

public slots:
    void slot_userNotify(strc_userNotify user_notify);

protected:
    void retranslate() override;

private slots:
    void showHomePage();

private:
    void buildRechargeDialog();
    void showChatLibrary();

    QStackedWidget *m_pages = nullptr;
    QTabWidget *m_chatTabs = nullptr;
    QTabWidget *m_voiceTabs = nullptr;
    QWidget *m_voicePage = nullptr;
    QPushButton *m_cardVoice = nullptr;
    QPushButton *m_cardTranslate = nullptr;
    QPushButton *m_cardSpeech = nullptr;
    QPushButton *m_cardChat = nullptr;
    QPushButton *m_cardScreen = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_user = nullptr;
    QPointer<QDialog> m_rechargeDialog;
    QPointer<QDialog> m_officialQrDialog;
    QPointer<QWidget> m_chatSettings;
    bool m_shownBefore = false;
};
