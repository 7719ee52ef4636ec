#pragma once

#include "standinwshandler.h"

#include <QString>
#include <QStringList>

// "/service/v1/chat": keeps the conversation id the client names in START, or
// issues a new one; streams each answer as "MID" pieces and then the whole
// text as "FIN", every message carrying the conversation id.
class ChatBotHandler : public StandinWsHandler
{
public:
    static constexpr int kPieceLength = 12;

    explicit ChatBotHandler(const StandinWsContext &context);

    QList<QByteArray> onMessage(const StandinWsMessage &message) override;

    static QString answerText(const QString &question, int templateId, int number);
    // Pieces of at most kPieceLength UTF-16 units that never split a surrogate pair.
    static QStringList pieces(const QString &text);

private:
    QByteArray chat(const QString &text, bool final) const;

    StandinServer *m_server;
    QString m_conversation;
    int m_template = 0;
    int m_answers = 0;
};
