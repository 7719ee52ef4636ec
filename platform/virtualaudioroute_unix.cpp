#include "virtualaudioroute.h"

#include "pulseaudioroute.h"

namespace {

VirtualAudioRoute *g_route = nullptr;

} // namespace

VirtualAudioRoute::~VirtualAudioRoute() = default;

VirtualAudioRoute *VirtualAudioRoute::instance()
{
    // The vendor's installer is a Windows program; here the sound server
    // makes the route.
    static PulseAudioRoute system;
    return g_route ? g_route : &system;
}

void VirtualAudioRoute::setInstance(VirtualAudioRoute *route)
{
    g_route = route;
}
