#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class WExpensesDlgClass;
}

// "Fee details": what each service costs in points, one line each. Made,
// filled and run by its caller for one showing.
class WExpensesDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WExpensesDlg(QWidget *parent = nullptr);
    ~WExpensesDlg() override;

    void setFeeList(const QList<QString> &lines);

    // The menu's sequence: with no kept lines the service is asked for them
    // (they arrive for the next opening); the dialog shows the kept lines as
    // they are now and runs modally. Returns the dialog's result.
    static int showFeeDetails(const QList<QString> &keptLines, QWidget *parent = nullptr);

public slots:
    void on_pb_close_clicked();
    void on_pb_know_clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::WExpensesDlgClass> ui;
};
