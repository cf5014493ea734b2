// What the world's tables ask of the year change.
#pragma once

#include <cstdint>

// The first name word of entry k (0..5) of the year change's naming table, 0xFFFF for k above 5.
// Stands in until the year change exists: its table holds no names yet.
uint16_t GetYearChangeNameWord(uint32_t k);

// The end of the year, run by the turn loop after the year's last period: the awards, then the
// world's move into the new year (the year counter with it).
void RunAwardsCeremony();
void RunYearChange();
// Its six slots to (no young horse 2400, no trainer 222, 0xFFFF).
void ClearYearEndSlots();
