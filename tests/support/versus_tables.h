// The versus-code tables of the build's FRLDATAX.FRL for the tests, and a code to type.
#pragma once

#include <string>

#include "race/runner_card.h"

// Installs the tables of the build's file (read with the archive tool's reader).
void UseBuiltVersusCodeTables();
// A plain card every test can build on: a four-year-old colt of middling abilities.
RunnerCard SampleRunnerCard();
// The code of SampleRunnerCard packed after seeding with `seed`, on the build's tables.
std::string SampleVersusCode(uint32_t seed = 1);
