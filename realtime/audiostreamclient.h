#pragma once

#include "websocketclient.h"

#include <QString>

class WsServerMessage;

// What the two audio clients, speech translation and AI Talk, share beyond
// the frame: their traffic lines in the debug hub, and their rule for what
// the service sends: results go to handleResult, code 30001 asks the user to
// recharge, any other failure shows its text, and an empty text shows nothing.
class AudioStreamClient : public WebSocketClient
{
    Q_OBJECT

signals:
    void showMessage(QString msg);
    void ShowRechargePointsWindow(QString _msg);

protected:
    AudioStreamClient();

    // Worker thread: a message of the service with code 0.
    virtual void handleResult(const WsServerMessage &message) = 0;

protected slots:
    void WebsocketMessageReceived(const QString &message) override;
};
