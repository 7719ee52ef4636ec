#pragma once

#include <QString>

#include <functional>
#include <vector>

class StandinServer;
class QWidget;

// The pictures of vornelle-shots: each feature adds its scenes from a file of
// its own with VORNELLE_SHOT_SCENES, so no list is shared between features.
struct ShotContext
{
    StandinServer &service;
    // Saves a picture of the widget (its window when top-level) as
    // DIR/<language>/<feature>-<name>.png.
    std::function<void(QWidget *widget, const QString &name)> shoot;
    // Lets queued replies, timers and paints run for about ms.
    std::function<void(int ms)> settle;
    // Runs the event loop until condition holds or timeoutMs passed.
    std::function<bool(const std::function<bool()> &condition, int timeoutMs)> waitUntil;
};

struct ShotScenes
{
    QString feature;
    // Runs once per interface language, the language already switched.
    std::function<void(ShotContext &context)> run;
};

std::vector<ShotScenes> &shotScenes();

struct ShotScenesRegistrar
{
    ShotScenesRegistrar(const char *feature, std::function<void(ShotContext &)> run)
    {
        shotScenes().push_back({ QString::fromLatin1(feature), std::move(run) });
    }
};

#define VORNELLE_SHOT_SCENES(feature, function)                                                                        \
    static const ShotScenesRegistrar shotScenesRegistrar_##function(feature, function)
