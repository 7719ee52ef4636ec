// Account-level paths of the service: sign-in three ways, picture and sent
// codes, sign-up and password reset, the language, speaker and dialing-code
// lists and the server list (screen-text translation: ocrroutes.cpp).
//
// Accounts live in the server's StandinAccounts: the seeded user "demo" /
// "demo1234" (also demo@vornelle.test and +86 13800000000) and whoever signs
// up. Codes are random, sent to the code log, and good once. Refusals and
// lists come in the language of the request's "language" header.

#include "standinroutes.h"

#include "standinroute.h"
#include "standinserver.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iterator>

namespace {

using StandinRoute::chinese;

// A body that is not a JSON object gives an empty object, so the handlers see missing fields
// rather than a parse error.
QJsonObject body(const StandinRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// A missing key and a value that is not a string both give an empty string; a number such as
// 123456 is not converted.
QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// Without an argument the reply carries null as its data, which is how actions with nothing to
// return report success.
StandinReply ok(const QJsonValue &data = QJsonValue())
{
    return StandinReply::json(data, 200, QStringLiteral("success"));
}

// {name, nameEn, language code}
struct LanguageRow
{
    // The names are UTF-8 literals, so they have to be read with fromUtf8; fromLatin1 would garble
    // the Chinese ones.
    const char *zh;
    const char *en;
    const char *code;
};

const LanguageRow kLanguages[] = {
    { "中文", "Chinese", "zh" },     { "英语", "English", "en" },    { "日语", "Japanese", "ja" },
    { "韩语", "Korean", "ko" },      { "法语", "French", "fr" },     { "德语", "German", "de" },
    { "西班牙语", "Spanish", "es" }, { "俄语", "Russian", "ru" },    { "葡萄牙语", "Portuguese", "pt" },
    { "意大利语", "Italian", "it" }, { "阿拉伯语", "Arabic", "ar" }, { "泰语", "Thai", "th" },
};

// Returns the first count rows in table order. A count above the table's length is cut to it, so
// asking for 20 gives the 12 rows there are.
QJsonArray languages(const StandinRequest &request, int count)
{
    QJsonArray list;
    for (int i = 0; i < count && i < int(std::size(kLanguages)); ++i) {
        const LanguageRow &row = kLanguages[i];
        // "name" follows the request's language while "nameEn" stays English. For a Chinese
        // request the second row gives "英语" and "English", both with code "en".
        list.append(QJsonObject { { "name", chinese(request) ? QString::fromUtf8(row.zh) : QString::fromUtf8(row.en) },
                                  { "nameEn", QString::fromUtf8(row.en) },
                                  { "language", QString::fromUtf8(row.code) } });
    }
    return list;
}

QJsonArray speakers(const StandinRequest &request)
{
    struct Row
    {
        int id;
        int voiceCode;
        const char *name;
        // A number that goes with the two language names after it. Rows sharing the number must
        // repeat the same names, as nothing here checks that they agree.
        int language;
        const char *languageZh;
        const char *languageEn;
        // 0 is female and 1 is male, as the genderName choice below spells out.
        int gender;
    };
    static const Row rows[] = {
        { 1, 101, "Xiaomei", 1, "中文", "Chinese", 0 }, { 2, 102, "Xiaogang", 1, "中文", "Chinese", 1 },
        { 3, 201, "Amy", 2, "英语", "English", 0 },     { 4, 202, "Brian", 2, "英语", "English", 1 },
        { 5, 203, "Clara", 2, "英语", "English", 0 },   { 6, 301, "Yui", 3, "日语", "Japanese", 0 },
        { 7, 302, "Haruto", 3, "日语", "Japanese", 1 }, { 8, 401, "Minji", 4, "韩语", "Korean", 0 },
    };
    QJsonArray list;
    for (const Row &row : rows) {
        const bool zh = chinese(request);
        // Speaker names are sent as they are; only languageName and genderName are translated. Row
        // 4 gives "Brian", "English" and "Male", or "Brian", "英语" and "男".
        list.append(QJsonObject { { "id", row.id },
                                  { "voiceCode", row.voiceCode },
                                  { "name", QString::fromUtf8(row.name) },
                                  { "language", row.language },
                                  { "languageName", QString::fromUtf8(zh ? row.languageZh : row.languageEn) },
                                  { "gender", row.gender },
                                  { "genderName",
                                    zh ? (row.gender ? QStringLiteral("男") : QStringLiteral("女"))
                                       : (row.gender ? QStringLiteral("Male") : QStringLiteral("Female")) } });
    }
    return list;
}

QJsonArray dialingCodes(const StandinRequest &request)
{
    struct Row
    {
        const char *zh;
        const char *en;
        // Holds the leading "+" as part of the text, so it has to stay a string.
        const char *code;
        const char *abb;
    };
    static const Row rows[] = {
        { "中国", "China", "+86", "CN" },        { "中国香港", "Hong Kong", "+852", "HK" },
        { "美国", "United States", "+1", "US" }, { "英国", "United Kingdom", "+44", "GB" },
        { "日本", "Japan", "+81", "JP" },        { "韩国", "South Korea", "+82", "KR" },
        { "德国", "Germany", "+49", "DE" },      { "法国", "France", "+33", "FR" },
        { "新加坡", "Singapore", "+65", "SG" },  { "澳大利亚", "Australia", "+61", "AU" },
    };
    QJsonArray list;
    for (const Row &row : rows)
        list.append(QJsonObject { { "name", QString::fromUtf8(chinese(request) ? row.zh : row.en) },
                                  { "dialingCode", QString::fromUtf8(row.code) },
                                  { "abb", QString::fromUtf8(row.abb) } });
    return list;
}

// Shared by password login, code login and sign-up, so all of them answer with the same shape.
// Each call asks the server for a token; issueToken() is not told which account signed in.
StandinReply signedIn(StandinServer &server)
{
    return ok(QJsonObject { { "accessToken", server.issueToken() } });
}

using Problem = StandinAccounts::Problem;
using Account = StandinAccounts::Account;

// Turns a problem into its code and a message in the request's language. Call it only for a real
// problem: None has no row and would come out as the internal error at the end.
StandinReply refusal(const StandinRequest &request, Problem problem)
{
    struct Row
    {
        Problem problem;
        int code;
        const char *en;
        const char *zh;
    };
    // A new Problem value needs a row here, or clients get the general 500 instead of a message
    // they can show. For UnknownAccount a Chinese request gets 10023 with "该账号未注册".
    static const Row rows[] = {
        { Problem::EmptyAccount, 10020, "Please enter the account", "请输入账号" },
        { Problem::InvalidMail, 10021, "Please enter a valid email address", "请输入正确的邮箱地址" },
        { Problem::InvalidMobile, 10022, "Please enter a valid mobile number", "请输入正确的手机号" },
        { Problem::UnknownAccount, 10023, "This account is not registered", "该账号未注册" },
        { Problem::AccountExists, 10024, "This account is already registered", "该账号已注册" },
        { Problem::BadCredentials, 10010, "Incorrect account or password", "账号或密码错误" },
        { Problem::UnknownModule, 10025, "Unknown purpose of the code", "未知的验证码用途" },
        { Problem::UnknownPicture, 10026, "The picture code has expired, please refresh it",
          "图形验证码已失效，请刷新" },
        { Problem::WrongPicture, 10027, "Incorrect picture code", "图形验证码错误" },
        { Problem::WrongCode, 10028, "Incorrect verification code", "验证码错误" },
        { Problem::EmptyPassword, 10030, "Please enter the password", "请输入密码" },
        { Problem::ShortPassword, 10031, "The password must have at least 6 characters", "密码至少需要6位" },
        { Problem::PasswordsDiffer, 10032, "The two passwords do not match", "两次输入的密码不一致" },
    };
    for (const Row &row : rows) {
        if (row.problem == problem)
            return StandinReply::failure(row.code, QString::fromUtf8(chinese(request) ? row.zh : row.en));
    }
    return StandinReply::failure(500, QStringLiteral("Internal error"));
}

// Sign-up and reset name the account under "mobileNumber" in the "+86"
// region and under "mailAddress" elsewhere; the code requests and logins
// name it by their path.
Account accountOf(const QJsonObject &b)
{
    // The presence of the key decides, not its value: an empty "mobileNumber" still makes a mobile
    // account, and any "mailAddress" beside it is ignored.
    if (b.contains(QLatin1String("mobileNumber")))
        return Account::mobile(text(b, "dialingCode"), text(b, "mobileNumber"));
    // Also reached when neither key is present; the account then has an empty address, and
    // refusing it is left to StandinAccounts.
    return Account::mail(text(b, "mailAddress"));
}

} // namespace

void registerAccountRoutes(StandinServer &server)
{
    // The handlers capture the server and its accounts by reference, so both must live as long as
    // requests can arrive.
    StandinAccounts &accounts = server.accounts();
    server.route(QStringLiteral("/api/user/loginByPwd"), [&server, &accounts](const StandinRequest &request) {
        const QJsonObject b = body(request);
        // The account is the plain "username" text here, not built by accountOf(), so one field
        // serves every kind of account name.
        const Problem problem = accounts.checkPassword(text(b, "username"), text(b, "password"));
        return problem == Problem::None ? signedIn(server) : refusal(request, problem);
    });
    // One handler for both code logins. It does not look at the path: accountOf() tells mail from
    // mobile by the fields of the body.
    const auto codeLogin = [&server, &accounts](const StandinRequest &request) {
        const QJsonObject b = body(request);
        // The purpose is fixed to "login" here, whereas sendCode passes on the "moduleType" the
        // client names.
        const Problem problem = accounts.useCode(accountOf(b), QStringLiteral("login"), text(b, "verifyCode"));
        return problem == Problem::None ? signedIn(server) : refusal(request, problem);
    };
    server.route(QStringLiteral("/api/user/loginByMail"), codeLogin);
    server.route(QStringLiteral("/api/user/loginByMobile"), codeLogin);
    server.route(QStringLiteral("/api/common/getImgVerifyCode"), [&accounts](const StandinRequest &request) {
        // The PNG travels as Base64 because JSON has no binary type. The client has to return the
        // uuid with the characters it read when it asks for a code.
        const StandinAccounts::Picture picture = accounts.issuePicture(text(body(request), "moduleType"));
        return ok(QJsonObject { { "img", QString::fromLatin1(picture.png.toBase64()) }, { "uuid", picture.uuid } });
    });
    // Second step of the code flow: "uuid" and "imgVerifyCode" refer to the picture from
    // getImgVerifyCode, so that request comes first. One handler serves mail and SMS, as the body
    // names the account.
    const auto sendCode = [&accounts](const StandinRequest &request) {
        const QJsonObject b = body(request);
        const Problem problem
            = accounts.sendCode(accountOf(b), text(b, "moduleType"), text(b, "uuid"), text(b, "imgVerifyCode"));
        // Success carries no data, so the code itself never appears in this reply.
        return problem == Problem::None ? ok() : refusal(request, problem);
    };
    server.route(QStringLiteral("/api/user/sendMailVerifyCode"), sendCode);
    server.route(QStringLiteral("/api/user/sendSmsVerifyCode"), sendCode);
    server.route(QStringLiteral("/api/user/register"), [&server, &accounts](const StandinRequest &request) {
        const QJsonObject b = body(request);
        // Both password fields are passed on, and comparing them is left to StandinAccounts.
        // Success signs the new user in at once, with no separate login.
        const Problem problem
            = accounts.registerUser(accountOf(b), text(b, "password"), text(b, "rePassword"), text(b, "verifyCode"));
        return problem == Problem::None ? signedIn(server) : refusal(request, problem);
    });
    server.route(QStringLiteral("/api/user/modify/password"), [&accounts](const StandinRequest &request) {
        const QJsonObject b = body(request);
        const Problem problem
            = accounts.changePassword(accountOf(b), text(b, "password"), text(b, "rePassword"), text(b, "verifyCode"));
        // Unlike sign-up this returns no token, so the client has to log in with the new password.
        return problem == Problem::None ? ok() : refusal(request, problem);
    });

    // Source and target lists are the same twelve rows; a shorter list only needs a smaller count.
    server.route(QStringLiteral("/api/config/getSourceLanguaueList"),
                 [](const StandinRequest &request) { return ok(languages(request, 12)); });
    server.route(QStringLiteral("/api/config/getTargetLanguaueList"),
                 [](const StandinRequest &request) { return ok(languages(request, 12)); });
    server.route(QStringLiteral("/api/config/getSpeakers"),
                 [](const StandinRequest &request) { return ok(speakers(request)); });
    server.route(QStringLiteral("/api/common/getMobileDialingList"),
                 [](const StandinRequest &request) { return ok(dialingCodes(request)); });
    server.route(QStringLiteral("/api/common/domainList"), [&server](const StandinRequest &request) {
        const bool zh = chinese(request);
        // Read for each request, so the address is the server's current one and not the one at
        // registration. Both entries carry it, so choosing the backup leads to the same server.
        const QString here = server.hostAndPort();
        return ok(QJsonArray {
            QJsonObject { { "domainName", zh ? QStringLiteral("本地服务") : QStringLiteral("Local") },
                          { "domainUrl", here } },
            QJsonObject { { "domainName", zh ? QStringLiteral("本地备用") : QStringLiteral("Local backup") },
                          { "domainUrl", here } } });
    });
}
