#pragma once

#include "beastsupport.h"

#include <QtGlobal>

#include <memory>

class StandinState;

// Accepts loopback connections and starts an HTTP session for each, on a
// strand of its own.
class StandinListener : public std::enable_shared_from_this<StandinListener>
{
public:
    StandinListener(net::io_context &context, std::shared_ptr<StandinState> state);

    bool listen(const tcp::endpoint &endpoint);
    quint16 port() const;
    void run();
    void close();

private:
    void accept();
    void onAccept(beast::error_code error, tcp::socket socket);

    net::io_context &m_context;
    tcp::acceptor m_acceptor;
    std::shared_ptr<StandinState> m_state;
};
