/*
 * Checks which feature each home card opens, when the banner is fetched, and how the account page
 * formats and keeps its values. Account values reach the page by two routes: setUserInfo, called
 * directly or through the reply slot, and SystemConfig followed by refresh(). Both routes share
 * the SystemConfig singleton, so the tests look at the labels and also at what is stored there.
 * The fixture's server counts requests and can be told what to answer.
 */
#include "clickwidget.h"
#include "navig_type.h"
#include "pagefixture.h"
#include "recordingnavigator.h"
#include "settinginterfacebussiness.h"
#include "testmain.h"
#include "waccountpage.h"
#include "wbannerwidget.h"
#include "wtotalwidget.h"

#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The home page's cards and the account page's values.
class TestHomeAndAccount : public QObject
{
    Q_OBJECT

private:
    PageFixture m_fixture;

    static QString label(QWidget *page, const char *name) { return page->findChild<QLabel *>(name)->text(); }

    // Delivers the event at once and to this page only. No translator changes, so a label that
    // differs afterwards was rebuilt from other values.
    static void retranslate(QWidget *page)
    {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(page, &change);
    }

    // Works in local time, noon unless told otherwise, so the calendar day survives the conversion
    // to milliseconds and back in the same zone.
    static qint64 localMs(int y, int m, int d, int h = 12)
    {
        return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch();
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init() { m_fixture.reset(); }

    void cardsOpenTheirFeature_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("Start Now") << "pb_trans" << int(Qt::LeftButton) << int(Navig_TranslationTalk);
        QTest::newRow("speech card") << "sound_widget" << int(Qt::LeftButton) << int(Navig_SpeechGeneration);
        QTest::newRow("chat card") << "al_widget" << int(Qt::LeftButton) << int(Navig_AIChat);
        QTest::newRow("screen card") << "screen_widget" << int(Qt::LeftButton) << int(Navig_ScreenShot);
        // These two rows show that a card also answers the right and the middle button, with the
        // same feature as for the left one.
        QTest::newRow("chat card, right button") << "al_widget" << int(Qt::RightButton) << int(Navig_AIChat);
        QTest::newRow("screen card, middle button")
            << "screen_widget" << int(Qt::MiddleButton) << int(Navig_ScreenShot);
    }

    void cardsOpenTheirFeature()
    {
        QFETCH(QString, source);
        QFETCH(int, button);
        QFETCH(int, code);
        RecordingNavigator navigator;
        WTotalWidget page;
        page.show();
        QWidget *widget = page.findChild<QWidget *>(source);
        // A push button needs a full click, press and release, and is always clicked with the left
        // button. The cards are only pressed, so they have to react without waiting for the
        // release.
        if (auto *push = qobject_cast<QPushButton *>(widget))
            QTest::mouseClick(push, Qt::LeftButton);
        else
            QTest::mousePress(widget, Qt::MouseButton(button), {}, QPoint(90, 40));
        // Comparing the whole list also catches a feature opened twice by one press.
        QCOMPARE(navigator.openedFeatures, QList<int> { code });
    }

    void showingThePageNeverLoadsTheBanner()
    {
        WTotalWidget page;
        page.show();
        page.hide();
        page.show();
        // Gives work queued by the show events a chance to run before the requests are counted.
        QCoreApplication::processEvents();
        QCOMPARE(m_fixture.server.requestCount(QStringLiteral("/api/config/activityList")), 0);
        // Connected before refreshBanner() so that the signal cannot be missed. The explicit
        // refresh must then cause exactly one request.
        QSignalSpy merged(page.banner(), &WBannerWidget::sig_banner_list);
        page.refreshBanner();
        QTRY_COMPARE(merged.count(), 1);
        QCOMPARE(m_fixture.server.requestCount(QStringLiteral("/api/config/activityList")), 1);
    }

