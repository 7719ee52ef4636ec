#include "modalanswer.h"
#include "pagefixture.h"
#include "pictureserver.h"
#include "recordingnavigator.h"
#include "remotedownload.h"
#include "settinginterfacebussiness.h"
#include "testmain.h"
#include "toastcollector.h"
#include "wcontactpage.h"
#include "wexpensesdlg.h"
#include "wfeeitem.h"
#include "wgerenalpage.h"
#include "wofficworkqrcode.h"
#include "wrobotpage.h"
#include "wtip.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

// The AI settings entry, general settings, contact, official-account QR and
// fee details against the stand-in.
class TestSettingPages : public QObject
{
    Q_OBJECT

private:
    PageFixture m_fixture;
    // Serves pictures for the QR cases and records the request targets it was asked for. It is
    // made once in initTestCase(), so its list of targets grows from case to case.
    std::unique_ptr<PictureServer> m_pictures;

    StandinServer &server() { return m_fixture.server; }

    // Reads the "sel" property that marks a choice as picked. An unset property reads as false,
    // but the object name must exist, because the result of findChild() is used without a null
    // check.
    static bool selected(QWidget *page, const char *name)
    {
        return page->findChild<QWidget *>(name)->property("sel").toBool();
    }

    // The order is 12, 16, 20, 24, so { false, true, false, false } means that 16 is the selected
    // size.
    static QList<bool> sizeButtons(QWidget *page)
    {
        return { selected(page, "pb_12"), selected(page, "pb_16"), selected(page, "pb_20"), selected(page, "pb_24") };
    }

    // Sends the keys one by one, so the page reacts to every intermediate text: "18" reaches it
    // first as "1" and then as "18". The field is not emptied first; use clearCustom() for that.
    static void typeCustom(QWidget *page, const QString &keys)
    {
        auto *field = page->findChild<QLineEdit *>("le_custom");
        field->setFocus();
        QTest::keyClicks(field, keys);
    }

