#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class WConformDlgClass;
}

// A modal question or notice with a title, a content text, an optional red
// warning block and the buttons Cancel and Sure. Run directly (exec) it asks
// the form's own question.
class WConformDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WConformDlg(QWidget *parent = nullptr);
    ~WConformDlg() override;

    // An empty title keeps the current one. Runs the dialog modally:
    // 1 after Sure, 0 after Cancel or the close button.
    int setMessage(const QString &title, const QString &content, bool showCancel = true);
    // Shows the warning block under the content; runs the dialog modally.
    int setWarnMessage(const QString &content, const QString &warning);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_btn_close_clicked();
    void on_pb_cancel_clicked();
    void on_pb_sure_clicked();

private:
    std::unique_ptr<Ui::WConformDlgClass> ui;
};
