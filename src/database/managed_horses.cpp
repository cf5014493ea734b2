/*
 * Keeps a fixed table of records for the player's race horses and reaches them by slot number. A
 * horse gets its record from AcquireManagedHorseSlot and is found again with FindManagedHorseSlot
 * or ManagedHorseSlot. The next race is not in the record: it is read from and written to the race
 * horse itself, so editing a plan can touch two places. When the plan functions change the next
 * race, UpdateManagedHorseJockey runs afterwards and keeps the booked jockey in step. The table
 * has to be allocated before any record is used.
 */
#include "database/managed_horses.h"

#include <cstring>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/jockeys.h"
#include "database/layer_hooks.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "framework/random.h"

MemoryBlock g_ManagedHorseMem;
// Built from g_ManagedHorseMem, which stands above it because globals of one source file are
// initialised in the order of their definitions.
WorldTable g_ManagedHorseTable(g_ManagedHorseMem, kManagedHorseLayout);

namespace {

constexpr uint32_t kNoneCode = kRaceCodeNone;

bool IsSlot(uint32_t slot) { return slot < kManagedHorseCount; }
// A slot out of range reads as 0 without touching the table. The horse id and the jockey have a
// none value other than 0, so their getters make their own check.
uint32_t Get(uint32_t slot, const Field& f) { return IsSlot(slot) ? g_ManagedHorseTable.Get(slot, f) : 0; }
int Set(uint32_t slot, const Field& f, uint32_t v) { return g_ManagedHorseTable.Set(slot, f, v); }

// k counts from 1; k = 0 would wrap in k - 1, so callers test IsStoredHistory first. Entry 3 lies
// 4 x 2 = 8 bytes after entry 1.
Field HistoryField(const Field& f, uint32_t k) { return FieldAt(f, 4, k - 1); }
bool IsStoredHistory(uint32_t k) { return k >= 1 && k <= kManagedHorseHistoryEntries; }
// For k 1..9 only, since position 0 has no place in the record. Entry 9 lies at 100 + 2 x 8 = 116,
// right before the jockey at 118.
Field PlanField(uint32_t k) { return FieldAt(kManagedHorsePlannedRace, 2, k - 1); }

// The stored entry k 1..9 as it stands, without the age rule of SetManagedHorsePlannedRace.
void StorePlanEntry(uint32_t slot, uint32_t k, uint32_t code) { Set(slot, PlanField(k), code); }

// The horse's age in the race: a race earlier in the year than today is next year's.
uint16_t WithAgeAtRace(uint32_t horse, uint32_t code)
{
    uint16_t c = uint16_t(code);
    // Codes that are not regular pass through unchanged. A horse aged 3 today gets age 4 in a code
    // that lies before now.
    if (IsRaceCodeRegular(c)) SetRaceCodeAge(c, GetRaceHorseAge(horse) + (IsRaceCodeBeforeNow(c) ? 1 : 0));
    return c;
}

// Where the race is run (0 Japan, 1.. abroad): the gaps between planned races depend on it.
uint32_t AreaOfRace(uint16_t code) { return TrackKindToArea(GetTrackKind(GetRaceCodeTrack(code))); }

// The plan positions 0..9 as they stand.
struct Plan {
    uint16_t entries[kManagedHorsePlanSize];
};

// The copy lets callers rebuild the plan without reading positions they have already overwritten.
// Entry 0 comes from the race horse.
Plan ReadPlan(uint32_t slot)
{
    Plan plan;
    for (uint32_t k = 0; k < kManagedHorsePlanSize; ++k) plan.entries[k] = uint16_t(GetManagedHorsePlannedRace(slot, k));
    return plan;
}

// Positions 1..9 take the plan's entries from `from` on (none past its end).
void StorePlanTail(uint32_t slot, const Plan& plan, uint32_t from)
{
    // With from = 3, positions 1..7 take entries 3..9, and positions 8 and 9 become none. Position
    // 0 is left to the caller, because changing it also books a jockey.
    for (uint32_t k = 1; k < kManagedHorsePlanSize; ++k) {
        const uint32_t j = from + k - 1;
        StorePlanEntry(slot, k, j < kManagedHorsePlanSize ? plan.entries[j] : kNoneCode);
    }
}

// The player's managed horses in slot order (as the managed-horse query lists them).
template <typename Visit>
void ForEachPlayerSlot(Visit&& visit)
{
    // A return inside the visitor only moves on to the next horse; the walk cannot be stopped
    // early. Free slots hold kRaceHorseNone and are passed over.
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t horse = GetManagedHorseId(slot);
        if (horse < kRaceHorseNone && IsPlayerHorse(horse)) visit(slot, horse);
    }
}

