/*
 * Hosts one list widget and hands adding, clearing and status updates to TaskListRows with a row
 * width of 276; the tasks themselves live in the rows, not here.
 */
#include "wdaytaskwidget.h"
#include "ui_wdaytaskwidget.h"

#include "tasklistrows.h"

WDayTaskWidget::WDayTaskWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WDayTaskWidgetClass>())
{
    ui->setupUi(this);
}

WDayTaskWidget::~WDayTaskWidget() = default;

void WDayTaskWidget::addTask(const strc_userTask &task)
{
    TaskListRows::add(ui->listWidget, task, 276);
}

void WDayTaskWidget::clear()
{
    TaskListRows::clear(ui->listWidget);
}

void WDayTaskWidget::updateStatus(const QMap<int, QString> &taskStatus)
{
    TaskListRows::updateStatus(ui->listWidget, taskStatus);
}

QListWidget *WDayTaskWidget::list() const
{
    return ui->listWidget;
}
