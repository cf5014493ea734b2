// Another owner's trophy cabinet, shown on a visit: a trophy in its place for each of the 21
// domestic big races the owner has won, its race named on hover, a card on a click.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

inline constexpr int32_t kCabinetPlaces = 21;
inline constexpr uint16_t kCabinetNoPlace = 0xFFFF;

Rect CabinetPlaceRect(int32_t k);
// The first place holding the point, kCabinetNoPlace when none.
uint16_t CabinetPlaceAt(const Point& p);
// Whether the owner has won the race of place k.
bool HasOwnerWonCabinetRace(uint32_t owner, int32_t k);
// The card's top-left corner at the mouse, kept on the screen.
Point CabinetCardCorner(const Point& mouse);

// The card of place k, run modally; its result (10 for a click outside it).
int32_t ShowCabinetTrophyCard(uint32_t owner, int32_t k);
void RunOwnerComparisonScreen(uint32_t owner);