// ---- The jockey choice ----------------------------------------------------------------------------

bool IsJockey(uint32_t j) { return j < kJockeyNone; }

// The jockeys already booked abroad in the race's week for the player's other horses. A horse
// without a booking is passed over: it does not hide the bookings of the horses after it.
struct BookedAbroad {
    // Each slot adds at most one jockey, so kManagedHorseCount places are enough. Only the first
    // count entries are filled.
    uint16_t jockeys[kManagedHorseCount];
    uint32_t count = 0;

    bool Holds(uint32_t j) const
    {
        for (uint32_t i = 0; i < count; ++i)
            if (jockeys[i] == j) return true;
        return false;
    }
};

BookedAbroad CollectBookedAbroad(uint16_t code, uint32_t slot)
{
    BookedAbroad booked;
    const uint32_t entryLocation = GetOverseasEntryLocation();
    ForEachPlayerSlot([&](uint32_t other, uint32_t horse) {
        if (other == slot) return;
        const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
        if (!IsRaceCodeOverseas(next) || GetRaceCodePeriod(next) != GetRaceCodePeriod(code) ||
            GetRaceCodeWeek(next) != GetRaceCodeWeek(code))
            return;
        // At the overseas entry location a booking counts only when it is for the same race
        // number, so other races there do not block a jockey. Elsewhere a booking in that week
        // counts whatever its number.
        if (GetRaceCodeLocation(next) == entryLocation && GetRaceCodeNumber(next) != GetRaceCodeNumber(code)) return;
        const uint32_t j = GetManagedHorseJockey(other);
        if (IsJockey(j)) booked.jockeys[booked.count++] = uint16_t(j);
    });
    return booked;
}

uint32_t ChooseJockeyAbroad(uint16_t code, uint32_t slot, uint32_t horse)
{
    const BookedAbroad booked = CollectBookedAbroad(code, slot);
    // The horse's own jockey is tried first, then the one of its last ride, then the ranking list.
    // Both of the first two are passed over when another of the player's horses has them booked.
    uint32_t candidate = GetRaceHorseJockey(horse);
    if (IsJockey(candidate) && !booked.Holds(candidate)) return candidate;
    candidate = GetRaceHorseLastRide(horse).jockey;
    if (IsJockey(candidate) && !IsJockeyRetired(candidate) && candidate < 300 && !booked.Holds(candidate))
        return candidate;

    // The detailed jockeys of Kanto and Kansai by last year's leading rank (unranked last).
    uint16_t list[kJockeyNone + 1];
    uint32_t ranks[kJockeyNone];
    uint32_t n = 0;
    for (uint32_t j = 0; j < kFirstShortJockey; ++j)
        if (!IsJockeyRetired(j) && GetJockeyRegion(j) <= 1) {
            list[n] = uint16_t(j);
            ranks[n++] = GetJockeyRankHistory(j, 0);
        }
    // ranks holds the sort keys and list the matching jockeys, index by index, so both go to the
    // sort together.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(ranks, list, nullptr, n, 1, CompareUnsigned);
    for (uint32_t i = 0; i < n; ++i) {
        candidate = list[i];
        if (!IsJockeyRetired(candidate) && !booked.Holds(candidate)) return candidate;
    }
    return candidate;
}

// The query's score of the last step: the sum of the three marks, for the jockeys the choice
// may take (read by the predicate through these).
uint32_t g_ChoiceSub[2];
// The scoring function is handed nothing but a jockey number, so the race's date and the trainer's
// two sub jockeys reach it through these globals.
uint32_t g_ChoicePeriod, g_ChoiceWeek;

