#include "tlsfront.h"

#include <QHostAddress>
#include <QSslSocket>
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
    QObject::connect(from, &QAbstractSocket::disconnected, to, [to] { to->disconnectFromHost(); });
    QObject::connect(from, &QAbstractSocket::disconnected, from, &QObject::deleteLater);
}

constexpr char kTlsHandshakeRecord = 0x16;

} // namespace

class TlsFront::TlsListener : public QTcpServer
{
public:
    explicit TlsListener(TlsFront *front)
        : m_front(front)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *client = new QSslSocket(m_front);
        if (!client->setSocketDescriptor(descriptor)) {
            delete client;
            return;
        }
        client->setLocalCertificate(m_front->m_certificates.server);
        client->setPrivateKey(m_front->m_certificates.serverKey);
        client->setPeerVerifyMode(QSslSocket::VerifyNone);
        auto *service = new QTcpSocket(m_front);
        service->connectToHost(QHostAddress::LocalHost, m_front->m_servicePort);
        TlsFront *front = m_front;
        pipe(client, service, [front](const QByteArray &data) { front->m_decrypted += data; });
        pipe(service, client, {});
        auto encrypted = std::make_shared<bool>(false);
        connect(client, &QSslSocket::encrypted, client, [encrypted] { *encrypted = true; });
        connect(client, &QAbstractSocket::disconnected, client, [front, encrypted] {
            if (!*encrypted)
                ++front->m_failedHandshakes;
        });
        client->startServerEncryption();
    }

private:
    TlsFront *m_front;
};

TlsFront::TlsFront(const TestCertificates &certificates, quint16 servicePort, QObject *parent)
    : QObject(parent)
    , m_certificates(certificates)
    , m_servicePort(servicePort)
    , m_tls(std::make_unique<TlsListener>(this))
{
    connect(&m_wire, &QTcpServer::newConnection, this, &TlsFront::acceptWire);
}

TlsFront::~TlsFront()
{
    // The sockets go first, their signals cut: a socket's end must not reach
    // a front that is half destroyed.
    const QList<QAbstractSocket *> sockets = findChildren<QAbstractSocket *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractSocket *socket : sockets) {
        socket->disconnect();
        delete socket;
    }
}

bool TlsFront::start()
{
    return m_tls->listen(QHostAddress::LocalHost) && m_wire.listen(QHostAddress::LocalHost);
}

quint16 TlsFront::port() const
{
    return m_wire.serverPort();
}

QString TlsFront::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QByteArray TlsFront::wireBytes() const
{
    QByteArray all;
    for (const Wire &wire : m_wires)
        all += wire.bytes;
    return all;
}

void TlsFront::clear()
{
    for (Wire &wire : m_wires) {
        wire.bytes.clear();
        wire.carried = false;
    }
    m_decrypted.clear();
    m_carrying = 0;
    m_inClear = 0;
    m_failedHandshakes = 0;
}

void TlsFront::acceptWire()
{
    while (QTcpSocket *client = m_wire.nextPendingConnection()) {
        client->setParent(this);
        auto *tls = new QTcpSocket(this);
        tls->connectToHost(QHostAddress::LocalHost, m_tls->serverPort());
        const int index = m_wires.size();
        m_wires.append(Wire());
        pipe(client, tls, [this, index](const QByteArray &data) {
            if (data.isEmpty())
                return;
            Wire &wire = m_wires[index];
            if (!wire.started && data.at(0) != kTlsHandshakeRecord)
                ++m_inClear;
            wire.started = true;
            if (!wire.carried)
                ++m_carrying;
            wire.carried = true;
            wire.bytes += data;
        });
        pipe(tls, client, {});
    }
}
