#pragma once

#include "strc_usertask.h"

#include <QMap>
#include <QWidget>

#include <memory>

namespace Ui {
class WNewTaskWidgetClass;
}
class QListWidget;

// The newbie task list of the task centre.
class WNewTaskWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WNewTaskWidget(QWidget *parent = nullptr);
    ~WNewTaskWidget() override;

    void addTask(const strc_userTask &task);
    void clear();
    // Rows whose task id is a key take its status; the others are left alone.
    void updateStatus(const QMap<int, QString> &taskStatus);
    QListWidget *list() const;

private:
    std::unique_ptr<Ui::WNewTaskWidgetClass> ui;
};
