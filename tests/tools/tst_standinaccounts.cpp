/*
 * Drives sign-up, sign-in, password reset and code requests with real HTTP posts against a server
 * made anew for each case. The usual path is to draw a picture code, request a verification code
 * with its uuid, read the sent code straight from the server's account store, and use it in a
 * form. Answers are judged by the "code" in their JSON body: 200 is success, and each kind of
 * refusal has a number of its own.
 */
#include "standinserver.h"
#include "testmain.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>

#include <memory>

// The stand-in's account routes over HTTP: what a client sees of the user
// store, the picture codes and the codes it sends.
class TestStandinAccounts : public QObject
{
    Q_OBJECT

private:
    using Account = StandinAccounts::Account;

    // Made in init() and dropped in cleanup(), so users, passwords and codes do not carry over
    // from one case to the next.
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // Filled by the callback that init() gives the account store, one entry for each line it logs.
    QStringList m_codeLog;

    // Sends body and waits for the answer, so tests read as plain sequences. A timeout or a body
    // that is not a JSON object gives an empty object. The HTTP status is not looked at.
    QJsonObject post(const QString &path, const QJsonObject &body, const QByteArray &language = "en_us")
    {
        QNetworkRequest request(QUrl(m_server->baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
        request.setRawHeader("client_type", "PC");
        request.setRawHeader("language", language);
        QNetworkReply *reply = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        // After a timeout the reply still belongs to the network manager, which deletes it in
        // cleanup().
        if (!m_server->waitFor([reply] { return reply->isFinished(); }))
            return {};
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    // A missing number reads as 0, which is none of the expected codes, so an empty answer from
    // post() fails the comparison instead of passing unnoticed.
    static int code(const QJsonObject &answer) { return answer.value(QStringLiteral("code")).toInt(); }
    static QString msg(const QJsonObject &answer) { return answer.value(QStringLiteral("msg")).toString(); }
    static QJsonObject data(const QJsonObject &answer) { return answer.value(QStringLiteral("data")).toObject(); }

    // Draws a new picture and keeps only its uuid. The picture is bound to moduleType, so the
    // request that uses it has to name the same purpose. The result is empty when the route fails.
    QString pictureUuid(const QString &moduleType)
    {
        return data(post(QStringLiteral("/api/common/getImgVerifyCode"), { { "moduleType", moduleType } }))
            .value(QStringLiteral("uuid"))
            .toString();
    }

    // Requests a code by mail with a fresh picture for the same purpose. The picture's text is
    // left empty, which the server accepts, as the first row of codeRequests_data() shows.
    QJsonObject sendMailCode(const QString &mail, const QString &moduleType)
    {
        return post(QStringLiteral("/api/user/sendMailVerifyCode"),
                    { { "imgVerifyCode", "" },
                      { "mailAddress", mail },
                      { "moduleType", moduleType },
                      { "uuid", pictureUuid(moduleType) } });
    }

private slots:
    // Qt Test calls this before each test function and before each row of a data table.
    void init()
    {
        m_codeLog.clear();
        m_server = std::make_unique<StandinServer>();
        // Set before the server starts, so no line is missed. The callback uses this object, which
        // outlives the server.
        m_server->accounts().setCodeLog([this](const QString &line) { m_codeLog << line; });
        QVERIFY(m_server->start());
        m_network = std::make_unique<QNetworkAccessManager>();
    }

    void cleanup()
    {
        // The client side goes first, so no request is left waiting on a server that is gone.
        m_network.reset();
        m_server.reset();
    }

    // Checks what a client needs to show the picture: a uuid, a text of four digits stored under
    // it, and an image of the fixed size. The drawn digits themselves are not read back.
    void pictureIsAPngOfItsCode()
    {
        const QJsonObject reply = post(QStringLiteral("/api/common/getImgVerifyCode"), { { "moduleType", "login" } });
        QCOMPARE(code(reply), 200);
        const QString uuid = data(reply).value(QStringLiteral("uuid")).toString();
        QVERIFY(!uuid.isEmpty());
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d{4}$")).match(m_server->accounts().pictureCode(uuid)).hasMatch());
        // Plain base64, as the program decodes it.
        const QImage picture
            = QImage::fromData(QByteArray::fromBase64(data(reply).value(QStringLiteral("img")).toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors),
                               "PNG");
        // Bad base64 gives no bytes and a file that is not PNG gives a null image. Both have the
        // size 0 by 0, so this one comparison catches them too.
        QCOMPARE(picture.size(), QSize(119, 40));
        // Asking again for the same purpose must give a new uuid, not the earlier picture.
        QVERIFY(pictureUuid(QStringLiteral("login")) != uuid);
    }

    // Most rows change one thing about a request that would succeed, so the expected number points
    // at the rule that refused it.
    void codeRequests_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("account"); // mail address, or the mobile number in the "+86" region
        QTest::addColumn<QString>("moduleType");
        QTest::addColumn<QString>("uuid"); // "good": a picture drawn for moduleType, "other": one for "register"
        QTest::addColumn<QString>("picture"); // "right": the drawn text
        QTest::addColumn<int>("expected");

        const QString mail = QStringLiteral("/api/user/sendMailVerifyCode");
        const QString sms = QStringLiteral("/api/user/sendSmsVerifyCode");
        QTest::newRow("login code, empty picture text") << mail << "demo@vornelle.test"
                                                        << "login"
                                                        << "good"
                                                        << "" << 200;
        // The address is in capitals. A login code for an unknown user gives 10023, so 200 here
        // shows that the user is found regardless of case.
        QTest::newRow("login code, right picture text") << mail << "DEMO@vornelle.test"
                                                        << "login"
                                                        << "good"
                                                        << "right" << 200;
        QTest::newRow("sms login code") << sms << "13800000000"
                                        << "login"
                                        << "good"
                                        << "" << 200;
        // Five characters with a letter cannot equal a text of four digits, so this row cannot
        // succeed by chance.
        QTest::newRow("wrong picture text") << mail << "demo@vornelle.test"
                                            << "login"
                                            << "good"
                                            << "0000x" << 10027;
        // This uuid is neither of the two placeholder words, so codeRequests() sends it as it
        // stands. An unknown uuid and an empty one get the same answer.
        QTest::newRow("picture never drawn") << mail << "demo@vornelle.test"
                                             << "login"
                                             << "made-up"
                                             << "" << 10026;
        QTest::newRow("no picture") << mail << "demo@vornelle.test"
                                    << "login"
                                    << ""
                                    << "" << 10026;
        // The uuid is real but was drawn for "register", and a login request must not be able to
        // use it.
        QTest::newRow("picture of another purpose") << mail << "demo@vornelle.test"
                                                    << "login"
                                                    << "other"
                                                    << "" << 10026;
        // The picture is requested for "pay" as well. The answer is 10025 and not 10026, so it is
        // the purpose that is refused, not the picture.
        QTest::newRow("unknown purpose") << mail << "demo@vornelle.test"
                                         << "pay"
                                         << "good"
                                         << "" << 10025;
        QTest::newRow("empty account") << mail << ""
                                       << "login"
                                       << "good"
                                       << "" << 10020;
        // An account that is present but malformed is told apart from an empty one: 10021 for
        // mail, 10022 for a mobile number, 10020 for nothing at all.
        QTest::newRow("not a mail address") << mail << "demo"
                                            << "login"
                                            << "good"
                                            << "" << 10021;
        QTest::newRow("not a mobile number") << sms << "138-0000"
                                             << "login"
                                             << "good"
                                             << "" << 10022;
        // Login and reset codes need an existing user, whichever way the code is sent.
        QTest::newRow("login code for nobody") << mail << "nobody@vornelle.test"
                                               << "login"
                                               << "good"
                                               << "" << 10023;
        QTest::newRow("reset code for nobody") << sms << "13900000000"
                                               << "modifyPwd"
                                               << "good"
                                               << "" << 10023;
        // Sign-up turns the rule round: a known account is refused with 10024, and the unknown
        // number of the next row gets its code.
        QTest::newRow("sign-up code for a user") << mail << "demo@vornelle.test"
                                                 << "register"
                                                 << "good"
                                                 << "" << 10024;
        QTest::newRow("sign-up code for a newcomer") << sms << "13900000000"
                                                     << "register"
                                                     << "good"
                                                     << "" << 200;
    }

    // Sends one row's request, then checks the answer, the stored code and the log against each
    // other.
    void codeRequests()
    {
        QFETCH(QString, path);
        QFETCH(QString, account);
        QFETCH(QString, moduleType);
        QFETCH(QString, uuid);
        QFETCH(QString, picture);
        QFETCH(int, expected);

        // The table is filled before init() has made this row's server, so it holds placeholder
        // words and the real uuid is drawn here.
        if (uuid == QLatin1String("good"))
            uuid = pictureUuid(moduleType);
        else if (uuid == QLatin1String("other"))
            uuid = pictureUuid(QStringLiteral("register"));
        // Looked up by uuid, so this has to follow the step that replaces the placeholder.
        if (picture == QLatin1String("right"))
            picture = m_server->accounts().pictureCode(uuid);

        QJsonObject body { { "imgVerifyCode", picture }, { "moduleType", moduleType }, { "uuid", uuid } };
        // The route decides how the account travels: a region and a number for a text message, a
        // single address for mail.
        const bool bySms = path.endsWith(QLatin1String("sendSmsVerifyCode"));
        if (bySms) {
            body.insert(QStringLiteral("dialingCode"), QStringLiteral("+86"));
            body.insert(QStringLiteral("mobileNumber"), account);
        } else {
            body.insert(QStringLiteral("mailAddress"), account);
        }
        const QJsonObject reply = post(path, body);
        QCOMPARE(code(reply), expected);
        // Success and refusal alike must carry a text for the user.
        QVERIFY(!msg(reply).isEmpty());

        const Account named = bySms ? Account::mobile(QStringLiteral("+86"), account) : Account::mail(account);
        const QString sent = m_server->accounts().sentCode(named, moduleType);
        // A code exists exactly when the request succeeded. With 10027 expected, both sides are
        // true; with 200, both are false.
        QCOMPARE(sent.isEmpty(), expected != 200);
        if (expected == 200) {
            QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(sent).hasMatch());
            // One request logs one line. Drawing the picture beforehand must not add another.
            QCOMPARE(m_codeLog.size(), 1);
            // For a login code 123456 the line has to end in "(login): 123456".
            QVERIFY(m_codeLog.first().endsWith(QStringLiteral("(%1): %2").arg(moduleType, sent)));
        } else {
            QVERIFY(m_codeLog.isEmpty());
        }
    }

    // Follows one newcomer from a refused sign-up to a login by password and one by mailed code.
    // The steps build on each other, so their order matters.
    void signUpThenSignIn()
    {
        const QString mail = QStringLiteral("new@vornelle.test");
        QCOMPARE(code(sendMailCode(mail, QStringLiteral("register"))), 200);
        const QString sent = m_server->accounts().sentCode(Account::mail(mail), QStringLiteral("register"));
        // The wrong code is 000000, unless that happens to be the one sent; then it is 111111. It
        // can therefore never match by accident.
        QJsonObject form { { "dialingCode", "+44" },
                           { "mailAddress", mail },
                           { "password", "secret-1" },
                           { "rePassword", "secret-1" },
                           { "verifyCode", sent == "000000" ? "111111" : "000000" } };
        const QString path = QStringLiteral("/api/user/register");

        // A wrong code refuses and leaves the sent one good.
        QCOMPARE(code(post(path, form)), 10028);
        // The refused form must not have created the user.
        QVERIFY(!m_server->accounts().hasUser(mail));
        // Only the code changes, so the success that follows is due to it alone.
        form.insert(QStringLiteral("verifyCode"), sent);
        const QJsonObject welcome = post(path, form);
        QCOMPARE(code(welcome), 200);
        // Signing up also signs in: the answer carries a token the server accepts at once.
        QVERIFY(m_server->acceptsToken(data(welcome).value(QStringLiteral("accessToken")).toString()));
        QVERIFY(m_server->accounts().hasUser(mail));
        // The same form again gives 10024 and not 10028, so the existing account is reported ahead
        // of the state of the code.
        QCOMPARE(code(post(path, form)), 10024);

        QJsonObject login { { "username", mail }, { "password", "secret-1" } };
        QCOMPARE(code(post(QStringLiteral("/api/user/loginByPwd"), login)), 200);
        login.insert(QStringLiteral("password"), QStringLiteral("secret-2"));
        QCOMPARE(code(post(QStringLiteral("/api/user/loginByPwd"), login)), 10010);

        // A code logs in once.
        QCOMPARE(code(sendMailCode(mail, QStringLiteral("login"))), 200);
        // Built once and posted twice, so the two requests are identical and the second can only
        // fail because the first used up the code.
        const QJsonObject byMail { { "mailAddress", mail },
                                   { "verifyCode", m_server->accounts().sentCode(Account::mail(mail), "login") } };
        QCOMPARE(code(post(QStringLiteral("/api/user/loginByMail"), byMail)), 200);
        QCOMPARE(code(post(QStringLiteral("/api/user/loginByMail"), byMail)), 10028);
    }

    // The rows pin down which rule answers. Two empty passwords give 10030, not the 10031 of a
    // short one. "secret-1" and "secret-2" are both long enough, so only their difference counts.
    // Five characters are refused and six accepted, which sets the minimum at six.
    void signUpForm_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("rePassword");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty password") << ""
                                        << "" << 10030;
        QTest::newRow("passwords differ") << "secret-1"
                                          << "secret-2" << 10032;
        QTest::newRow("too short") << "abc12"
                                   << "abc12" << 10031;
        QTest::newRow("six characters") << "abc123"
                                        << "abc123" << 200;
    }

