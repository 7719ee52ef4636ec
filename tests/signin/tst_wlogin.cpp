#include "signinfixture.h"
#include "testmain.h"
#include "wlogin.h"
#include "wloginswitch.h"
#include "wmobilelogin.h"
#include "wverificationcode.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QtTest>

namespace {
// As the English catalogue shows it.
const char kServerAbnormal[] = "The server is abnormal, please contact the administrator";
} // namespace

// The login page against the stand-in: password and code login as a user
// types and clicks them, the countdown, the server choice and the language.
class TestWLogin : public QObject
{
    Q_OBJECT

private:
    SigninFixture f;

    static WLoginSwitch *modeSwitch() { return SigninFixture::find<WLoginSwitch>("loginSwitch"); }
    static QStackedWidget *loginStack() { return SigninFixture::find<QStackedWidget>("loginStackedWidget"); }
    static WMobileLogin *codePage() { return SigninFixture::find<WMobileLogin>("mobileLogin"); }

    // The left half of the switch stands for the password and the right half for the code. The
    // click goes to the middle of a half: on a switch 200 wide, x is 150 for the code and 50 for
    // the password.
    static void chooseMode(bool code)
    {
        WLoginSwitch *sw = modeSwitch();
        QTest::mouseClick(sw, Qt::LeftButton, {},
                          QPoint(code ? sw->width() * 3 / 4 : sw->width() / 4, sw->height() / 2));
    }

    static void chooseDialingCode(const QString &code)
    {
        QComboBox *combo = SigninFixture::find<QComboBox>("comboBox", codePage());
        combo->setFocus();
        // The keyboard walks the list as a user would, without the pop-up.
        QTest::keyClick(combo, Qt::Key_Home);
        // Stops at the wanted code, or after as many steps as there are entries, so a code missing
        // from the list ends on the last row instead of looping for ever.
        for (int i = 0; i < combo->count() && combo->currentData().toString() != code; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }

    // Asks both sides: the controller must count as signed in, and the service must know the token
    // the client holds.
    bool signedInWithServiceToken() const
    {
        return Vornelle::instance()->isSignedIn() && f.service.acceptsToken(Vornelle::accessToken());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.start());
        // Drops what start-up asked for, so that the cases count from zero.
        f.service.clearRequests();
    }

    void cleanupTestCase() { f.stop(); }

    // Runs after each case and also after each data row of passwordLogin.
    void cleanup()
    {
        f.takeToasts();
        f.service.clearScripts();
        // Clearing the scripts also removed the fixture's server list. An empty list takes its
        // place, so a further request cannot add the three servers again.
        f.service.scriptReply(QStringLiteral("/api/common/domainList"), StandinReply::json(QJsonArray()), -1);
        f.service.clearRequests();
        f.thirdServer.clearRequests();
    }

    // Comes first because it reads the page as start-up left it, before a case has typed, ticked
    // or switched anything.
    void startsOnThePasswordPage()
    {
        QCOMPARE(SigninFixture::find<QStackedWidget>("stackedWidget")->currentIndex(), 0);
        QVERIFY(!f.find<QWidget>("pbBack")->isVisible());
        QCOMPARE(loginStack()->currentIndex(), int(ETitle::PasswordLogin));
        QVERIFY(f.find<QCheckBox>("cbKeepLogin")->isVisible());
        QVERIFY(!f.find<QCheckBox>("cbKeepLogin")->isChecked());
        // The catalogue installed at start-up was a language change.
        QCOMPARE(f.field("userNameEdit")->placeholderText(), QStringLiteral("UserName"));
        QCOMPARE(f.field("passWordEdit")->placeholderText(), QStringLiteral("Enter the password"));
        QCOMPARE(f.field("passWordEdit")->echoMode(), QLineEdit::Password);
        // The first server of the list is the host.
        QCOMPARE(SystemConfig::instance()->getBaseUrl(), f.service.baseUrl());
    }

