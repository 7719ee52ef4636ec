/*
 * Ties a Translation client to a SignalLog, each signal under its own name as a string. That
 * string is the key for reading it back: signalledFrames() finds the audio only because it uses
 * the same text as the constructor.
 */
#pragma once

#include "signallog.h"
#include "translation.h"

#include <QByteArray>
#include <QtEndian>

// A speech translation client with every signal it sends to the windows
// recorded, in order, on the test's thread.
struct TranslationStream
{
    TranslationStream()
    {
        // The log is connected after init(), so signals emitted inside that call are not recorded.
        client.init();
        log.record(&client, &Translation::stateChanged, QStringLiteral("stateChanged"));
        log.record(&client, &Translation::showMessage, QStringLiteral("showMessage"));
        log.record(&client, &Translation::ShowRechargePointsWindow, QStringLiteral("ShowRechargePointsWindow"));
        log.record(&client, &Translation::sig_sendConversationId, QStringLiteral("sig_sendConversationId"));
        log.record(&client, &Translation::translationReceived, QStringLiteral("translationReceived"));
        log.record(&client, &Translation::conversationGuideReceived, QStringLiteral("conversationGuideReceived"));
        log.record(&client, &Translation::sig_sendAudioInputData, QStringLiteral("sig_sendAudioInputData"));
    }

    // Distinct frames, numbered in their first four bytes.
    static QByteArray frame(quint32 number)
    {
        // The fill is the low seven bits of the number; the full number then overwrites the first
        // four bytes. Frame 130 is filled with 2, just like frame 2, but its first bytes still
        // tell them apart.
        QByteArray pcm(1280, char(number & 0x7f));
        qToLittleEndian(number, pcm.data());
        return pcm;
    }

    QList<QByteArray> signalledFrames() const
    {
        QList<QByteArray> frames;
        for (const QVariantList &arguments : log.arguments(QStringLiteral("sig_sendAudioInputData")))
            frames.append(arguments.value(0).toByteArray());
        return frames;
    }

    Translation client;
    SignalLog log;
};
