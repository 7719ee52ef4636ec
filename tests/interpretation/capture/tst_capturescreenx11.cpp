// The overlay on a real X server with the system's grabber: the picture is
// what the screen shows, and what is sent is the selected part of it.
#include "capturecodec.h"
#include "capturefixture.h"
#include "desktopgrabber.h"
#include "testmain.h"

#include <QPainter>
#include <QScreen>

namespace {

const QColor kColour(12, 200, 34);
// The same rectangle serves as window position and as pixel area of the grabbed picture, so screen
// and picture coordinates have to coincide. It covers x 200 to 519 and y 150 to 329.
const QRect kPatch(200, 150, 320, 180);

// A plain window of one colour where the test puts it.
class ColourPatch : public QWidget
{
public:
    // No frame and no window manager, so nothing shifts or decorates the window and its pixels lie
    // exactly at kPatch.
    ColourPatch()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    {
        setGeometry(kPatch);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kColour); }
};

// Compares exactly, without tolerance. A null image has no pixels to fail the loop, so the return
// value rejects it separately.
bool allOf(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return !image.isNull();
}

} // namespace

class TestCaptureScreenX11 : public QObject
{
    Q_OBJECT

private:
    CaptureFixture m_fixture;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The session is fixed as X11 before the fixture starts, because the grabber's answer
        // depends on these variables.
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("XDG_SESSION_TYPE", "x11");
        QVERIFY(m_fixture.start());
    }

    void cleanupTestCase() { m_fixture.stop(); }

    void grabsWhatTheScreenShows()
    {
        ColourPatch patch;
        patch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        DesktopPicture picture;
        // An exposed window need not have its pixels on the screen yet, so the grab is repeated
        // until the centre of the patch has the colour. The last grab stays in picture for the
        // checks below.
        QVERIFY(QTest::qWaitFor([&] {
            picture = DesktopGrabber::instance()->grab();
            return picture.isValid() && picture.pixmap.toImage().pixelColor(kPatch.center()) == kColour;
        }));
        QCOMPARE(picture.geometry, QGuiApplication::primaryScreen()->virtualGeometry());
        QVERIFY(allOf(picture.pixmap.toImage().copy(kPatch), kColour));
    }

    void overlaySendsTheSelectedScreenContent()
    {
        ColourPatch patch;
        patch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        // The overlay is opened once, with no retry as in the test above, so the patch gets time
        // to appear first.
        QTest::qWait(100);
        CaptureScreen overlay;
        overlay.openFromNavigation(6);
        QVERIFY(QTest::qWaitForWindowExposed(&overlay));
        QCOMPARE(overlay.geometry(), QGuiApplication::primaryScreen()->geometry());

        const QRect inside = kPatch.adjusted(20, 20, -20, -20);
        // The drag ends at (220 + 280, 170 + 140) = (500, 310), one past the last pixel of inside,
        // since QRect::bottomRight() would give (499, 309). The picture sent must then measure 280
        // x 140.
        drag(&overlay, inside.topLeft(), inside.topLeft() + QPoint(inside.width(), inside.height()));
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/business/ocr/translate")));
        const QImage sent
            = CaptureCodec::decodePicture(m_fixture.server.requests(QStringLiteral("/business/ocr/translate"))
                                              .front()
                                              .jsonObject()
                                              .value("imageBase64")
                                              .toString());
        QCOMPARE(sent.size(), inside.size());
        QVERIFY(allOf(sent, kColour));
        overlay.close();
    }

    void waylandSessionIsRefused()
    {
        qputenv("XDG_SESSION_TYPE", "wayland");
        const DesktopPicture picture = DesktopGrabber::instance()->grab();
        // Restored before the checks, because a failing QCOMPARE leaves the function at once and
        // the variable would stay changed for the process.
        qputenv("XDG_SESSION_TYPE", "x11");
        QCOMPARE(picture.failure, DesktopPicture::NotAllowed);
        QVERIFY(picture.pixmap.isNull());
    }
};

VORNELLE_TEST_MAIN_GUI(TestCaptureScreenX11)
#include "tst_capturescreenx11.moc"
