// The voice library page and its add dialog against the stand-in service:
// the filter bar and what it sends, the cards, adding, the membership
// messages and the samples.

#include "testmain.h"

#include "modalanswer.h"
#include "qaddvoicedlg.h"
#include "replay_type.h"
#include "voicefixture.h"
#include "wconformdlg.h"
#include "wpagectlwidget.h"
#include "wvoicelibpage.h"
#include "wvoicelibwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QtTest>

namespace {

// A path is both the key for scripting a reply and the key by which requests are counted and their
// bodies looked up, so it has to match what the page requests exactly.
const QString kFilters = QStringLiteral("/api/voice/library/getFilterList");
const QString kList = QStringLiteral("/api/voice/library/getList");
const QString kUrl = QStringLiteral("/api/voice/library/getVoiceUrl");

// The status decides what a card offers: 0 can be added, other values show their description on
// the button. Name and description text are derived from the arguments, so id 3100 with status 1
// gives "Voice 3100" and "Status 1".
QJsonObject voiceRow(int id, int status, const QString &desc = QString())
{
    return { { "voiceLibId", id },      { "voiceName", QStringLiteral("Voice %1").arg(id) },
             { "description", desc },   { "gender", 2 },
             { "voiceStatus", status }, { "voiceStatusDesc", QStringLiteral("Status %1").arg(status) },
             { "clonedByCount", 3 } };
}

// The total is the number of rows passed in, while size stays 6 and pages keeps its default of 1.
// Eight rows therefore make a reply with more records than one page holds, which the card test
// uses.
StandinReply listReply(const QJsonArray &rows, int current = 1, int pages = 1)
{
    return StandinReply::json(QJsonObject {
        { "records", rows }, { "total", rows.size() }, { "size", 6 }, { "current", current }, { "pages", pages } });
}

} // namespace

class TestVoiceLib : public QObject
{
    Q_OBJECT

    VoiceFixture fx;
    // Built anew by init() and destroyed by cleanup() for each test, while the fixture and its
    // server live through the whole run.
    std::unique_ptr<WVoiceLibPage> page;

    QComboBox *combo(const char *name) const { return page->findChild<QComboBox *>(QLatin1String(name)); }
    // Fixed order: language, gender, label, source. A combo shows its heading as long as item 0 is
    // current, so this list tells whether the filters are all unset.
    QStringList headings() const
    {
        return { combo("comboBox_lan")->currentText(), combo("comboBox_gender")->currentText(),
                 combo("comboBox_label")->currentText(), combo("comboBox_source")->currentText() };
    }
    // The first refresh, answered.
    void openTab()
    {
        // The first refresh asks for the filters, and the list request follows their reply. Once
        // one list request has been seen, the combos are filled and a change in them sends a
        // request.
        page->refresh();
        QVERIFY(fx.waitFor(kList, 1));
    }
    // The page keeps six cards, so k runs from 0 to 5 even when fewer records arrive; the cards
    // left over are hidden, not removed.
    WVoicelibWidget *card(int k) const { return page->cards().at(k); }

private slots:
    void initTestCase() { QVERIFY(fx.setUp()); }

    void init()
    {
        // The first-refresh state is shared by all pages of the process. Without this reset only
        // the first test would ask for the filters, and openTab() would not start from the same
        // point in the later ones.
        WVoiceLibPage::resetFirstRefresh();
        fx.server.clearScripts();
        fx.server.clearRequests();
        page = std::make_unique<WVoiceLibPage>();
        page->resize(750, 576);
        // The page has to be on screen because several tests check isVisible() on cards, which is
        // false for any child of a hidden window.
        page->show();
    }

    void cleanup()
    {
        // The page goes first, so whatever still happens during settle() finds no page to act on
        // and is over before init() clears the requests for the next test.
        page.reset();
        VoiceFixture::settle();
    }

