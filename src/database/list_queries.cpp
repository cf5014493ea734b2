/*
 * Selects ids from the record tables by flag bits, optional arguments and an optional scoring
 * predicate, and returns how many were taken. Each query sets up a QueryPass, walks an id range,
 * the player's slots or one horse's race history, drops what the filters refuse, hands the rest to
 * the pass and closes it with Finish. Finish ends the caller's list with the none value and
 * publishes the picked id in g_QueryBest under the query's kind, so that entry holds only until
 * the next query of the same kind. Flag bits have a separate meaning in each kind of query.
 */
#include "database/list_queries.h"

#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/random.h"

// Each kind's none value until its first query.
uint16_t g_QueryBest[kQueryKinds] = {10000, 450, 2310, 2400, 400, 222, 98, 238, 0xFFFF, 0xFFFF, 20000};

// The best id starts at none, so a query that accepts nothing, or runs without kQueryPickBest,
// publishes none in Finish instead of keeping an earlier pick.
QueryPass::QueryPass(uint32_t flags, QueryPredicate predicate, uint16_t* list, uint16_t none)
    : pickBest_((flags & kQueryPickBest) != 0), predicate_(predicate), list_(list), none_(none), best_(none)
{
}

void QueryPass::Offer(uint32_t id)
{
    // A predicate both filters and ranks: 0 refuses the id, a higher score makes it a better pick.
    // Without a predicate every offered id is accepted with score 0.
    const uint32_t score = predicate_ ? predicate_(id) : 0;
    if (predicate_ && score == 0) return;
    Accept(id, score);
}

// Takes an id whose score is already settled. The history query calls it directly, because its
// predicate has other parameters than the one Offer runs.
void QueryPass::Accept(uint32_t id, uint32_t score)
{
    // Nothing here limits count_, so the caller's list must have room for every id the query can
    // accept plus the closing none value. A null list only counts.
    if (list_) list_[count_] = uint16_t(id);
    ++count_;
    if (!pickBest_) return;
    // The first accepted id is the best so far whatever its score: a pick among accepted ids
    // never ends with none. After it, equal scores are decided by a coin flip each.
    if (best_ == none_ || score > bestScore_ || (score == bestScore_ && RandomChance(50))) {
        // Ties favour ids accepted later, since each tied newcomer has an even chance of replacing
        // the current one: of three equal scores the first and second end as the pick with 1/4
        // each and the third with 1/2. Ties also draw from the random generator, so a picking
        // query can change later draws.
        best_ = uint16_t(id);
        bestScore_ = score;
    }
}

// Must run once after the last id. It stores the pick even when none was asked for, which
// overwrites the previous pick of that kind with none.
uint32_t QueryPass::Finish(QueryKind kind)
{
    // The terminator sits behind the last id and is not part of the returned count; an empty
    // result is a list holding only the none value.
    if (list_) list_[count_] = none_;
    g_QueryBest[kind] = best_;
    return count_;
}


