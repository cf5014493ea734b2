// The yearly rankings (sires, persons, farms, awards): the entries sorted by key, highest first
// and stable; equal keys share the rank of the first of them and the next key's rank counts every
// entry before it. Ranks are 0-based.
#pragma once

#include <cstdint>

// Sorts keys and ids together and writes each sorted entry's rank (at most 255) to ranks.
void RankByKeyDescending(uint32_t* keys, uint16_t* ids, uint8_t* ranks, uint32_t count);
