#include "voiceurlrequest.h"

#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "systemconfig.h"

VoiceUrlRequest::VoiceUrlRequest(bool ownVoice)
    : m_ownVoice(ownVoice)
{
}

void VoiceUrlRequest::request(int voiceId)
{
    if (m_inFlight) {
        m_nextVoice = voiceId;
        m_hasNext = true;
        return;
    }
    send(voiceId);
}

bool VoiceUrlRequest::takeReply()
{
    if (!m_inFlight)
        return false;
    m_inFlight = false;
    if (!m_hasNext)
        return true;
    m_hasNext = false;
    send(m_nextVoice);
    return false;
}

void VoiceUrlRequest::send(int voiceId)
{
    // The API layer sends nothing, and so never answers, without a token or
    // a server: waiting for that reply would block every later press.
    m_inFlight = !SessionState::accessToken().isEmpty() && !SystemConfig::instance()->getBaseUrl().isEmpty();
    SettingInterfaceBussiness::instance()->getVoiceUrlReq(voiceId, m_ownVoice);
}
