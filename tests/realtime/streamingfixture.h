#pragma once

#include "standinfixture.h"

// The streaming clients reach the shared stand-in fixture through the
// settings' chosen server.
using StreamingFixture = StandinFixture;
