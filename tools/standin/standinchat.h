#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVector>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class StandinServer;

// What the chat service of the stand-in knows: the bot templates, the saved
// chats with their messages and the messages of every conversation the chat
// endpoint carried, so that a chat saved over HTTP holds what was said on the
// WebSocket. One per server (of()), shared by the chat routes and the chat
// endpoint; every call may come from any of the server's threads.
class StandinChat
{
public:
    struct Template
    {
        int id;
        int type;
        QString name;
        QString nameZh;
        bool isRecommend;
    };
    struct Message
    {
        QString role; // "user" or "assistant"
        QString content;
    };
    struct SavedChat
    {
        int id;
        QString conversationId;
        QString chatName;
        int templateId;
        qint64 updateTime; // ms since 1970
    };

    explicit StandinChat(StandinServer *server);
    ~StandinChat();
    StandinChat(const StandinChat &) = delete;
    StandinChat &operator=(const StandinChat &) = delete;

    // The chat service of a server; null before its routes are registered.
    static std::shared_ptr<StandinChat> of(const StandinServer &server);
    static void attach(const StandinServer &server, const std::shared_ptr<StandinChat> &chat);

    // Milliseconds between the pieces of an answer; 0 sends them at once.
    void setPieceInterval(int ms);
    int pieceInterval() const;

    QVector<Template> templates() const;
    bool findTemplate(int id, Template *out) const;
    QVector<SavedChat> savedChats() const; // newest first
    QVector<Message> messages(const QString &conversationId) const; // oldest first
    bool isSaved(const QString &conversationId) const;
    void record(const QString &conversationId, const QString &role, const QString &content);
    // Saves (or renames) the conversation; returns the saved chat's id.
    int save(const QString &conversationId, const QString &chatName, int templateId);
    // The ids that were removed.
    QList<int> remove(const QList<int> &ids);

    // Frames sent later on the chat endpoint, one interval apart; dropped
    // when their connection ends first.
    void sendPaced(int connection, const QList<QByteArray> &frames);
    void cancelPaced(int connection);

private:
    struct Paced
    {
        int connection;
        std::chrono::steady_clock::time_point due;
        QByteArray frame;
    };
    void runPacer();
    // Under m_mutex: the saved chats and what was said in them, for the store.
    void keep() const;
    void restore(const QJsonObject &content);

    StandinServer *const m_server;
    mutable std::mutex m_mutex;
    QVector<Template> m_templates;
    QVector<SavedChat> m_saved;
    QHash<QString, QVector<Message>> m_messages;
    int m_nextId = 0;
    int m_pieceInterval = 0;

    std::mutex m_pacerMutex;
    std::condition_variable m_pacerWake;
    std::deque<Paced> m_paced;
    bool m_stopping = false;
    std::thread m_pacer;
};
