/*
 * Drives two table delegates that show buttons inside a cell, and checks which clicks they report,
 * which cursor they set and what they paint. A small fixture puts either delegate into a real,
 * exposed view, turns points within a cell into viewport points and sends the mouse events there.
 * Clicks come back through sig_opeData with the index and the button number, while hovering is
 * read from the application's stack of override cursors. That stack is shared by the whole
 * process, so it is emptied after each test.
 */
#include "rowbuttons.h"
#include "testmain.h"
#include "whistorydelegate.h"
#include "wtranslatedelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

enum Kind { Translate, History };

// A three-row table whose second column, 100 x 40 per cell, holds the buttons.
struct Table
{
    // Members are destroyed in reverse order: the delegate goes before the view that uses it, and
    // the view before its model.
    QStandardItemModel model { 3, 2 };
    QTableView view;
    std::unique_ptr<QStyledItemDelegate> delegate;

    Table(int kind, int buttons)
    {
        if (kind == Translate)
            delegate = std::make_unique<WTranslateDelegate>(&view, buttons);
        else
            delegate = std::make_unique<WHistoryDelegate>(&view, buttons);
        // The model has to come before the column widths, because a header without sections
        // ignores a resize.
        view.setModel(&model);
        view.setItemDelegateForColumn(1, delegate.get());
        view.setColumnWidth(0, 120);
        view.setColumnWidth(1, 100);
        view.verticalHeader()->setDefaultSectionSize(40);
        view.setMouseTracking(true);
        view.resize(400, 300);
        view.show();
        // QVERIFY would only return from the constructor and let the test run on with a hidden
        // table, so a failure here aborts the run.
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("table not exposed");
    }

    // The result is in viewport coordinates, as the events need it. Row 2 with (10, 20) gives
    // (130, 100): column 0 takes 120 pixels and two rows take 80.
    QPoint at(int row, const QPoint &inCell, int column = 1) const
    {
        return view.visualRect(model.index(row, column)).topLeft() + inCell;
    }

    void click(const QPoint &press, const QPoint &release)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, press);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, release);
    }

    void move(const QPoint &pos)
    {
        QMouseEvent event(QEvent::MouseMove, pos, view.viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
};

// Reads only the top of the stack, so the shape alone cannot tell one override from two equal
// ones.
Qt::CursorShape overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor; // BitmapCursor: none
}

} // namespace