    void theTickIsAnAnimationQtReads()
    {
        // QMovie is valid only if the resource exists and an image plugin reads its format. The
        // jump to frame 0 loads a frame, without which currentImage() would have no size to
        // compare.
        QMovie movie(QStringLiteral(":/Kestrin/icon/voice_tick.apng"));
        QVERIFY(movie.isValid());
        QVERIFY(movie.frameCount() > 1);
        QVERIFY(movie.jumpToFrame(0));
        QCOMPARE(movie.currentImage().size(), QSize(15, 16));
        QVERIFY(!card(0)->isPlaying());
        card(0)->setPlaying(true);
        QVERIFY(card(0)->isPlaying());
        card(0)->setPlaying(false);
        QVERIFY(!card(0)->isPlaying());
    }

    void firstRefreshAsksOnlyForTheFilters()
    {
        page->refresh();
        // Checked straight after refresh() with no wait, so the filter request must already have
        // reached the server when the call returns.
        QCOMPARE(fx.count(kFilters), 1);
        QVERIFY(fx.waitFor(kList, 1));
        QCOMPARE(fx.count(kList), 1);
        // The exact body matters: a filter that is not chosen is left out rather than sent as 0.
        QCOMPARE(fx.lastBody(kList), (QJsonObject { { "pageNo", 1 }, { "pageSize", 6 } }));
        QCOMPARE(headings(), QStringList({ "language", "gender", "label", "source" }));
        QCOMPARE(combo("comboBox_label")->count(), 5);
        QVERIFY(card(5)->isVisible());

        // Every later refresh, of this page or another, asks for the list alone.
        WVoiceLibPage other;
        // Two pages refresh here, so the list count goes from 1 to 3 while the filter count stays
        // at 1.
        other.refresh();
        page->refresh();
        QVERIFY(fx.waitFor(kList, 3));
        QCOMPARE(fx.count(kFilters), 1);
    }

    void filtersSendOnlyTheChosenKeys_data()
    {
        QTest::addColumn<QString>("comboName");
        QTest::addColumn<int>("index");
        QTest::addColumn<QJsonObject>("body");
        const QJsonObject page1 { { "pageNo", 1 }, { "pageSize", 6 } };
        // Captures page1 by value and copies it on each call, so each row gets the two paging keys
        // plus one key of its own.
        const auto with = [page1](const char *key, int value) {
            QJsonObject body = page1;
            body.insert(QLatin1String(key), value);
            return body;
        };
        // In these rows the item index equals the value sent. That does not hold in general: a
        // label sends the id from the filter list, as the test with the repeated label shows,
        // where item 1 sends 7.
        QTest::newRow("woman") << "comboBox_gender" << 2 << with("gender", 2);
        QTest::newRow("man") << "comboBox_gender" << 1 << with("gender", 1);
        QTest::newRow("user voices") << "comboBox_source" << 2 << with("source", 2);
        QTest::newRow("label Deep") << "comboBox_label" << 2 << with("label", 2);
        QTest::newRow("language Japanese") << "comboBox_lan" << 3 << with("language", 3);
    }

    void filtersSendOnlyTheChosenKeys()
    {
        QFETCH(QString, comboName);
        QFETCH(int, index);
        QFETCH(QJsonObject, body);
        openTab();
        combo(qPrintable(comboName))->setCurrentIndex(index);
        // openTab() accounts for the first list request, so the choice makes the second and the
        // return to the heading the third.
        QVERIFY(fx.waitFor(kList, 2));
        QCOMPARE(fx.lastBody(kList), body);
        // The heading item again means any: the key goes.
        combo(qPrintable(comboName))->setCurrentIndex(0);
        QVERIFY(fx.waitFor(kList, 3));
        QCOMPARE(fx.lastBody(kList), (QJsonObject { { "pageNo", 1 }, { "pageSize", 6 } }));
    }

