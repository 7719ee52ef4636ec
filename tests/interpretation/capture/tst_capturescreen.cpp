// The screen capture overlay on a generated desktop against the stand-in:
// the selection gestures, what is sent, what comes back and where it is drawn.
#include "capturefixture.h"
#include "capturecodec.h"
#include "conformpointsdlg.h"
#include "ctcopytip.h"
#include "ctip.h"
#include "ctoolwgt.h"
#include "ctsubwidget.h"
#include "hotkeytype.h"
#include "modalanswer.h"
#include "navig_type.h"
#include "testmain.h"
#include "toastcollector.h"
#include "wtip.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QImageReader>
#include <QMovie>
#include <QSignalSpy>

namespace {

const QString kTranslate = QStringLiteral("/business/ocr/translate");
const QString kLanguages = QStringLiteral("/api/config/ocr/getSupportLanguage");
// The size handed to each test's fake grabber. The edge cases further down derive their limits
// from it, such as 1280 - 100 = 1180 for the right edge, but the pixels probed at (640, 400) and
// the rectangles in the tests are fixed numbers and must stay inside it.
const QSize kDesktop(1280, 800);

// PNG is lossless, so a picture packed here decodes to exactly the pixels it had, and a size or
// colour check after the round trip needs no tolerance. The result has the form of the imageBase64
// field.
QString pngBase64(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// RGB32 carries no alpha, so the picture is opaque and would hide what lies under it wherever it
// was drawn by mistake.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A successful translation whose texts both end in dst, so that replies can be told apart. The
// picture should have the selection's size if it is meant to be drawn: the overlay answers any
// other size with an error tip, which one of the failure rows relies on.
StandinReply pictureReply(const QImage &picture, const QString &dst = QStringLiteral("scripted"))
{
    return StandinReply::json(QJsonObject { { "srcAll", QStringLiteral("source ") + dst },
                                            { "dstAll", QStringLiteral("translated ") + dst },
                                            { "imageBase64", pngBase64(picture) },
                                            { "messageList", QJsonArray() } });
}

QList<WTip *> visibleToasts()
{
    return ToastCollector::topLevel();
}

} // namespace

class TestCaptureScreen : public QObject
{
    Q_OBJECT

private:
    // Declared before the grabber and the overlay, so that it is destroyed after them: members go
    // in reverse order.
    CaptureFixture m_fixture;
    std::unique_ptr<FakeDesktopGrabber> m_grabber;
    std::unique_ptr<CaptureScreen> m_overlay;

    // With the language lists in: a list arriving after a selection asks for
    // that selection again.
    CaptureScreen *open(bool withLanguages = true)
    {
        // Returns null when the window is not exposed or the lists do not fill in time, so callers
        // wrap the call in QVERIFY and stop there. The pointer is only borrowed; m_overlay keeps
        // the ownership.
        m_overlay->openFromNavigation(Navig_ScreenShot);
        if (!QTest::qWaitForWindowExposed(m_overlay.get()))
            return nullptr;
        // Inside this method the lambda hides the picture helper of the same name. Both boxes have
        // to hold entries, as the two lists arrive in separate replies.
        const auto filled = [this] {
            return m_overlay->toolbar()->findChild<QComboBox *>(QStringLiteral("comboBox_src"))->count() > 0
                && m_overlay->toolbar()->findChild<QComboBox *>(QStringLiteral("comboBox_dest"))->count() > 0;
        };
        // Tests that make the language requests fail must pass false, otherwise this waits for its
        // full timeout and the opening counts as failed.
        if (withLanguages && !QTest::qWaitFor(filled))
            return nullptr;
        return m_overlay.get();
    }

    // Selects and waits until the selection has been settled and its picture sent.
    QJsonObject selectAndSend(QPoint from, QPoint to, int count = 1)
    {
        // count is the total of translation requests since the test began, not how many this drag
        // causes: a second selection passes 2 and gets the body at index 1. On a timeout the empty
        // object comes back, which then fails the checks on the picture. It returns once the
        // request has arrived, so the reply may still be outstanding.
        drag(m_overlay.get(), from, to);
        if (!m_fixture.server.waitForRequest(kTranslate, count))
            return {};
        return m_fixture.server.requests(kTranslate).at(count - 1).jsonObject();
    }

    QImage sentPicture(const QJsonObject &body) const
    {
        // Decodes with the client's own codec. A body without a picture gives an empty string
        // here, and samePixels then fails on the size.
        return CaptureCodec::decodePicture(body.value(QLatin1String("imageBase64")).toString());
    }

    static bool samePixels(const QImage &picture, const QRect &where)
    {
        // The size goes first, both as a check of its own and because the loops below are bounded
        // by the picture: a smaller picture would otherwise pass on the part it has.
        if (picture.size() != where.size())
            return false;
        // The desktop's colour is a function of the position, so the expected picture need not be
        // stored. For a rectangle at (100, 120), picture pixel (0, 0) is compared with desktop
        // pixel (100, 120) and (5, 2) with (105, 122). A picture cut one pixel off thus shows up
        // wherever neighbouring colours differ.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != FakeDesktopGrabber::pixelAt(where.x() + x, where.y() + y))
                    return false;
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }

    void cleanupTestCase()
    {
        // The overlay goes before the server it talks to. After a normal cleanup it is already
        // gone and the reset does nothing.
        m_overlay.reset();
        m_fixture.stop();
    }

    void init()
    {
        // The desktop source has to be in place before an overlay opens, and cleanup takes the two
        // down in the opposite order.
        m_grabber = std::make_unique<FakeDesktopGrabber>(kDesktop);
        m_overlay = std::make_unique<CaptureScreen>();
        // Recapture otherwise waits before it grabs the desktop again; the tests have no real
        // desktop that needs the time.
        m_overlay->setRecaptureDelay(0);
        // Requests, scripts and marks live in the shared fixture. A script left over from one test
        // would answer the next one's first request, and left-over requests would shift the
        // indexes passed to at().
        m_fixture.server.clearRequests();
        m_fixture.server.clearScripts();
        m_fixture.navigator.marks.clear();
    }

