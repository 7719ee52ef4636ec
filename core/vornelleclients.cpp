#include "vornelle.h"

#include "chatbot.h"
#include "cwebfunction.h"
#include "translation.h"
#include "voicecompositor.h"

void Vornelle::initClients()
{
    m_translation->init();
    m_voiceCompositor->init();
    m_chatBot->init();
    m_webFunction->init();
    // Queued: the push client lives on its own thread.
    connect(m_webFunction.get(), &CWebFunction::sig_wsStaus, this, &Vornelle::onWsStatus);
}

void Vornelle::releaseClients()
{
    m_translation->release();
    m_voiceCompositor->release();
    m_chatBot->release();
    // Stopped on purpose: no "connect fail" signs anyone out on the way out.
    m_webFunction->stop();
}
