/*
 * Tests the settings window as one long-lived object: initTestCase() builds it once, and the cases
 * share it, its AI pages and its recharge dialog. Recording classes take the place of those pages
 * and that dialog, through the window registry and a dialog factory, and note what the window
 * calls on them. Several cases rely on what earlier ones left behind, such as the first showing or
 * an opened recharge dialog, so their order matters. Between cases, init() waits until requests
 * and user replies have settled, so that a late reply cannot reach the next case.
 */
#include "modalanswer.h"
#include "navig_type.h"
#include "pagefixture.h"
#include "recordingnavigator.h"
#include "recordingurlopener.h"
#include "settinginterfacebussiness.h"
#include "settingpagetype.h"
#include "testmain.h"
#include "waccountpage.h"
#include "windowregistry.h"
#include "wnavbarbutton.h"
#include "wsettingmainui.h"
#include "wsettingselectwidget.h"
#include "wtaskmaindlg.h"
#include "wtip.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

// An AI settings page of another feature, as the window stacks it.
class RecordingAiPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    // The tabs the window asked for, in order. init() empties this list but leaves the refresh
    // counter, which therefore runs on across cases.
    QList<int> tabs;
    int refreshes = 0;

public slots:
    // The window cannot know this class, which is defined here, so it can reach these slots and
    // the signals below only by name through the meta-object. Names and signatures have to match
    // what it looks up.
    void setCurrentTab(int tab) { tabs.append(tab); }
    void refresh() { ++refreshes; }

signals:
    void sig_chatBotBack();
    void sig_soundBack();
};

// The recharge dialog: which tab it was opened at.
class RecordingRecharge : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;
    // One entry per opening: true for the points page, false for the other one.
    QList<bool> pages;
    int stops = 0;
    // Invokable so that the window can call it by name, since all it gets from the factory is a
    // dialog of a type it does not know.
    Q_INVOKABLE void showPage(bool points) { pages.append(points); }
    Q_INVOKABLE void stopRefresh() { ++stops; }
};

class TestWSettingMainUi : public QObject
{
    Q_OBJECT

private:
    PageFixture m_fixture;
    // Null until the window first builds the page; the factories in initTestCase() set both
    // pointers. The page belongs to its parent widget, not to this class.
    RecordingAiPage *m_chat = nullptr;
    RecordingAiPage *m_voice = nullptr;
    // Grows with every dialog the factory makes and never shrinks. A rebuild destroys the old
    // dialog, so the entries may point to deleted objects; use only the size.
    QList<RecordingRecharge *> m_recharges;
    std::unique_ptr<WSettingMainUi> m_window;
    // Counts the user replies of the whole run, whereas the server's request count starts again at
    // each reset. m_repliesBeforeReset bridges the two.
    std::unique_ptr<QSignalSpy> m_userReplies;
    int m_repliesBeforeReset = 0;

    // Every user request sent so far has been answered.
    bool settled() const
    {
        // With 5 replies at the last reset and 2 requests since, the state is settled at 7
        // replies.
        return m_userReplies->count()
            >= m_repliesBeforeReset + m_fixture.server.requestCount(QStringLiteral("/api/setting/getUserInfo"));
    }

    WSettingMainUi *window() const { return m_window.get(); }
    QStackedWidget *stack() const
    {
        // Looks at direct children only, so a stack of the same name inside one of the pages
        // cannot be picked up instead.
        return window()->findChild<QStackedWidget *>("stackedWidget", Qt::FindDirectChildrenOnly);
    }
    QPushButton *button(const char *name) const { return window()->findChild<QPushButton *>(name); }
    WSettingSelectWidget *home() const { return window()->homePage(); }
    QString selectedName() const { return home()->selectedEntry() ? home()->selectedEntry()->objectName() : QString(); }

    // Sends the event straight to the window, past the window system and its popup handling. The
    // position is in window coordinates, and the left button counts as held for everything but a
    // release.
    void mouse(QEvent::Type type, QPoint at, QObject *receiver = nullptr)
    {
        QMouseEvent event(type, at, window()->mapToGlobal(at),
                          type == QEvent::MouseButtonRelease ? Qt::LeftButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver ? receiver : window(), &event);
    }

