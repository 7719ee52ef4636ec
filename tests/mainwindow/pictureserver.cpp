#include "pictureserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace {

const unsigned char kGif[] = { 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x66,
                               0xFF, 0xBD, 0x00, 0xFF, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
                               0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B };

std::string body(int bytes)
{
    return PictureServer::picture(bytes).toStdString();
}

// The route patterns capture only digits, so stoi always finds a number here; it still throws on
// one that doesn't fit an int.
int number(const httplib::Request &request)
{
    return std::stoi(request.matches[1].str());
}

constexpr size_t kPiece = 64 * 1024;

// Bytes offset.. of a picture padded with zeros without end.
std::string padded(size_t offset, size_t size)
{
    // Starts as all zeros, so only the part that overlaps the GIF is copied. With offset 40 and
    // size 10, bytes 40 to 42 land in piece[0] to piece[2]; from offset 43 on the loop never runs.
    std::string piece(size, '\0');
    for (size_t i = offset; i < sizeof kGif && i < offset + size; ++i)
        piece[i - offset] = char(kGif[i]);
    return piece;
}

} // namespace

// The GIF itself is never cut: picture(200) is its 43 bytes plus 157 zeros, while picture(10)
// still returns 43 bytes.
QByteArray PictureServer::picture(int bytes)
{
    QByteArray data(reinterpret_cast<const char *>(kGif), int(sizeof kGif));
    if (bytes > data.size())
        data.append(QByteArray(bytes - data.size(), '\0'));
    return data;
}

PictureServer::PictureServer(const QString &certificate, const QString &key)
{
    if (certificate.isEmpty()) {
        m_server = std::make_unique<httplib::Server>();
    } else {
        m_secure = true;
        m_server = std::make_unique<httplib::SSLServer>(QFile::encodeName(certificate).constData(),
                                                        QFile::encodeName(key).constData());
    }
    httplib::Server &server = *m_server;
    // Recorded before the answer goes out, so a client that has its answer
    // finds its request in the log.
    server.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &) {
        record(request.target);
        // Unhandled passes the request on to the routes below; Handled would end it here without a
        // picture.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get(R"(/pic/(\d+))", [](const httplib::Request &request, httplib::Response &response) {
        response.set_content(body(number(request)), "image/gif");
    });
    server.Get(R"(/chunked/(\d+))", [](const httplib::Request &request, httplib::Response &response) {
        // The provider runs after this handler has returned, so it shares ownership of the bytes.
        // The first call writes them all, the next finds offset at the end and finishes the
        // chunks.
        auto data = std::make_shared<std::string>(body(number(request)));
        response.set_chunked_content_provider("image/gif", [data](size_t offset, httplib::DataSink &sink) {
            if (offset < data->size())
                sink.write(data->data() + offset, data->size() - offset);
            else
                sink.done();
            return true;
        });
    });
    server.Get(R"(/truncated/(\d+))", [](const httplib::Request &request, httplib::Response &response) {
        const size_t announced = size_t(number(request));
        auto data = std::make_shared<std::string>(body(int(announced)));
        response.set_content_provider(announced, "image/gif",
                                      [data, announced](size_t offset, size_t, httplib::DataSink &sink) {
                                          // For /truncated/1000 the first call sends 500 bytes;
                                          // the second comes with offset 500 and returns false,
                                          // which breaks off the answer short of the announced
                                          // length.
                                          if (offset >= announced / 2)
                                              return false; // the connection ends here
                                          sink.write(data->data() + offset, announced / 2 - offset);
                                          return true;
                                      });
    });
    server.Get(R"(/status/(\d+))", [](const httplib::Request &request, httplib::Response &response) {
        response.status = number(request);
        response.set_content(body(200), "image/gif");
    });
    server.Get(R"(/partial/(\d+))", [](const httplib::Request &request, httplib::Response &response) {
        const std::string data = body(200);
        // The start comes from the path, not from the request's Range header: /partial/50 sends
        // 150 bytes as "bytes 50-199/200". Beyond 200, substr throws.
        const int from = number(request);
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(from) + "-199/200");
        response.set_content(data.substr(size_t(from)), "image/gif");
    });
    server.Get("/redirect", [](const httplib::Request &, httplib::Response &response) {
        response.status = 302;
        response.set_header("Location", "/pic/200");
        response.set_content(std::string(60, 'r'), "text/html");
    });
    server.Get("/held", [this](const httplib::Request &, httplib::Response &response) {
        // Counted before the wait, so a test can watch heldRequests() to know the request has
        // arrived before it calls release(). The flag is never reset: later requests to this path
        // are answered at once.
        ++m_held;
        while (!m_released)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        response.set_content(body(200), "image/gif");
    });
    // Shared by the three streamed routes, which capture it by copy because this local ends with
    // the constructor. A failed write returns false, ending the answer, and its piece isn't
    // counted.
    const auto stream = [this](httplib::DataSink &sink, size_t offset, size_t size) {
        const std::string piece = padded(offset, size);
        if (!sink.write(piece.data(), piece.size()))
            return false;
        m_streamed += qint64(size);
        return true;
    };
    server.Get(R"(/large/(\d+))", [stream](const httplib::Request &request, httplib::Response &response) {
        response.set_content_provider(size_t(std::stoll(request.matches[1].str())), "image/gif",
                                      [stream](size_t offset, size_t length, httplib::DataSink &sink) {
                                          // length is what remains of the answer, so the cap gives
                                          // /large/150000 pieces of 65536, 65536 and 18928 bytes.
                                          return stream(sink, offset, std::min(length, kPiece));
                                      });
    });
    server.Get(R"(/largechunked/(\d+))", [stream](const httplib::Request &request, httplib::Response &response) {
        const size_t total = size_t(std::stoll(request.matches[1].str()));
        // The server would answer the client's "Range" with a 206 that names
        // no range; a plain 200 is what gets to the body.
        response.status = 200;
        response.set_chunked_content_provider("image/gif", [stream, total](size_t offset, httplib::DataSink &sink) {
            // Tested before the subtraction below, which is unsigned and would wrap if offset
            // passed total.
            if (offset >= total) {
                sink.done();
                return true;
            }
            return stream(sink, offset, std::min(total - offset, kPiece));
        });
    });
    server.Get("/endless", [stream](const httplib::Request &, httplib::Response &response) {
        response.status = 200;
        response.set_chunked_content_provider(
            "image/gif", [stream](size_t offset, httplib::DataSink &sink) { return stream(sink, offset, kPiece); });
    });
    m_port = server.bind_to_any_port("127.0.0.1");
    // If binding failed, no thread starts and isValid() reports false.
    if (m_port > 0)
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

