// The user's own voices against the stand-in service: paging, delete and
// edit with their reloads, the edit window and Use.

#include "testmain.h"

#include "replay_type.h"
#include "voicefixture.h"
#include "weditvoicedlg.h"
#include "wmyvoicemodel.h"
#include "wmyvoicepage.h"
#include "wpagectlwidget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kList = QStringLiteral("/api/voice/myVoice/getList");
const QString kUrl = QStringLiteral("/api/voice/myVoice/getVoiceUrl");

} // namespace

// The fixture and its voices last for the whole run, while each test gets a new page. Changes
// therefore carry over, and Qt Test runs the slots in the order they are declared: the paging test
// needs all seven voices, the delete test leaves six, and the edit test then renames the single
// voice left on page two. A new test that deletes or renames belongs after those that rely on the
// old state.
class TestMyVoice : public QObject
{
    Q_OBJECT

    VoiceFixture fx;
    std::unique_ptr<WMyVoicePage> page;

    // The index is the card's place on the page, from 0, not a voice id. Hidden cards stay in the
    // list, so card(4) can be asked for on a page that shows only two voices.
    WMyVoiceModel *card(int k) const { return page->cards().at(k); }
    QPushButton *button(int k, const char *name) const
    {
        return card(k)->findChild<QPushButton *>(QLatin1String(name));
    }
    // isVisible() is also false when a parent is hidden, so this counts properly only after init()
    // has shown the page.
    int visibleCards() const
    {
        int n = 0;
        for (WMyVoiceModel *c : page->cards())
            n += c->isVisible() ? 1 : 0;
        return n;
    }
    // The count is read before the request goes out, so the wait is for one more list than before,
    // whatever the test did earlier. Pages other than the first are asked for through the pager's
    // own signal, which lets a test open page 2 without loading page 1. A failed QVERIFY here
    // leaves only this helper, not the calling test.
    void showPage(int number)
    {
        const int before = fx.count(kList);
        if (number == 1)
            page->refresh();
        else
            page->findChild<WPageCtlWidget *>(QStringLiteral("widget"))->sig_changePage(number);
        QVERIFY(fx.waitFor(kList, before + 1));
    }

private slots:
    // Ids 501 to 505 go, five of the twelve. The seven that stay fill one page of five and leave
    // two for the second, the smallest case that shows a full and a partly filled page.
    void initTestCase()
    {
        QVERIFY(fx.setUp());
        // The stand-in starts with twelve voices: keep seven.
        for (int id = 501; id < 506; ++id)
            SettingInterfaceBussiness::instance()->delVoiceReq(id);
        VoiceFixture::settle();
    }

    // Clearing both the scripts and the request log lets the tests use absolute counts, such as a
    // third list after two calls of showPage(). It comes before the page is built, so anything the
    // page sent by itself would be counted too.
    void init()
    {
        fx.server.clearScripts();
        fx.server.clearRequests();
        page = std::make_unique<WMyVoicePage>();
        page->resize(684, 572);
        page->show();
    }

    // The page goes first, so that replies still under way while things settle find no page to
    // change.
    void cleanup()
    {
        page.reset();
        VoiceFixture::settle();
    }

    void sevenVoicesOverTwoPages()
    {
        showPage(1);
        // The whole body is compared, so an extra field fails as well. Page numbers start at 1.
        QCOMPARE(fx.lastBody(kList), (QJsonObject { { "pageNo", 1 }, { "pageSize", 5 } }));
        QCOMPARE(visibleCards(), 5);
        auto *pager = page->findChild<WPageCtlWidget *>(QStringLiteral("widget"));
        QCOMPARE(pager->pageCount(), 2);
        QCOMPARE(pager->totalEntries(), 7);
        // Taken while all five cards are visible, to compare with the place of the same card once
        // it is hidden.
        const QPoint lastPlace = card(4)->pos();

        showPage(2);
        QCOMPARE(page->currentPage(), 2);
        QCOMPARE(visibleCards(), 2);
        QCOMPARE(card(0)->findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("News"));
        // Hidden cards keep their place; the sixth cell stays empty.
        QCOMPARE(card(4)->pos(), lastPlace);
        // Among six cells, the fifth card sharing its x with the first means rows of two: cards 0,
        // 2 and 4 stand on the left.
        QCOMPARE(card(4)->pos().x(), card(0)->pos().x());
    }

    // The two showPage() calls make two list requests, so the third can only be the reload. Page
    // two goes from two cards to one, and its number must stay 2 rather than fall back to 1.
    void deletingReloadsTheSamePageWithoutAToast()
    {
        showPage(1);
        showPage(2);
        // Read before the click, because the reload fills the cards anew and this one is hidden
        // afterwards.
        const int id = card(1)->voiceId();
        QTest::mouseClick(button(1, "del_btn"), Qt::LeftButton);
        // Sent at once, without a question.
        QCOMPARE(fx.lastBody(QStringLiteral("/api/voice/myVoice/delete")), (QJsonObject { { "voiceId", id } }));
        QVERIFY(fx.waitFor(kList, 3));
        QCOMPARE(fx.lastBody(kList).value("pageNo").toInt(), 2);
        QCOMPARE(visibleCards(), 1);
        QVERIFY(ToastCollector::shown(page.get()).isEmpty());
    }

