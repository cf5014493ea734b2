/*
 * Looks for broken rules in the global game world during a simulated run and returns each breach
 * as a line of text, an empty list meaning that none was found. The Run functions at the end
 * gather the single checks and pick them by the current week or month, since many rules hold only
 * at one point of the year. The declared-count check overwrites live counts and puts them back
 * before it returns. Breaches of the purchase reserve are the exception to checking on the spot:
 * they gather in a list between calls until CheckSales takes them.
 */
#include "support/season_checks.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "breeding/foal_inheritance.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/abilities.h"
#include "database/creation_failures.h"
#include "database/foal_slots.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "game/horse_development.h"
#include "game/special_races.h"
#include "support/live_checks.h"

namespace {

// Text beyond 255 characters is cut off, not written past the buffer. The arguments pass through C
// varargs, so each must match its conversion: a std::string, for instance, has to be handed over
// as a const char*.
template <typename... Args>
std::string Format(const char* format, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// Every occurrence of the year, held or not: the declared counts' whole index.
std::vector<uint16_t> EveryOccurrence()
{
    std::vector<uint16_t> codes;
    for (uint32_t w = 0; w < 52; ++w) {
        // The 52 weeks split into 13 periods of four, both counted from 0: w = 30 gives period 7,
        // week 2.
        const uint32_t period = w / 4, week = w % 4;
        for (uint32_t kind = kRaceKindKanto; kind <= kRaceKindLocal; ++kind)
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t number = 0; number < 11; ++number) codes.push_back(SlotRaceCode(kind, period, week, day, number));
        for (uint32_t kind : {kRaceKindAmerican, kRaceKindEuropean})
            for (uint32_t number = 0; number < 15; ++number) codes.push_back(SlotRaceCode(kind, period, week, 0, number));
        codes.push_back(SlotRaceCode(kRaceKindRegional, period, week, 0, 0));
    }
    return codes;
}

// The held races of the year (age 3).
std::vector<uint16_t> YearRaces()
{
    std::vector<uint16_t> list(kYearRaceSlots + 1);
    // The buffer is made at its largest first and then cut to the number of races ListRaces
    // returns.
    list.resize(ListRaces(0, list.data()));
    return list;
}

}  // namespace

namespace {

// Compares the counts kept during play with a fresh recount. The recount overwrites the live
// counts, so they are saved first and restored at the end. Saving and restoring cover every
// occurrence, not just yearRaces, because the recount may touch races that are not held.
std::vector<std::string> CheckDeclaredCountsOf(const std::vector<uint16_t>& yearRaces)
{
    std::vector<std::string> failures;
    // Built on the first call and reused, which holds as long as SlotRaceCode depends on its
    // arguments alone.
    static const std::vector<uint16_t> all = EveryOccurrence();
    std::vector<uint32_t> kept(kRaceOccurrences + 1);
    for (uint16_t code : all) kept[ResultIndex(code)] = GetRaceDeclaredCount(code);
    RecountRaceDeclaredCounts();
    // Every held race, its week passed or not: the occurrence of a passed week counts the horses
    // that plan it for next year, and a count lost there only shows a year later otherwise.
    for (uint16_t code : yearRaces) {
        const uint32_t recounted = GetRaceDeclaredCount(code), held = kept[ResultIndex(code)];
        if (held != recounted)
            failures.push_back(Format("declared count: race 0x%04X (RaceId %u) keeps %u, a recount gives %u", code,
                                      RaceCodeToIndex(code), held, recounted));
    }
    // The run goes on with the counts it kept.
    for (uint16_t code : all) SetRaceDeclaredCount(code, kept[ResultIndex(code)]);
    return failures;
}

std::vector<std::string> CheckYearResultsOf(const std::vector<uint16_t>& yearRaces)
{
    std::vector<std::string> failures;
    for (uint16_t code : yearRaces) {
        // Read the stored count itself: the getter would hide a count below 5.
        const uint8_t* record = GetResultRecord(code, 0);
        // A stored 0 means that there is no result and is passed over. Other values are offset by
        // 4: 1 stands for 5 runners, 14 for 18.
        const uint32_t stored = ReadField(record, kResultRunnerCode), n = stored ? stored + 4 : 0;
        const uint32_t field = GetRaceFieldSize(RaceCodeToIndex(code));
        if (n != 0 && (n < kResultMinRunners || n > field))
            failures.push_back(Format("results: race 0x%04X (RaceId %u) has %u runners, field %u", code, RaceCodeToIndex(code), n, field));
    }
    return failures;
}

}  // namespace

