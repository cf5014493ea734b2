/*
 * Keeps two tables: the runners entered for each race of the current week, and the number of
 * horses whose next race is a given race of the year. An entry call turns a race code into a slot,
 * the slot into a record, and checks the place against the field size that the current calendar
 * gives the slot's race. The declared counts take another path: ResultIndex maps a code to its
 * place in the year, and that number indexes the counter array. Both paths end in a sentinel for a
 * bad code, slot 97 or occurrence 5044, which has to be tested before memory is touched. Entries
 * and counts are changed separately: adding or removing a runner leaves the counts alone.
 */
#include "database/race_entries.h"

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/utility.h"

// The block holds one record more than there are usable slots: 98 records of 72 bytes, 7056 in
// all.
static_assert((kRaceEntrySlots + 1) * kRaceEntryRecordSize == kRaceEntrySize);

namespace {

// Indexed by ResultIndex, whose answer for an invalid code is 5044, one past the last element, so
// every access needs the k < kRaceOccurrences test first.
uint16_t g_RaceDeclaredCounts[kRaceOccurrences];

// The record of a slot 0..96; null for the none slot (and while there is no block), so that
// nothing ever writes record 97.
uint8_t* SlotRecord(uint32_t slot)
{
    uint8_t* block = g_RaceEntries.Data();
    return block && slot < kRaceEntrySlots ? block + slot * kRaceEntryRecordSize : nullptr;
}

// k counts 16-bit words, not bytes: words 0..17 are the horses and 18..35 the jockeys. The jockey
// of place 3 is word 21, at byte 42.
uint32_t Read(const uint8_t* record, uint32_t k) { return ReadUnaligned<uint16_t>(record, 2 * k); }
void Write(uint8_t* record, uint32_t k, uint32_t v) { WriteUnaligned<uint16_t>(record, 2 * k, uint16_t(v)); }
uint32_t Horse(const uint8_t* r, uint32_t place) { return Read(r, place); }
uint32_t Jockey(const uint8_t* r, uint32_t place) { return Read(r, kRaceEntryPlaces + place); }
void Put(uint8_t* r, uint32_t place, uint32_t horse, uint32_t jockey)
{
    Write(r, place, horse);
    Write(r, kRaceEntryPlaces + place, jockey);
}

// The places before the first end mark, at most 18.
uint32_t CountRunners(const uint8_t* r)
{
    uint32_t n = 0;
    while (n < kRaceEntryPlaces && Horse(r, n) < kRaceEntryHorseEnd) ++n;
    return n;
}

// The record when the place lies below the slot's capacity; null otherwise.
uint8_t* PlaceRecord(uint32_t slot, uint32_t place)
{
    uint8_t* r = SlotRecord(slot);
    return r && place < GetRaceEntryCapacity(slot) ? r : nullptr;
}

}  // namespace

namespace {

uint32_t ComputeResultIndex(uint16_t code)
{
    if (!IsRaceCodeValid(code)) return kRaceOccurrences;
    // Period and week are folded into one week of the year: period 2, week 1 gives week 9. The age
    // in the code is not passed on, so valid codes that differ only in age share one occurrence.
    return SlotResultIndex(GetRaceCodeKind(code), GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code), GetRaceCodeDay(code),
                           GetRaceCodeNumber(code));
}

// The index depends on nothing but the code's bits and is asked for hundreds of thousands of
// times a week (declared counts, results): every code's answer is worked out once.
struct ResultIndexTable {
    uint16_t index[0x10000];
    ResultIndexTable()
    {
        // The counter is 32 bits wide because a 16-bit one would wrap to 0 after 0xFFFF and the
        // loop would never end.
        for (uint32_t code = 0; code < 0x10000; ++code) index[code] = uint16_t(ComputeResultIndex(uint16_t(code)));
    }
};
static_assert(kRaceOccurrences <= 0xFFFF);

}  // namespace

uint32_t ResultIndex(uint16_t code)
{
    // Built on the first call, which pays for all 65536 codes; later calls are a plain array read.
    static const ResultIndexTable table;
    return table.index[code];
}

// ---- Slot arithmetic ------------------------------------------------------------------------------

uint32_t MakeRaceEntrySlot(uint32_t kind, uint32_t day, uint32_t number)
{
    // Kind 1, day 1, number 4 gives 22 + 11 + 4 = 37. The range tests keep slots unique: number 11
    // of day 0 would otherwise land on number 0 of day 1.
    if (kind <= kRaceKindLocal) return day <= 1 && number <= 10 ? kind * 22 + day * 11 + number : kRaceEntrySlotNone;
    // Fifteen numbers each: American fills 66..80 and European 81..95. The day is ignored here and
    // reads back as 0.
    if (kind <= kRaceKindEuropean) return number <= 14 ? (kind == kRaceKindAmerican ? 66 : 81) + number : kRaceEntrySlotNone;
    return kind == kRaceKindRegional && number == 0 ? 96 : kRaceEntrySlotNone;
}

