// The mating of the player's waiting broodmares by the farm manager or the secretary, offered in
// May (kind 4) and June (kind 5).
#pragma once

#include <cstdint>

void RunDelegatedMating(uint32_t kind);
