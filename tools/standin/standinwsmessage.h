#pragma once

#include <QByteArray>
#include <QString>

// One message a WebSocket client sent to the stand-in service.
struct StandinWsMessage
{
    QString endpoint; // "/service/v1/st", ...
    int connection = 0; // id of the WebSocket connection
    bool binary = false;
    QByteArray payload;
    qint64 receivedMs = 0;
    // The steady clock of this process when it arrived, for latencies measured
    // against a sender in the same process.
    qint64 arrivalNs = 0;
};
