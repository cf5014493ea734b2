// The location (GetRaceCodeLocation) of the overseas race the weekly turn's overseas entry is
// entering; the jockey choice of the player's horses abroad compares it.
#pragma once

#include <cstdint>

// No race: the value every location differs from. The weekly turn sets it once it is built.
inline constexpr uint32_t kOverseasEntryLocationNone = 0xFFFFFFFFu;

uint32_t GetOverseasEntryLocation();
void SetOverseasEntryLocation(uint32_t location);