std::vector<std::string> CheckDeclaredCounts() { return CheckDeclaredCountsOf(YearRaces()); }

std::vector<std::string> CheckYearResults() { return CheckYearResultsOf(YearRaces()); }

// Walks the entry slots and checks them against the horses' own data: a horse may stand in one
// slot only, and its next race must be the race of that slot. With afterHooks set, slots left with
// too few runners are faults as well; before that they may still be filling or waiting to be
// cleared.
std::vector<std::string> CheckRaceEntries(bool afterHooks)
{
    std::vector<std::string> failures;
    // Maps each horse to the slot it was last seen in. It is indexed with values read from the
    // places, so kRaceEntryHorseEnd must not exceed kRaceHorseNone.
    std::vector<uint32_t> slotOf(kRaceHorseNone, kRaceEntrySlotNone);
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) {
        uint16_t horses[kRaceEntryPlaces];
        // Read past the capacity on purpose: a runner beyond it is a fault too.
        uint32_t n = 0;
        for (uint32_t place = 0; place < kRaceEntryPlaces; ++place) {
            const uint32_t h = ReadField(g_RaceEntries.Data() + slot * kRaceEntryRecordSize, FieldAt(WordField(0, 2), 2, place));
            // The first value that is no horse ends the slot, so n counts the unbroken run of
            // runners from place 0.
            if (h >= kRaceEntryHorseEnd) break;
            horses[n++] = uint16_t(h);
        }
        const uint32_t capacity = GetRaceEntryCapacity(slot);
        const uint16_t code = GetEntrySlotRaceCode(slot);
        if (n > capacity) failures.push_back(Format("entries: slot %u (race 0x%04X) holds %u runners, room for %u", slot, code, n, capacity));
        // An empty slot passes, and so does one without capacity; only a slot that still holds
        // some runners, but too few, is a fault.
        if (afterHooks && capacity > 0 && n > 0 && n < kResultMinRunners)
            failures.push_back(Format("entries: slot %u (race 0x%04X) keeps %u runners after the hooks", slot, code, n));
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t h = horses[i];
            // This also catches a horse entered twice in one slot, which the message then shows as
            // the same slot number twice.
            if (slotOf[h] != kRaceEntrySlotNone)
                failures.push_back(Format("entries: horse %u is in slots %u and %u", h, slotOf[h], slot));
            slotOf[h] = slot;
            const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
            if (!IsSameRace(next, code))
                failures.push_back(Format("entries: horse %u in slot %u (race 0x%04X) has next race 0x%04X", h, slot, code, next));
        }
    }
    return failures;
}

// Checks plain value ranges that must hold in any week: the money, the entries of the race-right
// lists and every horse's next race.
std::vector<std::string> CheckWorldValues()
{
    std::vector<std::string> failures;
    if (GetMoney() > kMoneyMax) failures.push_back(Format("money: %u", GetMoney()));
    // The five race-right lists: entries 0..8, 9..17, 18..20, 21..38, 39..56.
    constexpr uint32_t kListEnds[kRaceRightLists] = {9, 18, 21, 39, 57};
    uint32_t first = 0;
    for (uint32_t list = 0; list < kRaceRightLists; ++list) {
        // A new set for each list: a horse may stand in several lists, but only once in each.
        // kRaceRightEmpty is both the mark of an empty entry, which may repeat, and the highest
        // value allowed.
        std::set<uint32_t> seen;
        for (uint32_t i = first; i < kListEnds[list]; ++i) {
            const uint32_t h = GetRaceRightEntry(i);
            if (h > kRaceRightEmpty) failures.push_back(Format("race rights: list %u entry %u holds %u", list, i, h));
            if (h < kRaceRightEmpty && !seen.insert(h).second)
                failures.push_back(Format("race rights: list %u holds horse %u twice", list, h));
        }
        first = kListEnds[list];
    }
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        // No race, a special code or a valid code are the three forms accepted. Free horse slots
        // are tested too, so clearing a slot must leave one of these in it.
        if (next != kRaceCodeNone && !IsRaceCodeSpecial(next) && !IsRaceCodeValid(next))
            failures.push_back(Format("next races: horse %u has 0x%04X", h, next));
    }
    return failures;
}

