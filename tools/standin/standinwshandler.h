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
};

using StandinWsHandlerFactory = std::function<std::unique_ptr<StandinWsHandler>(const StandinWsContext &)>;
