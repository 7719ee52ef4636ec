#pragma once

#include "virtualaudioroute.h"

// A route maker that only counts; registers itself for its lifetime.
class FakeAudioRoute : public VirtualAudioRoute
{
public:
    explicit FakeAudioRoute(Result result = { Outcome::Created, QString() }, bool temporary = true)
        : result(result)
        , temporary(temporary)
    {
        VirtualAudioRoute::setInstance(this);
    }
    // Passes null, not the instance set before, so the lifetimes of two fakes should not overlap.
    ~FakeAudioRoute() override { VirtualAudioRoute::setInstance(nullptr); }

    Result install() override
    {
        ++installs;
        return result;
    }
    bool isTemporary() const override { return temporary; }

    Result result;
    bool temporary;
    int installs = 0;
};