namespace {

constexpr uint32_t Bit(uint32_t b) { return 1u << b; }
// The mask of bits low..high, both included: Bits(22, 20) is 0x7FFFFF without 0xFFFFF, so
// 0x700000. High 31 is a case of its own because a shift by 32 is undefined.
constexpr uint32_t Bits(uint32_t high, uint32_t low) { return (high == 31 ? 0xFFFFFFFFu : Bit(high + 1) - 1) & ~(Bit(low) - 1); }

// A filter of alternatives: with none of the group's bits given every value passes, else the
// value's own bit must be given.
constexpr bool Admits(uint32_t flags, uint32_t group, uint32_t bit) { return (flags & group) == 0 || (flags & bit) != 0; }

// A query's farm, owner or trainer argument: its none value (or above) matches anything.
constexpr bool Matches(uint32_t wanted, uint32_t none, uint32_t own) { return wanted >= none || wanted == own; }
// The same with the record's own value read only when an argument is given: the weekly turn
// lists every horse of a group many times a week without one.
template <typename Read>
bool MatchesRead(uint32_t wanted, uint32_t none, Read own) { return wanted >= none || wanted == own(); }

// ---- The player's slots ---------------------------------------------------------------------------
//
// The only reads of the slots' horse ids; a free slot names no horse.
uint32_t ManagedSlotHorse(uint32_t slot) { return IsManagedHorseSlotFree(slot) ? kRaceHorseNone : GetManagedHorseId(slot); }
// A free slot gives kFoalCount, one past the last foal id and the value that also closes foal
// lists.
uint32_t FoalSlotYoungHorse(uint32_t slot) { return IsFoalSlotFree(slot) ? kFoalCount : GetFoalSlotFoal(slot); }

// ---- Race horses ---------------------------------------------------------------------------------

constexpr uint32_t kHorseGroupBits = Bits(31, 30);
constexpr uint32_t kHorseKindBits = Bits(29, 23);
constexpr uint32_t kHorseSexBits = Bits(22, 20);
constexpr uint32_t kHorseAgeBits = Bits(19, 17);
constexpr uint32_t kHorseClassBits = Bits(16, 14);

// A run of ids first..end - 1 that is selected only when all bits of its mask are set.
struct HorseGroup {
    uint32_t first, end, mask;
};
// The runs are adjacent and cover 0..9999 without overlap, so an id belongs to exactly one. Bits
// 29 and 28 are needed together for the first run of each half; either alone selects neither. Bits
// 25..23 exist only beside bit 30, so bit 31 with bit 25 selects nothing.
constexpr HorseGroup kHorseGroups[] = {
    {0, 2900, Bit(31) | Bit(29) | Bit(28)}, {2900, 3700, Bit(31) | Bit(27)},        {3700, 4500, Bit(31) | Bit(26)},
    {4500, 8100, Bit(30) | Bit(29) | Bit(28)}, {8100, 8700, Bit(30) | Bit(27)},     {8700, 9300, Bit(30) | Bit(26)},
    {9300, 9350, Bit(30) | Bit(25)},           {9350, 9400, Bit(30) | Bit(24)},     {9400, 10000, Bit(30) | Bit(23)},
};

// The flags with the defaults of the id groups filled in.
uint32_t HorseGroupFlags(uint32_t flags)
{
    // The masks need a half bit and a kind bit at once, so a caller who names only one sort gets
    // all of the other. Bit 27 alone becomes bits 31, 30 and 27 and selects 2900..3699 and
    // 8100..8699.
    if ((flags & kHorseGroupBits) == 0) flags |= kHorseGroupBits;
    if ((flags & kHorseKindBits) == 0) flags |= kHorseKindBits;
    return flags;
}

// Expects flags already completed by HorseGroupFlags; raw flags with only a kind bit would match
// no run. An id outside the table, such as the none id 10000, is refused.
bool IsHorseGroupSelected(uint32_t flags, uint32_t id)
{
    for (const HorseGroup& g : kHorseGroups)
        if (id >= g.first && id < g.end) return (flags & g.mask) == g.mask;
    return false;
}

// The filters of a race horse that holds a record.
bool PassesHorseFilters(uint32_t flags, uint32_t id)
{
    // Only detailed horses are tested for being active; the others pass here whatever the flags
    // say.
    if (IsDetailedHorseId(id) && !(flags & kQueryRetiredToo) && !IsRaceHorseActive(id)) return false;
    if (flags & kHorseSexBits) {
        const uint32_t sex = GetRaceHorseSex(id);
        // Sexes 0, 1, 2 answer to bits 22, 21, 20. The range test comes first, so a larger value
        // is refused and does not select an unrelated bit.
        if (sex > 2 || !(flags & Bit(22 - sex))) return false;
    }
    if (flags & kHorseAgeBits) {
        const uint32_t age = GetRaceHorseAge(id);
        // Three age classes: up to 3 years is bit 19, exactly 4 is bit 18, 5 and older is bit 17.
        if (!(flags & Bit(age <= 3 ? 19 : age == 4 ? 18 : 17))) return false;
    }
    if (flags & kHorseClassBits) {
        const uint32_t c = GetRaceHorseBestGradedClass(id);
        // The class bits are thresholds joined by "or": bit 16 takes class 3, bit 15 class 2 and
        // up, bit 14 class 1 and up. A class 2 horse passes with bit 15 or 14 but not with bit 16
        // alone, and class 0 fails as soon as one of them is given.
        if (!((flags & Bit(16) && c == 3) || (flags & Bit(15) && c >= 2) || (flags & Bit(14) && c >= 1))) return false;
    }
    return true;
}

// ---- Breeding horses --------------------------------------------------------------------------------

constexpr uint32_t kNoFarmLocation = 13;

// The location group bit of a farm's location (bits 31..26 for locations 0..6, 7, 8..10, 11, 12,
// 13); a farm of 98 is at location 13.
uint32_t LocationBit(uint32_t farm)
{
    const uint32_t location = farm < kFarmNone ? GetFarmLocation(farm) : kNoFarmLocation;
    static constexpr uint8_t kBit[] = {31, 31, 31, 31, 31, 31, 31, 30, 29, 29, 29, 28, 27, 26};
    // A location above 13 has no bit and so fails any location filter, but still passes when no
    // location is asked for.
    return location <= kNoFarmLocation ? Bit(kBit[location]) : 0;
}

constexpr uint32_t kBreedingLocationBits = Bits(31, 26);
// Foals leave out bit 26, the no-farm group, because that bit means age 1 in their flags. A foal
// without a farm therefore passes only when no location bit is given.
constexpr uint32_t kFoalLocationBits = Bits(31, 27);

// The location filter of a horse at the farm: the farm is read only when a group is given.
bool AdmitsLocation(uint32_t flags, uint32_t group, uint32_t farm)
{
    // The group mask is applied to the location bit as well. Without it a foal at location 13
    // would match bit 26 given for its age.
    return (flags & group) == 0 || (flags & group & LocationBit(farm)) != 0;
}

// ---- Persons -----------------------------------------------------------------------------------------

constexpr uint32_t kRegionBits = Bits(29, 23);
constexpr uint32_t kPersonSexBits = Bits(22, 21);

// Regions 0, 1, 2 have bits 29, 28, 27, regions 3..5 share bit 26, 6 and 7 have 25 and 24, and
// 8..21 share bit 23. A region above 21 gets 0 and fails any region filter.
uint32_t RegionBit(uint32_t region)
{
    static constexpr uint8_t kBit[] = {29, 28, 27, 26, 26, 26, 25, 24};
    return region < 8 ? Bit(kBit[region]) : region <= 21 ? Bit(23) : 0;
}

bool PassesPerson(uint32_t flags, uint32_t region, uint32_t female)
{
    return Admits(flags, kRegionBits, RegionBit(region)) && Admits(flags, kPersonSexBits, Bit(female ? 21 : 22));
}

// The groups of a kind split at `firstShort`: neither bit 31 nor 30 selects both.
bool IsPersonGroupSelected(uint32_t flags, uint32_t id, uint32_t firstShort)
{
    // Bit 31 stands for ids below firstShort, bit 30 for those from it on.
    return (flags & kHorseGroupBits) == 0 || (flags & Bit(id < firstShort ? 31 : 30));
}

}  // namespace

