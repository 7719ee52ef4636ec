/*
 * Drives a WPageCtlWidget through setPageInfo and through child widgets found by object name, then
 * reads back what the strip shows and which pages it asks for. The total label and the combo box
 * are right as soon as setPageInfo returns, while the button strip settles after a delay and is
 * therefore polled. Requests are seen as sig_changePage; the current page changes through
 * setPageInfo and not through a click.
 */
#include "testmain.h"
#include "wpagectlwidget.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Gives null for a name the form does not have. The callers dereference the result at once, so the
// names must match the form's object names.
QPushButton *button(WPageCtlWidget &pager, const char *name)
{
    return pager.findChild<QPushButton *>(QString::fromLatin1(name));
}

// The page buttons as the user sees them, left to right; "*" marks the
// highlighted one.
QStringList pageButtons(WPageCtlWidget &pager)
{
    QStringList shown;
    // isHidden asks whether the frame itself was hidden. The pager is never shown in these tests,
    // so isVisible would be false for every child.
    if (pager.findChild<QFrame *>(QStringLiteral("frame_3"))->isHidden())
        return shown;
    for (const char *name : { "pb_1", "pb_2", "pb_about", "pb_last" }) {
        QPushButton *b = button(pager, name);
        if (b->isHidden())
            continue;
        // A button without a sel property yields an invalid QVariant, which reads as false, so it
        // is listed without a star.
        shown << (b->property("sel").toBool() ? QLatin1Char('*') + b->text() : b->text());
    }
    return shown;
}

QString totalLabel(WPageCtlWidget &pager)
{
    return pager.findChild<QLabel *>(QStringLiteral("lb_total_size"))->text();
}

QComboBox *combo(WPageCtlWidget &pager)
{
    return pager.findChild<QComboBox *>(QStringLiteral("comboBox"));
}

} // namespace

class TestPageCtl : public QObject
{
    Q_OBJECT

private slots:
    void formSamplesBeforeTheFirstPageInfo()
    {
        WPageCtlWidget pager;
        QCOMPARE(pager.findChild<QLabel *>(QStringLiteral("label_3"))->text(), QStringLiteral("Show"));
        QCOMPARE(combo(pager)->count(), 0);
        QCOMPARE(totalLabel(pager), QStringLiteral("entries of 430"));
        QCOMPARE(pageButtons(pager), QStringList({ "1", "2", "...", "9" }));
        // The arrows are grey until hovered.
        QCOMPARE(button(pager, "pb_pre")->property("sel"), QVariant(false));
        QCOMPARE(button(pager, "pb_next")->property("sel"), QVariant(false));
        // An invalid value means the property was never set, unlike the arrows, which start with
        // an explicit false.
        QVERIFY(!button(pager, "pb_1")->property("sel").isValid());
    }

