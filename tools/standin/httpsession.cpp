/*
 * Serves one TCP connection, request by request, until it closes or turns into a WebSocket.
 * Control runs as a chain of callbacks: read, onRead, answer, write, onWrite and back to read, so
 * the next request is read only after the current answer is written. Each pending step holds a
 * shared pointer to the session, which therefore ends by itself once a step starts nothing
 * further. StandinState decides the replies and upgrades, and an accepted upgrade hands the socket
 * to a WebSocketSession.
 */
#include "httpsession.h"

#include "standinstate.h"
#include "standinwsmessage.h"
#include "websocketsession.h"

#include <QUrl>
#include <QUrlQuery>

#include <chrono>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// Screen captures travel as base64 inside JSON bodies.
constexpr std::uint64_t kBodyLimit = 64 * 1024 * 1024;
// An idle keep-alive connection is closed after this; clients reconnect.
constexpr auto kIdleTimeout = std::chrono::seconds(120);

QByteArray toBytes(beast::string_view text)
{
    return QByteArray(text.data(), int(text.size()));
}

// "/a%20b?x=1" gives the path "/a b" and the query x=1. The split comes before decoding, so an
// encoded question mark stays part of the path. Without a question mark the query is empty.
void splitTarget(beast::string_view target, QString *path, QUrlQuery *query)
{
    const QByteArray raw = toBytes(target);
    const int mark = raw.indexOf('?');
    *path = QUrl::fromPercentEncoding(mark < 0 ? raw : raw.left(mark));
    *query = QUrlQuery(mark < 0 ? QString() : QString::fromUtf8(raw.mid(mark + 1)));
}

} // namespace

HttpSession::HttpSession(tcp::socket &&socket, std::shared_ptr<StandinState> state)
    : m_stream(std::move(socket))
    , m_delay(m_stream.get_executor())
    , m_state(std::move(state))
{
}

// An id of 0 means the connection was not registered, so there is nothing to take back.
HttpSession::~HttpSession()
{
    if (m_id)
        m_state->unregisterConnection(m_id);
}

// The session must already be owned by a shared pointer, which is why work starts here and not in
// the constructor.
void HttpSession::run()
{
    net::dispatch(m_stream.get_executor(), beast::bind_front_handler(&HttpSession::begin, shared_from_this()));
}

// Only posts the close, so that it runs on the stream's executor like the other steps and not in
// the caller's stack.
void HttpSession::abort()
{
    net::post(m_stream.get_executor(), beast::bind_front_handler(&HttpSession::closeNow, shared_from_this()));
}

void HttpSession::begin()
{
    // Registered by weak pointer, so the registration does not keep a finished session alive.
    m_id = m_state->registerConnection(weak_from_this());
    if (!m_id) {
        closeNow();
        return;
    }
    read();
}

void HttpSession::read()
{
    // Qt sends a POST's header and body in two writes with Nagle on; with
    // the kernel's delayed ACK the body would wait ~40 ms for the ACK of the
    // header on every keep-alive request. The mode lapses by itself, so it is
    // asked for before every read.
    int quickAck = 1;
    ::setsockopt(m_stream.socket().native_handle(), IPPROTO_TCP, TCP_QUICKACK, &quickAck, sizeof quickAck);
    // A parser serves one message only, so each read gets a new one. m_buffer is kept, because it
    // may already hold the start of the next request.
    m_parser.emplace();
    m_parser->body_limit(kBodyLimit);
    m_stream.expires_after(kIdleTimeout);
    http::async_read(m_stream, m_buffer, *m_parser,
                     beast::bind_front_handler(&HttpSession::onRead, shared_from_this()));
}

void HttpSession::onRead(beast::error_code error, std::size_t)
{
    // The client has finished sending between two requests. Nothing new is started after the
    // shutdown, so the session ends here.
    if (error == http::error::end_of_stream) {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return;
    }
    if (error) {
        closeNow();
        return;
    }
    http::request<http::string_body> request = m_parser->release();
    if (websocket::is_upgrade(request))
        upgrade(std::move(request));
    else
        answer(std::move(request));
}

