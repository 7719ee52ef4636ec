#pragma once

#include "audioinput.h"
#include "audioloop.h"
#include "audiostreamclient.h"
#include "translationtypes.h"

#include <QAudioDeviceInfo>
#include <QByteArray>
#include <QString>

#include <atomic>

class WsServerMessage;

// Streams live speech, from the system sound of a playback device or from the
// microphone, to the service's speech translation and hands the partial and
// final sentences back. With the conversation assistant on, a second capture
// streams the user's own voice and the service suggests replies. Frames go
// out, and are handed on for the conversation's record, only between the
// service's START and the end of the stream.
class Translation : public AudioStreamClient
{
    Q_OBJECT

public:
    static constexpr const char *kPath = "/service/v1/st";

    Translation();
    ~Translation() override;

    // Owner's thread.
    void init();
    void start(const QString &token, const QString &srcLan, const QString &destLan, bool saveFlag, bool enableConvGuide,
               const QAudioDeviceInfo &speakerDev, const QAudioDeviceInfo &micDev, const QAudioDeviceInfo &momitorDev,
               int type, SystemLanguage language);
    void stop();
    void release();
    // 0 system sound, any other value the microphone; swaps the running
    // capture at once, else applies to the next stream.
    void setInputType(int type);
    void configAssistant(bool on);

    // The embedded captures, for tests and benchmarks that feed them.
    AudioLoop &loopCapture() { return m_loopCapture; }
    AudioInput &micCapture() { return m_micCapture; }
    AudioInput &selfCapture() { return m_selfCapture; }

signals:
    void connect(QString token, QString srcLan, QString destLan, bool saveFlag, bool enableConvGuide,
                 QAudioDeviceInfo speakerDev, QAudioDeviceInfo micDev, QAudioDeviceInfo momitorDev, int type,
                 SystemLanguage language);
    void soundPlay(bool play);
    void stateChanged(int state);
    void switchInputDev(InputType type);
    void sig_configAssistant(bool _conv);
    void sig_sendConversationId(QString conversationId);
    void translationReceived(QString src, QString dst, int type);
    void conversationGuideReceived(QString message, int type);
    void sig_sendAudioInputData(QByteArray data);

public slots:
    // Worker thread only; other threads use configAssistant.
    void Slot_configAssistant(bool _ass);

protected slots:
    void WebsocketConnected() override;
    void WebsocketDisconnected() override;
    void DisconnectInternal() override;

private:
    void ConnectInternal(const QString &token, const QString &srcLan, const QString &destLan, bool saveFlag,
                         bool enableConvGuide, const QAudioDeviceInfo &speakerDev, const QAudioDeviceInfo &micDev,
                         const QAudioDeviceInfo &momitorDev, int type, SystemLanguage language);
    void sendStart();
    void sendAudioFrame(const QByteArray &frame);
    void sendSelfAudioFrame(const QByteArray &frame);
    void switchInputInternal(InputType type);
    void stopCaptures();
    void handleResult(const WsServerMessage &message) override;

    std::atomic_int m_inputType { InputSystemSound };
    QAudioDeviceInfo m_micDevice;
    QAudioDeviceInfo m_speakerDevice;
    QAudioDeviceInfo m_monitorDevice;
    AudioLoop m_loopCapture;
    AudioInput m_micCapture;
    AudioInput m_selfCapture;
    QString m_srcLan;
    QString m_destLan;
    int m_transType = TransHighPrecision;
    bool m_guide = false;
    SystemLanguage m_language = SystemLanguageEnglish;
    // Set by the service's START; frames are sent only while it is set.
    bool m_started = false;
    bool m_saveFlag = false;
};
