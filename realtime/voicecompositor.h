#pragma once

#include "audioinput.h"
#include "audiooutput.h"
#include "audiostreamclient.h"

#include <QAudioDeviceInfo>
#include <QByteArray>
#include <QString>

#include <atomic>

class WsServerMessage;

// AI Talk: streams the microphone, or a typed text, to the service's speech
// synthesis, reports the recognised and translated text, and plays each
// synthesised utterance, once it is complete, on the chosen output device.
// Capture and output run exactly while the connection is open.
class VoiceCompositor : public AudioStreamClient
{
    Q_OBJECT

public:
    static constexpr const char *kPath = "/service/v1/tts";

    VoiceCompositor();
    ~VoiceCompositor() override;

    // Owner's thread.
    void init();
    void start(const QString &token, const QString &srcLan, int speaker, bool autoSender,
               const QAudioDeviceInfo &micDev, const QAudioDeviceInfo &speakerDev);
    void stop();
    void release();
    void sendText(const QString &text);
    // Any thread. Off: the speech that is arriving or waiting to be played is
    // dropped, and nothing plays until it is on again.
    void setPlayEnabled(bool on);
    bool isPlayEnabled() const { return m_playEnabled; }

    // The embedded capture and output, for tests that feed or watch them.
    AudioInput &micCapture() { return m_micCapture; }
    AudioOutput &speechOutput() { return m_output; }

signals:
    void translationReceived(QString src, QString dst, int type);
    void soundPlay(bool play);
    void stateChanged(int state);
    void connect(QString token, QString srcLan, int speaker, bool autoSender, QAudioDeviceInfo micDev,
                 QAudioDeviceInfo speakerDev);
    void sendMessage(QString msg);

protected slots:
    void WebsocketConnected() override;
    void WebsocketDisconnected() override;
    void DisconnectInternal() override;

private:
    void ConnectInternal(const QString &token, const QString &srcLan, int speaker, bool autoSender,
                         const QAudioDeviceInfo &micDev, const QAudioDeviceInfo &speakerDev);
    void SendMessageInternal(const QString &text);
    void sendStart();
    void sendAudioFrame(const QByteArray &frame);
    void handleResult(const WsServerMessage &message) override;
    void collectSpeech(const WsServerMessage &message);

    QAudioDeviceInfo m_micDevice;
    QAudioDeviceInfo m_outputDevice;
    AudioInput m_micCapture;
    AudioOutput m_output;
    QString m_srcLan;
    int m_voice = 0;
    bool m_autoSend = false;
    // The decoded pieces of the utterance that is arriving.
    QByteArray m_pendingSpeech;
    std::atomic_bool m_playEnabled { true };
};
