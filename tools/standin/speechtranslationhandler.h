#pragma once

#include "speechsegmenter.h"
#include "standinwshandler.h"

#include <QString>

// "/service/v1/st": answers START with a new conversation, turns the speech
// in the "audio" frames into partial ("MID") and final ("FIN") results, and,
// while the assistant is on, follows each final result with a suggestion.
class SpeechTranslationHandler : public StandinWsHandler
{
public:
    explicit SpeechTranslationHandler(const StandinWsContext &context);

    QList<QByteArray> onMessage(const StandinWsMessage &message) override;
    qint64 wakeAtMs() const override;
    QList<QByteArray> onWake(qint64 nowMs) override;

    static QString sourceText(int segment);
    static QString translatedText(const QString &target, int segment);
    static QString suggestionText(int segment);

private:
    QList<QByteArray> results(const QList<SpeechSegmenter::Event> &events) const;

    StandinServer *m_server;
    SpeechSegmenter m_segmenter;
    QString m_conversation;
    QString m_target;
    bool m_started = false;
    bool m_guide = false;
};
