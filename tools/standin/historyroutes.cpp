// The saved interpretations: the paged list with its search, the delete and
// each conversation's summary state. A refused or unanswered delete is
// scripted with StandinServer::scriptReply on "/api/translate/deletetTransHistory"
// (a failure, or a reply delayed past the client's time-out).

#include "standinhistory.h"
#include "standinroute.h"
#include "standinroutes.h"
#include "standinserver.h"
#include "standinstore.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QVector>

#include <memory>

namespace {

using StandinRoute::badRequest;
using StandinRoute::page;
using StandinRoute::text;

// One saved interpretation. transType has to stay within 1 to 3, because list uses it unchecked as
// an index into its name tables; each place that fills it keeps to that range. The summary state
// is not held here but looked up by conversationId.
struct Conversation
{
    int id;
    QString conversationId;
    QString name;
    int transType; // 1 high precision, 2 general, 3 AI
};

// The list of one server. The mutex guards conversations; store belongs to the server and is set
// before the routes that use it are registered.
struct HistoryData
{
    QMutex mutex;
    QVector<Conversation> conversations;
    StandinStore *store = nullptr;
};

const QString kHistorySection = QStringLiteral("history");

// Each stand-in's list, for the conversations its speech endpoint saves.
QMutex g_listsMutex;
// Reached only with g_listsMutex held. The pointers are weak, so this map does not keep a list
// alive after its last owner has gone, and registering again for the same server address replaces
// the entry.
QHash<const StandinServer *, std::weak_ptr<HistoryData>> &historyLists()
{
    static QHash<const StandinServer *, std::weak_ptr<HistoryData>> lists;
    return lists;
}

QMutex g_summaryMutex;
// Shared by all servers in the process and keyed by conversation id alone. Reached only through
// summaryStatus and setSummaryStatus, which take g_summaryMutex.
QHash<QString, int> &summaryStates()
{
    static QHash<QString, int> states;
    return states;
}

// Under the data's lock. Each conversation keeps its summary state with it.
void save(const HistoryData &data)
{
    // Each row takes g_summaryMutex while the data's lock is held. That order has to stay: code
    // holding the summary lock must not go on to take a list's lock, or the two can deadlock.
    QJsonArray rows;
    for (const Conversation &c : data.conversations)
        rows.append(
            QJsonObject { { QStringLiteral("id"), c.id },
                          { QStringLiteral("conversationId"), c.conversationId },
                          { QStringLiteral("name"), c.name },
                          { QStringLiteral("transType"), c.transType },
                          { QStringLiteral("summaryStatus"), StandinHistory::summaryStatus(c.conversationId) } });
    data.store->save(kHistorySection, QJsonObject { { QStringLiteral("conversations"), rows } });
}

// Builds the list aside and puts it in place in one step under the lock, so a request sees either
// the old list or the new one. Content without conversations leaves the list empty.
void restore(HistoryData &data, const QJsonObject &content)
{
    QVector<Conversation> conversations;
    for (const QJsonValue &value : content.value(QStringLiteral("conversations")).toArray()) {
        const QJsonObject row = value.toObject();
        // A missing transType becomes 2 and others are pulled into range, 0 to 1 and 7 to 3, which
        // keeps the index in list valid.
        const Conversation c { row.value(QStringLiteral("id")).toInt(),
                               row.value(QStringLiteral("conversationId")).toString(),
                               row.value(QStringLiteral("name")).toString(),
                               qBound(1, row.value(QStringLiteral("transType")).toInt(2), 3) };
        if (c.conversationId.isEmpty())
            continue;
        conversations.append(c);
        // A row without a summary status sets the state back to 0; states of conversations not in
        // the content are left alone.
        StandinHistory::setSummaryStatus(c.conversationId, row.value(QStringLiteral("summaryStatus")).toInt());
    }
    QMutexLocker lock(&data.mutex);
    data.conversations = conversations;
}

StandinReply list(const std::shared_ptr<HistoryData> &data, const StandinRequest &request)
{
    const QString search = request.jsonObject().value(QStringLiteral("searchText")).toString();
    // The empty first entry lets transType, which starts at 1, be used as the index without an
    // offset.
    const char *types[] = { "", "High precision", "General", "AI" };
    const char *typesZh[] = { "", "高精度", "通用", "AI" };
    QJsonArray rows;
    {
        // Held only while the rows are copied; paging then works on the copy.
        QMutexLocker lock(&data->mutex);
        for (const Conversation &c : data->conversations) {
            if (!search.isEmpty() && !c.name.contains(search, Qt::CaseInsensitive))
                continue;
            rows.append(QJsonObject {
                { QStringLiteral("id"), c.id },
                { QStringLiteral("conversationId"), c.conversationId },
                { QStringLiteral("transName"), c.name },
                { QStringLiteral("transTypeName"), text(request, types[c.transType], typesZh[c.transType]) } });
        }
    }
    return page(rows, request);
}

StandinReply remove(const std::shared_ptr<HistoryData> &data, const StandinRequest &request)
{
    const QJsonArray ids = request.jsonObject().value(QStringLiteral("idList")).toArray();
    if (ids.isEmpty())
        return badRequest(text(request, "Nothing to delete", "没有要删除的记录"));
    QMutexLocker lock(&data->mutex);
    // An id that matches nothing is passed over, and the reply is still a success. The inner loop
    // stops after a removal, since the following entries have then moved down by one.
    for (const QJsonValue &id : ids) {
        for (int i = 0; i < data->conversations.size(); ++i) {
            if (data->conversations.at(i).id == id.toInt()) {
                data->conversations.removeAt(i);
                break;
            }
        }
    }
    // Still under the lock, as save requires. The whole section is written, even when nothing was
    // removed.
    save(*data);
    return StandinReply::json(QJsonValue::Null);
}

StandinReply summaryState(const StandinRequest &request)
{
    const QString id = request.jsonObject().value(QStringLiteral("conversationId")).toString();
    if (id.isEmpty())
        return StandinReply::failure(10080, text(request, "Conversation not found", "找不到该会话"));
    // An id that was never seen gives 0 and is answered like a conversation without a summary;
    // only an empty id is refused. The summary text goes out with status 2 alone.
    const int status = StandinHistory::summaryStatus(id);
    QString name;
    switch (status) {
    case 1:
        name = text(request, "Summarising", "总结中");
        break;
    case 2:
        name = text(request, "Summarised", "已总结");
        break;
    case -1:
        name = text(request, "Summary failed", "总结失败");
        break;
    default:
        name = text(request, "Summarise", "生成总结");
        break;
    }
    return StandinReply::json(
        QJsonObject { { QStringLiteral("summaryStatus"), status },
                      { QStringLiteral("summaryStatusName"), name },
                      { QStringLiteral("summary"), status == 2 ? StandinHistory::summaryText(id) : QString() } });
}

} // namespace

