/*
 * Starts this same test executable three times on one "system.ini" and follows a kept login
 * through being stored, filled in again and wiped. The parent slot passes each child its stage and
 * the ini path in two environment variables and reads the file itself after the first two runs.
 * The child slot starts the fixture on that file, checks what the login page shows and, except in
 * the last stage, signs in. The stages depend on their order, since each expects what the one
 * before it left.
 */
#include "signinfixture.h"
#include "testmain.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const char kStage[] = "VORNELLE_REMEMBER_STAGE";
const char kIni[] = "VORNELLE_REMEMBER_INI";
} // namespace

// "Remember Password" across program runs: each run is a child process of
// this test with the same "system.ini", so what it finds is only what the
// previous run stored.
class TestRememberedLogin : public QObject
{
    Q_OBJECT

private:
    // True only if the child ended by itself within 60 seconds with exit code 0. QtTest returns
    // the number of failed tests as that code, so a failed check in the child fails the parent
    // too.
    static bool run(const QString &ini, const QString &stage)
    {
        QProcess child;
        // Starts from the parent's environment, because the child needs the same VORNELLE_BIN_DIR
        // and display settings.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kStage), stage);
        environment.insert(QLatin1String(kIni), ini);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The argument names a slot: QtTest then runs that one only, with its init and cleanup
        // slots, not the whole class.
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("programRun") });
        return child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }

    static QString fileText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void acrossProgramRuns()
    {
        // Keeps a child that is asked for every slot from starting children of its own.
        if (qEnvironmentVariableIsSet(kStage))
            QSKIP("the child run");
        QTemporaryDir folder(TestEnvironment::root() + QStringLiteral("/remembered-XXXXXX"));
        const QString ini = folder.filePath(QStringLiteral("system.ini"));
        const QString password = QString::fromLatin1(StandinAccounts::kDemoPassword);

        QVERIFY(run(ini, QStringLiteral("sign in remembered")));
        QSettings settings(ini, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Login/userName")).toString(), QStringLiteral("demo"));
        QCOMPARE(settings.value(QStringLiteral("Login/rememberPWD")).toBool(), true);
        QVERIFY(!settings.value(QStringLiteral("Login/pwd")).toString().isEmpty());
        // The file holds the password in no readable form.
        const QString text = fileText(ini);
        // Looks for the plain text, its base64 and its hex. toHex() writes lower-case digits, so
        // ignoring case also finds a hex form in capitals.
        for (const QString &form : { password, QString::fromLatin1(password.toUtf8().toBase64()),
                                     QString::fromLatin1(password.toUtf8().toHex()) })
            QVERIFY2(!text.contains(form, Qt::CaseInsensitive), qPrintable(form));

        QVERIFY(run(ini, QStringLiteral("remembered, sign in without")));
        // The settings object still holds what it read after the first run; sync() brings in what
        // the second child wrote.
        settings.sync();
        QCOMPARE(settings.value(QStringLiteral("Login/userName")).toString(), QString());
        QCOMPARE(settings.value(QStringLiteral("Login/pwd")).toString(), QString());
        QCOMPARE(settings.value(QStringLiteral("Login/rememberPWD")).toBool(), false);

        QVERIFY(run(ini, QStringLiteral("forgotten")));
    }

    // One start of the program, driven through its login window.
    void programRun()
    {
        const QString stage = qEnvironmentVariable(kStage);
        if (stage.isEmpty())
            QSKIP("runs as a child of acrossProgramRuns");
        SigninFixture f;
        // With the ini path handed over, the store opens the file shared by the runs.
        QVERIFY(f.start(0, {}, qEnvironmentVariable(kIni)));
        QLineEdit *user = f.field("userNameEdit");
        QLineEdit *password = f.field("passWordEdit");
        QCheckBox *keep = f.find<QCheckBox>("cbKeepLogin");

        if (stage == QLatin1String("sign in remembered")) {
            QCOMPARE(user->text(), QString());
            QCOMPARE(password->text(), QString());
            QVERIFY(!keep->isChecked());
            f.type("userNameEdit", QStringLiteral("demo"));
            f.type("passWordEdit", QString::fromLatin1(StandinAccounts::kDemoPassword));
            // A check box reacts only over its indicator and text, so the click goes 8 pixels from
            // the left edge at half height, not to the centre of a widget that may be wider.
            QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(8, keep->height() / 2));
            QVERIFY(keep->isChecked());
        } else if (stage == QLatin1String("remembered, sign in without")) {
            QCOMPARE(user->text(), QStringLiteral("demo"));
            QCOMPARE(password->text(), QString::fromLatin1(StandinAccounts::kDemoPassword));
            QVERIFY(keep->isChecked());
            // Nothing is typed in this stage: the sign-in below uses the filled-in name and
            // password, and only the missing tick makes it clear the store.
            QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(8, keep->height() / 2));
            QVERIFY(!keep->isChecked());
        } else {
            // The last stage only looks at the empty page; without a sign-in there is no window to
            // wait for.
            QCOMPARE(user->text(), QString());
            QCOMPARE(password->text(), QString());
            QVERIFY(!keep->isChecked());
            f.stop();
            return;
        }
        f.click("loginBtn");
        QTRY_VERIFY(!f.window()->isVisible());
        QVERIFY(Vornelle::instance()->isSignedIn());
        f.stop();
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestRememberedLogin)
#include "tst_rememberedlogin.moc"
