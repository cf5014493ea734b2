// The report of a finished construction on the player's farm: what the tests reach of it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kComparedFacilities = 10;
inline constexpr uint32_t kNoComparedNeighbour = 98;

// The name of the work by its kind (1..3 the basic facilities, 4..11 the others, 12 and any other
// kind the pasture): 0..9.
uint32_t FacilityReportNameIndex(uint32_t kind);
// Facility j (0 the basic scale, 1 the pasture, 2..9 slope, track, nursery, stallion barn, rest
// barn, tourism, vet, spa) of the farm; 1 for any other j.
uint32_t ComparedFacilityLevel(uint32_t farm, uint32_t j);
// The neighbour of the player's location (named 牧場 or ファーム, not the collector's farm) whose
// facility total is the smallest above the player's farm's; 98 when none is ahead.
uint32_t FindComparedNeighbour();
