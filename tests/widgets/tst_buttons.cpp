/*
 * Checks four small clickable widgets: a navigation button, a label button, a library card and a
 * picture card. Each test builds its own widget, gives it a type or data, and reads the outcome
 * from getters, signals or an image grabbed from it. No widget is shown, so painting is checked
 * through grab() and input is sent straight to the widget. Selection is set by the tests through
 * setSelected(), and the library card is expected to report a click without selecting itself.
 */
#include "clickwidget.h"
#include "testmain.h"
#include "wlabelbutton.h"
#include "wlibmodelwidget.h"
#include "wnavbarbutton.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The position is the type number: 0 is "Account" and 16 "Speech Synthesis". The loop bound of 17
// in navbarTypes_data() and the unknown type 17 further down both depend on this length and must
// change with it.
const char *const kNavbarLabels[] = {
    "Account",          "All Functions", "AI Setting", "Team",
    "General Settings", "Refer & Earn",  "Support",    "Point Details",
    "Contact Us",       "Library",       "History",    "Sound Source",
    "Translation",      "Voice Library", "My Voice",   "Translation History",
    "Speech Synthesis",
};

// grab() paints the widget into a pixmap even while it is hidden. Widget positions equal image
// pixels only at a device pixel ratio of 1.
QColor pixelAt(QWidget &w, const QPoint &pos)
{
    return w.grab().toImage().pixelColor(pos);
}

} // namespace

