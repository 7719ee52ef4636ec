#include "modalanswer.h"
#include "standinfixture.h"

#include <QJsonObject>
#include "systemconfig.h"
#include "testmain.h"
#include "updateprocedureui.h"
#include "cwebfunction.h"
#include "wloginui.h"
#include "vornelle.h"
#include "windowregistry.h"
#include "wsettingmainui.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

// The global client configuration after sign-in: an update offer, and the
// web page addresses kept in the settings.
class TestGlobalConfig : public QObject
{
    Q_OBJECT

private:
    Vornelle *c = Vornelle::instance();
    StandinFixture m_fixture;
    StandinServer &m_server = m_fixture.server;
    QString m_token;

    static strc_globalInfo offer(const QString &version, bool forced)
    {
        strc_globalInfo info;
        info.appWinVersion = version;
        info.forceUpdate = forced;
        info.updateInfo = QStringLiteral("One\nTwo\nThree");
        info.newestFileUrl = QStringLiteral("http://example.invalid/setup.exe");
        info.websiteDownloadUrl = QStringLiteral("http://example.invalid/download");
        // The version is part of this address, so each row of offers() expects a different one,
        // such as assist-2.0.0 after the forced row.
        info.assistWechatUrl = QStringLiteral("http://example.invalid/assist-") + version;
        info.inviteActivityUrl = QStringLiteral("http://example.invalid/invite");
        info.helpDocUrl = QStringLiteral("http://example.invalid/help");
        return info;
    }

    struct Seen
    {
        bool shown = false;
        QStringList notes;
        bool ignoreOffered = false;
        QString version;
        QString urlWhileOpen;
    };

