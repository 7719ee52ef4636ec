/*
 * Paints a position-coded picture when the size is set and hands that same picture out at each
 * successful grab. A test can compare any pixel of what it gets with pixelAt() to see which part
 * of the desktop it came from.
 */
#include "fakedesktopgrabber.h"

FakeDesktopGrabber::FakeDesktopGrabber(QSize size)
{
    setSize(size);
    DesktopGrabber::setInstance(this);
}

FakeDesktopGrabber::~FakeDesktopGrabber()
{
    DesktopGrabber::setInstance(nullptr);
}

void FakeDesktopGrabber::setSize(QSize size)
{
    m_size = size;
    m_image = pattern(size);
}

QRgb FakeDesktopGrabber::pixelAt(int x, int y)
{
    // Pixel (300, 520) gives red 44, green 8 and blue 1 * 16 + 2 = 18.
    return qRgb(x % 256, y % 256, ((x / 256) * 16 + y / 256) % 256);
}

QImage FakeDesktopGrabber::pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = pixelAt(x, y);
    }
    return image;
}

DesktopPicture FakeDesktopGrabber::grab()
{
    // Refused grabs count too.
    ++m_grabs;
    DesktopPicture picture;
    if (m_failure != DesktopPicture::None) {
        picture.failure = m_failure;
        picture.detail = QStringLiteral("refused by the test");
        return picture;
    }
    picture.pixmap = QPixmap::fromImage(m_image);
    picture.geometry = QRect(QPoint(0, 0), m_size);
    return picture;
}
