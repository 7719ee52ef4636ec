#pragma once

#include "shellwindow.h"
#include "strc_usernotify.h"
#include "stru_userinfo.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class WSettingMainUiClass;
}
class QDialog;
class WOfficWorkQRcode;
class WSettingSelectWidget;
class WTaskMainDlg;

// The account centre, "System Settings": the title band with the points, the
// subscription buttons, minimise and close above the menu with its pages, or
// the Chat AI or Voice AI settings. Built once and hidden; closing hides it
// and brings it back at "All Functions". Dragged by its 90 px title band.
class WSettingMainUi
    : public QWidget
    , public ShellWindow
{
    Q_OBJECT

public:
    // The window's stack: the menu with its pages, then the two AI pages.
    enum Page { HomePage = 0, ChatPage = 1, VoicePage = 2 };
    using RechargeDialogFactory = std::function<QDialog *()>;

    explicit WSettingMainUi(QWidget *parent = nullptr);
    ~WSettingMainUi() override;

    // mode 1 also opens the Chat AI page at its library tab.
    void showWindow(int mode);
    // A SettingPageType; any other value only shows the window.
    void openPage(int page);
    void refreshAfterLogin();
    void rebuildRechargeUi();
    int showOfficQRcode();
    void setPointsText(double balance);

    // Built when first opened; until then, and after a rebuild until it is
    // opened again, null.
    QDialog *rechargeDialog() const;
    // Whether Subscribe, Limited and the task centre's top-up open it: from
    // the first showWindow, except during a rebuild's wait.
    bool isRechargeAvailable() const { return m_rechargeAvailable; }
    WTaskMainDlg *taskDialog() const { return m_taskDlg; }
    WSettingSelectWidget *homePage() const;
    // The Chat AI and Voice AI pages, built when first shown or asked for.
    QWidget *chatPage();
    QWidget *voicePage();

    // Who builds the recharge dialog (its class lives with the payments);
    // a test installs its own. The dialog has showPage(bool) and stopRefresh().
    static void setRechargeDialogFactory(RechargeDialogFactory factory);
    // 1500 ms unless a test sets it.
    void setRechargeRebuildDelay(int ms) { m_rebuildDelay = ms; }

    void openFromNavigation(int code) override;
    void signOut() override;

public slots:
    void on_pb_nember_clicked();
    void on_pb_member2_clicked();
    void on_pb_score_clicked();
    void slot_userInfoReplay(bool ok, int status, QString msg, stru_UserInfo user_info);
    void slot_recTask(int type);
    void slot_userNotify(strc_userNotify user_notify);

private slots:
    // Back from either AI page.
    void backToHome();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Builds a page of another feature into its holder the first time.
    QWidget *stackedPage(QPointer<QWidget> &page, bool &built, int key, QWidget *holder, const char *backSignal);
    void closePopup();
    void openRecharge(bool pointsTab);
    void buildRechargeDialog();
    void showChatLibrary();
    void onRobotClicked(bool chat);
    void setPoints(const QString &text);

    std::unique_ptr<Ui::WSettingMainUiClass> ui;
    WTaskMainDlg *m_taskDlg = nullptr;
    QPointer<WOfficWorkQRcode> m_officialQr;
    QPointer<QDialog> m_rechargeDialog;
    bool m_rechargeAvailable = false;
    QPointer<QWidget> m_chatPage;
    QPointer<QWidget> m_voicePage;
    bool m_chatPageBuilt = false;
    bool m_voicePageBuilt = false;
    QPoint m_pressPos;
    strc_userNotify m_lastNotify;
    int m_rebuildDelay = 1500;
};