PictureServer::~PictureServer()
{
    // Must come before the join: a handler waiting in /held would otherwise keep the listening
    // thread from finishing.
    m_released = true;
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool PictureServer::isValid() const
{
    // A bound port isn't enough for HTTPS: is_valid() is also false when the certificate or key
    // couldn't be loaded.
    return m_port > 0 && m_server->is_valid();
}

QString PictureServer::url(const QString &path) const
{
    // The path goes in last, so a percent escape in it isn't taken for a placeholder. It needs its
    // own leading slash.
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_secure ? "https" : "http").arg(m_port).arg(path);
}

void PictureServer::record(const std::string &target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_targets.append(QByteArray::fromStdString(target));
}

QList<QByteArray> PictureServer::targets() const
{
    // Returns a copy made under the lock, so callers can iterate while requests keep arriving.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_targets;
}

// Matches by prefix, so "/pic/2" also counts "/pic/200", and "/large" also counts
// "/largechunked/...".
int PictureServer::requestCount(const QByteArray &pathPrefix) const
{
    int count = 0;
    for (const QByteArray &target : targets())
        count += target.startsWith(pathPrefix) ? 1 : 0;
    return count;
}

// The paths are filled in first and stay set even when a later step fails, so only the return
// value tells whether the files are there.
bool TestCertificates::make(const QString &intoFolder)
{
    folder = intoFolder;
    QDir().mkpath(folder);
    caCertificate = folder + QStringLiteral("/ca.pem");
    otherCaCertificate = folder + QStringLiteral("/other-ca.pem");
    serverCertificate = folder + QStringLiteral("/server.pem");
    serverKey = folder + QStringLiteral("/server.key");
    const QString ext = folder + QStringLiteral("/server.ext");
    QFile extFile(ext);
    if (!extFile.open(QIODevice::WriteOnly))
        return false;
    // Clients that connect by address check it against the IP entry here. Closing the file flushes
    // it before openssl reads it.
    extFile.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
    extFile.close();
    auto run = [this](const QStringList &arguments) {
        QProcess process;
        // The commands below use bare file names, which resolve in this folder and must match the
        // paths set above.
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral("openssl"), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    };
    // -nodes leaves the keys unencrypted, so openssl doesn't stop to ask for a passphrase.
    const QStringList rsa { QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes") };
    // The order matters: the last command signs server.csr with ca.pem and ca.key, made by earlier
    // ones. The first failure skips the rest.
    return run(QStringList { "req", "-x509" } + rsa
               + QStringList { "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Test CA" })
        && run(QStringList { "req", "-x509" } + rsa
               + QStringList { "-keyout", "other-ca.key", "-out", "other-ca.pem", "-days", "2", "-subj",
                               "/CN=Other CA" })
        && run(QStringList { "req" } + rsa
               + QStringList { "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1" })
        && run(QStringList { "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                             "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext" });
}
