/*
 * Builds, empties and updates the rows of a task list: each list item carries a WTaskItem as its
 * widget, and a pushed status finds its row by the task id that widget holds.
 */
#include "tasklistrows.h"

#include "wtaskitem.h"

#include <QListWidget>

namespace TaskListRows {

void add(QListWidget *list, const strc_userTask &task, int rowWidth)
{
    auto *row = new WTaskItem;
    row->setData(task);
    auto *item = new QListWidgetItem(list);
    // Room for a task name that wraps to a second line.
    item->setSizeHint(QSize(rowWidth, task.taskDescription.isEmpty() ? 105 : 135));
    list->setItemWidget(item, row);
}

void clear(QListWidget *list)
{
    while (list->count() > 0) {
        QListWidgetItem *item = list->item(0);
        QWidget *row = list->itemWidget(item);
        list->removeItemWidget(item);
        delete row;
        // Deleting a QListWidgetItem also takes it out of its list, so count() drops by one and
        // the loop ends.
        delete item;
    }
    list->update();
}

void updateStatus(QListWidget *list, const QMap<int, QString> &taskStatus)
{
    for (int i = 0; i < list->count(); ++i) {
        auto *row = qobject_cast<WTaskItem *>(list->itemWidget(list->item(i)));
        if (row && taskStatus.contains(row->task().taskId))
            row->setStatus(taskStatus.value(row->task().taskId));
    }
}

} // namespace TaskListRows
