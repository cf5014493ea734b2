// The special races' orderings of their entry candidates: each rewrites the priorities (bits
// 0-19 of the keys) of one race's run of candidates, from the given position while the ids are
// below 10000 and the keys name the slot, then sorts the run again by key, descending and
// stable. The weekly entries and the player's entry screen apply them alike.
#pragma once

#include <cstdint>

// A regional race: its fifth and later domestic horses in run order get priority 0.
void OrderRegionalRaceEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys);
// The older horses' G1 races: candidates of the first priority stay; the others are ranked by
// the graded prizes of the 52 weeks before the race when they are older G1 winners or ran a
// graded race in that time (with the priority right), else by their class earnings on the
// race's date.
void OrderOlderG1Entrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys);
// The dirt G1 races: as the older horses', a G1 win at four or older in place of the title.
void OrderDirtG1Entrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys);
// The graded winners' cup: only candidates with the priority right are ranked again, by the
// graded prizes when graded winners or in the first three of a G1 at four or older within 52
// weeks, else by their class earnings.
void OrderJapanCupEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys);
// The paired older races and the classics: a foreign-bred domestic horse keeps its priority
// only when qualified and among the first two qualified (three in 0xAA68); every other
// foreign-bred horse gets priority 0.
void OrderTennoShoEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys);
void OrderClassicEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys);

// The orderings of the race code in their order: a regional race's, or the first of the older
// G1, dirt G1 and graded winners' cup orderings that applies; then the paired races' or the
// classics'.
void OrderRaceEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys);
