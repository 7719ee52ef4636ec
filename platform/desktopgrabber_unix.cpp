#include "desktopgrabber.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// On X11 the root window spans every screen, so one grab of it over the
// virtual geometry is the whole desktop. A Wayland compositor lets no client
// read the screen: under XWayland the root window reads back black, so the
// grab is refused there rather than shown.
class X11DesktopGrabber : public DesktopGrabber
{
public:
    DesktopPicture grab() override
    {
        DesktopPicture picture;
        const QString platform = QGuiApplication::platformName();
        if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || platform.startsWith(QLatin1String("wayland"))) {
            picture.failure = DesktopPicture::NotAllowed;
            picture.detail = QStringLiteral("Wayland session");
            return picture;
        }
        if (platform != QLatin1String("xcb")) {
            picture.failure = DesktopPicture::NotAllowed;
            picture.detail = QStringLiteral("platform %1 offers no screen picture").arg(platform);
            return picture;
        }
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen) {
            picture.failure = DesktopPicture::GrabFailed;
            picture.detail = QStringLiteral("no screen");
            return picture;
        }
        const QRect virtualGeometry = screen->virtualGeometry();
        QPixmap pixmap = screen->grabWindow(0, virtualGeometry.x(), virtualGeometry.y(), virtualGeometry.width(),
                                            virtualGeometry.height());
        if (pixmap.isNull()) {
            picture.failure = DesktopPicture::GrabFailed;
            picture.detail = QStringLiteral("the X server returned no picture");
            return picture;
        }
        // One picture pixel per desktop pixel: the overlay's coordinates and
        // the selection's move limits are the picture's own. A scaled desktop
        // is brought to its device-independent size.
        pixmap.setDevicePixelRatio(1.0);
        if (pixmap.size() != virtualGeometry.size())
            pixmap = pixmap.scaled(virtualGeometry.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.pixmap = pixmap;
        picture.geometry = virtualGeometry;
        return picture;
    }
};

} // namespace

std::unique_ptr<DesktopGrabber> DesktopGrabber::createSystemGrabber()
{
    return std::make_unique<X11DesktopGrabber>();
}