uint32_t ScoreJockeyMarks(uint32_t j)
{
    // The trainer's sub jockeys are exempt from the season test. Any other jockey with a guest
    // licence scores 0 outside the guest season.
    const bool sub = j == g_ChoiceSub[0] || j == g_ChoiceSub[1];
    if (IsJockeyGuestLicensed(j) && !sub && !IsJockeyGuestSeason(j, g_ChoicePeriod, g_ChoiceWeek)) return 0;
    return GetJockeyAbility0Mark(j) + GetJockeyAbility1Mark(j) + GetJockeyAbility2Mark(j);
}

uint32_t ChooseJockeyAtHome(uint16_t code, uint32_t horse)
{
    // The first step that yields a jockey decides: the horse's own, the one of its last ride, one
    // of the trainer's two sub jockeys, and last the pick by marks.
    const uint32_t main = GetRaceHorseJockey(horse);
    if (IsJockey(main)) return main;

    const LastRide last = GetRaceHorseLastRide(horse);
    const uint32_t j = last.jockey;
    // From 300 on, a jockey also needs the guest licence and a guest season that fits the race.
    // Place 3 with popularity 5 keeps the jockey outright, since 3 <= 5; place 7 with popularity 5
    // does so only if RandomChance(80) succeeds.
    if (IsJockey(j) && !IsJockeyRetired(j) && (j < 300 || (IsJockeyGuestLicensed(j) && IsJockeyGuestSeasonForRace(j, code))))
        if (last.place <= last.popularity || RandomChance(80)) return j;

    const uint32_t trainer = GetRaceHorseTrainer(horse);
    // The draw decides which sub jockey is asked first, and (first + i) % 2 still reaches both:
    // first = 1 gives the order 1, 0.
    const uint32_t first = RandomBelow(2);
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t sub = GetTrainerSubJockey(trainer, (first + i) % 2);
        if (IsJockey(sub) && GetJockeyFriendship(sub) > 0) return sub;
    }

    // Every jockey that is not retired, short-table ones only with the guest licence.
    g_ChoiceSub[0] = GetTrainerSubJockey(trainer, 0);
    g_ChoiceSub[1] = GetTrainerSubJockey(trainer, 1);
    g_ChoicePeriod = GetRaceCodePeriod(code);
    g_ChoiceWeek = GetRaceCodeWeek(code);
    // The four choice globals must be filled by now, because the pass scores through
    // ScoreJockeyMarks. The pick is read from g_QueryBest after Finish.
    QueryPass pass(kQueryPickBest, ScoreJockeyMarks, nullptr, kJockeyNone);
    for (uint32_t c = 0; c < kJockeyNone; ++c)
        if (!IsJockeyRetired(c) && (c < kFirstShortJockey || IsJockeyGuestLicensed(c))) pass.Offer(c);
    pass.Finish(kQueryJockeys);
    return g_QueryBest[kQueryJockeys];
}

}  // namespace

// ---- Table and slots ------------------------------------------------------------------------------

void AllocManagedHorses() { g_ManagedHorseTable.Alloc(); }
void FreeManagedHorses() { g_ManagedHorseTable.Free(); }
void LoadManagedHorsesImage(const void* source) { g_ManagedHorseTable.LoadImage(source); }
void* SaveManagedHorsesImage(void* destination) { return g_ManagedHorseTable.SaveImage(destination); }

void ResetManagedHorses()
{
    // This also clears the none record, which the loop below does not reach. Zeroed slots would
    // not be free, since id 0 is below kRaceHorseNone and counts as a horse, so each one is reset
    // as well.
    std::memset(g_ManagedHorseTable.Data(), 0, g_ManagedHorseTable.ImageSize());
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) ResetManagedHorseSlot(slot);
}

uint8_t* ManagedHorseRecord(uint32_t slot) { return g_ManagedHorseTable.Record(slot); }

