#pragma once

#include "standinfixture.h"

// The account centre's pages run against the shared stand-in fixture.
using PageFixture = StandinFixture;
