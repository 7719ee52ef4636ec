#pragma once

#include "strc_usertask.h"

#include <QMap>
#include <QWidget>

#include <memory>

namespace Ui {
class WDayTaskWidgetClass;
}
class QListWidget;

// The daily task list of the task centre.
class WDayTaskWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WDayTaskWidget(QWidget *parent = nullptr);
    ~WDayTaskWidget() override;

    void addTask(const strc_userTask &task);
    void clear();
    // Rows whose task id is a key take its status; the others are left alone.
    void updateStatus(const QMap<int, QString> &taskStatus);
    QListWidget *list() const;

private:
    std::unique_ptr<Ui::WDayTaskWidgetClass> ui;
};
