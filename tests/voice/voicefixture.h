#pragma once

#include "settinginterfacebussiness.h"
#include "standinfixture.h"
#include "toastcollector.h"

// The voice pages run against the shared stand-in fixture.
using VoiceFixture = StandinFixture;
