#pragma once

#include <QString>

class StandinServer;

// Summary states of the saved conversations, shared by the history routes
// and the push channel that produces the summaries: 0 none yet, 1 running,
// 2 done, -1 failed.
namespace StandinHistory {

int summaryStatus(const QString &conversationId);
void setSummaryStatus(const QString &conversationId, int status);
QString summaryText(const QString &conversationId);
// A conversation the speech-translation endpoint saved (saveFlag) joins the
// history list of that stand-in.
void addConversation(const StandinServer *server, const QString &conversationId, int transType);
// Keeps the summary states of that stand-in's list with it.
void summaryChanged(const StandinServer *server);

} // namespace StandinHistory
