#pragma once

#include <functional>

struct pa_context;
struct pa_mainloop;

// A connection to the PulseAudio server with a main loop of its own that only
// the thread using the connection runs, so nothing happens behind its back and
// no extra thread exists. Every wait is bounded.
class PulseContext
{
public:
    explicit PulseContext(const char *clientName);
    ~PulseContext();

    PulseContext(const PulseContext &) = delete;
    PulseContext &operator=(const PulseContext &) = delete;

    // Connects to the server that PULSE_SERVER or the user's configuration
    // names; never starts a server of its own.
    bool connect(int timeoutMs);
    bool isReady() const;
    void disconnect();

    // Runs the loop until done() holds, the connection fails or the time is up;
    // returns whether done() held.
    bool runUntil(const std::function<bool()> &done, int timeoutMs);
    // Handles whatever has arrived on the connection, without waiting.
    void dispatchPending();

    pa_context *context() const { return m_context; }

private:
    const char *m_clientName;
    pa_mainloop *m_mainloop = nullptr;
    pa_context *m_context = nullptr;
};
