#include "signinfixture.h"
#include "testmain.h"
#include "wforgotpassword.h"
#include "wregister.h"
#include "wverificationcode.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

// The login window's pages: moving between them, a whole sign-up and a
// password reset typed and clicked as a user does, against the stand-in.
class TestWLoginUI : public QObject
{
    Q_OBJECT

private:
    SigninFixture f;

    static int currentPage() { return SigninFixture::find<QStackedWidget>("stackedWidget")->currentIndex(); }
    static bool backShown() { return SigninFixture::find<QWidget>("pbBack")->isVisible(); }
    static WRegister *signUp() { return SigninFixture::window()->registerPage(); }
    static WForgotPassword *reset() { return SigninFixture::window()->forgotPasswordPage(); }

    // A code sure to differ from the right one: for "123456" it gives "000000", and only if that
    // is the right one does it give "111111".
    static QString wrongCode(const QString &right)
    {
        return right == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    }

    // Picks a dialing code with the keyboard, as a user without the pop-up.
    static void chooseDialingCode(QWidget *page, const QString &code)
    {
        // Home moves to the first entry, so stepping down from there reaches each entry whatever
        // was chosen before. The count bounds the loop: a code that is not in the list ends it
        // without an error, on some other entry.
        auto *combo = SigninFixture::find<QComboBox>("cbPhone", page);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < combo->count() && combo->currentData().toString() != code; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }

    // Types the account, asks for a code and waits until the button is disabled, which is how the
    // page shows that a code was requested; false if that does not happen within qWaitFor()'s five
    // seconds. Callers read the sent code from the service straight afterwards, so they depend on
    // the button staying enabled until the service has made the code.
    bool requestCode(QWidget *page, const QString &account)
    {
        f.type("edUser", account, page);
        f.click("getCodeBtn", page);
        return QTest::qWaitFor([page] { return !SigninFixture::find<QPushButton>("getCodeBtn", page)->isEnabled(); });
    }

private slots:
    void initTestCase() { QVERIFY(f.start()); }
    void cleanupTestCase() { f.stop(); }

    // Runs after each test and each data row, failed ones included, so a test may stop anywhere.
    // Toasts, scripted replies and recorded requests are dropped, which lets every test count its
    // requests from zero. The accounts are not touched here.
    void cleanup()
    {
        f.takeToasts();
        f.service.clearScripts();
        f.service.clearRequests();
        // A hidden window means the test ended signed in. Signing out shows it again, which has to
        // come before the click on its Back button.
        if (!f.window()->isVisible())
            QVERIFY(f.signOut());
        // Back also empties the sign-up and reset pages, as pagesAndBack() checks, so no typed
        // text reaches the next test.
        f.click("pbBack");
    }

    // A page asks for its picture only when it is first opened, so this must stay the first test:
    // had another one opened the pages earlier, the expected requests would already have been made
    // and then cleared by cleanup().
    void onePicturePerPageClass()
    {
        const QString path = QStringLiteral("/api/common/getImgVerifyCode");
        f.click("registerBtn");
        QTRY_COMPARE(f.service.requestCount(path), 1);
        f.click("pbBack");
        f.click("pbForgotPassword");
        QTRY_COMPARE(f.service.requestCount(path), 2);
        f.click("pbBack");
        f.click("registerBtn");
        f.click("pbBack");
        f.click("pbForgotPassword");
        // The count is already 2 here, so comparing at once would prove nothing. The pause gives
        // an unwanted third request time to arrive.
        QTest::qWait(50);
        QCOMPARE(f.service.requestCount(path), 2);
        // Requests are kept in order of arrival, so the list shows which page sent which: sign-up
        // first, reset second.
        QStringList modules;
        for (const StandinRequest &request : f.service.requests(path))
            modules << request.jsonObject().value("moduleType").toString();
        QCOMPARE(modules, QStringList({ "register", "modifyPwd" }));
        QTRY_VERIFY(!f.find<WVerificationCode>("verificationCodePic", reset())->uuid().isEmpty());
        // The reset page is the current one at this point, so the frame is not merely invisible
        // because its page is in the background.
        QVERIFY(!f.find<QWidget>("frame_2", reset())->isVisible());
    }

