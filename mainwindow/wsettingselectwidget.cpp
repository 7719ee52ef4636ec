/*
 * Ties nine menu buttons to a stack of pages. Six of them mark their button and switch the page,
 * while support and gift open a web page and money opens a fee dialog, leaving the selection
 * alone. User info replies go to the account page, and the fee list is kept for the fee dialog.
 * Selection and page are set separately, so an entry with a page must set both.
 */
#include "wsettingselectwidget.h"
#include "ui_wsettingselectwidget.h"

#include "settinginterfacebussiness.h"
#include "systemconfig.h"
#include "webpageopener.h"
#include "wexpensesdlg.h"

#include <QEvent>

WSettingSelectWidget::WSettingSelectWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WSettingSelectWidgetClass>())
{
    ui->setupUi(this);
    setMenuTypes();
    select(ui->pb_total);
    ui->stackedWidget->setCurrentWidget(ui->total_page);

    qRegisterMetaType<stru_UserInfo>("stru_UserInfo");
    qRegisterMetaType<QList<QString>>("QList<QString>");
    // Passed straight on; WSettingMainUi does the switch to the AI page.
    connect(ui->robot_page, &WRobotPage::sig_robot_clicked, this, &WSettingSelectWidget::sig_robot_clicked);
    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    connect(api, &SettingInterfaceBussiness::sig_getUserInfoReplay, this,
            &WSettingSelectWidget::slot_getUserInfoReplay);
    connect(api, &SettingInterfaceBussiness::sig_fee_infoList, this, &WSettingSelectWidget::slot_getFeeInfo);
}

WSettingSelectWidget::~WSettingSelectWidget() = default;

// The order matters: setMenuTypes pairs these buttons with its numbers by position.
QList<WNavbarButton *> WSettingSelectWidget::entries() const
{
    return { ui->pb_total, ui->pb_account, ui->pb_help,    ui->pb_team,   ui->pb_tools,
             ui->pb_gift,  ui->pb_money,   ui->pb_contact, ui->pb_support };
}

void WSettingSelectWidget::setMenuTypes()
{
    const QList<WNavbarButton *> menu = entries();
    // One number for each entry, in the order of entries(): pb_total gets 1, pb_account 0, and the
    // last three, pb_money, pb_contact and pb_support, get 7, 8 and 6. A new entry needs its
    // number at the same place, or the loop reads past the array.
    static const int types[] = { 1, 0, 2, 3, 4, 5, 7, 8, 6 };
    for (int i = 0; i < menu.size(); ++i)
        menu.at(i)->setType(types[i]);
}

// Clears every other button in the same pass, so at most one stays selected.
void WSettingSelectWidget::select(WNavbarButton *entry)
{
    for (WNavbarButton *button : entries())
        button->setSelected(button == entry);
}

QWidget *WSettingSelectWidget::currentPage() const
{
    return ui->stackedWidget->currentWidget();
}

WNavbarButton *WSettingSelectWidget::selectedEntry() const
{
    for (WNavbarButton *button : entries()) {
        if (button->isSelected())
            return button;
    }
    return nullptr;
}

void WSettingSelectWidget::refreshAccountPage()
{
    ui->account_widget->refresh();
}

void WSettingSelectWidget::refreshHome()
{
    ui->total_page->refreshBanner();
    // The answer comes later, through slot_getFeeInfo.
    SettingInterfaceBussiness::instance()->getFeeInfo();
}

void WSettingSelectWidget::refreshRobotPage()
{
    ui->robot_page->refresh();
}

void WSettingSelectWidget::requestUserInfo()
{
    SettingInterfaceBussiness::instance()->getUserInfoReq();
}

void WSettingSelectWidget::on_pb_account_clicked()
{
    // Asks again at each click until one good reply has arrived.
    if (!m_userInfoReceived)
        requestUserInfo();
    select(ui->pb_account);
    ui->stackedWidget->setCurrentWidget(ui->account_widget);
}

void WSettingSelectWidget::on_pb_total_clicked()
{
    select(ui->pb_total);
    ui->stackedWidget->setCurrentWidget(ui->total_page);
}

void WSettingSelectWidget::on_pb_help_clicked()
{
    select(ui->pb_help);
    // Read again before showing, as the switches may have changed since the last visit.
    ui->robot_page->refresh();
    ui->stackedWidget->setCurrentWidget(ui->robot_page);
}

void WSettingSelectWidget::on_pb_team_clicked()
{
    select(ui->pb_team);
    ui->stackedWidget->setCurrentWidget(ui->invite_page);
    ui->invite_page->reload();
}

void WSettingSelectWidget::on_pb_tools_clicked()
{
    select(ui->pb_tools);
    ui->stackedWidget->setCurrentWidget(ui->gerenal_page);
}

void WSettingSelectWidget::on_pb_support_clicked()
{
    // The opener refuses anything but an http or https page.
    WebPageOpener::openTextOrSay(this, SystemConfig::instance()->getHelpDocUrl());
}

void WSettingSelectWidget::on_pb_contact_clicked()
{
    select(ui->pb_contact);
    ui->contact_page->loadImage();
    ui->stackedWidget->setCurrentWidget(ui->contact_page);
}

void WSettingSelectWidget::on_pb_gift_clicked()
{
    WebPageOpener::openTextOrSay(this, SystemConfig::instance()->getInviteActivityUrl());
}

void WSettingSelectWidget::on_pb_money_clicked()
{
    // Shows the list from the last successful reply, which is empty until one has come.
    WExpensesDlg::showFeeDetails(m_feeList);
}

void WSettingSelectWidget::slot_getUserInfoReplay(bool ok, int status, QString msg, stru_UserInfo user_info)
{
    Q_UNUSED(msg)
    if (!ok || status != 200)
        return;
    // Set only after a reply with ok and status 200, so a failed one leaves the next account click
    // free to ask again.
    m_userInfoReceived = true;
    ui->account_widget->setUserInfo(user_info);
}

void WSettingSelectWidget::slot_getFeeInfo(bool success, QList<QString> fee_list)
{
    // A failed reply keeps the earlier list.
    if (success)
        m_feeList = fee_list;
}

void WSettingSelectWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi can overwrite what setType put on the buttons, so the types are set again
        // after it.
        setMenuTypes();
    }
    QWidget::changeEvent(event);
}
