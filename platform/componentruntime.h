#pragma once

// Brackets the event loop with the platform's component runtime, where the
// platform has one. Linux has none, so this does nothing there.
class ComponentRuntime
{
public:
    ComponentRuntime();
    ~ComponentRuntime();

    ComponentRuntime(const ComponentRuntime &) = delete;
    ComponentRuntime &operator=(const ComponentRuntime &) = delete;
};
