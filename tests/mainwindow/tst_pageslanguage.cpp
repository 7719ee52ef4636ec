/*
 * Switches the language on the general settings page and checks that the other pages, built
 * beforehand, show the new texts. The combo box tells the navigator, whose callback exchanges the
 * translators and stores the language in SystemConfig; the change then reaches the widgets through
 * the event queue. Fixed texts must change, while values such as the user name and the package
 * must survive. Both catalogues have to be loaded in initTestCase first.
 */
#include "pagefixture.h"
#include "recordingnavigator.h"
#include "testmain.h"
#include "waccountpage.h"
#include "wcontactpage.h"
#include "wexpensesdlg.h"
#include "wgerenalpage.h"
#include "winvitepage.h"
#include "wofficworkqrcode.h"
#include "wrobotpage.h"
#include "wtotalwidget.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

// A language switch from the general settings page reaches every page: the
// shell installs the catalogue, and each page sets its texts again.
class TestPagesLanguage : public QObject
{
    Q_OBJECT

private:
    PageFixture m_fixture;
    QTranslator m_chinese;
    QTranslator m_english;

    // Both translators are removed first, so exactly one is installed afterwards, whatever was
    // active before. Language 1 selects Chinese, any other value English.
    void install(int language)
    {
        QCoreApplication::removeTranslator(&m_chinese);
        QCoreApplication::removeTranslator(&m_english);
        QCoreApplication::installTranslator(language == 1 ? &m_chinese : &m_english);
        SystemConfig::instance()->setLanguage(language);
    }

    // Works for labels and buttons only: the second cast is used unchecked, so a name that belongs
    // to another kind of widget, or to none, must not be passed.
    static QString text(QWidget *page, const char *name)
    {
        QWidget *widget = page->findChild<QWidget *>(name);
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        return qobject_cast<QAbstractButton *>(widget)->text();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        // The catalogues are read from the folder this variable names. If either fails to load,
        // the setup fails and QtTest runs no test function.
        const QString folder = qEnvironmentVariable("VORNELLE_BIN_DIR");
        QVERIFY(m_chinese.load(QStringLiteral("zh_Hans"), folder));
        QVERIFY(m_english.load(QStringLiteral("en"), folder));
    }

    void everyPageFollowsTheSwitch()
    {
        // Must come before the pages are built, so that their first texts are Chinese and the
        // later checks see a real change.
        install(1);
        RecordingNavigator navigator;
        // Plays the shell's part: the page only reports the choice, and this callback carries it
        // out.
        navigator.onSwitchLanguage = [this](int language) { install(language); };
        WTotalWidget home;
        WAccountPage account;
        WInvitePage team;
        WRobotPage robot;
        WGerenalPage general;
        WContactPage contact;
        WOfficWorkQRcode qr;
        WExpensesDlg fees;
        stru_UserInfo info;
        info.username = QStringLiteral("demo");
        info.balance = 7;
        info.packageName = QStringLiteral("VIP");
        info.expireTime = QDateTime(QDate(2025, 12, 31), QTime(12, 0)).toMSecsSinceEpoch();
        account.setUserInfo(info);
        // The same model is asked before and after the switch, so its headers have to change in
        // place.
        QAbstractItemModel *model = team.findChild<QTableView *>("tableView")->model();

        QCOMPARE(text(&home, "pb_trans"), QStringLiteral("立即开始"));
        QCOMPARE(text(&account, "lb_time"), QStringLiteral("(到期时间 31/12/2025)"));
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" 名称"));

        auto *combo = general.findChild<QComboBox *>("comboBox");
        // The combo box starts at the index of the stored language, 1. Selecting index 0 therefore
        // counts as a change and sends the switch on its way.
        QCOMPARE(combo->currentIndex(), 1);
        combo->setCurrentIndex(0);
        // Exactly one request: setting the texts again must not send a second one through the
        // combo box.
        QCOMPARE(navigator.languages, QList<int> { 0 });
        QCOMPARE(SystemConfig::instance()->getLanguage(), 0);
        QCoreApplication::processEvents(); // the catalogue's change reaches the widgets posted

        QCOMPARE(text(&home, "pb_trans"), QStringLiteral("Start Now"));
        QCOMPARE(text(&account, "pb_charge"), QStringLiteral("Recharge"));
        // Only the words around the date change; the date itself was kept from setUserInfo.
        QCOMPARE(text(&account, "lb_time"), QStringLiteral("(Expires on 31/12/2025)"));
        QCOMPARE(text(&account, "lb_name"), QStringLiteral("demo"));
        QCOMPARE(text(&account, "label_2"), QStringLiteral("VIP"));
        QCOMPARE(text(&team, "pb_invite"), QStringLiteral("Invite member"));
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Name"));
        QVERIFY(text(&robot, "lb_sound_tip").startsWith(QLatin1String("Support more than a dozen")));
        QCOMPARE(text(&general, "pb_send"), QStringLiteral("Send"));
        // Still two entries, so the switch has not added the languages a second time.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(text(&contact, "label_2"), QStringLiteral("Contact Us"));
        QCOMPARE(text(&qr, "lb_tip"), QStringLiteral("Scan to follow"));
        QCOMPARE(text(&fees, "pb_know"), QStringLiteral("Got It"));
        install(0);
    }
};

VORNELLE_TEST_MAIN_GUI(TestPagesLanguage)
#include "tst_pageslanguage.moc"
