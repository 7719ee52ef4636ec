#include "desktopgrabber.h"

namespace {

DesktopGrabber *g_registered = nullptr;

} // namespace

DesktopGrabber::~DesktopGrabber() = default;

DesktopGrabber *DesktopGrabber::instance()
{
    if (g_registered)
        return g_registered;
    static const std::unique_ptr<DesktopGrabber> system = createSystemGrabber();
    return system.get();
}

void DesktopGrabber::setInstance(DesktopGrabber *grabber)
{
    g_registered = grabber;
}
