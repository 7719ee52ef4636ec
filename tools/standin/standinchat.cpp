/*
 * Holds chat templates and conversations, seeded with made-up ones, and sends answer frames at a
 * steady pace. Changes to saved chats happen under m_mutex and go through keep to the server's
 * store, which hands them back through restore. Sending is separate: sendPaced queues frames with
 * due times under m_pacerMutex, and a thread that runs from constructor to destructor pushes each
 * when its time comes. A registry finds the chat of a given server once it is attached.
 */
#include "standinchat.h"

#include "standinserver.h"
#include "standinstore.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <map>

namespace {

const qint64 kBaseTime = 1717200000000LL; // 2024-06-01 00:00 UTC
const QString kChatSection = QStringLiteral("chats");

std::mutex g_registryMutex;
// Weak pointers, so an entry does not keep its chat alive. Callers hold g_registryMutex while they
// use the map.
std::map<const StandinServer *, std::weak_ptr<StandinChat>> &registry()
{
    static std::map<const StandinServer *, std::weak_ptr<StandinChat>> servers;
    return servers;
}

} // namespace

StandinChat::StandinChat(StandinServer *server)
    : m_server(server)
{
    const char *names[] = { "Translator",   "Email Writer",  "Travel Guide",  "Interviewer",  "Grammar Coach",
                            "Story Teller", "Code Reviewer", "Meeting Notes", "Recipe Helper" };
    const char *namesZh[]
        = { "翻译助手", "邮件写手", "旅行向导", "面试官", "语法教练", "故事大王", "代码审阅", "会议纪要", "菜谱助手" };
    // Three rounds over nine names. For i = 10: id 11, second value 3, "Email Writer 2", and a
    // last value of false, as for all but the first four.
    for (int i = 0; i < 27; ++i) {
        const QString suffix = QString::number(i / 9 + 1);
        m_templates.append({ i + 1, i % 4 + 1, QString::fromLatin1(names[i % 9]) + QLatin1Char(' ') + suffix,
                             QString::fromUtf8(namesZh[i % 9]) + suffix, i < 4 });
    }
    // Chat 1 gets id 301 and is the newest, one hour before kBaseTime; chat 18 gets 318 and lies
    // 18 hours back.
    for (int i = 1; i <= 18; ++i) {
        const QString conversation = QStringLiteral("chat-%1").arg(300 + i);
        m_saved.append(
            { 300 + i, conversation, QStringLiteral("Chat %1").arg(i), (i % 4) + 1, kBaseTime - i * 3600 * 1000LL });
        // The first chat spans three pages of twenty messages.
        const int count = i == 1 ? 55 : 4 + (i * 7) % 30;
        QVector<Message> &said = m_messages[conversation];
        // Even m asks and odd m answers with the same number. An odd count ends on a question:
        // chat 5 has 4 + 35 % 30 = 9 messages, the last being question 5.
        for (int m = 0; m < count; ++m) {
            if (m % 2 == 0)
                said.append({ QStringLiteral("user"), QStringLiteral("Question %1 of chat %2").arg(m / 2 + 1).arg(i) });
            else
                said.append(
                    { QStringLiteral("assistant"), QStringLiteral("Answer %1 of chat %2.").arg(m / 2 + 1).arg(i) });
        }
    }
    m_nextId = 300 + 19;
    // The routes own this and live as long as the server, whose store calls back.
    server->store().addSection(kChatSection, [this](const QJsonObject &content) { restore(content); });
    m_pacer = std::thread([this] { runPacer(); });
}

StandinChat::~StandinChat()
{
    {
        // The flag changes under the lock; otherwise the pacer could test it, miss the wake-up and
        // then wait for good. Frames still queued are dropped.
        std::lock_guard<std::mutex> lock(m_pacerMutex);
        m_stopping = true;
        m_paced.clear();
    }
    m_pacerWake.notify_all();
    // Joined without the lock, which the thread needs to leave its wait.
    m_pacer.join();
}

