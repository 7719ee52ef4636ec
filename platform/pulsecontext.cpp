/*
 * Drives a PulseAudio connection by hand: connect() builds a main loop with a context on it, and
 * runUntil() turns that loop until the context is ready. Server events are handled only inside
 * runUntil() and dispatchPending(), so a caller expecting a reply has to call one of them. A
 * failed connect() leaves both pointers null.
 */
#include "pulsecontext.h"

#include <QElapsedTimer>

#include <pulse/context.h>
#include <pulse/mainloop.h>

PulseContext::PulseContext(const char *clientName)
    : m_clientName(clientName)
{
}

PulseContext::~PulseContext()
{
    disconnect();
}

bool PulseContext::connect(int timeoutMs)
{
    if (isReady())
        return true;
    // A context that has failed or ended cannot be connected again, so its remains go first.
    disconnect();
    m_mainloop = pa_mainloop_new();
    if (!m_mainloop)
        return false;
    m_context = pa_context_new(pa_mainloop_get_api(m_mainloop), m_clientName);
    if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        disconnect();
        return false;
    }
    if (!runUntil([this] { return isReady(); }, timeoutMs)) {
        disconnect();
        return false;
    }
    return true;
}

bool PulseContext::isReady() const
{
    return m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY;
}

void PulseContext::disconnect()
{
    // The context goes before the loop whose API it uses.
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (m_mainloop) {
        pa_mainloop_free(m_mainloop);
        m_mainloop = nullptr;
    }
}

bool PulseContext::runUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (!m_mainloop || !m_context)
        return false;
    QElapsedTimer clock;
    clock.start();
    // done() is tested before the clock, so a condition that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (!PA_CONTEXT_IS_GOOD(state))
            return false;
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        // The poll sleeps no longer than the time left, given in microseconds: 500 ms allowed and
        // 120 ms gone make 380000.
        if (pa_mainloop_prepare(m_mainloop, int(left * 1000)) < 0 || pa_mainloop_poll(m_mainloop) < 0
            || pa_mainloop_dispatch(m_mainloop) < 0)
            return false;
    }
    return true;
}

void PulseContext::dispatchPending()
{
    if (m_mainloop)
        pa_mainloop_iterate(m_mainloop, 0, nullptr);
}