// ---- Race horses ------------------------------------------------------------------------------------

uint32_t QueryRaceHorsesWhere(uint32_t flags, uint32_t farm, uint32_t owner, uint32_t trainer, QueryPredicate predicate,
                              uint16_t* list)
{
    const uint32_t f = HorseGroupFlags(flags);
    QueryPass pass(flags, predicate, list, kRaceHorseNone);
    for (const HorseGroup& g : kHorseGroups) {
        // Unselected runs are skipped whole, before any of their records is read.
        if ((f & g.mask) != g.mask) continue;
        for (uint32_t id = g.first; id < g.end; ++id) {
            // Every test only reads: the owner's, farm's or trainer's, which leaves few of the ten
            // thousand, goes before the filters (a graded class alone reads three fields).
            if (IsRaceHorseSlotFree(id)) continue;
            if (!MatchesRead(owner, kOwnerNone, [id] { return GetRaceHorseOwner(id); }) ||
                !MatchesRead(farm, kFarmNone, [id] { return GetRaceHorseFarm(id); }) ||
                !MatchesRead(trainer, kTrainerNone, [id] { return GetRaceHorseTrainer(id); }))
                continue;
            if (!PassesHorseFilters(f, id)) continue;
            pass.Offer(id);
        }
    }
    return pass.Finish(kQueryRaceHorses);
}

