#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <mutex>

// The stand-in's user accounts: the users, the picture codes it has drawn and
// the mail and SMS codes it has "sent". Codes are random; a sent code is good
// once, for the account and the purpose ("login", "register", "modifyPwd") it
// was sent for. Every method may be called from any thread.
class StandinAccounts
{
public:
    // Why a request was refused; the routes turn it into the service's reply.
    enum class Problem {
        None,
        EmptyAccount,
        InvalidMail,
        InvalidMobile,
        UnknownAccount,
        AccountExists,
        BadCredentials,
        UnknownModule,
        UnknownPicture,
        WrongPicture,
        WrongCode,
        EmptyPassword,
        ShortPassword,
        PasswordsDiffer,
    };

    // How an account is named: an e-mail address, or a dialing code and a
    // mobile number.
    struct Account
    {
        QString dialingCode; // empty for a mail account
        QString address; // the mail address or the mobile number

        static Account mail(const QString &address) { return { QString(), address }; }
        static Account mobile(const QString &dialingCode, const QString &number) { return { dialingCode, number }; }
        bool isMail() const { return dialingCode.isEmpty(); }
    };

    struct Picture
    {
        QString uuid;
        QString code;
        QByteArray png;
    };

    // The seeded user, also reachable by mail address and mobile number.
    static const char kDemoUser[];
    static const char kDemoPassword[];
    static const char kDemoMail[];
    static const char kDemoDialingCode[];
    static const char kDemoMobile[];
    static constexpr int kMinimumPasswordLength = 6;

    StandinAccounts();

    // Sign-in by user name, mail address or mobile number.
    Problem checkPassword(const QString &login, const QString &password) const;

    Picture issuePicture(const QString &moduleType);
    // A code for account; the picture's uuid must be one drawn for the same
    // purpose. The picture text is compared only when one is sent: the
    // program keeps the picture hidden and sends an empty text.
    Problem sendCode(const Account &account, const QString &moduleType, const QString &uuid,
                     const QString &pictureText);
    // Takes a code sent for account and purpose; a wrong code leaves the
    // right one usable.
    Problem useCode(const Account &account, const QString &moduleType, const QString &code);

    Problem registerUser(const Account &account, const QString &password, const QString &rePassword,
                         const QString &code);
    Problem changePassword(const Account &account, const QString &password, const QString &rePassword,
                           const QString &code);

    // For tests and the console: the code last sent and not yet used, or "".
    QString sentCode(const Account &account, const QString &moduleType) const;
    QString pictureCode(const QString &uuid) const;
    bool hasUser(const QString &login) const;

    // Called with one line for every code sent (the stand-in's "SMS").
    void setCodeLog(std::function<void(const QString &line)> log);

private:
    struct User
    {
        QString username;
        QString mail;
        QString dialingCode;
        QString mobile;
        QString password;
    };
    struct PictureEntry
    {
        QString code;
        QString moduleType;
    };

    static QString keyOf(const Account &account);
    static Problem checkAccountForm(const Account &account);
    static Problem checkPasswords(const QString &password, const QString &rePassword);
    // The account's form, then the two passwords.
    static Problem checkForm(const Account &account, const QString &password, const QString &rePassword);
    int findUserLocked(const QString &login) const;
    int findAccountLocked(const Account &account) const;
    Problem useCodeLocked(const Account &account, const QString &moduleType, const QString &code);

    mutable std::mutex m_mutex;
    QList<User> m_users;
    QHash<QString, PictureEntry> m_pictures; // by uuid
    QHash<QString, QString> m_codes; // by purpose and account key
    std::function<void(const QString &)> m_codeLog;
};
