/*
 * Runs one speech synthesis session on a worker thread: microphone frames or typed texts go out,
 * recognised text comes back as signals, and speech comes back in base64 pieces that are joined
 * and played. start() and sendText() only queue signals to the worker, where the socket is used.
 * Being connected is the gate for outgoing data, with no wait for the service's START. The closed
 * socket ends capture, output and worker, whichever side closed it.
 */
#include "voicecompositor.h"

#include "sessionstate.h"
#include "wsservermessage.h"

#include <QJsonObject>

VoiceCompositor::VoiceCompositor()
{
    qRegisterMetaType<QAudioDeviceInfo>();
}

VoiceCompositor::~VoiceCompositor()
{
    // Has to happen while the capture, the output and the overridden slots still exist, as the
    // worker may be using them.
    shutdownWorker();
}

void VoiceCompositor::init()
{
    initFrame();
    m_micCapture.init();
    m_output.init();
    QObject::connect(this, &VoiceCompositor::connect, this, &VoiceCompositor::ConnectInternal);
    QObject::connect(this, &VoiceCompositor::sendMessage, this, &VoiceCompositor::SendMessageInternal);
    QObject::connect(&m_micCapture, &AudioCapture::audioInput, this, &VoiceCompositor::sendAudioFrame);
    QObject::connect(&m_micCapture, &AudioCapture::soundPlay, this, &VoiceCompositor::soundPlay);
}

void VoiceCompositor::start(const QString &token, const QString &srcLan, int speaker, bool autoSender,
                            const QAudioDeviceInfo &micDev, const QAudioDeviceInfo &speakerDev)
{
    startWorker();
    emit connect(token, srcLan, speaker, autoSender, micDev, speakerDev);
}

void VoiceCompositor::stop()
{
    stopWorker();
}

void VoiceCompositor::release()
{
    // The worker is stopped first because its closing slot still ends the capture and the output.
    stopWorker();
    m_micCapture.release();
    m_output.release();
}

void VoiceCompositor::sendText(const QString &text)
{
    emit sendMessage(text);
}

void VoiceCompositor::setPlayEnabled(bool on)
{
    // The flag makes collectSpeech drop arriving pieces, and the output gets the same switch for
    // what it holds. m_pendingSpeech is left alone because it belongs to the worker, which clears
    // it when the next piece comes.
    m_playEnabled = on;
    m_output.setPlayEnabled(on);
}

void VoiceCompositor::ConnectInternal(const QString &token, const QString &srcLan, int speaker, bool autoSender,
                                      const QAudioDeviceInfo &micDev, const QAudioDeviceInfo &speakerDev)
{
    m_micDevice = micDev;
    m_outputDevice = speakerDev;
    m_srcLan = srcLan;
    m_voice = speaker;
    m_autoSend = autoSender;
    openSocket(QLatin1String(kPath), token);
}

void VoiceCompositor::WebsocketConnected()
{
    // The unfinished tail of the last session's utterance is not this one's.
    m_pendingSpeech.clear();
    sendHeartbeat();
    sendStart();
    m_micCapture.StartMic(m_micDevice);
    m_output.StartSpeaker(m_outputDevice);
    startHeartbeat();
    // Frames and texts pass from here on; as START is already sent, none can get ahead of it.
    setConnectedFlag(true);
    emit connected();
    emit stateChanged(0);
}

void VoiceCompositor::sendStart()
{
    send(WsMessageType::Start,
         QJsonObject {
             { QStringLiteral("from"), m_srcLan },
             { QStringLiteral("ttsSpeaker"), m_voice },
             { QStringLiteral("isAutoSend"), m_autoSend },
             { QStringLiteral("systemLanguaue"), SessionState::languageCode() },
         });
}

void VoiceCompositor::sendAudioFrame(const QByteArray &frame)
{
    // The microphone runs on until the socket has closed, so this test is what keeps frames from
    // following FINISH.
    if (isConnectedState())
        sendAudio("audio", frame);
}

void VoiceCompositor::SendMessageInternal(const QString &text)
{
    // A text that comes outside an open connection is dropped, not kept for the next one.
    if (!isConnectedState())
        return;
    send(WsMessageType::Result,
         QJsonObject { { QStringLiteral("isSend"), true }, { QStringLiteral("message"), text } });
}

void VoiceCompositor::handleResult(const WsServerMessage &message)
{
    switch (message.status()) {
    case WsDataStatus::Tran:
        if (message.hasResult())
            emit translationReceived(message.resultText("src"), message.resultText("dst"), message.resultType());
        break;
    case WsDataStatus::Sgre:
        if (message.hasResult())
            collectSpeech(message);
        break;
    default:
        // START changes nothing: frames go out from the moment the socket is open.
        break;
    }
}

void VoiceCompositor::collectSpeech(const WsServerMessage &message)
{
    // Tested for each piece, so switching off in mid-utterance also discards what was collected
    // before.
    if (!m_playEnabled) {
        m_pendingSpeech.clear();
        return;
    }
    // Without the abort flag, invalid characters would be skipped and the rest decoded to noise.
    // An empty text decodes to an empty piece, so a final message without sound still completes
    // the utterance.
    const QByteArray::FromBase64Result piece = QByteArray::fromBase64Encoding(message.resultText("audio").toLatin1(),
                                                                              QByteArray::AbortOnBase64DecodingErrors);
    // A piece that is not base64 is not sound; it ends nothing either.
    if (!piece)
        return;
    m_pendingSpeech.append(*piece);
    // An utterance plays only once it is complete, as one block.
    if (message.resultType() == WsResultFin) {
        // Pieces of 3200, 3200 and a final 1600 bytes reach the output as one block of 8000.
        m_output.writeData(m_pendingSpeech);
        m_pendingSpeech.clear();
    }
}

void VoiceCompositor::DisconnectInternal()
{
    stopHeartbeat();
    // FINISH goes out while the socket is still open. closeSocket then leaves the connected state
    // but keeps receiving for a while, so late results and speech are still handled.
    send(WsMessageType::Finish);
    closeSocket();
}

void VoiceCompositor::WebsocketDisconnected()
{
    stopHeartbeat();
    m_micCapture.EndMic();
    m_output.EndSpeaker();
    m_pendingSpeech.clear();
    // The state turns idle before the worker quits, so that a start() arriving in between waits
    // for the old thread to end.
    setConnectedFlag(false);
    emit disconnected();
    emit stateChanged(1);
    quitWorker();
}
