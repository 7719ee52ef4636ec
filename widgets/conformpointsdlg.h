#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

namespace Ui {
class ConformPointsDlgClass;
}

// The modal points-used-up question. Recharge opens the account-package page
// in the browser with the user's access token.
class ConformPointsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ConformPointsDlg(QWidget *parent = nullptr);
    ~ConformPointsDlg() override;

    // Runs the dialog modally: 1 after Recharge, 0 otherwise.
    int setMessage(const QString &message);

    // The program's one points question, asked over parent; 1 when the user
    // chose Recharge. A second question while one is open returns 0 at once.
    static int ask(QWidget *parent, const QString &message);
    // The shared dialog, built on first use.
    static ConformPointsDlg *shared();
    // Deletes the shared dialog; at quit.
    static void releaseShared();

    // The page from the global configuration, else the built-in one, with the
    // access token as its "access_token" query item.
    static QUrl rechargePageUrl();

signals:
    // 0 the close button, 1 Cancel, 2 Recharge; emitted once the dialog ended.
    void sigConform(int con);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_btn_close_clicked();
    void slot_btn_cancel_clicked();
    void slot_btn_recharge_clicked();

private:
    std::unique_ptr<Ui::ConformPointsDlgClass> ui;
};
