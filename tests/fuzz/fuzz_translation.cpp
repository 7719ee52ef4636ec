// The speech translation client's receive path: START, partial and final
// results, assistant suggestions and failures, in any order and form.

#include "translation.h"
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
    WsHarness::Exposed<Translation> client;
    std::size_t sum = 0;
    QObject::connect(&client, &Translation::translationReceived,
                     [&](const QString &src, const QString &dst, int type) {
                         require(type == 0 || type == 1, "a result is partial or final");
                         sum += touchAll(src, dst, type);
                     });
    QObject::connect(&client, &Translation::conversationGuideReceived,
                     [&](const QString &message, int type) { sum += touchAll(message, type); });
    QObject::connect(&client, &Translation::sig_sendConversationId, [&](const QString &id) { sum += touch(id); });
    QObject::connect(&client, &AudioStreamClient::showMessage, [&](const QString &msg) {
        require(!msg.isEmpty(), "a failure shows a text");
        sum += touch(msg);
    });
    QObject::connect(&client, &AudioStreamClient::ShowRechargePointsWindow, [&](const QString &msg) { sum += touch(msg); });

    client.setConnectedFlag(input.flags & WsHarness::kConnected);
    for (const QString &message : input.messages)
        client.WebsocketMessageReceived(message);
    keep(sum);
    checkWarnings();
    return 0;
}
