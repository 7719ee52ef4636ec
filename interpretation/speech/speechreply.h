#pragma once

#include "httpresult.h"

#include <QByteArray>
#include <QString>

// What a speech generation reply is: audio only when the request succeeded
// and the body is not the service's JSON envelope. A failure text or an
// empty body after a time-out is never taken for sound.
struct SpeechReply
{
    enum Kind { Audio, Refusal, TransportFailure, Timeout, Empty };

    Kind kind = Empty;
    int code = 0; // Refusal: the envelope's "code"
    QString message; // Refusal: its "msg"

    static SpeechReply read(HttpResult result, const QByteArray &body);

    // Writes audio to path through a temporary file beside it that is
    // renamed into place, so a file already there survives any failure.
    // Empty on success, else the reason.
    static QString writeAudio(const QString &path, const QByteArray &audio);
};