void ResetManagedHorseSlot(uint32_t slot)
{
    if (!IsSlot(slot)) return;
    // Clears the 120 bytes before the memo card, which has its own reset. The none values have to
    // follow, because a 0 left in the id, the plan or the jockey would read as a real entry.
    std::memset(ManagedHorseRecord(slot), 0, kManagedHorseMemoOffset);
    Set(slot, kManagedHorseId, kRaceHorseNone);
    for (uint32_t k = 1; k < kManagedHorsePlanSize; ++k) StorePlanEntry(slot, k, kNoneCode);
    Set(slot, kManagedHorseJockey, kJockeyNone);
    ResetMemoCard(GetManagedHorseMemo(slot));
}

// Get's 0 for a bad slot would name horse 0, hence the separate check.
uint32_t GetManagedHorseId(uint32_t slot) { return IsSlot(slot) ? Get(slot, kManagedHorseId) : kRaceHorseNone; }
int SetManagedHorseId(uint32_t slot, uint32_t horse) { return Set(slot, kManagedHorseId, horse); }
int IsManagedHorseSlotFree(uint32_t slot) { return GetManagedHorseId(slot) >= kRaceHorseNone; }

uint32_t FindManagedHorseSlot(uint32_t horse)
{
    // Free slots hold kRaceHorseNone, so a search for that value would otherwise return the first
    // free slot as if it were held.
    if (horse >= kRaceHorseNone) return kManagedHorseSlotNone;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot)
        if (GetManagedHorseId(slot) == horse) return slot;
    return kManagedHorseSlotNone;
}

uint32_t ManagedHorseSlot(uint32_t horse) { return IsPlayerHorse(horse) ? FindManagedHorseSlot(horse) : kManagedHorseSlotNone; }

uint32_t AcquireManagedHorseSlot(uint32_t horse)
{
    const uint32_t held = FindManagedHorseSlot(horse);
    // A horse that already has a slot keeps it with its settings, history and plan. For an id that
    // is no horse, held is kManagedHorseSlotNone at this point.
    if (held != kManagedHorseSlotNone || horse >= kRaceHorseNone) return held;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot)
        if (IsManagedHorseSlotFree(slot)) {
            // The order matters: the reset sets the id to none, so the id is written after it, and
            // the jockey choice then finds the horse through that id.
            ResetManagedHorseSlot(slot);
            SetManagedHorseId(slot, horse);
            UpdateManagedHorseJockey(slot);
            return slot;
        }
    return kManagedHorseSlotNone;
}

// ---- Gear and training -----------------------------------------------------------------------------

uint32_t GetManagedHorseGear1(uint32_t slot) { return Get(slot, kManagedHorseGear1); }
int SetManagedHorseGear1(uint32_t slot, uint32_t v) { return Set(slot, kManagedHorseGear1, v); }
uint32_t GetManagedHorseGear2(uint32_t slot) { return Get(slot, kManagedHorseGear2); }
int SetManagedHorseGear2(uint32_t slot, uint32_t v) { return Set(slot, kManagedHorseGear2, v); }
uint32_t GetManagedHorseGear3(uint32_t slot) { return Get(slot, kManagedHorseGear3); }
int SetManagedHorseGear3(uint32_t slot, uint32_t v) { return Set(slot, kManagedHorseGear3, v); }
uint32_t GetManagedHorseIntensity(uint32_t slot) { return Get(slot, kManagedHorseIntensity); }
int SetManagedHorseIntensity(uint32_t slot, uint32_t v) { return Set(slot, kManagedHorseIntensity, v); }
const char* GetManagedHorseIntensityText(uint32_t slot) { return GetTrainingIntensityName(int32_t(GetManagedHorseIntensity(slot))); }
uint32_t GetManagedHorseGearFlag(uint32_t slot) { return Get(slot, kManagedHorseGearFlag); }
int SetManagedHorseGearFlag(uint32_t slot, uint32_t v) { return Set(slot, kManagedHorseGearFlag, v); }

// ---- History -----------------------------------------------------------------------------------------