uint32_t QueryRaceHorses(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    return QueryRaceHorsesWhere(flags, kFarmNone, kOwnerNone, kTrainerNone, predicate, list);
}
uint32_t QueryRaceHorsesOfOwner(uint32_t flags, uint32_t owner, QueryPredicate predicate, uint16_t* list)
{
    return QueryRaceHorsesWhere(flags, kFarmNone, owner, kTrainerNone, predicate, list);
}
uint32_t QueryRaceHorsesOfTrainer(uint32_t flags, uint32_t trainer, QueryPredicate predicate, uint16_t* list)
{
    return QueryRaceHorsesWhere(flags, kFarmNone, kOwnerNone, trainer, predicate, list);
}
uint32_t ListRaceHorses(uint32_t flags, uint16_t* list) { return QueryRaceHorses(flags, nullptr, list); }
uint32_t ListRaceHorsesOfOwner(uint32_t flags, uint32_t owner, uint16_t* list)
{
    return QueryRaceHorsesOfOwner(flags, owner, nullptr, list);
}

uint32_t QueryManagedHorsesWhere(uint32_t flags, uint32_t farm, uint32_t trainer, QueryPredicate predicate, uint16_t* list)
{
    const uint32_t f = HorseGroupFlags(flags);
    QueryPass pass(flags, predicate, list, kRaceHorseNone);
    // Walks the slots and not the ids, so the list comes out in slot order. The result still goes
    // to the pick of the race horse kind, shared with the queries over the whole table.
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t id = ManagedSlotHorse(slot);
        // The ids come from slots, so the group is tested for each horse here, where the table
        // query can skip whole runs.
        if (IsRaceHorseSlotFree(id) || !IsHorseGroupSelected(f, id) || !PassesHorseFilters(f, id)) continue;
        if (!MatchesRead(farm, kFarmNone, [id] { return GetRaceHorseFarm(id); }) ||
            !MatchesRead(trainer, kTrainerNone, [id] { return GetRaceHorseTrainer(id); }))
            continue;
        pass.Offer(id);
    }
    return pass.Finish(kQueryRaceHorses);
}

uint32_t QueryManagedHorses(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    return QueryManagedHorsesWhere(flags, kFarmNone, kTrainerNone, predicate, list);
}
uint32_t ListManagedHorses(uint32_t flags, uint16_t* list) { return QueryManagedHorses(flags, nullptr, list); }
uint32_t ListManagedHorsesOfTrainer(uint32_t flags, uint32_t trainer, uint16_t* list)
{
    return QueryManagedHorsesWhere(flags, kFarmNone, trainer, nullptr, list);
}

uint32_t QueryHorseRaceHistory(uint32_t flags, uint32_t horse, HistoryPredicate predicate, uint16_t* list)
{
    // The pass gets no predicate, as the history predicate needs the place and the year too and is
    // run in the callback. What is listed are race codes, closed by 0xFFFF.
    QueryPass pass(flags, nullptr, list, 0xFFFF);
    const bool thisYear = (flags & Bit(31)) != 0, lastYear = (flags & Bit(30)) != 0;
    WalkHorseHistory(horse, -1, [&](uint32_t h, uint16_t code, uint32_t place, uint32_t yearsAgo) {
        // Bit 31 admits this year's races and bit 30 last year's; both together admit the two
        // years, and neither admits the whole history walked.
        if ((thisYear || lastYear) && !((thisYear && yearsAgo == 0) || (lastYear && yearsAgo == 1))) return 0;
        const uint32_t score = predicate ? predicate(h, code, place, yearsAgo) : 0;
        if (!predicate || score) pass.Accept(code, score);
        return 0;
    });
    return pass.Finish(kQueryRaceHistories);
}

