#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace httplib {
class SSLServer;
}

// An update server inside the test, over HTTPS with the test's own
// authority, with a signing key made for the run. Every installer path P
// also answers P.sig:
//   /installer      the installer with its length, signed
//   /chunked        the same without a length
//   /truncated      a length announced, half of it sent, then closed
//   /badsig         signed with 64 bytes of nonsense
//   /othersig       signed, but the signature is of other bytes
//   /nosig          no signature at all (404)
//   /held           sends half, then the rest once release() was called
class InstallerServer
{
public:
    InstallerServer(const QString &certificate, const QString &key);
    ~InstallerServer();

    bool isValid() const { return m_port > 0; }
    QString url(const QString &path) const;
    // The raw public key of the run's signing key.
    QByteArray publicKey() const { return m_publicKey; }
    static QByteArray installer(); // the bytes served
    void release() { m_released = true; }
    int requests() const { return m_requests; }

private:
    QByteArray sign(const QByteArray &data) const;

    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = -1;
    QByteArray m_publicKey;
    QByteArray m_privateKey;
    std::atomic<bool> m_released { false };
    std::atomic<int> m_requests { 0 };
};
