/*
 * Answers the messages a client sends on the push channel. Each message is parsed as JSON and its
 * "type" picks the branch; the returned list holds the replies in sending order, and an empty list
 * means no reply. A summary request also records its outcome in StandinHistory before the replies
 * are built, so the history and the pushes agree. The handler's own state is just the server
 * pointer.
 */
#include "accountpushhandler.h"

#include "standinhistory.h"
#include "standinserver.h"
#include "standinwsreply.h"

#include <QJsonObject>

namespace {

// Summary states of the push channel.
constexpr int kSummaryRunning = 1;
constexpr int kSummaryDone = 2;
constexpr int kSummaryFailed = -1;

// A summary push that also names its conversation, as the service is asked
// to; the client must not rely on it.
QByteArray summaryPush(int summaryStatus, const QString &summary, const QString &conversationId)
{
    return StandinWsReply::result(QStringLiteral("GPT_SUMMARY"),
                                  QJsonObject { { QStringLiteral("summaryStatus"), summaryStatus },
                                                { QStringLiteral("summary"), summary },
                                                { QStringLiteral("conversationId"), conversationId } });
}

} // namespace

// Only the server pointer is taken from the context. It is not deleted here, so the server must
// outlive the handler.
AccountPushHandler::AccountPushHandler(const StandinWsContext &context)
    : m_server(context.server)
{
}

QString AccountPushHandler::summaryText(const QString &conversationId)
{
    return StandinHistory::summaryText(conversationId);
}

QList<QByteArray> AccountPushHandler::onMessage(const StandinWsMessage &message)
{
    const QJsonObject request = StandinWsReply::parse(message.payload);
    const QString type = request.value(QStringLiteral("type")).toString();

    if (type == QLatin1String("START"))
        return { StandinWsReply::result(QStringLiteral("START")) };
    if (type == QLatin1String("HEARTBEAT"))
        return { StandinWsReply::data(QJsonObject { { QStringLiteral("status"), QStringLiteral("HEARTBEAT") } }) };
    // With answersSummaries() off, a summary request falls through to the empty list like an
    // unknown type.
    if (type == QLatin1String("GPT_SUMMARY") && m_server->answersSummaries()) {
        const QString conversation = request.value(QStringLiteral("conversationId")).toString();
        // Without an id there is no status to record, so a single failure goes out and the history
        // stays untouched.
        if (conversation.isEmpty())
            return { StandinWsReply::summary(kSummaryFailed, QString()) };
        // A conversation whose id says "fail" cannot be summarised.
        if (conversation.contains(QLatin1String("fail"))) {
            // The status is set before summaryChanged() runs, so whatever reads it from there on
            // finds the new value. The match on "fail" is case-sensitive: "call-fail-1" fails,
            // "call-Fail-1" succeeds.
            StandinHistory::setSummaryStatus(conversation, kSummaryFailed);
            StandinHistory::summaryChanged(m_server);
            return { summaryPush(kSummaryRunning, QString(), conversation),
                     summaryPush(kSummaryFailed, QString(), conversation) };
        }
        StandinHistory::setSummaryStatus(conversation, kSummaryDone);
        StandinHistory::summaryChanged(m_server);
        // Two pushes in this order: running with an empty text, then done with the text.
        return { summaryPush(kSummaryRunning, QString(), conversation),
                 summaryPush(kSummaryDone, summaryText(conversation), conversation) };
    }
    return {};
}
