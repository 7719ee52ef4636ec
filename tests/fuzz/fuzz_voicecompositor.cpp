// The speech synthesis and AI Talk client's receive path: recognised text and
// pieces of synthesised speech, which are collected until an utterance is
// complete.

#include "voicecompositor.h"
#include "wsharness.h"

using namespace FuzzSupport;
using namespace WsHarness;

VORNELLE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return run<VoiceCompositor>(data, size, [](VoiceCompositor &client, uint8_t flags, std::size_t &sum) {
        client.setPlayEnabled(flags & kPlay);
        QObject::connect(
            &client, &VoiceCompositor::translationReceived,
            [&sum](const QString &src, const QString &dst, int type) { sum += touchAll(src, dst) + resultKind(type); });
        QObject::connect(&client, &AudioStreamClient::showMessage,
                         [&sum](const QString &msg) { sum += failureText(msg); });
        QObject::connect(&client, &AudioStreamClient::ShowRechargePointsWindow,
                         [&sum](const QString &msg) { sum += touch(msg); });
    });
}
