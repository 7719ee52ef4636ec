#pragma once

#include "domainname.h"
#include "etitle.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;

namespace Ui {
class Login;
}

// The login page, first page of the login window: the server combo, the
// switch between password and code login with their fields, "Remember
// Password", the login button, the sign-up and forgot-password links and the
// language button.
class WLogin : public QWidget
{
    Q_OBJECT

public:
    explicit WLogin(QWidget *parent = nullptr);
    ~WLogin() override;

    QPushButton *registerBtn = nullptr;
    QPushButton *loginBtn = nullptr;
    QPushButton *pbForgotPassword = nullptr;
    QCheckBox *cbKeepLogin = nullptr;

    void login();
    void switchLoginMode(ETitle title);
    void toggleLanguage();
    void onPasswordLoginReply(int code, const QString &msg, const QString &accessToken);
    void onCodeLoginReply(int code, const QString &msg, const QString &accessToken);

    // Server choice: the list is asked for once per run.
    void requestDomainList();
    QString currentDomain() const;
    void onDomainListReply(int code, const QString &msg, std::vector<DomainName> list);
    // The server names again from the cached list, which a language switch
    // refills in the new language.
    void relabelDomains();

signals:
    void sigMsgErr(QString msg);
    void sigDomainSuccess();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slot_conboBoxChanged(int _index);
    void slot_showMsg(QString msg);

private:
    void setPlaceholders();

    std::unique_ptr<Ui::Login> ui;
};
