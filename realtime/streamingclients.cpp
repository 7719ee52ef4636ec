/*
 * Builds the four streaming clients on the first instance() call and drives them together: init()
 * prepares them for their threads, and release() ends them one after another, so their waits add
 * up.
 */
#include "streamingclients.h"

#include "chatbot.h"
#include "cwebfunction.h"
#include "translation.h"
#include "voicecompositor.h"

StreamingClients::StreamingClients()
    : m_translation(std::make_unique<Translation>())
    , m_voiceCompositor(std::make_unique<VoiceCompositor>())
    , m_chatBot(std::make_unique<ChatBot>())
    , m_webFunction(std::make_unique<CWebFunction>())
{
}

StreamingClients::~StreamingClients() = default;

StreamingClients *StreamingClients::instance()
{
    static StreamingClients clients;
    return &clients;
}

void StreamingClients::init()
{
    // A second pass would connect Translation's signals again, so that one start() ran
    // ConnectInternal twice.
    if (m_initialised)
        return;
    m_initialised = true;
    m_translation->init();
    m_voiceCompositor->init();
    m_chatBot->init();
    m_webFunction->init();
}

void StreamingClients::release()
{
    m_translation->release();
    m_voiceCompositor->release();
    m_chatBot->release();
    // Stopped on purpose: no "connect fail" signs anyone out on the way out.
    m_webFunction->stop();
}
