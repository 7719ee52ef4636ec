#pragma once

#include <QString>

// Kinds of the messages the program sends on its streaming connections.
enum class WsMessageType { Heartbeat, Start, Result, Config, Finish, GptSummary };

// Kinds of the results the service sends back ("data"."status").
enum class WsDataStatus { Unknown, Start, Heartbeat, Tran, Cg, Sgre, Chat, GptSummary, Pay, UserInfo };

// "code" of a service message; any value but Success is a failure.
enum WsResultCode : int {
    WsSuccess = 0,
    WsLoginInvalid = 10000,
    WsSignedInElsewhere = 20011,
    WsPointsUsedUp = 30001,
};

// A streamed result is partial ("MID") until its final form ("FIN").
enum WsResultType : int { WsResultMid = 0, WsResultFin = 1 };

// The texts of the streaming protocol.
class WsProtocol
{
public:
    static QString typeName(WsMessageType type);
    static WsDataStatus dataStatus(const QString &status);
    // 1 for "FIN", 0 for "MID" and anything else.
    static int resultType(const QString &type);
};
