#include "conversationid.h"
#include "fakepcmsink.h"
#include "recordfixture.h"
#include "rowbuttons.h"
#include "servicerequest.h"
#include "settinginterfacebussiness.h"
#include "standinfixture.h"
#include "streamingclients.h"
#include "requiredchild.h"
#include "testmain.h"
#include "toastcollector.h"
#include "translatehisitem.h"
#include "wconformwidget.h"
#include "whistorydiapage.h"
#include "wpagectlwidget.h"
#include "wtip.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString kList = QStringLiteral("/api/translate/getTransHistoryList");
// The spelling has to equal the path the page asks for, because counts, bodies and scripted
// replies are looked up by this string.
const QString kDelete = QStringLiteral("/api/translate/deletetTransHistory");

// One record as the list reply carries it. The name follows from the id, so row(901, id) is called
// "Record 901", and the conversation id is taken as given, whatever characters it holds.
QJsonObject row(int id, const QString &conversationId)
{
    return QJsonObject { { QStringLiteral("id"), id },
                         { QStringLiteral("conversationId"), conversationId },
                         { QStringLiteral("transName"), QStringLiteral("Record %1").arg(id) },
                         { QStringLiteral("transTypeName"), QStringLiteral("AI") } };
}

// A complete one-page answer: total follows the number of rows, while size, current and pages are
// fixed, so it suits at most ten rows.
StandinReply listOf(const QJsonArray &rows)
{
    return StandinReply::json(QJsonObject { { QStringLiteral("records"), rows },
                                            { QStringLiteral("total"), rows.size() },
                                            { QStringLiteral("size"), 10 },
                                            { QStringLiteral("current"), 1 },
                                            { QStringLiteral("pages"), 1 } });
}

} // namespace

// The history page against the stand-in: search and pages, the row buttons,
// and a confirmed delete whose local files go only with the service's record.
class TestWHistoryDiaPage : public QObject
{
    Q_OBJECT

private:
    // Has to stay above m_server, which binds to a member of it; members are initialized in the
    // order of their declaration.
    StandinFixture m_fixture;
    StandinServer &m_server = m_fixture.server;
    std::unique_ptr<WHistoryDiaPage> m_page;

    // Widgets are looked up by object name at each call, so renaming one in the page's form breaks
    // the tests that use it.
    template <typename T>
    T *child(const char *name) const
    {
        return requiredChild<T>(m_page.get(), name);
    }
    QTableView *table() const { return child<QTableView>("tableView"); }
    QLineEdit *search() const { return child<QLineEdit>("le_search"); }
    WConformWidget *confirm() const { return m_page->deleteConfirm(); }

    // Body of the newest list request. constLast needs at least one entry, so a request must have
    // arrived before this is called.
    QJsonObject lastList() const { return m_server.requests(kList).constLast().jsonObject(); }

    // Waits until a list request beyond `before` has been answered and shown.
    bool listed(int before, int rows)
    {
        // A request that has reached the server has not filled the table yet, hence the second
        // wait, of up to 5 seconds, on the row count.
        return m_server.waitForRequest(kList, before + 1)
            && QTest::qWaitFor([&] { return table()->model()->rowCount() == rows; }, 5000);
    }

    bool showFirstPage()
    {
        // Read before the click: a count taken afterwards could include the new request, and
        // listed would wait for one more that never comes.
        const int before = m_server.requestCount(kList);
        search()->clear();
        QTest::mouseClick(child<QPushButton>("pb_search"), Qt::LeftButton);
        return listed(before, 10);
    }