void HttpSession::answer(http::request<http::string_body> &&request)
{
    StandinRequest incoming;
    incoming.method = toBytes(request.method_string());
    incoming.connection = m_id;
    splitTarget(request.target(), &incoming.path, &incoming.query);
    // Names are lowered so that lookups need one spelling. A repeated header is joined: values a
    // and b become "a, b".
    for (const auto &field : request) {
        const QByteArray name = toBytes(field.name_string()).toLower();
        const QByteArray value = toBytes(field.value());
        auto existing = incoming.headers.find(name);
        if (existing == incoming.headers.end())
            incoming.headers.insert(name, value);
        else
            existing.value() += ", " + value;
    }
    incoming.body = QByteArray::fromStdString(request.body());

    const StandinReply reply = m_state->handle(incoming);
    m_state->traffic(
        QStringLiteral("HTTP %1 %2 -> %3").arg(QString::fromLatin1(incoming.method), incoming.path).arg(reply.status));

    // A member and not a local, because the write runs after this method returns and needs it
    // until onWrite. It is emptied first so no field of the previous answer remains.
    m_response = {};
    m_response.version(request.version());
    m_response.result(static_cast<unsigned>(reply.status));
    m_response.set(http::field::server, "Vornelle stand-in");
    m_response.set(http::field::content_type, reply.contentType.toStdString());
    m_response.keep_alive(request.keep_alive());
    m_response.body() = reply.body.toStdString();
    switch (reply.framing) {
    case StandinReply::Chunked:
        m_response.chunked(true);
        break;
    // Promises more than is sent: a body of 10 bytes announces 21, and the added 1 keeps the
    // promise too large even for an empty body. With keep-alive off, onWrite then ends the sending
    // side and the client sees the body break off.
    case StandinReply::Truncated:
        m_response.keep_alive(false);
        m_response.content_length(reply.body.size() * 2 + 1);
        break;
    case StandinReply::WithLength:
        m_response.prepare_payload();
        break;
    }

    // A held answer waits without a time limit; write() sets one again.
    m_stream.expires_never();
    // The held answer keeps its session alive: nothing else is pending on it.
    if (m_state->holdReply(incoming, [self = shared_from_this()] {
            // Whichever thread releases the answer, the write itself runs on the stream's
            // executor.
            net::post(self->m_stream.get_executor(), [self] { self->write(); });
        }))
        return;
    // closeNow cancels this timer; the wait then ends with an error and nothing is written to the
    // closed stream.
    if (reply.delayMs > 0) {
        m_delay.expires_after(std::chrono::milliseconds(reply.delayMs));
        m_delay.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error)
                self->write();
        });
        return;
    }
    write();
}

void HttpSession::upgrade(http::request<http::string_body> &&request)
{
    QString path;
    QUrlQuery query;
    splitTarget(request.target(), &path, &query);
    const QString token = query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
    const StandinState::Upgrade decision = m_state->upgrade(path, token);
    // Any status other than 101, 401 and 403 is refused as 404.
    switch (decision.status) {
    case 101:
        break;
    case 401:
        refuseUpgrade(request, 401, QStringLiteral("Unauthorized"));
        return;
    case 403:
        refuseUpgrade(request, 403, QStringLiteral("Forbidden"));
        return;
    default:
        refuseUpgrade(request, 404, QStringLiteral("Not Found"));
        return;
    }
    m_state->traffic(QStringLiteral("WS %1 upgrade").arg(path));

    StandinWsContext context;
    context.server = m_state->server();
    context.endpoint = path;
    context.token = token;
    context.query = query;
    // The time limit is lifted before the socket is given away. From there on this session has no
    // socket and nothing pending, so it ends on return. The buffer goes along because it may hold
    // bytes that followed the request.
    m_stream.expires_never();
    auto session
        = std::make_shared<WebSocketSession>(m_stream.release_socket(), m_state, std::move(context), decision.factory);
    session->run(std::move(request), std::move(m_buffer));
}

// The refusal is an ordinary HTTP answer with keep-alive off, so onWrite ends the connection
// instead of reading again.
void HttpSession::refuseUpgrade(const http::request<http::string_body> &request, int status, const QString &msg)
{
    m_state->traffic(QStringLiteral("WS %1 refused: %2").arg(QString::fromUtf8(toBytes(request.target()))).arg(status));
    const StandinReply reply = StandinReply::failure(status, msg);
    m_response = {};
    m_response.version(request.version());
    m_response.result(static_cast<unsigned>(status));
    m_response.set(http::field::server, "Vornelle stand-in");
    m_response.set(http::field::content_type, reply.contentType.toStdString());
    m_response.keep_alive(false);
    m_response.body() = reply.body.toStdString();
    m_response.prepare_payload();
    write();
}

void HttpSession::write()
{
    m_stream.expires_after(kIdleTimeout);
    http::async_write(m_stream, m_response, beast::bind_front_handler(&HttpSession::onWrite, shared_from_this()));
}

void HttpSession::onWrite(beast::error_code error, std::size_t)
{
    if (error) {
        closeNow();
        return;
    }
    // True for answers that end the connection, such as refused upgrades, truncated bodies and
    // requests without keep-alive. Only the sending side is shut down, so what was written can
    // still arrive.
    if (m_response.need_eof()) {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return;
    }
    read();
}

void HttpSession::closeNow()
{
    // Both are needed: the timer may hold a delayed answer while no read or write is pending, and
    // closing the stream ends those that are.
    m_delay.cancel();
    m_stream.close();
}