    void aLabelListedTwiceTakesTheIdOfItsLastOccurrence()
    {
        // Both entries stay in the combo, which makes three items with the heading. Item 1 is the
        // first "Warm", listed with id 1, yet the request carries 7, the id of the later entry
        // with the same text.
        const QJsonObject filters { { "labelList",
                                      QJsonArray { QJsonObject { { "id", 1 }, { "value", "Warm" } },
                                                   QJsonObject { { "id", 7 }, { "value", "Warm" } } } },
                                    { "languageList", QJsonArray() } };
        // Has to be scripted before openTab(), since the filters are requested during the first
        // refresh.
        fx.server.scriptReply(kFilters, StandinReply::json(filters));
        openTab();
        QCOMPARE(combo("comboBox_label")->count(), 3);
        combo("comboBox_label")->setCurrentIndex(1);
        QVERIFY(fx.waitFor(kList, 2));
        QCOMPARE(fx.lastBody(kList).value("label").toInt(), 7);
    }

    void beforeAFilterReplyTheCombosAskForNothing()
    {
        // With a failed filter reply the list request that normally follows is not sent, and the
        // server's message appears as a toast. The final count of 0 covers both the refresh and
        // the change of combo.
        fx.server.scriptReply(kFilters, StandinReply::failure(500, QStringLiteral("busy")));
        page->refresh();
        VoiceFixture::settle();
        QCOMPARE(ToastCollector::shown(page.get()), QStringList { "busy" });
        combo("comboBox_gender")->setCurrentIndex(2);
        VoiceFixture::settle();
        QCOMPARE(fx.count(kList), 0);
    }

