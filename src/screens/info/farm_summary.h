// A farm's picture for the scripted events that talk about it: its scene, its name, and its two
// leading stallions and two leading broodmares on their plates.
#pragma once

#include <cstdint>

class Canvas;

// The farm's stallions (ended by 450) by the earnings of their offspring, and its broodmares
// (ended by 2310) by price, largest first, equal keys in id order. The counts.
struct FarmSummaryHorses {
    uint32_t stallionCount = 0;
    uint32_t mareCount = 0;
};
FarmSummaryHorses ListFarmSummaryHorses(uint32_t farm, uint16_t* stallions, uint16_t* mares);

// Paints the whole picture on the canvas inside one screen update.
void DrawFarmSummary(uint32_t farm, Canvas* canvas);
