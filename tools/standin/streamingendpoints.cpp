/*
 * Ties each WebSocket path to the handler type that answers it, by registering a factory and not a
 * handler.
 */
#include "standinroutes.h"

#include "accountpushhandler.h"
#include "chatbothandler.h"
#include "speechtranslationhandler.h"
#include "standinserver.h"
#include "synthesishandler.h"

namespace {

template <typename Handler>
StandinWsHandlerFactory factory()
{
    // Every call makes a new handler, so connections share no handler state; Handler needs a
    // constructor that takes the context.
    return [](const StandinWsContext &context) { return std::make_unique<Handler>(context); };
}

} // namespace

void registerStreamingEndpoints(StandinServer &server)
{
    server.setWsEndpoint(QStringLiteral("/service/v1/st"), factory<SpeechTranslationHandler>());
    server.setWsEndpoint(QStringLiteral("/service/v1/tts"), factory<SynthesisHandler>());
    server.setWsEndpoint(QStringLiteral("/service/v1/chat"), factory<ChatBotHandler>());
    server.setWsEndpoint(QStringLiteral("/system-webserver"), factory<AccountPushHandler>());
}
