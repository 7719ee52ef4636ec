// The speech translation client's receive path: START, partial and final
// results, assistant suggestions and failures, in any order and form.

#include "translation.h"
#include "wsharness.h"

using namespace FuzzSupport;
using namespace WsHarness;

// Adds what a Translation emits to one sum while run() drives it with the input. Texts are read
// with touch(), result types go through resultKind() and error messages through failureText(). No
// second callback is passed, so what counts here is what the signals deliver.
VORNELLE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return run<Translation>(data, size, [](Translation &client, uint8_t, std::size_t &sum) {
        QObject::connect(
            &client, &Translation::translationReceived,
            [&sum](const QString &src, const QString &dst, int type) { sum += touchAll(src, dst) + resultKind(type); });
        QObject::connect(&client, &Translation::conversationGuideReceived,
                         [&sum](const QString &message, int type) { sum += touch(message) + resultKind(type); });
        QObject::connect(&client, &Translation::sig_sendConversationId,
                         [&sum](const QString &id) { sum += touch(id); });
        // This signal and the next are named through the AudioStreamClient base, although the
        // sender is the Translation.
        QObject::connect(&client, &AudioStreamClient::showMessage,
                         [&sum](const QString &msg) { sum += failureText(msg); });
        QObject::connect(&client, &AudioStreamClient::ShowRechargePointsWindow,
                         [&sum](const QString &msg) { sum += touch(msg); });
    });
}
