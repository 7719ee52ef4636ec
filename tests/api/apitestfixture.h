#pragma once

#include "apirecorder.h"
#include "standinfixture.h"

#include <QString>

#include <memory>

// What the API layer's tests share: the stand-in service, the settings
// pointing at it, an accepted token and a recorder of every signal.
class ApiTestFixture
{
public:
    // Opens the settings with no server address; connect() sets it.
    bool setUp();
    void connect();
    // Before each test: signed in, English, 10 s time-out, no scripts, nothing recorded.
    void reset();
    // Runs what the worker threads emitted to its end, so nothing spills into the next test.
    void settle();

    StandinServer &server() const { return m_standin->server; }
    ApiRecorder &recorder() const { return *m_recorder; }
    QString token() const { return m_standin->token; }

    // True when neither worker thread waits for a reply.
    static bool workersIdle();
    // Waits until both worker threads ran what was queued to them before.
    static void drainWorkers();

private:
    std::unique_ptr<StandinFixture> m_standin = std::make_unique<StandinFixture>();
    std::unique_ptr<ApiRecorder> m_recorder;
};
