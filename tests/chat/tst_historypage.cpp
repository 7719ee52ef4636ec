#include "chatfixture.h"
#include "historylistmodel.h"
#include "testmain.h"
#include "wconformwidget.h"
#include "whistorypage.h"
#include "wpagectlwidget.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The saved chat list: its cells, searching and paging against the stand-in,
// opening a chat and deleting one.
class TestHistoryPage : public QObject
{
    Q_OBJECT

    ChatFixture f;
    std::unique_ptr<WHistoryPage> m_page;

    static strc_ChatHistory record(int id, const QString &synopsis = QString())
    {
        strc_ChatHistory chat;
        chat.id = id;
        chat.chatName = QStringLiteral("Name");
        chat.templateName = QStringLiteral("Tutor");
        chat.updateTime = QStringLiteral("2024-06-01 08:00:00");
        chat.synopsis = synopsis;
        return chat;
    }

    // Reads the names from the page's records, not from the table's cells, so they come without
    // the leading space the model puts in front.
    QStringList shownNames() const
    {
        QStringList names;
        for (const strc_ChatHistory &chat : m_page->records())
            names << chat.chatName;
        return names;
    }

    // Needs at least one list request since init() cleared them, because last() has nothing to
    // give on an empty list.
    QJsonObject lastListRequest() const
    {
        return f.server.requests(QStringLiteral("/api/chatbot/getChatbotHistoryList")).last().jsonObject();
    }

    QLineEdit *searchBox() const { return m_page->findChild<QLineEdit *>(QStringLiteral("lineEdit")); }

private slots:
    void initTestCase()
    {
        QVERIFY(f.start());
        m_page = std::make_unique<WHistoryPage>();
        m_page->show();
    }

    void cleanupTestCase()
    {
        // The page goes first, while the server it talks to is still running.
        m_page.reset();
        f.stop();
    }

    void init()
    {
        searchBox()->clear();
        // Loads the list with the search box already empty. The requests are cleared only after
        // this, so that this one is not counted in the test.
        m_page->slot_changePage(1);
        f.server.clearRequests();
        f.server.clearScripts();
    }

    // A toast left over from one test would otherwise turn up in the list the next one compares.
    void cleanup() { ChatFixture::takeToasts(m_page.get()); }