// Checks the condition, fatigue, weight, experience and rest of the horses that have detailed
// records; free slots and inactive horses are passed over.
std::vector<std::string> CheckHorseCare()
{
    std::vector<std::string> failures;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h)) continue;
        const uint32_t condition = GetRaceHorseCondition(h), fatigue = GetRaceHorseFatigue(h);
        // Both weights are made signed before the subtraction, so that a horse below its base
        // weight gives a negative gap: 470 against 480 gives -10 instead of wrapping to a huge
        // number.
        const int32_t gap = int32_t(GetRaceHorseWeight(h)) - int32_t(GetRaceHorseBaseWeight(h));
        if (condition < 55 || condition > 105) failures.push_back(Format("care: horse %u has condition %u", h, condition));
        if (fatigue > 100) failures.push_back(Format("care: horse %u has fatigue %u", h, fatigue));
        if (gap < -int32_t(kRaceHorseMaxWeightGap) || gap > int32_t(kRaceHorseMaxWeightGap))
            failures.push_back(Format("care: horse %u weighs %d kg off its base", h, gap));
        // The level may lag behind the experience, but never exceed it.
        if (GetRaceHorseExperienceLevel(h) > GetRaceHorseExperience(h))
            failures.push_back(Format("care: horse %u has experience level %u above its experience %u", h,
                                      GetRaceHorseExperienceLevel(h), GetRaceHorseExperience(h)));
        // A horse at pasture needs at least one rest week left. One that has not yet entered its
        // stable is exempt.
        if (IsRaceHorseAtPasture(h) && !IsRaceHorseBeforeStableEntry(h) && GetRaceHorseRestWeeks(h) == 0)
            failures.push_back(Format("care: horse %u is at pasture with 0 rest weeks", h));
    }
    return failures;
}

// Checks that no yearling is left without an owner once they have been shared out. It first finds
// who could have taken one, because a yearling nobody could take may rightly stay unowned.
std::vector<std::string> CheckYearlingsShared()
{
    std::vector<std::string> failures;
    // The owners the forced share lists: 0..57 of Kanto and Kansai, not the file slots, the club
    // or the player.
    uint16_t owners[kOwnerNone + 1];
    const uint32_t n = ListOwners(1u << 31 | 1u << 29 | 1u << 28 | 1u << 18 | 1u << 17, owners);
    // Owner 13 is treated as taking greys and whites only. When he is the sole owner listed, an
    // unowned yearling of another colour is therefore no fault.
    const bool onlyGreyOwner = n == 1 && owners[0] == 13;
    uint16_t foals[kFoalCount + 1];
    const uint32_t m = ListFoals(1u << 31 | 1u << 25, foals);
    for (uint32_t i = 0; i < m; ++i) {
        const uint32_t f = foals[i];
        // With no owner listed at all (n == 0) nothing could be shared, and every yearling passes.
        if (GetFoalOwner(f) < kOwnerNone || n == 0 || (onlyGreyOwner && !IsGreyOrWhite(GetFoalCoatColour(f)))) continue;
        failures.push_back(Format("young horses: yearling %u at farm %u has no owner", f, GetFoalFarm(f)));
    }
    return failures;
}

namespace {

// Filled by RecordAutoPurchase at the moment of a purchase and emptied by CheckSales, so each
// breach is reported once, at the next sales check after it.
std::vector<std::string> g_ReserveBreaches;

}  // namespace

// Remembers a purchase that went below the reserve, which could not be seen from the world later,
// once the money has changed again. Leaving exactly the reserve is allowed.
void RecordAutoPurchase(uint32_t moneyLeft, uint32_t reserve)
{
    if (moneyLeft < reserve)
        g_ReserveBreaches.push_back(Format("sales: a purchase on the player's behalf left %u, below the reserve %u", moneyLeft, reserve));
}

