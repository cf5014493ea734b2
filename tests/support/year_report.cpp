/*
 * Measures a simulated year by comparing two snapshots of the horse tables, then words the result
 * for one year or for a whole run. A caller keeps the census from WorldCensus::Take, lets the year
 * pass and hands it to ReportYear, which takes the second census itself and reads the live tables
 * for the rest. ReportYear leaves the figures and the hash at their defaults; the figures come
 * from TakeYearFigures, which reads the tables at its own moment. The two describing functions
 * work from finished reports and read no horse table, so they can run later.
 */
#include "support/year_report.h"

#include <algorithm>
#include <cstdio>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "support/first_season.h"
#include "support/stud_checks.h"

namespace {

// Region 0 Japan, 1 America, 2 Europe of a farm: the two foreign groups of detailed farms, and
// the short farms abroad counted with America.
uint32_t FarmRegion(uint32_t farm)
{
    // A nonzero area is the region itself. Area 0 is shared by domestic and short foreign farms,
    // so the id decides there: foreign gives 1, otherwise 0. ReportYear indexes births[3] with the
    // result, so an area has to stay below 3.
    const uint32_t area = FarmIdArea(farm);
    return area ? area : IsForeignFarmId(farm) ? 1 : 0;
}

// The bounds are exclusive: 2899 gives 0, 2900 gives 1, 4500 gives 2 and 9400 gives 3. The result
// indexes promotions and atTen, whose printed labels in DescribeYear repeat these limits and must
// change with them.
uint32_t HorseRange(uint32_t id) { return id < 2900 ? 0 : id < 4500 ? 1 : id < 9400 ? 2 : 3; }


template <typename Used>
uint32_t CountUsed(uint32_t n, Used used)
{
    uint32_t c = 0;
    for (uint32_t id = 0; id < n; ++id) c += used(id) ? 1 : 0;
    return c;
}

// The mean of what `value` gives for the ids `counted` keeps, 0 when it keeps none.
template <typename Counted, typename Value>
double MeanOver(uint32_t n, Counted counted, Value value)
{
    double sum = 0;
    uint32_t count = 0;
    for (uint32_t id = 0; id < n; ++id)
        if (counted(id)) sum += double(value(id)), ++count;
    // The guard avoids dividing by zero, so a mean of 0 can also mean that nothing was counted.
    return count ? sum / count : 0;
}

// The owner number that marks a young horse as consigned to a sale.
constexpr uint32_t kSaleConsignedOwner = 58;

}  // namespace

YearFigures TakeYearFigures()
{
    YearFigures f;
    const auto riding = [](uint32_t j) { return !IsJockeyRetired(j); };
    f.jockeyAge = MeanOver(kJockeyCount, riding, GetJockeyAge);
    // Dividing by 3.0 keeps the fraction: a sum of 200 gives 66.67, not 66.
    f.jockeyRiding = MeanOver(kJockeyCount, riding, [](uint32_t j) { return GetJockeyAbilitySum(j) / 3.0; });
    f.trainerSkill = MeanOver(kTrainerCount, [](uint32_t t) { return !IsTrainerSlotFree(t); }, [](uint32_t t) {
        double sum = 0;
        for (uint32_t k = 0; k < kTrainerSkills; ++k) sum += GetTrainerSkillLevel(t, k);
        return sum / kTrainerSkills;
    });
    // Free slots are tested first, so the stud status and region are read only for slots in use.
    f.feeLevel = MeanOver(kStallionCount, [](uint32_t s) {
        return !IsStallionSlotFree(s) && !IsStallionRetiredFromStud(s) && GetStallionRegion(s) == 0;
    }, GetStallionFeeLevel);
    f.cropValue = MeanOver(kFoalCount, [](uint32_t y) {
        return !IsFoalIdFree(y) && GetFoalAge(y) == 1 && IsDomesticFarmId(GetFoalFarm(y));
    }, GetFoalValue);
    uint32_t run = 0, favourites = 0;
    for (const HeldRace& held : ListHeldRaces()) {
        // A race without a first place has no winner to judge. Skipping it keeps it out of the
        // divisor too, so the favourites' share is over the races actually run.
        if (IsResultEmpty(held.code, 0)) continue;
        ++run;
        // Popularity ranks count from 0, so 0 in first place means the favourite won. With 3 such
        // wins in 10 races the share is 0.3, printed later as 30.0 %.
        favourites += GetResultPopularity(held.code, 0, 0) == 0;
    }
    f.unfilled = ListUnfilledRaces(0);
    f.racesWithoutField = uint32_t(f.unfilled.size());
    f.favouriteWins = run ? double(favourites) / run : 0;
    // DescribeYear and DescribeTableTrends print the figures only when this is set, which tells
    // real zeros from figures that were not gathered.
    f.taken = true;
    return f;
}

