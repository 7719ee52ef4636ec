/*
 * Checks the message toasts and the modal points question that Vornelle raises, using real
 * widgets. The question blocks its caller until it is answered, so a test first registers an
 * answer through whenAsking and only then makes the call, whose return value it compares. URL
 * handlers installed once, before the tests, send http and https pages to a shared recorder, so
 * opened pages can be counted.
 */
#include "conformpointsdlg.h"
#include "modalanswer.h"
#include "pagerecorder.h"
#include "testmain.h"
#include "vornelle.h"
#include "wtip.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// The controller's points dialog, found while it asks.
ConformPointsDlg *openPointsDialog()
{
    // Searches all widgets rather than the children of one window, because the dialog may have no
    // parent. The visibility check skips a dialog that still exists but is hidden after an earlier
    // question.
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *dialog = qobject_cast<ConformPointsDlg *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Call this before the question is asked: the asking call returns only once the dialog is
// finished, so nothing after it could answer. The static_cast relies on openPointsDialog returning
// nothing but a ConformPointsDlg.
void whenAsking(std::function<void(ConformPointsDlg *)> answer)
{
    answerWhenShown([] { return openPointsDialog(); },
                    [answer](QWidget *dialog) { answer(static_cast<ConformPointsDlg *>(dialog)); });
}

} // namespace

class TestVornellePrompts : public QObject
{
    Q_OBJECT

private:
    PageRecorder m_browser;

private slots:
    void initTestCase()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "openPage");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "openPage");
    }

    void messageToastsOverTheirWindow()
    {
        QWidget window;
        window.setGeometry(100, 100, 800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // An empty message is replaced by the server error text, which the first toast is checked
        // for below.
        Vornelle::showMessage(&window, QString());
        Vornelle::showMessage(&window, QStringLiteral("Saved"));
        const QList<WTip *> tips = window.findChildren<WTip *>();
        QCOMPARE(tips.size(), 2); // one toast per message, both visible
        QCOMPARE(tips.at(0)->text(), QStringLiteral("The server is abnormal,please contact the administrator"));
        QCOMPARE(tips.at(1)->text(), QStringLiteral("Saved"));
        for (WTip *tip : tips) {
            QVERIFY(tip->isVisible());
            QCOMPARE(tip->geometry().center(), window.frameGeometry().center());
        }
    }

    void pointsQuestionAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("Recharge") << "recharge_btn" << 1;
        QTest::newRow("Cancel") << "cancel_btn" << 0;
    }

    void pointsQuestionAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, result);
        // The recorder is shared by both rows, so a page left from the Recharge row would spoil
        // the Cancel row's count.
        m_browser.opened.clear();
        QWidget window;
        window.show();
        QWidget *parentWhileAsking = nullptr;
        QString question;
        whenAsking([&](ConformPointsDlg *dialog) {
            parentWhileAsking = dialog->parentWidget();
            question = dialog->findChild<QLabel *>(QStringLiteral("label_content"))->text();
            dialog->findChild<QPushButton *>(answer)->click();
        });
        QCOMPARE(Vornelle::showConformPointsDlg(&window, QStringLiteral("No points left")), result);
        QCOMPARE(parentWhileAsking, &window);
        QVERIFY(question.contains(QLatin1String("No points left")));
        // The result doubles as the expected page count: Recharge returns 1 and opens one page,
        // Cancel returns 0 and opens none.
        QCOMPARE(m_browser.opened.size(), result);
    }

    void dialogOutlivesTheWindowThatAsked()
    {
        // QPointer turns null when its object is destroyed, which lets the check after the inner
        // block tell whether the dialog outlived its window.
        QPointer<ConformPointsDlg> first;
        {
            QWidget window;
            window.show();
            whenAsking([&](ConformPointsDlg *dialog) {
                first = dialog;
                dialog->reject();
            });
            QCOMPARE(Vornelle::showConformPointsDlg(&window, QStringLiteral("a")), 0);
        }
        QVERIFY(first); // not deleted with the window
        QVERIFY(!first->parentWidget());

        // A window deleted while the question is open: the run ends, and the
        // next question gets a dialog again.
        auto *doomed = new QWidget;
        doomed->show();
        // Deletes the parent from inside the running question, without pressing a button. The call
        // must still return, and with 0, the same result as a rejection.
        whenAsking([&](ConformPointsDlg *) { delete doomed; });
        QCOMPARE(Vornelle::showConformPointsDlg(doomed, QStringLiteral("b")), 0);
        QWidget window;
        window.show();
        whenAsking([](ConformPointsDlg *dialog) { dialog->reject(); });
        QCOMPARE(Vornelle::showConformPointsDlg(&window, QStringLiteral("c")), 0);
    }
};

VORNELLE_TEST_MAIN_GUI(TestVornellePrompts)
#include "tst_vornelleprompts.moc"
