/*
 * Turns race codes into two separate indexes, the occurrence within a year and the entry slot
 * within the current week, and keeps the data stored under each. The planned-runner counts live in
 * a plain array here, while the entry records lie in the g_RaceEntries block. A code or
 * combination that fits neither index yields the value one past the last, which the functions that
 * use it test before touching memory.
 */
#include "race/race_entries.h"

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_results.h"
#include "framework/utility.h"

static_assert((kRaceEntrySlots + 1) * kRaceEntryRecordSize == kRaceEntrySize);

namespace {

uint16_t g_RaceDeclaredCounts[kRaceOccurrences];

uint8_t* EntryRecord(uint32_t slot)
{
    // A slot past the end is directed to the none record, so the address stays inside the block;
    // the result is null while the block has no memory.
    uint8_t* block = g_RaceEntries.Data();
    return block ? block + (slot < kRaceEntrySlots ? slot : kRaceEntrySlotNone) * kRaceEntryRecordSize : nullptr;
}

uint32_t Read(const uint8_t* record, uint32_t k) { return ReadUnaligned<uint16_t>(record, 2 * k); }
void Write(uint8_t* record, uint32_t k, uint32_t v) { WriteUnaligned<uint16_t>(record, 2 * k, uint16_t(v)); }

}  // namespace

uint32_t ResultIndex(uint16_t code)
{
    if (!IsRaceCodeValid(code)) return kRaceOccurrences;
    // Period and week combine into the week of the year: period 2, week 3 gives 2 x 4 + 3 = 11.
    return SlotResultIndex(GetRaceCodeKind(code), GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code), GetRaceCodeDay(code),
                           GetRaceCodeNumber(code));
}

uint32_t MakeRaceEntrySlot(uint32_t kind, uint32_t day, uint32_t number)
{
    // The highest domestic slot is kind 2, day 1, number 10: 44 + 11 + 10 = 65, just below the
    // American slots.
    if (kind <= kRaceKindLocal) return day <= 1 && number <= 10 ? kind * 22 + day * 11 + number : kRaceEntrySlotNone;
    if (kind <= kRaceKindEuropean) return number <= 14 ? (kind == kRaceKindAmerican ? 66 : 81) + number : kRaceEntrySlotNone;
    return kind == kRaceKindRegional && number == 0 ? 96 : kRaceEntrySlotNone;
}

uint32_t GetRaceEntrySlot(uint16_t code, int thisWeek)
{
    if (!IsRaceCodeValid(code) || (thisWeek && !IsRaceCodeThisWeek(code))) return kRaceEntrySlotNone;
    const uint32_t kind = GetRaceCodeKind(code);
    return MakeRaceEntrySlot(kind, GetRaceCodeDay(code), kind == kRaceKindRegional ? 0 : GetRaceCodeNumber(code));
}

void RemoveRaceEntryHorse(uint32_t slot, uint32_t horse)
{
    uint8_t* r = slot < kRaceEntrySlots ? EntryRecord(slot) : nullptr;
    if (!r) return;
    uint32_t runners = 0, found = kRaceEntryPlaces;
    for (; runners < kRaceEntryPlaces && Read(r, runners) < kRaceEntryHorseEnd; ++runners)
        if (Read(r, runners) == horse) found = runners;
    if (found == kRaceEntryPlaces) return;
    // At least one runner was found, so this cannot wrap. When the horse is itself the last
    // runner, the copies change nothing and the end marks below still remove it.
    const uint32_t last = runners - 1;
    Write(r, found, Read(r, last));
    Write(r, kRaceEntryPlaces + found, Read(r, kRaceEntryPlaces + last));
    Write(r, last, kRaceEntryHorseEnd);
    Write(r, kRaceEntryPlaces + last, kRaceEntryJockeyNone);
}

uint32_t GetRaceDeclaredCount(uint16_t code)
{
    const uint32_t k = ResultIndex(code);
    return k < kRaceOccurrences ? g_RaceDeclaredCounts[k] : 0;
}

uint32_t AddRacePlanCount(uint16_t code)
{
    const uint32_t k = ResultIndex(code);
    if (k >= kRaceOccurrences) return 0;
    g_RaceDeclaredCounts[k] = uint16_t(MinUInt(g_RaceDeclaredCounts[k] + 1u, kMaxRaceDeclaredCount));
    return g_RaceDeclaredCounts[k];
}

uint32_t SubRacePlanCount(uint16_t code)
{
    const uint32_t k = ResultIndex(code);
    if (k >= kRaceOccurrences) return 0;
    if (g_RaceDeclaredCounts[k] > 0) --g_RaceDeclaredCounts[k];
    return g_RaceDeclaredCounts[k];
}

void ClearRaceDeclaredCounts()
{
    for (uint16_t& c : g_RaceDeclaredCounts) c = 0;
}
