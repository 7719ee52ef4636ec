// The Voice AI settings shell: which page each tab shows, what it asks the
// service for, the history page another feature provides, and the back signal.

#include "testmain.h"

#include "voicefixture.h"
#include "windowregistry.h"
#include "wnavbarbutton.h"
#include "wsoundbotmainui.h"
#include "wvoicelibpage.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

// Stands in for the translation history page of the interpretation feature.
class FakeHistoryPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    int searches = 0;
    // One entry for each search, taken before the shell can go on. It shows whether the search
    // came before or after the page was shown.
    QList<bool> visibleAtSearch;

public slots:
    // The shell cannot know this class, so it has to reach the slot by its name through the
    // meta-object. Renaming it or changing its signature would leave the searches at 0.
    void on_pb_search_clicked()
    {
        ++searches;
        visibleAtSearch << isVisible();
    }
};

// Each test gets a new shell, but the window registry and the first-refresh mark of the library
// page are shared by the whole process, so init() sets both back before it builds one. Tabs are
// numbered from 1 here, while the shell's currentIndex() starts at 0, hence the "index + 1" in the
// checks.
class TestSoundBotMainUi : public QObject
{
    Q_OBJECT

    VoiceFixture fx;
    std::unique_ptr<WSoundBotMainUi> shell;

    // Takes 1 to 5, as in the object names. Any other number gives null.
    WNavbarButton *tab(int n) const
    {
        return shell->findChild<WNavbarButton *>(QStringLiteral("pb_sound_page%1").arg(n));
    }
    // Gives the number of the one marked tab, 0 if none is marked and -1 if several are. With tabs
    // 2 and 4 marked, the value goes 0, 2, -1; a third marked tab keeps it at -1, because -1 also
    // counts as true.
    int markedTab() const
    {
        int marked = 0;
        for (int n = 1; n <= 5; ++n)
            marked = tab(n)->isSelected() ? (marked ? -1 : n) : marked;
        return marked;
    }
    void settleRequests() { VoiceFixture::settle(); }

private slots:
    void initTestCase() { QVERIFY(fx.setUp()); }

    // The history page is registered before the shell is built, so it is there whenever the shell
    // looks for it. The log is cleared before that too, so requests made while the shell is being
    // built would be counted.
    void init()
    {
        WVoiceLibPage::resetFirstRefresh();
        WindowRegistry::instance().clear();
        WindowRegistry::instance().addPage(WindowRegistry::TranslationHistoryPage,
                                           [](QWidget *parent) { return new FakeHistoryPage(parent); });
        fx.server.clearRequests();
        shell = std::make_unique<WSoundBotMainUi>();
        shell->resize(734, 660);
        shell->show();
    }

    void cleanup()
    {
        shell.reset();
        settleRequests();
    }

    void startsOnSoundSourceWithTheTabsTyped()
    {
        QCOMPARE(shell->currentIndex(), int(WSoundBotMainUi::SourceTab));
        QCOMPARE(markedTab(), 1);
        const QStringList labels { "Sound Source", "Translation", "Voice Library", "My Voice", "Translation History" };
        for (int n = 1; n <= 5; ++n) {
            // The types run from 11 to 15, in the order of the tabs.
            QCOMPARE(tab(n)->type(), 10 + n);
            QCOMPARE(tab(n)->labelText(), labels.at(n - 1));
        }
    }

    // The first click on the library asks for the filters and the list, the second for the list
    // alone. My Voice asks on each of its two clicks.
    void eachTabShowsItsPageAndAsksForWhatItShows()
    {
        QTest::mouseClick(tab(3), Qt::LeftButton);
        QCOMPARE(shell->currentIndex(), int(WSoundBotMainUi::VoiceLibraryTab));
        QCOMPARE(markedTab(), 3);
        QCOMPARE(fx.count("/api/voice/library/getFilterList"), 1);
        QVERIFY(fx.server.waitForRequest(QStringLiteral("/api/voice/library/getList"), 1));
        // Again, also while shown: the list alone.
        QTest::mouseClick(tab(3), Qt::LeftButton);
        QVERIFY(fx.server.waitForRequest(QStringLiteral("/api/voice/library/getList"), 2));
        QCOMPARE(fx.count("/api/voice/library/getFilterList"), 1);

        QTest::mouseClick(tab(4), Qt::LeftButton);
        QTest::mouseClick(tab(4), Qt::LeftButton);
        QCOMPARE(shell->currentIndex(), int(WSoundBotMainUi::MyVoiceTab));
        QVERIFY(fx.server.waitForRequest(QStringLiteral("/api/voice/myVoice/getList"), 2));

        QTest::mouseClick(tab(2), Qt::LeftButton);
        QTest::mouseClick(tab(1), Qt::LeftButton);
        QCOMPARE(shell->currentIndex(), int(WSoundBotMainUi::SourceTab));
        // Settling first gives a stray request from the last two tabs time to arrive. Both totals
        // must still be 2, so neither tab asks for a list.
        settleRequests();
        QCOMPARE(fx.count("/api/voice/library/getList"), 2);
        QCOMPARE(fx.count("/api/voice/myVoice/getList"), 2);
    }