    void cleanup()
    {
        // The overlay goes first, so that it does not outlive the grabber it takes its desktop
        // from.
        m_overlay.reset();
        m_grabber.reset();
        // Toasts are top-level widgets that the overlay's destruction need not take along, and the
        // refusal test expects exactly one. The loop runs over a returned list of pointers, so
        // deleting the widgets does not disturb it.
        for (WTip *tip : visibleToasts())
            delete tip;
    }

    // ---- Opening ----

    void opensOverTheWholeDesktop()
    {
        // One opening takes one picture of the desktop. The later tests build on that count,
        // expecting 2 after a reopening or a recapture.
        QVERIFY(open());
        QCOMPARE(m_grabber->grabCount(), 1);
        QCOMPARE(m_overlay->geometry(), QRect(QPoint(0, 0), kDesktop));
        QCOMPARE(m_overlay->state(), int(CaptureScreen::None));
        QVERIFY(!m_overlay->toolbar()->isVisible());
        // Dimmed everywhere while nothing is selected.
        const QImage shown = m_overlay->grab().toImage();
        // Only the direction is checked, not the strength of the dimming: red and green must both
        // be darker than the source pixel, which needs a generated colour above zero in both at
        // this place.
        const QColor pixel = shown.pixelColor(640, 400);
        const QColor original = QColor(FakeDesktopGrabber::pixelAt(640, 400));
        QVERIFY(pixel.red() < original.red() && pixel.green() < original.green());
    }

    void refusesADesktopThatCannotBeGrabbed_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        // The failure travels through the table as an int and is cast back to the enum before it
        // reaches the grabber.
        QTest::newRow("Wayland") << int(DesktopPicture::NotAllowed)
                                 << "This desktop session does not allow screen capture (for example Wayland)";
        QTest::newRow("grab failed") << int(DesktopPicture::GrabFailed) << "The screen could not be captured";
    }