    // Runs the task popup from the points button and calls check while it is shown.
    void withPopup(const std::function<void()> &check)
    {
        window()->show();
        WTaskMainDlg *popup = window()->taskDialog();
        bool ran = false;
        // Arranged before the click, because the click handler returns only after the popup has
        // closed. A failed check leaves just the inner function, so the popup is still closed and
        // the run does not hang.
        answerWhenShown(popup, [&] {
            ran = true;
            check();
            if (popup->isVisible())
                popup->done(0);
        });
        window()->on_pb_score_clicked();
        QVERIFY(ran);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        // The pages and the dialog factory are registered before the window is built, so whatever
        // it opens later is one of the recording classes.
        WindowRegistry::instance().addPage(WindowRegistry::ChatSettingsPage,
                                           [this](QWidget *parent) { return m_chat = new RecordingAiPage(parent); });
        WindowRegistry::instance().addPage(WindowRegistry::VoiceSettingsPage,
                                           [this](QWidget *parent) { return m_voice = new RecordingAiPage(parent); });
        WSettingMainUi::setRechargeDialogFactory([this] {
            auto *dialog = new RecordingRecharge;
            m_recharges.append(dialog);
            return dialog;
        });
        // Starts before the window exists, so no user reply can slip past the count that settled()
        // compares.
        m_userReplies = std::make_unique<QSignalSpy>(SettingInterfaceBussiness::instance(),
                                                     &SettingInterfaceBussiness::sig_getUserInfoReplay);
        m_window = std::make_unique<WSettingMainUi>();
        window()->setRechargeRebuildDelay(10);
    }

    void cleanupTestCase()
    {
        // The window goes before the registry is emptied, so the factories stay in place for as
        // long as it lives.
        m_window.reset();
        WindowRegistry::instance().clear();
    }

    // Requests reach the service in the order they were made: once a marker
    // arrived, every earlier request has too.
    void drainRequests()
    {
        // Markers from before may still be in the count, so the wait is for one more than that
        // number.
        const int markers = m_fixture.server.requestCount(QStringLiteral("/api/config/getGlobalConfig"));
        SettingInterfaceBussiness::instance()->getGlobalInfo();
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/api/config/getGlobalConfig"), markers + 1));
    }

    void init()
    {
        // The order matters: first the requests must have arrived so that their count is final,
        // then the replies to them must be in, and then leftover events are handled.
        drainRequests();
        QVERIFY(QTest::qWaitFor([this] { return settled(); }));
        QCoreApplication::processEvents();
        // Taken before the reset, which sets the server's request count back to zero while the spy
        // keeps counting.
        m_repliesBeforeReset = m_userReplies->count();
        m_fixture.reset();
        window()->close();
        // Either page may not have been built yet, as each comes into being only when the window
        // first needs it.
        if (m_chat)
            m_chat->tabs.clear();
        if (m_voice)
            m_voice->tabs.clear();
    }

    // The AI pages are built when the stack first turns to them, however it
    // gets there, and answer the way back from then on.
    void aiPagesComeWhenFirstShown()
    {
        // These checks need a window whose stack has not yet turned to either AI page.
        QVERIFY(!m_chat);
        QVERIFY(!m_voice);
        stack()->setCurrentIndex(WSettingMainUi::VoicePage);
        QVERIFY(m_voice);
        // The stack keeps its own widget at that index, and the AI page is placed inside it as a
        // child.
        QCOMPARE(m_voice->parentWidget(), stack()->widget(WSettingMainUi::VoicePage));
        QVERIFY(!m_chat);
        emit m_voice->sig_soundBack();
        QCOMPARE(stack()->currentIndex(), int(WSettingMainUi::HomePage));
        // Asking for the page builds it as well, without turning the stack to it.
        QWidget *chat = window()->chatPage();
        QVERIFY(m_chat);
        QCOMPARE(chat, static_cast<QWidget *>(m_chat));
        stack()->setCurrentIndex(WSettingMainUi::ChatPage);
        QCOMPARE(window()->chatPage(), chat); // built once
        emit m_chat->sig_chatBotBack();
        QCOMPARE(stack()->currentIndex(), int(WSettingMainUi::HomePage));
    }