namespace {

uint32_t GetHistory(uint32_t slot, uint32_t k, const Field& f, uint32_t (*live)(uint32_t))
{
    // Entry 0 is not stored; live is the race horse's getter for the same quantity.
    if (k == 0) return IsSlot(slot) ? live(GetManagedHorseId(slot)) : 0;
    return IsStoredHistory(k) ? Get(slot, HistoryField(f, k)) : 0;
}

int SetHistory(uint32_t slot, uint32_t k, const Field& f, uint32_t v, int (*live)(uint32_t, uint32_t))
{
    // Tested before the split, so a live value written through entry 0 obeys the same limit as a
    // stored one.
    if (!IsSlot(slot) || v > f.max) return 0;
    if (k == 0) return live(GetManagedHorseId(slot), v);
    return IsStoredHistory(k) ? Set(slot, HistoryField(f, k), v) : 0;
}

}  // namespace

uint32_t GetHistoryCondition(uint32_t slot, uint32_t k)
{
    return GetHistory(slot, k, kHistoryCondition, GetRaceHorseConditionField);
}
uint32_t GetHistoryFatigue(uint32_t slot, uint32_t k) { return GetHistory(slot, k, kHistoryFatigue, GetRaceHorseFatigue); }
uint32_t GetHistoryWeightCode(uint32_t slot, uint32_t k)
{
    return GetHistory(slot, k, kHistoryWeightCode, GetRaceHorseWeightCode);
}
uint32_t GetHistoryWeight(uint32_t slot, uint32_t k) { return WeightOfCode(GetHistoryWeightCode(slot, k)); }

uint32_t IsHistoryEntryUsed(uint32_t slot, uint32_t k)
{
    if (k == 0) return IsSlot(slot) ? 1 : 0;
    return IsStoredHistory(k) ? Get(slot, HistoryField(kHistoryUsed, k)) : 0;
}

int SetHistoryCondition(uint32_t slot, uint32_t k, uint32_t v)
{
    return SetHistory(slot, k, kHistoryCondition, v, SetRaceHorseConditionField);
}
int SetHistoryFatigue(uint32_t slot, uint32_t k, uint32_t v) { return SetHistory(slot, k, kHistoryFatigue, v, SetRaceHorseFatigue); }
int SetHistoryWeightCode(uint32_t slot, uint32_t k, uint32_t v)
{
    return SetHistory(slot, k, kHistoryWeightCode, v, SetRaceHorseWeightCode);
}
int SetHistoryEntryUsed(uint32_t slot, uint32_t k, uint32_t v)
{
    return IsStoredHistory(k) ? Set(slot, HistoryField(kHistoryUsed, k), v) : 0;
}

void ClearHistory(uint32_t slot)
{
    // One 4-byte word per week: 24 x 4 = 96 bytes, from offset 4 up to the plan at 100.
    if (IsSlot(slot)) std::memset(ManagedHorseRecord(slot) + kHistoryUsed.offset, 0, 4 * kManagedHorseHistoryEntries);
}

void ShiftHistory(uint32_t slot)
{
    if (!IsSlot(slot)) return;
    uint8_t* first = ManagedHorseRecord(slot) + kHistoryUsed.offset;
    // The two ranges overlap, so this has to be memmove. 4 x 23 = 92 bytes move on by one entry
    // and overwrite the old entry 24.
    std::memmove(first + 4, first, 4 * (kManagedHorseHistoryEntries - 1));
    const uint32_t horse = GetManagedHorseId(slot);
    // Entry 1 still holds last week's word here. The unshifted fields below address entry 1
    // directly.
    WriteWord(first, 4, 0);
    Set(slot, kHistoryCondition, GetRaceHorseConditionField(horse));
    Set(slot, kHistoryFatigue, GetRaceHorseFatigue(horse));
    Set(slot, kHistoryWeightCode, GetRaceHorseWeightCode(horse));
    Set(slot, kHistoryUsed, 1);
}

// ---- The plan -----------------------------------------------------------------------------------------

uint32_t GetManagedHorsePlannedRace(uint32_t slot, uint32_t k)
{
    if (!IsSlot(slot) || k >= kManagedHorsePlanSize) return kNoneCode;
    if (k == 0) return GetRaceHorseNextRace(GetManagedHorseId(slot));
    return Get(slot, PlanField(k));
}

