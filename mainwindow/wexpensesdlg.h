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

public slots:
    void on_pb_close_clicked();
    void on_pb_know_clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::WExpensesDlgClass> ui;
};
