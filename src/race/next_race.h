// The race-plan rules' choice of a horse's next race, which the player's plans fall back on.
#pragma once

#include <cstdint>

// Chooses and stores the horse's next race. It stands in until the race-plan rules are built:
// it stores none (and records its call).
void ChooseNextRace(uint32_t horse, uint32_t flag);
