/*
 * Drives WChatItem in the order its methods depend on each other: build a row of fixed width, lay
 * out a text to get a size, hand that size back through setText(), then show the row so that it
 * paints. The measuring tests work out the expected size from the row's own font metrics, so they
 * don't depend on which font the machine supplies. The streaming tests compare two rows, one given
 * the whole text at once and one fed four characters at a time. The rows share one parent panel,
 * and the clipboard is global, so the tests that read it seed or clear it first.
 */
#include "chattextbox.h"
#include "chattextmeasure.h"
#include "testmain.h"
#include "wchatitem.h"
#include "wtip.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// One chat row: the size it measures for its text, the same size grown piece
// by piece, where it draws its bubble, and what it puts on the clipboard.
class TestWChatItem : public QObject
{
    Q_OBJECT

    static constexpr int kRowWidth = 584;
    // Parent of the rows. As a QWidget member it is built together with the fixture, so the
    // QApplication must exist before the fixture does.
    QWidget m_panel;

    // The caller owns the result and holds it in a QScopedPointer. Deleting a row takes it off the
    // panel; a row left alone would stay there as a child for the rest of the run.
    WChatItem *row(int kind = ChatItem_Robot, int fontSize = 12)
    {
        auto *item = new WChatItem(&m_panel, fontSize, kind);
        // The width must be fixed before any measuring, because limit() is derived from the same
        // constant.
        item->setFixedWidth(kRowWidth);
        return item;
    }

    // Widest a line of text may get before it wraps.
    static int limit() { return kRowWidth - WChatItem::kMargins; }

    // A line of repeated letters at least `times` text limits wide.
    static QString wideLine(const QFontMetricsF &metrics, double times)
    {
        QString line;
        // Grows by ten letters at a time, so the result can overshoot the target by up to one such
        // group.
        while (metrics.horizontalAdvance(line) < times * limit())
            line += QStringLiteral("abcdefghij");
        return line;
    }

private slots:
    void initTestCase()
    {
        m_panel.resize(kRowWidth, 400);
        QApplication::clipboard()->clear();
    }

    void rowSizeFollowsTheMeasuringRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("extraLines"); // n
        QTest::addColumn<bool>("fullWidth");