    // Six cards are the limit: eight records show the first six, and an empty reply hides all of
    // them.
    void cardsFollowTheRecords_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("shown");
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("eight") << 8 << 6;
        QTest::newRow("none") << 0 << 0;
    }

    void cardsFollowTheRecords()
    {
        QFETCH(int, records);
        QFETCH(int, shown);
        QJsonArray rows;
        // Ids count up from 3000, so card k must carry 3000 + k. This proves the order of the
        // cards as well as their number.
        for (int i = 0; i < records; ++i)
            rows.append(voiceRow(3000 + i, 0, QStringLiteral("about %1").arg(i)));
        fx.server.scriptReply(kList, listReply(rows));
        openTab();
        const QPoint lastPlace = card(5)->pos();
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(card(k)->isVisible(), k < shown);
            if (k < shown)
                QCOMPARE(card(k)->voiceLibId(), 3000 + k);
        }
        // Hidden cards keep their place in the grid.
        QCOMPARE(card(5)->pos(), lastPlace);
        // Cards 0 and 1 share a row and card 2 starts a lower one, so the grid has two columns.
        QCOMPARE(card(0)->pos().y(), card(1)->pos().y());
        QVERIFY(card(2)->pos().y() > card(0)->pos().y());
    }

    void addingReloadsTheStoredPage()
    {
        openTab();
        // Emits the pager's signal directly in place of a click, so the test does not depend on
        // how many pages the pager offers.
        page->findChild<WPageCtlWidget *>(QStringLiteral("widget"))->sig_changePage(3);
        QVERIFY(fx.waitFor(kList, 2));
        QCOMPARE(page->pageNumber(), 3);
        WVoicelibWidget *addable = nullptr;
        // Keeps the first card with status 0: once addable is set, the condition is false and the
        // pointer stays as it is.
        for (WVoicelibWidget *c : page->cards())
            addable = !addable && c->voiceStatus() == 0 ? c : addable;
        QVERIFY(addable);

        QAddVoiceDlg *dialog = page->addDialog();
        // The answer has to be prepared before the click. The click runs the dialog to its end,
        // and the line after it already expects the dialog to be closed.
        answerWhenShown(dialog, [dialog] {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
            QVERIFY(!name->text().isEmpty()); // the library name is proposed
            name->setText(QStringLiteral("My copy"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
        });
        QTest::mouseClick(addable->findChild<QPushButton *>(QStringLiteral("pb_add")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(fx.lastBody(QStringLiteral("/api/voice/library/addVoice")),
                 (QJsonObject { { "voiceLibId", addable->voiceLibId() }, { "voiceLibName", "My copy" } }));
        QCOMPARE(ToastCollector::shown(page.get()), QStringList { "add Success" });
        // The third list request is the reload after adding, following the opening one and the
        // change to page 3. It must ask for page 3 again, not jump back to page 1, and so must the
        // plain refresh below.
        QVERIFY(fx.waitFor(kList, 3));
        QCOMPARE(fx.lastBody(kList).value("pageNo").toInt(), 3);

        page->refresh();
        QVERIFY(fx.waitFor(kList, 4));
        QCOMPARE(fx.lastBody(kList).value("pageNo").toInt(), 3);
    }

    void anEmptyNameAddsNothingAndSaysWhy()
    {
        openTab();
        QAddVoiceDlg *dialog = page->addDialog();
        // Results are only noted inside the answer and checked after the click. A failing QVERIFY
        // in the lambda would return before pb_cancel is pressed and leave the dialog open.
        bool stayedOpen = false;
        QStringList said;
        answerWhenShown(dialog, [&] {
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->clear();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
            stayedOpen = dialog->isVisible();
            said = ToastCollector::shown(dialog);
            ToastCollector::take(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pb_cancel")), Qt::LeftButton);
        });
        QTest::mouseClick(card(0)->findChild<QPushButton *>(QStringLiteral("pb_add")), Qt::LeftButton);
        QVERIFY(stayedOpen);
        QCOMPARE(said, QStringList { "Please enter a name for the voice" });
        QCOMPARE(fx.count(QStringLiteral("/api/voice/library/addVoice")), 0);
    }

    void membershipVoicesShowTheirMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("Plus") << 1
                              << "Only available for Plus members,Come and upgrade the package experience function now";
        QTest::newRow("Premium")
            << 2 << "Only available for Premium members,Come and upgrade the package experience function now";
        // A status with neither membership message opens no dialog; the empty string stands for
        // that case.
        QTest::newRow("other") << 3 << "";
    }

    void membershipVoicesShowTheirMessage()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        fx.server.scriptReply(kList, listReply({ voiceRow(3100, status) }));
        openTab();
        auto *add = card(0)->findChild<QPushButton *>(QStringLiteral("pb_add"));
        QCOMPARE(add->text(), QStringLiteral("Status %1").arg(status));
        QCOMPARE(add->cursor().shape(), Qt::ForbiddenCursor);
        QCOMPARE(add->property("add").toBool(), false);

        QString shown;
        // Starts as true, so the later check fails unless the answer really ran and found the
        // cancel button hidden.
        bool cancelShown = true;
        // The page gives no access to this dialog, so it is searched for among the top-level
        // widgets; null means that it is not on screen yet.
        const auto findDialog = []() -> QWidget * {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (qobject_cast<WConformDlg *>(w) && w->isVisible())
                    return w;
            }
            return nullptr;
        };
        // For status 3 no answer is prepared, because no dialog should come. The variable shown
        // then stays empty and equals the expected message.
        if (!message.isEmpty()) {
            answerWhenShown(findDialog, [&](QWidget *dialog) {
                shown = dialog->findChild<QLabel *>(QStringLiteral("lb_content"))->text();
                cancelShown = dialog->findChild<QPushButton *>(QStringLiteral("pb_cancel"))->isVisible();
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
            });
        }
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(shown, message);
        if (!message.isEmpty())
            QVERIFY(!cancelShown);
        QVERIFY(!page->addDialog()->isVisible());
    }

    void onlyTheLastSamplePressedPlays()
    {
        openTab();
        const int a = card(0)->voiceLibId();
        const int b = card(1)->voiceLibId();
        // A's address comes late; B is pressed before it arrives.
        fx.server.scriptReply(
            kUrl,
            StandinReply::json(
                QJsonObject { { "voiceUrl", fx.server.baseUrl() + "/static/voice-sample.wav?library=a" } })
                .delayed(300));
        QList<QPair<QString, QList<bool>>> atReply;
        // Connected after the page was built. Qt calls direct connections in the order they were
        // made, so handlers the page connected while being built have run by the time the flags
        // are noted.
        connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_common_replay, page.get(),
                [&](int type, bool, const QString &msg) {
                    if (type == Replay_LibraryVoiceUrl)
                        atReply.append({ msg, { card(0)->isPlaying(), card(1)->isPlaying() } });
                });
        QTest::mouseClick(card(0)->findChild<QPushButton *>(QStringLiteral("pb_sample")), Qt::LeftButton);
        QTest::mouseClick(card(1)->findChild<QPushButton *>(QStringLiteral("pb_sample")), Qt::LeftButton);
        // The pressed card counts as the playing one at once, before its address arrives; that is
        // what lets the page tell A's reply from the current one.
        QCOMPARE(page->playingCard(), card(1));
        QTRY_COMPARE(atReply.size(), 2);
        QCOMPARE(fx.bodies(kUrl).size(), 2);
        QCOMPARE(fx.bodies(kUrl).at(0).value("voiceId").toInt(), a);
        QCOMPARE(fx.bodies(kUrl).at(1).value("voiceId").toInt(), b);
        // A's late reply played nothing and animated no card; B's did.
        QCOMPARE(atReply.at(0).second, (QList<bool> { false, false }));
        // A's scripted address ends in "library=a", B's default one in its numeric id, so the
        // ending shows whose reply this is. A's delayed reply still comes first, as the two
        // requests are answered in the order they were made.
        QVERIFY(atReply.at(1).first.endsWith(QStringLiteral("library=%1").arg(b)));
        QCOMPARE(atReply.at(1).second, (QList<bool> { false, true }));
    }

    void anEmptySampleAddressSaysSo()
    {
        openTab();
        WVoicelibWidget *without = nullptr;
        for (WVoicelibWidget *c : page->cards())
            without = c->voiceLibId() == 2004 ? c : without;
        QVERIFY(without);
        QTest::mouseClick(without->findChild<QPushButton *>(QStringLiteral("pb_sample")), Qt::LeftButton);
        QVERIFY(fx.waitFor(kUrl, 1));
        QTRY_COMPARE(ToastCollector::shown(page.get()), QStringList { "url is empty" });
        QVERIFY(!without->isPlaying());
        QVERIFY(!page->playingCard());
    }

    void aLanguageChangeResetsEveryFilter()
    {
        openTab();
        combo("comboBox_gender")->setCurrentIndex(2);
        combo("comboBox_label")->setCurrentIndex(1);
        // One request from opening the tab and one for each of the two filters set above.
        QVERIFY(fx.waitFor(kList, 3));
        QCOMPARE(page->filter().gender, 2);
        QVERIFY(page->filter().label != 0);
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers at once, so the event may live on the stack and the second filter
        // request can be counted on the next line. A language change thus asks for the filters
        // again although the first refresh is past.
        QCoreApplication::sendEvent(page.get(), &change);
        QCOMPARE(fx.count(kFilters), 2);
        VoiceFixture::settle();
        const strc_SoundType filter = page->filter();
        QCOMPARE(filter.gender + filter.label + filter.language + filter.source, 0);
        QCOMPARE(headings(), QStringList({ "language", "gender", "label", "source" }));
        // No request ever carried a negative filter value.
        for (const QJsonObject &body : fx.bodies(kList)) {
            // Clearing a QComboBox moves its index to -1, which must not leak into a request while
            // the filters are rebuilt. A key that was not sent reads as 0 and passes.
            for (const char *key : { "gender", "label", "language", "source" })
                QVERIFY(body.value(QLatin1String(key)).toInt(0) >= 0);
        }
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestVoiceLib)
#include "tst_voicelib.moc"
