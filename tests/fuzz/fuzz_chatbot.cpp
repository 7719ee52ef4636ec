// The chat bot client's receive path: streamed answers, conversation ids and
// failures.

#include "chatbot.h"
#include "wsharness.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WsHarness::Input input = WsHarness::read(data, size);
    WsHarness::Exposed<ChatBot> client;
    std::size_t sum = 0;
    QObject::connect(&client, &ChatBot::receiveText, [&](int type, const QString &text) {
        require(type == 0 || type == 1, "an answer is partial or final");
        sum += touchAll(type, text);
    });
    QObject::connect(&client, &ChatBot::showMessage, [&](const QString &msg) {
        require(!msg.isEmpty(), "a failure shows a text");
        sum += touch(msg);
    });

    client.setConnectedFlag(input.flags & WsHarness::kConnected);
    for (const QString &message : input.messages) {
        client.WebsocketMessageReceived(message);
        sum += touch(client.conversationId());
    }
    keep(sum);
    checkWarnings();
    return 0;
}