        QScopedPointer<WChatItem> probe(row());
        const QFontMetricsF metrics(probe->measuringFont());
        QTest::newRow("one short line") << QStringLiteral("Hello there") << 0 << false;
        // Half a limit to spare absorbs the overshoot of wideLine(), so the text fills three
        // lines: two extra ones at full width.
        QTest::newRow("2.5 limits wide") << wideLine(metrics, 2.5).left(int(wideLine(metrics, 2.5).size())) << 2
                                         << true;
        QTest::newRow("three short lines") << QStringLiteral("one\ntwo\nthree") << 2 << false;
        // The first nine characters are "see http:", which is enough to count as a link, so
        // neither break adds a line to the measured size.
        QTest::newRow("link in the first 9: one line") << QStringLiteral("see http://a.example\nb\nc") << 0 << false;
        QTest::newRow("capital HTTP is no link") << QStringLiteral("see HTTP://a.example\nb\nc") << 2 << false;
        // Here the first nine characters are "look here", so the address comes too late and the
        // break counts as usual.
        QTest::newRow("link after 9 characters") << QStringLiteral("look here http://a.example\nb") << 1 << false;
        // These counts sit on both sides of the two steps in the padding: 4 and 5, then 15 and 16.
        for (int breaks : { 4, 5, 15, 16 })
            QTest::addRow("%d breaks", breaks)
                << QString(breaks, QLatin1Char('\n')).prepend(QLatin1Char('x')) << breaks << false;
    }

    void rowSizeFollowsTheMeasuringRules()
    {
        QFETCH(QString, text);
        QFETCH(int, extraLines);
        QFETCH(bool, fullWidth);
        QScopedPointer<WChatItem> item(row());
        const QFontMetricsF metrics(item->measuringFont());
        // The fraction is dropped before multiplying, so the height is a whole multiple of this
        // truncated spacing.
        const int spacing = int(metrics.lineSpacing());
        QCOMPARE(item->lineSpacing(), spacing);

        // Width: the widest line, or the whole text for a link, capped at the limit.
        double widest = 0;
        // The match is case-sensitive and looks at nine characters, the same rule the link rows
        // above probe.
        const bool link = text.left(9).contains(QLatin1String("http"));
        for (const QString &line : link ? QStringList { text } : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int textWidth = fullWidth ? limit() : int(widest);
        // Padding in lines, which grows with the text. Four breaks give 4 + 4 = 8 spacings, five
        // give 5 + 5 = 10, fifteen give 20 and sixteen give 22.
        const int k = extraLines <= 4 ? 4 : (extraLines <= 15 ? 5 : 6);

        // For "one\ntwo\nthree" this is the width of "three" plus 174, and 2 + 4 = 6 spacings
        // high.
        QCOMPARE(item->measureText(text), QSize(textWidth + 174, spacing * (extraLines + k)));
        const QSize size = item->layoutBubble(text);
        QCOMPARE(size.width(), textWidth + 174);
        if (link && text.contains(QLatin1Char('\n'))) {
            // Measured as one line, the row still grows to show every line.
            QVERIFY(size.height() > spacing * (extraLines + k) + 20);
            // The box is asked about a width two pixels larger than the text area; the streaming
            // test uses the same allowance.
            QVERIFY(item->robotText().height() >= item->textBox()->contentHeight(textWidth + 2, true));
        } else {
            // layoutBubble() returns 20 pixels more height than measureText() does for the same
            // text, and the same width.
            QCOMPARE(size.height(), spacing * (extraLines + k) + 20);
        }
        // The bubble starts where the robot's arrow ends and ends where the user's begins.
        QCOMPARE(item->robotBubble().left(), item->robotArrow().right() + 1);
        QCOMPARE(item->userBubble().right() + 1, item->userArrow().left());
        QCOMPARE(item->robotText().width(), textWidth);
    }

    void measuringStopsPastFourHundredLines()
    {
        QScopedPointer<WChatItem> item(row());
        const QFontMetricsF metrics(item->measuringFont());
        const QString wide = wideLine(metrics, 5);
        QStringList lines;
        // 120 lines of at least five limits each wrap to some 600 lines, far beyond the stopping
        // point.
        for (int i = 0; i < 120; ++i)
            lines << wide;
        const QSize stopped = item->measureText(lines.join(QLatin1Char('\n')));
        QCOMPARE(stopped.width(), kRowWidth);
        // Once stopped, another wide line adds its break and nothing of its width.
        lines << wide;
        const QSize more = item->measureText(lines.join(QLatin1Char('\n')));
        // Had its width still been counted, the extra line would add about five spacings instead
        // of one. Both texts are far past the last padding step, so the padding cancels out.
        QCOMPARE(more.height() - stopped.height(), item->lineSpacing());
    }

    void pieceByPieceMatchesTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Answer 1 of template 4: you said \"hi\".");
        QTest::newRow("lines") << QStringLiteral("First line\nsecond line that is a little longer\n\nlast");
        // The first piece is "http", so the row is a link from the start and must stay one as the
        // rest arrives.
        QTest::newRow("link") << QStringLiteral("https://example.com/page\nand more");
        QTest::newRow("wide lines") << QString(300, QLatin1Char('w')) + QStringLiteral("\n")
                + QString(200, QLatin1Char('v'));
        QTest::newRow("chinese") << QString::fromUtf8("你好，这是一个很长的回答。").repeated(30);
    }

    void pieceByPieceMatchesTheWholeText()
    {
        QFETCH(QString, text);
        QScopedPointer<WChatItem> whole(row());
        const QSize expected = whole->layoutBubble(text);
        QScopedPointer<WChatItem> grown(row());
        grown->layoutBubble(text.left(4));
        // Starts where left(4) ended. mid() returns a shorter last piece when the length is no
        // multiple of four.
        for (int at = 4; at < text.size(); at += 4)
            grown->appendText(text.mid(at, 4));
        QCOMPARE(grown->text(), text);
        QCOMPARE(grown->textBox()->text(), text);
        // The size kept up to date while growing and the one measured afresh must both equal that
        // of the whole text.
        QCOMPARE(grown->relayout(), expected);
        QCOMPARE(grown->remeasure(), expected);
    }

    void aLongAnswerGrownByPiecesStaysWithinTwoLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << QStringLiteral("streamed words ").repeated(1400); // 21,000 characters
        // Paragraph breaks and empty lines among the lines that settle while
        // the answer streams.
        QTest::newRow("paragraphs")
            << (QStringLiteral("the streamed answer keeps growing ").repeated(20) + QStringLiteral("\n\n")).repeated(8);
        QTest::newRow("chinese paragraphs")
            << (QString::fromUtf8("流式回答一直在增长，用户一边读一边等。").repeated(15) + QStringLiteral("\n"))
                   .repeated(6);
    }

    void aLongAnswerGrownByPiecesStaysWithinTwoLines()
    {
        QFETCH(QString, text);
        QScopedPointer<WChatItem> whole(row());
        const QSize expected = whole->layoutBubble(text);
        QScopedPointer<WChatItem> grown(row());
        // Starts from an empty answer, so the first piece is appended like the others.
        grown->layoutBubble(QString());
        QSize size;
        for (int at = 0; at < text.size(); at += 4) {
            grown->appendText(text.mid(at, 4));
            size = grown->relayout(); // as the panel does for each piece
        }
        QCOMPARE(size.width(), expected.width());
        // Laying out after each piece may differ slightly from measuring in one go, so two lines
        // either way are accepted. The width has no such allowance.
        QVERIFY2(qAbs(size.height() - expected.height()) <= 2 * grown->lineSpacing(),
                 qPrintable(QStringLiteral("%1 vs %2").arg(size.height()).arg(expected.height())));
        // Every line of it has room in the bubble.
        QVERIFY(qAbs(grown->remeasure().height() - expected.height()) <= 2 * grown->lineSpacing());
        const int boxWidth = grown->robotText().width() + 2;
        QVERIFY(grown->robotText().height() >= grown->textBox()->contentHeight(boxWidth, true));
        // The heights the box counts are those its labels ask for.
        int asked = 0;
        for (QLabel *label : grown->textBox()->labels())
            asked += std::max(0, label->heightForWidth(boxWidth));
        QCOMPARE(grown->textBox()->contentHeight(boxWidth, true), asked);
        // Held in labels of bounded length, the text still reads whole: a
        // label ends at a break only by leaving the break out.
        QVERIFY(grown->textBox()->labels().size() > 1);
        for (QLabel *label : whole->textBox()->labels())
            QVERIFY(label->text().size() <= ChatTextBox::kHardLength);
        QString shown;
        for (QLabel *label : grown->textBox()->labels()) {
            QVERIFY(label->text().size() <= ChatTextBox::kHardLength);
            // Plain text keeps an answer that contains markup from being rendered as rich text.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            shown += label->text();
        }
        // Breaks are stripped from both sides because a label boundary may have swallowed one.
        // remove() edits in place, hence the copy of text.
        QCOMPARE(shown.remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    }

    void bubbleShiftsByFontSize_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("shift");
        // The sizes pair up around two jumps: from 15 to 16 the shift rises by 6, from 23 to 24 by
        // 5, while the seven sizes from 16 to 23 add just 3.
        QTest::newRow("15") << 15 << 2;
        QTest::newRow("16") << 16 << 8;
        QTest::newRow("23") << 23 << 11;
        QTest::newRow("24") << 24 << 16;
    }

    void bubbleShiftsByFontSize()
    {
        QFETCH(int, fontSize);
        QFETCH(int, shift);
        QCOMPARE(WChatItem::verticalShift(fontSize), shift);
        QScopedPointer<WChatItem> item(row(ChatItem_User, fontSize));
        const QSize size = item->layoutBubble(QStringLiteral("hello"));
        // setText() takes the size that layoutBubble() returned, so the layout has to come first.
        item->setText(QStringLiteral("hello"), QStringLiteral("100"), size, ChatItem_User);
        m_panel.show();
        item->show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_panel));
        QTRY_VERIFY(item->textBox()->isVisible());
        // Widget coordinates grow downwards, so subtracting the shift moves the box up from the
        // top of the user's text area.
        QCOMPARE(item->textBox()->pos(), item->userText().topLeft() - QPoint(0, shift));
        // Beside the bubble, never over its text, however short it is.
        const QRect copy = item->copyButton()->geometry();
        QVERIFY(!copy.intersects(item->textBox()->geometry()));
        QVERIFY(copy.right() < item->userText().left());
        // The two vertical ranges must overlap, which puts the button level with the text and not
        // above or below it.
        QVERIFY(copy.bottom() > item->textBox()->y() && copy.top() < item->textBox()->geometry().bottom());
    }

    void timeRowShowsLocalHoursAndMinutes()
    {
        QScopedPointer<WChatItem> item(row(ChatItem_Time));
        const QString time = QString::number(1717243200);
        item->setText(time, time, QSize(kRowWidth, 40), ChatItem_Time);
        // Both sides convert to local time, so the check holds in whichever time zone the machine
        // is set to.
        QCOMPARE(item->timeLabel(), QDateTime::fromSecsSinceEpoch(1717243200).toString(QStringLiteral("hh:mm")));
        QCOMPARE(item->textBox()->isVisible(), false);
    }

    void releasesCopy_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("copied");
        // Kinds and buttons travel as int columns and are turned back where they are used.
        QTest::newRow("left on a bubble row") << int(ChatItem_Robot) << int(Qt::LeftButton) << true;
        QTest::newRow("right on a bubble row") << int(ChatItem_Robot) << int(Qt::RightButton) << false;
        QTest::newRow("left on a time row") << int(ChatItem_Time) << int(Qt::LeftButton) << true;
    }

    void releasesCopy()
    {
        QFETCH(int, kind);
        QFETCH(int, button);
        QFETCH(bool, copied);
        // A known earlier text shows whether the release wrote to the clipboard at all.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QScopedPointer<WChatItem> item(row(kind));
        const QString text = kind == ChatItem_Time ? QStringLiteral("1717243200") : QStringLiteral("copy me");
        const QSize size = kind == ChatItem_Time ? QSize(kRowWidth, 40) : item->layoutBubble(text);
        item->setText(text, QStringLiteral("1717243200"), size, kind);
        QTest::mouseRelease(item.data(), Qt::MouseButton(button), {}, QPoint(4, 4));
        // A time row copies the seconds it was given, not the hours and minutes it displays.
        QCOMPARE(QApplication::clipboard()->text(), copied ? text : QStringLiteral("before"));
    }

    void copyButtonCopiesWithAMessage()
    {
        QApplication::clipboard()->clear();
        QScopedPointer<WChatItem> item(row());
        const QSize size = item->layoutBubble(QStringLiteral("the answer"));
        item->setText(QStringLiteral("the answer"), QStringLiteral("5"), size, ChatItem_Robot);
        // The button comes with the row's first paint.
        QVERIFY(!item->copyButton());
        m_panel.show();
        item->show();
        QTRY_VERIFY(item->copyButton() && item->copyButton()->isVisible());
        QTest::mouseClick(item->copyButton(), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("the answer"));
        // The message is looked up among the row's descendants, so it must be parented somewhere
        // below the row.
        const QList<WTip *> tips = item->findChildren<WTip *>();
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->text(), QStringLiteral("Content copied"));
        qDeleteAll(tips);
    }
};

VORNELLE_TEST_MAIN_GUI(TestWChatItem)
#include "tst_wchatitem.moc"
