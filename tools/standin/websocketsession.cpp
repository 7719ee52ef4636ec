/*
 * Runs one server-side WebSocket connection from the upgrade request to its teardown. run() moves
 * onto the connection's executor, begin() registers and opens the connection, and onAccept()
 * starts a loop in which each onRead() answers a message and starts the next read. Replies, timed
 * messages and calls from outside meet in one queue, which writeNext() and onWrite() drain one
 * frame at a time. Pending operations hold a shared pointer to the session, so it lives until the
 * last of them has completed.
 */
#include "websocketsession.h"

#include "standinstate.h"

#include <algorithm>
#include <chrono>

namespace {

// Control frames carry at most 125 bytes; the close code takes two.
constexpr int kMaxCloseReason = 123;

// The limit counts bytes: 160 are shown whole, while 161 become the first 160 and three dots. A
// multi-byte character split by the cut decodes to a replacement character.
QString preview(const QByteArray &payload)
{
    constexpr int kMax = 160;
    return payload.size() <= kMax ? QString::fromUtf8(payload)
                                  : QString::fromUtf8(payload.left(kMax)) + QStringLiteral("...");
}

} // namespace

// The timer uses the stream's executor, so onWake() is serialised with the reads and writes and
// the members need no lock.
WebSocketSession::WebSocketSession(tcp::socket &&socket, std::shared_ptr<StandinState> state, StandinWsContext context,
                                   StandinWsHandlerFactory factory)
    : m_ws(std::move(socket))
    , m_state(std::move(state))
    , m_context(std::move(context))
    , m_factory(std::move(factory))
    , m_wake(m_ws.get_executor())
{
}

WebSocketSession::~WebSocketSession()
{
    // The id is still zero when begin() did not run or the registration was refused; there is
    // nothing to take back then.
    if (m_id)
        m_state->unregisterConnection(m_id);
}

// The session must already be owned by a shared_ptr, or shared_from_this() throws. Both arguments
// are stored before the dispatch because begin() may run inside that call.
void WebSocketSession::run(http::request<http::string_body> &&upgrade, beast::flat_buffer &&buffer)
{
    m_upgrade = std::move(upgrade);
    m_buffer = std::move(buffer);
    net::dispatch(m_ws.get_executor(), beast::bind_front_handler(&WebSocketSession::begin, shared_from_this()));
}

void WebSocketSession::begin()
{
    // The state gets a weak pointer, so being registered does not keep a finished session alive.
    m_id = m_state->registerConnection(weak_from_this());
    // An id of zero means the connection was refused. No read is started, so no further handler
    // holds the session.
    if (!m_id) {
        beast::get_lowest_layer(m_ws).close();
        return;
    }
    // The factory below receives this context, so the id has to be in it first.
    m_context.connection = m_id;
    // Both options must be set before async_accept: the timeout covers the handshake too, and the
    // decorator changes its response.
    m_ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    m_ws.set_option(websocket::stream_base::decorator(
        [](websocket::response_type &response) { response.set(http::field::server, "Vornelle stand-in"); }));
    // Open before the handshake's answer goes out: the client counts itself
    // connected once it has that answer, and a push or a drop from then on
    // must find the connection. What is sent before the handshake completed
    // waits in the queue.
    if (m_factory)
        m_handler = m_factory(m_context);
    m_open = true;
    m_state->setWebSocketOpen(m_id, m_context.endpoint, true);
    m_state->traffic(QStringLiteral("WS %1 #%2 open").arg(m_context.endpoint).arg(m_id));
    m_ws.async_accept(m_upgrade, beast::bind_front_handler(&WebSocketSession::onAccept, shared_from_this()));
}

void WebSocketSession::onAccept(beast::error_code error)
{
    // begin() has already counted the connection as open, so a failed handshake must take that
    // back.
    if (error) {
        finish();
        return;
    }
    m_upgrade = {};
    // Until this is set, writeNext() leaves queued frames alone and m_writing false. The call
    // below sends what gathered during the handshake.
    m_accepted = true;
    if (!m_writing)
        writeNext();
    read();
}

void WebSocketSession::read()
{
    m_ws.async_read(m_buffer, beast::bind_front_handler(&WebSocketSession::onRead, shared_from_this()));
}

void WebSocketSession::onRead(beast::error_code error, std::size_t)
{
    if (error) {
        // The read ends with the teardown's error when the client closed
        // first; its close frame, if one came, is in the reason either way.
        if (m_open) {
            // The code is the one the client sent: a close with 1000 is logged as 1000, a
            // connection that broke without a close frame as -1.
            const int code = int(m_ws.reason().code);
            m_state->logWsClose(m_context.endpoint, code == int(websocket::close_code::none) ? -1 : code);
        }
        finish();
        return;
    }
    StandinWsMessage message;
    message.endpoint = m_context.endpoint;
    message.connection = m_id;
    message.binary = m_ws.got_binary();
    const auto data = m_buffer.data();
    message.payload = QByteArray(static_cast<const char *>(data.data()), int(data.size()));
    // The payload was copied above, so the bytes can go. Left in place, they would stand in front
    // of the next message.
    m_buffer.consume(m_buffer.size());
    m_state->logWsMessage(message);
    m_state->traffic(QStringLiteral("WS %1 #%2 <- %3").arg(m_context.endpoint).arg(m_id).arg(preview(message.payload)));

    bool replaceDefault = false;
    // The script is asked first because it can replace the handler's answer, in which case
    // onMessage() is not called. Otherwise the handler's replies go out before the scripted ones.
    const QList<QByteArray> scripted = m_state->scriptedWsReplies(m_context.endpoint, message.payload, &replaceDefault);
    QList<QByteArray> replies;
    if (!replaceDefault && m_handler)
        replies = m_handler->onMessage(message);
    replies += scripted;
    send(replies);
    armWake();
    read();
}