uint32_t CountConsignedYoungHorses(bool abroad)
{
    uint32_t n = 0;
    // Comparing the region test with the flag lets one loop serve both sales. A short farm abroad
    // has region 1 and so counts as abroad.
    for (uint32_t y = 0; y < kFoalCount; ++y)
        if (!IsFoalIdFree(y) && GetFoalOwner(y) == kSaleConsignedOwner && (FarmRegion(GetFoalFarm(y)) != 0) == abroad) ++n;
    return n;
}

WorldCensus WorldCensus::Take()
{
    WorldCensus c;
    // Free slots keep kAbilityNone, so a slot that was emptied or filled between two censuses
    // differs in this list.
    c.raceHorseAbilities.assign(kRaceHorseNone, kAbilityNone);
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        // The bit means active, not merely used: a retired horse still in its slot has a clear bit
        // but a recorded ability.
        c.raceHorses[h] = IsRaceHorseActive(h);
        c.raceHorseAbilities[h] = uint16_t(GetRaceHorseAbilityId(h));
    }
    for (uint32_t f = 0; f < kFoalCount; ++f) c.foals[f] = !IsFoalIdFree(f);
    for (uint32_t s = 0; s < kStallionCount; ++s) c.stallions[s] = !IsStallionSlotFree(s);
    for (uint32_t m = 0; m < kBroodmareCount; ++m) c.mares[m] = !IsBroodmareSlotFree(m);
    for (uint32_t k = 0; k < kCreationFailureKinds; ++k) c.failures[k] = GetCreationFailures(CreationFailure(k));
    return c;
}