    void passwordLogin_data()
    {
        // An empty toast column means that the sign-in is expected to succeed; otherwise it holds
        // the exact text of the single toast.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal"); // scripted: "empty msg", "late"; else the stand-in answers
        QTest::addColumn<QString>("toast");
        QTest::newRow("wrong password") << "demo"
                                        << "demo12345"
                                        << ""
                                        << "Incorrect account or password";
        QTest::newRow("unknown user") << "nobody"
                                      << "demo1234"
                                      << ""
                                      << "Incorrect account or password";
        // The page does not hold back empty fields: the request must arrive with two empty
        // strings, and the refusal is the service's.
        QTest::newRow("empty fields are sent") << ""
                                               << ""
                                               << ""
                                               << "Incorrect account or password";
        // With no message in the reply the page has to supply a text of its own, the same one as
        // for a missing answer.
        QTest::newRow("refusal without message") << "demo"
                                                 << "demo1234"
                                                 << "empty msg" << kServerAbnormal;
        QTest::newRow("no answer in time") << "demo"
                                           << "demo1234"
                                           << "late" << kServerAbnormal;
        QTest::newRow("by user name") << "demo"
                                      << "demo1234"
                                      << ""
                                      << "";
        // A mail address goes into the same field and travels as "username" as well.
        QTest::newRow("by mail address") << "demo@vornelle.test"
                                         << "demo1234"
                                         << ""
                                         << "";
    }

    void passwordLogin()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        QFETCH(QString, toast);
        const QString path = QStringLiteral("/api/user/loginByPwd");
        if (refusal == QLatin1String("empty msg"))
            f.service.scriptReply(path, StandinReply::failure(500, QString()));
        if (refusal == QLatin1String("late")) {
            // The client's limit runs out before the delayed reply comes, so the page sees no
            // answer at all. The limit belongs to the shared HTTP object and is set back at the
            // end of the row.
            Vornelle::instance()->httpAsync()->setTimeout(1);
            f.service.scriptReply(path, StandinReply::failure(200, QString()).delayed(1500));
        }
        SystemConfig *config = SystemConfig::instance();
        // A marker that a refused sign-in must not overwrite.
        config->setUserName(QStringLiteral("kept"));
        // The spy has been counting since start-up, so each row compares with the count before its
        // own click.
        const int pushes = f.pushStarts->count();

        f.type("userNameEdit", user);
        f.type("passWordEdit", password);
        f.find<QCheckBox>("cbKeepLogin")->setChecked(true);
        f.click("loginBtn");
        QVERIFY(f.service.waitForRequest(path));
        // Compares the whole body, so an additional field would fail the row as well.
        QCOMPARE(f.service.requests(path).first().jsonObject(),
                 QJsonObject({ { "username", user }, { "password", password } }));

