#pragma once

#include "desktopgrabber.h"

#include <QImage>
#include <QSize>

// A desktop of a given size whose every pixel tells where it lies: red the
// column, green the row (both modulo 256), blue the 256-pixel tile. Registers
// itself while it lives; counts its grabs; can be told to refuse.
class FakeDesktopGrabber : public DesktopGrabber
{
public:
    explicit FakeDesktopGrabber(QSize size = QSize(1280, 800));
    ~FakeDesktopGrabber() override;

    DesktopPicture grab() override;

    void setSize(QSize size);
    void setFailure(DesktopPicture::Failure failure) { m_failure = failure; }
    int grabCount() const { return m_grabs; }

    static QRgb pixelAt(int x, int y);
    static QImage pattern(QSize size);

private:
    QSize m_size;
    QImage m_image;
    DesktopPicture::Failure m_failure = DesktopPicture::None;
    int m_grabs = 0;
};
