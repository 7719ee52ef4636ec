#pragma once

#include "standinwshandler.h"

// "/system-webserver": acknowledges START and heartbeats (which the client
// ignores) and, when the server is told to, answers a summary request with
// its progress and text. Everything else comes from push().
class AccountPushHandler : public StandinWsHandler
{
public:
    explicit AccountPushHandler(const StandinWsContext &context);

    QList<QByteArray> onMessage(const StandinWsMessage &message) override;

    static QString summaryText(const QString &conversationId);

private:
    StandinServer *m_server;
};
