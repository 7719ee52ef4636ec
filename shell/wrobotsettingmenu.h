#pragma once

#include <QWidget>

#include <memory>

class NavigationButtons;

namespace Ui {
class WRobotSettingMenuClass;
}

// The floating window's settings popup: the entries the window registry
// places here (System Setting and Chatbot, both opening the account centre),
// then Quite Floating Window. Where the desktop has no tray, that last entry
// is Exit instead: hiding the floating window would leave no way back to it.
class WRobotSettingMenu : public QWidget
{
    Q_OBJECT

public:
    explicit WRobotSettingMenu(QWidget *parent = nullptr);
    ~WRobotSettingMenu() override;

    // The codes of sig_settingMenu_clicked: the registered entries from 1 in
    // their order (1 System Setting, 2 Chatbot), then these two.
    int quitEntry() const;
    int exitEntry() const;
    // The navigation code of a registered entry; false for the others.
    bool codeOf(int entry, int &code) const;

    // With apply true, marks "System Setting" (on) or clears its mark.
    void setSystemChecked(bool on, bool apply);
    bool isSystemChecked() const;
    // The mark of the entry of a navigation code; false when none carries one.
    bool setEntryChecked(int code, bool on);
    bool isEntryChecked(int code) const;
    // Without a tray the popup offers Exit in place of Quite Floating Window.
    void setExitOffered(bool offered);

signals:
    void sig_settingMenu_clicked(int entry);

protected:
    void changeEvent(QEvent *event) override;

private:
    void choose(int index);

    std::unique_ptr<Ui::WRobotSettingMenuClass> ui;
    std::unique_ptr<NavigationButtons> m_entries;
};
