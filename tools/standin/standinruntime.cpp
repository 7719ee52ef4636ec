#include "standinruntime.h"

#include "standinconnection.h"
#include "standinlistener.h"
#include "standinstate.h"

#include <chrono>

namespace {

// Handlers and delayed replies never block, so a few threads serve many
// connections; more than one lets a slow route handler leave others alone.
constexpr int kThreads = 4;
// How long the orderly part of stop() may take before the loop is stopped hard.
constexpr auto kStopGrace = std::chrono::milliseconds(300);

} // namespace

StandinRuntime::StandinRuntime(std::shared_ptr<StandinState> state)
    : m_state(std::move(state))
    , m_context(kThreads)
{
}

StandinRuntime::~StandinRuntime()
{
    stop();
}

bool StandinRuntime::start(quint16 port)
{
    m_listener = std::make_shared<StandinListener>(m_context, m_state);
    if (!m_listener->listen(tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), port))) {
        m_listener.reset();
        return false;
    }
    m_port = m_listener->port();
    m_listener->run();
    m_work.emplace(net::make_work_guard(m_context));
    m_running = kThreads;
    for (int i = 0; i < kThreads; ++i) {
        m_threads.emplace_back([this] {
            m_context.run();
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_running;
            m_finished.notify_all();
        });
    }
    return true;
}

void StandinRuntime::stop()
{
    if (m_threads.empty())
        return;
    // Closing the sockets ends every pending read, write and timer, so the
    // loop runs out of work by itself.
    if (m_listener)
        m_listener->close();
    // The connections must die on the loop's threads once closed: their
    // internal timers count as work until they are destroyed.
    for (const auto &connection : m_state->beginStopping())
        connection->abort();
    m_work.reset();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_finished.wait_for(lock, kStopGrace, [this] { return m_running == 0; }))
            m_context.stop();
    }
    for (std::thread &thread : m_threads)
        thread.join();
    m_threads.clear();
    m_listener.reset();
    m_state->endStopping();
}
