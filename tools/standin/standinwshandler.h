#pragma once

#include "standinwsmessage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>

class StandinServer;

// What a WebSocket endpoint's behaviour learns about its connection.
struct StandinWsContext
{
    StandinServer *server = nullptr;
    QString endpoint;
    int connection = 0;
    QString token;
    QUrlQuery query;
};

// The default behaviour of one open WebSocket connection. Its calls run one at
// a time on the connection's strand, so it keeps its state without locks.
class StandinWsHandler
{
public:
    virtual ~StandinWsHandler() = default;
    // Text frames to send back, in order.
    virtual QList<QByteArray> onMessage(const StandinWsMessage &message) = 0;
    // A behaviour that also answers when the client stays silent names the
    // time (ms on the clock of StandinWsMessage::receivedMs) at which onWake
    // should run; -1 for none. Asked again after every call.
    virtual qint64 wakeAtMs() const { return -1; }
    virtual QList<QByteArray> onWake(qint64 nowMs)
    {
        Q_UNUSED(nowMs)
        return {};
    }
};

using StandinWsHandlerFactory = std::function<std::unique_ptr<StandinWsHandler>(const StandinWsContext &)>;
