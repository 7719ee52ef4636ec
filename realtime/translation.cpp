/*
 * Runs one speech translation stream on a worker thread, steered by signals from the owner's
 * thread. start() wakes the worker and queues connect; ConnectInternal stores the settings and
 * opens the socket, and once that is open START goes out and the captures begin. Their frames are
 * dropped until the service answers START, which sets m_started. A stop sends FINISH and lets the
 * socket close; the closed socket then ends the worker, also when the service hangs up first.
 */
#include "translation.h"

#include "sessionstate.h"
#include "wsservermessage.h"

#include <QJsonObject>

Translation::Translation()
{
    // A queued signal stores copies of its arguments by meta type, so the types must be known
    // before the first one is emitted.
    qRegisterMetaType<TransType>("TransType");
    qRegisterMetaType<SystemLanguage>("SystemLanguage");
    qRegisterMetaType<InputType>("InputType");
    qRegisterMetaType<QAudioDeviceInfo>();
}

Translation::~Translation()
{
    // Not left to the base destructor: by then the captures and the overridden slots would be gone
    // while the worker might still use them.
    shutdownWorker();
}

void Translation::init()
{
    initFrame();
    m_loopCapture.init();
    m_micCapture.init();
    m_selfCapture.init();
    // The client already belongs to the worker here, so signals emitted on the owner's thread are
    // queued and their slots run on the worker.
    QObject::connect(this, &Translation::connect, this, &Translation::ConnectInternal);
    QObject::connect(this, &Translation::switchInputDev, this, &Translation::switchInputInternal);
    QObject::connect(this, &Translation::sig_configAssistant, this, &Translation::Slot_configAssistant);
    AudioCapture *const sources[] = { &m_loopCapture, &m_micCapture };
    for (AudioCapture *capture : sources) {
        QObject::connect(capture, &AudioCapture::audioInput, this, &Translation::sendAudioFrame);
        QObject::connect(capture, &AudioCapture::soundPlay, this, &Translation::soundPlay);
    }
    QObject::connect(&m_selfCapture, &AudioCapture::audioInput, this, &Translation::sendSelfAudioFrame);
}

void Translation::start(const QString &token, const QString &srcLan, const QString &destLan, bool saveFlag,
                        bool enableConvGuide, const QAudioDeviceInfo &speakerDev, const QAudioDeviceInfo &micDev,
                        const QAudioDeviceInfo &momitorDev, int type, SystemLanguage language)
{
    // Must come before the signal: it waits out a worker that is just ending, whose event loop
    // might not deliver connect any more.
    startWorker();
    emit connect(token, srcLan, destLan, saveFlag, enableConvGuide, speakerDev, micDev, momitorDev, type, language);
}

void Translation::stop()
{
    stopWorker();
}

void Translation::release()
{
    stopWorker();
    m_loopCapture.release();
    m_micCapture.release();
    m_selfCapture.release();
}

void Translation::setInputType(int type)
{
    // Without a worker a queued switch would lie undelivered until the next start, so the atomic
    // is written directly.
    if (isRunning())
        emit switchInputDev(InputType(type));
    else
        m_inputType = type;
}

void Translation::configAssistant(bool on)
{
    emit sig_configAssistant(on);
}

void Translation::ConnectInternal(const QString &token, const QString &srcLan, const QString &destLan, bool saveFlag,
                                  bool enableConvGuide, const QAudioDeviceInfo &speakerDev,
                                  const QAudioDeviceInfo &micDev, const QAudioDeviceInfo &momitorDev, int type,
                                  SystemLanguage language)
{
    m_micDevice = micDev;
    m_speakerDevice = speakerDev;
    m_monitorDevice = momitorDev;
    m_srcLan = srcLan;
    m_destLan = destLan;
    m_saveFlag = saveFlag;
    m_transType = type;
    m_guide = enableConvGuide;
    m_language = language;
    // Captures may deliver as soon as they run, so the gate is shut anew for each connection until
    // its own START arrives.
    m_started = false;
    openSocket(QLatin1String(kPath), token);
}

