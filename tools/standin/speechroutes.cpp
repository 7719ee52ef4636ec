// The speech generation export: the text spoken in the chosen voice, as MP3.

#include "mp3encoder.h"
#include "standinroutes.h"
#include "standinserver.h"
#include "synthesishandler.h"

#include <QJsonObject>

void registerSpeechRoutes(StandinServer &server)
{
    // Play and Export ask the same; "isPlay" only says which button it was.
    server.route(QStringLiteral("/business/voiceGen/export"), [](const StandinRequest &request) {
        const QJsonObject body = request.jsonObject();
        const QString message = body.value(QLatin1String("message")).toString();
        if (message.isEmpty())
            return StandinReply::failure(10050, QStringLiteral("Please enter the text"));
        const int speaker = body.value(QLatin1String("ttsSpeaker")).toInt(-1);
        if (speaker <= 0)
            return StandinReply::failure(10051, QStringLiteral("Please choose a voice"));
        const QByteArray mp3 = Mp3Encoder::encode(SynthesisHandler::speech(message, speaker));
        if (mp3.isEmpty())
            return StandinReply::failure(500, QStringLiteral("The speech could not be encoded"));
        return StandinReply::raw(mp3, 200, "audio/mpeg");
    });
}
