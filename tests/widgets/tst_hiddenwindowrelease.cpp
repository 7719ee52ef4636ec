/*
 * Watches windowHandle(), which is null once a widget has no native window, to see when hidden
 * windows are released. No test hands its window to the release object: its existence as a member,
 * with a short delay set once, is enough for it to act.
 */
#include "hiddenwindowrelease.h"
#include "testmain.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

// A hidden window gives up its native window after the delay and comes back
// whole when shown again; what is shown again in time, or is a popup, keeps it.
class TestHiddenWindowRelease : public QObject
{
    Q_OBJECT

private:
    // Counts its paints and paints its own colour.
    struct Painted : QWidget
    {
        using QWidget::QWidget;
        int paints = 0;
        void paintEvent(QPaintEvent *) override
        {
            ++paints;
            QPainter(this).fillRect(rect(), QColor(20, 140, 60));
        }
    };

    HiddenWindowRelease m_release;

private slots:
    void initTestCase() { m_release.setDelay(50); }

    void aHiddenWindowGivesUpItsNativeWindowAndShowsAgain()
    {
        Painted window;
        window.resize(200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.hide();
        // Hiding alone keeps the handle, so its later loss is due to the delay.
        QVERIFY(window.windowHandle());
        QTRY_VERIFY(!window.windowHandle());

        const int paints = window.paints;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Checked before grab(), which paints the widget itself and would raise the count too.
        QTRY_VERIFY(window.paints > paints);
        QCOMPARE(window.size(), QSize(200, 120));
        QCOMPARE(window.grab().toImage().pixelColor(100, 60), QColor(20, 140, 60));
    }

    void whatIsShownAgainOrIsAPopupKeepsIt_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<bool>("showAgain");
        QTest::newRow("shown again in time") << false << true;
        QTest::newRow("popup") << true << false;
    }

    void whatIsShownAgainOrIsAPopupKeepsIt()
    {
        QFETCH(bool, popup);
        QFETCH(bool, showAgain);
        Painted window(nullptr);
        if (popup)
            window.setWindowFlags(Qt::Popup);
        window.resize(100, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.hide();
        if (showAgain)
            window.show();
        // Four times the 50 ms delay. That something does not happen can only be shown by waiting
        // past the moment when it would.
        QTest::qWait(200);
        QVERIFY(window.windowHandle());
        window.hide();
    }
};

VORNELLE_TEST_MAIN_GUI(TestHiddenWindowRelease)
#include "tst_hiddenwindowrelease.moc"
