#pragma once

#include <memory>

class ChatBot;
class CWebFunction;
class Translation;
class VoiceCompositor;

// The program's one client per streaming endpoint: speech translation, speech
// synthesis and AI Talk, chat bot, account push. Each lives on a thread of
// its own once init() ran; they last as long as the program.
class StreamingClients
{
public:
    static StreamingClients *instance();

    // Moves the clients to their threads; once.
    void init();
    // Ends every stream and the push channel, each within its bound of
    // 1000 ms. Harmless twice.
    void release();

    Translation *translation() const { return m_translation.get(); }
    VoiceCompositor *voiceCompositor() const { return m_voiceCompositor.get(); }
    ChatBot *chatBot() const { return m_chatBot.get(); }
    CWebFunction *webFunction() const { return m_webFunction.get(); }

private:
    StreamingClients();
    ~StreamingClients();

    std::unique_ptr<Translation> m_translation;
    std::unique_ptr<VoiceCompositor> m_voiceCompositor;
    std::unique_ptr<ChatBot> m_chatBot;
    std::unique_ptr<CWebFunction> m_webFunction;
    bool m_initialised = false;
};