    void layout_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("buttons");
        // Pages count from 1, so an empty list has 0 as its current page.
        QTest::newRow("empty list") << 0 << 0 << 0 << QStringList();
        QTest::newRow("one page") << 1 << 7 << 1 << QStringList({ "*1" });
        QTest::newRow("two pages") << 2 << 15 << 2 << QStringList({ "1", "*2" });
        QTest::newRow("three pages") << 3 << 25 << 2 << QStringList({ "1", "*2", "3" });
        QTest::newRow("four, first") << 4 << 40 << 1 << QStringList({ "*1", "2", "...", "4" });
        QTest::newRow("four, second") << 4 << 40 << 2 << QStringList({ "*2", "3", "4" });
        QTest::newRow("ten, first") << 10 << 95 << 1 << QStringList({ "*1", "2", "...", "10" });
        // From three pages on, the strip starts at the current page but no later than pages - 2,
        // and the ellipsis stands for a gap before the last page. Ten pages at 7 give 7, 8, ...,
        // 10; at 8 they give 8, 9, 10; at 10 the start stays at 8 and only the highlight moves.
        QTest::newRow("ten, seventh") << 10 << 95 << 7 << QStringList({ "*7", "8", "...", "10" });
        QTest::newRow("ten, eighth") << 10 << 95 << 8 << QStringList({ "*8", "9", "10" });
        QTest::newRow("ten, last") << 10 << 95 << 10 << QStringList({ "8", "9", "*10" });
    }

    void layout()
    {
        QFETCH(int, pages);
        QFETCH(int, total);
        QFETCH(int, current);
        QFETCH(QStringList, buttons);
        WPageCtlWidget pager;
        // Connected before setPageInfo, so that a request sent while the combo box is being filled
        // would be counted.
        QSignalSpy change(&pager, &WPageCtlWidget::sig_changePage);
        pager.setPageInfo(pages, total, current);
        QCOMPARE(totalLabel(pager), QStringLiteral("entries of %1").arg(total));
        QCOMPARE(combo(pager)->count(), pages);
        // Combo indexes count from 0. With no pages this expects 0 - 1 = -1, Qt's index for no
        // selection.
        QCOMPARE(combo(pager)->currentIndex(), current - 1);
        QCOMPARE(button(pager, "pb_pre")->isHidden(), pages == 0);
        QCOMPARE(button(pager, "pb_next")->isHidden(), pages == 0);
        QTRY_COMPARE(pageButtons(pager), buttons);
        QCOMPARE(change.count(), 0); // refilling the combo box asks for nothing
    }

    void secondPageInfoWithinTheDelayWins()
    {
        WPageCtlWidget pager;
        pager.setPageInfo(10, 95, 1);
        pager.setPageInfo(10, 95, 8);
        QTRY_COMPARE(pageButtons(pager), QStringList({ "*8", "9", "10" }));
        // QTRY_COMPARE returns at the first match, so a late run for page 1 could still overwrite
        // the strip unnoticed without this wait.
        QTest::qWait(150); // both highlight runs are over
        QCOMPARE(pageButtons(pager), QStringList({ "*8", "9", "10" }));
    }

    void clicksAskForPages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("asked"); // 0: nothing
        QTest::newRow("previous on the first page") << 1 << 1 << "pb_pre" << 0;
        QTest::newRow("next on the only page") << 1 << 1 << "pb_next" << 0;
        QTest::newRow("previous") << 10 << 3 << "pb_pre" << 2;
        QTest::newRow("next") << 10 << 3 << "pb_next" << 4;
        QTest::newRow("next on the last page") << 10 << 10 << "pb_next" << 0;
        // At page 3 of 10 the strip reads 3, 4, ..., 10, which is why the first button asks for 3
        // and the second for 4.
        QTest::newRow("first button") << 10 << 3 << "pb_1" << 3; // the current page again
        QTest::newRow("second button") << 10 << 3 << "pb_2" << 4;
        QTest::newRow("last button") << 10 << 3 << "pb_last" << 10;
        QTest::newRow("ellipsis") << 10 << 3 << "pb_about" << 0;
    }

    void clicksAskForPages()
    {
        QFETCH(int, pages);
        QFETCH(int, current);
        QFETCH(QString, clicked);
        QFETCH(int, asked);
        WPageCtlWidget pager;
        pager.setPageInfo(pages, pages * 10, current);
        QSignalSpy change(&pager, &WPageCtlWidget::sig_changePage);
        // There is no wait after setPageInfo: the page a click asks for must be right before the
        // delayed highlight has run.
        button(pager, qPrintable(clicked))->click();
        // 0 is not a page number, so it can mark the rows that expect no signal.
        QCOMPARE(change.count(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(change.at(0).at(0).toInt(), asked);
        QCOMPARE(pager.currentPage(), current); // the owner moves the strip, not the click
    }

    void comboAsksOnlyForAnotherPage()
    {
        WPageCtlWidget pager;
        pager.setPageInfo(5, 50, 2);
        QSignalSpy change(&pager, &WPageCtlWidget::sig_changePage);
        // Index 1 is page 2, which is already current; index 4 below is page 5.
        combo(pager)->setCurrentIndex(1);
        QCOMPARE(change.count(), 0);
        combo(pager)->setCurrentIndex(4);
        QCOMPARE(change.count(), 1);
        QCOMPARE(change.at(0).at(0).toInt(), 5);
    }

    void languageChangeKeepsThePageInformation()
    {
        WPageCtlWidget pager;
        pager.setPageInfo(10, 95, 8);
        QTRY_COMPARE(pageButtons(pager), QStringList({ "*8", "9", "10" }));
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers before it returns, so the texts and the strip are compared directly,
        // without polling.
        QCoreApplication::sendEvent(&pager, &change);
        QCOMPARE(totalLabel(pager), QStringLiteral("entries of 95"));
        QCOMPARE(pageButtons(pager), QStringList({ "*8", "9", "10" }));
        QCOMPARE(combo(pager)->count(), 10);
    }
};

VORNELLE_TEST_MAIN_GUI(TestPageCtl)
#include "tst_pagectl.moc"
