#pragma once

#include <QByteArray>

// A live connection of the stand-in service, as the server's control side sees
// it. Every call posts to the connection's strand and returns at once.
class StandinConnection
{
public:
    virtual ~StandinConnection() = default;
    // Closes the socket now, whatever is pending.
    virtual void abort() = 0;
    // WebSocket connections only; others ignore them.
    virtual void sendText(const QByteArray &text) = 0;
    virtual void closeWith(quint16 code, const QByteArray &reason) = 0;
};
