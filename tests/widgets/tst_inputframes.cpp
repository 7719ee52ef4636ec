/*
 * Checks the input widgets of the forms: an edit field with a drawn outline and icon, a text edit
 * that reports when work in it starts and ends, a frame that passes mouse gestures on to its
 * window, and a thin scroll bar. Painting is judged by grabbing a widget into an image and reading
 * pixels or comparing regions. The focus tests need an active window first, since a widget gets
 * the keyboard focus only there.
 */
#include "framelesswidget.h"
#include "mtextedit.h"
#include "qfakeframe.h"
#include "testmain.h"
#include "wcommonedit.h"
#include "wscrollbar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    const QPoint local = widget->mapFromGlobal(global);
    // A move changes no button, so its "button" is none and only the held set tells a drag from
    // hovering.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The outline's colour where it crosses the left edge, half-way down.
QColor outlineColour(QWidget *field)
{
    // For a field 56 high this reads the pixel (1, 28).
    return field->grab().toImage().pixelColor(1, field->height() / 2);
}

// The 1-pixel antialiased outline lies half over the background.
bool isGrey(const QColor &c)
{
    // Equal red and blue alone would also fit white, so the limit on red keeps a plain background
    // out.
    return qAbs(c.red() - c.blue()) < 10 && c.red() < 200;
}

bool isBrand(const QColor &c)
{
    // Blue above 200 with red below 150 puts the two more than 50 apart, so no colour can pass
    // both this check and isGrey().
    return c.alpha() > 0 && c.blue() > 200 && c.red() < 150;
}

} // namespace

class TestInputFrames : public QObject
{
    Q_OBJECT

private slots:
    void outlineFollowsTheFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *name = new WCommonEdit;
        auto *password = new WCommonEdit;
        for (WCommonEdit *field : { name, password }) {
            field->setFixedSize(300, 56);
            layout->addWidget(field);
        }
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The click goes to the inner line edit, which takes the focus; the surrounding field has
        // to notice that and change its outline.
        QTest::mouseClick(name->lineEdit(), Qt::LeftButton);
        QVERIFY(name->isFocused());
        QVERIFY2(isBrand(outlineColour(name)), qPrintable(outlineColour(name).name()));
        QVERIFY2(isGrey(outlineColour(password)), qPrintable(outlineColour(password).name()));

        QTest::mouseClick(password->lineEdit(), Qt::LeftButton);
        QVERIFY(!name->isFocused());
        QVERIFY(password->isFocused());
        QVERIFY(isGrey(outlineColour(name)));
        QVERIFY(isBrand(outlineColour(password)));