std::shared_ptr<StandinChat> StandinChat::of(const StandinServer &server)
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    const auto it = registry().find(&server);
    // Null when nothing was attached or the chat is already gone; otherwise the caller shares
    // ownership for as long as it keeps the pointer.
    return it == registry().end() ? nullptr : it->second.lock();
}

void StandinChat::attach(const StandinServer &server, const std::shared_ptr<StandinChat> &chat)
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto &servers = registry();
    for (auto it = servers.begin(); it != servers.end();) {
        if (it->second.expired())
            it = servers.erase(it);
        else
            ++it;
    }
    servers[&server] = chat;
}

void StandinChat::setPieceInterval(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pieceInterval = std::max(0, ms);
}

int StandinChat::pieceInterval() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pieceInterval;
}

QVector<StandinChat::Template> StandinChat::templates() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_templates;
}

bool StandinChat::findTemplate(int id, Template *out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Template &bot : m_templates) {
        if (bot.id == id) {
            *out = bot;
            return true;
        }
    }
    return false;
}

QVector<StandinChat::SavedChat> StandinChat::savedChats() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Sorted on a copy: m_saved keeps its own order, and the stable sort leaves chats with equal
    // times in it.
    QVector<SavedChat> chats = m_saved;
    std::stable_sort(chats.begin(), chats.end(),
                     [](const SavedChat &a, const SavedChat &b) { return a.updateTime > b.updateTime; });
    return chats;
}

QVector<StandinChat::Message> StandinChat::messages(const QString &conversationId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages.value(conversationId);
}

bool StandinChat::isSaved(const QString &conversationId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_saved.cbegin(), m_saved.cend(),
                       [&](const SavedChat &chat) { return chat.conversationId == conversationId; });
}

void StandinChat::record(const QString &conversationId, const QString &role, const QString &content)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages[conversationId].append({ role, content });
    // Unsaved conversations stay in memory only. isSaved cannot be called here, as it would lock
    // m_mutex a second time.
    if (std::any_of(m_saved.cbegin(), m_saved.cend(),
                    [&](const SavedChat &chat) { return chat.conversationId == conversationId; }))
        keep();
}

int StandinChat::save(const QString &conversationId, const QString &chatName, int templateId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 now
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    for (SavedChat &chat : m_saved) {
        // A conversation has one saved row: saving again updates its name, template and time but
        // keeps its id.
        if (chat.conversationId == conversationId) {
            chat.chatName = chatName;
            chat.templateId = templateId;
            chat.updateTime = now;
            keep();
            return chat.id;
        }
    }
    const int id = m_nextId++;
    m_saved.append({ id, conversationId, chatName, templateId, now });
    keep();
    return id;
}

QList<int> StandinChat::remove(const QList<int> &ids)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<int> removed;
    // From the end, so a removal does not shift the rows still to be looked at. Ids come back in
    // that order, and unknown ones are left out.
    for (int i = m_saved.size() - 1; i >= 0; --i) {
        if (ids.contains(m_saved.at(i).id)) {
            removed.append(m_saved.at(i).id);
            m_saved.removeAt(i);
        }
    }
    if (!removed.isEmpty())
        keep();
    return removed;
}

// Callers hold m_mutex. Each call writes the whole section, with messages only for saved chats, so
// a first save also brings in what record gathered before.
void StandinChat::keep() const
{
    QJsonArray chats;
    for (const SavedChat &chat : m_saved) {
        QJsonArray said;
        for (const Message &message : m_messages.value(chat.conversationId))
            said.append(QJsonObject { { QStringLiteral("role"), message.role },
                                      { QStringLiteral("content"), message.content } });
        chats.append(QJsonObject { { QStringLiteral("id"), chat.id },
                                   { QStringLiteral("conversationId"), chat.conversationId },
                                   { QStringLiteral("chatName"), chat.chatName },
                                   { QStringLiteral("templateId"), chat.templateId },
                                   { QStringLiteral("updateTime"), double(chat.updateTime) },
                                   { QStringLiteral("messages"), said } });
    }
    m_server->store().save(kChatSection,
                           QJsonObject { { QStringLiteral("nextId"), m_nextId }, { QStringLiteral("chats"), chats } });
}

