/*
 * Converts between the streaming protocol's enums and its words: outgoing types become text
 * through a switch, incoming status words are looked up in a constant table, and a result's type
 * word becomes 1 or 0. No call leaves state behind for the next.
 */
#include "wsprotocol.h"

QString WsProtocol::typeName(WsMessageType type)
{
    switch (type) {
    case WsMessageType::Heartbeat:
        return QStringLiteral("HEARTBEAT");
    case WsMessageType::Start:
        return QStringLiteral("START");
    case WsMessageType::Result:
        return QStringLiteral("RESULT");
    case WsMessageType::Config:
        return QStringLiteral("CONFIG");
    case WsMessageType::Finish:
        return QStringLiteral("FINISH");
    case WsMessageType::GptSummary:
        return QStringLiteral("GPT_SUMMARY");
    }
    // Reached only by a value outside the enum; without a default case a compiler can warn when a
    // new type has no text.
    return QString();
}

WsDataStatus WsProtocol::dataStatus(const QString &status)
{
    static const struct
    {
        const char *name;
        WsDataStatus status;
    } kStatuses[] = {
        { "START", WsDataStatus::Start },
        { "HEARTBEAT", WsDataStatus::Heartbeat },
        { "TRAN", WsDataStatus::Tran },
        { "CG", WsDataStatus::Cg },
        { "SGRE", WsDataStatus::Sgre },
        { "CHAT", WsDataStatus::Chat },
        { "GPT_SUMMARY", WsDataStatus::GptSummary },
        { "PAY", WsDataStatus::Pay },
        { "USERINFO", WsDataStatus::UserInfo },
    };
    for (const auto &known : kStatuses) {
        // The match is exact and case-sensitive: "TRAN" gives Tran, while "tran" or an empty text
        // falls through to Unknown.
        if (status == QLatin1String(known.name))
            return known.status;
    }
    return WsDataStatus::Unknown;
}

int WsProtocol::resultType(const QString &type)
{
    return type == QLatin1String("FIN") ? WsResultFin : WsResultMid;
}
