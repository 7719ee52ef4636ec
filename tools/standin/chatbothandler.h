#pragma once

#include "standinwshandler.h"

#include <QString>
#include <QStringList>

#include <memory>

class StandinChat;

// "/service/v1/chat": keeps the conversation id the client names in START, or
// issues a new one; streams each answer as "MID" pieces and then the whole
// text as "FIN", every message carrying the conversation id. With the
// server's chat service, questions and answers are kept for saving the chat,
// and the pieces go out one interval apart when the service says so.
class ChatBotHandler : public StandinWsHandler
{
public:
    static constexpr int kPieceLength = 12;

    explicit ChatBotHandler(const StandinWsContext &context);
    ~ChatBotHandler() override;

    QList<QByteArray> onMessage(const StandinWsMessage &message) override;

    static QString answerText(const QString &question, int templateId, int number);
    // Pieces of at most kPieceLength UTF-16 units that never split a surrogate pair.
    static QStringList pieces(const QString &text);

private:
    QByteArray chat(const QString &text, bool final) const;

    StandinServer *m_server;
    std::shared_ptr<StandinChat> m_chat;
    int m_connection = 0;
    QString m_conversation;
    int m_template = 0;
    int m_answers = 0;
};