// Parsed into local lists first, so the lock is short and no reader sees half a state. The result
// replaces the chats held so far rather than joining them.
void StandinChat::restore(const QJsonObject &content)
{
    QVector<SavedChat> saved;
    QHash<QString, QVector<Message>> messages;
    int nextId = 0;
    for (const QJsonValue &value : content.value(QStringLiteral("chats")).toArray()) {
        const QJsonObject row = value.toObject();
        const SavedChat chat { row.value(QStringLiteral("id")).toInt(),
                               row.value(QStringLiteral("conversationId")).toString(),
                               row.value(QStringLiteral("chatName")).toString(),
                               row.value(QStringLiteral("templateId")).toInt(),
                               qint64(row.value(QStringLiteral("updateTime")).toDouble()) };
        if (chat.conversationId.isEmpty())
            continue;
        saved.append(chat);
        nextId = std::max(nextId, chat.id + 1);
        QVector<Message> &said = messages[chat.conversationId];
        for (const QJsonValue &message : row.value(QStringLiteral("messages")).toArray())
            said.append({ message.toObject().value(QStringLiteral("role")).toString(),
                          message.toObject().value(QStringLiteral("content")).toString() });
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saved = saved;
    m_messages = messages;
    // The larger of the two wins, so a new id cannot repeat a restored one: chat 319 with a stored
    // nextId of 5 gives 320.
    m_nextId = std::max(nextId, content.value(QStringLiteral("nextId")).toInt());
}

void StandinChat::sendPaced(int connection, const QList<QByteArray> &frames)
{
    const auto interval = std::chrono::milliseconds(pieceInterval());
    {
        std::lock_guard<std::mutex> lock(m_pacerMutex);
        auto due = std::chrono::steady_clock::now();
        // After what this connection still waits for, so answers keep their order.
        for (const Paced &paced : m_paced) {
            if (paced.connection == connection)
                due = std::max(due, paced.due);
        }
        for (const QByteArray &frame : frames) {
            // With 50 ms and a last waiting frame due at 1000, three new frames fall due at 1050,
            // 1100 and 1150. With nothing waiting, the first comes one interval from now.
            due += interval;
            m_paced.push_back({ connection, due, frame });
        }
    }
    m_pacerWake.notify_all();
}

void StandinChat::cancelPaced(int connection)
{
    std::lock_guard<std::mutex> lock(m_pacerMutex);
    m_paced.erase(std::remove_if(m_paced.begin(), m_paced.end(),
                                 [connection](const Paced &paced) { return paced.connection == connection; }),
                  m_paced.end());
}

void StandinChat::runPacer()
{
    std::unique_lock<std::mutex> lock(m_pacerMutex);
    // After a wait the loop starts over, since the lock was free meanwhile and frames may have
    // been added or cancelled, or the stop flag set.
    while (!m_stopping) {
        if (m_paced.empty()) {
            m_pacerWake.wait(lock);
            continue;
        }
        // Of equal due times min_element picks the first, so with an interval of 0 frames still
        // leave in the order they were queued.
        const auto next = std::min_element(m_paced.begin(), m_paced.end(),
                                           [](const Paced &a, const Paced &b) { return a.due < b.due; });
        if (next->due > std::chrono::steady_clock::now()) {
            m_pacerWake.wait_until(lock, next->due);
            continue;
        }
        // Copied because erase destroys the entry.
        const QByteArray frame = next->frame;
        m_paced.erase(next);
        // Under the lock: a connection that ends waits in cancelPaced until
        // this frame is on its way, and none is sent after. Pushing only
        // posts to the connections' strands.
        m_server->push(QStringLiteral("/service/v1/chat"), frame);
    }
}
