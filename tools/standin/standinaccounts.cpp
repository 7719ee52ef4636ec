/*
 * Keeps users, picture codes and sent codes in memory and checks requests against them. A code
 * takes three steps: issuePicture draws a picture for one purpose, sendCode accepts that picture's
 * uuid and stores a code under purpose and account, and useCode, registerUser or changePassword
 * takes the code out. The lists share m_mutex, which a thread cannot lock twice, so public methods
 * take it once and the helpers ending in Locked expect it held. The form checks use no shared
 * state and can run outside it.
 */
#include "standinaccounts.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QUuid>

#include <iterator>

const char StandinAccounts::kDemoUser[] = "demo";
const char StandinAccounts::kDemoPassword[] = "demo1234";
const char StandinAccounts::kDemoMail[] = "demo@vornelle.test";
const char StandinAccounts::kDemoDialingCode[] = "+86";
const char StandinAccounts::kDemoMobile[] = "13800000000";

namespace {

// The digits stay text, so leading zeros count: "0042" is a full four-digit code.
QString randomDigits(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return digits;
}

// Seven-segment digits with a little jitter and noise: readable by a person,
// drawn without fonts, so the stand-in needs no GUI application.
QByteArray drawPicture(const QString &text)
{
    // Segments a-g as lines in a 12 x 20 cell.
    static const QLineF segments[7] = {
        { 0, 0, 12, 0 },  { 12, 0, 12, 10 }, { 12, 10, 12, 20 }, { 0, 20, 12, 20 },
        { 0, 10, 0, 20 }, { 0, 0, 0, 10 },   { 0, 10, 12, 10 },
    };
    // Which segments each digit lights, a to g as bits 0 to 6.
    static const int lit[10] = { 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F };
    static const QColor inks[] = { QColor(0, 102, 255), QColor(189, 0, 255), QColor(40, 40, 40), QColor(0, 140, 120) };

    QRandomGenerator *random = QRandomGenerator::global();
    QImage image(119, 40, QImage::Format_ARGB32);
    image.fill(QColor(237, 242, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        painter.setPen(QPen(QColor(180, 190, 220), 1));
        painter.drawLine(random->bounded(119), random->bounded(40), random->bounded(119), random->bounded(40));
    }
    for (int i = 0; i < text.size(); ++i) {
        // digitValue gives -1 for anything but a digit, which would index outside lit, so text
        // must hold digits only.
        const int digit = text.at(i).digitValue();
        // Each digit has its own shift and turn; without save and restore they would add up from
        // digit to digit.
        painter.save();
        // The fourth digit starts at x 92 to 95 and is 12 wide, so before the turn it ends by 107
        // of the 119 pixels.
        painter.translate(14 + i * 26 + random->bounded(4), 9 + random->bounded(4));
        painter.rotate(random->bounded(-8, 9));
        painter.setPen(QPen(inks[random->bounded(int(std::size(inks)))], 3, Qt::SolidLine, Qt::RoundCap));
        for (int s = 0; s < 7; ++s) {
            if (lit[digit] & (1 << s))
                painter.drawLine(segments[s]);
        }
        painter.restore();
    }
    painter.end();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

bool knownModule(const QString &moduleType)
{
    return moduleType == QLatin1String("login") || moduleType == QLatin1String("register")
        || moduleType == QLatin1String("modifyPwd");
}

QString codeKey(const QString &moduleType, const QString &accountKey)
{
    return moduleType + QLatin1Char('|') + accountKey;
}

} // namespace

StandinAccounts::StandinAccounts()
{
    m_users.append({ QString::fromLatin1(kDemoUser), QString::fromLatin1(kDemoMail),
                     QString::fromLatin1(kDemoDialingCode), QString::fromLatin1(kDemoMobile),
                     QString::fromLatin1(kDemoPassword) });
}

// Lower case here agrees with the case-blind mail comparison in findAccountLocked, so a code is
// found however the address is capitalised. The prefixes keep mail and mobile keys apart.
QString StandinAccounts::keyOf(const Account &account)
{
    if (account.isMail())
        return QStringLiteral("mail:") + account.address.toLower();
    return QStringLiteral("mobile:") + account.dialingCode + QLatin1Char(' ') + account.address;
}

StandinAccounts::Problem StandinAccounts::checkAccountForm(const Account &account)
{
    if (account.address.isEmpty())
        return Problem::EmptyAccount;
    // The kind depends on the dialing code alone, so a mobile number without one lands here and is
    // refused as InvalidMail for want of an @.
    if (account.isMail()) {
        const int at = account.address.indexOf(QLatin1Char('@'));
        // indexOf gives -1 without an @ and 0 when it comes first; "a@" has it at 1, which is size
        // - 1. Both sides must hold something.
        if (at <= 0 || at == account.address.size() - 1 || account.address.contains(QLatin1Char(' ')))
            return Problem::InvalidMail;
        return Problem::None;
    }
    for (const QChar c : account.address) {
        if (!c.isDigit())
            return Problem::InvalidMobile;
    }
    return Problem::None;
}

StandinAccounts::Problem StandinAccounts::checkForm(const Account &account, const QString &password,
                                                    const QString &rePassword)
{
    const Problem problem = checkAccountForm(account);
    return problem != Problem::None ? problem : checkPasswords(password, rePassword);
}

StandinAccounts::Problem StandinAccounts::checkPasswords(const QString &password, const QString &rePassword)
{
    if (password.isEmpty())
        return Problem::EmptyPassword;
    // Compared before the length check, so two different short passwords report PasswordsDiffer.
    if (password != rePassword)
        return Problem::PasswordsDiffer;
    if (password.size() < kMinimumPasswordLength)
        return Problem::ShortPassword;
    return Problem::None;
}

int StandinAccounts::findUserLocked(const QString &login) const
{
    // Users registered by mobile have an empty mail and those registered by mail an empty mobile,
    // so an empty login would match one of them.
    if (login.isEmpty())
        return -1;
    for (int i = 0; i < m_users.size(); ++i) {
        const User &user = m_users.at(i);
        if (user.username == login || user.mail.compare(login, Qt::CaseInsensitive) == 0 || user.mobile == login)
            return i;
    }
    return -1;
}

// Returns an index into m_users, or -1; it can be relied on only while the mutex stays locked.
// Unlike findUserLocked it looks at one kind of address, and the dialing code must match too.
int StandinAccounts::findAccountLocked(const Account &account) const
{
    for (int i = 0; i < m_users.size(); ++i) {
        const User &user = m_users.at(i);
        const bool match = account.isMail()
            ? !user.mail.isEmpty() && user.mail.compare(account.address, Qt::CaseInsensitive) == 0
            : !user.mobile.isEmpty() && user.dialingCode == account.dialingCode && user.mobile == account.address;
        if (match)
            return i;
    }
    return -1;
}

StandinAccounts::Problem StandinAccounts::checkPassword(const QString &login, const QString &password) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int index = findUserLocked(login);
    if (index < 0 || m_users.at(index).password != password)
        return Problem::BadCredentials;
    return Problem::None;
}

StandinAccounts::Picture StandinAccounts::issuePicture(const QString &moduleType)
{
    Picture picture;
    picture.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    picture.code = randomDigits(4);
    // Drawn before the lock is taken, so other threads need not wait for the picture.
    picture.png = drawPicture(picture.code);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pictures.insert(picture.uuid, { picture.code, moduleType });
    return picture;
}

StandinAccounts::Problem StandinAccounts::sendCode(const Account &account, const QString &moduleType,
                                                   const QString &uuid, const QString &pictureText)
{
    if (!knownModule(moduleType))
        return Problem::UnknownModule;
    QString line;
    std::function<void(const QString &)> log;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto picture = m_pictures.constFind(uuid);
        if (picture == m_pictures.constEnd() || picture->moduleType != moduleType)
            return Problem::UnknownPicture;
        if (!pictureText.isEmpty() && pictureText.compare(picture->code, Qt::CaseInsensitive) != 0)
            return Problem::WrongPicture;
        const Problem form = checkAccountForm(account);
        if (form != Problem::None)
            return form;
        const bool exists = findAccountLocked(account) >= 0;
        // Registering needs a free account; the other two purposes need an existing one.
        if (moduleType == QLatin1String("register") && exists)
            return Problem::AccountExists;
        if (moduleType != QLatin1String("register") && !exists)
            return Problem::UnknownAccount;
        const QString code = randomDigits(6);
        // Replaces an earlier code for the same purpose and account, so only the latest works.
        m_codes.insert(codeKey(moduleType, keyOf(account)), code);
        // One arg call with all four texts fills them in together, so a percent sign in an address
        // is not taken for a placeholder.
        line = QStringLiteral("Verification code for %1%2 (%3): %4")
                   .arg(account.isMail() ? QString() : account.dialingCode + QLatin1Char(' '), account.address,
                        moduleType, code);
        // Copied under the lock, since setCodeLog may replace it at the same time.
        log = m_codeLog;
    }
    // Outside the lock: the log may be slow or call back in.
    if (log)
        log(line);
    return Problem::None;
}