void SetManagedHorsePlannedRace(uint32_t slot, uint32_t k, uint32_t code)
{
    if (!IsSlot(slot) || k >= kManagedHorsePlanSize) return;
    const uint32_t horse = GetManagedHorseId(slot);
    if (k == 0) {
        // The next race has to be written before the jockey is chosen, because the choice reads it
        // back from the race horse. The age step applies to the stored positions only.
        SetRaceHorseNextRace(horse, code, 0);
        UpdateManagedHorseJockey(slot);
        return;
    }
    StorePlanEntry(slot, k, WithAgeAtRace(horse, code));
}

void ClearPlannedRaces(uint32_t slot)
{
    if (!IsSlot(slot)) return;
    for (uint32_t k = 1; k < kManagedHorsePlanSize; ++k) StorePlanEntry(slot, k, kNoneCode);
    // The race horse's next race stays although the booking goes. DropPlanBeforeWeeks therefore
    // sets position 0 right after calling this.
    Set(slot, kManagedHorseJockey, kJockeyNone);
}

uint32_t FindManagedHorsePlannedRace(uint32_t slot, uint32_t code)
{
    if (!IsSlot(slot) || !IsRaceCodeValid(uint16_t(code))) return kManagedHorsePlanSize;
    // The next race counts as part of the plan. IsSameRace is used instead of comparing values
    // because a code also carries the horse's age.
    for (uint32_t k = 0; k < kManagedHorsePlanSize; ++k)
        if (IsSameRace(uint16_t(GetManagedHorsePlannedRace(slot, k)), uint16_t(code))) return k;
    return kManagedHorsePlanSize;
}

int IsRaceInManagedHorsePlan(uint32_t slot, uint32_t code)
{
    return FindManagedHorsePlannedRace(slot, code) < kManagedHorsePlanSize;
}

void InsertManagedHorsePlannedRace(uint32_t slot, uint32_t code)
{
    if (!IsSlot(slot)) return;
    const uint16_t added = WithAgeAtRace(GetManagedHorseId(slot), code);
    const uint32_t a = AreaOfRace(added);
    // Signed, so that n - gap may fall below zero without wrapping.
    const int32_t n = int32_t(RaceCodeAbsoluteWeek(added));
    bool inserted = false, drop = false;
    int32_t e = 0;  // the absolute week of the last planned race looked at
    uint32_t k = 0;
    // Each pass removes an entry, inserts the race once or moves k on, which ends the loop. After
    // a removal k stays, since the following entry has moved into its place.
    while (k < kManagedHorsePlanSize) {
        const uint16_t p = uint16_t(GetManagedHorsePlannedRace(slot, k));
        if (p == kNoneCode) {
            if (!inserted) SetManagedHorsePlannedRace(slot, k, added);
            return;
        }
        int32_t gap, rest;
        if (IsRaceCodeSpecial(p)) {
            if (k == 0) {  // a rest standing as the next race gives way to any race
                RemovePlannedRace(slot, 0);
                continue;
            }
            // A rest has no date of its own: e is still the week of the race before it, and the
            // rest's length is added to that.
            gap = a != 0 ? 5 : 1;
            rest = int32_t(GetRaceCodeSpecialNumber(p));
        } else {
            e = int32_t(RaceCodeAbsoluteWeek(p));
            const uint32_t b = AreaOfRace(p);
            // One week within the same area, two when the planned race is abroad in another area,
            // four when it is in Japan and the new one abroad.
            gap = b == a ? 1 : b != 0 ? 2 : 4;
            rest = 0;
            drop = false;
        }
        if (e <= n) {
            // For a new race in week 20 with gap 1, a race in week 19 stays (19 < 19 fails) and
            // one in week 20 goes. A rest of 3 after a race in week 17 goes too, as 19 < 17 + 3,
            // while that race stays.
            if (n - gap < e + rest) {  // the new race would follow too closely
                drop = true;
                RemovePlannedRace(slot, k);
                continue;
            }
        } else if (rest == 0) {
            if (!inserted) {
                // Runs from the end so that no entry is overwritten before it is copied; a full
                // plan loses position 9. At k = 0 the old next race moves from the race horse into
                // the record.
                for (uint32_t j = kManagedHorsePlanSize - 1; j > k; --j)
                    StorePlanEntry(slot, j, GetManagedHorsePlannedRace(slot, j - 1));
                SetManagedHorsePlannedRace(slot, k, added);
                inserted = true;
                // Steps past the new race, so the entry it pushed back is looked at next and gets
                // the gap test.
                ++k;
                continue;
            }
            if (e < n + gap) {  // the planned race would follow the new one too closely
                drop = true;
                RemovePlannedRace(slot, k);
                continue;
            }
        }
        if (drop)
            RemovePlannedRace(slot, k);  // the rest after a dropped race goes with it
        else
            ++k;
    }
}