// ---- Breeding horses -------------------------------------------------------------------------------------

uint32_t QueryStallionsWhere(uint32_t flags, uint32_t farm, QueryPredicate predicate, uint16_t* list)
{
    QueryPass pass(flags, predicate, list, kStallionNone);
    for (uint32_t id = 0; id < kStallionCount; ++id) {
        // Stallions retired from stud are left out unless bit 23 is given.
        if (IsStallionSlotFree(id) || (!(flags & Bit(23)) && IsStallionRetiredFromStud(id))) continue;
        const uint32_t own = GetStallionFarm(id);
        if (!AdmitsLocation(flags, kBreedingLocationBits, own) || !Matches(farm, kFarmNone, own)) continue;
        // Bit 25 demands a full book and bit 24 one that is not full. These are demands and not
        // alternatives, so giving both leaves no stallion.
        if (((flags & Bit(25)) && !IsStallionBookFull(id)) || ((flags & Bit(24)) && IsStallionBookFull(id))) continue;
        pass.Offer(id);
    }
    return pass.Finish(kQueryStallions);
}

uint32_t QueryStallions(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    return QueryStallionsWhere(flags, kFarmNone, predicate, list);
}
// Runs with flags 0, so retired stallions are left out and the kind's pick is reset to none. A
// farm of kFarmNone lists the stallions of all farms; those without a farm are reached by location
// bit 26 of the general query.
uint32_t QueryStallionsAtFarm(uint32_t farm, QueryPredicate predicate, uint16_t* list)
{
    return QueryStallionsWhere(0, farm, predicate, list);
}
uint32_t ListStallions(uint32_t flags, uint16_t* list) { return QueryStallions(flags, nullptr, list); }
uint32_t ListStallionsAtFarm(uint32_t flags, uint32_t farm, uint16_t* list) { return QueryStallionsWhere(flags, farm, nullptr, list); }

uint32_t QueryBroodmaresWhere(uint32_t flags, uint32_t farm, QueryPredicate predicate, uint16_t* list)
{
    QueryPass pass(flags, predicate, list, kBroodmareCount);
    for (uint32_t id = 0; id < kBroodmareCount; ++id) {
        if (IsBroodmareSlotFree(id) || (!(flags & Bit(21)) && IsBroodmareRetired(id))) continue;
        const uint32_t own = GetBroodmareFarm(id), pregnancy = GetBroodmarePregnancy(id);
        if (!AdmitsLocation(flags, kBreedingLocationBits, own) || !Matches(farm, kFarmNone, own)) continue;
        // Pregnancy states 0..3 answer to bits 25..22. A higher state passes only while none of
        // these bits is given.
        if (!Admits(flags, Bits(25, 22), pregnancy <= 3 ? Bit(25 - pregnancy) : 0)) continue;
        pass.Offer(id);
    }
    return pass.Finish(kQueryBroodmares);
}

uint32_t QueryBroodmares(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    return QueryBroodmaresWhere(flags, kFarmNone, predicate, list);
}
uint32_t QueryBroodmaresAtFarm(uint32_t farm, QueryPredicate predicate, uint16_t* list)
{
    return QueryBroodmaresWhere(0, farm, predicate, list);
}
uint32_t ListBroodmares(uint32_t flags, uint16_t* list) { return QueryBroodmares(flags, nullptr, list); }
uint32_t ListBroodmaresAtFarm(uint32_t flags, uint32_t farm, uint16_t* list) { return QueryBroodmaresWhere(flags, farm, nullptr, list); }

namespace {

// The caller must have ruled out a free id, since the fields are read at once. Bits 26 and 25 are
// ages 1 and 2, bits 24..22 sexes 0..2; other values pass only when their group is not filtered.
bool PassesFoalFilters(uint32_t flags, uint32_t id, uint32_t farm, uint32_t owner)
{
    const uint32_t own = GetFoalFarm(id), age = GetFoalAge(id), sex = GetFoalSex(id);
    return AdmitsLocation(flags, kFoalLocationBits, own) && Matches(farm, kFarmNone, own) &&
           Matches(owner, kOwnerNone, GetFoalOwner(id)) && Admits(flags, Bits(26, 25), age == 1 ? Bit(26) : age == 2 ? Bit(25) : 0) &&
           Admits(flags, Bits(24, 22), sex <= 2 ? Bit(24 - sex) : 0);
}

}  // namespace

