// The chat bot client's receive path: streamed answers, conversation ids and
// failures.

#include "chatbot.h"
#include "wsharness.h"

using namespace FuzzSupport;
using namespace WsHarness;

// Adds what a ChatBot reports through its text and failure signals to one sum while the shared
// run() drives it with the input; a second callback adds the conversation id the client holds.
VORNELLE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return run<ChatBot>(
        data, size,
        [](ChatBot &client, uint8_t, std::size_t &sum) {
            QObject::connect(&client, &ChatBot::receiveText,
                             [&sum](int type, const QString &text) { sum += resultKind(type) + touch(text); });
            QObject::connect(&client, &ChatBot::showMessage, [&sum](const QString &msg) { sum += failureText(msg); });
        },
        [](ChatBot &client, std::size_t &sum) { sum += touch(client.conversationId()); });
}
