/*
 * Ranks one race's run of entry candidates anew by rewriting the priority bits of their keys and
 * sorting the run again. OrderRaceEntrants picks orderings by race code; each works through
 * Reorder, which measures the run, applies a rule to each candidate and then sorts. Class and slot
 * bits are left alone, so a run keeps its length and place, and a second ordering can start at the
 * same position and build on the priorities the first one wrote.
 */
#include "game/entry_orderings.h"

#include "database/calendar.h"
#include "database/merge_sorter.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "framework/utility.h"
#include "game/entry_candidates.h"

namespace {

constexpr uint32_t kRegionalDomesticPlaces = 4;
constexpr uint16_t kThreeForeignBredClassic = 0xAA68;

// The length of the slot's run from ids[0].
uint32_t RunLength(uint32_t slot, const uint16_t* ids, const uint32_t* keys)
{
    // The id is tested before the key: in EntryCandidates the ids have one element more than the
    // keys, so there is no key at the end mark.
    uint32_t n = 0;
    while (ids[n] < kRaceHorseNone && EntryKeySlot(keys[n]) == slot) ++n;
    return n;
}

void SortRun(uint16_t* ids, uint32_t* keys, uint32_t n)
{
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, ids, nullptr, n, 0, CompareUnsigned);
}

// The class earnings as they count on the race's date (a date before today's is next year's).
uint32_t ClassEarningsAtRace(uint32_t horse, uint16_t code)
{
    const uint32_t week = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
    return GetRaceHorseClassEarningsAt(horse, IsRaceCodeBeforeNow(code) ? 1 : 0, week);
}

// The priority of a horse ranked by its form: the right and its recent graded prizes, or its
// class earnings.
uint32_t FormPriority(uint32_t horse, uint16_t code, bool inForm)
{
    // The right is bit 19, above the value bits: an in-form horse without any credit has 0x80000
    // and still ranks above the highest class earnings, 0x7FFFF.
    if (inForm) return kEntryPriorityRight | EntryPriorityValue(GetRaceHorseRecentGradedCredit(horse, code));
    const uint32_t earnings = ClassEarningsAtRace(horse, code);
    // No earnings count as 1, because priority 0 would mean no place.
    return EntryPriorityValue(earnings > 0 ? earnings : 1);
}

// The rule sees the whole run in its old order before the sort, so a rule that counts horses
// counts them by their previous ranking.
template <typename Rule>
void Reorder(uint32_t slot, uint16_t* ids, uint32_t* keys, Rule rule)
{
    const uint32_t n = RunLength(slot, ids, keys);
    for (uint32_t i = 0; i < n; ++i) rule(i, ids[i], keys[i]);
    SortRun(ids, keys, n);
}

void OrderForeignBred(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys, uint32_t allowed,
                      int (*qualifies)(uint16_t, uint32_t))
{
    uint32_t qualified = 0;
    Reorder(slot, ids, keys, [&](uint32_t, uint32_t h, uint32_t& key) {
        if (!IsForeignBredDomesticHorse(h)) return;
        if (qualifies(code, h) && qualified < allowed)
            ++qualified;
        else
            key = WithEntryPriority(key, 0);
    });
}

}  // namespace

void OrderRegionalRaceEntrants(uint32_t slot, uint16_t, uint16_t* ids, uint32_t* keys)
{
    uint32_t domestic = 0;
    Reorder(slot, ids, keys, [&](uint32_t, uint32_t h, uint32_t& key) {
        // The count rises only for domestic horses; the others neither use up a place nor lose
        // their priority.
        if (IsDomesticHorseId(h) && ++domestic > kRegionalDomesticPlaces) key = WithEntryPriority(key, 0);
    });
}

void OrderOlderG1Entrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys)
{
    Reorder(slot, ids, keys, [&](uint32_t, uint32_t h, uint32_t& key) {
        if (EntryKeyPriority(key) == kEntryPriorityFirst) return;
        const bool inForm = IsRaceHorseOlderG1Winner(h) || IsLastGradedWinWithinYear(h, code);
        key = WithEntryPriority(key, FormPriority(h, code, inForm));
    });
}

void OrderDirtG1Entrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys)
{
    Reorder(slot, ids, keys, [&](uint32_t, uint32_t h, uint32_t& key) {
        if (EntryKeyPriority(key) == kEntryPriorityFirst) return;
        const bool inForm = HasOlderG1Win(h) || IsLastGradedWinWithinYear(h, code);
        key = WithEntryPriority(key, FormPriority(h, code, inForm));
    });
}

void OrderJapanCupEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys)
{
    Reorder(slot, ids, keys, [&](uint32_t, uint32_t h, uint32_t& key) {
        // The first priority has bit 19 set too, so unlike in the G1 orderings above it is ranked
        // again here. A horse not in form loses the right.
        if (!(key & kEntryPriorityRight)) return;
        const bool inForm = IsRaceHorseGradedWinner(h) || HasRecentOlderG1Place(h, code);
        key = WithEntryPriority(key, FormPriority(h, code, inForm));
    });
}

void OrderTennoShoEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys)
{
    OrderForeignBred(slot, code, ids, keys, 2, IsForeignBredQualifiedForPairedRace);
}

void OrderClassicEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys)
{
    const uint32_t allowed = ClearRaceCodeAge(code) == kThreeForeignBredClassic ? 3 : 2;
    OrderForeignBred(slot, code, ids, keys, allowed, IsForeignBredQualifiedForClassic);
}

void OrderRaceEntrants(uint32_t slot, uint16_t code, uint16_t* ids, uint32_t* keys)
{
    const uint16_t c = ClearRaceCodeAge(code);
    if (IsRaceCodeRegional(c))
        OrderRegionalRaceEntrants(slot, c, ids, keys);
    else if (IsOlderG1Race(c))
        OrderOlderG1Entrants(slot, c, ids, keys);
    else if (IsDirtG1Race(c))
        OrderDirtG1Entrants(slot, c, ids, keys);
    else if (IsGradedWinnersCupRace(c))
        OrderJapanCupEntrants(slot, c, ids, keys);
    // Not part of the chain above: a race can take both. The foreign-bred limit must come second,
    // since it counts in the new order and FormPriority, at least 1, would overwrite its zeros.
    if (IsPairedOlderRace(c))
        OrderTennoShoEntrants(slot, c, ids, keys);
    else if (IsClassicRace(c))
        OrderClassicEntrants(slot, c, ids, keys);
}
