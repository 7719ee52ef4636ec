#pragma once

#include "framelesswidget.h"
#include "navig_type.h"

#include <QSystemTrayIcon>

#include <array>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class WRobotSettingMenu;
class WindowShape;

namespace Ui {
class WRobotNavigationClass;
}

// The floating navigation window: a robot picture with the feature panel
// beside it and a settings popup, plus the tray icon and its menu (Setting,
// Float Window, Exit). It only emits navigation codes and keeps the "√" marks
// of the features that are open. Closing it deletes it.
//
// Where the desktop has no tray, the menu's actions still exist but no icon
// is shown, and the popup carries Exit.
class WRobotNavigation : public FrameLessWidget
{
    Q_OBJECT

public:
    explicit WRobotNavigation(QWidget *parent = nullptr);
    ~WRobotNavigation() override;

    // Marks (on) or clears the entry of a Navig_Type: 0, 1, 2 and 6 here, 3
    // in the popup; other types change nothing.
    void setFeatureChecked(int type, bool on);
    bool isFeatureChecked(int type) const;

    bool hasTrayIcon() const { return m_trayIcon != nullptr; }
    WRobotSettingMenu *settingMenu() const { return m_settingMenu; }
    QMenu *trayMenu() const { return m_trayMenu.get(); }
    QAction *settingAction() const { return m_settingAction.get(); }
    QAction *floatWindowAction() const { return m_floatAction.get(); }
    QAction *exitAction() const { return m_exitAction.get(); }
    QString trayToolTip() const { return m_trayToolTip; }
    // Where the robot is drawn, in the window's coordinates.
    QRect robotRect() const;

signals:
    void sig_robot_clicked(Navig_Type type);

public slots:
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);

private slots:
    void on_pb_chat_clicked();
    void on_pb_voice_clicked();
    void on_pb_speech_clicked();
    void slot_btn_screenShot_clicked();

protected:
    // A drag that leaves the robot partly off every screen ends with the
    // robot back inside the nearest one, so it can always be reached.
    QPoint reachablePosition(const QPoint &topLeft) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The four feature entries: chat, translation and talk, speech
    // generation, screen translation.
    static bool isFeature(int type);
    QPushButton *buttonOf(int type) const;
    static QString textOf(int type, bool marked);

    void buildTray();
    void chooseFeature(Navig_Type type);
    void onSettingMenuClicked(int entry);
    void onSettingTriggered();
    void onFloatWindowTriggered();
    void onExitTriggered();
    void hidePopupAndPanel();
    void showMarks();
    void setFloatMark(bool on);
    void setTrayToolTip(const QString &text);

    std::unique_ptr<Ui::WRobotNavigationClass> ui;
    WRobotSettingMenu *m_settingMenu = nullptr;
    WindowShape *m_shape = nullptr;
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
    std::unique_ptr<QMenu> m_trayMenu;
    std::unique_ptr<QAction> m_settingAction;
    std::unique_ptr<QAction> m_floatAction;
    std::unique_ptr<QAction> m_exitAction;
    QString m_trayToolTip;
    // Indexed by Navig_Type; only the feature entries are used.
    std::array<bool, Navig_ScreenShot + 1> m_marks {};
    // The tray's Float Window mark: the window is shown, or comes back at the
    // next sign-in; only the user's hiding it clears the mark.
    bool m_floatMarked = true;
};