    // Press and release in button slice `button` of row's action cell.
    void clickRowButton(int row, int button)
    {
        // Column 2 holds the actions. Its cell is cut into two slices, 0 for view and 1 for
        // delete, and the click goes to the middle of one. visualRect gives viewport coordinates,
        // so the mouse events go to the viewport and not to the table.
        const QRect cell = table()->visualRect(table()->model()->index(row, 2));
        const QPoint at = RowButtons::hitSlice(cell, button, 2).center();
        QTest::mouseMove(table()->viewport(), at);
        QTest::mousePress(table()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(table()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    QStringList toasts() const { return ToastCollector::shown(m_page.get()); }

    // Asks through the row's delete slice and answers with pb_sure. The visibility check in
    // between shows that the question, and not the row button alone, starts the delete.
    void confirmDelete(int row)
    {
        clickRowButton(row, 1);
        QVERIFY(confirm()->isVisible());
        QTest::mouseClick(confirm()->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // Server and fake sink are in place before the page is built, so whatever the page does
        // from its constructor on meets them.
        QVERIFY(m_fixture.start());
        FakePcmSink::install();
        m_page = std::make_unique<WHistoryDiaPage>();
        // The clicks are computed from the table's geometry, so the page needs a fixed size and an
        // exposed window.
        m_page->resize(717, 573);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QCOMPARE(table()->model()->rowCount(), 0);
        QCOMPARE(m_server.requestCount(kList), 0); // nothing asked by itself
    }

    void cleanupTestCase()
    {
        // The page goes while the fake sink is still installed and the server still exists.
        m_page.reset();
        FakePcmSink::uninstall();
    }

    void cleanup()
    {
        m_server.clearScripts();
        // The time-out row of confirmedDelete lowers this to 1, which would otherwise hold for the
        // tests after it.
        ServiceRequest::setTimeout(10);
        // Both windows live as long as the page. One left open would upset the next test that
        // expects it hidden, as deleteButtonAsks does with the record window.
        confirm()->hide();
        m_page->recordWindow()->hide();
        // Tips hang on the page, which stays, so they are removed here to keep them out of the
        // next test.
        qDeleteAll(m_page->findChildren<WTip *>());
        QDir(ConversationId::dataFolder()).removeRecursively();
    }

    void headerAndCells()
    {
        QVERIFY(showFirstPage());
        QAbstractItemModel *model = table()->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Name"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral(" Translation Type"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" Actions"));
        // Header and cell texts start with one space, so the expected strings carry it too.
        // Comparing with records() ties table row 0 to list entry 0.
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral(" ") + m_page->records().at(0).transName);
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral(" ") + m_page->records().at(0).transTypeName);
        // The action cell has no display text, as its buttons are found by position, and a name
        // cell answers nothing for editing.
        QVERIFY(!model->index(0, 2).data().isValid());
        QVERIFY(!model->index(0, 0).data(Qt::EditRole).isValid());
        QCOMPARE(table()->verticalHeader()->sectionSize(0), 44);
        QCOMPARE(lastList().value("pageSize").toInt(), 10);
        QCOMPARE(lastList().value("pageNo").toInt(), 1);
        QCOMPARE(lastList().value("searchText").toString(), QString());
        auto *pager = child<WPageCtlWidget>("widget_page");
        // Fourteen records at ten a page make two pages: ten rows on the first and four on the
        // second.
        QCOMPARE(pager->pageCount(), 2);
        QCOMPARE(pager->totalEntries(), 14);
    }

    // A typed text counts for the page asked next; a search starts at page 1.
    void searchThenPageTwoThenSearchAgain()
    {
        QVERIFY(showFirstPage());
        int before = m_server.requestCount(kList);
        QTest::keyClicks(search(), QStringLiteral("sync"));
        // Emitting the pager's signal stands for choosing page 2. Return has not been pressed, so
        // the text can only come from the field itself.
        emit child<WPageCtlWidget>("widget_page")->sig_changePage(2);
        QVERIFY(m_server.waitForRequest(kList, before + 1));
        QCOMPARE(lastList().value("pageNo").toInt(), 2);
        QCOMPARE(lastList().value("searchText").toString(), QStringLiteral("sync"));
        QTRY_COMPARE(table()->model()->rowCount(), 0); // "sync" fills one page only

        // Return starts a new search, so the page number falls from 2 to 1 and the two matching
        // records appear.
        before = m_server.requestCount(kList);
        QTest::keyClick(search(), Qt::Key_Return);
        QVERIFY(listed(before, 2));
        QCOMPARE(lastList().value("pageNo").toInt(), 1);
        QCOMPARE(lastList().value("searchText").toString(), QStringLiteral("sync"));
        for (const strc_transHistory &record : m_page->records())
            QVERIFY(record.transName.contains(QStringLiteral("sync"), Qt::CaseInsensitive));

        // Clears the text again, so page 2 below holds the remaining 14 - 10 = 4 records.
        QVERIFY(showFirstPage());
        before = m_server.requestCount(kList);
        emit child<WPageCtlWidget>("widget_page")->sig_changePage(2);
        QVERIFY(listed(before, 4));
        QCOMPARE(lastList().value("pageNo").toInt(), 2);
    }

    // Every object a rule of the page's style sheet names, in the order of
    // the selector's descendant chain, is there: a rule for a name nothing
    // carries styles nothing.
    void styleRulesSelectExistingWidgets()
    {
        const QString sheet = m_page->styleSheet();
        // Captures the text before an opening brace and skips the body up to the closing one. Qt
        // style sheet rules do not nest, so that splits the sheet into rules.
        const QRegularExpression selectorBlock(QStringLiteral("([^{}]+)\\{[^}]*\\}"));
        const QRegularExpression idPart(QStringLiteral("#([A-Za-z_][A-Za-z0-9_]*)"));
        int chains = 0;
        for (auto rule = selectorBlock.globalMatch(sheet); rule.hasNext();) {
            // One rule may list several selectors. Each part between commas is a chain of its own
            // and starts from the page again.
            for (const QString &selector : rule.next().captured(1).split(QLatin1Char(','))) {
                QObject *scope = m_page.get();
                for (const QString &part : selector.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    const QRegularExpressionMatch id = idPart.match(part);
                    // A part without an id does not narrow the search. The page's own name is
                    // skipped too, because findChild looks below an object and never returns the
                    // object itself.
                    if (!id.hasMatch() || scope->objectName() == id.captured(1))
                        continue;
                    // The found widget becomes the scope for the next part: for "#a #b", b has to
                    // lie below a and not just somewhere in the page.
                    scope = scope->findChild<QObject *>(id.captured(1));
                    QVERIFY2(scope, qPrintable(QStringLiteral("nothing matches %1").arg(selector.simplified())));
                }
                ++chains;
            }
        }
        // Without this, an empty sheet would pass with nothing checked.
        QVERIFY(chains > 0);
    }

    void viewButtonOpensTheRecordWindow()
    {
        QVERIFY(showFirstPage());
        const strc_transHistory record = m_page->records().at(3);
        QVERIFY(
            RecordFixture::writeTranscript(record.conversationId, { QStringLiteral("源"), QStringLiteral("target") }));
        clickRowButton(3, 0);
        TranslateHisItem *window = m_page->recordWindow();
        QVERIFY(window->isVisible());
        QCOMPARE(window->conversationId(), record.conversationId);
        // One block for each of the two lines written above.
        QCOMPARE(window->findChild<QPlainTextEdit *>(QStringLiteral("translate_text"))->blockCount(), 2);
        QVERIFY(!confirm()->isVisible());
        // Counts over the whole run. Qt Test runs slots in the order of declaration, so this has
        // to stay above the tests that confirm a delete; the same holds for
        // cancelSendsAndRemovesNothing.
        QCOMPARE(m_server.requestCount(kDelete), 0);
    }

    void deleteButtonAsks()
    {
        QVERIFY(showFirstPage());
        clickRowButton(1, 1);
        QVERIFY(confirm()->isVisible());
        QCOMPARE(confirm()->findChild<QLabel *>(QStringLiteral("lb_content"))->text(),
                 QStringLiteral("Are you sure you want to delete the Translation History?"));
        QVERIFY(!m_page->recordWindow()->isVisible());
    }

    void cancelSendsAndRemovesNothing()
    {
        QVERIFY(showFirstPage());
        const QString id = m_page->records().at(0).conversationId;
        QVERIFY(RecordFixture::writeTranscript(id, { QStringLiteral("a"), QStringLiteral("b") }));
        clickRowButton(0, 1);
        QTest::mouseClick(confirm()->findChild<QPushButton *>(QStringLiteral("pb_cancel")), Qt::LeftButton);
        QVERIFY(!confirm()->isVisible());
        // Gives a request that must not come the time to show up.
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(kDelete), 0);
        QVERIFY(QFile::exists(ConversationId::recordPath(id, QStringLiteral(".txt"))));
    }

    // The local files go only with the service's record.
    void confirmedDelete_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("filesGone");
        // For "refused" this is also the message the server is scripted to send; for "time-out" it
        // is the page's own text.
        QTest::addColumn<QString>("toast");
        QTest::newRow("deleted") << "deleted" << true << QString();
        QTest::newRow("refused") << "refused" << false << QStringLiteral("The record is in use");
        QTest::newRow("time-out") << "time-out" << false << QStringLiteral("delete trans timeout");
    }

