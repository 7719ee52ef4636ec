/*
 * Runs two modal dialogs and one non-modal question panel, and checks their results, signals,
 * texts and sizes. The modal calls block until the dialog closes, so the answer is always arranged
 * first and carried out while the dialog is open. Pages the dialogs open go to a recorder in place
 * of a browser, and the configuration lives in a temporary directory. Recharge address, token and
 * recorded pages are process-wide or shared by the tests, so they are cleared before each one.
 */
#include "conformpointsdlg.h"
#include "modalanswer.h"
#include "pagerecorder.h"
#include "sessionstate.h"
#include "systemconfig.h"
#include "testmain.h"
#include "wconformdlg.h"
#include "wconformwidget.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Clicks the named button of the dialog, or presses Esc for "Esc".
void answerBy(QWidget *dialog, const QString &answer)
{
    // Captured by value, because the answer is carried out after this function has returned. The
    // dialog itself must still exist by then.
    answerWhenShown(dialog, [dialog, answer] {
        if (answer == QLatin1String("Esc"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(answer), Qt::LeftButton);
    });
}

// The name must be the objectName of a QLabel somewhere below the dialog, since the result is used
// at once.
QString labelText(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PageRecorder m_browser;

private slots:
    void initTestCase()
    {
        QVERIFY(SystemConfig::instance()->init(m_dir.filePath(QStringLiteral("system.ini"))));
        // Both schemes are caught, so QDesktopServices::openUrl() calls openPage on the recorder
        // and no browser starts.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "openPage");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "openPage");
    }

    // The language is not reset here: after a full run of conformDlgSizes its last row leaves 0
    // for the tests that follow.
    void init()
    {
        m_browser.opened.clear();
        SystemConfig::instance()->setRechargeUrl(QString());
        SessionState::setAccessToken(QString());
    }

    void conformDlgResults_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("Sure") << "pb_sure" << 1;
        QTest::newRow("Cancel") << "pb_cancel" << 0;
        QTest::newRow("close button") << "btn_close" << 0;
        QTest::newRow("Esc") << "Esc" << 0;
    }

    void conformDlgResults()
    {
        QFETCH(QString, answer);
        QFETCH(int, result);
        WConformDlg dlg;
        answerBy(&dlg, answer);
        QCOMPARE(dlg.setMessage(QString(), QStringLiteral("Leave the chat?"), true), result);
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.isWindow());

        // The same dialog object runs a second time, so its answer has to be arranged again before
        // exec() blocks.
        answerBy(&dlg, answer);
        QCOMPARE(dlg.exec(), result); // the form's own question
    }

    void conformDlgTitleAndCancel()
    {
        WConformDlg dlg;
        // Starts as true so that the check below fails if the answer never ran.
        bool cancelShown = true;
        answerWhenShown(&dlg, [&] {
            // Read while the dialog is open, because a child of a hidden window always reports
            // itself as not visible.
            cancelShown = dlg.findChild<QPushButton *>(QStringLiteral("pb_cancel"))->isVisible();
            QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btn_close")), Qt::LeftButton);
        });
        QCOMPARE(dlg.setMessage(QString(), QStringLiteral("Members only"), false), 0);
        QVERIFY(!cancelShown);
        QCOMPARE(labelText(&dlg, "lb_title"), QStringLiteral("Confirmation"));

        answerBy(&dlg, QStringLiteral("pb_sure"));
        dlg.setMessage(QStringLiteral("Notice"), QStringLiteral("a"), true);
        answerBy(&dlg, QStringLiteral("pb_sure"));
        // An empty title keeps the one already there: "Confirmation" from the form on a new
        // dialog, "Notice" after the call above.
        dlg.setMessage(QString(), QStringLiteral("b"), true);
        QCOMPARE(labelText(&dlg, "lb_title"), QStringLiteral("Notice"));
        // Markup from a caller is shown as written.
        QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("lb_content"))->textFormat(), Qt::PlainText);
    }

    void conformDlgSizes_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QSize>("warnSize");
        QTest::addColumn<QSize>("laterMessageSize");
        QTest::newRow("Chinese") << 1 << QSize(432, 240) << QSize(432, 240);
        QTest::newRow("English") << 0 << QSize(500, 306) << QSize(500, 306);
    }

    // The three calls share one dialog and their order matters. With language 1 the sizes run 500
    // x 306, 432 x 240, 432 x 240, as the warning lowers the minimum for good; with language 0 all
    // three are 500 x 306.
    void conformDlgSizes()
    {
        QFETCH(int, language);
        QFETCH(QSize, warnSize);
        QFETCH(QSize, laterMessageSize);
        SystemConfig::instance()->setLanguage(language);
        WConformDlg dlg;
        QSize shown;
        bool warnShown = false;
        // The inner lambda runs after this one has returned. Its references stay valid because
        // they name locals of the test function, not of this lambda.
        const auto measureAndCancel = [&] {
            answerWhenShown(&dlg, [&] {
                shown = dlg.size();
                warnShown = dlg.findChild<QLabel *>(QStringLiteral("lb_warn"))->isVisible();
                QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("pb_cancel")), Qt::LeftButton);
            });
        };

        measureAndCancel();
        dlg.setMessage(QString(), QStringLiteral("Install the audio driver?"), true);
        QCOMPARE(shown, QSize(500, 306)); // the minimum size overrides 432 x 240
        QVERIFY(!warnShown);

        measureAndCancel();
        dlg.setWarnMessage(QStringLiteral("Install the audio driver?"), QStringLiteral("Restart afterwards."));
        QCOMPARE(shown, warnSize);
        QVERIFY(warnShown);
        QCOMPARE(labelText(&dlg, "lb_warn"), QStringLiteral("Restart afterwards."));

        // The warning block stays, and so does a lowered minimum.
        measureAndCancel();
        dlg.setMessage(QString(), QStringLiteral("Again?"), true);
        QCOMPARE(shown, laterMessageSize);
        QVERIFY(warnShown);
    }

    void conformDlgLanguageChangeRestoresTheFormsQuestion()
    {
        WConformDlg dlg;
        QString contentAfterChange;
        answerWhenShown(&dlg, [&] {
            // Sent directly to the dialog, so its texts have already been replaced when the next
            // line reads them.
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&dlg, &change);
            contentAfterChange = labelText(&dlg, "lb_content");
            // Ends the modal loop; without it setMessage() would not return.
            dlg.reject();
        });
        dlg.setMessage(QStringLiteral("Title"), QStringLiteral("A caller's question"), true);
        QCOMPARE(contentAfterChange,
                 QStringLiteral("Do you want to load this template? Unsaved conversations will be lost"));
        QCOMPARE(labelText(&dlg, "lb_title"), QStringLiteral("Confirmation"));
    }

    // The result is 0 for three of the four answers, so the signal's argument is what separates
    // the close button (0) from Cancel (1). Esc has the same result but sends nothing.
    void pointsDlgResultsAndSignals_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("signalled"); // -1: no signal
        QTest::addColumn<bool>("pageOpened");
        QTest::newRow("close button") << "close_btn" << 0 << 0 << false;
        QTest::newRow("Cancel") << "cancel_btn" << 0 << 1 << false;
        QTest::newRow("Recharge") << "recharge_btn" << 1 << 2 << true;
        QTest::newRow("Esc") << "Esc" << 0 << -1 << false;
    }

    void pointsDlgResultsAndSignals()
    {
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(int, signalled);
        QFETCH(bool, pageOpened);
        // The configured address has its path after the "#", so the token's "?" ends up inside the
        // fragment and QUrl sees no query.
        SystemConfig::instance()->setRechargeUrl(QStringLiteral("https://pay.example/#/account/package"));
        SessionState::setAccessToken(QStringLiteral("tok-1"));
        ConformPointsDlg dlg;
        QSignalSpy conform(&dlg, &ConformPointsDlg::sigConform);
        bool endedBeforeSignal = false;
        // Visibility is sampled during the signal itself: a listener must find the dialog already
        // closed, for instance when it opens another window.
        connect(&dlg, &ConformPointsDlg::sigConform, this, [&] { endedBeforeSignal = !dlg.isVisible(); });
        answerBy(&dlg, answer);
        QCOMPARE(dlg.setMessage(QStringLiteral("Your points have been used up")), result);
        if (signalled < 0) {
            QCOMPARE(conform.count(), 0);
        } else {
            QCOMPARE(conform.count(), 1);
            QCOMPARE(conform.at(0).at(0).toInt(), signalled);
            QVERIFY(endedBeforeSignal);
        }
        QCOMPARE(m_browser.opened.size(), pageOpened ? 1 : 0);
        if (pageOpened)
            QCOMPARE(m_browser.opened.at(0),
                     QUrl(QStringLiteral("https://pay.example/#/account/package?access_token=tok-1")));
    }

    void pointsDlgBuiltInPageWithoutConfiguration()
    {
        // Before the global configuration arrives, and with no token at all.
        const QUrl url = ConformPointsDlg::rechargePageUrl();
        QVERIFY(url.scheme().startsWith(QLatin1String("http")));
        QVERIFY(!url.host().isEmpty());
        // The parameter stays in the address with nothing behind it. Host and scheme are checked
        // only loosely above, so the built-in page can change without touching this test.
        QVERIFY2(url.toString().endsWith(QLatin1String("/#/account/package?access_token=")),
                 qPrintable(url.toString()));
    }

    void pointsDlgShowsServiceTextAsWritten()
    {
        ConformPointsDlg dlg;
        answerBy(&dlg, QStringLiteral("cancel_btn"));
        dlg.setMessage(QStringLiteral("<img src=x> 0 points"));
        // This is the label's markup, not the rendered text. The label uses HTML for its font
        // size, so the message has to be escaped before it is put in.
        const QString html = labelText(&dlg, "label_content");
        QVERIFY(html.contains(QLatin1String("&lt;img src=x&gt; 0 points")));
        QVERIFY(html.contains(QLatin1String("font-size:11pt")));
    }

    void conformWidgetReportsOnlySure()
    {
        WConformWidget panel;
        QVERIFY(panel.isWindow());
        QSignalSpy conform(&panel, &WConformWidget::sig_conform);
        bool hiddenWhenSignalled = false;
        connect(&panel, &WConformWidget::sig_conform, this, [&] { hiddenWhenSignalled = panel.isHidden(); });

        // Unlike the dialogs, showText() returns at once, so the clicks can simply follow it.
        panel.showText(QStringLiteral("Delete this record?"));
        QVERIFY(panel.isVisible());
        QCOMPARE(labelText(&panel, "lb_content"), QStringLiteral("Delete this record?"));
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("pb_cancel")), Qt::LeftButton);
        QVERIFY(panel.isHidden());
        QCOMPARE(conform.count(), 0);

        panel.showText(QStringLiteral("Delete this chat?"));
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("pb_sure")), Qt::LeftButton);
        QCOMPARE(conform.count(), 1);
        QVERIFY(hiddenWhenSignalled);
    }
};

VORNELLE_TEST_MAIN_GUI(TestDialogs)
#include "tst_dialogs.moc"