    // Empties the field with a key press instead of setText(), because a QLineEdit reports
    // textEdited only for edits made by the user.
    static void clearCustom(QWidget *page)
    {
        auto *field = page->findChild<QLineEdit *>("le_custom");
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    }

private slots:
    // A failure here makes Qt Test skip the cases, so none of them has to check again that the
    // servers are running.
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        m_pictures = std::make_unique<PictureServer>();
        QVERIFY(m_pictures->isValid());
    }

    // Qt Test calls this before every case and before every row of a data-driven case, so a row
    // may rely on size 12, no custom size, language 0 and both AI switches on.
    void init()
    {
        m_fixture.reset();
        SystemConfig *config = SystemConfig::instance();
        config->setFontSize(12);
        config->setFontCustom(0);
        config->setLanguage(0);
        config->setRobotBot(true);
        config->setSoundBot(true);
        // The delay is static and survives the page, so it has to be put back after
        // storedSizesComeBack() has shortened it. Two seconds keep the delayed restore out of
        // cases that finish sooner.
        WGerenalPage::setCustomRestoreDelay(2000);
    }

    // ---- AI settings entry

    void cardsFollowTheirSwitch()
    {
        // The switch is turned off before the page exists, so the first checks cover the state
        // read during construction, and the later ones cover refresh() on a living page.
        SystemConfig::instance()->setSoundBot(false);
        WRobotPage page;
        QCOMPARE(page.findChild<QWidget *>("frame_chat")->property("is_sel").toBool(), true);
        QCOMPARE(page.findChild<QWidget *>("frame_sound")->property("is_sel").toBool(), false);
        SystemConfig::instance()->setSoundBot(true);
        page.refresh();
        QCOMPARE(page.findChild<QWidget *>("frame_sound")->property("is_sel").toBool(), true);
        // The page is never shown, so isVisible() would be false either way. isHidden() is true
        // only if the lock itself was hidden.
        QVERIFY(page.findChild<QWidget *>("pb_sound_lock")->isHidden());
    }

    // Each card has two ways into its setup, a link and a gear, and both must report the same
    // card: true for chat, false for voice.
    void setupLinksAndGearsAsk_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("chat");
        QTest::newRow("Chat AI Setup") << "pb_robot_setting" << true;
        QTest::newRow("Chat AI gear") << "pushButton_robot" << true;
        QTest::newRow("Voice AI Setup") << "pb_sound_set" << false;
        QTest::newRow("Voice AI gear") << "pushButton__set" << false;
    }

    void setupLinksAndGearsAsk()
    {
        QFETCH(QString, button);
        QFETCH(bool, chat);
        // With the voice switch off, the two voice rows also prove that a card which is switched
        // off still asks for its setup.
        SystemConfig::instance()->setSoundBot(false);
        WRobotPage page;
        QSignalSpy asked(&page, &WRobotPage::sig_robot_clicked);
        QTest::mouseClick(page.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toBool(), chat);
    }

    // ---- General settings

    void customSizeRule_data()
    {
        QTest::addColumn<QStringList>("steps"); // key sequences; "-" clears the field
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("fieldSelected");
        QTest::addColumn<int>("storedSize");
        QTest::addColumn<int>("storedCustom");
        QTest::addColumn<QList<int>>("changes");
        // A single digit may be the start of a longer number, so it stays in the field while
        // nothing is stored, signalled or selected.
        QTest::newRow("1") << QStringList { "1" } << "1" << false << 12 << 0 << QList<int> {};
        QTest::newRow("18") << QStringList { "18" } << "18" << true << 18 << 1 << QList<int> { 18 };
        // After the clear, "3" is still too small and only waits; "36" is above 32, so the field
        // returns to 20 and size 20 is signalled a second time.
        QTest::newRow("36 after 20") << QStringList { "20", "-", "36" } << "20" << true << 20 << 1
                                     << QList<int> { 20, 20 };
        // Without an earlier custom size there is nothing to return to: the field shows 0, the
        // stored size stays 12 and no change is signalled.
        QTest::newRow("40 with no custom size yet") << QStringList { "40" } << "0" << false << 12 << 0 << QList<int> {};
        // Both ends of the range count as valid. "1" and "3" on the way there signal nothing,
        // which leaves exactly 12 and 32.
        QTest::newRow("12 and 32 are the bounds")
            << QStringList { "12", "-", "32" } << "32" << true << 32 << 1 << QList<int> { 12, 32 };
        // 33 is the first value past the upper bound, so it is treated like 36 above: back to 25,
        // with 25 signalled again.
        QTest::newRow("33 goes back") << QStringList { "25", "-", "33" } << "25" << true << 25 << 1
                                      << QList<int> { 25, 25 };
    }

    void customSizeRule()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, field);
        QFETCH(bool, fieldSelected);
        QFETCH(int, storedSize);
        QFETCH(int, storedCustom);
        QFETCH(QList<int>, changes);
        // The page is not handed the navigator, so the navigator is created first and outlives the
        // page. The spy on it then sees each size change the page causes.
        RecordingNavigator navigator;
        QSignalSpy sizes(&navigator, &Navigator::sig_fontChange);
        WGerenalPage page;
        page.show();
        for (const QString &step : steps) {
            if (step == QLatin1String("-"))
                clearCustom(&page);
            else
                typeCustom(&page, step);
        }
        QCOMPARE(page.findChild<QLineEdit *>("le_custom")->text(), field);
        QCOMPARE(selected(&page, "le_custom"), fieldSelected);
        QCOMPARE(SystemConfig::instance()->getFontSize(), storedSize);
        QCOMPARE(SystemConfig::instance()->getFontCustom(), storedCustom);
        QList<int> emitted;
        // A spy is a list with one entry per emission, and the size is the first argument of each.
        // Comparing the whole list checks the order and the repeats as well.
        for (const QList<QVariant> &change : sizes)
            emitted << change.first().toInt();
        QCOMPARE(emitted, changes);
        // Once the field holds the choice, no size button may stay selected. Rows that store
        // nothing leave the buttons unchecked here.
        if (fieldSelected)
            QCOMPARE(sizeButtons(&page), (QList<bool> { false, false, false, false }));
    }

    // A size button takes over from a custom size: the custom flag drops to 0 and the field loses
    // its selection, yet its text stays at 18.
    void sizeButtonAfterACustomSize()
    {
        RecordingNavigator navigator;
        QSignalSpy sizes(&navigator, &Navigator::sig_fontChange);
        WGerenalPage page;
        page.show();
        typeCustom(&page, QStringLiteral("18"));
        QTest::mouseClick(page.findChild<QPushButton *>("pb_16"), Qt::LeftButton);
        QCOMPARE(sizeButtons(&page), (QList<bool> { false, true, false, false }));
        QCOMPARE(page.findChild<QLineEdit *>("le_custom")->text(), QStringLiteral("18"));
        QVERIFY(!selected(&page, "le_custom"));
        QCOMPARE(SystemConfig::instance()->getFontSize(), 16);
        QCOMPARE(SystemConfig::instance()->getFontCustom(), 0);
        // The two signals are 18 from the field and 16 from the button; the lone "1" typed on the
        // way adds none.
        QCOMPARE(sizes.count(), 2);
        QCOMPARE(sizes.last().first().toInt(), 16);
    }

    void storedSizesComeBack()
    {
        SystemConfig::instance()->setFontSize(20);
        {
            // The inner scope ends this page before the navigator and the spy below exist, so it
            // cannot add to the signals counted there.
            WGerenalPage page;
            QCOMPARE(sizeButtons(&page), (QList<bool> { false, false, true, false }));
        }
        RecordingNavigator navigator;
        QSignalSpy sizes(&navigator, &Navigator::sig_fontChange);
        // 22 has no button of its own. Together with the custom flag set to 1, it has to come back
        // in the field.
        SystemConfig::instance()->setFontSize(22);
        SystemConfig::instance()->setFontCustom(1);
        WGerenalPage::setCustomRestoreDelay(10);
        WGerenalPage page;
        // The restore runs from the event loop after the delay. Nothing has processed events since
        // the constructor, so the field must still be empty here.
        QCOMPARE(page.findChild<QLineEdit *>("le_custom")->text(), QString());
        QTRY_COMPARE(page.findChild<QLineEdit *>("le_custom")->text(), QStringLiteral("22"));
        QVERIFY(selected(&page, "le_custom"));
        QCOMPARE(sizeButtons(&page), (QList<bool> { false, false, false, false }));
        // Restoring a custom size announces it once, just as typing it would.
        QCOMPARE(sizes.count(), 1);
        QCOMPARE(sizes.first().first().toInt(), 22);
        // A too large number now falls back to the restored size.
        clearCustom(&page);
        typeCustom(&page, QStringLiteral("35"));
        QCOMPARE(page.findChild<QLineEdit *>("le_custom")->text(), QStringLiteral("22"));
    }

    void languageChoiceSwitchesThroughTheShell()
    {
        SystemConfig::instance()->setLanguage(1);
        RecordingNavigator navigator;
        // The page only asks the navigator to switch. This hook does the storing, so SystemConfig
        // holds 0 by the time the page is shown again.
        navigator.onSwitchLanguage = [](int language) { SystemConfig::instance()->setLanguage(language); };
        WGerenalPage page;
        auto *combo = page.findChild<QComboBox *>("comboBox");
        QCOMPARE(combo->currentIndex(), 1);
        page.show();
        // Showing the stored language must not count as a choice; otherwise opening the page would
        // switch the language by itself.
        QVERIFY(navigator.languages.isEmpty());
        combo->setCurrentIndex(0);
        QCOMPARE(navigator.languages, QList<int> { 0 });
        QCOMPARE(navigator.settingWindowRefreshes, 1);
        // The second showing finds the combo box already at the stored language, so the list of
        // requested languages must still hold a single 0.
        page.hide();
        page.show();
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(navigator.languages, QList<int> { 0 });
    }

    void feedback_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QString>("kept");
        // An empty text is dropped on the client: no request and no toast.
        QTest::newRow("empty") << "" << StandinReply() << 0 << QStringList() << "";
        QTest::newRow("success") << "Subtitles lag." << StandinReply() << 1 << QStringList { "Send Ok" } << "";
        // A refusal shows the service's message and keeps the text, so the user can send it again
        // without retyping. Success clears the field.
        QTest::newRow("refused") << "Subtitles lag." << StandinReply::failure(500, "Try later") << 1
                                 << QStringList { "Try later" } << "Subtitles lag.";
    }

    void feedback()
    {
        QFETCH(QString, text);
        QFETCH(StandinReply, reply);
        QFETCH(int, sent);
        QFETCH(QStringList, toasts);
        QFETCH(QString, kept);
        if (!reply.body.isEmpty())
            server().scriptReply(QStringLiteral("/api/setting/feedback"), reply);
        WGerenalPage page;
        page.findChild<QTextEdit *>("textEdit")->setPlainText(text);
        QTest::mouseClick(page.findChild<QPushButton *>("pb_send"), Qt::LeftButton);
        const QList<StandinRequest> requests = server().requests(QStringLiteral("/api/setting/feedback"));
        QCOMPARE(requests.size(), sent);
        if (sent)
            QCOMPARE(requests.first().jsonObject().value(QStringLiteral("content")).toString(), text);
        QCoreApplication::processEvents();
        QCOMPARE(takeToasts(&page), toasts);
        QCOMPARE(page.findChild<QTextEdit *>("textEdit")->toPlainText(), kept);
    }

    // ---- Contact page

    void contactPictureLoadsOnceItArrived()
    {
        // An empty address must not start a download, so the number of running downloads stays 0.
        SystemConfig::instance()->setWebPageUrls(QString(), QString(), QString());
        WContactPage page;
        page.loadImage();
        QCOMPARE(RemoteDownload::running(), 0);

        const QString path = QStringLiteral("/web/assist");
        SystemConfig::instance()->setWebPageUrls(server().baseUrl() + path, QString(), QString());
        // The body is a proper picture, but it comes with status 500. The page has to go by the
        // status and must not take the picture as loaded.
        server().scriptReply(path, StandinReply::raw(PictureServer::picture(300), 500, "image/gif"));
        page.loadImage();
        // Three steps precede the negative check: the request arrived, the download ended, and its
        // pending events were delivered. Without them, imageLoaded() could be false only because
        // the reply was still on its way.
        QVERIFY(server().waitForRequest(path));
        QTRY_COMPARE(RemoteDownload::running(), 0);
        QCoreApplication::processEvents();
        QVERIFY(!page.imageLoaded());

        QSignalSpy shown(&page, &WContactPage::sig_set_image);
        page.loadImage();
        QTRY_COMPARE(shown.count(), 1);
        QVERIFY(page.imageLoaded());
        const QPixmap picture = page.findChild<QLabel *>("label")->pixmap(Qt::ReturnByValue);
        QCOMPARE(picture.size(), QSize(150, 150));
        // A loaded picture is not fetched again, so the total stays at two requests: the failed
        // one and the good one.
        page.loadImage();
        QCOMPARE(server().requestCount(path), 2);
    }

    // ---- Official-account QR dialog

    void qrDialogDownloadsWhatTheServiceNames()
    {
        WOfficWorkQRcode dialog;
        auto *image = dialog.findChild<QLabel *>("lb_img");
        QCOMPARE(image->text(), QStringLiteral("Loading..."));
        QSignalSpy results(&dialog, &WOfficWorkQRcode::sig_qrcode);
        // One call covers two steps: the service is asked for the picture's address, and then the
        // picture is downloaded from it. The signal reports the end of both.
        dialog.requestUrl();
        QTRY_COMPARE(results.count(), 1);
        QVERIFY(results.first().first().toBool());
        QVERIFY(server().requestCount(QStringLiteral("/static/official-account-qr.png")) == 1);
        QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());

        // A failed request or an empty address leaves the picture.
        dialog.slot_officReplay(false, m_pictures->url(QStringLiteral("/pic/300")), QString());
        dialog.slot_officReplay(true, QString(), QString());
        QCOMPARE(RemoteDownload::running(), 0);
        QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());
        // Setting a text on a QLabel removes its pixmap, so a retranslation that wrote
        // "Loading..." again would wipe the loaded code.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &change);
        QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());
    }

    void qrAddressKeepsItsQuery_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("target");
        // An address without a query is requested with a bare "?" at its end, while one that has a
        // query goes out unchanged, with no second "?".
        QTest::newRow("no query") << "/pic/300" << QByteArray("/pic/300?");
        QTest::newRow("a query") << "/pic/301?scene=follow" << QByteArray("/pic/301?scene=follow");
    }

    void qrAddressKeepsItsQuery()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, target);
        WOfficWorkQRcode dialog;
        QSignalSpy results(&dialog, &WOfficWorkQRcode::sig_qrcode);
        // Calling the reply slot directly skips the service lookup, so the address under test is
        // exactly the one the row gives.
        dialog.slot_officReplay(true, m_pictures->url(path), QString());
        QTRY_COMPARE(results.count(), 1);
        // Earlier cases may have left targets in the shared list, so only the last entry belongs
        // to this row.
        QCOMPARE(m_pictures->targets().last(), target);
    }

    void qrCloseButtonEndsWithOne()
    {
        WOfficWorkQRcode dialog;
        // exec() blocks until the dialog ends, so the click has to be arranged before it.
        answerWhenShown(&dialog,
                        [&dialog] { QTest::mouseClick(dialog.findChild<QPushButton *>("pb_close"), Qt::LeftButton); });
        QCOMPARE(dialog.exec(), 1);
    }

    // ---- Fee details

    void feeDialogAsksOnceWhenNothingIsKept()
    {
        // Arranges a click on pb_know for the next modal dialog. showFeeDetails() creates its
        // dialog itself, so the dialog can only be found as the active modal widget.
        auto answer = [] {
            answerWhenShown([] { return QApplication::activeModalWidget(); },
                            [](QWidget *dialog) {
                                QTest::mouseClick(dialog->findChild<QPushButton *>("pb_know"), Qt::LeftButton);
                            });
        };
        // Starts at -1 so that a dialog that never appeared cannot pass for one with 0 rows.
        int rows = -1;
        answerWhenShown([] { return QApplication::activeModalWidget(); },
                        [&rows](QWidget *dialog) {
                            rows = dialog->findChild<QListWidget *>("listWidget")->count();
                            QTest::mouseClick(dialog->findChild<QPushButton *>("pb_close"), Qt::LeftButton);
                        });
        QCOMPARE(WExpensesDlg::showFeeDetails({}), 1);
        QCOMPARE(rows, 0);
        QVERIFY(server().waitForRequest(QStringLiteral("/api/config/pointCostList")));

        answer();
        // With a line already at hand the dialog has no reason to ask, so the count stays at the
        // one request of the first opening. Both buttons end the dialog with 1.
        QCOMPARE(WExpensesDlg::showFeeDetails({ QStringLiteral("Speech 5/min") }), 1);
        QCOMPARE(server().requestCount(QStringLiteral("/api/config/pointCostList")), 1);
    }

    void feeLinesAreShownInOrder()
    {
        WExpensesDlg dialog;
        dialog.setFeeList({ QStringLiteral("Speech 5/min"), QStringLiteral("Chat 0/message") });
        auto *list = dialog.findChild<QListWidget *>("listWidget");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->sizeHint(), QSize(340, 36));
        QCOMPARE(qobject_cast<WFeeItem *>(list->itemWidget(list->item(1)))->text(), QStringLiteral("Chat 0/message"));
    }

    void feeLinesFromTheService()
    {
        // A line is the name, a space, the cost and the description. The cost "x" is not a number
        // and becomes 0, which gives "Chat 0/msg".
        const QJsonArray fees { QJsonObject { { "businessName", "Speech" }, { "cost", 5 }, { "description", "/min" } },
                                QJsonObject {
                                    { "businessName", "Chat" }, { "cost", "x" }, { "description", "/msg" } } };
        server().scriptReply(QStringLiteral("/api/config/pointCostList"), StandinReply::json(fees));
        // The signal comes from a shared instance, so the spy is attached before the request is
        // made. The lines are its second argument.
        QSignalSpy lines(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_fee_infoList);
        SettingInterfaceBussiness::instance()->getFeeInfo();
        QTRY_COMPARE(lines.count(), 1);
        QCOMPARE(lines.first().at(1).value<QList<QString>>(), (QList<QString> { "Speech 5/min", "Chat 0/msg" }));
    }
};

// The test class is defined in this .cpp, so the moc output has to be included below it for its
// signals and slots to link.
VORNELLE_TEST_MAIN_GUI(TestSettingPages)
#include "tst_settingpages.moc"