        // Another window takes the focus: no field keeps the gradient.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!password->isFocused());
        QVERIFY(isGrey(outlineColour(password)));
    }

    void iconLoadsOrIsLeftOut()
    {
        WCommonEdit field;
        field.resize(300, 56);
        const QImage bare = field.grab().toImage();
        // A file that cannot be loaded returns false and must leave the painting exactly as it
        // was.
        QVERIFY(!field.setIcon(QStringLiteral(":/Kestrin/icon/Setting/no-such.png")));
        QCOMPARE(field.grab().toImage(), bare);
        QVERIFY(field.setIcon(QStringLiteral(":/Kestrin/icon/Setting/account.png")));
        const QImage withIcon = field.grab().toImage();
        // The icon takes 16 x 16 pixels at (16, 20), centred in the height: (56 - 16) / 2 = 20. It
        // ends at x 31, so everything from x 34 on has to match the bare field.
        QVERIFY(withIcon.copy(16, 20, 16, 16) != bare.copy(16, 20, 16, 16));
        QCOMPARE(withIcon.copy(34, 0, 200, 56), bare.copy(34, 0, 200, 56));
        QCOMPARE(field.lineEdit()->geometry(), QRect(40, 2, 255, 52));
        QVERIFY(!field.lineEdit()->hasFrame());
    }

    void passwordAndNormalEcho()
    {
        WCommonEdit field;
        field.lineEdit()->setText(QStringLiteral("secret"));
        field.setPasswordMode();
        // Only the displayed text is masked; text() still returns the real one, as the last check
        // shows.
        QVERIFY(field.lineEdit()->displayText() != QStringLiteral("secret"));
        field.setNormalMode();
        QCOMPARE(field.lineEdit()->displayText(), QStringLiteral("secret"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("secret"));
    }

    void textEditReportsWorkStartedByAPress()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new MTextEdit;
        auto *next = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy enter(edit, &MTextEdit::sig_enter);

        // In and out without a press says nothing.
        edit->setFocus(Qt::TabFocusReason);
        next->setFocus(Qt::TabFocusReason);
        QCOMPARE(enter.count(), 0);

        // Each press reports true, the second one too although the focus is already there, and the
        // release adds nothing. Leaving afterwards reports false once, so the spy holds true,
        // true, false.
        QTest::mousePress(edit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(edit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mousePress(edit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 10));
        QCOMPARE(enter.count(), 2);
        QVERIFY(enter.at(0).at(0).toBool());
        QVERIFY(enter.at(1).at(0).toBool());
        QVERIFY(edit->hasFocus());

        next->setFocus(Qt::TabFocusReason);
        QCOMPARE(enter.count(), 3);
        QVERIFY(!enter.at(2).at(0).toBool());
        // The caret no longer blinks in the edit the focus left.
        QVERIFY(!edit->hasFocus());
    }

    void dragInTheTextEditSelectsNothing()
    {
        MTextEdit edit;
        edit.setPlainText(QStringLiteral("one two three four five six"));
        edit.resize(400, 100);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QWidget *viewport = edit.viewport();
        const QPoint start(8, 10);
        // Taken before the drag, as the place where the caret must still be afterwards.
        const int pressedAt = edit.cursorForPosition(start).position();
        sendMouse(viewport, QEvent::MouseButtonPress, viewport->mapToGlobal(start), Qt::LeftButton);
        // With the left button held, an ordinary text edit would extend the selection up to this
        // point.
        sendMouse(viewport, QEvent::MouseMove, viewport->mapToGlobal(QPoint(200, 10)), Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, viewport->mapToGlobal(QPoint(200, 10)), Qt::NoButton);
        QVERIFY(!edit.textCursor().hasSelection());
        QCOMPARE(edit.textCursor().position(), pressedAt);
    }

    void fakeFrameLetsTheWindowDragAndResize()
    {
        FrameLessWidget window;
        window.setGeometry(300, 200, 400, 300);
        // The frame covers the whole window and receives the mouse events first, so the window can
        // react only if they are passed on.
        auto *frame = new QFakeFrame(&window);
        frame->setGeometry(0, 0, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(frame->hasMouseTracking());

        QPoint pointer = frame->mapToGlobal(QPoint(200, 150));
        sendMouse(frame, QEvent::MouseMove, pointer, Qt::NoButton);
        QCOMPARE(frame->cursor().shape(), Qt::ArrowCursor);
        sendMouse(frame, QEvent::MouseButtonPress, pointer, Qt::LeftButton);
        // The positions are global, so they stay right while the frame moves along with its
        // window: (300, 200) plus (30, 20) gives the expected (330, 220).
        pointer += QPoint(30, 20);
        sendMouse(frame, QEvent::MouseMove, pointer, Qt::LeftButton);
        sendMouse(frame, QEvent::MouseButtonRelease, pointer, Qt::NoButton);
        QCOMPARE(window.geometry(), QRect(330, 220, 400, 300));

        // Near the window's right edge the same gesture resizes.
        pointer = frame->mapToGlobal(QPoint(397, 150));
        // x 397 lies within 10 pixels of the right edge. The window takes the resize cursor here
        // while the frame keeps its arrow, and the 25 pixels of the drag go into the width alone.
        sendMouse(frame, QEvent::MouseMove, pointer, Qt::NoButton);
        QCOMPARE(window.cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(frame->cursor().shape(), Qt::ArrowCursor);
        sendMouse(frame, QEvent::MouseButtonPress, pointer, Qt::LeftButton);
        sendMouse(frame, QEvent::MouseMove, pointer + QPoint(25, 0), Qt::LeftButton);
        sendMouse(frame, QEvent::MouseButtonRelease, pointer + QPoint(25, 0), Qt::NoButton);
        QCOMPARE(window.geometry(), QRect(330, 220, 425, 300));
    }

    void scrollBarIsThin()
    {
        WScrollBar bar;
        QCOMPARE(bar.orientation(), Qt::Vertical);
        // The size hint is available without showing the bar, and layouts take the width from it.
        QCOMPARE(bar.sizeHint().width(), 8);
    }
};

VORNELLE_TEST_MAIN_GUI(TestInputFrames)
#include "tst_inputframes.moc"