    // Runs first: the first showing in the process.
    void firstShowingMakesTheRechargeDialogAvailable()
    {
        QCOMPARE(window()->windowTitle(), QStringLiteral("System Settings"));
        QCOMPARE(window()->size(), QSize(852, 830));
        QVERIFY(!window()->isRechargeAvailable());
        // Before the first showing, the top-up builds and opens nothing.
        window()->slot_recTask(1);
        QVERIFY(!window()->rechargeDialog());
        // Until the first reply, the button shows a fixed text, already padded to seven
        // characters.
        QCOMPARE(button("pb_score")->text(), QStringLiteral("8848   "));
        QCOMPARE(selectedName(), QStringLiteral("pb_total"));

        QSignalSpy replies(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_getUserInfoReplay);
        window()->showWindow(0);
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/api/setting/getUserInfo")));
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/api/config/getPackageConfig/group")));
        // The first showing alone makes recharging possible; this does not wait for a dialog to be
        // built.
        QVERIFY(window()->isRechargeAvailable());
        // Built when first opened, not before.
        QCOMPARE(m_recharges.size(), 0);
        QVERIFY(!window()->rechargeDialog());

        // Later showings ask for the user again, nothing else.
        window()->showWindow(0);
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/api/setting/getUserInfo"), 2));
        QCoreApplication::processEvents();
        QCOMPARE(m_fixture.server.requestCount(QStringLiteral("/api/config/getPackageConfig/group")), 1);
        QCOMPARE(m_recharges.size(), 0);
        // The reply shows the points.
        QVERIFY(QTest::qWaitFor([&replies] { return replies.count() == 2; }));
        QCOMPARE(button("pb_score")->text(), QStringLiteral("1280.5 "));
    }