uint32_t GetRaceEntrySlot(uint16_t code, int thisWeek)
{
    if (!IsRaceCodeValid(code) || (thisWeek && !IsRaceCodeThisWeek(code))) return kRaceEntrySlotNone;
    const uint32_t kind = GetRaceCodeKind(code);
    // MakeRaceEntrySlot accepts only number 0 for the regional race, so the number in its code is
    // dropped rather than letting it lead to the none slot.
    return MakeRaceEntrySlot(kind, GetRaceCodeDay(code), kind == kRaceKindRegional ? 0 : GetRaceCodeNumber(code));
}

int IsRaceEntrySlot(uint32_t slot) { return slot < kRaceEntrySlots; }

uint32_t GetEntrySlotKind(uint32_t slot)
{
    // The inverse of MakeRaceEntrySlot. Slot 37 gives kind 37 / 22 = 1, day 15 / 11 = 1 and number
    // 37 % 11 = 4. The overseas branch relies on the European kind following the American one
    // directly. Slot 97 is not rejected here, so test it with IsRaceEntrySlot first.
    if (slot < 66) return slot / 22;
    return slot < 96 ? kRaceKindAmerican + (slot - 66) / 15 : kRaceKindRegional;
}

uint32_t GetEntrySlotDay(uint32_t slot) { return slot < 66 ? slot % 22 / 11 : 0; }

uint32_t GetEntrySlotNumber(uint32_t slot)
{
    if (slot < 66) return slot % 11;
    return slot < 96 ? (slot - 66) % 15 : 0;
}

uint16_t GetEntrySlotRaceCode(uint32_t slot)
{
    if (!IsRaceEntrySlot(slot)) return kRaceCodeNone;
    return MakeRaceCode(GetCurrentPeriod(), GetCurrentWeek(), GetEntrySlotDay(slot), GetEntrySlotKind(slot),
                        GetEntrySlotNumber(slot), 3);
}

uint16_t GetEntrySlotRaceId(uint32_t slot)
{
    const uint16_t code = GetEntrySlotRaceCode(slot);
    return IsRaceCodeValid(code) ? RaceCodeToIndex(code) : kRaceIdNone;
}

uint32_t GetRaceEntryCapacity(uint32_t slot)
{
    // Worked out afresh from the current period and week on each call, so the same slot can have
    // another capacity once the calendar moves on.
    const uint16_t id = GetEntrySlotRaceId(slot);
    return id == kRaceIdNone ? 0 : GetRaceFieldSize(id);
}

// ---- Runner places ----------------------------------------------------------------------------------

uint32_t GetRaceEntryHorse(uint32_t slot, uint32_t place)
{
    const uint8_t* r = PlaceRecord(slot, place);
    return r ? Horse(r, place) : kRaceEntryHorseEnd;
}

uint32_t GetRaceEntryJockey(uint32_t slot, uint32_t place)
{
    const uint8_t* r = PlaceRecord(slot, place);
    return r ? Jockey(r, place) : kRaceEntryJockeyNone;
}

void SetRaceEntryJockey(uint32_t slot, uint32_t place, uint32_t jockey)
{
    if (uint8_t* r = PlaceRecord(slot, place)) Write(r, kRaceEntryPlaces + place, jockey);
}

uint32_t FindRaceEntryHorse(uint32_t slot, uint32_t horse)
{
    const uint32_t capacity = GetRaceEntryCapacity(slot);
    const uint8_t* r = SlotRecord(slot);
    // The search does not stop at the end mark; it looks at each place below the capacity.
    for (uint32_t place = 0; r && place < capacity; ++place)
        if (Horse(r, place) == horse) return place;
    return capacity;
}

uint32_t GetRaceEntryList(uint32_t slot, uint16_t* horses, uint16_t* jockeys)
{
    const uint8_t* r = SlotRecord(slot);
    if (!r) {
        if (horses) horses[0] = uint16_t(kRaceEntryHorseEnd);
        if (jockeys) jockeys[0] = uint16_t(kRaceEntryJockeyNone);
        return 0;
    }
    const uint32_t n = CountRunners(r);
    // A list shorter than 18 is copied with its end mark: 5 runners copy 6 places. A full list
    // copies 18, as place 18 would already read the first jockey word as a horse.
    for (uint32_t place = 0; place < n + (n < kRaceEntryPlaces); ++place) {
        if (horses) horses[place] = uint16_t(Horse(r, place));
        if (jockeys) jockeys[place] = uint16_t(Jockey(r, place));
    }
    return n;
}

uint32_t AddRaceEntryHorse(uint32_t slot, uint32_t horse, uint32_t jockey)
{
    uint8_t* r = SlotRecord(slot);
    // Without a record n becomes 18, so the capacity test below refuses before r is used.
    const uint32_t n = r ? CountRunners(r) : kRaceEntryRefused;
    if (n >= GetRaceEntryCapacity(slot)) return kRaceEntryRefused;
    Put(r, n, horse, jockey);
    return n;
}