void Translation::WebsocketConnected()
{
    sendHeartbeat();
    sendStart();
    // Only 0 selects the system sound, so a stored 1 or 7 both open the microphone.
    if (m_inputType != InputSystemSound)
        m_micCapture.StartMic(m_micDevice);
    else
        m_loopCapture.StartMic(m_speakerDevice);
    if (m_guide)
        m_selfCapture.StartMic(m_monitorDevice);
    // Set before control returns to the event loop, since handleResult ignores a START that finds
    // the client not connected.
    setConnectedFlag(true);
    startHeartbeat();
    emit connected();
    emit stateChanged(0);
}

void Translation::sendStart()
{
    send(WsMessageType::Start,
         QJsonObject {
             { QStringLiteral("from"), m_srcLan },
             { QStringLiteral("to"), m_destLan },
             { QStringLiteral("transType"), m_transType },
             { QStringLiteral("saveFlag"), m_saveFlag },
             { QStringLiteral("guideFlag"), m_guide },
             { QStringLiteral("systemLanguaue"), SessionState::languageCode() },
         });
}

void Translation::sendAudioFrame(const QByteArray &frame)
{
    if (!m_started)
        return;
    // Only what went out belongs in the conversation's record.
    if (sendAudio("audio", frame) > 0)
        emit sig_sendAudioInputData(frame);
}

void Translation::sendSelfAudioFrame(const QByteArray &frame)
{
    if (m_started)
        sendAudio("selfAudio", frame);
}

void Translation::switchInputInternal(InputType type)
{
    m_inputType = type;
    // Before the connection opens (or once it is closing) the stored type is
    // all there is to change.
    if (!isConnectedState())
        return;
    // The chosen capture starts also when the other one never got its device
    // open; a running one ignores the start.
    if (type != InputSystemSound) {
        // The old source ends first, because both feed sendAudioFrame and their frames would mix
        // in one stream.
        m_loopCapture.EndMic();
        m_micCapture.StartMic(m_micDevice);
    } else {
        m_micCapture.EndMic();
        m_loopCapture.StartMic(m_speakerDevice);
    }
}

void Translation::Slot_configAssistant(bool _ass)
{
    send(WsMessageType::Config, QJsonObject { { QStringLiteral("guideFlag"), _ass } });
}

void Translation::handleResult(const WsServerMessage &message)
{
    switch (message.status()) {
    case WsDataStatus::Start:
        // A START that crosses a stop opens nothing: frames still queued then
        // must not go out after FINISH.
        if (!isConnectedState())
            return;
        // Opens the gate for both frame slots. They run on this same thread, so a plain bool is
        // enough.
        m_started = true;
        emit sig_sendConversationId(message.resultText("conversationId"));
        break;
    case WsDataStatus::Tran:
        if (message.hasResult())
            emit translationReceived(message.resultText("src"), message.resultText("dst"), message.resultType());
        break;
    case WsDataStatus::Cg:
        if (message.hasResult())
            emit conversationGuideReceived(message.resultText("message"), message.resultType());
        break;
    default:
        break;
    }
}

// An ordinary stop comes through here twice, from DisconnectInternal and again from
// WebsocketDisconnected, so EndMic has to accept a capture that is not running.
void Translation::stopCaptures()
{
    m_loopCapture.EndMic();
    m_micCapture.EndMic();
    m_selfCapture.EndMic();
}

void Translation::DisconnectInternal()
{
    stopHeartbeat();
    stopCaptures();
    // FINISH follows the end of the captures, and m_started falls before the event loop can
    // deliver a queued frame. closeSocket then waits for quiet: a service silent from 100 ms on is
    // cut soon after 140 ms, one that keeps sending soon after 400 ms, both inside the 1000 ms
    // stopWorker allows.
    send(WsMessageType::Finish);
    m_started = false;
    closeSocket();
}

void Translation::WebsocketDisconnected()
{
    stopHeartbeat();
    stopCaptures();
    m_started = false;
    // Idle has to be set before the thread quits: startWorker takes an idle client with a running
    // thread as one on its way out and waits for it.
    setConnectedFlag(false);
    emit disconnected();
    emit stateChanged(1);
    quitWorker();
}