    void pointsText_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("text");
        // Short texts are filled with spaces up to seven characters, here three characters and
        // four spaces.
        QTest::newRow("0") << 0.0 << "0.0    ";
        QTest::newRow("123.45") << 123.45 << "123.5  ";
        // The limit of 10000 applies to the balance before rounding: 9999.99 is below it and keeps
        // its decimal, although it rounds up to 10000.0.
        QTest::newRow("9999.99: one decimal, seven characters") << 9999.99 << "10000.0";
        QTest::newRow("10000.5: no decimals") << 10000.5 << "10001  ";
        // Seven is a minimum width only; nine digits are neither padded nor cut.
        QTest::newRow("a long one stays long") << 123456789.0 << "123456789";
    }

    void pointsText()
    {
        QFETCH(double, balance);
        QFETCH(QString, text);
        window()->setPointsText(balance);
        QCOMPARE(button("pb_score")->text(), text);
        // The popup has a points text of its own, which must agree with the button whenever the
        // popup opens.
        withPopup([&] { QCOMPARE(window()->taskDialog()->findChild<QPushButton *>("pb_score")->text(), text); });
    }

    void pushedUserRecordUpdatesPointsAccountAndPopup()
    {
        strc_userNotify record;
        record.balance = 321.0;
        record.resetDay = 4;
        userPackageVO package;
        package.packageType = 3;
        package.packageName = QStringLiteral("Pro");
        package.expireTime = QDateTime(QDate(2027, 3, 1), QTime(12, 0)).toMSecsSinceEpoch();
        record.userPackageVOList = { package };
        // The push client stores the record before it signals it.
        SystemConfig::instance()->setUserNotify(record);
        window()->slot_userNotify(record);
        QCOMPARE(button("pb_score")->text(), QStringLiteral("321.0  "));
        auto *account = window()->findChild<WAccountPage *>();
        QVERIFY(account->findChild<QLabel *>("lb_point")->text().contains(QLatin1String("321")));
        withPopup([this] {
            WTaskMainDlg *popup = window()->taskDialog();
            // A child is visible only while its window is shown, so this can be checked only
            // inside withPopup().
            QVERIFY(popup->findChild<QWidget *>("frame_member")->isVisible());
            QCOMPARE(popup->findChild<QLabel *>("lb_member")->text(), QStringLiteral("Pro"));
        });
    }

    void dragByTheTitleBand_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("moveTo");
        QTest::addColumn<bool>("moves");
        QTest::newRow("y 50: in the band") << QPoint(300, 50) << QPoint(330, 70) << true;
        QTest::newRow("y 95: below the band") << QPoint(300, 95) << QPoint(330, 97) << false;
        // A press in the band is not enough: the pointer must still be in the band when it moves,
        // so y 120 drags nothing.
        QTest::newRow("moved out of the band") << QPoint(300, 50) << QPoint(330, 120) << false;
    }

    void dragByTheTitleBand()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, moveTo);
        QFETCH(bool, moves);
        window()->show();
        window()->move(100, 100);
        const QPoint before = window()->pos();
        mouse(QEvent::MouseButtonPress, press);
        mouse(QEvent::MouseMove, moveTo);
        // In the first row the pointer goes from (300, 50) to (330, 70), so the window shifts by
        // (30, 20).
        QCOMPARE(window()->pos(), moves ? before + (moveTo - press) : before);
        mouse(QEvent::MouseButtonRelease, moveTo);
        // After the release no move drags.
        const QPoint released = window()->pos();
        // This move is in the band and still carries the left button, so only the window's own
        // note of the release can stop the drag.
        mouse(QEvent::MouseMove, QPoint(200, 40));
        QCOMPARE(window()->pos(), released);
    }

    void pressOutsideThePopupClosesIt()
    {
        window()->show();
        WTaskMainDlg *popup = window()->taskDialog();
        withPopup([&] {
            QVERIFY(popup->isVisible());
            // A window of its own, placed under the points button.
            QVERIFY(popup->isWindow());
            const QPoint score = button("pb_score")->pos();
            // The popup starts 65 percent of its width to the left of the button and 42 pixels
            // below the button's top: a popup 200 wide begins 130 to the left.
            const QPoint at(score.x() - int(0.65 * popup->width()), score.y() + 32 + 10);
            QCOMPARE(popup->pos(), window()->mapToGlobal(at));
            // This point lies over the popup but is sent to the window, which must recognise the
            // popup's area and leave it open.
            const QPoint inside = at + QPoint(popup->width() / 2, popup->height() / 2);
            mouse(QEvent::MouseButtonPress, inside);
            mouse(QEvent::MouseButtonRelease, inside);
            QVERIFY(popup->isVisible());
            // Far from the popup, so the window closes it. withPopup() then finds it hidden and
            // does not end it a second time.
            mouse(QEvent::MouseButtonPress, QPoint(60, 400));
            mouse(QEvent::MouseButtonRelease, QPoint(60, 400));
            QVERIFY(popup->isHidden());
        });
        // A real popup: a press that the window system delivers anywhere
        // outside it, on a page of the window too, closes it.
        withPopup([&] {
            QCOMPARE(popup->windowType(), Qt::Popup);
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            const QPoint onPage
                = window()->homePage()->mapTo(window(), window()->homePage()->rect().bottomLeft()) + QPoint(20, -20);
            // Goes through the window handle and so through Qt's popup handling, unlike mouse(),
            // which calls the window directly. The point is therefore given in window coordinates.
            QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {}, onPage);
            QTRY_VERIFY(popup->isHidden());
        });
        // Hovering over the points button opens it too.
        bool opened = false;
        answerWhenShown(popup, [&] {
            opened = true;
            popup->done(0);
        });
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button("pb_score"), &enter);
        // The popup may open only after the Enter event has returned, so the flag is awaited.
        QVERIFY(QTest::qWaitFor([&] { return opened; }));
    }

    // Closing from a nested page must not be remembered: the next showing starts at the home page
    // with the first entry selected, whatever was chosen before.
    void closeAndReopenShowsAllFunctions()
    {
        window()->showWindow(0);
        QTest::mouseClick(window()->findChild<QPushButton *>("pb_tools"), Qt::LeftButton);
        QCOMPARE(selectedName(), QStringLiteral("pb_tools"));
        window()->openPage(SettingPage_VoiceLibrary);
        QCOMPARE(stack()->currentIndex(), int(WSettingMainUi::VoicePage));
        QTest::mouseClick(button("pb_close"), Qt::LeftButton);
        QVERIFY(window()->isHidden());
        window()->showWindow(0);
        QCOMPARE(stack()->currentIndex(), int(WSettingMainUi::HomePage));
        QCOMPARE(selectedName(), QStringLiteral("pb_total"));
        QCOMPARE(home()->currentPage()->objectName(), QStringLiteral("total_page"));
    }

    void openPageTabs_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<int>("tab");
        // The tab is the number the window passes on to the AI page; -1 in the last row means that
        // no tab is asked for.
        QTest::newRow("chat library") << int(SettingPage_ChatLibrary) << int(WSettingMainUi::ChatPage) << true << 9;
        QTest::newRow("voice translation")
            << int(SettingPage_VoiceTranslation) << int(WSettingMainUi::VoicePage) << false << 1;
        QTest::newRow("voice library") << int(SettingPage_VoiceLibrary) << int(WSettingMainUi::VoicePage) << false << 2;
        QTest::newRow("any other value only shows") << 7 << int(WSettingMainUi::HomePage) << false << -1;
    }

    void openPageTabs()
    {
        QFETCH(int, pageType);
        QFETCH(int, page);
        QFETCH(bool, chat);
        QFETCH(int, tab);
        window()->openPage(pageType);
        QVERIFY(window()->isVisible());
        QCOMPARE(stack()->currentIndex(), page);
        const QList<int> expected = tab < 0 ? QList<int>() : QList<int> { tab };
        // init() emptied both lists, so the page must have been told its tab exactly once. The row
        // with the value 7 opens no AI page itself and reads the voice page, which an earlier case
        // or row must have built.
        QCOMPARE(chat ? m_chat->tabs : m_voice->tabs, expected);
        // Back from the page: the home page as it was.
        emit(chat ? m_chat->sig_chatBotBack() : m_voice->sig_soundBack());
        QCOMPARE(stack()->currentIndex(), int(WSettingMainUi::HomePage));
    }

    // The first request from the chat entry opens tab 9, the second leaves the page at the tab it
    // has. Each one refreshes the page.
    void aiSetupOpensTheLibraryOnlyTheFirstTime()
    {
        window()->showWindow(0);
        emit home()->sig_robot_clicked(true);
        QCOMPARE(stack()->currentIndex(), int(WSettingMainUi::ChatPage));
        emit m_chat->sig_chatBotBack();
        emit home()->sig_robot_clicked(true);
        QCOMPARE(m_chat->tabs, QList<int> { 9 });
        // The refresh counters are never reset, so these totals hold only while no earlier case
        // makes the window refresh an AI page.
        QCOMPARE(m_chat->refreshes, 2);
        emit home()->sig_robot_clicked(false);
        QCOMPARE(stack()->currentIndex(), int(WSettingMainUi::VoicePage));
        QCOMPARE(m_voice->refreshes, 1);
    }

    void browserEntriesKeepTheSelection_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("invite");
        QTest::addColumn<QString>("help");
        QTest::addColumn<bool>("browserStarts");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("toast");
        QTest::newRow("Refer & Earn") << "pb_gift"
                                      << "https://site.test/invite?a=1"
                                      << "" << true << "https://site.test/invite?a=1"
                                      << "";
        QTest::newRow("Support") << "pb_support"
                                 << ""
                                 << "http://site.test/help" << true << "http://site.test/help"
                                 << "";
        // A browser that fails to start still counts as asked, so the address is recorded, and the
        // toast repeats it for the user.
        QTest::newRow("Refer & Earn, no browser")
            << "pb_gift"
            << "https://site.test/invite?a=1"
            << "" << false << "https://site.test/invite?a=1"
            << "The page could not be opened in a web browser: https://site.test/invite?a=1";
        QTest::newRow("Support, no browser") << "pb_support"
                                             << ""
                                             << "http://site.test/help" << false << "http://site.test/help"
                                             << "The page could not be opened in a web browser: http://site.test/help";
        // An empty address never reaches the opener and has a toast of its own, which asks the
        // user to try again later.
        QTest::newRow("no address") << "pb_support"
                                    << ""
                                    << "" << true << ""
                                    << "The address of this page is not known yet. Please try again later.";
        // An address that is not a web page is turned down before the opener sees it, even though
        // the opener would have succeeded.
        QTest::newRow("not a web page") << "pb_gift"
                                        << "file:///etc/passwd"
                                        << "" << true << ""
                                        << "The page could not be opened in a web browser: file:///etc/passwd";
    }

    void browserEntriesKeepTheSelection()
    {
        QFETCH(QString, entry);
        QFETCH(QString, invite);
        QFETCH(QString, help);
        QFETCH(bool, browserStarts);
        QFETCH(QString, opened);
        QFETCH(QString, toast);
        RecordingUrlOpener opener;
        opener.succeed = browserStarts;
        SystemConfig::instance()->setWebPageUrls(QString(), invite, help);
        window()->showWindow(0);
        // Selects an entry other than the default, so the checks at the end can tell that the
        // browser entry left the selection alone.
        QTest::mouseClick(window()->findChild<QPushButton *>("pb_contact"), Qt::LeftButton);
        // Tips hang on the shared window, so older ones are deleted first and only the toasts of
        // this click are compared.
        qDeleteAll(window()->findChildren<WTip *>());
        // The refusal also logs a warning. It has to be announced before the click, and the case
        // fails if the warning does not come.
        if (invite.startsWith(QLatin1String("file:")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not opening a page")));
        QTest::mouseClick(window()->findChild<QPushButton *>(entry), Qt::LeftButton);
        QCOMPARE(opener.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(opened) });
        QStringList toasts;
        for (WTip *tip : window()->findChildren<WTip *>())
            toasts << tip->text();
        QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList { toast });
        qDeleteAll(window()->findChildren<WTip *>());
        QCOMPARE(selectedName(), QStringLiteral("pb_contact"));
        QCOMPARE(home()->currentPage()->objectName(), QStringLiteral("contact_page"));
    }

    void accountEntryAsksUntilAnswered()
    {
        QVERIFY(home()->userInfoReceived()); // the first showing's reply
        QTest::mouseClick(window()->findChild<QPushButton *>("pb_account"), Qt::LeftButton);
        QCOMPARE(home()->currentPage()->objectName(), QStringLiteral("account_widget"));
        // The window is not shown in this case, because a showing asks for the user by itself. The
        // marker makes sure that a request sent by the click would have been counted by now.
        drainRequests();
        QCOMPARE(m_fixture.server.requestCount(QStringLiteral("/api/setting/getUserInfo")), 0);
    }

    void subscribeAndTopUpOpenTheRechargeDialog()
    {
        window()->showWindow(0);
        // The first opening builds the one dialog the later ones reuse.
        answerWhenShown([] { return QApplication::activeModalWidget(); },
                        [](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
        // The dialog does not exist before this click, so the answer above looks for the active
        // modal widget; later answers can name the dialog.
        QTest::mouseClick(button("pb_nember"), Qt::LeftButton);
        auto *recharge = static_cast<RecordingRecharge *>(window()->rechargeDialog());
        QVERIFY(recharge);
        QCOMPARE(m_recharges.size(), 1);
        // Forgets the first opening, so the list compared below covers only the openings that
        // reuse the dialog.
        recharge->pages.clear();
        for (const char *name : { "pb_nember", "pb_member2" }) {
            answerWhenShown(recharge, [recharge] { recharge->reject(); });
            QTest::mouseClick(button(name), Qt::LeftButton);
        }
        answerWhenShown(recharge, [recharge] { recharge->reject(); });
        // The value 1 opens the dialog at the points page; the value 2 opens nothing. One arranged
        // answer is therefore enough, and the list ends with a single true.
        window()->slot_recTask(1);
        window()->slot_recTask(2);
        QCOMPARE(recharge->pages, (QList<bool> { false, false, true }));
        QCOMPARE(m_recharges.size(), 1);
    }

    void languageSwitchRebuildsTheRechargeDialog()
    {
        window()->showWindow(0);
        auto *old = static_cast<RecordingRecharge *>(window()->rechargeDialog());
        QVERIFY(old); // opened by the case before
        QSignalSpy gone(old, &QObject::destroyed);
        const int built = m_recharges.size();
        window()->rebuildRechargeUi();
        // The old dialog is gone by the time the call returns, without any event processing, so
        // the pointer to it must not be used from here on.
        QCOMPARE(gone.count(), 1);
        QVERIFY(!window()->rechargeDialog());
        // During the wait, Subscribe does nothing.
        QTest::mouseClick(button("pb_nember"), Qt::LeftButton);
        QVERIFY(!window()->rechargeDialog());
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/api/account/getUserTask")));
        // Recharging is available again only after the rebuild delay, which initTestCase() set to
        // 10 ms.
        QVERIFY(QTest::qWaitFor([this] { return window()->isRechargeAvailable(); }));
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/api/config/getPackageConfig/group")));
        // Then the next opening builds a new one, in the language of now.
        answerWhenShown([] { return QApplication::activeModalWidget(); },
                        [](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
        QTest::mouseClick(button("pb_nember"), Qt::LeftButton);
        QCOMPARE(m_recharges.size(), built + 1);
        QVERIFY(window()->rechargeDialog());
    }

    // Needs a window that has not received any fee lines yet; an earlier case that loaded them
    // would break the first check.
    void pointDetailsAsksWhileNothingIsKept()
    {
        QVERIFY(home()->feeList().isEmpty());
        bool shown = false;
        answerWhenShown([] { return QApplication::activeModalWidget(); },
                        [&shown](QWidget *dialog) {
                            shown = true;
                            static_cast<QDialog *>(dialog)->reject();
                        });
        QTest::mouseClick(window()->findChild<QPushButton *>("pb_money"), Qt::LeftButton);
        QVERIFY(shown);
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/api/config/pointCostList")));
        // The dialog was shown without lines while the request was under way. Its reply is awaited
        // here, because settled() follows only the user requests.
        QVERIFY(QTest::qWaitFor([this] { return !home()->feeList().isEmpty(); }));
    }
};

VORNELLE_TEST_MAIN_GUI(TestWSettingMainUi)
#include "tst_wsettingmainui.moc"