    // Opening page two is the first list request and the reload after the edit is the second. The
    // id is kept from before the edit, so the body can be checked against the voice that was
    // really opened.
    void editingReloadsTheSamePage()
    {
        showPage(2);
        const int id = card(0)->voiceId();
        QTest::mouseClick(button(0, "pb_edit"), Qt::LeftButton);
        WEditVoiceDlg *dialog = page->editDialog();
        // The click has to return with the window open. A window run with a blocking exec() would
        // hold the test inside mouseClick().
        QVERIFY(dialog->isVisible());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        auto *description = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_2"));
        QCOMPARE(name->text(), card(0)->findChild<QLabel *>(QStringLiteral("label_name"))->text());
        name->setText(QStringLiteral("Renamed"));
        description->clear(); // may be empty
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // A cleared description is sent as an empty string and not left out of the body.
        QCOMPARE(fx.lastBody(QStringLiteral("/api/voice/myVoice/edit")),
                 (QJsonObject { { "voiceId", id }, { "voiceName", "Renamed" }, { "description", "" } }));
        QVERIFY(fx.waitFor(kList, 2));
        QCOMPARE(fx.lastBody(kList).value("pageNo").toInt(), 2);
        QCOMPARE(card(0)->findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("Renamed"));
        QVERIFY(ToastCollector::shown(page.get()).isEmpty());
    }

    // The check is made in the window itself: it stays open, the toast belongs to it and not to
    // the page, and no edit request is sent. Cancel then closes it.
    void anEmptyNameEditsNothingAndSaysWhy()
    {
        showPage(1);
        QTest::mouseClick(button(0, "pb_edit"), Qt::LeftButton);
        WEditVoiceDlg *dialog = page->editDialog();
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->clear();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(ToastCollector::shown(dialog), QStringList { "Please enter a name for the voice" });
        ToastCollector::take(dialog);
        QCOMPARE(fx.count(QStringLiteral("/api/voice/myVoice/edit")), 0);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pb_cancel")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }

    // The fields are sent as they were filled in, so only the scripted reply makes this edit fail.
    // The message appears on the page, and after settling the list count is still the 1 from
    // showPage(), so a failed edit does not reload.
    void aFailedEditSaysWhatTheServiceSaid()
    {
        showPage(1);
        fx.server.scriptReply(QStringLiteral("/api/voice/myVoice/edit"),
                              StandinReply::failure(500, QStringLiteral("The name is taken")));
        QTest::mouseClick(button(0, "pb_edit"), Qt::LeftButton);
        QTest::mouseClick(page->editDialog()->findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
        QCOMPARE(ToastCollector::shown(page.get()), QStringList { "The name is taken" });
        VoiceFixture::settle();
        QCOMPARE(fx.count(kList), 1);
    }

    void onlyTheLastUsePressedPlays()
    {
        showPage(1);
        fx.server.scriptReply(
            kUrl,
            StandinReply::json(QJsonObject { { "voiceUrl", fx.server.baseUrl() + "/static/voice-sample.wav?voice=a" } })
                .delayed(300));
        QList<QPair<QString, QList<bool>>> atReply;
        // Both play states are recorded at the moment of each reply, since a look at the end could
        // not tell whether card 0 had played for a while. The page is the context object, so the
        // connection ends with it.
        connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_common_replay, page.get(),
                [&](int type, bool, const QString &msg) {
                    if (type == Replay_MyVoiceUrl)
                        atReply.append({ msg, { card(0)->isPlaying(), card(1)->isPlaying() } });
                });
        QTest::mouseClick(button(0, "pb_use"), Qt::LeftButton);
        QTest::mouseClick(button(1, "pb_use"), Qt::LeftButton);
        // The pressed card is taken as the current one before any reply has come. That is how a
        // late address for another card can be told apart.
        QCOMPARE(page->playingCard(), card(1));
        QTRY_COMPARE(atReply.size(), 2);
        QCOMPARE(fx.bodies(kUrl).at(1).value("voiceId").toInt(), card(1)->voiceId());
        QCOMPARE(atReply.at(0).second, (QList<bool> { false, false }));
        QVERIFY(atReply.at(1).first.endsWith(QStringLiteral("voice=%1").arg(card(1)->voiceId())));
        QCOMPARE(atReply.at(1).second, (QList<bool> { false, true }));
    }

    // The reply succeeds but carries no address. The page must give up the card it had marked on
    // the press, so that playingCard() is null again.
    void anEmptyAddressSaysSo()
    {
        showPage(1);
        fx.server.scriptReply(kUrl, StandinReply::json(QJsonObject { { "voiceUrl", QString() } }));
        QTest::mouseClick(button(2, "pb_use"), Qt::LeftButton);
        QVERIFY(fx.waitFor(kUrl, 1));
        QTRY_COMPARE(ToastCollector::shown(page.get()), QStringList { "Address is empty" });
        QVERIFY(!card(2)->isPlaying());
        QVERIFY(!page->playingCard());
    }

    // The events are sent directly to each card and then to the page, so all are handled before
    // the label is read. The loaded name gives way to the placeholder, and no new list is fetched
    // to bring it back.
    void aLanguageChangePutsThePlaceholdersBack()
    {
        showPage(1);
        QEvent change(QEvent::LanguageChange);
        for (WMyVoiceModel *c : page->cards())
            QCoreApplication::sendEvent(c, &change);
        QCoreApplication::sendEvent(page.get(), &change);
        QCOMPARE(card(0)->findChild<QLabel *>(QStringLiteral("label_name"))->text(),
                 QStringLiteral("General translation"));
        VoiceFixture::settle();
        QCOMPARE(fx.count(kList), 1); // no reload
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestMyVoice)
#include "tst_myvoice.moc"
