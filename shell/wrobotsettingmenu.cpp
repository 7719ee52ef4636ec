#include "wrobotsettingmenu.h"
#include "ui_wrobotsettingmenu.h"

#include <QEvent>

WRobotSettingMenu::WRobotSettingMenu(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WRobotSettingMenuClass>())
{
    ui->setupUi(this);
    setExitOffered(false);
    connect(ui->pb_system, &QPushButton::clicked, this, [this] {
        emit sig_settingMenu_clicked(SystemSetting);
        setSystemChecked(true, true);
    });
    connect(ui->pb_chatbot, &QPushButton::clicked, this, [this] { emit sig_settingMenu_clicked(Chatbot); });
    connect(ui->pb_quite, &QPushButton::clicked, this, [this] { emit sig_settingMenu_clicked(QuitFloatingWindow); });
    connect(ui->pb_exit, &QPushButton::clicked, this, [this] { emit sig_settingMenu_clicked(Exit); });
}

WRobotSettingMenu::~WRobotSettingMenu() = default;

void WRobotSettingMenu::setSystemChecked(bool on, bool apply)
{
    if (!apply)
        return;
    m_systemChecked = on;
    showSystemMark();
}

void WRobotSettingMenu::setExitOffered(bool offered)
{
    ui->pb_quite->setVisible(!offered);
    ui->pb_exit->setVisible(offered);
}

void WRobotSettingMenu::showSystemMark()
{
    ui->pb_system->setText(m_systemChecked ? tr("√System Setting") : tr("System Setting"));
}

void WRobotSettingMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showSystemMark();
    }
    QWidget::changeEvent(event);
}
