// The order in which a race's candidates would be taken, as the race detail screen lists them:
// this week's entries, or every horse whose next planned race it is, each with a 32-bit key
// (priority right, group, record qualification, score or name order) sorted descending, the
// quotas of domestic and foreign-bred horses, and the standing shown in front of each row. Also
// the rules of the race's conditions lines that need no screen.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"

inline constexpr uint32_t kEntryListEnd = 10000;
inline constexpr uint32_t kEntryListCapacity = 10000;

inline constexpr uint32_t kEntryKeyPriority = 1u << 31;
inline constexpr uint32_t kEntryKeyQualified = 1u << 28;
inline constexpr uint32_t kEntryScoreLimit = 16777215;

// The arrays the list is built in (kEntryListCapacity + 1 each; jockeys may be null).
struct EntryOrderList {
    uint16_t* horses = nullptr;
    uint16_t* jockeys = nullptr;
    uint32_t* keys = nullptr;
    uint32_t* standings = nullptr;
    uint32_t count = 0;
};

// `count` values of T from the pool, aligned for T (pool chunks are not): the chunk, one element
// larger, goes to `raw`, which is what is given back to the pool; null when it had no room.
template <typename T>
T* AlignedPoolArray(MemoryPool& pool, uint32_t count, void*& raw)
{
    raw = pool.Alloc(uint32_t((count + 1) * sizeof(T)));
    if (!raw) return nullptr;
    const uintptr_t at = reinterpret_cast<uintptr_t>(raw);
    return reinterpret_cast<T*>((at + alignof(T) - 1) / alignof(T) * alignof(T));
}

// The trial group of a race (0..3), 5 for none.
inline constexpr uint32_t kNoTrialGroup = 5;
uint32_t GetRaceTrialGroup(uint32_t race);

// The name order of a horse: lower dictionary ids give higher values; a missing part counts 0.
uint32_t EntryNameOrder(uint32_t horse);
// Key group bits 30-29 for the horse: central race 3 foreign, 2 local-track, 1 domestic;
// otherwise 3 domestic, 2 local-track, 1 foreign.
uint32_t EntryGroupBits(uint32_t horse, bool central);
uint32_t ComputeCentralEntryKey(uint32_t horse, uint16_t code, bool beforeNow, uint32_t weekOfYear);
uint32_t ComputeNonCentralEntryKey(uint32_t horse);

// The candidates of the race (age field cleared): the mode 2 and 3 lists and another week's
// race take every planned horse, this week's race its entries with their jockeys. Sorted, the
// quotas applied, standings set; the list ends with 10000.
uint32_t BuildEntryCandidates(uint16_t code, int32_t mode, EntryOrderList& list);

// Sorts the rows stably by key, descending (fewer than two rows stay as they are).
void SortEntryOrder(EntryOrderList& list);
// The quota of the race: keys of domestic horses past the fourth (regional race) or of
// foreign-bred domestic horses past the race's allowance zeroed, then sorted again.
void ApplyEntryQuotas(uint16_t code, EntryOrderList& list);
// The foreign-bred allowance of the race for the entries page: 2 for the two paired races, 2
// or 3 for the classics; 0 when none applies.
uint32_t EntryForeignBredQuota(uint16_t code);
// The standings of the sorted rows.
void ComputeEntryStandings(EntryOrderList& list, bool central);

// Whether the row's text is greyed: a domestic horse of the detailed central ids (below 2900)
// whose standing + 1 exceeds the field.
bool IsEntryRowBeyondField(uint32_t horse, uint32_t standing, uint32_t fieldSize);

// ---- Conditions --------------------------------------------------------------------------------

// The entry-conditions text of a race into out (at least 64 bytes).
void FormatEntryConditions(bool central, uint32_t openness, uint32_t sex, bool mixed, char* out);
// The trial's target race of trial target 1..7; 0xFFFF for none.
uint16_t TrialTargetRace(uint32_t target);
// The places that earn priority entry from a trial of the grade: 4 GI, 3 GII or GIII, else 2.
uint32_t TrialPriorityPlaces(uint32_t grade);
// The foreign-bred quota shown in the conditions; 0 none.
uint32_t ConditionsForeignBredQuota(uint32_t race, uint32_t gameYearCounter);