    // Fills something in on both pages, leaves each with Back, and only then looks at the fields,
    // so the checks at the end cover both pages together.
    void pagesAndBack()
    {
        QCOMPARE(currentPage(), int(WLoginUI::LoginPage));
        QVERIFY(!backShown());

        f.click("registerBtn");
        QCOMPARE(currentPage(), int(WLoginUI::RegisterPage));
        QVERIFY(backShown());
        QCOMPARE(f.find<QPushButton>("pbSignUp", signUp())->text(), QStringLiteral("Sign Up"));
        f.type("edUser", QStringLiteral("someone@vornelle.test"), signUp());
        f.type("edRecommend", QStringLiteral("INVITE"), signUp());
        // Must differ from the default +86, or the check for +86 below would pass without any
        // reset.
        chooseDialingCode(signUp(), QStringLiteral("+81"));
        f.click("pbBack");
        QCOMPARE(currentPage(), int(WLoginUI::LoginPage));
        QVERIFY(!backShown());

        f.click("pbForgotPassword");
        QCOMPARE(currentPage(), int(WLoginUI::ForgotPasswordPage));
        QVERIFY(backShown());
        f.type("edPassword", QStringLiteral("typed"), reset());
        f.click("pbBack");

        // Both pages are emptied, also the one not visited last.
        QCOMPARE(signUp()->account(), QString());
        QCOMPARE(signUp()->invitationCode(), QString());
        QCOMPARE(signUp()->dialingCode(), QStringLiteral("+86"));
        QCOMPARE(reset()->password(), QString());
        // The placeholder follows the dialing code: a phone number for +86, an email address for
        // +44 in signUpThenSignedIn(). Resetting the code therefore has to bring this text back
        // too.
        QCOMPARE(f.field("edUser", signUp())->placeholderText(), QStringLiteral("Enter the mobile phone"));
    }

