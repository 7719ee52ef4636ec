#pragma once

#include "testcertificates.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <memory>

// A TLS front before a plain service on loopback, as a reverse proxy in front
// of the stand-in would be, with a tap on the wire: it records every byte a
// client sent exactly as it crossed the network, whether or not it was TLS,
// so a test can tell that a secret never travelled in clear. It runs on a
// thread of its own, as a real proxy runs apart from the program: a GUI
// thread busy building windows must not stall it into the program's time-out.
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
    int connectionsInClear() const;
    // Connections that carried bytes from a client.
    int connections() const;
    // What reached the service through TLS.
    QByteArray decryptedBytes() const;
    // Handshakes the front gave up on (a client that refused the certificate,
    // or that spoke plain HTTP).
    int failedHandshakes() const;
    void clear();

    // What the front has seen, shared with its thread.
    struct Tap
    {
        struct Wire
        {
            QByteArray bytes;
            bool started = false; // its first byte has been seen
            bool carried = false; // since the last clear()
        };
        mutable QMutex mutex;
        QList<Wire> wires;
        QByteArray decrypted;
        int carrying = 0;
        int inClear = 0;
        int failedHandshakes = 0;
    };

private:
    class Relay;

    QThread m_thread;
    Tap m_tap;
    Relay *m_relay = nullptr; // lives on m_thread
    quint16 m_port = 0;
};
