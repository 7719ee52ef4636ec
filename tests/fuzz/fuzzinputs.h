#pragma once

#include <cstdint>

// The input formats of the harnesses, shared with the seed maker.
namespace FuzzInputs {

// fuzz_systemconfig: the file itself. The protection key lies beside it, so
// that a seed can carry a stored password that decrypts.
inline constexpr char kSecretKey[] = "vornelle-fuzz-key-0123456789abcd";
static_assert(sizeof(kSecretKey) == 33, "a 32-byte key");

// fuzz_dispatcher: [packet type][packet] reply body. The packet byte's bits
// 0-1 choose the callback (0 or 1 the proper one, 2 an empty one, 3 one of
// another kind), bits 2-3 the worker's outcome (HttpResult).
enum PacketMake : uint8_t { ProperCallback = 0, EmptyCallback = 2, OtherCallback = 3 };

// fuzz_apireplies: [parser][flags] reply body; the parser byte is taken
// modulo ApiParserCount. Flags bit 0: the body has spare capacity behind it,
// as bodies from the network do, and is parsed in place.
enum ApiParser : uint8_t {
    PageInfo,
    UserInfo,
    TeamMembers,
    Chatbots,
    ChatHistory,
    ChatRecords,
    SoundLibrary,
    MyVoices,
    TransHistory,
    SoundFilters,
    ChatbotTypes,
    FeeLines,
    UserTasks,
    PointBundles,
    GlobalInfo,
    GroupedPackages,
    FlatPackages,
    VoiceUrl,
    DataText,
    Checkout,
    ApiParserCount
};
inline constexpr uint8_t kSpareCapacity = 1;

} // namespace FuzzInputs
