#pragma once

#include "fuzzsupport.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the harnesses of the four streaming clients share. Each feeds the
// service's messages to its client's receive path, as the client's socket
// would, with the client's signals connected to readers. The client is never
// started: it stays on the harness's thread, and nothing opens a socket or a
// sound device.
//
// Input: [flags] then the messages, one per line. Flags bit 0: the
// connection counts as open while the messages arrive; bit 1: sound is played
// (AI Talk).
namespace WsHarness {

inline constexpr uint8_t kConnected = 1;
inline constexpr uint8_t kPlay = 2;

struct Input
{
    uint8_t flags = 0;
    QList<QString> messages;
};

inline Input read(const uint8_t *data, size_t size)
{
    Input input;
    if (size == 0)
        return input;
    input.flags = data[0];
    // A socket hands over text frames as decoded text.
    for (const QByteArray &line : FuzzSupport::bytes(data + 1, size - 1).split('\n'))
        input.messages.append(QString::fromUtf8(line));
    return input;
}

// The client with its receive path and connected state within reach.
template <typename Client>
class Exposed : public Client
{
public:
    using Client::setConnectedFlag;
    using Client::WebsocketMessageReceived;
};

// What the readers check of every client: a failure shown has a text, a
// streamed result is partial or final.
inline std::size_t failureText(const QString &msg)
{
    FuzzSupport::require(!msg.isEmpty(), "a failure shows a text");
    return FuzzSupport::touch(msg);
}

inline std::size_t resultKind(int type)
{
    FuzzSupport::require(type == 0 || type == 1, "a result is partial or final");
    return FuzzSupport::touch(type);
}

// One input through a new client. wire(client, flags, sum) connects the
// client's signals to readers that add to sum; after(client, sum) reads what
// the client keeps once the messages are through.
template <typename Client, typename Wire, typename After>
int run(const uint8_t *data, size_t size, Wire wire, After after)
{
    const Input input = read(data, size);
    Exposed<Client> client;
    std::size_t sum = 0;
    wire(client, input.flags, sum);
    client.setConnectedFlag(input.flags & kConnected);
    for (const QString &message : input.messages)
        client.WebsocketMessageReceived(message);
    after(client, sum);
    FuzzSupport::keep(sum);
    FuzzSupport::checkWarnings();
    return 0;
}

template <typename Client, typename Wire>
int run(const uint8_t *data, size_t size, Wire wire)
{
    return run<Client>(data, size, wire, [](Client &, std::size_t &) {});
}

} // namespace WsHarness
