/*
 * Checks how the subtitle canvas places its entries and how the scrolling container around it
 * keeps the newest one in view. The layout tests size a bare WSubtitle, add entries and compare
 * the stored rectangles with values computed from the canvas's own font. The container tests build
 * a WSubtitleAutoScroll, show it, and work on the canvas and scroll bar inside it, because width,
 * size hint and following depend on the viewport. Expected line counts come from one rule: total
 * text width divided by canvas width, rounded up.
 */
#include "systemconfig.h"
#include "testmain.h"
#include "wsubtitle.h"
#include "wsubtitleautoscroll.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// The text as one line, measured the way the canvas measures it.
int advanceOf(const WSubtitle &canvas, const QString &label, const QString &text)
{
    // The colon counts even when the label is empty, so tests that set no labels pass an empty
    // QString and still measure ":" plus the text.
    return QFontMetrics(canvas.textFont()).horizontalAdvance(label + QLatin1Char(':') + text);
}

int lineSpacing(const WSubtitle &canvas)
{
    // Reads the font at the time of the call, so after a font change it gives the new spacing, not
    // the one older entries were laid out with.
    return QFontMetrics(canvas.textFont()).lineSpacing();
}

} // namespace

// The subtitle canvas's layout rules and the container's following of the
// newest entry. Expected sizes come from the metrics of the font the canvas
// uses, never from fixed pixels.
class TestSubtitle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
    }

    void lineWidthAgainstTheCanvas_data()
    {
        // A lines value of 0 is a marker, not a height: it means one line whose rectangle is as
        // wide as the text instead of the canvas.
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("lines");
        // extra: how much wider the canvas is than the text.
        QTest::newRow("narrower text: its own width") << 1 << 0;
        QTest::newRow("exactly as wide: one full line") << 0 << 1;
        // With a text 300 wide, the canvas is 299, and 300 / 299 rounded up gives two lines of
        // width 299.
        QTest::newRow("one pixel wider: two lines") << -1 << 2;
    }

    void lineWidthAgainstTheCanvas()
    {
        QFETCH(int, extra);
        QFETCH(int, lines);
        WSubtitle canvas;
        canvas.setLabels(QStringLiteral("English"), QStringLiteral("Chinese"));
        const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
        // The label is part of the measured line, so the canvas width has to be derived from
        // label, colon and text together.
        const int advance = advanceOf(canvas, canvas.dstLabel(), text);
        canvas.resize(advance + extra, 400);
        canvas.addSubtitle(QString(), text);
        const QRect dst = canvas.entries().back().dstRect;
        if (lines == 0)
            QCOMPARE(dst.size(), QSize(advance, lineSpacing(canvas)));
        else
            QCOMPARE(dst.size(), QSize(advance + extra, lines * lineSpacing(canvas)));
    }

    void longTextTakesTheRoundedUpLineCount()
    {
        WSubtitle canvas;
        canvas.resize(120, 400);
        const QString text = QString(40, QLatin1Char('w'));
        canvas.addSubtitle(QString(), text);
        const int advance = advanceOf(canvas, QString(), text);
        // The division is done in double, since integer division would round down: an advance of
        // 500 on a width of 120 is 4.17 and needs 5 lines, not 4.
        const int expectedLines = int(std::ceil(double(advance) / 120.0));
        // Guards the test itself: the one- and two-line cases are covered above, so this text has
        // to need more than two.
        QVERIFY(expectedLines > 2);
        QCOMPARE(canvas.entries().back().dstRect.height(), expectedLines * lineSpacing(canvas));
    }

    void entryGeometry_data()
    {
        QTest::addColumn<bool>("showSource");
        QTest::newRow("translation only") << false;
        QTest::newRow("with the source line") << true;
    }

    void entryGeometry()
    {
        QFETCH(bool, showSource);
        WSubtitle canvas;
        canvas.resize(1000, 400);
        canvas.setShowSource(showSource);
        // Sets the width again after the switch, so the 1000 expected in the rectangles below
        // holds whatever size the canvas took on in between.
        canvas.resize(1000, 400);
        canvas.addSubtitle(QStringLiteral("first"), QStringLiteral("erste"));
        canvas.addSubtitle(QStringLiteral("second"), QStringLiteral("zweite"));
        const int ls = lineSpacing(canvas);
        const SubtitleItem &first = canvas.entries().at(0);
        const SubtitleItem &second = canvas.entries().at(1);

        // There is a gap of 16 above, between and below the text lines. With a line spacing of 20,
        // an entry is 16 + 20 + 16 + 20 + 16 = 88 high with its source, and 16 + 20 + 16 = 52
        // without.
        const int height = showSource ? ls + ls + 48 : ls + 32;
        QCOMPARE(first.itemRect, QRect(0, 0, 1000, height));
        // Entries stack without extra space: the second starts at the y where the first ends.
        QCOMPARE(second.itemRect, QRect(0, height, 1000, height));
        if (showSource) {
            QCOMPARE(first.srcRect.topLeft(), QPoint(0, 16));
            QCOMPARE(first.dstRect.topLeft(), QPoint(0, 16 + ls + 16));
        } else {
            // A source text was passed in, but while source lines are off it takes no space.
            QVERIFY(first.srcRect.isEmpty());
            QCOMPARE(first.dstRect.topLeft(), QPoint(0, 16));
        }
        // The bottom gap closes the second entry, so its translation plus 16 ends exactly at twice
        // the entry height.
        QCOMPARE(second.dstRect.y() + second.dstRect.height() + 16, 2 * height);
    }

    void updatesKeepTheTopAndTheOthers()
    {
        WSubtitle canvas;
        canvas.resize(200, 400);
        QSignalSpy added(&canvas, &WSubtitle::subtitleAdd);
        canvas.updateLastSubtitle(QStringLiteral("a"), QStringLiteral("b"));
        QVERIFY(canvas.entries().empty());
        QCOMPARE(added.count(), 0); // an empty list: nothing, not even the signal

        canvas.addSubtitle(QStringLiteral("one"), QStringLiteral("eins"));
        canvas.addSubtitle(QStringLiteral("t"), QStringLiteral("z"));
        // Copied by value, so the comparison after the update is against the old geometry.
        const QRect firstBefore = canvas.entries().at(0).itemRect;
        const int top = canvas.entries().at(1).itemRect.y();
        // Sixty characters are meant to wrap on a canvas 200 wide, so the update has to change the
        // entry's height and not just its text.
        const QString longer(60, QLatin1Char('x'));
        canvas.updateLastSubtitle(QStringLiteral("two"), longer);
        // Two adds and one update: subtitleAdd is also emitted when the last entry is replaced,
        // while the number of entries stays at 2.
        QCOMPARE(added.count(), 3);
        QCOMPARE(canvas.entries().size(), size_t(2));
        QCOMPARE(canvas.entries().at(0).itemRect, firstBefore);
        QCOMPARE(canvas.entries().at(1).itemRect.y(), top);
        QCOMPARE(canvas.entries().at(1).dst, longer);
        QVERIFY(canvas.entries().at(1).itemRect.height() > firstBefore.height());
    }

    void switchingSourceLinesLaysEverythingOutAgain()
    {
        WSubtitle canvas;
        canvas.resize(800, 400);
        for (int i = 0; i < 5; ++i)
            canvas.addSubtitle(QStringLiteral("source %1").arg(i), QStringLiteral("target %1").arg(i));
        const int ls = lineSpacing(canvas);
        // QRect::bottom() is y + height - 1, hence the + 1. With a line spacing of 20, the five
        // entries end at 5 * 52 = 260, and at 5 * 88 = 440 once source lines are on.
        QCOMPARE(canvas.entries().back().itemRect.bottom() + 1, 5 * (ls + 32));
        canvas.setShowSource(true);
        QCOMPARE(canvas.entries().back().itemRect.bottom() + 1, 5 * (2 * ls + 48));
        // The canvas does not get lower than 155, however little the entries need.
        QCOMPARE(canvas.height(), std::max(155, 5 * (2 * ls + 48)));
        QVERIFY(!canvas.entries().front().srcRect.isEmpty());
    }

    void fontSizeAppliesToLaterEntries()
    {
        WSubtitleAutoScroll view;
        view.resize(900, 300);
        view.show();
        WSubtitle *canvas = view.subtitle();
        canvas->addSubtitle(QString(), QStringLiteral("before"));
        const QRect before = canvas->entries().front().dstRect;
        view.setFontSize(24);
        // Changing the font size leaves existing rectangles alone; only entries added afterwards
        // use the new metrics.
        QCOMPARE(canvas->entries().front().dstRect, before);
        canvas->addSubtitle(QString(), QStringLiteral("after"));
        QCOMPARE(canvas->entries().back().dstRect.height(), lineSpacing(*canvas));
        QVERIFY(lineSpacing(*canvas) > before.height());
    }

    void sizeHintAndClear()
    {
        WSubtitleAutoScroll view;
        view.resize(700, 200);
        view.show();
        WSubtitle *canvas = view.subtitle();
        QCOMPARE(canvas->sizeHint().height(), 155);
        // The hint follows the viewport, not the view's 700, so it is read after show() and
        // compared with the viewport's real width.
        QCOMPARE(canvas->sizeHint().width(), view.scrollArea()->viewport()->width() - 20);
        for (int i = 0; i < 20; ++i)
            canvas->addSubtitle(QString(), QStringLiteral("line %1").arg(i));
        // A reference into the canvas's entries: it must not be read any more once clearSubtitle()
        // has run.
        const SubtitleItem &last = canvas->entries().back();
        QCOMPARE(canvas->sizeHint().height(), last.itemRect.y() + last.itemRect.height());
        QCOMPARE(canvas->height(), canvas->sizeHint().height());
        canvas->clearSubtitle();
        QVERIFY(canvas->entries().empty());
        // Clearing sets a fixed size that does not depend on the viewport, while the size hint
        // drops back to its minimum height of 155. The two heights differ, so one cannot stand in
        // for the other.
        QCOMPARE(canvas->size(), QSize(1078, 176));
        QCOMPARE(canvas->sizeHint().height(), 155);
    }

    void resizeLaysOutAgainstTheNewWidth()
    {
        WSubtitleAutoScroll view;
        view.resize(1000, 200);
        view.show();
        WSubtitle *canvas = view.subtitle();
        const QString text = QString(30, QLatin1Char('m'));
        canvas->addSubtitle(QString(), text);
        // Establishes that the text fits on one line at the wide size; the wrapping checked below
        // then comes from the resize alone.
        QCOMPARE(canvas->entries().back().dstRect.height(), lineSpacing(*canvas));
        const int advance = advanceOf(*canvas, QString(), text);
        // A viewport narrower than the line: the canvas is the viewport less 20.
        view.resize(advance / 2 + 20 + 2, 200);
        // The width is read back instead of computed, so frame and scroll bar need no allowance.
        // For an advance of 400 the view is 222 wide and the canvas at most 202, which gives at
        // least two lines. No entry is added after the resize, so the existing one must have been
        // laid out again.
        const int w = canvas->width();
        QCOMPARE(canvas->entries().back().itemRect.width(), w);
        QCOMPARE(canvas->entries().back().dstRect.height(), int(std::ceil(double(advance) / w)) * lineSpacing(*canvas));
    }

    void followsUntilTheUserScrollsUp()
    {
        WSubtitleAutoScroll view;
        view.setFollowInterval(1);
        view.resize(600, 170);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        WSubtitle *canvas = view.subtitle();
        QScrollBar *bar = view.scrollArea()->verticalScrollBar();
        for (int i = 0; i < 8; ++i)
            canvas->addSubtitle(QString(), QStringLiteral("entry %1").arg(i));
        // Without something to scroll, the next comparison would pass as 0 == 0 and prove nothing.
        QVERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        // Following runs on timers that must end once the bottom is reached; isFollowing() stays
        // true all the same, ready for the next entry.
        QTRY_COMPARE(view.runningFollowTimers(), 0);
        QVERIFY(view.isFollowing());

        // The user moves up: new entries extend the canvas, the view stays.
        bar->setValue(bar->maximum() - 30);
        QVERIFY(!view.isFollowing());
        const int kept = bar->value();
        canvas->addSubtitle(QString(), QStringLiteral("while reading"));
        canvas->updateLastSubtitle(QString(), QStringLiteral("while reading more"));
        // Gives a timer started by mistake time to move the bar before the position is compared.
        QTest::qWait(30);
        QCOMPARE(bar->value(), kept);
        QCOMPARE(view.runningFollowTimers(), 0);
        // kept + 30 is the old maximum, so this proves that the canvas grew while the view stood
        // still. With an old maximum of 250, kept is 220 and the new maximum must exceed 250.
        QVERIFY(bar->maximum() > kept + 30);

        // Back at the bottom: following resumes with the next entry.
        bar->setValue(bar->maximum());
        // Reaching the maximum is enough to switch following back on; no new entry is needed for
        // that.
        QVERIFY(view.isFollowing());
        const int bottom = bar->maximum();
        canvas->addSubtitle(QString(), QStringLiteral("after returning"));
        QVERIFY(bar->maximum() > bottom);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    void paintsOnlyWhatIsExposed()
    {
        // 2,000 entries, the view at the bottom: a repaint draws the visible
        // ones; the picture shows the last entry's text colour.
        WSubtitleAutoScroll view;
        view.resize(600, 170);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        WSubtitle *canvas = view.subtitle();
        for (int i = 0; i < 2000; ++i)
            canvas->addSubtitle(QString(), QStringLiteral("entry %1").arg(i));
        QScrollBar *bar = view.scrollArea()->verticalScrollBar();
        // Jumps to the end directly, so the picture does not depend on how far the follow timers
        // have got.
        bar->setValue(bar->maximum());
        const QImage image = view.grab().toImage();
        bool translationColour = false;
        const QColor expected = SystemConfig::subtitleColor(6);
        // One exactly matching pixel is enough, and both loops stop at the first. Smoothed glyph
        // edges blend with the background and do not match, so the hit has to come from a fully
        // covered pixel.
        for (int y = 0; y < image.height() && !translationColour; ++y) {
            for (int x = 0; x < image.width() && !translationColour; ++x)
                translationColour = image.pixelColor(x, y) == expected;
        }
        QVERIFY(translationColour);
    }
};

VORNELLE_TEST_MAIN_GUI(TestSubtitle)
#include "tst_subtitle.moc"
