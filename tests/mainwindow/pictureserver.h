#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

// A small picture server inside the test, over HTTP or over HTTPS with a
// certificate of the test's own authority. It answers the paths below and
// records every request target:
//   /pic/<n>        a GIF padded to n bytes, with its length
//   /chunked/<n>    the same without a length (chunked)
//   /truncated/<n>  a length of n announced, half of it sent, then closed
//   /status/<code>  a 200-byte picture under that status
//   /partial/<from> 206 with a Content-Range from that byte
//   /redirect       302 to /pic/200 with a 60-byte body
//   /held           answers a 200-byte picture once release() was called
//   /large/<n>      a picture padded to n bytes, streamed, with its length
//   /largechunked/<n> the same without a length
//   /endless        a picture followed by padding that never ends
class PictureServer
{
public:
    // certificate and key: PEM files; empty for plain HTTP.
    explicit PictureServer(const QString &certificate = {}, const QString &key = {});
    ~PictureServer();

    bool isValid() const;
    int port() const { return m_port; }
    QString url(const QString &path) const; // scheme, 127.0.0.1 and the port

    QList<QByteArray> targets() const;
    int requestCount(const QByteArray &pathPrefix) const;
    void release() { m_released = true; }
    // Requests to /held that are waiting or were answered.
    int heldRequests() const { return m_held; }
    // Body bytes that the streamed answers (/large, /largechunked, /endless)
    // handed to their connections.
    qint64 streamedBytes() const { return m_streamed; }

    // A GIF of 1 x 1 pixels padded to bytes (at least 43).
    static QByteArray picture(int bytes);

private:
    void record(const std::string &target);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
    bool m_secure = false;
    std::atomic<bool> m_released { false };
    std::atomic<int> m_held { 0 };
    std::atomic<qint64> m_streamed { 0 };
    mutable std::mutex m_mutex;
    QList<QByteArray> m_targets;
};

// A certificate authority made for the test run, and a server certificate it
// signed for 127.0.0.1 and localhost; a second authority that signed nothing.
struct TestCertificates
{
    QString folder;
    QString caCertificate;
    QString otherCaCertificate;
    QString serverCertificate;
    QString serverKey;

    bool make(const QString &intoFolder);
};
