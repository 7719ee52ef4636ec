#pragma once

#include "beastsupport.h"

#include <QtGlobal>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class StandinListener;
class StandinState;

// The server's threads: an io_context run by a small pool, the listener, and
// an orderly stop that closes every connection and never waits long.
class StandinRuntime
{
public:
    explicit StandinRuntime(std::shared_ptr<StandinState> state);
    ~StandinRuntime();

    bool start(quint16 port);
    void stop();
    quint16 port() const { return m_port; }

private:
    std::shared_ptr<StandinState> m_state;
    net::io_context m_context;
    std::optional<net::executor_work_guard<net::io_context::executor_type>> m_work;
    std::shared_ptr<StandinListener> m_listener;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    int m_running = 0;
    quint16 m_port = 0;
};
