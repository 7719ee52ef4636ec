/*
 * Serves one fixed installer body over HTTPS on a local port, with paths that differ in how the
 * body is delivered and what the signature covers. The constructor has an order to keep: the key
 * pair, the signatures made with it, the routes, the bind, and the listening thread last. Handlers
 * run outside the test's thread, so the request counter and the release flag they share with it
 * are atomic.
 */
#include "installerserver.h"

#include <QFile>

#include <httplib.h>
#include <openssl/evp.h>

#include <chrono>

QByteArray InstallerServer::installer()
{
    // The bytes are the same on each call, so a test can compare a saved file with a fresh copy:
    // 29 bytes of script head and 204800 of filler, 204829 in all.
    QByteArray bytes("#!/bin/sh\n# update installer\n");
    bytes.append(QByteArray(200 * 1024, 'x'));
    return bytes;
}

InstallerServer::InstallerServer(const QString &certificate, const QString &key)
    : m_server(std::make_unique<httplib::SSLServer>(QFile::encodeName(certificate).constData(),
                                                    QFile::encodeName(key).constData()))
{
    // A key pair for this run only.
    EVP_PKEY *pair = nullptr;
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context && EVP_PKEY_keygen_init(context) == 1 && EVP_PKEY_keygen(context, &pair) == 1) {
        // Buffer size going in, bytes written coming out. Raw Ed25519 keys, public and private,
        // are both 32 bytes, so one variable does for both calls.
        size_t length = 32;
        m_publicKey.resize(32);
        EVP_PKEY_get_raw_public_key(pair, reinterpret_cast<unsigned char *>(m_publicKey.data()), &length);
        m_privateKey.resize(32);
        EVP_PKEY_get_raw_private_key(pair, reinterpret_cast<unsigned char *>(m_privateKey.data()), &length);
    }
    EVP_PKEY_free(pair);
    EVP_PKEY_CTX_free(context);

    const std::string body = installer().toStdString();
    const std::string good = sign(installer()).toStdString();
    httplib::SSLServer &server = *m_server;
    // Runs ahead of the route lookup, so requests() also counts a request that ends in a 404, such
    // as /nosig.sig. Unhandled passes the request on to the routes.
    server.set_pre_routing_handler([this](const httplib::Request &, httplib::Response &) {
        ++m_requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto whole = [body](const httplib::Request &, httplib::Response &response) {
        response.set_content(body, "application/octet-stream");
    };
    auto signature = [](const std::string &sig) {
        return [sig](const httplib::Request &, httplib::Response &response) {
            response.set_content(sig, "application/octet-stream");
        };
    };
    for (const char *path : { "/installer", "/badsig", "/othersig", "/nosig" })
        server.Get(path, whole);
    server.Get("/installer.sig", signature(good));
    server.Get("/chunked.sig", signature(good));
    server.Get("/truncated.sig", signature(good));
    server.Get("/held.sig", signature(good));
    // 64 bytes is the right length for an Ed25519 signature, so a length check alone would let
    // this through.
    server.Get("/badsig.sig", signature(std::string(64, '\x5a')));
    server.Get("/othersig.sig", signature(sign(QByteArray("other bytes")).toStdString()));
    server.Get("/chunked", [body](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider(
            "application/octet-stream", [body](size_t offset, httplib::DataSink &sink) {
                // The offset is what has been sent so far: twelve pieces of 16384 bytes, one of
                // 8221, then done() at 204829.
                if (offset < body.size())
                    sink.write(body.data() + offset, std::min<size_t>(body.size() - offset, 16384));
                else
                    sink.done();
                return true;
            });
    });
    server.Get("/truncated", [body](const httplib::Request &, httplib::Response &response) {
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [body](size_t offset, size_t, httplib::DataSink &sink) {
                                          // The first call sends 102414 of the 204829 bytes
                                          // announced. The second comes at offset 102414 and
                                          // returns false, which makes the library give up the
                                          // connection.
                                          if (offset >= body.size() / 2)
                                              return false;
                                          sink.write(body.data() + offset, body.size() / 2 - offset);
                                          return true;
                                      });
    });
    server.Get("/held", [this, body](const httplib::Request &, httplib::Response &response) {
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [this, body](size_t offset, size_t, httplib::DataSink &sink) {
                                          const size_t half = body.size() / 2;
                                          if (offset < half) {
                                              sink.write(body.data(), half);
                                              return true;
                                          }
                                          // Holds the thread serving this request until release()
                                          // or the destructor sets the flag.
                                          while (!m_released)
                                              std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                          sink.write(body.data() + offset, body.size() - offset);
                                          return true;
                                      });
    });
    // Binding here and not in the thread means url() has its port once the constructor returns. If
    // it fails, no thread is started.
    m_port = server.bind_to_any_port("127.0.0.1");
    if (m_port > 0)
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

InstallerServer::~InstallerServer()
{
    // Must come before the join, or a handler still waiting in /held would keep the server thread
    // from ending.
    m_released = true;
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

QString InstallerServer::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QByteArray InstallerServer::sign(const QByteArray &data) const
{
    QByteArray signature(64, '\0');
    EVP_PKEY *key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                 reinterpret_cast<const unsigned char *>(m_privateKey.constData()), 32);
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    size_t length = 64;
    // Ed25519 hashes internally, so no digest is named and the data goes through one call. Any
    // failure returns an empty array instead of a signature.
    if (!key || !context || EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) != 1
        || EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                          reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()))
            != 1)
        signature.clear();
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return signature;
}