// Reports the reserve breaches gathered so far, then checks that horses stand in the sales only
// during the sale weeks, that the player's young horses keep within their limit, and that the
// featured mares exist.
std::vector<std::string> CheckSales()
{
    std::vector<std::string> failures;
    // The swap hands over the gathered breaches and leaves the shared list empty for the next
    // stretch of the run.
    failures.swap(g_ReserveBreaches);
    const uint32_t week = GetCurrentWeekIndex();
    uint32_t perAge[3] = {};
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f)) continue;
        // The age test also keeps the index inside perAge. Age 0 is counted here, but the limit of
        // 20 below applies to ages 1 and 2 alone.
        if (IsFoalOwnedByPlayer(f) && GetFoalAge(f) <= 2) ++perAge[GetFoalAge(f)];
        if (GetFoalOwner(f) != kSaleConsignmentOwner) continue;
        const bool home = IsFoalOnDomesticFarm(f);
        // The sale's owner may hold horses on domestic farms in weeks 17..30 and on the others in
        // weeks 48..50. In week 40 any horse of his is a fault; in week 20 only one abroad is.
        if (home ? week < 17 || week > 30 : week < 48 || week > 50)
            failures.push_back(Format("sales: young horse %u of the sale's owner at farm %u", f, GetFoalFarm(f)));
    }
    for (uint32_t age = 1; age <= 2; ++age)
        if (perAge[age] > 20) failures.push_back(Format("sales: the player holds %u young horses of age %u", perAge[age], age));
    // Broodmares may be consigned in weeks 38 and 39 only.
    if (week < 38 || week > 39)
        for (uint32_t m = 0; m < kBroodmareCount; ++m)
            if (!IsBroodmareSlotFree(m) && IsBroodmareOnSale(m))
                failures.push_back(Format("sales: broodmare %u still consigned", m));
    for (uint32_t k = 0; k < 10; ++k) {
        const uint32_t m = GetMareSaleEntry(k);
        // kBroodmareNone marks an empty entry and is fine. The range is tested before the slot, so
        // IsBroodmareSlotFree gets only numbers below kBroodmareNone.
        if (m != kBroodmareNone && (m > kBroodmareNone || IsBroodmareSlotFree(m)))
            failures.push_back(Format("sales: featured entry %u holds %u, no broodmare", k, m));
    }
    return failures;
}

// Looks for horses still waiting to enter a stable although one of the collected newcomer races
// would admit them.
std::vector<std::string> CheckDebutsAfterNovember()
{
    std::vector<std::string> failures;
    const NewcomerRaces races = CollectNewcomerRaces(9);
    uint16_t horses[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorses(1u << 29 | 1u << 28 | 1u << 19, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        if (!IsRaceHorseBeforeStableEntry(h)) continue;
        // Region 0 keeps its own home value and all other regions share 1.
        const uint32_t home = GetRaceHorseRegion(h) == 0 ? 0 : 1;
        for (uint16_t code : races.codes)
            if (IsDebutRaceOpenTo(code, h, home)) {
                failures.push_back(Format("debuts: horse %u is still before its stable though race 0x%04X admits it", h, code));
                // One open race is enough to prove the fault, so each horse is reported once at
                // most.
                break;
            }
    }
    return failures;
}

// Checks the first spring's crop in full: no mare still in foal, each foal's parents, farm,
// ability record, owner and values, then the totals by region. It must run after the births but
// before the foals are distributed, as it accepts no owner other than the player.
std::vector<std::string> CheckNewCrop()
{
    std::vector<std::string> failures;
    // Pregnancy state 1 is a mare in foal; once the births are done none may remain in it.
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmarePregnancy(m) == 1)
            failures.push_back(Format("births: mare %u at farm %u is still in foal", m, GetBroodmareFarm(m)));
    std::set<uint32_t> abilities;
    uint32_t births = 0, stars[3] = {};
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f) || GetFoalAge(f) != 1) continue;
        ++births;
        auto fault = [&](const char* what) { failures.push_back(Format("births: young horse %u %s", f, what)); };
        const uint32_t sire = GetFoalSire(f), dam = GetFoalDam(f), farm = GetFoalFarm(f), owner = GetFoalOwner(f);
        if (sire >= kStallionCount || IsStallionSlotFree(sire)) fault("has no used sire");
        if (dam >= kBroodmareCount || IsBroodmareSlotFree(dam)) fault("has no used dam");
        // The insert stands first so that every id enters the set, even one whose record turns out
        // to be free. A second foal with the same id then fails the insert.
        if (!abilities.insert(GetFoalAbilityId(f)).second || IsAbilityFree(GetFoalAbilityId(f))) fault("shares or lacks its ability record");
        if (farm != GetBroodmareFarm(dam) || GetFoalBreederFarm(f) != farm) fault("stands or was bred away from its dam's farm");
        if (owner != kOwnerNone && owner != kPlayerOwner) fault("has an owner before the distribution");
        // The player's foal needs both a foal slot and acquisition 1, while an unowned foal must
        // have acquisition 0.
        if (owner == kPlayerOwner && (FindFoalSlot(f) >= kFoalSlotCount || GetFoalAcquisition(f) != 1)) fault("is the player's without a foal slot");
        if (owner == kOwnerNone && GetFoalAcquisition(f) != 0) fault("is unowned but acquired");
        const uint32_t speed = GetFoalSpeed(f), region = FoalFarmArea(f);
        const bool traits = GetFoalHealth(f) <= 3 && GetFoalHealth2(f) <= 3 && GetFoalFlexibility(f) <= 3 && GetFoalFlexibility2(f) <= 3 &&
                            GetFoalGuts(f) <= 3 && GetFoalGuts2(f) <= 3 && GetFoalTemperament(f) <= 3 && GetFoalTemperament2(f) <= 3 &&
                            GetFoalGrowthType(f) <= 3 && GetFoalGrowthTrait(f) <= 3 && GetFoalSurfaceAptitude(f) <= 2;
        // Besides the ranges, this holds what must be true of a newborn: no experience and no
        // purchase price yet.
        const bool values = speed >= 1 && speed <= 100 && GetFoalStamina(f) <= 100 && GetFoalGrowthReserve(f) >= 30 &&
                            GetFoalGrowthReserve(f) <= 100 && GetFoalReputation(f) <= 100 && GetFoalDevelopment(f) <= 100 &&
                            GetFoalExperience(f) == 0 && GetFoalPurchasePrice(f) == 0 && GetFoalHeadVariant(f) < 15 &&
                            GetFoalBodySize(f) <= 2 && GetFoalBodyLength(f) <= 2 && GetFoalQuirk1(f) != 1 && GetFoalQuirk2(f) != 1 &&
                            GetFoalQuirk3(f) != 1 && GetFoalCoatColour(f) <= 9 && GetFoalFaceMarking(f) <= 20;
        if (!traits || !values) fault("has a field out of range");
        // Region 0 has lower bounds than the others. A foal of speed 76 breaks the cap of 75
        // there, while elsewhere it is within the cap of 79 and counts as a star, being at least
        // 74.
        const uint32_t cap = region == 0 ? 75 : 79, star = region == 0 ? 69 : 74;
        // The player's own foals in region 0 are left out of both the speed cap and the star
        // count. Their fields have been checked by now and they are included in births.
        if (region == 0 && owner == kPlayerOwner) continue;
        if (speed > cap) failures.push_back(Format("births: young horse %u of region %u has speed %u", f, region, speed));
        if (speed >= star) ++stars[region];
    }
    // Each region must have produced a minimum of stars: 6 in region 0 and 8 in each of the other
    // two.
    for (uint32_t region = 0; region < 3; ++region)
        if (stars[region] < (region == 0 ? 6u : 8u)) failures.push_back(Format("births: region %u has %u stars", region, stars[region]));
    // The season's mating counters must be back at 0 by the time of the births.
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (GetStallionMatingsThisSeason(s) != 0) failures.push_back(Format("births: stallion %u keeps %u matings", s, GetStallionMatingsThisSeason(s)));
    if (births < 1000 || births > 1300) failures.push_back(Format("births: %u young horses of age 1", births));
    if (GetCreationFailures(kBirthDropped)) failures.push_back(Format("births: %u dropped", GetCreationFailures(kBirthDropped)));
    return failures;
}