uint32_t QueryFoalsWhere(uint32_t flags, uint32_t farm, uint32_t owner, QueryPredicate predicate, uint16_t* list)
{
    QueryPass pass(flags, predicate, list, kFoalCount);
    for (uint32_t id = 0; id < kFoalCount; ++id)
        if (!IsFoalIdFree(id) && PassesFoalFilters(flags, id, farm, owner)) pass.Offer(id);
    return pass.Finish(kQueryFoals);
}

uint32_t QueryFoals(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    return QueryFoalsWhere(flags, kFarmNone, kOwnerNone, predicate, list);
}
uint32_t QueryFoalsOfOwner(uint32_t flags, uint32_t owner, QueryPredicate predicate, uint16_t* list)
{
    return QueryFoalsWhere(flags, kFarmNone, owner, predicate, list);
}
uint32_t ListFoals(uint32_t flags, uint16_t* list) { return QueryFoals(flags, nullptr, list); }
uint32_t ListFoalsAtFarm(uint32_t flags, uint32_t farm, uint16_t* list) { return QueryFoalsWhere(flags, farm, kOwnerNone, nullptr, list); }
uint32_t ListFoalsOfOwner(uint32_t flags, uint32_t owner, uint16_t* list) { return QueryFoalsOfOwner(flags, owner, nullptr, list); }

uint32_t QueryPlayerFoalsWhere(uint32_t flags, uint32_t farm, QueryPredicate predicate, uint16_t* list)
{
    // Forces the location filter on, so flags 0 means locations 0..6 here and not every location.
    // Further location bits from the caller widen the choice, and a foal without a farm is not
    // listed.
    flags |= Bit(31);
    QueryPass pass(flags, predicate, list, kFoalCount);
    for (uint32_t slot = 0; slot < kFoalSlotCount; ++slot) {
        const uint32_t id = FoalSlotYoungHorse(slot);
        if (!IsFoalIdFree(id) && PassesFoalFilters(flags, id, farm, kOwnerNone)) pass.Offer(id);
    }
    return pass.Finish(kQueryFoals);
}

uint32_t ListPlayerFoals(uint32_t flags, uint16_t* list) { return QueryPlayerFoalsWhere(flags, kFarmNone, nullptr, list); }

uint32_t QueryPedigrees(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    // The flags hold no filter for pedigrees; they only decide whether a best id is picked.
    QueryPass pass(flags, predicate, list, kPedigreeNone);
    for (uint32_t id = 0; id < kPedigreeCount; ++id)
        if (!IsPedigreeFree(id)) pass.Offer(id);
    return pass.Finish(kQueryPedigrees);
}

// ---- Persons and farms -------------------------------------------------------------------------------------

uint32_t QueryJockeys(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    // Bit 20 replaces the split by bits 31 and 30: detailed jockeys are then all considered, and
    // of the short ones only those with a guest licence.
    const bool guests = (flags & Bit(20)) != 0;
    QueryPass pass(flags, predicate, list, kJockeyNone);
    for (uint32_t id = 0; id < kJockeyNone; ++id) {
        const bool detailed = id < kFirstShortJockey;
        if (!guests && !IsPersonGroupSelected(flags, id, kFirstShortJockey)) continue;
        // Bit 19 lets retired jockeys in. It matters for detailed ids only, as short jockeys are
        // never retired.
        if (IsJockeySlotFree(id) || (!(flags & Bit(19)) && IsJockeyRetired(id))) continue;
        if (guests && !detailed && !IsJockeyGuestLicensed(id)) continue;
        if (PassesPerson(flags, GetJockeyRegion(id), IsJockeyFemale(id))) pass.Offer(id);
    }
    return pass.Finish(kQueryJockeys);
}