    void formatsPoints_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 3.0 << "3.00";
        QTest::newRow("half") << 1280.5 << "1280.50";
        // 0.125 is exact in binary, so it lies precisely halfway between 0.12 and 0.13, and the
        // row pins rounding up. Rounding to the even digit would give 0.12.
        QTest::newRow("rounded") << 0.125 << "0.13";
        QTest::newRow("zero") << 0.0 << "0.00";
        // Large balances get neither digit grouping nor an exponent.
        QTest::newRow("large") << 1234567.0 << "1234567.00";
    }

    void formatsPoints()
    {
        QFETCH(double, balance);
        QFETCH(QString, text);
        WAccountPage page;
        stru_UserInfo info;
        info.balance = balance;
        page.setUserInfo(info);
        QCOMPARE(label(&page, "lb_point"), text);
    }

    void showsTheExpiry_data()
    {
        QTest::addColumn<qint64>("expireTime");
        QTest::addColumn<QString>("text");
        // An expiry of zero means there is none, and the label stays empty instead of showing a
        // date in 1970.
        QTest::newRow("none") << qint64(0) << QString();
        QTest::newRow("new year's eve") << localMs(2025, 12, 31) << "(Expires on 31/12/2025)";
        // Midnight is the edge of the day: read as UTC in a zone ahead of it, this moment would
        // show as 28 February. The day comes before the month, both with two digits.
        QTest::newRow("first of March") << localMs(2025, 3, 1, 0) << "(Expires on 01/03/2025)";
    }

    void showsTheExpiry()
    {
        QFETCH(qint64, expireTime);
        QFETCH(QString, text);
        WAccountPage page;
        stru_UserInfo info;
        info.expireTime = expireTime;
        info.packageName = QStringLiteral("VIP");
        page.setUserInfo(info);
        QCOMPARE(label(&page, "lb_time"), text);
        // setUserInfo also passes the expiry on to SystemConfig, and does so for zero as well.
        QCOMPARE(SystemConfig::instance()->getCurrentPackageExpireTime(), expireTime);
    }

    // The badge's width depends on the names shown so far and not just on the current one. "Basic"
    // leaves it at 55, "VIP" widens it to 80 and moves the expiry label from x = 85 to 100, and a
    // return to "Basic" keeps the 80.
    void badgeWidensOnceForALongerName()
    {
        WAccountPage page;
        auto *badge = page.findChild<QLabel *>("label_2");
        auto *time = page.findChild<QLabel *>("lb_time");
        stru_UserInfo info;
        info.packageName = QStringLiteral("Basic");
        page.setUserInfo(info);
        QCOMPARE(badge->size(), QSize(55, 24));
        QCOMPARE(time->pos(), QPoint(85, 52));
        info.packageName = QStringLiteral("VIP");
        page.setUserInfo(info);
        QCOMPARE(badge->text(), QStringLiteral("VIP"));
        QCOMPARE(badge->size(), QSize(80, 24));
        QCOMPARE(time->pos(), QPoint(100, 52));
        info.packageName = QStringLiteral("Basic");
        page.setUserInfo(info);
        QCOMPARE(badge->size(), QSize(80, 24));
        // An empty name hides the account frame but leaves the badge's old text in place.
        info.packageName.clear();
        page.setUserInfo(info);
        QCOMPARE(badge->text(), QStringLiteral("Basic"));
        QVERIFY(page.findChild<QWidget *>("frame_account")->isHidden());
    }

    // The page first gets old values, then newer ones arrive through SystemConfig. A language
    // switch rebuilds the labels and must use the newer ones: falling back to the first
    // setUserInfo would bring back 10.00 and VIP.
    void pushAndLanguageSwitchShowTheNewestValues()
    {
        WAccountPage page;
        stru_UserInfo info;
        info.username = QStringLiteral("demo");
        info.balance = 10;
        info.packageName = QStringLiteral("VIP");
        info.expireTime = localMs(2025, 6, 1);
        page.setUserInfo(info);

        strc_userNotify pushed;
        pushed.balance = 42.5;
        // Storing the pushed values is not enough for this test's page; refresh() is called
        // afterwards to bring them into the labels.
        SystemConfig::instance()->setUserNotify(pushed);
        SystemConfig::instance()->setCurrentPackage(QStringLiteral("SVIP"), localMs(2026, 6, 1));
        page.refresh();
        QCOMPARE(label(&page, "lb_point"), QStringLiteral("42.50"));
        QCOMPARE(label(&page, "label_2"), QStringLiteral("SVIP"));

        retranslate(&page);
        QCOMPARE(label(&page, "lb_point"), QStringLiteral("42.50"));
        QCOMPARE(label(&page, "label_2"), QStringLiteral("SVIP"));
        QCOMPARE(label(&page, "lb_time"), QStringLiteral("(Expires on 01/06/2026)"));
        QCOMPARE(label(&page, "lb_name"), QStringLiteral("demo"));
        // The language switch must not write the older package back into SystemConfig either.
        QCOMPARE(SystemConfig::instance()->getCurrentPackageName(), QStringLiteral("SVIP"));
    }

    void onlyASuccessfulReplyIsShown_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("name");
        // A default reply has an empty body, which the test below takes as "script nothing", so
        // the server's usual answer with the name "demo" comes through.
        QTest::newRow("success") << StandinReply() << "demo";
        QTest::newRow("refused") << StandinReply::failure(401, "token expired") << "before";
        QTest::newRow("server error") << StandinReply::raw("oops", 500) << "before";
    }

    void onlyASuccessfulReplyIsShown()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, name);
        if (!reply.body.isEmpty())
            m_fixture.server.scriptReply(QStringLiteral("/api/setting/getUserInfo"), reply);
        WAccountPage page;
        stru_UserInfo before;
        // A name the server does not send, so a label still reading "before" proves that the
        // failed reply was ignored.
        before.username = QStringLiteral("before");
        page.setUserInfo(before);
        SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
        connect(api, &SettingInterfaceBussiness::sig_getUserInfoReplay, &page, &WAccountPage::slot_getUserInfoReplay);
        QSignalSpy replies(api, &SettingInterfaceBussiness::sig_getUserInfoReplay);
        api->getUserInfoReq();
        // The signal is expected once in every data row, for refusals and server errors too;
        // telling them apart is left to the page's slot.
        QTRY_COMPARE(replies.count(), 1);
        // The spy counts on the worker's thread; the page's slot was queued
        // before it and runs with the next events here.
        QCoreApplication::processEvents();
        QCOMPARE(label(&page, "lb_name"), name);
    }

    void rechargeRunsADialogOfItsOwn()
    {
        QPointer<QDialog> made;
        // A QPointer turns null when its object is deleted, which lets the test see the dialog's
        // end without owning it.
        WAccountPage::setRechargeDialogFactory([&made] {
            made = new QDialog;
            // Queued before the dialog runs, so that it ends itself from within its own event
            // loop; otherwise the click would not return.
            QTimer::singleShot(0, made.data(), [d = made.data()] { d->done(1); });
            return made.data();
        });
        WAccountPage page;
        QTest::mouseClick(page.findChild<QPushButton *>("pb_charge"), Qt::LeftButton);
        QVERIFY(made.isNull()); // run and destroyed
        // The factory captures the local pointer by reference and must not outlive this function.
        WAccountPage::setRechargeDialogFactory({});
    }
};

VORNELLE_TEST_MAIN_GUI(TestHomeAndAccount)
#include "tst_homeandaccount.moc"