// Checks that every listed mare of up to 16 years has been mated, apart from those on the player's
// farm, which are not held to this rule.
std::vector<std::string> CheckMaresBooked()
{
    std::vector<std::string> failures;
    uint16_t mares[kBroodmareCount + 1];
    const uint32_t n = ListBroodmares(1u << 31, mares);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t m = mares[i];
        // State 3 is a mating still to be confirmed, the state wanted here.
        // CheckMatingSeasonClosed, run later in the year, expects it to be gone again.
        if (GetBroodmareAge(m) > 16 || IsBroodmareOnPlayerFarm(m) || GetBroodmarePregnancy(m) == 3) continue;
        failures.push_back(Format("matings: mare %u at farm %u is in state %u", m, GetBroodmareFarm(m), GetBroodmarePregnancy(m)));
    }
    return failures;
}

// Checks that the matings have been settled. Mares in foal are in state 1; those in state 0 or 2
// must have no mate left; state 3 may remain at two farms only. The mares in foal are counted by
// area and held against the quotas, 700 at home and 250 in each region abroad.
std::vector<std::string> CheckMatingSeasonClosed()
{
    std::vector<std::string> failures;
    // refused keeps the first mare left open who could have conceived, as the example for the
    // message; kBroodmareCount means that none was found.
    uint32_t inFoal[3] = {}, refused = kBroodmareCount;
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m)) continue;
        const uint32_t state = GetBroodmarePregnancy(m), farm = GetBroodmareFarm(m), mate = GetBroodmareMate(m);
        // 香港 and 豪州 have no quota: their mares wait unconfirmed.
        if (state == 3 && farm != 96 && farm != 97) failures.push_back(Format("conception: mare %u at farm %u is still unconfirmed", m, farm));
        if ((state == 0 || state == 2) && mate != kStallionNone)
            failures.push_back(Format("conception: mare %u in state %u keeps mate %u", m, state, mate));
        // Areas above 2 are counted with area 2, which keeps the index inside inFoal.
        if (state == 1 && farm < kFarmNone) ++inFoal[std::min(BroodmareFarmArea(m), 2u)];
        const bool couldConceive = IsBroodmareOnDomesticFarm(m) && !IsBroodmareOnPlayerFarm(m) && !IsBroodmareRetired(m) && GetBroodmareAge(m) <= 16;
        if (state == 2 && couldConceive && refused == kBroodmareCount) refused = m;
    }
    if (inFoal[0] > 700) failures.push_back(Format("conception: %u mares in foal at home", inFoal[0]));
    // Falling short of the quota is a fault only if a suitable mare was turned down. With 690 in
    // foal and one such mare open it is reported; with 690 and none open, or with exactly 700, it
    // passes.
    if (inFoal[0] < 700 && refused < kBroodmareCount)
        failures.push_back(Format("conception: %u mares in foal at home though mare %u was left open", inFoal[0], refused));
    for (uint32_t region : {1u, 2u})
        if (inFoal[region] > 250) failures.push_back(Format("conception: %u mares in foal in region %u", inFoal[region], region));
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsStallionBookFull(s)) failures.push_back(Format("conception: stallion %u keeps a full book", s));
    return failures;
}