class TestButtons : public QObject
{
    Q_OBJECT

private slots:
    void navbarTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        for (int type = 0; type < 17; ++type)
            QTest::addRow("%d", type) << type << QString::fromLatin1(kNavbarLabels[type]);
    }

    void navbarTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, label);
        WNavbarButton button;
        button.resize(200, 40);
        button.setType(type);
        QCOMPARE(button.labelText(), label);
        QVERIFY(button.textWidth() > 0);
        // The icon is painted at the left.
        const QImage image = button.grab().toImage();
        // Looks for one dark pixel in the 24 leftmost columns. The alpha test is needed because a
        // fully transparent pixel has a grey value of 0 and would otherwise count as ink.
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y)
            for (int x = 0; x < 24 && !inked; ++x)
                inked = qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) < 128;
        QVERIFY2(inked, "no icon painted");
    }

    // The inset is the gap between the arrow and the right edge: 16 for types 9 and 12, 10 for
    // type 15, and 0 for the other two rows.
    void navbarArrowInset_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("inset");
        QTest::newRow("main menu") << 3 << 0;
        QTest::newRow("speech synthesis") << 16 << 0;
        QTest::newRow("library") << 9 << 16;
        QTest::newRow("translation") << 12 << 16;
        QTest::newRow("translation history") << 15 << 10;
    }

    void navbarArrowInset()
    {
        QFETCH(int, type);
        QFETCH(int, inset);
        WNavbarButton button;
        button.resize(200, 40);
        button.setType(type);
        button.setSelected(true);
        const QRect arrow = button.arrowRect();
        // QRect::right() is the last column inside the rectangle, hence the + 1. An inset of 16 on
        // a width of 200 means right() is 183 and the edge is at 184.
        QCOMPARE(arrow.right() + 1, 200 - inset);
        QCOMPARE(arrow.top(), (40 - arrow.height()) / 2);
        // The arrow really is painted there, in the brand colours.
        const QColor middle = pixelAt(button, arrow.center());
        QVERIFY2(middle.alpha() > 0 && middle.blue() > 200, qPrintable(middle.name(QColor::HexArgb)));
    }

    void navbarLabelShowsOnlyWhenSelected()
    {
        WNavbarButton button;
        button.resize(200, 40);
        button.setType(4);
        auto *label = button.findChild<QLabel *>();
        // isHidden() is used because the button itself is never shown: isVisible() would be false
        // for the label in both states.
        QVERIFY(label->isHidden());
        button.setSelected(true);
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), QStringLiteral("General Settings"));
        button.setSelected(false);
        QVERIFY(label->isHidden());
    }

    void navbarUnknownTypeKeepsIconAndLabel()
    {
        WNavbarButton button;
        button.resize(200, 40);
        button.setType(3);
        const QImage before = button.grab().toImage();
        const int width = button.textWidth();
        // The first number past the known types. The button must go on showing type 3 unchanged,
        // not turn blank, so label, width and the whole image are compared with the earlier ones.
        button.setType(17);
        QCOMPARE(button.labelText(), QStringLiteral("Team"));
        QCOMPARE(button.textWidth(), width);
        QCOMPARE(button.grab().toImage(), before);
    }

    void labelButtonSelection()
    {
        WLabelButton tag;
        tag.resize(80, 18);
        tag.setData(7, QStringLiteral("Work"));
        QCOMPARE(tag.id(), 7);
        QCOMPARE(tag.text(), QStringLiteral("Work"));
        // A point near the left edge at half height, kept from before the selection so that
        // deselecting can be shown to restore exactly this colour.
        const QColor plain = pixelAt(tag, QPoint(8, 9));

        tag.setSelected(true);
        const QColor selected = pixelAt(tag, QPoint(8, 9));
        QVERIFY2(selected.blue() > 200 && selected.red() < 100, qPrintable(selected.name()));
        QCOMPARE(tag.palette().color(QPalette::ButtonText), QColor(0xff, 0xff, 0xff));

        tag.setSelected(false);
        QCOMPARE(pixelAt(tag, QPoint(8, 9)), plain);
        QCOMPARE(tag.palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    }

    void libModelReleaseReportsButDoesNotSelect()
    {
        WLibModelWidget card;
        card.setData(QStringLiteral("Translator"), QStringLiteral("Turns any text into English"), 42);
        QCOMPARE(card.id(), 42);
        QSignalSpy click(&card, &WLibModelWidget::sig_libModel_click);
        // Only releases are sent, without a press before them, and with two different buttons.
        // Both must be reported, so the signal depends on neither the press nor the left button.
        QTest::mouseRelease(&card, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
        QTest::mouseRelease(&card, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QCOMPARE(click.count(), 2);
        QVERIFY(!card.isSelected());

        auto *frame = card.findChild<QFrame *>(QStringLiteral("frame"));
        auto *title = card.findChild<QLabel *>(QStringLiteral("lb_title"));
        QCOMPARE(frame->property("sel"), QVariant(false));
        card.setSelected(true);
        QVERIFY(card.isSelected());
        // The state is passed on to the frame and both labels as a "sel" property. The white title
        // colour below shows that it also reached the painted style, not just the property.
        for (QWidget *w : { static_cast<QWidget *>(frame), static_cast<QWidget *>(title),
                            static_cast<QWidget *>(card.findChild<QLabel *>(QStringLiteral("lb_content"))) })
            QCOMPARE(w->property("sel"), QVariant(true));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xff, 0xff, 0xff));
    }

    void clickWidgetReportsEveryPress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::newRow("screen, left") << 2 << int(Qt::LeftButton);
        QTest::newRow("chat, right") << 1 << int(Qt::RightButton);
        QTest::newRow("audio, middle") << 0 << int(Qt::MiddleButton);
    }

    void clickWidgetReportsEveryPress()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        ClickWidget card;
        card.resize(240, 150);
        card.setType(type);
        QSignalSpy clicked(&card, &ClickWidget::sig_clickWidget_clicked);
        // A press without a release is enough here, unlike the library card above, which reports
        // on release.
        QTest::mousePress(&card, Qt::MouseButton(button), Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).value<ClickWidget::ClickType>(), ClickWidget::ClickType(type));
        QVERIFY(pixelAt(card, QPoint(120, 5)).alpha() > 0); // the picture fills the card
    }

    void clickWidgetUnknownTypeDrawsNothing()
    {
        ClickWidget card;
        card.resize(120, 80);
        // For a type without a picture the card leaves its centre fully transparent.
        card.setType(5);
        const QImage image = card.grab().toImage();
        QCOMPARE(qAlpha(image.pixel(60, 40)), 0);
    }
};

VORNELLE_TEST_MAIN_GUI(TestButtons)
#include "tst_buttons.moc"