uint32_t ListJockeys(uint32_t flags, uint16_t* list) { return QueryJockeys(flags, nullptr, list); }

uint32_t QueryTrainers(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    QueryPass pass(flags, predicate, list, kTrainerNone);
    // Trainers have no bits of their own beyond the group, region and sex that persons share.
    for (uint32_t id = 0; id < kTrainerNone; ++id)
        if (IsPersonGroupSelected(flags, id, kFirstShortTrainer) && !IsTrainerSlotFree(id) &&
            PassesPerson(flags, GetTrainerRegion(id), IsTrainerFemale(id)))
            pass.Offer(id);
    return pass.Finish(kQueryTrainers);
}

uint32_t ListTrainers(uint32_t flags, uint16_t* list) { return QueryTrainers(flags, nullptr, list); }

uint32_t QueryFarms(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    QueryPass pass(flags, predicate, list, kFarmNone);
    for (uint32_t id = 0; id < kFarmNone; ++id) {
        if (!IsPersonGroupSelected(flags, id, kFirstShortFarm) || IsFarmSlotFree(id)) continue;
        // Two opposite switches: farms of the owner file appear only with bit 14, while the
        // player's farms appear unless bit 15 is given.
        if ((IsOwnerFileFarmId(id) && !(flags & Bit(14))) || ((flags & Bit(15)) && IsPlayerFarm(id))) continue;
        // Bits 31 and 30 already choose the record group, so the location bits 31..27 are moved
        // down to 29..25: location 8 has bit 29 and is asked for with bit 27. Bit 26 is removed
        // first, or it would land on bit 24 and be taken for a scale.
        if (!Admits(flags, Bits(29, 25), (LocationBit(id) & kBreedingLocationBits & ~Bit(26)) >> 2)) continue;
        const uint32_t scale = GetFarmScale(id), suffix = GetFarmSuffixKind(id);
        // Scales 0..3 answer to bits 24..21.
        if (!Admits(flags, Bits(24, 21), scale <= 3 ? Bit(24 - scale) : 0)) continue;
        // Bit 20 admits kind 1 as bit 19 does, once the suffix test runs.
        const uint32_t suffixBit = suffix == 1 ? Bit(19) | Bit(20) : suffix >= 2 && suffix <= 4 ? Bit(20 - suffix) : 0;
        // Bits 19..16 start the suffix test; bit 20 alone does not and so filters nothing. Bits 20
        // and 18 together admit kinds 1 and 2. Kind 0 and kinds above 4 have no bit and fail once
        // the test runs.
        if ((flags & Bits(19, 16)) && !(flags & suffixBit)) continue;
        pass.Offer(id);
    }
    return pass.Finish(kQueryFarms);
}

uint32_t ListFarms(uint32_t flags, uint16_t* list) { return QueryFarms(flags, nullptr, list); }

uint32_t QueryOwners(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    QueryPass pass(flags, predicate, list, kOwnerNone);
    for (uint32_t id = 0; id < kOwnerNone; ++id) {
        if (!IsPersonGroupSelected(flags, id, kFirstShortOwner) || !IsOwnerSlotUsed(id)) continue;
        // Rival owners of the owner file need bit 16 to appear, whereas bits 18 and 17 take out
        // the player's owner and the player's club, which are otherwise listed.
        if ((IsRivalOwnerFileSlot(id) && !(flags & Bit(16))) || ((flags & Bit(18)) && id == kPlayerOwner) ||
            ((flags & Bit(17)) && id == kPlayerClubOwner))
            continue;
        if (!PassesPerson(flags, GetOwnerRegion(id), IsOwnerFemale(id))) continue;
        // Bit 20 asks for owners without a company name, bit 19 for those with one; both or
        // neither admit all.
        if (!Admits(flags, Bits(20, 19), HasOwnerCompanyName(id) ? Bit(19) : Bit(20))) continue;
        pass.Offer(id);
    }
    return pass.Finish(kQueryOwners);
}

uint32_t ListOwners(uint32_t flags, uint16_t* list) { return QueryOwners(flags, nullptr, list); }