// The caller holds m_mutex, so checking and erasing are one step and two threads cannot both use
// the same code.
StandinAccounts::Problem StandinAccounts::useCodeLocked(const Account &account, const QString &moduleType,
                                                        const QString &code)
{
    const QString key = codeKey(moduleType, keyOf(account));
    const auto sent = m_codes.find(key);
    if (code.isEmpty() || sent == m_codes.end() || *sent != code)
        return Problem::WrongCode;
    m_codes.erase(sent);
    return Problem::None;
}

StandinAccounts::Problem StandinAccounts::useCode(const Account &account, const QString &moduleType,
                                                  const QString &code)
{
    const Problem form = checkAccountForm(account);
    if (form != Problem::None)
        return form;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (findAccountLocked(account) < 0)
        return Problem::UnknownAccount;
    // The purpose is not checked by name: one that sendCode refuses has no stored code and ends as
    // WrongCode.
    return useCodeLocked(account, moduleType, code);
}

StandinAccounts::Problem StandinAccounts::registerUser(const Account &account, const QString &password,
                                                       const QString &rePassword, const QString &code)
{
    Problem problem = checkForm(account, password, rePassword);
    if (problem != Problem::None)
        return problem;
    // Held from the lookup to the append, so two requests for one account cannot both add it.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (findAccountLocked(account) >= 0)
        return Problem::AccountExists;
    // Taken last: the earlier refusals leave the code usable for another try.
    problem = useCodeLocked(account, QStringLiteral("register"), code);
    if (problem != Problem::None)
        return problem;
    User user;
    // The address doubles as the user name; the field for the other kind stays empty, which the
    // lookups guard against.
    user.username = account.address;
    if (account.isMail()) {
        user.mail = account.address;
    } else {
        user.dialingCode = account.dialingCode;
        user.mobile = account.address;
    }
    user.password = password;
    m_users.append(user);
    return Problem::None;
}

StandinAccounts::Problem StandinAccounts::changePassword(const Account &account, const QString &password,
                                                         const QString &rePassword, const QString &code)
{
    Problem problem = checkForm(account, password, rePassword);
    if (problem != Problem::None)
        return problem;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int index = findAccountLocked(account);
    if (index < 0)
        return Problem::UnknownAccount;
    problem = useCodeLocked(account, QStringLiteral("modifyPwd"), code);
    if (problem != Problem::None)
        return problem;
    // The index still fits: the lock was held throughout and useCodeLocked does not touch m_users.
    m_users[index].password = password;
    return Problem::None;
}

QString StandinAccounts::sentCode(const Account &account, const QString &moduleType) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codes.value(codeKey(moduleType, keyOf(account)));
}

QString StandinAccounts::pictureCode(const QString &uuid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pictures.value(uuid).code;
}

bool StandinAccounts::hasUser(const QString &login) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return findUserLocked(login) >= 0;
}

void StandinAccounts::setCodeLog(std::function<void(const QString &)> log)
{
    // An empty function turns the log off; a sendCode that already copied the old one may still
    // call it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codeLog = std::move(log);
}