    void cellTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("synopsis");
        QTest::addColumn<QString>("idCell");
        QTest::addColumn<QString>("synopsisCell");
        // An id below 10 gets six spaces in front and a larger one five: 9 and 10 both come out
        // seven characters wide, 300 eight.
        QTest::newRow("id 1") << 1 << QStringLiteral("short") << QStringLiteral("      1") << QStringLiteral(" short");
        QTest::newRow("id 9") << 9 << QString() << QStringLiteral("      9") << QStringLiteral(" ");
        QTest::newRow("id 10") << 10 << QString() << QStringLiteral("     10") << QStringLiteral(" ");
        // Up to 10 characters are shown whole behind a leading space. A longer text keeps its
        // first 8 and gets "...", so 11 characters become 8 and the dots.
        QTest::newRow("10 characters whole")
            << 300 << QStringLiteral("0123456789") << QStringLiteral("     300") << QStringLiteral(" 0123456789");
        QTest::newRow("11 characters cut")
            << 300 << QStringLiteral("0123456789A") << QStringLiteral("     300") << QStringLiteral(" 01234567...");
        QTest::newRow("chinese cut") << 5 << QString::fromUtf8("今天我们讨论了旅行计划和预算")
                                     << QStringLiteral("      5") << QString::fromUtf8(" 今天我们讨论了旅...");
        // The emoji takes two UTF-16 units, the 8th and the 9th, which makes the text 12 units
        // long. A cut after 8 would keep half of it, so only the 7 digits before it stay.
        QTest::newRow("no half character")
            << 5 << QString::fromUtf8("1234567😀890") << QStringLiteral("      5") << QStringLiteral(" 1234567...");
    }

    void cellTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, synopsis);
        QFETCH(QString, idCell);
        QFETCH(QString, synopsisCell);
        historyListModel model;
        model.setHistoryList({ record(id, synopsis) });
        QCOMPARE(model.columnCount(), 6);
        QCOMPARE(model.data(model.index(0, 0)).toString(), idCell);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral(" Name"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral(" Tutor"));
        QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral(" 2024-06-01 08:00:00"));
        QCOMPARE(model.data(model.index(0, 4)).toString(), synopsisCell);
        // The actions column has a header but no text. The other two checks cover a role other
        // than display and a row past the single record; both give an invalid value.
        QVERIFY(!model.data(model.index(0, 5)).isValid());
        QVERIFY(!model.data(model.index(0, 1), Qt::EditRole).isValid());
        QVERIFY(!model.data(model.index(1, 1)).isValid());
    }

    void headers()
    {
        historyListModel model;
        const QStringList expected { QStringLiteral("     ID"),       QStringLiteral(" Chat Name"),
                                     QStringLiteral(" Bot Template"), QStringLiteral(" Date and Time"),
                                     QStringLiteral(" Synopsis"),     QStringLiteral(" Actions") };
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(model.headerData(i, Qt::Horizontal).toString(), expected.at(i));
        QVERIFY(!model.headerData(6, Qt::Horizontal).isValid());
    }

    void pagesOfTen()
    {
        QCOMPARE(m_page->records().size(), 10);
        // 18 chats at 10 to a page make 2 pages, the second with 18 - 10 = 8 rows.
        QCOMPARE(m_page->total(), 18);
        QCOMPARE(m_page->pages(), 2);
        auto *pager = m_page->findChild<WPageCtlWidget *>(QStringLiteral("widget"));
        QCOMPARE(pager->pageCount(), 2);
        // Emitting the pager's own signal stands in for a click on it, so this also covers the
        // connection between pager and page.
        emit pager->sig_changePage(2);
        QCOMPARE(m_page->currentPage(), 2);
        QCOMPARE(m_page->records().size(), 8);
        QCOMPARE(lastListRequest().value(QStringLiteral("pageSize")).toInt(), 10);
    }

    void searchKeepsThePageNumber()
    {
        m_page->slot_changePage(2);
        QTest::keyClicks(searchBox(), QStringLiteral("Chat 1"));
        QTest::keyClick(searchBox(), Qt::Key_Return);
        const QJsonObject body = lastListRequest();
        QCOMPARE(body.value(QStringLiteral("searchText")).toString(), QStringLiteral("Chat 1"));
        QCOMPARE(body.value(QStringLiteral("pageNo")).toInt(), 2);
        QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pb_search")), Qt::LeftButton);
        // The three requests are the page change, the Return key and the search button.
        QCOMPARE(f.server.requestCount(QStringLiteral("/api/chatbot/getChatbotHistoryList")), 3);
    }

    void failedListKeepsTheRows()
    {
        const QStringList before = shownNames();
        f.server.scriptReply(QStringLiteral("/api/chatbot/getChatbotHistoryList"),
                             StandinReply::failure(500, QStringLiteral("Service busy")));
        m_page->on_pb_search_clicked();
        QCOMPARE(ChatFixture::takeToasts(m_page.get()), QStringList { QStringLiteral("Service busy") });
        QCOMPARE(shownNames(), before);
    }

    void openHandsTheConversationToTheShell()
    {
        // The first argument picks the action, 0 to open and 1 to delete; the second is the row.
        m_page->operateRow(0, 2);
        QCOMPARE(f.navigator.conversations, QStringList { m_page->records().at(2).conversationId });
        // A row that is not there does nothing.
        m_page->operateRow(0, 40);
        m_page->operateRow(1, -1);
        QCOMPARE(f.navigator.conversations.size(), 1);
        QVERIFY(!m_page->confirm()->isVisible());
    }

    void deleteAfterSure()
    {
        // A copy, because the records are loaded anew once the chat is deleted.
        const strc_ChatHistory victim = m_page->records().first();
        m_page->operateRow(1, 0);
        QVERIFY(m_page->confirm()->isVisible());
        QTest::mouseClick(m_page->confirm()->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
        const QJsonArray ids = f.server.requests(QStringLiteral("/api/chatbot/deleteChatHistory"))
                                   .last()
                                   .jsonObject()
                                   .value(QStringLiteral("idList"))
                                   .toArray();
        QCOMPARE(ids, QJsonArray { victim.id });
        // The list is asked for again and no longer holds it.
        QCOMPARE(f.server.requestCount(QStringLiteral("/api/chatbot/getChatbotHistoryList")), 1);
        QVERIFY(!shownNames().contains(victim.chatName));
        // One less than the 18 that pagesOfTen() expects, so that test has to stay above this one:
        // Qt Test runs the slots in the order they are declared.
        QCOMPARE(m_page->total(), 17);
    }

    void cancelSendsNothing()
    {
        m_page->operateRow(1, 0);
        QTest::mouseClick(m_page->confirm()->findChild<QPushButton *>(QStringLiteral("pb_cancel")), Qt::LeftButton);
        QVERIFY(!m_page->confirm()->isVisible());
        QCOMPARE(f.server.requestCount(QStringLiteral("/api/chatbot/deleteChatHistory")), 0);
    }

    void refusedDeleteKeepsTheRow()
    {
        const QStringList before = shownNames();
        f.server.scriptReply(QStringLiteral("/api/chatbot/deleteChatHistory"),
                             StandinReply::failure(403, QStringLiteral("This chat cannot be deleted")));
        m_page->operateRow(1, 0);
        QTest::mouseClick(m_page->confirm()->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
        QCOMPARE(ChatFixture::takeToasts(m_page.get()), QStringList { QStringLiteral("This chat cannot be deleted") });
        QCOMPARE(shownNames(), before);
        // No reload follows a refusal, so the row is still there because it was never taken out,
        // not because a fresh list brought it back.
        QCOMPARE(f.server.requestCount(QStringLiteral("/api/chatbot/getChatbotHistoryList")), 0);
    }
};

VORNELLE_TEST_MAIN_GUI(TestHistoryPage)
#include "tst_historypage.moc"