int RemovePlannedRace(uint32_t slot, uint32_t k)
{
    if (!IsSlot(slot) || k >= kManagedHorsePlanSize || GetManagedHorsePlannedRace(slot, k) == kNoneCode) return 0;
    // For k = 7, entry 8 moves to 7 and 9 to 8, then 9 becomes none. Position 0 goes through
    // SetManagedHorsePlannedRace so that the race horse and the booking follow; the others are
    // copied as stored.
    for (uint32_t j = k; j + 1 < kManagedHorsePlanSize; ++j) {
        const uint32_t moved = GetManagedHorsePlannedRace(slot, j + 1);
        if (j == 0)
            SetManagedHorsePlannedRace(slot, 0, moved);
        else
            StorePlanEntry(slot, j, moved);
    }
    StorePlanEntry(slot, kManagedHorsePlanSize - 1, kNoneCode);
    return 1;
}

int RemovePlannedRaceWithRest(uint32_t slot, uint32_t k)
{
    // Read before the removal, since afterwards k holds the next entry. Removing a rest does not
    // take a following rest with it.
    const uint16_t removed = uint16_t(GetManagedHorsePlannedRace(slot, k));
    if (!RemovePlannedRace(slot, k)) return 0;
    if (IsRaceCodeRegular(removed) && IsRaceCodeSpecial(uint16_t(GetManagedHorsePlannedRace(slot, k))))
        RemovePlannedRace(slot, k);
    return 1;
}

void DropPlanBeforeWeeks(uint32_t slot, uint32_t weeks)
{
    if (!IsSlot(slot)) return;
    const Plan plan = ReadPlan(slot);
    uint32_t distance = 0;  // a rest counts with the distance of the race before it
    for (uint32_t k = 0; k + 1 < kManagedHorsePlanSize && plan.entries[k] != kNoneCode; ++k) {
        // With weeks = 4 and a race in 2 weeks, a rest and a race in 6 weeks, the distances are 2,
        // 2 and 6, so the third entry becomes the next race.
        if (!IsRaceCodeSpecial(plan.entries[k])) distance = WeeksUntilRaceCode(plan.entries[k]);
        if (distance >= weeks) {
            StorePlanTail(slot, plan, k + 1);
            SetManagedHorsePlannedRace(slot, 0, plan.entries[k]);
            return;
        }
    }
    ClearPlannedRaces(slot);
    SetManagedHorsePlannedRace(slot, 0, kNoneCode);
}

int IsPlannedRaceWithinRest(uint16_t code, uint32_t weeks)
{
    if (!IsRaceCodeRegular(code)) return 0;
    // Signed, because a race abroad one week away gives 1 - 3 = -2. For weeks = 3, a home race 4
    // weeks away is outside the rest, but one abroad 6 weeks away is inside, as 6 - 3 = 3.
    const int32_t away = int32_t(WeeksUntilRaceCode(code)) - (IsRaceCodeOverseas(code) ? 3 : 0);
    return away <= int32_t(weeks);
}

