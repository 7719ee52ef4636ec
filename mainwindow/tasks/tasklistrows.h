#pragma once

#include "strc_usertask.h"

#include <QMap>
#include <QString>

class QListWidget;

// What the newbie and the daily task lists share: rows of WTaskItem in a
// list widget, found by task id.
namespace TaskListRows {

// rowWidth: the width of the row's list item.
void add(QListWidget *list, const strc_userTask &task, int rowWidth);
void clear(QListWidget *list);
void updateStatus(QListWidget *list, const QMap<int, QString> &taskStatus);

} // namespace TaskListRows
