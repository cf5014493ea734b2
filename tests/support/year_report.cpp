#include "support/year_report.h"

#include <algorithm>
#include <cstdio>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/horse_names.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "support/stud_checks.h"

namespace {

// Region 0 Japan, 1 America, 2 Europe of a farm: the two foreign groups of detailed farms, and
// the short farms abroad counted with America.
uint32_t FarmRegion(uint32_t farm)
{
    const uint32_t area = FarmIdArea(farm);
    return area ? area : IsForeignFarmId(farm) ? 1 : 0;
}

uint32_t HorseRange(uint32_t id) { return id < 2900 ? 0 : id < 4500 ? 1 : id < 9400 ? 2 : 3; }


template <typename Used>
uint32_t CountUsed(uint32_t n, Used used)
{
    uint32_t c = 0;
    for (uint32_t id = 0; id < n; ++id) c += used(id) ? 1 : 0;
    return c;
}

}  // namespace

WorldCensus WorldCensus::Take()
{
    WorldCensus c;
    c.raceHorseAbilities.assign(kRaceHorseNone, kAbilityNone);
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        c.raceHorses[h] = IsRaceHorseActive(h);
        c.raceHorseAbilities[h] = uint16_t(GetRaceHorseAbilityId(h));
    }
    for (uint32_t f = 0; f < kFoalCount; ++f) c.foals[f] = !IsFoalIdFree(f);
    for (uint32_t s = 0; s < kStallionCount; ++s) c.stallions[s] = !IsStallionSlotFree(s);
    for (uint32_t m = 0; m < kBroodmareCount; ++m) c.mares[m] = !IsBroodmareSlotFree(m);
    return c;
}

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
        if (now.raceHorses[h] && (!before.raceHorses[h] || another)) ++r.promotions[HorseRange(h)];
        if (before.raceHorses[h] && (!now.raceHorses[h] || another)) ++r.retirements;
        if (used && GetRaceHorseSire(h) != kStallionNone && !IsUsedStallion(GetRaceHorseSire(h))) ++r.danglingSires;
        if (!now.raceHorses[h]) continue;
        const uint32_t owner = GetRaceHorseOwner(h);
        if (owner >= kOwnerNone || !IsOwnerSlotUsed(owner)) ++r.ownerless;
        if (GetRaceHorseAge(h) == 10) ++r.atTen[HorseRange(h)];
    }
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (now.foals[f] && !IsUsedStallion(GetFoalSire(f))) ++r.danglingSires;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (!now.stallions[s]) continue;
        r.newStallions += before.stallions[s] ? 0 : 1;
        ++r.stallions[IsStallionRetiredFromStud(s) ? 1 : 0][std::min(GetStallionRegion(s), 2u)];
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (!now.mares[m]) continue;
        r.newMares += before.mares[m] ? 0 : 1;
        ++r.mares[IsBroodmareRetired(m) ? 1 : 0][std::min(BroodmareFarmArea(m), 2u)];
    }
    r.occupancy = {
        {"race horses", CountUsed(kRaceHorseNone, [](uint32_t h) { return !IsRaceHorseSlotFree(h); }), kRaceHorseNone},
        {"young horses", uint32_t(now.foals.count()), kFoalCount},
        {"stallions", uint32_t(now.stallions.count()), kStallionCount},
        {"broodmares", uint32_t(now.mares.count()), kBroodmareCount},
        {"pedigree entries", CountUsed(kPedigreeCount, [](uint32_t p) { return !IsPedigreeFree(p); }), kPedigreeCount},
        {"careers", CountUsed(kCareerCount, [](uint32_t c) { return !IsCareerFree(c); }), kCareerCount},
        {"ability records", CountUsed(kAbilityCount, [](uint32_t a) { return !IsAbilityFree(a); }), kAbilityCount},
    };
    r.freeNameWords = CountUsed(kUserNameSlots, [](uint32_t k) { return g_UserNamePool.Data()[k * kUserNameSlotSize] == 0; });
    for (uint32_t k = 0; k < kCreationFailureKinds; ++k) r.failures[k] = GetCreationFailures(CreationFailure(k));
    return r;
}

std::string DescribeYear(const YearReport& r)
{
    char line[200];
    std::string text;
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
    if (r.hash) add("  save hash       0x%016llX\n", static_cast<unsigned long long>(r.hash));
    return text;
}

std::string DescribeTableTrends(const std::vector<YearReport>& years)
{
    std::string text;
    if (years.empty()) return text;
    const YearReport &middle = years[years.size() / 2], &last = years.back();
    char line[200];
    for (size_t t = 0; t < last.occupancy.size(); ++t) {
        uint32_t peak = 0, peakYear = 0;
        for (const YearReport& y : years)
            if (t < y.occupancy.size() && y.occupancy[t].used > peak) peak = y.occupancy[t].used, peakYear = y.year;
        const int64_t trend = int64_t(last.occupancy[t].used) - int64_t(t < middle.occupancy.size() ? middle.occupancy[t].used : 0);
        std::snprintf(line, sizeof line, "%-17s peak %u/%u in year %u, second half %+lld (year %u to %u)\n", last.occupancy[t].table, peak,
                      last.occupancy[t].capacity, peakYear, static_cast<long long>(trend), middle.year, last.year);
        text += line;
    }
    return text;
}