    // Closes the update dialog as soon as it shows, noting what it showed.
    void answerUpdate(Seen &seen)
    {
        // Arms the answer and returns; the dialog shows later. The callback writes through the
        // reference, so the caller's Seen has to outlive the dialog.
        answerWhenShown(
            [this] {
                return static_cast<QWidget *>(
                    qobject_cast<UpdateProcedureUi *>(c->windows().window(WindowRegistry::UpdateDialog)));
            },
            [&seen](QWidget *window) {
                seen.shown = true;
                auto *notes = window->findChild<QListWidget *>("listWidget");
                for (int row = 0; row < notes->count(); ++row)
                    seen.notes << static_cast<QLabel *>(notes->itemWidget(notes->item(row)))->text();
                // isHidden() tells whether the button itself was hidden; isVisible() would also
                // depend on the widgets around it.
                seen.ignoreOffered = !window->findChild<QPushButton *>("pb_tick")->isHidden();
                seen.version = window->findChild<QLabel *>("lb_cur")->text();
                seen.urlWhileOpen = SystemConfig::instance()->getAssistWechatUrl();
                static_cast<QDialog *>(window)->reject();
            });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.start(StandinFixture::SignedOut));
        m_token = m_fixture.token;
        c->init();
        c->switchLanguage(0);
    }

    void cleanupTestCase()
    {
        c->shutdown();
        m_fixture.stop();
    }

    void offers_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("offered");
        // The parts have to be compared as numbers: as text, 1.0.10 would sort before the 1.0.9
        // that gets no offer below.
        QTest::newRow("newer") << "1.0.10" << false << true;
        QTest::newRow("newer, forced") << "2.0.0" << true << true;
        QTest::newRow("same") << "1.0.9" << false << false;
        // Higher than 1.0.9 and forced, yet no offer is expected: a version of two parts does not
        // count as an update.
        QTest::newRow("two parts") << "2.0" << true << false;
    }

    void offers()
    {
        QFETCH(QString, version);
        QFETCH(bool, forced);
        QFETCH(bool, offered);
        // Clears what the row before stored, so an address read later comes from this row's call.
        SystemConfig::instance()->setWebPageUrls(QString(), QString(), QString());
        Seen seen;
        // seen.shown is compared as soon as slot_global_replay() returns, so the dialog has to
        // open and be answered inside that call.
        if (offered)
            answerUpdate(seen);
        c->slot_global_replay(offer(version, forced));
        QCOMPARE(seen.shown, offered);
        if (offered) {
            QCOMPARE(seen.notes, (QStringList { "One", "Two", "Three" }));
            QCOMPARE(seen.ignoreOffered, !forced);
            QVERIFY(seen.version.contains(version));
            // The addresses are stored once the dialog has closed.
            QCOMPARE(seen.urlWhileOpen, QString());
            QCOMPARE(
                qobject_cast<UpdateProcedureUi *>(c->windows().window(WindowRegistry::UpdateDialog))->newestFileUrl(),
                QStringLiteral("http://example.invalid/setup.exe"));
        }
        // Checked for rows without an offer too: the addresses are stored whether or not an update
        // is announced.
        QCOMPARE(SystemConfig::instance()->getAssistWechatUrl(),
                 QStringLiteral("http://example.invalid/assist-") + version);
        QCOMPARE(SystemConfig::instance()->getHelpDocUrl(), QStringLiteral("http://example.invalid/help"));
        QCOMPARE(SystemConfig::instance()->getInviteActivityUrl(), QStringLiteral("http://example.invalid/invite"));
    }

    void signInAsksForTheConfiguration()
    {
        Seen seen;
        answerUpdate(seen);
        const QString site = m_server.baseUrl();
        m_server.scriptReply(QStringLiteral("/api/config/getGlobalConfig"),
                             StandinReply::json(QJsonObject {
                                 { QStringLiteral("appWinVersion"), QStringLiteral("1.1.0") },
                                 { QStringLiteral("forceUpdate"), false },
                                 { QStringLiteral("newestFileUrl"), site + QStringLiteral("/download/setup.exe") },
                                 { QStringLiteral("updateInfo"), QStringLiteral("One\nTwo\nThree") },
                                 { QStringLiteral("websiteDownloadUrl"), site + QStringLiteral("/web/download") },
                                 { QStringLiteral("assistWechatUrl"), site + QStringLiteral("/web/assist") },
                                 { QStringLiteral("inviteActivityUrl"), site + QStringLiteral("/web/invite") },
                                 { QStringLiteral("helpDocUrl"), site + QStringLiteral("/web/help") },
                             }));
        c->onLoginSucceeded(200, QString(), m_token);
        // The reply comes through the event loop, so unlike in offers() the dialog shows some time
        // after the call has returned.
        QTRY_VERIFY_WITH_TIMEOUT(seen.shown, 10000);
        QVERIFY(seen.version.contains(QLatin1String("1.1.0")));
        QCOMPARE(seen.notes.size(), 3);
        QTRY_COMPARE(SystemConfig::instance()->getAssistWechatUrl(),
                     m_server.baseUrl() + QStringLiteral("/web/assist"));
        // An absolute count works here because offers() sends no request of its own and this is
        // the first sign-in of the run.
        QCOMPARE(m_server.requestCount(QStringLiteral("/api/config/getGlobalConfig")), 1);
    }

    // Signed out before the configuration arrived (the push channel's
    // verdict, say): the account centre stays hidden behind the login window.
    void aReplyAfterSignOutOpensNoAccountCentre_data()
    {
        QTest::addColumn<int>("replyDelayMs");
        QTest::newRow("reply after the sign-out") << 400;
        QTest::newRow("reply before it, window due after") << 0;
    }

    void aReplyAfterSignOutOpensNoAccountCentre()
    {
        QFETCH(int, replyDelayMs);
        auto *settings = c->settingMainUi();
        // The window may not exist yet; if an earlier test left it open, the last check would fail
        // for that reason alone.
        if (settings)
            settings->hide();
        m_server.scriptReply(
            QStringLiteral("/api/config/getGlobalConfig"),
            StandinReply::json(QJsonObject { { QStringLiteral("appWinVersion"), QStringLiteral("1.0.9") } })
                .delayed(replyDelayMs));
        const int asked = m_server.requestCount(QStringLiteral("/api/config/getGlobalConfig"));
        c->onLoginSucceeded(200, QString(), m_token);
        settings = c->settingMainUi();
        QVERIFY(settings);
        if (replyDelayMs == 0)
            QTRY_COMPARE(m_server.requestCount(QStringLiteral("/api/config/getGlobalConfig")), asked + 1);
        QTRY_VERIFY(c->webFunction()->isConnected());
        c->logout(false);
        // One second beyond the reply's own delay, so 1400 ms for the row with 400: time for the
        // window to come up if the sign-out had not stopped it.
        QTest::qWait(replyDelayMs + 1000);
        QCOMPARE(m_server.requestCount(QStringLiteral("/api/config/getGlobalConfig")), asked + 1);
        QVERIFY(c->loginUi()->isVisible());
        QVERIFY(!settings->isVisible());
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestGlobalConfig)
#include "tst_globalconfig.moc"
