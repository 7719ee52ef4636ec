/*
 * Draws numbers from one atomic counter, starting at 1 because 0 marks a reply without one.
 */
#include "latestrequest.h"

#include <atomic>

namespace {

std::atomic<int> g_lastSerial { 0 };

} // namespace

int LatestRequest::next()
{
    m_latest = ++g_lastSerial;
    return m_latest;
}