class TestDelegates : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // Each case runs for both delegates. With two buttons, x 45 still hits the left one and 46
    // does not, while 54 hits the right one. Vertically, y 3 and y 36 miss, which agrees with the
    // painted rows 4 to 35.
    void clickHitsRowAndButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("type"); // -1: nothing
        for (int kind : { Translate, History }) {
            const char *name = kind == Translate ? "translate" : "history";
            const auto row = [name](const char *what) -> QTestData & { return QTest::addRow("%s: %s", name, what); };
            row("left button") << kind << 2 << QPoint(10, 20) << QPoint(10, 20) << 0;
            row("left slice, right edge") << kind << 2 << QPoint(45, 20) << QPoint(45, 20) << 0;
            row("right button") << kind << 2 << QPoint(90, 20) << QPoint(90, 20) << 1;
            row("right slice, left edge") << kind << 2 << QPoint(54, 20) << QPoint(54, 20) << 1;
            row("gap at the centre") << kind << 2 << QPoint(50, 20) << QPoint(50, 20) << -1;
            row("gap, left end") << kind << 2 << QPoint(46, 20) << QPoint(46, 20) << -1;
            row("top inset") << kind << 2 << QPoint(10, 3) << QPoint(10, 3) << -1;
            row("bottom inset") << kind << 2 << QPoint(10, 36) << QPoint(10, 36) << -1;
            // Within one cell the release decides which button is reported, not the press.
            row("pressed left, released right") << kind << 2 << QPoint(10, 20) << QPoint(90, 20) << 1;
            row("one button, centre") << kind << 1 << QPoint(50, 20) << QPoint(50, 20) << 0;
            row("one button, left inset") << kind << 1 << QPoint(3, 20) << QPoint(3, 20) << -1;
            row("one button, right inset") << kind << 1 << QPoint(96, 20) << QPoint(96, 20) << -1;
        }
    }

    void clickHitsRowAndButton()
    {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, type);
        Table table(kind, buttons);
        // The string form finds the signal at run time, so it works through the base class pointer
        // for either delegate.
        QSignalSpy ope(table.delegate.get(), SIGNAL(sig_opeData(QModelIndex, int)));
        table.click(table.at(2, press), table.at(2, release));
        // A failed QCOMPARE leaves the function, so the spy is read below only when it holds
        // exactly one entry.
        QCOMPARE(ope.count(), type < 0 ? 0 : 1);
        if (type >= 0) {
            QCOMPARE(ope.at(0).at(0).value<QModelIndex>(), table.model.index(2, 1));
            QCOMPARE(ope.at(0).at(1).toInt(), type);
        }
    }

    // Both points lie on a left button, so only the change of row can explain the silence.
    void releaseInAnotherRowClicksNothing()
    {
        Table table(History, 2);
        QSignalSpy ope(table.delegate.get(), SIGNAL(sig_opeData(QModelIndex, int)));
        table.click(table.at(0, QPoint(10, 20)), table.at(1, QPoint(10, 20)));
        QCOMPARE(ope.count(), 0);
    }

    // Each move produces one report per slice. At x 90 the left slice gives "leave" and the right
    // one "enter"; at x 50 neither is hit and both give "leave", including the left one that was
    // never entered.
    void translateDelegateReportsEnterAndLeavePerSlice()
    {
        Table table(Translate, 2);
        auto *delegate = static_cast<WTranslateDelegate *>(table.delegate.get());
        QStringList seen;
        connect(delegate, &WTranslateDelegate::sig_enterEvent, this, [&] { seen << QStringLiteral("enter"); });
        connect(delegate, &WTranslateDelegate::sig_leaveEvent, this, [&] { seen << QStringLiteral("leave"); });
        table.move(table.at(1, QPoint(90, 20)));
        QCOMPARE(seen, QStringList({ "leave", "enter" }));
        QCOMPARE(delegate->lastPointerPosition(), table.at(1, QPoint(90, 20)));
        seen.clear();
        table.move(table.at(1, QPoint(50, 20)));
        QCOMPARE(seen, QStringList({ "leave", "leave" }));
    }

    void handOverButtonsOnly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("translate") << int(Translate);
        QTest::newRow("history") << int(History);
    }

    void handOverButtonsOnly()
    {
        QFETCH(int, kind);
        Table table(kind, 2);
        table.move(table.at(0, QPoint(10, 20)));
        QCOMPARE(overrideShape(), Qt::PointingHandCursor);
        table.move(table.at(0, QPoint(90, 20)));
        QCOMPARE(overrideShape(), Qt::PointingHandCursor); // still one override, not two
        // One pop by hand has to empty the stack, which proves that the two moves pushed a single
        // override.
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(overrideShape(), Qt::BitmapCursor);

        // Over the gap, over another column, and out of the view.
        table.move(table.at(0, QPoint(10, 20)));
        table.move(table.at(0, QPoint(50, 20)));
        QCOMPARE(overrideShape(), Qt::BitmapCursor);
        table.move(table.at(0, QPoint(10, 20)));
        // Column 0 has the view's default delegate, so the tested one gets no editor event for
        // this move and must still drop the hand.
        table.move(table.at(0, QPoint(30, 20), 0));
        QCOMPARE(overrideShape(), Qt::BitmapCursor);
        table.move(table.at(0, QPoint(10, 20)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(table.view.viewport(), &leave);
        QCOMPARE(overrideShape(), Qt::BitmapCursor);
    }

    // The hand is stacked on top of the wait cursor. Leaving the button may pop the hand only,
    // even after a click in between.
    void anotherOverrideCursorIsLeftAlone()
    {
        Table table(History, 2);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        table.move(table.at(0, QPoint(10, 20)));
        QCOMPARE(overrideShape(), Qt::PointingHandCursor);
        table.click(table.at(0, QPoint(10, 20)), table.at(0, QPoint(10, 20)));
        table.move(table.at(0, QPoint(50, 20)));
        QCOMPARE(overrideShape(), Qt::WaitCursor);
    }

    void paintedButtonRects()
    {
        // A 100-pixel column: icons centred around x 21 and x 60.
        const QRect cell(0, 0, 100, 40);
        // Both corners are inclusive, so 2 to 39 is 38 pixels wide with its middle at 20.5. The
        // two painted rects overlap from x 24 to 39 and therefore cannot tell which button was
        // hit.
        QCOMPARE(RowButtons::paintRect(cell, 0, 2), QRect(QPoint(2, 4), QPoint(39, 35)));
        QCOMPARE(RowButtons::paintRect(cell, 1, 2), QRect(QPoint(24, 4), QPoint(95, 35)));
    }

    void noFocusFrameAroundTheButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("translate") << int(Translate);
        QTest::newRow("history") << int(History);
    }

    void noFocusFrameAroundTheButtons()
    {
        QFETCH(int, kind);
        Table table(kind, 2);
        table.view.selectRow(1);
        const auto paintCell = [&](QStyle::State extra) {
            QStyleOptionViewItem option;
            option.initFrom(table.view.viewport());
            option.widget = &table.view;
            option.rect = QRect(0, 0, 100, 40);
            // Assigned rather than added, so that no focus flag from initFrom() gets into the
            // image meant to have none.
            option.state = QStyle::State_Enabled | QStyle::State_Selected | extra;
            QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised pixels, which would make the comparison random.
            image.fill(Qt::white);
            QPainter painter(&image);
            table.delegate->paint(&painter, option, table.model.index(1, 1));
            return image;
        };
        QCOMPARE(paintCell(QStyle::State_HasFocus), paintCell(QStyle::State_None));
    }
};

VORNELLE_TEST_MAIN_GUI(TestDelegates)
#include "tst_delegates.moc"
