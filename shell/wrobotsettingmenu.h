#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WRobotSettingMenuClass;
}

// The floating window's settings popup: System Setting, Chatbot and Quite
// Floating Window. Where the desktop has no tray, the last entry is Exit
// instead: hiding the floating window would leave no way back to it.
class WRobotSettingMenu : public QWidget
{
    Q_OBJECT

public:
    // The codes of sig_settingMenu_clicked.
    enum Entry { SystemSetting = 1, Chatbot = 2, QuitFloatingWindow = 3, Exit = 4 };

    explicit WRobotSettingMenu(QWidget *parent = nullptr);
    ~WRobotSettingMenu() override;

    // With apply true, marks "System Setting" (on) or clears its mark.
    void setSystemChecked(bool on, bool apply);
    bool isSystemChecked() const { return m_systemChecked; }
    // Without a tray the popup offers Exit in place of Quite Floating Window.
    void setExitOffered(bool offered);

signals:
    void sig_settingMenu_clicked(int entry);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showSystemMark();

    std::unique_ptr<Ui::WRobotSettingMenuClass> ui;
    bool m_systemChecked = false;
};