    void refusesADesktopThatCannotBeGrabbed()
    {
        QFETCH(int, failure);
        QFETCH(QString, message);
        m_grabber->setFailure(DesktopPicture::Failure(failure));
        // Called directly instead of through open(), which would wait for a window that is not
        // supposed to appear.
        m_overlay->openFromNavigation(Navig_ScreenShot);
        // An absence cannot be waited for, so the event loop gets a moment in which a window could
        // still have come up.
        QTest::qWait(20);
        QVERIFY(!m_overlay->isVisible());
        const QList<WTip *> toasts = visibleToasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.front()->text(), message);
        // A refused opening must still report false for the screenshot entry, the same mark that a
        // normal close leaves; otherwise navigation would keep it as open.
        QCOMPARE(m_fixture.navigator.marks.back(), qMakePair(false, int(Navig_ScreenShot)));
    }

    // ---- Selecting ----

    void dragInEveryDirection_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // The four rows join the same two corners of one rectangle, so a single expected selection
        // serves them all and only the direction differs.
        QTest::newRow("down right") << QPoint(100, 120) << QPoint(300, 270);
        QTest::newRow("up left") << QPoint(300, 270) << QPoint(100, 120);
        QTest::newRow("down left") << QPoint(300, 120) << QPoint(100, 270);
        QTest::newRow("up right") << QPoint(100, 270) << QPoint(300, 120);
    }

    void dragInEveryDirection()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QVERIFY(open());
        const QJsonObject body = selectAndSend(from, to);
        // The far corner is exclusive: dragging between x 100 and x 300 covers columns 100 to 299,
        // a width of 200, and y 120 to 270 gives 150 rows.
        const QRect expected(100, 120, 200, 150);
        QCOMPARE(m_overlay->selection(), expected);
        QCOMPARE(m_overlay->state(), int(CaptureScreen::Settled));
        QVERIFY(samePixels(sentPicture(body), expected));

        // Handles: corners and edge middles, 6 x 6 centred on the points.
        const auto &handles = m_overlay->handleRects();
        // The handle values are one higher than their place in the array, hence the - 1. The
        // squares are centred on the last pixel inside the selection, not on the exclusive end:
        // top-left is 100 - 3 = 97 and 120 - 3 = 117, bottom-right is 299 - 3 = 296 and 269 - 3 =
        // 266.
        QCOMPARE(handles[CaptureScreen::TopLeft - 1], QRect(97, 117, 6, 6));
        QCOMPARE(handles[CaptureScreen::BottomRight - 1], QRect(296, 266, 6, 6));
        // Edge middles use integer halves of the inclusive ends: (120 + 269) / 2 = 194, less 3 is
        // 191; for the top edge (100 + 299) / 2 = 199, less 3 is 196.
        QCOMPARE(handles[CaptureScreen::LeftEdge - 1], QRect(97, (120 + 269) / 2 - 3, 6, 6));
        QCOMPARE(handles[CaptureScreen::TopEdge - 1], QRect((100 + 299) / 2 - 3, 117, 6, 6));

        // Toolbar two pixels under the selection, left-aligned with it.
        QVERIFY(m_overlay->toolbar()->isVisible());
        // 120 + 150 rows end at y 270, and the gap of two gives 272.
        QCOMPARE(m_overlay->toolbar()->pos(), QPoint(100, 272));
        // Busy window over the selection while the service works, drawing
        // the selection under its grey veil itself, as a desktop without a
        // compositor cannot blend it.
        QCOMPARE(m_overlay->busyWindow()->pos(), m_overlay->mapToGlobal(expected.topLeft()));
        const QColor veiled = m_overlay->busyWindow()->grab().toImage().pixelColor(3, 3);
        const QColor desktop(FakeDesktopGrabber::pixelAt(expected.left() + 3, expected.top() + 3));
        // Grey 109 at an alpha of 50 over the desktop's channel. A channel of 200 becomes (109 *
        // 50 + 200 * 205) / 255 = 182. The comparison allows 3 either way, as the painter may
        // round differently from this integer division.
        const auto blend = [](int below) { return (109 * 50 + below * (255 - 50)) / 255; };
        QVERIFY2(qAbs(veiled.red() - blend(desktop.red())) <= 3 && qAbs(veiled.blue() - blend(desktop.blue())) <= 3,
                 qPrintable(veiled.name() + QLatin1Char(' ') + desktop.name()));

        // The copy tip's corner at the selection's centre.
        m_overlay->slot_copyText();
        // The centre comes from half the size: 100 + 200 / 2 = 200 and 120 + 150 / 2 = 195.
        // QRect::center() would give (199, 194) for this rectangle, so it cannot be swapped in
        // here.
        QCOMPARE(m_overlay->copyTip()->pos(), m_overlay->mapToGlobal(QPoint(200, 195)));
        QVERIFY(m_overlay->copyTip()->isVisible());
    }

    void clickMakesOnePixelSelection()
    {
        // A press and release on one spot has no extent, yet must not produce an empty picture:
        // the selection becomes one pixel wide and high. The toolbar then sits at 60 + 1 + 2 = 63.
        QVERIFY(open());
        sendMouse(m_overlay.get(), QEvent::MouseButtonPress, QPoint(50, 60));
        sendMouse(m_overlay.get(), QEvent::MouseButtonRelease, QPoint(50, 60));
        QVERIFY(m_fixture.server.waitForRequest(kTranslate));
        QCOMPARE(m_overlay->selection(), QRect(50, 60, 1, 1));
        QCOMPARE(m_overlay->toolbar()->pos(), QPoint(50, 63));
        QVERIFY(
            samePixels(sentPicture(m_fixture.server.requests(kTranslate).front().jsonObject()), QRect(50, 60, 1, 1)));
    }

    void moveStopsAtTheEdges_data()
    {
        QTest::addColumn<QPoint>("pointerTo");
        QTest::addColumn<QRect>("expected");
        // Selection (200,200) 100 x 80, grabbed at (250,240).
        QTest::newRow("left") << QPoint(-500, 240) << QRect(0, 200, 100, 80);
        QTest::newRow("top") << QPoint(250, -500) << QRect(200, 0, 100, 80);
        QTest::newRow("right") << QPoint(5000, 240) << QRect(kDesktop.width() - 100, 200, 100, 80);
        QTest::newRow("bottom") << QPoint(250, 5000) << QRect(200, kDesktop.height() - 80, 100, 80);
        QTest::newRow("inside") << QPoint(260, 250) << QRect(210, 210, 100, 80);
    }

    void moveStopsAtTheEdges()
    {
        QFETCH(QPoint, pointerTo);
        QFETCH(QRect, expected);
        QVERIFY(open());
        // The first request has to be in before the move, so that the count of 2 below stands for
        // the moved selection alone.
        selectAndSend(QPoint(200, 200), QPoint(300, 280));
        drag(m_overlay.get(), QPoint(250, 240), pointerTo);
        QVERIFY(m_fixture.server.waitForRequest(kTranslate, 2));
        QCOMPARE(m_overlay->selection(), expected);
        // Committed: the next move starts from the clamped place.
        QCOMPARE(m_overlay->startPoint(), expected.topLeft());
        // Index 1 is the request after the move. Its pixels prove that the picture was cut at the
        // clamped place and not where the pointer went.
        QVERIFY(samePixels(sentPicture(m_fixture.server.requests(kTranslate).at(1).jsonObject()), expected));
    }

    void leftHandlePastTheRightEdgeFlips()
    {
        QVERIFY(open());
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        // The centre of the 6 x 6 square rounds down to x 99, one pixel left of the selection's
        // edge at 100. The expected results below still use the bare pointer position, so a resize
        // puts the edge where the pointer is and does not add the distance travelled.
        const QPoint leftHandle = m_overlay->handleRects()[CaptureScreen::LeftEdge - 1].center();
        QCOMPARE(m_overlay->hitHandle(leftHandle), int(CaptureScreen::LeftEdge));
        drag(m_overlay.get(), leftHandle, QPoint(400, 150));
        QVERIFY(m_fixture.server.waitForRequest(kTranslate, 2));
        // The right edge stays at 300 while the left one goes to 400, so the two change roles: the
        // selection runs from 300 to 400, 100 wide. The pointer's y of 150 has no effect on a side
        // handle.
        QCOMPARE(m_overlay->selection(), QRect(300, 100, 100, 100));
        QCOMPARE(m_overlay->startPoint(), QPoint(300, 100));
        // A second resize starts from exactly that rectangle.
        const QPoint bottom = m_overlay->handleRects()[CaptureScreen::BottomEdge - 1].center();
        drag(m_overlay.get(), bottom, QPoint(bottom.x(), 260));
        QVERIFY(m_fixture.server.waitForRequest(kTranslate, 3));
        // The top stays at 100 and the pointer's 260 becomes the exclusive bottom, giving 160
        // rows. A start point still at the old x of 100 would bring the unflipped rectangle back
        // here.
        QCOMPARE(m_overlay->selection(), QRect(300, 100, 100, 160));
    }

    void hitTestOrderOnATinySelection_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("handle");
        // Selection (100,100) 4 x 4: every square overlaps its neighbours.
        QTest::newRow("top-left corner wins over top and left") << QPoint(99, 99) << int(CaptureScreen::TopLeft);
        QTest::newRow("square edge counts") << QPoint(97, 97) << int(CaptureScreen::TopLeft);
        // (103, 97) lies in the top square, x 98 to 103, and in the top-right one, x 100 to 105.
        // Two pixels further right only the corner's square is left, which is the next row.
        QTest::newRow("top before top-right") << QPoint(103, 97) << int(CaptureScreen::TopEdge);
        QTest::newRow("top-right") << QPoint(105, 97) << int(CaptureScreen::TopRight);
        QTest::newRow("right before bottom-right") << QPoint(105, 103) << int(CaptureScreen::RightEdge);
        QTest::newRow("bottom-right") << QPoint(105, 105) << int(CaptureScreen::BottomRight);
        QTest::newRow("bottom before bottom-left") << QPoint(98, 105) << int(CaptureScreen::BottomEdge);
        // (97, 103) is in the bottom-left square, y 100 to 105, and in the left one, y 98 to 103.
        // Left comes last in the search, so the corner gets it.
        QTest::newRow("bottom-left before left") << QPoint(97, 103) << int(CaptureScreen::BottomLeft);
        QTest::newRow("bottom-left") << QPoint(97, 105) << int(CaptureScreen::BottomLeft);
        // One pixel outside the outermost square on both axes, the counterpart to the row at (97,
        // 97), which still counts.
        QTest::newRow("outside") << QPoint(96, 96) << int(CaptureScreen::NoHandle);
    }

    void hitTestOrderOnATinySelection()
    {
        QFETCH(QPoint, point);
        QFETCH(int, handle);
        QVERIFY(open());
        selectAndSend(QPoint(100, 100), QPoint(104, 104));
        // Checked first because the rows' points are worked out for exactly this rectangle; with
        // another one the handle results would say nothing.
        QCOMPARE(m_overlay->selection(), QRect(100, 100, 4, 4));
        QCOMPARE(m_overlay->hitHandle(point), handle);
    }

    void pressOutsideTheSelectionDoesNothing()
    {
        QVERIFY(open());
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        drag(m_overlay.get(), QPoint(600, 500), QPoint(700, 600));
        // Leaves time for a request that should not come, since the count below could otherwise be
        // read too early.
        QTest::qWait(50);
        QCOMPARE(m_overlay->selection(), QRect(100, 100, 200, 100));
        QCOMPARE(m_overlay->state(), int(CaptureScreen::Settled));
        QCOMPARE(m_fixture.server.requestCount(kTranslate), 1);
    }

    void hotKeysClose_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc while shown") << true << int(HotKey_Esc) << true;
        QTest::newRow("Space while shown") << true << int(HotKey_Space) << true;
        // Esc and Space differ only while the overlay is hidden: Esc is ignored, Space still goes
        // through the close and leaves its mark.
        QTest::newRow("Esc while hidden") << false << int(HotKey_Esc) << false;
        QTest::newRow("Space while hidden") << false << int(HotKey_Space) << true;
        QTest::newRow("other key") << true << int(HotKey_CtrlG) << false;
    }

    void hotKeysClose()
    {
        QFETCH(bool, visible);
        QFETCH(int, key);
        QFETCH(bool, closes);
        if (visible) {
            QVERIFY(open());
            selectAndSend(QPoint(10, 10), QPoint(50, 50));
        }
        // Only marks caused by the key may count, not those from opening.
        m_fixture.navigator.marks.clear();
        m_overlay->hotKeyPressed(key);
        QVERIFY(!m_overlay->isVisible() || !closes);
        // The exact expectation for all rows: visible afterwards only if it was shown before and
        // the key does not close. For Space while hidden that is false before and after, so the
        // single mark below is the only sign that the close ran.
        QCOMPARE(m_overlay->isVisible(), visible && !closes);
        QCOMPARE(m_fixture.navigator.marks.size(), closes ? 1 : 0);
        if (closes) {
            QCOMPARE(m_fixture.navigator.marks.front(), qMakePair(false, int(Navig_ScreenShot)));
            QCOMPARE(m_overlay->state(), int(CaptureScreen::None));
            QVERIFY(!m_overlay->toolbar()->isVisible());
            QVERIFY(!m_overlay->busyWindow()->isVisible());
        }
    }

    void signOutClosesAndDropsTheReply()
    {
        // The reply is held back for 300 ms, so it is still under way at the sign-out, and the
        // wait of 500 ms outlasts it.
        m_fixture.server.scriptReply(kTranslate, pictureReply(filled(QSize(200, 100), Qt::red)).delayed(300));
        QVERIFY(open());
        QSignalSpy replies(m_overlay.get(), &CaptureScreen::ocrReplyReceived);
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        m_overlay->signOut();
        QVERIFY(!m_overlay->isVisible());
        QVERIFY(m_overlay->desktopImage().isNull());
        QTest::qWait(500);
        // Not even the signal for a received reply may come, so the reply has to be cut off before
        // the overlay handles it, not just left undrawn.
        QCOMPARE(replies.size(), 0);
    }

    void reopeningShowsAFreshDesktop()
    {
        QVERIFY(open());
        selectAndSend(QPoint(10, 10), QPoint(50, 50));
        m_overlay->close();
        QVERIFY(m_overlay->desktopImage().isNull());
        QVERIFY(open());
        // The second opening must grab again: the first picture was dropped on close, and the
        // desktop may have changed since.
        QCOMPARE(m_grabber->grabCount(), 2);
        QCOMPARE(m_overlay->state(), int(CaptureScreen::None));
        QVERIFY(!m_overlay->toolbar()->isVisible());
    }

    // Closed, the overlay holds nothing of the capture: no picture, no text,
    // no native window with its screen-sized buffers; it opens again as new.
    void closingGivesUpTheCaptureAndItsBuffers()
    {
        QVERIFY(open());
        QSignalSpy shown(m_overlay.get(), &CaptureScreen::translationShown);
        selectAndSend(QPoint(200, 150), QPoint(500, 350));
        QTRY_COMPARE(shown.size(), 1);
        QVERIFY(m_overlay->windowHandle());
        QVERIFY(m_overlay->busyWindow()->windowHandle());
        m_overlay->close();
        // The native window may go only after the event loop has run, so it is waited for. Once it
        // is gone, the busy window's must be gone as well and is checked without waiting.
        QTRY_VERIFY(!m_overlay->windowHandle());
        QVERIFY(!m_overlay->busyWindow()->windowHandle());
        QVERIFY(m_overlay->desktopImage().isNull());
        QVERIFY(m_overlay->shownPicture().isNull());
        QCOMPARE(m_overlay->shownText(), QString());

        QVERIFY(open());
        QCOMPARE(m_overlay->geometry(), QRect(QPoint(0, 0), kDesktop));
        const QImage screen = m_overlay->grab().toImage();
        QVERIFY(screen.pixel(640, 400) != FakeDesktopGrabber::pixelAt(640, 400)); // dimmed desktop
        // A fully transparent pixel would also differ from the desktop and pass the check before,
        // so the pixel has to be opaque too.
        QVERIFY(qAlpha(screen.pixel(640, 400)) == 255);
        // A new selection translates as the first did.
        selectAndSend(QPoint(10, 10), QPoint(60, 40), 2);
        // The spy was made before the first selection and goes on counting, so 2 means the
        // reopened overlay finished a translation of its own.
        QTRY_COMPARE(shown.size(), 2);
        QCOMPARE(m_overlay->shownText(), QStringLiteral("[en] Hello, world\n[en] Welcome"));
    }

    void recaptureStartsAnew()
    {
        QVERIFY(open());
        selectAndSend(QPoint(10, 10), QPoint(50, 50));
        // Created after the first selection, so that its state changes are not counted and the
        // recapture's single one stands alone.
        QSignalSpy stateChanges(m_overlay.get(), &CaptureScreen::sigStateChanged);
        m_overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("refresh_btn"))->click();
        // Recapture may go on after click() has returned, so the window is waited for before the
        // grab count is read.
        QTRY_VERIFY(m_overlay->isVisible());
        QCOMPARE(m_grabber->grabCount(), 2);
        QCOMPARE(m_overlay->state(), int(CaptureScreen::None));
        QCOMPARE(stateChanges.size(), 1);
        QCOMPARE(stateChanges.front().front().toInt(), -1);
        // A new drag makes a new selection.
        selectAndSend(QPoint(400, 400), QPoint(450, 420), 2);
        QCOMPARE(m_overlay->selection(), QRect(400, 400, 50, 20));
    }

    // ---- Translation ----

    void translatedPictureIsDrawnOverTheSelection()
    {
        QVERIFY(open());
        QSignalSpy shown(m_overlay.get(), &CaptureScreen::translationShown);
        const QRect selection(200, 150, 300, 200);
        selectAndSend(selection.topLeft(), selection.topLeft() + QPoint(300, 200));
        // The picture is on screen only after this signal. A grab taken right after the request
        // would still show the busy state.
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(m_overlay->shownPicture().size(), selection.size());
        QTRY_VERIFY(!m_overlay->busyWindow()->isVisible());
        QVERIFY(!m_overlay->busyTimer()->isActive());

        // The stand-in's label covers its first block: (30,20) 240 x 60 inside
        // the selection; its text keeps clear of the bottom rows.
        const QImage screen = m_overlay->grab().toImage();
        // Row 77 is near the bottom of the label, which covers rows 20 to 79, and below its text,
        // so the pixel is plain white whatever the font. On screen this is (350, 227).
        QCOMPARE(screen.pixelColor(selection.topLeft() + QPoint(150, 77)), QColor(Qt::white));
        // Outside the labels the captured content shows, undimmed.
        const QPoint plain = selection.topLeft() + QPoint(5, 5);
        QCOMPARE(screen.pixel(plain), FakeDesktopGrabber::pixelAt(plain.x(), plain.y()));
        // Outside the selection the desktop is dimmed.
        const QPoint outside(100, 100);
        QVERIFY(screen.pixel(outside) != FakeDesktopGrabber::pixelAt(outside.x(), outside.y()));
        QCOMPARE(m_overlay->shownText(), QStringLiteral("[en] Hello, world\n[en] Welcome"));
    }

    void viewSwitchAndClipboard()
    {
        QVERIFY(open());
        QSignalSpy shown(m_overlay.get(), &CaptureScreen::translationShown);
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        QTRY_COMPARE(shown.size(), 1);
        auto *toggle = m_overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("btn_textChange"));
        auto *copy = m_overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("copy_btn"));
        // The button names the view it leads to, not the one shown: with the translation on screen
        // it offers the source text.
        QCOMPARE(toggle->text(), QStringLiteral("Source Text"));
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("[en] Hello, world\n[en] Welcome"));

        toggle->click();
        // The button is enabled again once the switch is through; the text and the picture are
        // read only after that.
        QTRY_VERIFY(toggle->isEnabled());
        QCOMPARE(toggle->text(), QStringLiteral("Translate Text"));
        QVERIFY(m_overlay->shownPicture().isNull());
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("你好，世界\n欢迎使用"));
        const QImage source = m_overlay->grab().toImage();
        // The source view shows the capture undimmed inside the selection, so the pixel equals the
        // desktop's exactly.
        QCOMPARE(source.pixel(200, 130), FakeDesktopGrabber::pixelAt(200, 130));

        toggle->click();
        QTRY_VERIFY(toggle->isEnabled());
        QCOMPARE(toggle->text(), QStringLiteral("Source Text"));
        QVERIFY(!m_overlay->shownPicture().isNull());
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("[en] Hello, world\n[en] Welcome"));
        // No request for a switch of view.
        QCOMPARE(m_fixture.server.requestCount(kTranslate), 1);
    }

    void moveRestoresTheCapturedContentAndTranslatesAgain()
    {
        QVERIFY(open());
        QSignalSpy shown(m_overlay.get(), &CaptureScreen::translationShown);
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        QTRY_COMPARE(shown.size(), 1);
        // The drag starts inside the selection and so moves it by (400, 300), from (100, 100) to
        // (500, 400). If no second request comes, the empty object fails the picture check that
        // follows.
        const QJsonObject second = [&] {
            drag(m_overlay.get(), QPoint(150, 150), QPoint(550, 450));
            return m_fixture.server.waitForRequest(kTranslate, 2)
                ? m_fixture.server.requests(kTranslate).at(1).jsonObject()
                : QJsonObject();
        }();
        // The new place is sent as captured, not with the old translation in it.
        QVERIFY(samePixels(sentPicture(second), QRect(500, 400, 200, 100)));
        QTRY_COMPARE(shown.size(), 2);
        const QImage screen = m_overlay->grab().toImage();
        // The old place shows the desktop again (dimmed, no white label).
        QVERIFY(screen.pixelColor(200, 137) != QColor(Qt::white));
        QCOMPARE(screen.pixelColor(600, 437), QColor(Qt::white));
    }

    void clickInsideKeepsTheCapturedContent()
    {
        QVERIFY(open());
        QSignalSpy shown(m_overlay.get(), &CaptureScreen::translationShown);
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        QTRY_COMPARE(shown.size(), 1);
        // A click inside without moving: no new request, the translation stays.
        sendMouse(m_overlay.get(), QEvent::MouseButtonPress, QPoint(200, 150));
        sendMouse(m_overlay.get(), QEvent::MouseButtonRelease, QPoint(200, 150));
        // The press leaves the settled state for a move of no distance, and the release has to
        // bring it back without treating the place as new.
        QTRY_COMPARE(m_overlay->state(), int(CaptureScreen::Settled));
        QCOMPARE(m_fixture.server.requestCount(kTranslate), 1);
        QVERIFY(!m_overlay->shownPicture().isNull());
        // The source view still shows what was captured.
        auto *toggle = m_overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("btn_textChange"));
        // Also proves that the click did not store the drawn translation as the captured picture,
        // which would then appear as the source.
        toggle->click();
        QTRY_VERIFY(toggle->isEnabled());
        const QImage screen = m_overlay->grab().toImage();
        QCOMPARE(screen.pixel(200, 130), FakeDesktopGrabber::pixelAt(200, 130));
    }

    void failedRequestLeavesNoOlderTranslationToSwitchTo()
    {
        QVERIFY(open());
        QSignalSpy shown(m_overlay.get(), &CaptureScreen::translationShown);
        QSignalSpy stops(m_overlay.get(), &CaptureScreen::sigStopTranslation);
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        QTRY_COMPARE(shown.size(), 1);
        m_fixture.server.scriptReply(kTranslate, StandinReply::failure(500, QStringLiteral("busy")));
        drag(m_overlay.get(), QPoint(150, 150), QPoint(550, 450));
        QVERIFY(m_fixture.server.waitForRequest(kTranslate, 2));
        // The stop signal comes for a translation that succeeded as well as for one that failed,
        // so the second one marks the end of the failed request.
        QTRY_COMPARE(stops.size(), 2);
        // Source view, then the translated one: the old place's picture stays away.
        auto *toggle = m_overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("btn_textChange"));
        // Two presses visit both views. The picture and the text of the first place must be gone
        // from each, because they belong to a selection that no longer exists.
        for (int press = 0; press < 2; ++press) {
            toggle->click();
            QTRY_VERIFY(toggle->isEnabled());
            QVERIFY(m_overlay->shownPicture().isNull());
            QCOMPARE(m_overlay->shownText(), QString());
        }
        // The spot where the label would lie at the new place. It has to equal the desktop's pixel
        // exactly, so it is neither painted over nor dimmed.
        QCOMPARE(m_overlay->grab().toImage().pixel(600, 437), FakeDesktopGrabber::pixelAt(600, 437));
    }

    void pointsUsedUp_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("with a message") << QStringLiteral("Your points are used up");
        QTest::newRow("without a message") << QString();
    }

    void pointsUsedUp()
    {
        QFETCH(QString, message);
        // The same code takes two ways: with a message the points dialog asks and the overlay
        // closes, without one the overlay stays open and shows no error.
        m_fixture.server.scriptReply(kTranslate, StandinReply::failure(30001, message));
        QVERIFY(open());
        bool asked = false;
        QString askedText;
        if (!message.isEmpty()) {
            // Set up before the request goes out, so that an answer is ready when the dialog
            // appears. The callback writes to asked and askedText by reference, so both must stay
            // alive until it has run.
            answerWhenShown([] { return static_cast<QWidget *>(ConformPointsDlg::shared()); },
                            [&](QWidget *dialog) {
                                asked = true;
                                askedText = dialog->findChild<QLabel *>(QStringLiteral("label_content"))->text();
                                dialog->findChild<QAbstractButton *>(QStringLiteral("cancel_btn"))->click();
                            });
        }
        QSignalSpy stops(m_overlay.get(), &CaptureScreen::sigStopTranslation);
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        QTRY_VERIFY(!stops.isEmpty());
        if (message.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(m_overlay->isVisible());
            QVERIFY(!m_overlay->errorTip()->isVisible());
            // The busy window waits for its timer.
            QVERIFY(m_overlay->busyWindow()->isVisible());
            // Setting the interval of a running QTimer restarts it with the new value, so the busy
            // window's own timeout is exercised without its normal wait.
            m_overlay->busyTimer()->setInterval(1);
            QTRY_VERIFY(!m_overlay->busyWindow()->isVisible());
        } else {
            QTRY_VERIFY(asked);
            QVERIFY(askedText.contains(message));
            // Whatever the answer, the overlay closes.
            QTRY_VERIFY(!m_overlay->isVisible());
            QCOMPARE(m_fixture.navigator.marks.back(), qMakePair(false, int(Navig_ScreenShot)));
        }
    }

    void failuresShowTheErrorTip_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("refusal") << StandinReply::failure(10070, QStringLiteral("No image")) << "No image";
        // An empty refusal text falls back to the general sentence that an unreadable reply also
        // gets, so the tip does not come up blank.
        QTest::newRow("refusal without text")
            << StandinReply::failure(500, QString()) << "The server is abnormal,please contact the administrator";
        QTest::newRow("not JSON") << StandinReply::raw("<html>", 502)
                                  << "The server is abnormal,please contact the administrator";
        QTest::newRow("picture that does not decode")
            << StandinReply::json(QJsonObject { { "dstAll", "x" }, { "imageBase64", "bm90IGEgcGljdHVyZQ==" } })
            << "The translated picture could not be shown";
        // 20 x 20 against a selection of 200 x 100: the picture decodes, but its size does not
        // match the place it would be drawn at.
        QTest::newRow("picture of another size")
            << pictureReply(filled(QSize(20, 20), Qt::red)) << "The translated picture could not be shown";
    }

    void failuresShowTheErrorTip()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, text);
        m_fixture.server.scriptReply(kTranslate, reply);
        QVERIFY(open());
        QSignalSpy stops(m_overlay.get(), &CaptureScreen::sigStopTranslation);
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        // The translation has to end on a failure as well, and exactly once; the tip may come a
        // moment later, so it is waited for separately.
        QTRY_COMPARE(stops.size(), 1);
        QTRY_VERIFY(m_overlay->errorTip()->isVisible());
        QCOMPARE(m_overlay->errorTip()->text(), text);
        // Nothing painted over the selection; nothing to copy.
        QVERIFY(m_overlay->shownPicture().isNull());
        const QImage screen = m_overlay->grab().toImage();
        // Undimmed content at (150, 120) shows that the selection is still there and nothing was
        // painted into it.
        QCOMPARE(screen.pixel(150, 120), FakeDesktopGrabber::pixelAt(150, 120));
        QCOMPARE(m_overlay->shownText(), QString());
        // The toolbar's close waits for the tip; Esc does not.
        m_overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("close_btn"))->click();
        QVERIFY(m_overlay->isVisible());
        m_overlay->hotKeyPressed(HotKey_Esc);
        QVERIFY(!m_overlay->isVisible());
    }

    void onlyTheLatestReplyIsDrawn()
    {
        QVERIFY(open());
        QSignalSpy shown(m_overlay.get(), &CaptureScreen::translationShown);
        // The first answer is held back until after the second.
        auto *target = m_overlay->toolbar()->findChild<QComboBox *>(QStringLiteral("comboBox_dest"));
        // Index 1 needs a second entry. Choosing it also has to be a change from the current
        // entry, because QComboBox reports only changes, and that report is what asks for the
        // selection again.
        QTRY_VERIFY(target->count() > 1);
        m_fixture.server.scriptReply(kTranslate, pictureReply(filled(QSize(200, 100), Qt::red), "first").delayed(600));
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        target->setCurrentIndex(1);
        QVERIFY(m_fixture.server.waitForRequest(kTranslate, 2));
        QCOMPARE(m_fixture.server.requests(kTranslate).at(1).jsonObject().value("dstLanguage").toString(),
                 QStringLiteral("fr"));
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(m_overlay->shownText(), QStringLiteral("[fr] Hello, world\n[fr] Welcome"));
        // The first reply arrives now and is dropped.
        QTest::qWait(800);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(m_overlay->shownText(), QStringLiteral("[fr] Hello, world\n[fr] Welcome"));
        QVERIFY(m_overlay->shownPicture().pixelColor(5, 5) != QColor(Qt::red));
    }

    void replyAfterCloseIsDropped_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<StandinReply>("reply");
        // The picture has the size of the selection, so a late reply cannot be turned away for its
        // size and only its age can be the reason for dropping it.
        const StandinReply picture = pictureReply(filled(QSize(200, 100), Qt::red)).delayed(400);
        const StandinReply failure = StandinReply::failure(500, QStringLiteral("late")).delayed(400);
        QTest::newRow("picture, closed") << false << picture;
        QTest::newRow("picture, reopened") << true << picture;
        QTest::newRow("failure, reopened") << true << failure;
    }

    void replyAfterCloseIsDropped()
    {
        QFETCH(bool, reopen);
        QFETCH(StandinReply, reply);
        m_fixture.server.scriptReply(kTranslate, reply);
        QVERIFY(open());
        QSignalSpy shown(m_overlay.get(), &CaptureScreen::translationShown);
        selectAndSend(QPoint(100, 100), QPoint(300, 200));
        m_overlay->close();
        if (reopen) {
            QVERIFY(open());
            // Presses and drags over the same corners without letting go: the reopened overlay
            // then has a selection of the old size, into which the late picture would fit, but
            // sends no request of its own.
            sendMouse(m_overlay.get(), QEvent::MouseButtonPress, QPoint(100, 100));
            sendMouse(m_overlay.get(), QEvent::MouseMove, QPoint(300, 200));
        }
        QTest::qWait(600);
        QCOMPARE(shown.size(), 0);
        QVERIFY(m_overlay->shownPicture().isNull());
        // A late failure is as stale as a late picture and must not put its tip on the new
        // capture.
        QVERIFY(!m_overlay->errorTip()->isVisible());
        QCOMPARE(m_overlay->isVisible(), reopen);
    }

    void failedLanguageListsStayEmpty()
    {
        // Scripted twice, as the source and the target list are separate requests to one path.
        m_fixture.server.scriptReply(kLanguages, StandinReply::failure(500, QStringLiteral("busy")), 2);
        QVERIFY(open(false));
        QVERIFY(m_fixture.server.waitForRequest(kLanguages, 2));
        // The requests have arrived, but the failures may still be on their way back; the overlay
        // should close only after it has handled them.
        QTest::qWait(100);
        m_overlay->close();
        QVERIFY(open(false));
        QTest::qWait(100);
        // A failed list is not asked for again at the next opening, so the count stays at 2.
        QCOMPARE(m_fixture.server.requestCount(kLanguages), 2);
        auto *source = m_overlay->toolbar()->findChild<QComboBox *>(QStringLiteral("comboBox_src"));
        auto *target = m_overlay->toolbar()->findChild<QComboBox *>(QStringLiteral("comboBox_dest"));
        QCOMPARE(source->count(), 0);
        QCOMPARE(target->count(), 0);
        // Requests then carry empty codes.
        const QJsonObject body = selectAndSend(QPoint(10, 10), QPoint(60, 60));
        QCOMPARE(body.value("srcLanguage").toString(), QString());
        QCOMPARE(body.value("dstLanguage").toString(), QString());
    }

    void languagesAreRequestedOncePerRun()
    {
        QVERIFY(open());
        // The lists belong to the overlay object: the new one made for this test asks again
        // although earlier tests had their lists, and only its own reopening does without.
        QVERIFY(m_fixture.server.waitForRequest(kLanguages, 2));
        const auto types = [this] {
            QList<int> list;
            for (const StandinRequest &request : m_fixture.server.requests(kLanguages))
                list << request.jsonObject().value("languageType").toInt();
            // The two requests may arrive in either order, so the types are sorted before the
            // comparison.
            std::sort(list.begin(), list.end());
            return list;
        };
        QCOMPARE(types(), (QList<int> { 11, 12 }));
        m_overlay->close();
        QVERIFY(open());
        QTest::qWait(100);
        QCOMPARE(m_fixture.server.requestCount(kLanguages), 2);
        const QJsonObject body = selectAndSend(QPoint(10, 10), QPoint(60, 60));
        // The codes selected without any choice by the user survive the reopening together with
        // the lists.
        QCOMPARE(body.value("srcLanguage").toString(), QStringLiteral("zh"));
        QCOMPARE(body.value("dstLanguage").toString(), QStringLiteral("en"));
    }

    // ---- The stand-in's answer ----

    void standInReadsThePicture_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("code");
        QTest::addColumn<QSize>("size");
        QTest::newRow("no image") << QString() << 10070 << QSize();
        QTest::newRow("not a picture") << QStringLiteral("aGk=") << 10071 << QSize();
        QTest::newRow("1 x 1") << pngBase64(filled(QSize(1, 1), Qt::blue)) << 200 << QSize(1, 1);
        QTest::newRow("7 x 5") << pngBase64(filled(QSize(7, 5), Qt::blue)) << 200 << QSize(7, 5);
    }

    void standInReadsThePicture()
    {
        QFETCH(QString, image);
        QFETCH(int, code);
        QFETCH(QSize, size);
        int replyCode = -1;
        ScreenShotData reply;
        // Goes straight to the request class without opening an overlay. The reply comes later
        // through the event loop, with -1 standing for not yet arrived.
        AccountRequests::instance()->ocrTranslate(image, QStringLiteral("zh"), QStringLiteral("en"),
                                                  [&](int c, const QString &, const ScreenShotData &data) {
                                                      replyCode = c;
                                                      reply = data;
                                                  });
        QTRY_VERIFY(replyCode != -1);
        QCOMPARE(replyCode, code);
        // The refused rows have no picture and no blocks to look at.
        if (code != 200)
            return;
        QCOMPARE(CaptureCodec::decodePicture(reply.imageBase64).size(), size);
        QCOMPARE(reply.messageList.size(), size_t(2));
        // QRect::contains also refuses a null rectangle, so a block rounded down to 0 x 0 fails as
        // well as one that reaches outside.
        for (const ScreenShotMessage &block : reply.messageList)
            QVERIFY(QRect(QPoint(0, 0), size).contains(QRect(block.left, block.top, block.width, block.height)));
    }

    // ---- Busy window ----

    void busyAnimationComesFromBesideTheProgram()
    {
        QCOMPARE(CTSubWidget::animationFile(),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../icon/update/translation.gif"));
        QVERIFY2(QFile::exists(CTSubWidget::animationFile()), "the build puts the animation beside the program");
        // With the file in place the source must be the file. The loop below checks the copy built
        // into the program too, as either may be the one that plays.
        QCOMPARE(CTSubWidget::animationSource(), CTSubWidget::animationFile());
        for (const QString &source :
             { CTSubWidget::animationFile(), QStringLiteral(":/Kestrin/icon/update/translation.gif") }) {
            QVERIFY2(QMovie(source).isValid(), qPrintable(source));
            // A valid header says little about the rest, so every frame is decoded: QImageReader
            // moves on by one with each read(). More than one frame is required, as a single one
            // would not move.
            QImageReader frames(source);
            QVERIFY(frames.imageCount() > 1);
            for (int i = 0; i < frames.imageCount(); ++i)
                QVERIFY2(!frames.read().isNull(), qPrintable(QStringLiteral("frame %1").arg(i)));
        }
        CTSubWidget busy;
        busy.show();
        QTRY_COMPARE(busy.movie()->state(), QMovie::Running);
        busy.hide();
        // Hiding pauses at once, so no frames are drawn for a window nobody sees, and the movie
        // keeps its place for the next show.
        QCOMPARE(busy.movie()->state(), QMovie::Paused);
    }
};

VORNELLE_TEST_MAIN_GUI(TestCaptureScreen)
#include "tst_capturescreen.moc"
