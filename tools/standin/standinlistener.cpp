/*
 * Accepts TCP connections and hands each socket to an HttpSession of its own. listen() must
 * succeed before run(), which starts a loop of accept() and onAccept() on the acceptor's strand.
 * Each handler holds a shared_ptr to the listener, so it has to be owned by one.
 */
#include "standinlistener.h"

#include "httpsession.h"
#include "standinstate.h"

StandinListener::StandinListener(net::io_context &context, std::shared_ptr<StandinState> state)
    : m_context(context)
    , m_acceptor(net::make_strand(context))
    , m_state(std::move(state))
{
}

bool StandinListener::listen(const tcp::endpoint &endpoint)
{
    beast::error_code error;
    m_acceptor.open(endpoint.protocol(), error);
    if (!error)
        m_acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error)
        m_acceptor.bind(endpoint, error);
    if (!error)
        m_acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        beast::error_code ignored;
        m_acceptor.close(ignored);
        return false;
    }
    return true;
}

quint16 StandinListener::port() const
{
    beast::error_code error;
    const tcp::endpoint local = m_acceptor.local_endpoint(error);
    return error ? 0 : local.port();
}

void StandinListener::run()
{
    net::dispatch(m_acceptor.get_executor(), beast::bind_front_handler(&StandinListener::accept, shared_from_this()));
}

void StandinListener::close()
{
    // Posted to the strand the accept loop runs on, so the acceptor is not closed by one thread
    // while another is using it.
    net::post(m_acceptor.get_executor(), [self = shared_from_this()] {
        beast::error_code ignored;
        self->m_acceptor.close(ignored);
    });
}

void StandinListener::accept()
{
    m_acceptor.async_accept(net::make_strand(m_context),
                            beast::bind_front_handler(&StandinListener::onAccept, shared_from_this()));
}

void StandinListener::onAccept(beast::error_code error, tcp::socket socket)
{
    // A closed acceptor ends the loop here; as no new accept is queued, the last handler's
    // reference to the listener goes away.
    if (!m_acceptor.is_open())
        return;
    if (!error) {
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<HttpSession>(std::move(socket), m_state)->run();
    }
    accept();
}
