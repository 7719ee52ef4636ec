/*
 * Answers a synthesis connection from the "type" of each message: "START" sets the voice and the
 * sending mode, "RESULT" brings audio or typed text, "FINISH" closes the speech. Audio goes
 * through the segmenter, and results() turns its events into messages; onWake() joins the same
 * path when frames stop coming. Typed text skips the segmenter and goes straight to
 * speechMessages().
 */
#include "synthesishandler.h"

#include "pcmtone.h"
#include "speechtranslationhandler.h"
#include "standinwsreply.h"

#include <QJsonObject>

#include <algorithm>

SynthesisHandler::SynthesisHandler(const StandinWsContext &) {}

QString SynthesisHandler::translatedText(int speaker, int segment)
{
    return QStringLiteral("[voice %1] segment %2").arg(speaker).arg(segment);
}

QByteArray SynthesisHandler::speech(const QString &text, int speaker)
{
    // Two characters give 120 ms, raised to 300; twenty give 1200; two hundred give 12000, cut to
    // 10000.
    const int duration = std::clamp(int(text.size()) * kMsPerCharacter, kMinSpeechMs, kMaxSpeechMs);
    // Each voice has a pitch of its own, so that a listener can tell them apart.
    const int frequency = 180 + 40 * (qAbs(speaker) % 10);
    // The remainder keeps the frequency between 180 and 540, also for negative ids: voice 3 gets
    // 180 + 40 * 3 = 300.
    return PcmTone::tone(duration, frequency);
}

QList<QByteArray> SynthesisHandler::speechMessages(const QString &text, int speaker)
{
    const QByteArray pcm = speech(text, speaker);
    const int chunk = kChunkMs * PcmTone::kBytesPerMs;
    QList<QByteArray> messages;
    for (int offset = 0; offset < pcm.size(); offset += chunk) {
        // True also when the chunk ends exactly at the end of the sound, so the "FIN" chunk is
        // never empty. Empty sound gives no messages at all.
        const bool last = offset + chunk >= pcm.size();
        messages.append(StandinWsReply::result(
            QStringLiteral("SGRE"),
            QJsonObject { { QStringLiteral("audio"), QString::fromLatin1(pcm.mid(offset, chunk).toBase64()) },
                          { QStringLiteral("type"), last ? QStringLiteral("FIN") : QStringLiteral("MID") } }));
    }
    return messages;
}

QList<QByteArray> SynthesisHandler::onMessage(const StandinWsMessage &message)
{
    const QJsonObject request = StandinWsReply::parse(message.payload);
    const QString type = request.value(QStringLiteral("type")).toString();

    if (type == QLatin1String("START")) {
        // Missing keys read as voice 0 and no automatic sending.
        m_speaker = request.value(QStringLiteral("ttsSpeaker")).toInt();
        m_autoSend = request.value(QStringLiteral("isAutoSend")).toBool();
        // A new segmenter drops what earlier frames left behind, so a second "START" begins
        // afresh.
        m_segmenter = SpeechSegmenter();
        return { StandinWsReply::result(QStringLiteral("START")) };
    }
    if (type == QLatin1String("FINISH"))
        return results(m_segmenter.finish());
    if (type != QLatin1String("RESULT"))
        return {};

    // The presence of the key decides: a message with both keys counts as audio and its text is
    // ignored.
    if (request.contains(QStringLiteral("audio"))) {
        const auto decoded = QByteArray::fromBase64Encoding(
            request.value(QStringLiteral("audio")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // A frame with invalid base64 is dropped without an answer and never reaches the
        // segmenter. The arrival time is passed on because wakeAtMs() and onWake() work on the
        // same clock.
        return decoded ? results(m_segmenter.feed(*decoded, message.receivedMs)) : QList<QByteArray>();
    }
    // A typed text is spoken only: echoing it as a "TRAN" result would put it
    // back into the sender's text box.
    const QString text = request.value(QStringLiteral("message")).toString();
    if (text.isEmpty())
        return {};
    return speechMessages(text, m_speaker);
}

QList<QByteArray> SynthesisHandler::results(const QList<SpeechSegmenter::Event> &events) const
{
    QList<QByteArray> messages;
    for (const SpeechSegmenter::Event &event : events) {
        const QString translated = translatedText(m_speaker, event.segment);
        messages.append(StandinWsReply::result(
            QStringLiteral("TRAN"),
            QJsonObject { { QStringLiteral("src"), SpeechTranslationHandler::sourceText(event.segment) },
                          { QStringLiteral("dst"), translated },
                          { QStringLiteral("type"), event.final ? QStringLiteral("FIN") : QStringLiteral("MID") } }));
        // The speech follows the "TRAN" message it belongs to; results that are not final are
        // never spoken.
        if (event.final && m_autoSend)
            messages += speechMessages(translated, m_speaker);
    }
    return messages;
}

// A gated microphone sends nothing while the speaker pauses: the segment ends
// when the frames stop, not only on quiet frames.
qint64 SynthesisHandler::wakeAtMs() const
{
    return m_segmenter.quietDeadline();
}

QList<QByteArray> SynthesisHandler::onWake(qint64 nowMs)
{
    return results(m_segmenter.idle(nowMs));
}