// Judges a later crop by its size alone, with the same limits as CheckNewCrop: 1000 to 1300 foals
// of age 1, both ends included.
std::vector<std::string> CheckLaterBirths()
{
    uint32_t births = 0;
    for (uint32_t f = 0; f < kFoalCount; ++f) births += !IsFoalIdFree(f) && GetFoalAge(f) == 1;
    if (births >= 1000 && births <= 1300) return {};
    return {Format("births: %u young horses of age 1 in year %u", births, GetGameYearCounter())};
}

// Checks the runners of the two vote races, and of no other slot, against the list of selected
// entrants.
std::vector<std::string> CheckVotedRunners()
{
    std::vector<std::string> failures;
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) {
        const uint16_t code = GetEntrySlotRaceCode(slot);
        if (!IsSameRace(code, kFanVoteRaceA) && !IsSameRace(code, kFanVoteRaceB)) continue;
        // Only the places within the capacity are read here; runners beyond it are left to
        // CheckRaceEntries.
        for (uint32_t place = 0; place < GetRaceEntryCapacity(slot); ++place) {
            const uint32_t h = GetRaceEntryHorse(slot, place);
            if (h >= kRaceEntryHorseEnd) break;
            if (!IsSelectedEntrant(h)) failures.push_back(Format("votes: horse %u runs in race 0x%04X without a vote", h, code));
        }
    }
    return failures;
}

namespace {

// Compares without the age part of the horse's race code, so race must be given without an age
// too. A horse with no valid next race plans nothing.
bool PlansRace(uint32_t h, uint16_t race)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
    return IsRaceCodeValid(next) && ClearRaceCodeAge(next) == race;
}

// Counts the horses planning the race from first to last, both ends included; free slots and
// retired horses do not count.
uint32_t CountPlanning(uint32_t first, uint32_t last, uint16_t race)
{
    uint32_t n = 0;
    for (uint32_t h = first; h <= last; ++h) n += !IsRaceHorseSlotFree(h) && !IsRaceHorseRetired(h) && PlansRace(h, race);
    return n;
}

}  // namespace

// Works out afresh which horses of the range, last included, can be invited: at least 5 years old,
// in the stable, and able to run 1800. Dirt horses come first, by earnings; turf horses only fill
// up to 20. With 15 dirt and 30 turf horses the result is the 15 and the 5 richest of turf; with
// 25 dirt horses it is their richest 20.
std::vector<uint16_t> InvitationPlaces(uint32_t first, uint32_t last)
{
    std::vector<uint16_t> dirt, turf;  // place 0 the stable; surface 0 turf
    for (uint32_t h = first; h <= last; ++h) {
        // Best distance and spread are added: 1600 with a spread of 200 just qualifies, 1600 with
        // 100 does not.
        if (IsRaceHorseSlotFree(h) || IsRaceHorseRetired(h) || GetRaceHorseAge(h) < 5 || GetRaceHorsePlace(h) != 0 ||
            GetRaceHorseBestDistance(h) + GetRaceHorseDistanceSpread(h) < 1800)
            continue;
        (GetRaceHorseSurfaceAptitude(h) == 0 ? turf : dirt).push_back(uint16_t(h));
    }
    auto richest = [](uint16_t a, uint16_t b) { return GetRaceHorseTotalEarnings(a) > GetRaceHorseTotalEarnings(b); };
    // The stable sort leaves horses of equal earnings in the order of their numbers. This decides
    // who gets the last place, so an unstable sort could name a different horse.
    std::stable_sort(dirt.begin(), dirt.end(), richest);
    std::stable_sort(turf.begin(), turf.end(), richest);
    if (dirt.size() < 20) dirt.insert(dirt.end(), turf.begin(), turf.end());
    if (dirt.size() > 20) dirt.resize(20);
    return dirt;
}