namespace {

// Returns a shared pointer, so the list stays alive while the caller works on it after
// g_listsMutex is released. The result is null for a server whose history routes were never
// registered or whose list is gone.
std::shared_ptr<HistoryData> listOf(const StandinServer *server)
{
    QMutexLocker lock(&g_listsMutex);
    return historyLists().value(server).lock();
}

} // namespace

namespace StandinHistory {

int summaryStatus(const QString &conversationId)
{
    QMutexLocker lock(&g_summaryMutex);
    return summaryStates().value(conversationId, 0);
}

void setSummaryStatus(const QString &conversationId, int status)
{
    QMutexLocker lock(&g_summaryMutex);
    summaryStates().insert(conversationId, status);
}

QString summaryText(const QString &conversationId)
{
    return QStringLiteral("Summary of conversation %1: the speakers went through their topics one by one.")
        .arg(conversationId);
}

void addConversation(const StandinServer *server, const QString &conversationId, int transType)
{
    const std::shared_ptr<HistoryData> data = listOf(server);
    if (!data)
        return;
    QMutexLocker lock(&data->mutex);
    // One above the highest id in the list, or 1 when it is empty: after 714 comes 715. Deleting
    // the highest entry makes its number available again.
    int id = 1;
    for (const Conversation &c : data->conversations)
        id = std::max(id, c.id + 1);
    // Precise to the minute, so two conversations saved within one minute share a name and differ
    // by id.
    const QString name = QStringLiteral("Interpretation %1")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    // Newest first, as the service lists them.
    data->conversations.prepend({ id, conversationId, name, transType >= 1 && transType <= 3 ? transType : 2 });
    save(*data);
}

// setSummaryStatus changes only the map in memory; calling this afterwards writes the new state to
// the store with the server's list.
void summaryChanged(const StandinServer *server)
{
    const std::shared_ptr<HistoryData> data = listOf(server);
    if (!data)
        return;
    QMutexLocker lock(&data->mutex);
    save(*data);
}

} // namespace StandinHistory

void registerHistoryRoutes(StandinServer &server)
{
    const auto data = std::make_shared<HistoryData>();
    data->store = &server.store();
    // The callback holds the list by shared pointer, so restoring later still reaches the data the
    // routes use.
    server.store().addSection(kHistorySection, [data](const QJsonObject &content) { restore(*data, content); });
    {
        QMutexLocker lock(&g_listsMutex);
        historyLists().insert(&server, data);
    }
    const char *meetings[] = { "Weekly sync", "Customer call", "Lecture notes", "Interview", "Daily stand-up" };
    // Gives ids 701 to 714. The first is "Customer call 1" with type 2, the fifth "Weekly sync 5"
    // with type 3, and the fourth has a Chinese name. The lock is not taken, since the routes that
    // share the list are registered only below.
    for (int i = 1; i <= 14; ++i) {
        const QString name = i == 4 ? QStringLiteral("产品评审会议 %1").arg(i)
                                    : QStringLiteral("%1 %2").arg(QString::fromLatin1(meetings[i % 5])).arg(i);
        data->conversations.append({ 700 + i, QStringLiteral("st-%1").arg(700 + i), name, 1 + i % 3 });
    }
    // One conversation of each summary state besides "none yet".
    StandinHistory::setSummaryStatus(QStringLiteral("st-701"), 2);
    StandinHistory::setSummaryStatus(QStringLiteral("st-702"), 1);
    StandinHistory::setSummaryStatus(QStringLiteral("st-703"), -1);

    server.route(QStringLiteral("/api/translate/getTransHistoryList"),
                 [data](const StandinRequest &request) { return list(data, request); });
    server.route(QStringLiteral("/api/translate/deletetTransHistory"),
                 [data](const StandinRequest &request) { return remove(data, request); });
    server.route(QStringLiteral("/api/translate/getTranHistory"), summaryState);
}