void RemoveRaceEntryHorse(uint32_t slot, uint32_t horse)
{
    uint8_t* r = SlotRecord(slot);
    if (!r) return;
    uint32_t runners = 0, found = kRaceEntryPlaces;
    // There is no break on a match, because the loop must also count the runners to find the last
    // one.
    for (; runners < kRaceEntryPlaces && Horse(r, runners) < kRaceEntryHorseEnd; ++runners)
        if (Horse(r, runners) == horse) found = runners;
    if (found == kRaceEntryPlaces) return;
    const uint32_t last = runners - 1;
    // Moving the last runner closes the gap but changes the order: removing B from A, B, C, D
    // leaves A, D, C. A place number remembered from before may now mean another horse. If the
    // horse is itself last, this copies it onto itself and the next line erases it.
    Put(r, found, Horse(r, last), Jockey(r, last));
    Put(r, last, kRaceEntryHorseEnd, kRaceEntryJockeyNone);
}

uint32_t GetEnteredHorseJockey(uint32_t horse)
{
    // A next race outside this week gives slot 97, whose capacity is 0; the search then answers 0,
    // and reading that place gives 400.
    const uint32_t slot = GetRaceEntrySlot(uint16_t(GetRaceHorseNextRace(horse)), 1);
    return GetRaceEntryJockey(slot, FindRaceEntryHorse(slot, horse));
}

void ClearRaceEntrySlot(uint32_t slot)
{
    // Clears all 18 places, not just the capacity, so nothing remains of a list entered under a
    // larger field size.
    if (uint8_t* r = SlotRecord(slot))
        for (uint32_t place = 0; place < kRaceEntryPlaces; ++place) Put(r, place, kRaceEntryHorseEnd, kRaceEntryJockeyNone);
}

void ClearRaceEntries()
{
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) ClearRaceEntrySlot(slot);
}

// ---- Declared counts --------------------------------------------------------------------------------

namespace {

// The occurrence the horse counts for: that of its next race unless it is retired; 5044 for none.
uint32_t DeclaredOccurrence(uint32_t horse)
{
    // Retired horses and invalid next races both give 5044, so callers need a single range test.
    return IsRaceHorseRetired(horse) ? kRaceOccurrences : ResultIndex(uint16_t(GetRaceHorseNextRace(horse)));
}

// One more for occurrence k, at most 10000.
void CountOneMore(uint32_t k) { g_RaceDeclaredCounts[k] = uint16_t(MinUInt(g_RaceDeclaredCounts[k] + 1u, kMaxRaceDeclaredCount)); }

}  // namespace

uint32_t GetRaceDeclaredCount(uint16_t code)
{
    const uint32_t k = ResultIndex(code);
    return k < kRaceOccurrences ? g_RaceDeclaredCounts[k] : 0;
}

void SetRaceDeclaredCount(uint16_t code, uint32_t n)
{
    const uint32_t k = ResultIndex(code);
    if (k < kRaceOccurrences) g_RaceDeclaredCounts[k] = uint16_t(MinUInt(n, kMaxRaceDeclaredCount));
}

uint32_t IncRaceDeclaredCount(uint16_t code)
{
    const uint32_t k = ResultIndex(code);
    if (k >= kRaceOccurrences) return 0;
    CountOneMore(k);
    return g_RaceDeclaredCounts[k];
}

uint32_t DecRaceDeclaredCount(uint16_t code)
{
    const uint32_t k = ResultIndex(code);
    if (k >= kRaceOccurrences) return 0;
    // The test keeps an unsigned 0 from wrapping to 65535.
    if (g_RaceDeclaredCounts[k] > 0) --g_RaceDeclaredCounts[k];
    return g_RaceDeclaredCounts[k];
}

void ClearRaceDeclaredCounts()
{
    for (uint16_t& c : g_RaceDeclaredCounts) c = 0;
}

void RecountRaceDeclaredCounts()
{
    ClearRaceDeclaredCounts();
    for (uint32_t horse = 0; horse < kRaceHorseNone; ++horse) {
        const uint32_t k = DeclaredOccurrence(horse);
        if (k < kRaceOccurrences) CountOneMore(k);
    }
}

void RecountRaceDeclaredCounts(const uint16_t* codes, uint32_t n)
{
    bool recounted[kRaceOccurrences] = {};
    bool any = false;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t k = ResultIndex(codes[i]);
        if (k >= kRaceOccurrences) continue;
        recounted[k] = any = true;
        // All listed counters are zeroed before any horse is counted, so a code given twice, or
        // two codes differing only in age, do not count double.
        g_RaceDeclaredCounts[k] = 0;
    }
    // With no valid code there is nothing to rebuild, and the pass over all horses is skipped.
    if (!any) return;
    for (uint32_t horse = 0; horse < kRaceHorseNone; ++horse) {
        const uint32_t k = DeclaredOccurrence(horse);
        if (k < kRaceOccurrences && recounted[k]) CountOneMore(k);
    }
}

int HasPlayerRaceEntry(uint16_t code)
{
    const uint32_t slot = GetRaceEntrySlot(code, 1);
    if (!IsRaceEntrySlot(slot)) return 0;
    uint16_t horses[kRaceEntryPlaces];
    const uint32_t entered = GetRaceEntryList(slot, horses, nullptr);
    for (uint32_t i = 0; i < entered && i < kRaceEntryPlaces; ++i)
        if (IsPlayerHorse(horses[i])) return 1;
    return 0;
}
