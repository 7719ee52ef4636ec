#pragma once

#include "testcertificates.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <memory>

// A TLS front before a plain service on loopback, as a reverse proxy in front
// of the stand-in would be, with a tap on the wire: it records every byte a
// client sent exactly as it crossed the network, whether or not it was TLS,
// so a test can tell that a secret never travelled in clear. Runs in the
// event loop of the thread that owns it.
class TlsFront : public QObject
{
public:
    TlsFront(const TestCertificates &certificates, quint16 servicePort, QObject *parent = nullptr);
    ~TlsFront() override;

    bool start();
    quint16 port() const; // where clients connect
    QString hostAndPort() const;

    // Since the last clear(), on every connection (kept-alive ones too):
    // everything clients sent, as it crossed the network.
    QByteArray wireBytes() const;
    // Connections whose first byte was not a TLS handshake record.
    int connectionsInClear() const { return m_inClear; }
    // Connections that carried bytes from a client.
    int connections() const { return m_carrying; }
    // What reached the service through TLS.
    QByteArray decryptedBytes() const { return m_decrypted; }
    // Handshakes the front gave up on (a client that refused the certificate,
    // or that spoke plain HTTP).
    int failedHandshakes() const { return m_failedHandshakes; }
    void clear();

private:
    class TlsListener;
    void acceptWire();

    TestCertificates m_certificates;
    quint16 m_servicePort;
    QTcpServer m_wire;
    std::unique_ptr<TlsListener> m_tls;
    struct Wire
    {
        QByteArray bytes;
        bool started = false; // its first byte has been seen
        bool carried = false; // since the last clear()
    };
    QList<Wire> m_wires;
    QByteArray m_decrypted;
    int m_carrying = 0;
    int m_inClear = 0;
    int m_failedHandshakes = 0;
};
