#pragma once

#include "beastsupport.h"
#include "standinconnection.h"
#include "standinwshandler.h"

#include <deque>
#include <memory>

class StandinState;

// One WebSocket connection: one read always pending, writes queued on the
// connection's strand so that no two run at once.
class WebSocketSession
    : public StandinConnection
    , public std::enable_shared_from_this<WebSocketSession>
{
public:
    WebSocketSession(tcp::socket &&socket, std::shared_ptr<StandinState> state, StandinWsContext context,
                     StandinWsHandlerFactory factory);
    ~WebSocketSession() override;

    void run(http::request<http::string_body> &&upgrade, beast::flat_buffer &&buffer);
    void abort() override;
    void sendText(const QByteArray &text) override;
    void closeWith(quint16 code, const QByteArray &reason) override;

private:
    struct Outgoing
    {
        QByteArray text;
        bool close = false;
        quint16 code = 1000;
    };

    void begin();
    void onAccept(beast::error_code error);
    void read();
    void onRead(beast::error_code error, std::size_t bytes);
    void enqueue(Outgoing outgoing);
    void writeNext();
    void onWrite(beast::error_code error, std::size_t bytes);
    void finish();
    void send(const QList<QByteArray> &replies);
    void armWake();
    void onWake(beast::error_code error);

    websocket::stream<beast::tcp_stream> m_ws;
    beast::flat_buffer m_buffer;
    http::request<http::string_body> m_upgrade;
    std::shared_ptr<StandinState> m_state;
    StandinWsContext m_context;
    StandinWsHandlerFactory m_factory;
    std::unique_ptr<StandinWsHandler> m_handler;
    std::deque<Outgoing> m_queue;
    net::steady_timer m_wake;
    bool m_open = false; // counted as open, from just before the handshake's answer
    bool m_accepted = false; // the handshake completed: frames may go out
    bool m_writing = false;
    bool m_closeQueued = false;
    int m_id = 0;
};