    // Each row signs up the same number with a valid code, so the passwords alone decide the
    // outcome.
    void signUpForm()
    {
        QFETCH(QString, password);
        QFETCH(QString, rePassword);
        QFETCH(int, expected);
        const QString number = QStringLiteral("13911112222");
        QCOMPARE(code(post(QStringLiteral("/api/user/sendSmsVerifyCode"),
                           { { "dialingCode", "+86" },
                             { "imgVerifyCode", "" },
                             { "mobileNumber", number },
                             { "moduleType", "register" },
                             { "uuid", pictureUuid("register") } })),
                 200);
        // Read from the store in place of a phone. The lookup needs the same region, number and
        // purpose as the request.
        const QString sent = m_server->accounts().sentCode(Account::mobile("+86", number), "register");
        const QJsonObject reply = post(QStringLiteral("/api/user/register"),
                                       { { "dialingCode", "+86" },
                                         { "mobileNumber", number },
                                         { "password", password },
                                         { "rePassword", rePassword },
                                         { "verifyCode", sent } });
        QCOMPARE(code(reply), expected);
        // A refused form must leave no user behind, and an accepted one must create it.
        QCOMPARE(m_server->accounts().hasUser(number), expected == 200);
    }

    // Resets by mobile number and then signs in by user name, which shows that both lead to the
    // same account.
    void resetReplacesThePassword()
    {
        const QString number = QString::fromLatin1(StandinAccounts::kDemoMobile);
        QCOMPARE(code(post(QStringLiteral("/api/user/sendSmsVerifyCode"),
                           { { "dialingCode", "+86" },
                             { "imgVerifyCode", "" },
                             { "mobileNumber", number },
                             { "moduleType", "modifyPwd" },
                             { "uuid", pictureUuid("modifyPwd") } })),
                 200);
        // A code sent for the reset does not sign in.
        const QString sent = m_server->accounts().sentCode(Account::mobile("+86", number), "modifyPwd");
        // This refusal must not use up the code, because the reset that follows sends the same
        // one.
        QCOMPARE(code(post(QStringLiteral("/api/user/loginByMobile"),
                           { { "dialingCode", "+86" }, { "mobileNumber", number }, { "verifyCode", sent } })),
                 10028);
        QCOMPARE(code(post(QStringLiteral("/api/user/modify/password"),
                           { { "dialingCode", "+86" },
                             { "mobileNumber", number },
                             { "password", "fresh-pass" },
                             { "rePassword", "fresh-pass" },
                             { "verifyCode", sent } })),
                 200);
        // Gives the answer's number for a password login of the demo user, so the old and the new
        // password are tried in the same way.
        const auto login = [this](const QString &password) {
            return code(post(QStringLiteral("/api/user/loginByPwd"),
                             { { "username", StandinAccounts::kDemoUser }, { "password", password } }));
        };
        // The old password must stop working; a new one that merely worked beside it would not be
        // a reset.
        QCOMPARE(login(QString::fromLatin1(StandinAccounts::kDemoPassword)), 10010);
        QCOMPARE(login(QStringLiteral("fresh-pass")), 200);
    }

    // Posts the same wrong login twice and changes only the language header. The first call relies
    // on the default of post(), "en_us".
    void refusalsFollowTheLanguage()
    {
        const QJsonObject wrong { { "username", "demo" }, { "password", "nope" } };
        QCOMPARE(msg(post(QStringLiteral("/api/user/loginByPwd"), wrong)),
                 QStringLiteral("Incorrect account or password"));
        QCOMPARE(msg(post(QStringLiteral("/api/user/loginByPwd"), wrong, "zh_cn")), QStringLiteral("账号或密码错误"));
    }
};

// A core application is enough, since QImage decodes a PNG without a GUI application.
VORNELLE_TEST_MAIN_CORE(TestStandinAccounts)
#include "tst_standinaccounts.moc"
