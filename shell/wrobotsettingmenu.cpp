/*
 * Turns clicks in the settings popup into entry numbers counted from 1. NavigationButtons binds
 * the form's two buttons to the registry's popup entries and adds buttons for entries the form
 * lacks. A click is emitted as sig_settingMenu_clicked, and codeOf maps the number back to a
 * navigation code. The popup opens nothing itself; it emits and keeps the marks in m_entries.
 */
#include "wrobotsettingmenu.h"
#include "ui_wrobotsettingmenu.h"

#include "navig_type.h"
#include "navigationbuttons.h"

#include <QEvent>

WRobotSettingMenu::WRobotSettingMenu(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WRobotSettingMenuClass>())
{
    ui->setupUi(this);
    // Must exist before the lines below, since the height, the connections and the numbers of the
    // last two entries all come from it.
    m_entries = std::make_unique<NavigationButtons>(WindowRegistry::NavigationEntry::Popup, "WRobotSettingMenu",
                                                    QList<QPushButton *> { ui->pb_system, ui->pb_chatbot });
    resize(width(), height() + m_entries->addedHeight());
    setExitOffered(false);
    for (QPushButton *button : { ui->pb_system, ui->pb_chatbot })
        connect(button, &QPushButton::clicked, this, [this, button] { choose(m_entries->indexOf(button)); });
    for (QPushButton *added : m_entries->added())
        connect(added, &QPushButton::clicked, this, [this, added] { choose(m_entries->indexOf(added)); });
    connect(ui->pb_quite, &QPushButton::clicked, this, [this] { emit sig_settingMenu_clicked(quitEntry()); });
    connect(ui->pb_exit, &QPushButton::clicked, this, [this] { emit sig_settingMenu_clicked(exitEntry()); });
}

WRobotSettingMenu::~WRobotSettingMenu() = default;

int WRobotSettingMenu::quitEntry() const
{
    // Follows the registered entries: with two of them this is 3 and exitEntry is 4, and both move
    // up when the registry grows.
    return m_entries->count() + 1;
}

int WRobotSettingMenu::exitEntry() const
{
    return m_entries->count() + 2;
}

bool WRobotSettingMenu::codeOf(int entry, int &code) const
{
    // The quit and exit numbers lie above this range, so they give false and leave code untouched.
    if (entry < 1 || entry > m_entries->count())
        return false;
    code = m_entries->entry(entry - 1).code;
    return true;
}

void WRobotSettingMenu::choose(int index)
{
    if (index < 0)
        return;
    // The entry's code first, then its mark.
    emit sig_settingMenu_clicked(index + 1);
    m_entries->markChosen(index);
}

void WRobotSettingMenu::setSystemChecked(bool on, bool apply)
{
    if (apply)
        setEntryChecked(Navig_SystemSetting, on);
}

bool WRobotSettingMenu::isSystemChecked() const
{
    return isEntryChecked(Navig_SystemSetting);
}

bool WRobotSettingMenu::setEntryChecked(int code, bool on)
{
    return m_entries->setChecked(code, on);
}

bool WRobotSettingMenu::isEntryChecked(int code) const
{
    return m_entries->isChecked(code);
}

void WRobotSettingMenu::setExitOffered(bool offered)
{
    ui->pb_quite->setVisible(!offered);
    ui->pb_exit->setVisible(offered);
}

void WRobotSettingMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Has to follow retranslateUi, which writes the form's own texts over the buttons again.
        m_entries->showTexts();
    }
    QWidget::changeEvent(event);
}