    void confirmedDelete()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, filesGone);
        QFETCH(QString, toast);
        QVERIFY(showFirstPage());
        // From page 2: a successful delete shows page 1 again.
        auto *pager = child<WPageCtlWidget>("widget_page");
        // Not a fixed 4, because a delete that succeeded in an earlier row shortens the list: 14
        // records leave 4 here, 13 leave 3.
        const int onSecondPage = pager->totalEntries() - 10;
        int before = m_server.requestCount(kList);
        emit pager->sig_changePage(2);
        QVERIFY(listed(before, onSecondPage));
        // A copy, since a successful delete loads the list again and index 1 then means another
        // record.
        const strc_transHistory record = m_page->records().at(1);
        QVERIFY(RecordFixture::writeTranscript(record.conversationId, { QStringLiteral("a"), QStringLiteral("b") }));
        QVERIFY(RecordFixture::writeAudio(record.conversationId, 64000));
        // Files of another conversation, which have to survive each outcome.
        QVERIFY(RecordFixture::writeTranscript(QStringLiteral("st-999"), { QStringLiteral("other") }));
        if (outcome == QLatin1String("refused")) {
            m_server.scriptReply(kDelete, StandinReply::failure(500, toast));
        } else if (outcome == QLatin1String("time-out")) {
            // Has to be shorter than the reply's delay: 1 second against 1500 ms.
            ServiceRequest::setTimeout(1);
            m_server.scriptReply(kDelete, StandinReply::json(QJsonValue::Null).delayed(1500));
        }
        // Taken after page 2 has loaded, so a higher count later can only come from the delete.
        before = m_server.requestCount(kList);
        confirmDelete(1);

        // Read without waiting: request, answer and removal of the files have to be done by the
        // time the click returns.
        const QJsonObject sent = m_server.requests(kDelete).constLast().jsonObject();
        QCOMPARE(sent.value("idList").toArray(), QJsonArray { record.id });
        QCOMPARE(QFile::exists(ConversationId::recordPath(record.conversationId, QStringLiteral(".txt"))), !filesGone);
        QCOMPARE(QFile::exists(ConversationId::recordPath(record.conversationId, QStringLiteral(".pcm"))), !filesGone);
        QVERIFY(QFile::exists(ConversationId::recordPath(QStringLiteral("st-999"), QStringLiteral(".txt"))));
        QVERIFY(QDir(ConversationId::dataFolder()).exists());
        if (filesGone) {
            QVERIFY(toasts().isEmpty());
            QCOMPARE(m_page->lastDeleteOutcome(), WHistoryDiaPage::DeleteOutcome::Deleted);
            QVERIFY(m_server.waitForRequest(kList, before + 1));
            QCOMPARE(lastList().value("pageNo").toInt(), 1);
            QTRY_COMPARE(table()->model()->rowCount(), 10);
        } else {
            QCOMPARE(toasts(), QStringList { toast });
            QCOMPARE(m_page->lastDeleteOutcome(), WHistoryDiaPage::DeleteOutcome::Failed);
            // A failed delete must not load the list again, and the wait leaves time for a request
            // that would be wrong.
            QTest::qWait(50);
            QCOMPARE(m_server.requestCount(kList), before);
        }
    }

    // Ids from the service that are no plain file name: nothing outside the
    // record folder is opened or deleted.
    void hostileIdsTouchNothing_data()
    {
        QTest::addColumn<QString>("id");
        // Joined to the data folder, "../x" names a file beside that folder and "a/b" one in a
        // folder below it.
        QTest::newRow("parent") << QStringLiteral("../x");
        QTest::newRow("sub-folder") << QStringLiteral("a/b");
    }

    void hostileIdsTouchNothing()
    {
        QFETCH(QString, id);
        const QString data = ConversationId::dataFolder();
        // Real files stand exactly where plain joining of folder, id and suffix leads, so touching
        // them would show.
        for (const char *suffix : { ".txt", ".pcm" })
            QVERIFY(RecordFixture::writeFile(data + QLatin1Char('/') + id + QLatin1String(suffix), "keep\n"));
        // The listing starts one level above the data folder, because the files for "../x" lie
        // there.
        const QString home = QFileInfo(data).absolutePath();
        const QStringList before = RecordFixture::tree(home);

        // The id arrives in an ordinary list reply, so it takes the same way through the page as
        // any other.
        m_server.scriptReply(kList, listOf(QJsonArray { row(901, id) }), 1);
        const int asked = m_server.requestCount(kList);
        // showFirstPage does not fit here: it waits for ten rows and the scripted list has one.
        search()->clear();
        QTest::mouseClick(child<QPushButton>("pb_search"), Qt::LeftButton);
        QVERIFY(listed(asked, 1));
        clickRowButton(0, 0);
        QVERIFY(m_page->recordWindow()->isVisible());
        // The file at the joined path holds "keep", so an empty text shows that it was not read.
        QCOMPARE(m_page->recordWindow()->findChild<QPlainTextEdit *>(QStringLiteral("translate_text"))->toPlainText(),
                 QString());
        m_server.scriptReply(kDelete, StandinReply::json(QJsonValue::Null));
        confirmDelete(0);
        // The service accepted the delete, so the outcome is Deleted even though no local file
        // went with it.
        QCOMPARE(m_page->lastDeleteOutcome(), WHistoryDiaPage::DeleteOutcome::Deleted);
        QCOMPARE(RecordFixture::tree(home), before);
    }
};

VORNELLE_TEST_MAIN_GUI(TestWHistoryDiaPage)
#include "tst_whistorydiapage.moc"