void WebSocketSession::send(const QList<QByteArray> &replies)
{
    for (const QByteArray &reply : replies)
        enqueue(Outgoing { reply, false, 1000 });
}

// One timer per connection, set to what the behaviour asks for after each of
// its calls; a later call moves it.
void WebSocketSession::armWake()
{
    // The wake time is on the clock of elapsedMs(), and a negative value asks for no wake.
    const qint64 at = m_handler && m_open ? m_handler->wakeAtMs() : -1;
    if (at < 0) {
        m_wake.cancel();
        return;
    }
    // A wake at 5000 with 4200 elapsed waits 800 ms; a time already past fires at once. Setting
    // the expiry cancels the earlier wait, whose onWake() then returns on its error.
    m_wake.expires_after(std::chrono::milliseconds(std::max<qint64>(0, at - m_state->elapsedMs())));
    m_wake.async_wait(beast::bind_front_handler(&WebSocketSession::onWake, shared_from_this()));
}

void WebSocketSession::onWake(beast::error_code error)
{
    // The m_open test is needed besides the error: a timer that expired just before finish()
    // cancelled it still arrives here without one.
    if (error || !m_open || !m_handler)
        return;
    send(m_handler->onWake(m_state->elapsedMs()));
    armWake();
}

// Posting lets other threads call this: the queue is touched on the connection's executor alone.
// The lambda keeps its own copy of the text.
void WebSocketSession::sendText(const QByteArray &text)
{
    net::post(m_ws.get_executor(), [self = shared_from_this(), text] {
        self->enqueue(Outgoing { text, false, 1000 });
    });
}

void WebSocketSession::closeWith(quint16 code, const QByteArray &reason)
{
    net::post(m_ws.get_executor(), [self = shared_from_this(), code, reason] {
        // The cut counts bytes, so a 200-byte reason goes out as its first 123.
        self->enqueue(Outgoing { reason.left(kMaxCloseReason), true, code });
    });
}

// Drops the TCP connection without a close frame. The pending accept or read then fails and leads
// to finish().
void WebSocketSession::abort()
{
    net::post(m_ws.get_executor(), [self = shared_from_this()] { beast::get_lowest_layer(self->m_ws).close(); });
}

void WebSocketSession::enqueue(Outgoing outgoing)
{
    // Nothing may follow a close frame: of text, close, text, the last is dropped.
    if (!m_open || m_closeQueued)
        return;
    m_closeQueued = outgoing.close;
    m_queue.push_back(std::move(outgoing));
    if (!m_writing)
        writeNext();
}

void WebSocketSession::writeNext()
{
    if (m_queue.empty() || !m_open || !m_accepted) {
        m_writing = false;
        return;
    }
    m_writing = true;
    // The entry stays in the queue until onWrite() removes it, because async_write reads its bytes
    // in place. Appending to a deque leaves references to its elements valid.
    const Outgoing &front = m_queue.front();
    if (front.close) {
        websocket::close_reason reason(static_cast<websocket::close_code>(front.code),
                                       beast::string_view(front.text.constData(), std::size_t(front.text.size())));
        m_ws.async_close(reason, [self = shared_from_this()](beast::error_code error) { self->onWrite(error, 0); });
        return;
    }
    m_ws.text(true);
    m_ws.async_write(net::buffer(front.text.constData(), std::size_t(front.text.size())),
                     beast::bind_front_handler(&WebSocketSession::onWrite, shared_from_this()));
}

void WebSocketSession::onWrite(beast::error_code error, std::size_t)
{
    if (!m_queue.empty())
        m_queue.pop_front();
    // After an error the remaining entries cannot be sent, so they are dropped instead of being
    // tried one by one.
    if (error || !m_open) {
        m_queue.clear();
        m_writing = false;
        return;
    }
    writeNext();
}

// m_open makes the closing steps run once. The queue must survive a write in flight, which still
// reads from its front entry.
void WebSocketSession::finish()
{
    m_wake.cancel();
    if (m_open) {
        m_open = false;
        m_state->setWebSocketOpen(m_id, m_context.endpoint, false);
        m_state->traffic(QStringLiteral("WS %1 #%2 closed").arg(m_context.endpoint).arg(m_id));
    }
    // A write still in flight completes with an error and empties the queue.
    if (!m_writing)
        m_queue.clear();
}
