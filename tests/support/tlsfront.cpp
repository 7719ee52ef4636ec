/*
 * Relays client connections through two loopback listeners, so that the bytes can be recorded both
 * as they cross the network and after decryption. A client reaches the wire listener, its bytes
 * are logged and passed to the TLS listener, and that one decrypts them for the service; replies
 * take the same path back unrecorded. Sockets and listeners live on the front's thread, while the
 * test reads the shared tap under its mutex. start() must succeed before port() is of use, and the
 * destructor takes the relay down before it stops the thread.
 */
#include "tlsfront.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace {

// Copies what arrives on one socket to the other, each way, and ends both
// together; tap sees what `from` sent.
void pipe(QTcpSocket *from, QTcpSocket *to, const std::function<void(const QByteArray &)> &tap)
{
    QObject::connect(from, &QIODevice::readyRead, to, [from, to, tap] {
        const QByteArray data = from->readAll();
        if (tap)
            tap(data);
        to->write(data);
    });
    // disconnectFromHost() first sends what is still buffered, so the last bytes of a reply get
    // through before the other side closes.
    QObject::connect(from, &QAbstractSocket::disconnected, to, [to] { to->disconnectFromHost(); });
    QObject::connect(from, &QAbstractSocket::disconnected, from, &QObject::deleteLater);
}

// A client that speaks TLS opens with this record type, while plain HTTP opens with a letter, such
// as the "G" (0x47) of GET.
constexpr char kTlsHandshakeRecord = 0x16;

// Takes each connection to the TLS side, decrypts it and passes it on to the
// service.
class TlsListener : public QTcpServer
{
public:
    TlsListener(const TestCertificates &certificates, quint16 servicePort, TlsFront::Tap &tap, QObject *parent)
        : QTcpServer(parent)
        , m_certificates(certificates)
        , m_servicePort(servicePort)
        , m_tap(tap)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The sockets become direct children of the relay, which is where its destructor looks for
        // them.
        QObject *owner = parent();
        auto *client = new QSslSocket(owner);
        if (!client->setSocketDescriptor(descriptor)) {
            delete client;
            return;
        }
        client->setLocalCertificate(m_certificates.server);
        client->setPrivateKey(m_certificates.serverKey);
        client->setPeerVerifyMode(QSslSocket::VerifyNone);
        auto *service = new QTcpSocket(owner);
        service->connectToHost(QHostAddress::LocalHost, m_servicePort);
        TlsFront::Tap &tap = m_tap;
        pipe(client, service, [&tap](const QByteArray &data) {
            QMutexLocker lock(&tap.mutex);
            tap.decrypted += data;
        });
        pipe(service, client, {});
        // Shared by the two handlers below, as it must outlive this call. A connection that ends
        // while it is still false counts as a failed handshake.
        auto encrypted = std::make_shared<bool>(false);
        connect(client, &QSslSocket::encrypted, client, [encrypted] { *encrypted = true; });
        connect(client, &QAbstractSocket::disconnected, client, [&tap, encrypted] {
            if (!*encrypted) {
                QMutexLocker lock(&tap.mutex);
                ++tap.failedHandshakes;
            }
        });
        client->startServerEncryption();
    }

private:
    TestCertificates m_certificates;
    quint16 m_servicePort;
    TlsFront::Tap &m_tap;
};

} // namespace

// The servers and every socket, on the front's thread.
class TlsFront::Relay : public QObject
{
public:
    Relay(const TestCertificates &certificates, quint16 servicePort, Tap &tap)
        : m_tap(tap)
        , m_wire(new QTcpServer(this))
        , m_tls(new TlsListener(certificates, servicePort, tap, this))
    {
        connect(m_wire, &QTcpServer::newConnection, this, &Relay::acceptWire);
    }

    ~Relay() override
    {
        // The sockets go first, their signals cut: a socket's end must not
        // reach a relay that is half destroyed.
        const QList<QAbstractSocket *> sockets = findChildren<QAbstractSocket *>(QString(), Qt::FindDirectChildrenOnly);
        for (QAbstractSocket *socket : sockets) {
            socket->disconnect();
            delete socket;
        }
    }

