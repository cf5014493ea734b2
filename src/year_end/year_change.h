// What the world's tables ask of the year change.
#pragma once

#include <cstdint>

// The first name word of entry k (0..5) of the year change's naming table, 0xFFFF for k above 5.
// Stands in until the year change exists: its table holds no names yet.
uint16_t GetYearChangeNameWord(uint32_t k);