// Checks how many horses of each group plan the invitation race, and that those of the two invited
// groups come from the places InvitationPlaces finds. The places follow from present earnings and
// whereabouts, so the check belongs in the week of the invitations, before later races shift them.
std::vector<std::string> CheckPointsInvitation()
{
    std::vector<std::string> failures;
    struct Group {
        uint32_t first, last, least, most;
    };
    // Each row holds the first and last horse, then the fewest and the most planners allowed. The
    // group starting at 0 has no places to be drawn from, so only its count is checked.
    static constexpr Group kGroups[] = {{0, 2899, 0, 1}, {3700, 4499, 6, 8}, {2900, 3699, 5, 7}};
    for (const Group& g : kGroups) {
        const uint32_t n = CountPlanning(g.first, g.last, kPointsInviteRace);
        uint32_t least = g.least;
        if (g.first > 0) {
            // The invitees are drawn from the group's 20 places; one of 9 or 10 among them is
            // given the race but can plan none (a race code holds the ages 3..8 only).
            const std::vector<uint16_t> places = InvitationPlaces(g.first, g.last);
            uint32_t tooOld = 0;
            for (uint16_t h : places) tooOld += GetRaceHorseAge(h) > 8;
            least = std::min<uint32_t>(least, uint32_t(places.size()));
            // Every horse too old to plan lowers the minimum by one, down to 0 at most; without
            // the inner min the unsigned value would wrap. With a least of 6 and 2 such horses, 4
            // suffice; with just 3 places, one of them too old, 2 do.
            least -= std::min(least, tooOld);
            for (uint32_t h = g.first; h <= g.last; ++h)
                if (!IsRaceHorseSlotFree(h) && !IsRaceHorseRetired(h) && PlansRace(h, kPointsInviteRace) &&
                    std::find(places.begin(), places.end(), h) == places.end())
                    failures.push_back(Format("invitation: horse %u plans race 0x%04X but is none of its group's 20 places", h, kPointsInviteRace));
        }
        if (n < least || n > g.most)
            failures.push_back(Format("invitation: %u horses of %u..%u plan race 0x%04X", n, g.first, g.last, kPointsInviteRace));
    }
    return failures;
}

// Checks the list of entrants against the horses' plans in both directions. IsSelectedEntrant is
// not told which race is meant, so the call must come while the list is that of the race given.
std::vector<std::string> CheckSpecialEntrants(uint16_t race)
{
    std::vector<std::string> failures;
    const bool vote = race == kFanVoteRaceA || race == kFanVoteRaceB;
    uint32_t listed = 0;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h) || IsRaceHorseRetired(h)) continue;
        const bool inList = race == kInternationalDirtRace ? IsSelectedEntrantB(h) : IsSelectedEntrant(h);
        listed += inList;
        // A vote's entrant may keep an earlier G1 it planned; an invitee plans its race unless it
        // is at pasture, where no race can be planned. The Saturday race's fillers may take a
        // Sunday invitee, which then plans the Saturday race.
        const bool saturdayInstead = race == kInternationalRace && IsSelectedEntrantB(h) && PlansRace(h, kInternationalDirtRace);
        if (inList && !vote && !PlansRace(h, race) && !saturdayInstead && !IsRaceHorseAtPasture(h))
            failures.push_back(Format("entrants: horse %u is invited to race 0x%04X but plans 0x%04X", h, race, GetRaceHorseNextRace(h)));
        // The reverse direction is tested for votes alone, and only for horses below 2900.
        if (!inList && vote && h < 2900 && PlansRace(h, race))
            failures.push_back(Format("entrants: horse %u plans race 0x%04X without a vote", h, race));
    }
    // An empty list would pass every test above, so it is reported on its own.
    if (listed == 0) failures.push_back(Format("entrants: nobody is listed for race 0x%04X", race));
    return failures;
}

