/*
 * Sorts each service message by its code into a result for the subclass, a recharge request or a
 * text to show; the raw message is logged last, after those handlers were called.
 */
#include "audiostreamclient.h"

#include "wsservermessage.h"

AudioStreamClient::AudioStreamClient()
    : WebSocketClient(true)
{
}

void AudioStreamClient::WebsocketMessageReceived(const QString &message)
{
    const WsServerMessage received = WsServerMessage::parse(message);
    if (received.code() == WsSuccess) {
        handleResult(received);
    } else if (!received.msg().isEmpty()) {
        // A failure changes no state: the stream goes on.
        if (received.code() == WsPointsUsedUp)
            emit ShowRechargePointsWindow(received.msg());
        else
            emit showMessage(received.msg());
    }
    logReceived(message);
}
