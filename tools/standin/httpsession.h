#pragma once

#include "beastsupport.h"
#include "standinconnection.h"

#include <QString>

#include <memory>
#include <optional>

class StandinState;

// One HTTP connection: reads requests one after another (keep-alive), answers
// each through the shared state, holds delayed answers on a timer, and hands
// the socket to a WebSocket session on an accepted upgrade.
class HttpSession
    : public StandinConnection
    , public std::enable_shared_from_this<HttpSession>
{
public:
    HttpSession(tcp::socket &&socket, std::shared_ptr<StandinState> state);
    ~HttpSession() override;

    void run();
    void abort() override;
    void sendText(const QByteArray &) override {}
    void closeWith(quint16, const QByteArray &) override {}

private:
    void begin();
    void read();
    void onRead(beast::error_code error, std::size_t bytes);
    void answer(http::request<http::string_body> &&request);
    void upgrade(http::request<http::string_body> &&request);
    void refuseUpgrade(const http::request<http::string_body> &request, int status, const QString &msg);
    void write();
    void onWrite(beast::error_code error, std::size_t bytes);
    void closeNow();

    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    http::response<http::string_body> m_response;
    net::steady_timer m_delay;
    std::shared_ptr<StandinState> m_state;
    int m_id = 0;
};
