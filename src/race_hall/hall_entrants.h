// The race hall's entrants: up to 18 runner cards with what a race of the weekly game would take
// from the race tables and the hall lets the player choose (gate, weight, jockey, marker). Each
// is a copy of the horse it came from: a horse of a loaded save slot, a versus code or a trial
// race's generated horse.
#pragma once

#include <cstdint>

#include "race/runner_card.h"

inline constexpr uint32_t kHallEntrantCapacity = 18;
// The requested gate of an entrant whose gate is drawn at the start.
inline constexpr uint8_t kHallGateDrawn = 18;
// The jockey every new entrant gets: a short-table jockey the hall sets up itself.
inline constexpr uint16_t kPlaceholderJockey = 300;
inline constexpr uint32_t kPlaceholderJockeyRegion = 22;

// Entrant flags.
inline constexpr uint8_t kHallEntrantMarked = 0x01;  // shown like the player's own horses
inline constexpr uint8_t kHallEntrantTicked = 0x80;  // ticked for removal

struct HallEntrantRecord {
    RunnerCard card;
    uint8_t requestedGate = kHallGateDrawn;  // 0..17, or 18: drawn
    uint8_t assignedGate = 0;                // runner slot given at the start
    uint8_t carriedWeight = 0;               // kg
    uint8_t flags = 0;
    uint16_t jockeyId = kPlaceholderJockey;
};

struct HallEntrantList {
    HallEntrantRecord records[kHallEntrantCapacity];
    uint32_t count = 0;

    // Record i; an index of 18 or more reads record 17.
    HallEntrantRecord& At(uint32_t i) { return records[i < kHallEntrantCapacity ? i : kHallEntrantCapacity - 1]; }
    const HallEntrantRecord& At(uint32_t i) const
    {
        return records[i < kHallEntrantCapacity ? i : kHallEntrantCapacity - 1];
    }
};

// The list of the custom and trial races.
extern HallEntrantList g_HallEntrants;

// Flags 0 and 7 cleared, gate drawn, the placeholder jockey, no weight; the card stays.
void ResetHallEntrant(HallEntrantRecord& record);
// No entrants, every record reset (the cards stay until the slot is used again).
void ClearHallEntrantList(HallEntrantList& list);
// The card from the world's tables, with no starts.
void FillHallEntrantFromHorse(HallEntrantRecord& record, uint32_t horse);
// Each adds at the end with the standard weight and returns 1; 0 when the list is full (or the
// code is refused), the list unchanged.
int AddHallEntrantFromHorse(HallEntrantList& list, uint32_t horse);
int AddHallEntrantFromCode(HallEntrantList& list, const char* code);
// The whole record copied, its card with no starts.
int AddHallEntrantCopy(HallEntrantList& list, const HallEntrantRecord& record);
// The ticked entrants leave; the others keep their order.
void RemoveTickedHallEntrants(HallEntrantList& list);
// 1 when an entrant other than the one at `skip` (18: none) has exactly this name.
int IsHallEntrantNameTaken(const HallEntrantList& list, const char* name, uint32_t skip);
// 1 when an entrant other than the one at `skip` requested the gate; 0 for gates above 17.
int IsHallGateTaken(const HallEntrantList& list, uint32_t skip, uint32_t gate);
void UntickAllHallEntrants(HallEntrantList& list);
uint32_t CountTickedHallEntrants(const HallEntrantList& list);
// Jockey 300 as every entrant rides with: reset, region 22, given name 万能君, every special
// skill, riding abilities at their highest.
void ResetPlaceholderJockey();
