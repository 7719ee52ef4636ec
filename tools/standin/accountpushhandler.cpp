#include "accountpushhandler.h"

#include "standinserver.h"
#include "standinwsreply.h"

#include <QJsonObject>

namespace {

// Summary states of the push channel.
constexpr int kSummaryRunning = 1;
constexpr int kSummaryDone = 2;
constexpr int kSummaryFailed = -1;

} // namespace

AccountPushHandler::AccountPushHandler(const StandinWsContext &context)
    : m_server(context.server)
{
}

QString AccountPushHandler::summaryText(const QString &conversationId)
{
    return QStringLiteral("Summary of conversation %1: the speakers went through their topics one by one.")
        .arg(conversationId);
}

QList<QByteArray> AccountPushHandler::onMessage(const StandinWsMessage &message)
{
    const QJsonObject request = StandinWsReply::parse(message.payload);
    const QString type = request.value(QStringLiteral("type")).toString();

    if (type == QLatin1String("START"))
        return { StandinWsReply::result(QStringLiteral("START")) };
    if (type == QLatin1String("HEARTBEAT"))
        return { StandinWsReply::data(QJsonObject { { QStringLiteral("status"), QStringLiteral("HEARTBEAT") } }) };
    if (type == QLatin1String("GPT_SUMMARY") && m_server->answersSummaries()) {
        const QString conversation = request.value(QStringLiteral("conversationId")).toString();
        if (conversation.isEmpty())
            return { StandinWsReply::summary(kSummaryFailed, QString()) };
        return { StandinWsReply::summary(kSummaryRunning, QString()),
                 StandinWsReply::summary(kSummaryDone, summaryText(conversation)) };
    }
    return {};
}