    quint16 listen()
    {
        if (!m_tls->listen(QHostAddress::LocalHost) || !m_wire->listen(QHostAddress::LocalHost))
            return 0;
        return m_wire->serverPort();
    }

private:
    void acceptWire()
    {
        while (QTcpSocket *client = m_wire->nextPendingConnection()) {
            // An accepted socket starts as the listener's child, where the relay's destructor
            // would not find it.
            client->setParent(this);
            auto *tls = new QTcpSocket(this);
            tls->connectToHost(QHostAddress::LocalHost, m_tls->serverPort());
            int index = 0;
            {
                QMutexLocker lock(&m_tap.mutex);
                // Entries are appended and not removed, so the index stays right while the
                // connection lives; a reference could dangle as the list grows.
                index = m_tap.wires.size();
                m_tap.wires.append(Tap::Wire());
            }
            Tap &tap = m_tap;
            pipe(client, tls, [&tap, index](const QByteArray &data) {
                if (data.isEmpty())
                    return;
                QMutexLocker lock(&tap.mutex);
                Tap::Wire &wire = tap.wires[index];
                // Only the first chunk of a connection is judged. Later ones may begin with
                // another record type, or in the middle of a record, without being clear text.
                if (!wire.started && data.at(0) != kTlsHandshakeRecord)
                    ++tap.inClear;
                wire.started = true;
                if (!wire.carried)
                    ++tap.carrying;
                wire.carried = true;
                wire.bytes += data;
            });
            pipe(tls, client, {});
        }
    }

    Tap &m_tap;
    QTcpServer *m_wire;
    TlsListener *m_tls;
};

// The relay gets no parent, because moveToThread() refuses an object that has one. Its listeners
// are its children and move along.
TlsFront::TlsFront(const TestCertificates &certificates, quint16 servicePort, QObject *parent)
    : QObject(parent)
    , m_relay(new Relay(certificates, servicePort, m_tap))
{
    m_thread.setObjectName(QStringLiteral("tls-front"));
    m_relay->moveToThread(&m_thread);
    m_thread.start();
}

TlsFront::~TlsFront()
{
    Relay *relay = m_relay;
    // Sockets must be deleted on the thread they live on. The call blocks until that is done, so
    // the thread's event loop has to be running still.
    QMetaObject::invokeMethod(
        relay, [relay] { delete relay; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool TlsFront::start()
{
    Relay *relay = m_relay;
    quint16 port = 0;
    // Listening has to happen on the relay's thread. The blocking call keeps the local port alive
    // for the lambda, and 0 reports that a listener failed.
    QMetaObject::invokeMethod(
        relay, [relay, &port] { port = relay->listen(); }, Qt::BlockingQueuedConnection);
    m_port = port;
    return port != 0;
}

quint16 TlsFront::port() const
{
    return m_port;
}

QString TlsFront::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QByteArray TlsFront::wireBytes() const
{
    QMutexLocker lock(&m_tap.mutex);
    QByteArray all;
    for (const Tap::Wire &wire : m_tap.wires)
        all += wire.bytes;
    return all;
}

int TlsFront::connectionsInClear() const
{
    QMutexLocker lock(&m_tap.mutex);
    return m_tap.inClear;
}

int TlsFront::connections() const
{
    QMutexLocker lock(&m_tap.mutex);
    return m_tap.carrying;
}

QByteArray TlsFront::decryptedBytes() const
{
    QMutexLocker lock(&m_tap.mutex);
    return m_tap.decrypted;
}

int TlsFront::failedHandshakes() const
{
    QMutexLocker lock(&m_tap.mutex);
    return m_tap.failedHandshakes;
}

void TlsFront::clear()
{
    QMutexLocker lock(&m_tap.mutex);
    // The entries stay, since open connections hold their index, and so does started. A kept
    // connection that sends again therefore counts once more in connections() but not in
    // connectionsInClear().
    for (Tap::Wire &wire : m_tap.wires) {
        wire.bytes.clear();
        wire.carried = false;
    }
    m_tap.decrypted.clear();
    m_tap.carrying = 0;
    m_tap.inClear = 0;
    m_tap.failedHandshakes = 0;
}
