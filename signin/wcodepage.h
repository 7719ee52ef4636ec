#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WCommonEdit;
class WVerificationCode;

// What the code-login, sign-up and password reset pages share: the
// dialing-code combo that also decides whether the account is a mobile
// number or an e-mail address, the hidden picture code fetched at the first
// show, "Get Code" and the countdown after a code was sent.
class WCodePage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 60;

    // The data of the combo's current item; "" when there is none.
    QString dialingCode() const;
    // The account field's text, as typed.
    QString account() const;
    // The sent code's field, as typed.
    QString verificationCode() const;

    QString selectedDialingCode() const { return m_selectedDialingCode; }
    int countdown() const { return m_countdown; }
    int timerId() const { return m_timerId; }
    WVerificationCode *picture() const { return m_controls.picture; }

    // One countdown step; 1000 ms, shorter in tests.
    static void setCountdownInterval(int ms);
    static int countdownInterval();

public slots:
    void updateAccountHint(int index);
    void sendVerifyCode();
    void fillDialingCodes();

public:
    void onSendCodeReply(int code, const QString &msg);

protected:
    struct Controls
    {
        QComboBox *dialingCodes = nullptr;
        WCommonEdit *account = nullptr;
        WCommonEdit *pictureCode = nullptr;
        WVerificationCode *picture = nullptr;
        QLineEdit *code = nullptr;
        QPushButton *getCode = nullptr;
        QLabel *countdownLabel = nullptr;
    };

    // firstShow: the flag of the page's class, set until a page of that
    // class is first shown.
    WCodePage(QWidget *parent, bool *firstShow);

    // Called once the page's form is built.
    void initCodeControls(const Controls &controls, const QString &moduleType);
    const Controls &codeControls() const { return m_controls; }

    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void appendDialingCodes();
    void setGetCodeEnabled(bool enabled);

    Controls m_controls;
    QString m_moduleType;
    bool *m_firstShow;
    QString m_selectedDialingCode;
    int m_countdown = 0;
    int m_timerId = 0;
};
