/*
 * Checks the controller's language switching, its signed-in state and its version comparison
 * through calls on the single shared instance. Settings are loaded and the controller is
 * initialised once, before the first test, and shut down after the last. The first test depends on
 * that fresh state, with no settings file written yet. The language tests end by switching back to
 * language 1, so later tests do not inherit another catalogue.
 */
#include "systemconfig.h"
#include "testmain.h"
#include "vornelle.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

namespace {
// The source text has no space after its comma, while its English translation does. That
// difference shows whether the English catalogue was really used or the source text merely came
// back untranslated.
const char kServerAbnormal[] = "The server is abnormal,please contact the administrator";
}

class TestVornelle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Catalogues are found by bare name in the working folder.
        QVERIFY(QDir::setCurrent(qEnvironmentVariable("VORNELLE_BIN_DIR")));
        // The settings are opened before the controller starts, because the first test expects it
        // to come up in the language they give.
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
        Vornelle::instance()->init();
    }

    // As main does after the event loop: the HTTP worker ends while the
    // application object still exists.
    void cleanupTestCase() { Vornelle::instance()->shutdown(); }

    void startsInStoredLanguage()
    {
        // No file yet: the default language is Chinese, and it is written back.
        QCOMPARE(Vornelle::language(), 1);
        QCOMPARE(Vornelle::languageCode(), QStringLiteral("zh_cn"));
        QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "OK"), QStringLiteral("确定"));
        SystemConfig::instance()->sync();
        QVERIFY(QFile::exists(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
    }

    void switchingLanguage()
    {
        Vornelle *controller = Vornelle::instance();
        // Back and forth more than once: a translator installed twice would
        // survive its removal and keep Qt's own texts Chinese.
        for (int round = 0; round < 3; ++round) {
            controller->switchLanguage(0);
            QCOMPARE(Vornelle::language(), 0);
            QCOMPARE(Vornelle::languageCode(), QStringLiteral("en_us"));
            QCOMPARE(SystemConfig::instance()->getLanguage(), 0);
            // With no translator answering for Qt's own texts, translate() hands back the source
            // text, so OK here means the Chinese one is gone.
            QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "OK"), QStringLiteral("OK"));
            // The English catalogue is consulted before the Chinese one.
            QCOMPARE(QCoreApplication::translate("WTip", kServerAbnormal),
                     QStringLiteral("The server is abnormal, please contact the administrator"));

            controller->switchLanguage(1);
            QCOMPARE(Vornelle::language(), 1);
            QCOMPARE(SystemConfig::instance()->getLanguage(), 1);
            QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "OK"), QStringLiteral("确定"));
            QCOMPARE(QCoreApplication::translate("WTip", kServerAbnormal), QStringLiteral("服务器异常，请联系管理员"));
        }
    }

    void unknownLanguageChangesNoCatalogueOrSetting()
    {
        Vornelle *controller = Vornelle::instance();
        controller->switchLanguage(1);
        // 7 belongs to no known language. The number itself is reported back and the code becomes
        // en_us, but the stored setting stays 1 and the Chinese texts stay loaded.
        controller->switchLanguage(7);
        QCOMPARE(Vornelle::language(), 7);
        QCOMPARE(Vornelle::languageCode(), QStringLiteral("en_us"));
        QCOMPARE(SystemConfig::instance()->getLanguage(), 1);
        QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "OK"), QStringLiteral("确定"));
        controller->switchLanguage(1);
    }

    void signInState()
    {
        Vornelle *controller = Vornelle::instance();
        // The refusal carries a token on purpose: with a code other than 200 it must not be kept.
        controller->onLoginSucceeded(500, QStringLiteral("refused"), QStringLiteral("t0"));
        QVERIFY(!controller->isSignedIn());
        QCOMPARE(Vornelle::accessToken(), QString());

        controller->onLoginSucceeded(200, QString(), QStringLiteral("token-1"));
        QVERIFY(controller->isSignedIn());
        QCOMPARE(Vornelle::accessToken(), QStringLiteral("token-1"));

        controller->onWsStatus(12345, QString()); // ignored
        QVERIFY(controller->isSignedIn());

        controller->onWsStatus(20011, QString());
        QVERIFY(!controller->isSignedIn());
        QCOMPARE(Vornelle::accessToken(), QString());

        // The status before this one signed the user out, so a new sign-in is needed before the
        // second signing-out status can show any effect.
        controller->onLoginSucceeded(200, QString(), QStringLiteral("token-2"));
        controller->onWsStatus(10000, QStringLiteral("connect fail"));
        QVERIFY(!controller->isSignedIn());
        QCOMPARE(Vornelle::accessToken(), QString());
    }

    void newerVersion_data()
    {
        // The rows fit a program whose own version is 1.0.9: that version is not newer, 1.0.10 is.
        // They have to be revised when the program's version changes.
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newer");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("same") << "1.0.9" << false;
        // Parts are compared as numbers. As text, 1.0.10 would sort before 1.0.9.
        QTest::newRow("patch above, two digits") << "1.0.10" << true;
        QTest::newRow("patch below") << "1.0.8" << false;
        QTest::newRow("minor above") << "1.1.0" << true;
        QTest::newRow("major above") << "2.0.0" << true;
        QTest::newRow("major below, rest above") << "0.9.99" << false;
        // An offer with fewer than three parts is not taken as newer, even when its major number
        // is higher, as in the next row.
        QTest::newRow("two parts") << "1.1" << false;
        QTest::newRow("two parts major") << "2.0" << false;
        QTest::newRow("fourth part ignored") << "1.0.9.5" << false;
        QTest::newRow("four parts, newer") << "2.0.0.1" << true;
        // Reads as 1.0.0, which is below 1.0.9.
        QTest::newRow("not a number counts 0") << "1.0.x" << false;
        // Reads as 1.0.10, so the patch number decides.
        QTest::newRow("empty part counts 0") << "1..10" << true;
        QTest::newRow("text") << "latest" << false;
    }

    void newerVersion()
    {
        QFETCH(QString, offered);
        QFETCH(bool, newer);
        QCOMPARE(Vornelle::isNewerVersion(offered), newer);
    }
};

// The controller's speech output opens Qt's PulseAudio plugin at start-up, which
// can abort while the process tears down.
VORNELLE_TEST_MAIN_AUDIO(QApplication, TestVornelle)
#include "tst_vornelle.moc"
