/*
 * Works like the daily list but asks TaskListRows for rows 295 wide; it holds no tasks of its own,
 * so clearing the list widget drops all it knew.
 */
#include "wnewtaskwidget.h"
#include "ui_wnewtaskwidget.h"

#include "tasklistrows.h"

WNewTaskWidget::WNewTaskWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WNewTaskWidgetClass>())
{
    ui->setupUi(this);
}

WNewTaskWidget::~WNewTaskWidget() = default;

void WNewTaskWidget::addTask(const strc_userTask &task)
{
    TaskListRows::add(ui->listWidget, task, 295);
}

void WNewTaskWidget::clear()
{
    TaskListRows::clear(ui->listWidget);
}

void WNewTaskWidget::updateStatus(const QMap<int, QString> &taskStatus)
{
    TaskListRows::updateStatus(ui->listWidget, taskStatus);
}

QListWidget *WNewTaskWidget::list() const
{
    return ui->listWidget;
}
