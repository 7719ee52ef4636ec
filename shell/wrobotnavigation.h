#pragma once

#include "framelesswidget.h"
#include "navig_type.h"

#include <QSystemTrayIcon>

#include <memory>

class QAction;
class QMenu;
class NavigationButtons;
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
// What each feature button sends and marks comes from the window registry,
// read once when the window is built: the form's buttons that no registered
// window names are hidden, and a registered entry the form lacks gets a
// button of its own below them.
//
// Where the desktop has no tray, the menu's actions still exist but no icon
// is shown, and the popup carries Exit.
class WRobotNavigation : public FrameLessWidget
{
    Q_OBJECT

public:
    explicit WRobotNavigation(QWidget *parent = nullptr);
    ~WRobotNavigation() override;

    // Marks (on) or clears the entry of a navigation code, here or in the
    // popup; a code no registered entry marks changes nothing.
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
    void buildTray();
    void chooseFeature(QPushButton *button);
    void onSettingMenuClicked(int entry);
    void onSettingTriggered();
    void onFloatWindowTriggered();
    void onExitTriggered();
    void hidePopupAndPanel();
    void setFloatMark(bool on);
    void setTrayToolTip(const QString &text);

    std::unique_ptr<Ui::WRobotNavigationClass> ui;
    std::unique_ptr<NavigationButtons> m_features;
    WRobotSettingMenu *m_settingMenu = nullptr;
    WindowShape *m_shape = nullptr;
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
    std::unique_ptr<QMenu> m_trayMenu;
    std::unique_ptr<QAction> m_settingAction;
    std::unique_ptr<QAction> m_floatAction;
    std::unique_ptr<QAction> m_exitAction;
    QString m_trayToolTip;
    // The tray's Float Window mark: the window is shown, or comes back at the
    // next sign-in; only the user's hiding it clears the mark.
    bool m_floatMarked = true;
};