    void eyeShowsThePasswordWhileHeld()
    {
        f.click("registerBtn");
        QLineEdit *password = f.field("edPassword", signUp());
        auto *eye = f.find<QPushButton>("btn_edPwd", signUp());
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Press and release are sent separately because a mouseClick() would do both at once and
        // leave no moment to look at the field while the button is held.
        QTest::mousePress(eye, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QVERIFY(eye->styleSheet().contains(QLatin1String("login/eye.png")));
        // Each eye belongs to one field, so the repeated password stays hidden.
        QCOMPARE(f.field("edPassword2", signUp())->echoMode(), QLineEdit::Password);
        QTest::mouseRelease(eye, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(eye->styleSheet().contains(QLatin1String("login/eye-crossed.png")));
    }

    // Goes through refusal, success, sign-out and a login with the new account in one test, as
    // each stage needs what the one before left behind.
    void signUpThenSignedIn()
    {
        const QString mail = QStringLiteral("newcomer@vornelle.test");
        f.click("registerBtn");
        chooseDialingCode(signUp(), QStringLiteral("+44"));
        QCOMPARE(f.field("edUser", signUp())->placeholderText(), QStringLiteral("Enter the email address"));
        QVERIFY(requestCode(signUp(), mail));
        const QString sent = f.service.accounts().sentCode(StandinAccounts::Account::mail(mail), "register");
        QVERIFY(!sent.isEmpty());

        f.type("edPassword", QStringLiteral("secret-1"), signUp());
        f.type("edPassword2", QStringLiteral("secret-1"), signUp());
        f.type("edVCode", wrongCode(sent), signUp());
        f.click("pbSignUp", signUp());
        QCOMPARE(f.toastsShown(), QStringList { QStringLiteral("Incorrect verification code") });
        QVERIFY(f.window()->isVisible());
        QCOMPARE(currentPage(), int(WLoginUI::RegisterPage));
        QCOMPARE(signUp()->account(), mail); // kept for another try

        // Only the code is typed again; the passwords must have survived the refusal. The body
        // checked below holds this code alone, so typing has to replace the wrong one and not add
        // to it.
        f.type("edVCode", sent, signUp());
        f.click("pbSignUp", signUp());
        QTRY_VERIFY(!f.window()->isVisible());
        QVERIFY(Vornelle::instance()->isSignedIn());
        QVERIFY(f.service.acceptsToken(Vornelle::accessToken()));
        // The refused attempt was recorded as well, hence last().
        const QJsonObject body = f.service.requests(QStringLiteral("/api/user/register")).last().jsonObject();
        // Comparing the whole object also catches surplus keys: with +44 the account goes out as
        // mailAddress and there is no mobileNumber.
        QCOMPARE(body,
                 QJsonObject({ { "dialingCode", "+44" },
                               { "mailAddress", mail },
                               { "password", "secret-1" },
                               { "rePassword", "secret-1" },
                               { "verifyCode", sent } }));
        // Shown again after a sign-out, the window is on the login page.
        QVERIFY(f.signOut());
        QCOMPARE(currentPage(), int(WLoginUI::LoginPage));

        // A login with the same details shows that the service really stored the account. It
        // leaves the window hidden, and cleanup() signs out.
        f.type("userNameEdit", mail);
        f.type("passWordEdit", QStringLiteral("secret-1"));
        f.click("loginBtn");
        QTRY_VERIFY(!f.window()->isVisible());
    }

    // The page does no checking of its own: differing passwords and a three-digit code still go
    // out unchanged, and the refusal shows up only as a toast.
    void signUpIsSentAsTyped()
    {
        f.click("registerBtn");
        f.type("edUser", QStringLiteral("13912345678"), signUp());
        f.type("edPassword", QStringLiteral("one-password"), signUp());
        f.type("edPassword2", QStringLiteral("another"), signUp());
        f.type("edVCode", QStringLiteral("123"), signUp());
        const QString path = QStringLiteral("/api/user/register");
        // Each press is a request of its own.
        f.click("pbSignUp", signUp());
        f.click("pbSignUp", signUp());
        QVERIFY(f.service.waitForRequest(path, 2));
        const QJsonObject body = f.service.requests(path).first().jsonObject();
        QCOMPARE(body,
                 QJsonObject({ { "dialingCode", "+86" },
                               { "mobileNumber", "13912345678" },
                               { "password", "one-password" },
                               { "rePassword", "another" },
                               { "verifyCode", "123" } }));
        // Waits until both toasts exist, since the comparison after it is made once and not
        // retried.
        QTRY_COMPARE(f.window()->findChildren<WTip *>().size(), 2);
        QCOMPARE(f.takeToasts(),
                 QStringList({ QStringLiteral("The two passwords do not match"),
                               QStringLiteral("The two passwords do not match") }));
    }

    // The demo account has the new password from here on, and cleanup() does not put the old one
    // back. A later test that logs in with kDemoPassword has to allow for that.
    void resetThenLoginWithTheNewPassword()
    {
        const QString number = QString::fromLatin1(StandinAccounts::kDemoMobile);
        f.click("pbForgotPassword");
        QVERIFY(requestCode(reset(), number));
        // The purpose is "modifyPwd", the same word the reset page sends as moduleType for its
        // picture.
        const QString sent
            = f.service.accounts().sentCode(StandinAccounts::Account::mobile("+86", number), "modifyPwd");
        f.type("edPassword", QStringLiteral("renewed-1"), reset());
        f.type("edPassword2", QStringLiteral("renewed-1"), reset());
        f.type("edVCode", wrongCode(sent), reset());
        f.click("pbVerfy", reset());
        QCOMPARE(f.toastsShown(), QStringList { QStringLiteral("Incorrect verification code") });
        QCOMPARE(currentPage(), int(WLoginUI::ForgotPasswordPage));

        f.type("edVCode", sent, reset());
        f.click("pbVerfy", reset());
        // Back on the login page without a toast, the reset page still filled.
        QTRY_COMPARE(currentPage(), int(WLoginUI::LoginPage));
        QVERIFY(!backShown());
        // Gives a stray toast time to appear, as an empty list would otherwise match too early.
        QTest::qWait(20);
        QCOMPARE(f.takeToasts(), QStringList());
        // Unlike Back, a finished reset leaves the fields as they were.
        QCOMPARE(reset()->account(), number);
        // The countdown runs on while the page is hidden.
        QVERIFY(reset()->timerId() != 0);

        // The reset went by mobile number and the login goes by user name, so both must lead to
        // the same account. The old password is tried first to show that it no longer works.
        f.type("userNameEdit", QString::fromLatin1(StandinAccounts::kDemoUser));
        f.type("passWordEdit", QString::fromLatin1(StandinAccounts::kDemoPassword));
        f.click("loginBtn");
        QCOMPARE(f.toastsShown(), QStringList { QStringLiteral("Incorrect account or password") });
        f.type("passWordEdit", QStringLiteral("renewed-1"));
        f.click("loginBtn");
        QTRY_VERIFY(!f.window()->isVisible());
    }

    void pushStatusSignsOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("toast"); // "": stays signed in
        QTest::newRow("used elsewhere") << 20011 << ""
                                        << "Your account has already been logged in elsewhere.";
        QTest::newRow("channel failed") << 10000 << "connect fail"
                                        << "connect fail";
        // With no message to show, the general error text takes its place; the row above shows the
        // message itself being used.
        QTest::newRow("channel failed, no message") << 10000 << ""
                                                    << "The server is abnormal, please contact the administrator";
        QTest::newRow("anything else") << 12345 << ""
                                       << "";
    }

    void pushStatusSignsOut()
    {
        QFETCH(int, status);
        QFETCH(QString, msg);
        QFETCH(QString, toast);
        Vornelle *controller = Vornelle::instance();
        // Signs in by calling the slot directly with a token the service issued, without the form.
        // The window must be hidden by the time the call returns, as the next check does not wait.
        controller->onLoginSucceeded(200, QString(), f.service.issueToken());
        QVERIFY(!f.window()->isVisible());
        controller->onWsStatus(status, msg);
        // This row ends still signed in, and cleanup() signs out before the next one.
        if (toast.isEmpty()) {
            QVERIFY(controller->isSignedIn());
            QVERIFY(!f.window()->isVisible());
            return;
        }
        QVERIFY(!controller->isSignedIn());
        QCOMPARE(Vornelle::accessToken(), QString());
        // The window is shown again by the sign-out, but the windowing system needs a moment to
        // expose it.
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        QCOMPARE(f.toastsShown(), QStringList { toast });
    }

    void pictureWidget()
    {
        WVerificationCode picture;
        picture.setModuleType(QStringLiteral("register"));
        picture.resize(105, 56);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        // In a widget 56 high the picture keeps 8 above and below, 56 - 2 * 8 = 40. It ends at x =
        // 8 + 65 = 73, and the icon starts 7 further on, at 80.
        QCOMPARE(picture.pictureRect(), QRect(8, 8, 65, 40));
        QCOMPARE(picture.refreshRect(), QRect(80, 8, 16, 16));
        // This is the size of the image itself, not of the 65 by 40 area it is drawn in.
        QCOMPARE(picture.picture().size(), QSize(119, 40)); // the resource image until a reply

        // Only a release on the refresh icon asks, wherever the press began.
        const QString path = QStringLiteral("/api/common/getImgVerifyCode");
        // (40, 28) lies on the picture and (88, 16) on the icon, which covers x 80 to 95 and y 8
        // to 23. The count of 1 below shows that the full click on the picture asked for nothing.
        QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(40, 28));
        QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(40, 28));
        QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(88, 16));
        QVERIFY(f.service.waitForRequest(path));
        QTRY_VERIFY(!picture.uuid().isEmpty());
        QTest::qWait(20);
        QCOMPARE(f.service.requestCount(path), 1);
        QCOMPARE(f.service.requests(path).first().jsonObject().value("moduleType").toString(),
                 QStringLiteral("register"));
        // The service's picture is as large as the resource image, so the uuid and not the size
        // tells that a reply came in.
        QCOMPARE(picture.picture().size(), QSize(119, 40));
        QVERIFY(!f.service.accounts().pictureCode(picture.uuid()).isEmpty());

        // A failed reply carries no uuid; a data URL is read too.
        picture.onImageReply(0, QString(), QString(), QString());
        QCOMPARE(picture.uuid(), QString());
        // 3 by 2 cannot be confused with the 119 by 40 of the earlier pictures, so the size alone
        // proves that this one was decoded.
        QImage dot(3, 2, QImage::Format_ARGB32);
        dot.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        dot.save(&buffer, "PNG");
        picture.onImageReply(200, QString(),
                             QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()),
                             QStringLiteral("u-1"));
        QCOMPARE(picture.picture().size(), QSize(3, 2));
        QCOMPARE(picture.uuid(), QStringLiteral("u-1"));
    }

    void refusalWithoutMessage()
    {
        // The scripted reply takes the place of the service's own answer for this path, so the
        // empty form does not matter. cleanup() removes it again.
        f.service.scriptReply(QStringLiteral("/api/user/modify/password"), StandinReply::failure(500, QString()));
        f.click("pbForgotPassword");
        f.click("pbVerfy", reset());
        QCOMPARE(f.toastsShown(),
                 QStringList { QStringLiteral("The server is abnormal, please contact the administrator") });
        QCOMPARE(currentPage(), int(WLoginUI::ForgotPasswordPage));
    }
};

// The .moc include after this line is needed because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code from there; without it the program does not link.
VORNELLE_TEST_MAIN_AUDIO(QApplication, TestWLoginUI)
#include "tst_wloginui.moc"
