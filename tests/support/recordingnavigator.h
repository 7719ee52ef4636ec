#pragma once

#include "navigatorrecorder.h"

// The recorder, installed as the windows' navigator for its lifetime.
class RecordingNavigator : public NavigatorRecorder
{
public:
    RecordingNavigator() { Navigator::setInstance(this); }
    ~RecordingNavigator() override { Navigator::setInstance(nullptr); }

    QList<int> &openedFeatures = features;
};