void InsertRestIntoPlan(uint32_t slot, uint32_t weeks)
{
    if (!IsSlot(slot)) return;
    const Plan plan = ReadPlan(slot);
    uint32_t k = 0;
    // Looks for the first regular race beyond the rest. Older rests do not stop the search, so
    // those ahead of that race leave the plan too.
    for (; k + 1 < kManagedHorsePlanSize && plan.entries[k] != kNoneCode; ++k) {
        const uint16_t p = plan.entries[k];
        if (!IsRaceCodeRegular(p)) continue;
        if (!IsPlannedRaceWithinRest(p, weeks)) break;
    }
    // The loop also stops at the end of the plan, so the stopping place is tested again. k = 0
    // moves the whole plan back one place; without a find, kManagedHorsePlanSize empties positions
    // 1..9.
    const bool found = k + 1 < kManagedHorsePlanSize && plan.entries[k] != kNoneCode;
    StorePlanTail(slot, plan, found ? k : kManagedHorsePlanSize);
    SetManagedHorsePlannedRace(slot, 0, MakeRestRaceCode(weeks));
}

void AdvanceManagedHorsePlan(uint32_t slot, uint32_t flag)
{
    if (!IsSlot(slot)) return;
    const uint32_t horse = GetManagedHorseId(slot);
    // With nothing stored behind the next race there is nothing to move up, so ChooseNextRace
    // decides, and the jockey is booked after it. In the other case RemovePlannedRace handles the
    // booking.
    if (GetManagedHorsePlannedRace(slot, 1) == kNoneCode) {
        if (IsRaceHorseBeforeStableEntry(horse)) return;
        ChooseNextRace(horse, flag);
        UpdateManagedHorseJockey(slot);
        return;
    }
    RemovePlannedRace(slot, 0);
}

// ---- The jockey ----------------------------------------------------------------------------------------

uint32_t GetManagedHorseJockey(uint32_t slot) { return IsSlot(slot) ? Get(slot, kManagedHorseJockey) : kJockeyNone; }
int SetManagedHorseJockey(uint32_t slot, uint32_t jockey) { return Set(slot, kManagedHorseJockey, jockey); }

uint32_t ChooseManagedHorseJockey(uint32_t code, uint32_t slot)
{
    const uint16_t race = uint16_t(code);
    // kJockeyNone for a code that is no valid race lets UpdateManagedHorseJockey clear an old
    // booking.
    if (!IsSlot(slot) || !IsRaceCodeValid(race)) return kJockeyNone;
    const uint32_t horse = GetManagedHorseId(slot);
    return IsRaceCodeOverseas(race) ? ChooseJockeyAbroad(race, slot, horse) : ChooseJockeyAtHome(race, horse);
}

void UpdateManagedHorseJockey(uint32_t slot)
{
    if (!IsSlot(slot)) return;
    SetManagedHorseJockey(slot, ChooseManagedHorseJockey(GetRaceHorseNextRace(GetManagedHorseId(slot)), slot));
}

// ---- The week ---------------------------------------------------------------------------------------------

int HasPlayerHorseInG1ThisWeek()
{
    int found = 0;
    ForEachPlayerSlot([&](uint32_t, uint32_t horse) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
        if (!IsRaceCodeValid(next) || !IsRaceCodeThisWeek(next)) return;
        // The index is checked against kRaceCount before it is used to look up the race's grade.
        const uint16_t race = RaceCodeToIndex(next);
        if (race < kRaceCount && IsRaceG1(race)) found = 1;
    });
    return found;
}

// ---- The memo card ---------------------------------------------------------------------------------------

MemoCard* GetManagedHorseMemo(uint32_t slot)
{
    // The fallback to slot 0 gives a usable pointer, which is why the two setters below test
    // IsSlot first: a bad slot would otherwise overwrite slot 0's card.
    return reinterpret_cast<MemoCard*>(ManagedHorseRecord(IsSlot(slot) ? slot : 0) + kManagedHorseMemoOffset);
}

void SetManagedHorseMemo(uint32_t slot, const MemoCard* memo)
{
    if (IsSlot(slot)) CopyMemoCard(GetManagedHorseMemo(slot), memo);
}

void ResetManagedHorseMemo(uint32_t slot)
{
    if (IsSlot(slot)) ResetMemoCard(GetManagedHorseMemo(slot));
}
