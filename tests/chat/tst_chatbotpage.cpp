#include "chatfixture.h"
#include "navig_type.h"
#include "robotchatmainui.h"
#include "testmain.h"
#include "wchatbotmainui.h"
#include "wconformdlg.h"
#include "whistorypage.h"
#include "windowregistry.h"
#include "wlabelbutton.h"
#include "wlibarary.h"
#include "wlibmodelwidget.h"
#include "wnavbarbutton.h"
#include "wpagectlwidget.h"

#include <QSettings>
#include <QStackedWidget>
#include <QtTest>

// The Chat AI page shown alone: its tabs, the type filter, the template cards
// and loading a template into the chat window, open or hidden.
class TestChatBotPage : public QObject
{
    Q_OBJECT

    ChatFixture f;
    // Destroyed by hand in cleanupTestCase, while the windows and the service still exist.
    std::unique_ptr<WChatBotMainUI> m_page;

    static const QString kList;
    static const QString kTypes;

    WLibarary *library() const { return m_page->library(); }
    // Usable only between createWindows() in initTestCase and clear() in cleanupTestCase; callers
    // use the pointer unchecked.
    RobotChatMainUI *chatWindow() const { return WindowRegistry::instance().find<RobotChatMainUI>(); }
    WRobotChat *chat() const { return chatWindow()->chatPanel(); }

    // Needs at least one logged list request, because last() must not be called on an empty list.
    // Tests wait for one first.
    QJsonObject lastListRequest() const { return f.server.requests(kList).last().jsonObject(); }

    // Clicks a card and answers the question.
    void loadCard(int index, int answer)
    {
        // The answer is arranged before the click, because a modal dialog can keep the click from
        // returning until it is closed. Here 1 accepts and 0 cancels. The index counts from zero,
        // so on the first page index 4 is template 5.
        answerWhenShown([this] { return library()->confirm(); },
                        [answer](QWidget *dialog) { static_cast<WConformDlg *>(dialog)->done(answer); });
        QTest::mouseClick(library()->cards().at(index), Qt::LeftButton);
    }

