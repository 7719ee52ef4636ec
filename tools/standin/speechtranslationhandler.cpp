/*
 * Answers a client's JSON messages by type and turns its audio into translation results. START
 * resets the state, RESULT frames go through the segmenter and FINISH closes what is open; the
 * last two hand the segmenter's events to results, which builds the replies. onWake takes the same
 * path when frames stop coming, at the time wakeAtMs gives. The texts depend only on the segment
 * number and the target, so they are the same on every run.
 */
#include "speechtranslationhandler.h"

#include "standinhistory.h"
#include "standinserver.h"
#include "standinwsreply.h"

#include <QJsonObject>

namespace {

QString resultType(bool final)
{
    return final ? QStringLiteral("FIN") : QStringLiteral("MID");
}

} // namespace

SpeechTranslationHandler::SpeechTranslationHandler(const StandinWsContext &context)
    : m_server(context.server)
{
}

QString SpeechTranslationHandler::sourceText(int segment)
{
    return QStringLiteral("segment %1").arg(segment);
}

QString SpeechTranslationHandler::translatedText(const QString &target, int segment)
{
    return QStringLiteral("[%1] segment %2").arg(target).arg(segment);
}

QString SpeechTranslationHandler::suggestionText(int segment)
{
    return QStringLiteral("Suggested reply to segment %1").arg(segment);
}

QList<QByteArray> SpeechTranslationHandler::onMessage(const StandinWsMessage &message)
{
    const QJsonObject request = StandinWsReply::parse(message.payload);
    const QString type = request.value(QStringLiteral("type")).toString();

    if (type == QLatin1String("START")) {
        // Every START opens a conversation of its own.
        m_conversation = m_server->newId(QStringLiteral("st"));
        // Without saveFlag the conversation gets an id but no history entry.
        if (request.value(QStringLiteral("saveFlag")).toBool())
            StandinHistory::addConversation(m_server, m_conversation,
                                            request.value(QStringLiteral("transType")).toInt());
        m_target = request.value(QStringLiteral("to")).toString();
        m_guide = request.value(QStringLiteral("guideFlag")).toBool();
        // A fresh segmenter counts from 1 again and carries over no bytes, open segment or arrival
        // time.
        m_segmenter = SpeechSegmenter();
        m_started = true;
        return { StandinWsReply::result(QStringLiteral("START"),
                                        QJsonObject { { QStringLiteral("conversationId"), m_conversation } }) };
    }
    if (type == QLatin1String("CONFIG")) {
        // A CONFIG without guideFlag turns the suggestions off, since a missing value reads as
        // false.
        m_guide = request.value(QStringLiteral("guideFlag")).toBool();
        return {};
    }
    if (type == QLatin1String("FINISH")) {
        // Later audio is ignored until the next START. A second FINISH finds no open segment and
        // yields an empty list.
        m_started = false;
        return results(m_segmenter.finish());
    }
    // Audio before the conversation exists has nowhere to go; the user's own
    // voice ("selfAudio") only informs the suggestions.
    if (type == QLatin1String("RESULT") && m_started && request.contains(QStringLiteral("audio"))) {
        // With this option a bad character makes the result false, so a damaged frame is dropped
        // whole and does not count as an arrival either.
        const auto decoded = QByteArray::fromBase64Encoding(
            request.value(QStringLiteral("audio")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return results(m_segmenter.feed(*decoded, message.receivedMs));
    }
    return {};
}

// Keeps the order of the events. With the guide on, the end of segment 2 gives three messages:
// TRAN with FIN, CG with MID, then CG with FIN; with it off, only the first.
QList<QByteArray> SpeechTranslationHandler::results(const QList<SpeechSegmenter::Event> &events) const
{
    QList<QByteArray> messages;
    for (const SpeechSegmenter::Event &event : events) {
        messages.append(
            StandinWsReply::result(QStringLiteral("TRAN"),
                                   QJsonObject { { QStringLiteral("src"), sourceText(event.segment) },
                                                 { QStringLiteral("dst"), translatedText(m_target, event.segment) },
                                                 { QStringLiteral("type"), resultType(event.final) } }));
        if (event.final && m_guide) {
            // The assistant shows the pieces; the end's text only closes them.
            messages.append(
                StandinWsReply::result(QStringLiteral("CG"),
                                       QJsonObject { { QStringLiteral("message"), suggestionText(event.segment) },
                                                     { QStringLiteral("type"), resultType(false) } }));
            messages.append(
                StandinWsReply::result(QStringLiteral("CG"),
                                       QJsonObject { { QStringLiteral("message"), suggestionText(event.segment) },
                                                     { QStringLiteral("type"), resultType(true) } }));
        }
    }
    return messages;
}

// A gated microphone sends nothing while the speaker pauses: the segment ends
// when the frames stop, not only on quiet frames.
qint64 SpeechTranslationHandler::wakeAtMs() const
{
    // -1 means there is nothing to wait for, as after FINISH.
    return m_segmenter.quietDeadline();
}

QList<QByteArray> SpeechTranslationHandler::onWake(qint64 nowMs)
{
    // A call before the deadline yields nothing and leaves the segment open.
    return results(m_segmenter.idle(nowMs));
}
