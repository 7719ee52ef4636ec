#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class userNameLogin;
}

// The user name and password fields of the password login.
class WUserNameLogin : public QWidget
{
    Q_OBJECT

public:
    explicit WUserNameLogin(QWidget *parent = nullptr);
    ~WUserNameLogin() override;

    // The line edits inside the two fields, read and filled by the login page.
    QLineEdit *userNameLineEdit = nullptr;
    QLineEdit *passwordLineEdit = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::userNameLogin> ui;
};
