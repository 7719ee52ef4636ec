#pragma once

#include "speechsegmenter.h"
#include "standinwshandler.h"

#include <QString>

// "/service/v1/tts": speaks typed texts as several "SGRE" chunks of PCM (the
// last one "FIN"); in AI Talk turns the speech of the "audio" frames into
// "TRAN" results and, with automatic sending on, speaks each final one.
class SynthesisHandler : public StandinWsHandler
{
public:
    static constexpr int kMsPerCharacter = 60;
    static constexpr int kMinSpeechMs = 300;
    static constexpr int kMaxSpeechMs = 10000;
    static constexpr int kChunkMs = 100;

    explicit SynthesisHandler(const StandinWsContext &context);

    QList<QByteArray> onMessage(const StandinWsMessage &message) override;
    qint64 wakeAtMs() const override;
    QList<QByteArray> onWake(qint64 nowMs) override;

    static QString translatedText(int speaker, int segment);
    // The PCM the service speaks for text with this voice.
    static QByteArray speech(const QString &text, int speaker);
    // That speech as "SGRE" messages.
    static QList<QByteArray> speechMessages(const QString &text, int speaker);

private:
    QList<QByteArray> results(const QList<SpeechSegmenter::Event> &events) const;

    SpeechSegmenter m_segmenter;
    int m_speaker = 0;
    bool m_autoSend = false;
};