    void theHistoryTabSearchesBeforeItShows()
    {
        auto *history = qobject_cast<FakeHistoryPage *>(shell->historyPage());
        QVERIFY(history);
        QTest::mouseClick(tab(5), Qt::LeftButton);
        QTest::mouseClick(tab(5), Qt::LeftButton);
        QCOMPARE(shell->currentIndex(), int(WSoundBotMainUi::HistoryTab));
        QCOMPARE(history->searches, 2);
        // On the first click the page is searched while still hidden, on the second it is already
        // on screen. A shell that showed the page first would give true twice.
        QCOMPARE(history->visibleAtSearch, (QList<bool> { false, true }));
        QVERIFY(history->isVisible());
    }

    // The shell from init() already had its chance at a history page, so a second one is built
    // after the registry is emptied. The tab can still be chosen.
    void withoutAHistoryPageTheTabIsEmpty()
    {
        WindowRegistry::instance().clear();
        WSoundBotMainUi alone;
        alone.show();
        QVERIFY(!alone.historyPage());
        QTest::mouseClick(alone.findChild<WNavbarButton *>(QStringLiteral("pb_sound_page5")), Qt::LeftButton);
        QCOMPARE(alone.currentIndex(), int(WSoundBotMainUi::HistoryTab));
    }

    // "lists" is the number of library lists after two equal calls: the library row expects 2, one
    // for each call, and the others none. The codes are not tab indexes; 0 and 3 leave the shell
    // on My Voice, where the test starts.
    void setCurrentTab_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("lists");
        QTest::newRow("translation options") << 1 << int(WSoundBotMainUi::TranslationTab) << 0;
        QTest::newRow("voice library") << 2 << int(WSoundBotMainUi::VoiceLibraryTab) << 2;
        QTest::newRow("0 changes nothing") << 0 << int(WSoundBotMainUi::MyVoiceTab) << 0;
        QTest::newRow("3 changes nothing") << 3 << int(WSoundBotMainUi::MyVoiceTab) << 0;
    }

    // Starting on My Voice makes "nothing changed" differ from both tabs a code can open. The
    // library's first refresh is used up beforehand, and the log is cleared only after everything
    // has settled, so that the list My Voice fetched for the click is not counted against the
    // call.
    void setCurrentTab()
    {
        QFETCH(int, code);
        QFETCH(int, index);
        QFETCH(int, lists);
        WVoiceLibPage::resetFirstRefresh();
        shell->findChild<WVoiceLibPage *>()->refresh(); // past the first refresh
        settleRequests();
        QTest::mouseClick(tab(4), Qt::LeftButton);
        settleRequests();
        fx.server.clearRequests();
        shell->setCurrentTab(code);
        shell->setCurrentTab(code);
        QCOMPARE(shell->currentIndex(), index);
        QCOMPARE(markedTab(), index + 1);
        settleRequests();
        QCOMPARE(fx.count("/api/voice/library/getList"), lists);
        QCOMPARE(fx.count("/api/voice/myVoice/getList"), 0);
    }

    // The shell is moved away from its starting tab first, otherwise the check would pass without
    // refresh() doing anything.
    void refreshOpensOnSoundSource()
    {
        QTest::mouseClick(tab(2), Qt::LeftButton);
        shell->refresh();
        QCOMPARE(shell->currentIndex(), int(WSoundBotMainUi::SourceTab));
        QCOMPARE(markedTab(), 1);
    }

    // The spy counts on, so 1 and then 2 means one signal for each button.
    void backAndTitleEachSignalOnce()
    {
        QSignalSpy back(shell.get(), &WSoundBotMainUi::sig_soundBack);
        QTest::mouseClick(shell->findChild<QPushButton *>(QStringLiteral("pb_back")), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        QTest::mouseClick(shell->findChild<QPushButton *>(QStringLiteral("pb_back_1")), Qt::LeftButton);
        QCOMPARE(back.count(), 2);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestSoundBotMainUi)
#include "tst_soundbotmainui.moc"
