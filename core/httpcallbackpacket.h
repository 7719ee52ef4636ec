/*
 * Pairs a request's type number with a callback of signature Sig; the compiler does not tie the
 * two together, so the creator must match them.
 */
#pragma once

#include "httpcallbackpacketraw.h"

#include <functional>
#include <utility>

// A pending request with its typed callback.
template <typename Sig>
class HttpCallbackPacket : public HttpCallbackPacketRaw
{
public:
    HttpCallbackPacket(int type, std::function<Sig> callback)
        : HttpCallbackPacketRaw(type)
        , callback(std::move(callback))
    {
    }

    std::function<Sig> callback;
};