// The earlier census must come from Take, because a default-constructed one has an empty ability
// list that the race horse loop would index past its end.
YearReport ReportYear(const WorldCensus& before, uint32_t year)
{
    const WorldCensus now = WorldCensus::Take();
    YearReport r;
    r.year = year;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (now.foals[f] && !before.foals[f]) ++r.births[FarmRegion(GetFoalFarm(f))];
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        const bool used = !IsRaceHorseSlotFree(h);
        // A horse that left and a new one that took its id within the year count both.
        const bool another = before.raceHorseAbilities[h] != now.raceHorseAbilities[h];
        // If id 3000 is active in both censuses but its ability record went from 120 to 340, one
        // promotion in range 1 and one retirement are counted.
        if (now.raceHorses[h] && (!before.raceHorses[h] || another)) ++r.promotions[HorseRange(h)];
        if (before.raceHorses[h] && (!now.raceHorses[h] || another)) ++r.retirements;
        // This covers retired horses still holding a slot as well as active ones. A race horse
        // with kStallionNone has no recorded sire and is not dangling.
        if (used && GetRaceHorseSire(h) != kStallionNone && !IsUsedStallion(GetRaceHorseSire(h))) ++r.danglingSires;
        if (!now.raceHorses[h]) continue;
        const uint32_t owner = GetRaceHorseOwner(h);
        // The range test comes first so that an id of kOwnerNone or above is never looked up as a
        // slot.
        if (owner >= kOwnerNone || !IsOwnerSlotUsed(owner)) ++r.ownerless;
        if (GetRaceHorseAge(h) == 10) ++r.atTen[HorseRange(h)];
    }
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (now.foals[f] && !IsUsedStallion(GetFoalSire(f))) ++r.danglingSires;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (!now.stallions[s]) continue;
        r.newStallions += before.stallions[s] ? 0 : 1;
        // The first index is 0 for active and 1 for retired. Regions above 2 are folded into the
        // last column, which keeps the index inside the array.
        ++r.stallions[IsStallionRetiredFromStud(s) ? 1 : 0][std::min(GetStallionRegion(s), 2u)];
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (!now.mares[m]) continue;
        r.newMares += before.mares[m] ? 0 : 1;
        ++r.mares[IsBroodmareRetired(m) ? 1 : 0][std::min(BroodmareFarmArea(m), 2u)];
    }
    // DescribeTableTrends matches tables between years by position, so the order of these rows
    // must be the same in every report. Race horses are counted afresh because the census bits
    // leave out retired horses that still occupy slots.
    r.occupancy = {
        {"race horses", CountUsed(kRaceHorseNone, [](uint32_t h) { return !IsRaceHorseSlotFree(h); }), kRaceHorseNone},
        {"young horses", uint32_t(now.foals.count()), kFoalCount},
        {"stallions", uint32_t(now.stallions.count()), kStallionCount},
        {"broodmares", uint32_t(now.mares.count()), kBroodmareCount},
        {"pedigree entries", CountUsed(kPedigreeCount, [](uint32_t p) { return !IsPedigreeFree(p); }), kPedigreeCount},
        {"careers", CountUsed(kCareerCount, [](uint32_t c) { return !IsCareerFree(c); }), kCareerCount},
        {"ability records", CountUsed(kAbilityCount, [](uint32_t a) { return !IsAbilityFree(a); }), kAbilityCount},
    };
    // The pool is one flat block: entry k starts at k times the slot size, and a zero first byte
    // marks it free.
    r.freeNameWords = CountUsed(kUserNameSlots, [](uint32_t k) { return g_UserNamePool.Data()[k * kUserNameSlotSize] == 0; });
    // The counters run on from the start of the game, so the year's share is a difference: 12 now
    // and 5 before gives 7.
    for (uint32_t k = 0; k < kCreationFailureKinds; ++k) r.failures[k] = GetCreationFailures(CreationFailure(k)) - before.failures[k];
    return r;
}

std::string DescribeYear(const YearReport& r)
{
    char line[200];
    std::string text;
    // Each call formats into the shared buffer and appends it. A piece longer than 199 characters
    // is cut off, which is why lists such as the occupancy are added entry by entry.
    auto add = [&](const char* format, auto... args) {
        std::snprintf(line, sizeof line, format, args...);
        text += line;
    };
    add("year %u\n", r.year);
    add("  births          Japan %u, America %u, Europe %u\n", r.births[0], r.births[1], r.births[2]);
    add("  promotions      0..2899 %u, 2900..4499 %u, 4500..9399 %u, 9400..9999 %u\n", r.promotions[0], r.promotions[1],
        r.promotions[2], r.promotions[3]);
    add("  retirements     %u\n", r.retirements);
    add("  new stock       stallions %u, broodmares %u\n", r.newStallions, r.newMares);
    add("  stallions       active %u/%u/%u, retired %u/%u/%u (Japan/America/Europe)\n", r.stallions[0][0], r.stallions[0][1],
        r.stallions[0][2], r.stallions[1][0], r.stallions[1][1], r.stallions[1][2]);
    add("  broodmares      active %u/%u/%u, retired %u/%u/%u\n", r.mares[0][0], r.mares[0][1], r.mares[0][2], r.mares[1][0],
        r.mares[1][1], r.mares[1][2]);
    text += "  occupancy      ";
    for (const TableOccupancy& o : r.occupancy) add(" %s %u/%u", o.table, o.used, o.capacity);
    text += "\n";
    add("  free name words %u\n", r.freeNameWords);
    add("  dangling sires  %u\n", r.danglingSires);
    add("  ownerless       %u\n", r.ownerless);
    add("  racing at 10    0..2899 %u, 2900..4499 %u, 4500..9399 %u, 9400..9999 %u\n", r.atTen[0], r.atTen[1], r.atTen[2], r.atTen[3]);
    text += "  failures       ";
    for (uint32_t k = 0; k < kCreationFailureKinds; ++k) add(" %s %u", CreationFailureName(CreationFailure(k)), r.failures[k]);
    text += "\n";
    if (r.figures.taken) {
        const YearFigures& f = r.figures;
        add("  jockeys         age %.1f, riding ability %.1f; trainers' skills %.2f\n", f.jockeyAge, f.jockeyRiding, f.trainerSkill);
        add("  stud and crop   fee level %.1f (stud fee %.0f), crop's value %.0f\n", f.feeLevel, 50 * f.feeLevel, f.cropValue);
        add("  sales' lots     August %u, training %u\n", f.augustLots, f.trainingLots);
        add("  races           favourite won %.1f %%, %u without a field\n", 100 * f.favouriteWins, f.racesWithoutField);
    }
    // The cast matches the argument to %llX on platforms where uint64_t is another type.
    if (r.hash) add("  save hash       0x%016llX\n", static_cast<unsigned long long>(r.hash));
    return text;
}

