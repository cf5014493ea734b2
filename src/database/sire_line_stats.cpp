#include "database/sire_line_stats.h"

#include <cstring>

#include "database/calendar.h"
#include "database/list_queries.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"

namespace {

SireLineStats s_stats;

// What a region's shares are made of: the stallions' stud fees and the detailed race horses,
// per line and in all (stallions and horses without a line count only in all).
struct RegionTally {
    uint32_t fees[kSireLineCount] = {}, horses[kSireLineCount] = {};
    uint32_t allFees = 0, allHorses = 0;
};

// Each held stallion slot, pensioned ones included, with its region and line.
template <typename Visit>
void ForEachStallion(Visit&& visit)
{
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s)) visit(s, GetStallionRegion(s), GetStallionSireLine(s));
}

// Each active detailed race horse of areas 0..2 with its area and line.
template <typename Visit>
void ForEachDetailedHorse(Visit&& visit)
{
    uint16_t list[kDetailedRaceHorseCount + 1];
    const uint32_t n = ListRaceHorses(kQueryDetailedHorses, list);
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t area = RegionToArea(GetRaceHorseRegion(list[k]));
        if (area < kSireLineStatRegions) visit(list[k], area, GetRaceHorseSireLine(list[k]));
    }
}

uint32_t Share(uint32_t line, uint32_t region, const RegionTally& t)
{
    const uint32_t whole = SumSireLineValues(region) + t.allFees * kStudFeeWeight[region] + t.allHorses * kRaceHorseWeight[region];
    const uint32_t part = GetSireLineValue(line, region) + t.fees[line] * kStudFeeWeight[region] + t.horses[line] * kRaceHorseWeight[region];
    return RoundedPercent(part, whole);
}

bool IsReadable(uint32_t region, uint32_t line)
{
    return s_stats.valid && region < kSireLineStatRegions && !IsSireLineUnused(line);
}

}  // namespace

uint32_t g_ShareQueryLine = kSireLineNone;

uint32_t RoundedPercent(uint32_t part, uint32_t whole)
{
    if (whole == 0) return 0;
    const uint32_t q = part * 1000 / whole;
    return q % 10 < 5 ? q / 10 : (q + 10) / 10;
}

void ClearSireLineStats() { std::memset(&s_stats, 0, sizeof s_stats); }

void RecomputeSireLineStats()
{
    ClearSireLineStats();
    static RegionTally tally[kSireLineStatRegions];
    for (RegionTally& t : tally) t = RegionTally{};
    // The denominators count the very stallions and horses of the numerators, so that the shares
    // of a region never add up to more than the whole.
    ForEachStallion([&](uint32_t s, uint32_t r, uint32_t line) {
        tally[r].allFees += GetStallionStudFee(s);
        if (line >= kSireLineCount) return;
        ++s_stats.regionStallions[r];
        ++s_stats.entries[100 * r + line].stallions;
        tally[r].fees[line] += GetStallionStudFee(s);
    });
    ForEachDetailedHorse([&](uint32_t, uint32_t area, uint32_t line) {
        ++tally[area].allHorses;
        if (line < kSireLineCount) ++tally[area].horses[line];
    });
    for (uint32_t r = 0; r < kSireLineStatRegions; ++r)
        for (uint32_t line = 0; line < kSireLineCount; ++line)
            if (!IsSireLineUnused(line)) s_stats.entries[100 * r + line].share = Share(line, r, tally[r]);
    s_stats.valid = 1;
}

uint32_t GetSireLineShare(uint32_t region, uint32_t line) { return IsReadable(region, line) ? s_stats.entries[100 * region + line].share : 0; }
uint32_t GetSireLineStallionCount(uint32_t region, uint32_t line)
{
    return IsReadable(region, line) ? s_stats.entries[100 * region + line].stallions : 0;
}
uint32_t GetRegionStallionCount(uint32_t region)
{
    return s_stats.valid && region < kSireLineStatRegions ? s_stats.regionStallions[region] : 0;
}

uint32_t SireLineShare(uint32_t line, uint32_t region)
{
    if (region >= kSireLineStatRegions || line >= kSireLineCount) return 0;
    RegionTally t;
    ForEachStallion([&](uint32_t s, uint32_t r, uint32_t l) {
        if (r != region) return;
        t.allFees += GetStallionStudFee(s);
        if (l == line) t.fees[line] += GetStallionStudFee(s);
    });
    ForEachDetailedHorse([&](uint32_t, uint32_t area, uint32_t l) {
        if (area != region) return;
        ++t.allHorses;
        if (l == line) ++t.horses[line];
    });
    return Share(line, region, t);
}

void ResetShareQueryLine() { g_ShareQueryLine = kSireLineNone; }