    static int storedModel()
    {
        // What the file says, not what the store holds in memory.
        QSettings file(TestEnvironment::configFolder() + QStringLiteral("/system.ini"), QSettings::IniFormat);
        // A missing key reads as 0, a value no test expects from here, so it cannot pass for a
        // stored template.
        return file.value(QStringLiteral("Robot/model")).toInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.start());
        // The factory has to be registered before createWindows() can build the window.
        WindowRegistry::instance().addWindow(Navig_AIChat, [] { return new RobotChatMainUI; });
        WindowRegistry::instance().createWindows();
        // Stored before the page exists, so that its first load marks template 3, which
        // cardsShowThePageAndTheStoredTemplate relies on.
        SystemConfig::instance()->setRobotModel(3);
        // Reset ahead of the constructor, so the first test can expect a count of exactly 1.
        WChatBotMainUI::resetRefreshCount();
        m_page = std::make_unique<WChatBotMainUI>();
        m_page->show();
        QTRY_COMPARE(library()->total(), 27);
    }

    void cleanupTestCase()
    {
        m_page.reset();
        WindowRegistry::instance().clear();
        f.stop();
    }

    void cleanup()
    {
        if (chatWindow()->isVisible()) {
            chat()->markSaved();
            chatWindow()->close();
        }
        // The bot has to stop before the logs are emptied, or its last messages would be counted
        // in the next test. The short wait after it gives late arrivals time to come in.
        QTRY_VERIFY(!ChatFixture::bot()->isRunning());
        QTest::qWait(50);
        f.server.clearRequests();
        f.server.clearWsMessages();
    }

    void typeFilterIsAskedOnceAfterTheFirstRefresh()
    {
        // Depends on the state straight from initTestCase: one refresh and no type request, so
        // this test has to run first.
        QCOMPARE(WChatBotMainUI::refreshCount(), 1);
        QCOMPARE(f.server.requestCount(kTypes), 0);
        m_page->setCurrentTab(WChatBotMainUI::kLibraryTab);
        QTRY_COMPARE(f.server.requestCount(kTypes), 1);
        m_page->setCurrentTab(WChatBotMainUI::kLibraryTab);
        m_page->on_pb_lib_clicked();
        // Gives an unwanted second request time to arrive; compared at once, the count could pass
        // too early.
        QTest::qWait(50);
        QCOMPARE(f.server.requestCount(kTypes), 1);
        // A language change of the library asks again.
        QEvent change(QEvent::LanguageChange);
        // sendEvent handles the event before it returns, so an event on the stack is fine here.
        QCoreApplication::sendEvent(library(), &change);
        QTRY_COMPARE(f.server.requestCount(kTypes), 2);
    }

    void filterBarHasAllTemplatesThenTheTypes()
    {
        // Uses the buttons filled by the type request of the test before. Joining id and text lets
        // one comparison cover order, ids and labels.
        QStringList labels;
        for (WLabelButton *button : m_page->typeButtons())
            labels << QString::number(button->id()) + QLatin1Char(':') + button->text();
        QCOMPARE(labels,
                 (QStringList { QStringLiteral("-1:All templates"), QStringLiteral("1:Work"), QStringLiteral("2:Study"),
                                QStringLiteral("3:Life"), QStringLiteral("4:Entertainment") }));
        QCOMPARE(m_page->currentTypeButton(), m_page->allTemplatesButton());
    }

    void typeButtonsFilterTheLibrary()
    {
        library()->refresh();
        QTRY_VERIFY(!f.server.requests(kList).isEmpty());
        // Every type: no type key.
        QVERIFY(!lastListRequest().contains(QStringLiteral("type")));
        // Leaves page 1 first, so the filtered request below can show that choosing a type keeps
        // the page number: it asks for type 2 and page 2.
        emit library()->pager()->sig_changePage(2);
        QTRY_COMPARE(library()->currentPage(), 2);
        f.server.clearRequests();

        // Index 0 is the button for all templates and index 1 is Work, so index 2 is Study with id
        // 2.
        WLabelButton *study = m_page->typeButtons().at(2);
        QTest::mouseClick(study, Qt::LeftButton);
        QTRY_COMPARE(f.server.requestCount(kList), 1);
        QCOMPARE(lastListRequest().value(QStringLiteral("type")).toInt(), 2);
        QCOMPARE(lastListRequest().value(QStringLiteral("pageNo")).toInt(), 2);
        QCOMPARE(m_page->currentTypeButton(), study);
        // A click on the type already chosen must send nothing, so the count stays at 1.
        QTest::mouseClick(study, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(f.server.requestCount(kList), 1);

        // Back to every type for the tests after.
        QTest::mouseClick(m_page->allTemplatesButton(), Qt::LeftButton);
        QTRY_COMPARE(library()->total(), 27);
        QTRY_COMPARE(f.server.requestCount(kList), 2);
        QTest::qWait(30);
        // Later tests expect cards 1 to 6 in the cells, so the library has to end on page 1.
        emit library()->pager()->sig_changePage(1);
        QTRY_COMPARE(library()->currentPage(), 1);
        QTRY_COMPARE(library()->total(), 27);
    }

    void cardsShowThePageAndTheStoredTemplate()
    {
        const QVector<WLibModelWidget *> cards = library()->cards();
        QCOMPARE(cards.size(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(cards.at(i)->id(), i + 1);
        // Cell 2 holds id 3, the template stored in initTestCase.
        QCOMPARE(library()->selectedCard(), cards.at(2));
        QVERIFY(cards.at(2)->isSelected());
        QVERIFY(!cards.at(0)->isSelected());
    }

    void modelZeroSelectsTheFirstCard()
    {
        SystemConfig::instance()->setRobotModel(0);
        library()->refresh();
        // A stored 0 is replaced by the first card's id during the refresh, in memory and in the
        // file. Template 1 stays stored for the tests that follow.
        QTRY_COMPARE(SystemConfig::instance()->getRobotModel(), 1);
        QVERIFY(library()->cards().at(0)->isSelected());
        QCOMPARE(storedModel(), 1);
    }

    void aShortPageHidesTheRestAndKeepsTheCells()
    {
        library()->slot_page_change(5); // templates 25-27
        QTRY_COMPARE(library()->currentPage(), 5);
        const QVector<WLibModelWidget *> cards = library()->cards();
        // Four full pages of 6 take 24 of the 27 templates, which leaves 3 here: cells 0 to 2 are
        // shown and cell 3 is the first hidden one.
        QCOMPARE(cards.at(2)->isVisible(), true);
        QCOMPARE(cards.at(3)->isVisible(), false);
        // A hidden card that retains its size keeps its place in the layout, so the visible ones
        // do not move.
        QVERIFY(cards.at(3)->sizePolicy().retainSizeWhenHidden());
        // The stored template is not on this page: nothing is selected.
        for (WLibModelWidget *card : cards.mid(0, 3))
            QVERIFY(!card->isSelected());
        library()->slot_page_change(1);
        QTRY_COMPARE(library()->currentPage(), 1);
    }

    void cancelChangesNothing()
    {
        // Read now instead of written as a number, since earlier tests decide what is stored.
        const int before = SystemConfig::instance()->getRobotModel();
        loadCard(4, 0);
        QCOMPARE(SystemConfig::instance()->getRobotModel(), before);
        QVERIFY(!library()->cards().at(4)->isSelected());
    }

    void loadingWhileTheChatIsOpenRestartsIt()
    {
        chatWindow()->openFromNavigation(Navig_AIChat);
        // Waits for the first greeting before the log is cleared, so that the START found below
        // belongs to the restart.
        QTRY_VERIFY(chat()->link() == WRobotChat::Link::Up && ChatFixture::texts(chat(), ChatItem_Robot).size() == 1);
        f.server.clearWsMessages();

        loadCard(4, 1);
        QCOMPARE(SystemConfig::instance()->getRobotModel(), 5);
        QCOMPARE(storedModel(), 5);
        QVERIFY(library()->cards().at(4)->isSelected());
        QVERIFY(f.server.waitForWsMessage(QLatin1String(ChatFixture::kChat), "\"type\":\"START\""));
        const QList<QJsonObject> sent = f.chatMessages();
        QStringList types;
        for (const QJsonObject &message : sent)
            types << message.value(QStringLiteral("type")).toString();
        // indexOf gives -1 for a missing entry, which would pass the order check below, so the
        // presence of FINISH is tested first.
        QVERIFY(types.indexOf(QStringLiteral("FINISH")) >= 0);
        QVERIFY(types.indexOf(QStringLiteral("FINISH")) < types.indexOf(QStringLiteral("START")));
        QCOMPARE(sent.at(types.indexOf(QStringLiteral("START"))).value(QStringLiteral("templateId")).toInt(), 5);
        // Emptied, then a time row and the new template's greeting.
        QTRY_COMPARE(ChatFixture::kinds(chat()), (QList<int> { ChatItem_Time, ChatItem_Robot }));
        QCOMPARE(ChatFixture::texts(chat(), ChatItem_Robot),
                 QStringList { QStringLiteral("Hello! I am your Grammar Coach 1. How can I help?") });

        // The same card again stores the same id and restarts nothing.
        f.server.clearWsMessages();
        loadCard(4, 1);
        QTest::qWait(50);
        QCOMPARE(f.chatTypes().contains(QStringLiteral("START")), false);
    }

    void loadingWhileTheChatIsHiddenOnlyStores()
    {
        // Relies on cleanup having closed the window that the test before opened.
        QVERIFY(!chatWindow()->isVisible());
        loadCard(1, 1);
        QCOMPARE(SystemConfig::instance()->getRobotModel(), 2);
        // The wait gives a wrongly started chat time to show up in the log before its absence is
        // checked.
        QTest::qWait(50);
        QCOMPARE(f.server.wsMessages(QLatin1String(ChatFixture::kChat)).size(), 0);
        QVERIFY(!ChatFixture::bot()->isRunning());
    }

    void tabs()
    {
        // Looked up by object name, so a renamed widget gives a null pointer here.
        auto *stack = m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *bar = m_page->findChild<QWidget *>(QStringLiteral("frame_2"));
        auto *lib = m_page->findChild<WNavbarButton *>(QStringLiteral("pb_lib"));
        auto *history = m_page->findChild<WNavbarButton *>(QStringLiteral("pb_history"));
        QTest::mouseClick(history, Qt::LeftButton);
        QCOMPARE(stack->currentWidget(), m_page->historyPage());
        QVERIFY(!bar->isVisible());
        QVERIFY(history->isSelected() && !lib->isSelected());
        QCOMPARE(f.server.requestCount(QStringLiteral("/api/chatbot/getChatbotHistoryList")), 1);
        // Marking the library tab reloads it but leaves the page shown.
        m_page->setCurrentTab(WChatBotMainUI::kLibraryTab);
        QCOMPARE(stack->currentWidget(), m_page->historyPage());
        QVERIFY(lib->isSelected() && !history->isSelected());
        // A click on the button also switches the page, which setCurrentTab alone did not do.
        QTest::mouseClick(lib, Qt::LeftButton);
        QCOMPARE(stack->currentWidget(), library());
        QVERIFY(bar->isVisible());
    }

    void backArrowAsksToLeave()
    {
        QSignalSpy back(m_page.get(), &WChatBotMainUI::sig_chatBotBack);
        QTest::mouseClick(m_page->findChild<QWidget *>(QStringLiteral("pb_left")), Qt::LeftButton);
        QTest::mouseClick(m_page->findChild<QWidget *>(QStringLiteral("pb_left_icon")), Qt::LeftButton);
        // The arrow and its icon are separate widgets, and one click on each should add up to 2.
        QCOMPARE(back.count(), 2);
    }
};

// Static members of a class type that are not inline need their definition outside the class.
const QString TestChatBotPage::kList = QStringLiteral("/api/config/getChatbotTemplateList");
const QString TestChatBotPage::kTypes = QStringLiteral("/api/config/getChatbotTempTypeFilter");

VORNELLE_TEST_MAIN_GUI(TestChatBotPage)
#include "tst_chatbotpage.moc"