std::string DescribeTableTrends(const std::vector<YearReport>& years)
{
    std::string text;
    if (years.empty()) return text;
    // With ten reports the middle is index 5, the sixth year. With a single report middle and last
    // are the same, and every trend is 0.
    const YearReport &middle = years[years.size() / 2], &last = years.back();
    char line[200];
    for (size_t t = 0; t < last.occupancy.size(); ++t) {
        uint32_t peak = 0, peakYear = 0;
        for (const YearReport& y : years)
            if (t < y.occupancy.size() && y.occupancy[t].used > peak) peak = y.occupancy[t].used, peakYear = y.year;
        // Both counts are widened to signed before subtracting, so a fall from 950 to 900 prints
        // as -50 instead of wrapping round.
        const int64_t trend = int64_t(last.occupancy[t].used) - int64_t(t < middle.occupancy.size() ? middle.occupancy[t].used : 0);
        std::snprintf(line, sizeof line, "%-17s peak %u/%u in year %u, second half %+lld (year %u to %u)\n", last.occupancy[t].table, peak,
                      last.occupancy[t].capacity, peakYear, static_cast<long long>(trend), middle.year, last.year);
        text += line;
    }
    text += "failures in all  ";
    for (uint32_t k = 0; k < kCreationFailureKinds; ++k) {
        uint32_t all = 0;
        for (const YearReport& y : years) all += y.failures[k];
        std::snprintf(line, sizeof line, " %s %u", CreationFailureName(CreationFailure(k)), all);
        text += line;
    }
    text += "\n";
    // Each figure of the first year with figures against the last one's.
    const YearReport* first = nullptr;
    // The first match is kept because later years find the pointer already set. It points into the
    // caller's vector, so nothing is copied.
    for (const YearReport& y : years)
        if (!first && y.figures.taken) first = &y;
    // A drift needs figures at both ends; without them the text stops after the tables and
    // failures.
    if (!first || !last.figures.taken) return text;
    const YearFigures &a = first->figures, &b = last.figures;
    const struct {
        const char* name;
        double from, to;
    } drifts[] = {
        {"jockeys' age", a.jockeyAge, b.jockeyAge},
        {"jockeys' riding ability", a.jockeyRiding, b.jockeyRiding},
        {"trainers' skills", a.trainerSkill, b.trainerSkill},
        {"stud fee level", a.feeLevel, b.feeLevel},
        {"crop's value", a.cropValue, b.cropValue},
        {"August sale's lots", double(a.augustLots), double(b.augustLots)},
        {"training sale's lots", double(a.trainingLots), double(b.trainingLots)},
        {"favourite's win rate %", 100 * a.favouriteWins, 100 * b.favouriteWins},
        {"races without a field", double(a.racesWithoutField), double(b.racesWithoutField)},
    };
    for (const auto& d : drifts) {
        // The ratio is left out when the starting value is 0, as it would divide by zero. From 40
        // to 50 it prints x 1.25.
        if (d.from != 0)
            std::snprintf(line, sizeof line, "drift %-24s year %u %.2f, year %u %.2f (x %.2f)\n", d.name, first->year, d.from, last.year, d.to,
                          d.to / d.from);
        else
            std::snprintf(line, sizeof line, "drift %-24s year %u %.2f, year %u %.2f\n", d.name, first->year, d.from, last.year, d.to);
        text += line;
    }
    return text;
}
