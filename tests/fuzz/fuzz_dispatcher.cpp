// The controller's reply dispatcher, per packet type: whatever the body, each
// reply ends in exactly one call of its callback and the caches stay usable.
//
// Input: see FuzzInputs::PacketMake.

#include "fuzzinputs.h"
#include "fuzzsupport.h"
#include "httpcallbackpacket.h"
#include "vornelle.h"

#include <functional>
#include <vector>

using namespace FuzzSupport;
using namespace AccountCallbacks;

namespace {

// Builds one packet per input, hands it to Vornelle::dispatchReply() with the rest of the input as
// the body, and compares g_calls with the number of calls expected. Reader supplies a callback for
// whatever signature the packet has; each call raises g_calls and reads the arguments through
// touchRecord(). The counter is cleared just before the dispatch and checked just after it, so a
// callback must run within that call to count. One controller serves the whole run.
int g_calls = 0;

std::size_t touchRecord(const TranslationLanguage &l)
{
    return touchAll(l.name, l.nameEn, l.language);
}
std::size_t touchRecord(const VoiceData &v)
{
    return touchAll(v.id, v.voiceCode, v.name, v.language, v.languageName, v.gender, v.genderName);
}
std::size_t touchRecord(const PhoneRegionInfo &p)
{
    return touchAll(p.name, p.dialingCode, p.abb);
}
std::size_t touchRecord(const DomainName &d)
{
    return touchAll(d.domainName, d.domainUrl);
}
std::size_t touchRecord(const SummaryStatus &s)
{
    return touchAll(s.summaryStatus, s.summaryStatusName, s.summary);
}
std::size_t touchRecord(const ScreenShotData &s)
{
    std::size_t sum = touchAll(s.srcAll, s.dstAll, s.imageBase64);
    for (const ScreenShotMessage &m : s.messageList)
        sum += touchAll(m.src, m.dst, m.left, m.top, m.width, m.height);
    return sum;
}
// Overloads for single records belong above this template, where ordinary lookup finds them when
// it is compiled.
template <typename T>
std::size_t touchRecord(const std::vector<T> &list)
{
    std::size_t sum = 0;
    for (const T &item : list)
        sum += touchRecord(item);
    return sum;
}

// A callback that reads every argument it is given.
template <typename Sig>
struct Reader;

template <typename... Args>
struct Reader<void(Args...)>
{
    static std::function<void(Args...)> make()
    {
        // The arguments are summed in a fold that ends in 0, so a signature without arguments
        // would still compile and be counted.
        return [](Args... args) {
            ++g_calls;
            keep((read(args) + ... + 0));
        };
    }
    static std::size_t read(int v) { return touch(v); }
    static std::size_t read(bool v) { return touch(v); }
    static std::size_t read(HttpResult v) { return std::size_t(v); }
    static std::size_t read(const QString &v) { return touch(v); }
    static std::size_t read(const QByteArray &v) { return touch(v); }
    // Types without an exact overload above land here and need a touchRecord(); a callback with a
    // new record type does not compile until one exists.
    template <typename T>
    static std::size_t read(const T &record)
    {
        return touchRecord(record);
    }
};

template <typename Sig>
HttpCallbackPacketRaw *packet(int type, bool emptyCallback)
{
    // An empty std::function still sits in a packet of the requested signature, so the dispatcher
    // finds the right kind of packet with nothing to call.
    return new HttpCallbackPacket<Sig>(type, emptyCallback ? std::function<Sig>() : Reader<Sig>::make());
}

// The callback kind the requests pair with each type.
HttpCallbackPacketRaw *properPacket(int type, bool emptyCallback)
{
    using T = HttpCallbackPacketRaw;
    switch (type) {
    case T::Login:
    case T::Register:
        return packet<TokenReply>(type, emptyCallback);
    case T::ImgVerifyCode:
        return packet<ImgVerifyCodeReply>(type, emptyCallback);
    case T::SendVerifyCode:
    case T::ModifyPassword:
        return packet<ResultReply>(type, emptyCallback);
    case T::SourceLanguages:
    case T::TargetLanguages:
    case T::OcrSourceLanguages:
    case T::OcrTargetLanguages:
        return packet<LanguagesReply>(type, emptyCallback);
    case T::Speakers:
        return packet<SpeakersReply>(type, emptyCallback);
    case T::DialingCodes:
        return packet<DialingCodesReply>(type, emptyCallback);
    case T::SaveConversation:
        return packet<PageReply>(type, emptyCallback);
    case T::VoiceGen:
        return packet<VoiceGenReply>(type, emptyCallback);
    case T::ChatbotTemplate:
        return packet<ChatbotTemplateReply>(type, emptyCallback);
    case T::OcrTranslate:
        return packet<ScreenShotReply>(type, emptyCallback);
    case T::DomainList:
        return packet<DomainListReply>(type, emptyCallback);
    case T::TranHistory:
        return packet<SummaryReply>(type, emptyCallback);
    // Numbers that no case names get a well-formed packet too, so an unknown type reaches the
    // dispatcher with only its number being odd.
    default:
        return packet<ResultReply>(type, emptyCallback);
    }
}

// A callback of a kind the type never carries.
HttpCallbackPacketRaw *otherPacket(int type)
{
    // DomainList is the one type whose proper callback is a DomainListReply, so it needs a
    // different mismatch from the rest.
    if (type == HttpCallbackPacketRaw::DomainList)
        return packet<SummaryReply>(type, false);
    return packet<DomainListReply>(type, false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv);
    Vornelle::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int type = data[0];
    // A packet byte of 6 is binary 0110: the low bits give 2, an empty callback, and the next two
    // give result 1.
    const int make = data[1] & 3;
    const auto result = HttpResult((data[1] >> 2) & 3);
    const QByteArray body = bytes(data + 2, size - 2);

    // This treats the packet types as one unbroken range; a type added outside it would be
    // expected to make no call.
    const bool known = type >= HttpCallbackPacketRaw::Login && type <= HttpCallbackPacketRaw::TranHistory;
    HttpCallbackPacketRaw *p
        = make == FuzzInputs::OtherCallback ? otherPacket(type) : properPacket(type, make == FuzzInputs::EmptyCallback);
    // Both 0 and 1 mean the proper callback. An empty callback cannot be counted and one of
    // another kind must not be called, so those expect zero, as do unknown types.
    const bool expectCall = known && make < FuzzInputs::EmptyCallback;
    g_calls = 0;
    Vornelle *controller = Vornelle::instance();
    controller->dispatchReply(p, result, body);
    require(g_calls == (expectCall ? 1 : 0), "exactly one callback per reply");

    // The caches that later lookups read.
    keep(touchRecord(controller->sourceLanguages()) + touchRecord(controller->targetLanguages())
         + touchRecord(controller->ocrSourceLanguages()) + touchRecord(controller->ocrTargetLanguages())
         + touchRecord(controller->domainList()) + touchRecord(controller->screenShotData())
         + touchRecord(controller->summaryStatus()) + touchRecord(controller->speakers())
         + touchRecord(controller->phoneRegions()));
    checkWarnings();
    return 0;
}