        if (toast.isEmpty()) {
            QTRY_VERIFY(!f.window()->isVisible());
            QVERIFY(signedInWithServiceToken());
            QCOMPARE(f.pushStarts->count(), pushes + 1);
            // The push channel has to be started with the very token the controller now holds.
            QCOMPARE(f.pushStarts->last().first().toString(), Vornelle::accessToken());
            QVERIFY(f.signOut());
        } else {
            QCOMPARE(f.toastsShown(), QStringList { toast });
            QVERIFY(f.window()->isVisible());
            QVERIFY(!Vornelle::instance()->isSignedIn());
            QCOMPARE(Vornelle::accessToken(), QString());
            QCOMPARE(f.pushStarts->count(), pushes);
            // A refusal leaves the remembered login alone, though the box changed.
            QCOMPARE(config->getUserName(), QStringLiteral("kept"));
            // Works because the refused rows stand before the successful ones: a sign-in with the
            // box ticked stores the tick, and a refusal after it would find true here.
            QVERIFY(!config->getRememberPassword());
        }
        // Both settings outlive the row, so they go back to what the next row and the other cases
        // expect.
        Vornelle::instance()->httpAsync()->setTimeout(10);
        f.find<QCheckBox>("cbKeepLogin")->setChecked(false);
    }

    void switchingTheMode()
    {
        QCheckBox *keep = f.find<QCheckBox>("cbKeepLogin");
        keep->setChecked(true);
        // The spy can record an argument of this type only once the type is registered under its
        // name.
        qRegisterMetaType<ETitle>("ETitle");
        QSignalSpy titles(modeSwitch(), &WLoginSwitch::TitleChanged);
        chooseMode(true);
        QCOMPARE(loginStack()->currentIndex(), int(ETitle::CodeLogin));
        QVERIFY(!keep->isVisible());
        // One picture per run, at the first show of the code page, never
        // shown to the user.
        const QString picturePath = QStringLiteral("/api/common/getImgVerifyCode");
        QTRY_COMPARE(f.service.requestCount(picturePath), 1);
        QCOMPARE(f.service.requests(picturePath).first().jsonObject().value("moduleType").toString(),
                 QStringLiteral("login"));
        // The uuid comes with the reply, so it can arrive later than the request counted above.
        QTRY_VERIFY(!f.find<WVerificationCode>("verificationCodePic", codePage())->uuid().isEmpty());
        QVERIFY(!f.find<QWidget>("verificationCodePic", codePage())->isVisible());
        QVERIFY(!f.find<QWidget>("verificationCodeEdit", codePage())->isVisible());
        chooseMode(true); // again: told again, nothing changes
        // One signal for the first click and one for the repeated click, although the second left
        // the page as it was.
        QCOMPARE(titles.count(), 2);
        QCOMPARE(loginStack()->currentIndex(), int(ETitle::CodeLogin));

        // Pressed on the switch and released outside it: no change.
        QTest::mousePress(modeSwitch(), Qt::LeftButton, {}, QPoint(5, 5));
        // The press at (5, 5) lies on the password side while the code page is shown, so a switch
        // that acted on the press alone would change the page here.
        QTest::mouseRelease(modeSwitch(), Qt::LeftButton, {}, QPoint(-20, modeSwitch()->height() + 20));
        QCOMPARE(titles.count(), 2);
        QCOMPARE(loginStack()->currentIndex(), int(ETitle::CodeLogin));

        chooseMode(false);
        QCOMPARE(loginStack()->currentIndex(), int(ETitle::PasswordLogin));
        QVERIFY(keep->isVisible());
        QVERIFY(keep->isChecked()); // kept while hidden
        keep->setChecked(false);
    }

    void codeLoginByMobileWithCountdown()
    {
        // Shown before: no second picture; the first one's uuid goes along.
        chooseMode(true);
        // The count begins after the last cleanup, so zero means that showing the page again asked
        // for nothing. Run by itself this case would fail, as the picture is fetched in
        // switchingTheMode.
        QCOMPARE(f.service.requestCount(QStringLiteral("/api/common/getImgVerifyCode")), 0);
        WVerificationCode *picture = f.find<WVerificationCode>("verificationCodePic", codePage());
        QVERIFY(!picture->uuid().isEmpty());

        QComboBox *combo = f.find<QComboBox>("comboBox", codePage());
        QCOMPARE(combo->count(), 10);
        QCOMPARE(combo->itemText(0), QStringLiteral("China +86"));
        // The item's text is for the reader; its data is the bare code that goes into the requests
        // below.
        QCOMPARE(combo->currentData().toString(), QStringLiteral("+86"));
        QCOMPARE(combo->iconSize(), QSize(32, 16));
        QVERIFY(!combo->itemIcon(0).isNull());
        QCOMPARE(f.field("codeEdit", codePage())->placeholderText(), QStringLiteral("Enter the mobile phone"));

        const QString number = QString::fromLatin1(StandinAccounts::kDemoMobile);
        f.type("codeEdit", number, codePage());
        auto *getCode = f.find<QPushButton>("getCodeBtn", codePage());
        auto *estimate = f.find<QLabel>("lbEstimated", codePage());
        QVERIFY(!estimate->isVisible());
        // The countdown's ticks come from this test: the page's own timer is
        // set far off, and each tick is the timer event it would send.
        WCodePage::setCountdownInterval(3600 * 1000);
        f.click("getCodeBtn", codePage());
        const QString smsPath = QStringLiteral("/api/user/sendSmsVerifyCode");
        QVERIFY(f.service.waitForRequest(smsPath));
        // The picture is hidden from the user, so its code is sent empty, yet the uuid of the
        // fetched picture goes along.
        QCOMPARE(f.service.requests(smsPath).first().jsonObject(),
                 QJsonObject({ { "dialingCode", "+86" },
                               { "imgVerifyCode", "" },
                               { "mobileNumber", number },
                               { "moduleType", "login" },
                               { "uuid", picture->uuid() } }));
        // The button is disabled once the service has accepted the request, and by then the
        // countdown has its timer.
        QTRY_VERIFY(!getCode->isEnabled());
        // The running timer keeps its far-off interval, so no tick of its own disturbs the count
        // below. The short interval is for the next countdown.
        WCodePage::setCountdownInterval(SigninFixture::kCountdownTickMs);
        // "enable" is a property of the page's own making, apart from Qt's "enabled", so it is
        // checked besides isEnabled().
        QCOMPARE(getCode->property("enable").toBool(), false);
        QVERIFY(!estimate->isVisible()); // until the first tick
        QVERIFY(codePage()->timerId() != 0);
        // The first tick shows 60 and the 59th shows 2. The 60th, sent after the loop, hides the
        // label and frees the button, so "1 seconds" is never shown.
        for (int left = 60; left >= 2; --left) {
            QTimerEvent tick(codePage()->timerId());
            QCoreApplication::sendEvent(codePage(), &tick);
            QVERIFY(estimate->isVisible());
            QCOMPARE(estimate->text(), QStringLiteral("Estimated time of code in %1 seconds").arg(left));
            QVERIFY(!getCode->isEnabled());
        }
        QTimerEvent last(codePage()->timerId());
        QCoreApplication::sendEvent(codePage(), &last);
        QVERIFY(!estimate->isVisible());
        QVERIFY(getCode->isEnabled());
        QCOMPARE(getCode->property("enable").toBool(), true);
        // An id of 0 means that no countdown is running.
        QCOMPARE(codePage()->timerId(), 0);

        const QString sent = f.service.accounts().sentCode(StandinAccounts::Account::mobile("+86", number), "login");
        QVERIFY(!sent.isEmpty());
        SystemConfig::instance()->setUserName(QStringLiteral("kept"));
        // Makes sure the typed code is wrong: "000000" serves for every sent code except "000000"
        // itself, for which "111111" is typed.
        f.type("lineEdit", sent == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000"),
               codePage());
        f.click("loginBtn");
        QCOMPARE(f.toastsShown(), QStringList { QStringLiteral("Incorrect verification code") });
        QVERIFY(f.window()->isVisible());

        // The right code still works after the refused attempt, so a wrong try does not use it up.
        f.type("lineEdit", sent, codePage());
        f.click("loginBtn");
        QTRY_VERIFY(!f.window()->isVisible());
        QVERIFY(signedInWithServiceToken());
        // The wrong code went to the same path before, hence the last request and not the first.
        QCOMPARE(f.service.requests(QStringLiteral("/api/user/loginByMobile")).last().jsonObject(),
                 QJsonObject({ { "dialingCode", "+86" }, { "mobileNumber", number }, { "verifyCode", sent } }));
        // A code login leaves the remembered login alone.
        QCOMPARE(SystemConfig::instance()->getUserName(), QStringLiteral("kept"));
        QVERIFY(f.signOut());
        // type() clears the field before it sends keys, so an empty text just empties it for the
        // next case.
        f.type("lineEdit", QString(), codePage());
    }

    void codeLoginByMailOutsideTheMainland()
    {
        chooseMode(true);
        // Any code but the mainland's would do to turn the number field into one for a mail
        // address; the checks below show the effect.
        chooseDialingCode(QStringLiteral("+44"));
        QCOMPARE(codePage()->dialingCode(), QStringLiteral("+44"));
        QCOMPARE(f.field("codeEdit", codePage())->placeholderText(), QStringLiteral("Enter the email address"));

        // A refused send shows the service's message and starts no countdown.
        f.type("codeEdit", QStringLiteral("stranger@vornelle.test"), codePage());
        f.click("getCodeBtn", codePage());
        QCOMPARE(f.toastsShown(), QStringList { QStringLiteral("This account is not registered") });
        QVERIFY(f.find<QPushButton>("getCodeBtn", codePage())->isEnabled());
        // Only an accepted request starts the countdown, so the user can correct the address and
        // ask again at once.
        QCOMPARE(codePage()->timerId(), 0);

        const QString mail = QString::fromLatin1(StandinAccounts::kDemoMail);
        f.type("codeEdit", mail, codePage());
        f.click("getCodeBtn", codePage());
        const QString mailPath = QStringLiteral("/api/user/sendMailVerifyCode");
        // The refused request went to this path too, so the accepted one is the second.
        QTRY_COMPARE(f.service.requestCount(mailPath), 2);
        const QJsonObject body = f.service.requests(mailPath).last().jsonObject();
        QCOMPARE(body.value("mailAddress").toString(), mail);
        QVERIFY(!body.contains("dialingCode"));
        // Waiting for the disabled button means that the reply is in, so the service has the code
        // that is read next.
        QTRY_VERIFY(!f.find<QPushButton>("getCodeBtn", codePage())->isEnabled());

        f.type("lineEdit", f.service.accounts().sentCode(StandinAccounts::Account::mail(mail), "login"), codePage());
        f.click("loginBtn");
        QTRY_VERIFY(!f.window()->isVisible());
        QVERIFY(signedInWithServiceToken());
        // A mail login must not go through the path for mobile numbers.
        QCOMPARE(f.service.requestCount(QStringLiteral("/api/user/loginByMobile")), 0);
        QVERIFY(f.signOut());
        // This countdown runs on the page's real timer: 60 ticks of 5 ms take about 300 ms, well
        // within the five seconds QTRY_VERIFY waits. It goes on whether or not the window was
        // hidden meanwhile.
        QTRY_VERIFY(f.find<QPushButton>("getCodeBtn", codePage())->isEnabled());
        f.type("lineEdit", QString(), codePage());
        // Back to the password page, whose fields the following cases type into.
        chooseMode(false);
    }

    void serverChoice()
    {
        QComboBox *servers = f.find<QComboBox>("comboBox_domain");
        QCOMPARE(servers->count(), 3);
        QCOMPARE(servers->itemText(0), QStringLiteral("First"));
        QCOMPARE(servers->itemText(2), QStringLiteral("Third"));
        QCOMPARE(servers->itemData(2).toString(), f.thirdServer.hostAndPort());
        QCOMPARE(servers->currentIndex(), 0);

        servers->setFocus();
        QTest::keyClick(servers, Qt::Key_Down);
        QTest::keyClick(servers, Qt::Key_Down);
        QCOMPARE(servers->currentIndex(), 2);
        QCOMPARE(SystemConfig::instance()->getBaseUrl(), f.thirdServer.baseUrl());
        // Never saved: the next run starts with the first server again.
        SystemConfig::instance()->sync();
        QCOMPARE(QSettings(TestEnvironment::configFolder() + QStringLiteral("/system.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("Setting/host"))
                     .toString(),
                 f.service.baseUrl());

        f.type("userNameEdit", QStringLiteral("demo"));
        f.type("passWordEdit", QStringLiteral("wrong"));
        f.click("loginBtn");
        QVERIFY(f.thirdServer.waitForRequest(QStringLiteral("/api/user/loginByPwd")));
        QCOMPARE(f.toastsShown().size(), 1);
        // Together with the request seen by the third server this shows that the choice moved the
        // sign-in and did not copy it.
        QCOMPARE(f.service.requestCount(QStringLiteral("/api/user/loginByPwd")), 0);

        // Returns to the first server, on which the checks below and the next case rely.
        QTest::keyClick(servers, Qt::Key_Home);
        QCOMPARE(SystemConfig::instance()->getBaseUrl(), f.service.baseUrl());

        // Replies the run does not ask for again: a refusal is shown, an
        // empty list adds nothing; the host stays.
        WLogin *page = f.window()->loginPage();
        page->onDomainListReply(500, QStringLiteral("Server list unavailable"), {});
        QCOMPARE(f.toastsShown(), QStringList { QStringLiteral("Server list unavailable") });
        // Created after the refusal, so the one signal counted below belongs to the empty list:
        // such a reply still counts as a success.
        QSignalSpy done(page, &WLogin::sigDomainSuccess);
        page->onDomainListReply(200, QString(), {});
        QCOMPARE(done.count(), 1);
        // An entry without an address is added as the fourth row, but neither the selection nor
        // the host moves to it. The row stays for the rest of the run, so the count of three at
        // the top holds only once.
        page->onDomainListReply(200, QString(), { DomainName { QStringLiteral("Blank"), QString() } });
        QCOMPARE(servers->count(), 4);
        QCOMPARE(servers->currentIndex(), 0);
        QCOMPARE(SystemConfig::instance()->getBaseUrl(), f.service.baseUrl());
    }

    void languageSwitchRetranslates()
    {
        chooseMode(true);
        // A code other than the first row's, because a refilled list starting over at its first
        // row would otherwise look like a kept choice.
        chooseDialingCode(QStringLiteral("+44"));
        chooseMode(false);
        // The fixture counts these replies from start-up on, so the switch is complete for the
        // list when the count has passed this value.
        const int replies = f.dialingReplies;
        f.click("btLanguageText");
        QCOMPARE(Vornelle::language(), 1);
        QCOMPARE(SystemConfig::instance()->getLanguage(), 1);
        QTRY_VERIFY(f.dialingReplies > replies);

        QCOMPARE(f.find<QPushButton>("loginBtn")->text(), QStringLiteral("登录"));
        QCOMPARE(f.find<QLabel>("lb_come")->text(), QStringLiteral("欢迎回来！"));
        QCOMPARE(f.find<QCheckBox>("cbKeepLogin")->text(), QStringLiteral("记住密码"));
        // The button names the language it would switch to, not the one in use.
        QCOMPARE(f.find<QPushButton>("btLanguageText")->text(), QStringLiteral("English"));
        QCOMPARE(f.field("userNameEdit")->placeholderText(), QStringLiteral("用户名"));
        QCOMPARE(f.field("passWordEdit")->placeholderText(), QStringLiteral("请输入密码"));
        // This slogan reads the same in both languages.
        QCOMPARE(f.find<QLabel>("label_3")->text(), QStringLiteral("Just talk to the world !"));
        QCOMPARE(f.find<QPushButton>("pbSignUp")->text(), QStringLiteral("注册"));
        QCOMPARE(f.find<QPushButton>("pbVerfy")->text(), QStringLiteral("验证"));
        // The dialing codes come again in Chinese, the chosen one kept.
        QComboBox *combo = f.find<QComboBox>("comboBox", codePage());
        QCOMPARE(combo->itemText(0), QStringLiteral("中国 +86"));
        QCOMPARE(combo->currentData().toString(), QStringLiteral("+44"));
        QCOMPARE(f.field("codeEdit", codePage())->placeholderText(), QStringLiteral("请输入邮箱地址"));
        // The refusals follow the "language" header.
        f.type("userNameEdit", QStringLiteral("demo"));
        f.type("passWordEdit", QStringLiteral("wrong"));
        f.click("loginBtn");
        QCOMPARE(f.toastsShown(), QStringList { QStringLiteral("账号或密码错误") });

        // Counted anew, since the first switch has already raised the number.
        const int again = f.dialingReplies;
        f.click("btLanguageText");
        QCOMPARE(Vornelle::language(), 0);
        QTRY_VERIFY(f.dialingReplies > again);
        QCOMPARE(f.find<QPushButton>("loginBtn")->text(), QStringLiteral("login"));
        QCOMPARE(f.find<QLabel>("lb_come")->text(), QStringLiteral("Welcome Back..!!"));
        QCOMPARE(f.find<QPushButton>("btLanguageText")->text(), QStringLiteral("Chinese"));
        QCOMPARE(f.field("userNameEdit")->placeholderText(), QStringLiteral("UserName"));
        QCOMPARE(combo->itemText(0), QStringLiteral("China +86"));
        // The chosen code has now survived two refills of the list, one in each language.
        QCOMPARE(combo->currentData().toString(), QStringLiteral("+44"));
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestWLogin)
#include "tst_wlogin.moc"
