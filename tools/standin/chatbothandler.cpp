/*
 * Answers each RESULT message on a chat socket by quoting the question inside a fixed sentence,
 * sent first in pieces and then once more whole. START only sets the template and conversation
 * that later answers carry. The messages leave in one of two ways: as the return value of
 * onMessage, or, when the shared StandinChat has a positive interval, through its sendPaced while
 * onMessage returns an empty list.
 */
#include "chatbothandler.h"

#include "standinchat.h"
#include "standinserver.h"
#include "standinwsreply.h"

#include <QJsonObject>

ChatBotHandler::ChatBotHandler(const StandinWsContext &context)
    : m_server(context.server)
    , m_chat(context.server ? StandinChat::of(*context.server) : nullptr)
    , m_connection(context.connection)
{
}

ChatBotHandler::~ChatBotHandler()
{
    // Pacing goes by connection number, so it is called off here together with the handler that
    // started it.
    if (m_chat)
        m_chat->cancelPaced(m_connection);
}

QString ChatBotHandler::answerText(const QString &question, int templateId, int number)
{
    return QStringLiteral("Answer %1 of template %2: you said \"%3\".").arg(number).arg(templateId).arg(question);
}

QStringList ChatBotHandler::pieces(const QString &text)
{
    QStringList parts;
    int offset = 0;
    while (offset < text.size()) {
        // A text of 30 units gives pieces of 12, 12 and 6; an empty text gives none.
        int length = qMin(kPieceLength, int(text.size()) - offset);
        // A cut after a high surrogate moves back one unit, so a pair at units 11 and 12 leaves
        // the first piece 11 long. The last piece is exempt: a lone surrogate at the end would
        // otherwise give length zero and the loop would not advance.
        if (offset + length < text.size() && text.at(offset + length - 1).isHighSurrogate())
            --length;
        parts.append(text.mid(offset, length));
        offset += length;
    }
    return parts;
}

QList<QByteArray> ChatBotHandler::onMessage(const StandinWsMessage &message)
{
    const QJsonObject request = StandinWsReply::parse(message.payload);
    const QString type = request.value(QStringLiteral("type")).toString();

    if (type == QLatin1String("START")) {
        m_template = request.value(QStringLiteral("templateId")).toInt();
        m_conversation = request.value(QStringLiteral("conversationId")).toString();
        if (m_conversation.isEmpty())
            m_conversation = m_server->newId(QStringLiteral("chat"));
        return { StandinWsReply::result(QStringLiteral("START"),
                                        QJsonObject { { QStringLiteral("conversationId"), m_conversation } }) };
    }
    if (type != QLatin1String("RESULT"))
        return {};

    // A question without START still belongs to a conversation.
    if (m_conversation.isEmpty())
        m_conversation = m_server->newId(QStringLiteral("chat"));
    const QString question = request.value(QStringLiteral("message")).toString();
    // The answer number runs on for the life of the handler; a new START does not reset it.
    const QString answer = answerText(question, m_template, ++m_answers);
    QList<QByteArray> messages;
    for (const QString &piece : pieces(answer))
        messages.append(chat(piece, false));
    messages.append(chat(answer, true));
    if (!m_chat)
        return messages;
    // Recorded before the choice of pacing, so both ways of sending leave the same history.
    m_chat->record(m_conversation, QStringLiteral("user"), question);
    m_chat->record(m_conversation, QStringLiteral("assistant"), answer);
    if (m_chat->pieceInterval() <= 0)
        return messages;
    // Behind whatever of an earlier answer is still on its way.
    m_chat->sendPaced(m_connection, messages);
    return {};
}

QByteArray ChatBotHandler::chat(const QString &text, bool final) const
{
    return StandinWsReply::result(
        QStringLiteral("CHAT"),
        QJsonObject { { QStringLiteral("conversationId"), m_conversation },
                      { QStringLiteral("message"), text },
                      { QStringLiteral("type"), final ? QStringLiteral("FIN") : QStringLiteral("MID") } });
}