namespace {

// The invitations', votes' and voted runners' checks of the week.
std::vector<std::string> SpecialWeekChecks()
{
    switch (GetCurrentWeekIndex()) {
    case 8: return CheckPointsInvitation();
    case 23: return CheckSpecialEntrants(kFanVoteRaceA);
    case 49: return CheckSpecialEntrants(kFanVoteRaceB);
    case 45: {
        std::vector<std::string> failures = CheckSpecialEntrants(kInternationalRace);
        const std::vector<std::string> saturday = CheckSpecialEntrants(kInternationalDirtRace);
        failures.insert(failures.end(), saturday.begin(), saturday.end());
        return failures;
    }
    // Two weeks after the vote checks of weeks 23 and 49, the actual runners are compared with the
    // votes.
    case 25:
    case 51: return CheckVotedRunners();
    default: return {};
    }
}

// The checks of the scope as failures of a run.
std::vector<std::string> LiveCheckFailures(CheckScope scope = CheckScope::Live)
{
    std::vector<std::string> failures;
    for (const LiveFault& f : RunWorldChecks(scope)) failures.push_back(f.Text());
    return failures;
}

}  // namespace

// Runs the checks due in the current week and joins their findings. Most weeks have none, and the
// result is then empty.
std::vector<std::string> RunWeeklyTurnChecks()
{
    std::vector<std::string> failures = SpecialWeekChecks();
    // Weeks after the year's main steps: the births, the matings, the summer, the two sales and
    // the last weeks of the year.
    // The first spring's births in full; each later spring's crop by its size (the conception
    // checks and the year change's promotions keep it as large as the first).
    if (GetCurrentWeekIndex() == 14) {
        const std::vector<std::string> crop = GetGameYearCounter() == 0 ? CheckNewCrop() : CheckLaterBirths();
        failures.insert(failures.end(), crop.begin(), crop.end());
    }
    if (GetCurrentWeekIndex() == 26) {
        const std::vector<std::string> season = CheckMatingSeasonClosed();
        failures.insert(failures.end(), season.begin(), season.end());
    }
    switch (GetCurrentWeekIndex()) {
    case 14:
    case 18:
    case 26:
    case 31:
    case 40:
    case 51: {
        const std::vector<std::string> live = LiveCheckFailures();
        failures.insert(failures.end(), live.begin(), live.end());
        // Each of these weeks is the first after a sale period in CheckSales ends (30, 39 and 50),
        // so anything left over from the sale shows at once.
        if (GetCurrentWeekIndex() == 31 || GetCurrentWeekIndex() == 40 || GetCurrentWeekIndex() == 51) {
            const std::vector<std::string> sales = CheckSales();
            failures.insert(failures.end(), sales.begin(), sales.end());
        }
        break;
    }
    default: break;
    }
    return failures;
}

std::vector<std::string> RunYearEndChecks() { return LiveCheckFailures(CheckScope::YearEnd); }

// Runs the five general checks in any week, and two more in the single week where their rule
// applies. Those two need afterHooks, because they judge the outcome of steps that are not done
// before the hooks have run.
std::vector<std::string> RunSeasonChecks(bool afterHooks)
{
    std::vector<std::string> failures;
    // The year's held races, listed once for both checks that read them: the list follows the
    // opening table alone, which neither check changes.
    const std::vector<uint16_t> yearRaces = YearRaces();
    // A braced list is evaluated from left to right, so the declared counts have been restored
    // before the other checks read the world.
    for (auto&& found : {CheckDeclaredCountsOf(yearRaces), CheckRaceEntries(afterHooks), CheckYearResultsOf(yearRaces),
                         CheckWorldValues(), CheckHorseCare()})
        failures.insert(failures.end(), found.begin(), found.end());
    if (afterHooks && GetCurrentWeekIndex() == 35) {
        const std::vector<std::string> found = CheckYearlingsShared();
        failures.insert(failures.end(), found.begin(), found.end());
    }
    if (afterHooks && GetCurrentWeekIndex() == 17) {
        const std::vector<std::string> found = CheckMaresBooked();
        failures.insert(failures.end(), found.begin(), found.end());
    }
    return failures;
}

// Runs the debut check when the month value is 10; in other months the empty result looks the same
// as a check that found nothing.
std::vector<std::string> RunMonthEndChecks()
{
    if (GetCurrentMonth() != 10) return {};
    return CheckDebutsAfterNovember();
}
