// The sire lines' shares of the racing world per stud region: a score per line from its
// stallions' offspring earnings, their stud-fee levels and its number of race horses, turned
// into tenths of a percent, summed per root line and ranked; and their two newspaper pages.
#pragma once

#include <cstdint>

#include "newspaper/rankings.h"

// A region's constants: score = S / D x M / N + P x H x E / T + F x horses.
struct SireLineRegionRule {
    uint32_t earningsDivisor, multiplier, divisor, feeWeight, horseWeight;
};
SireLineRegionRule GetSireLineRegionRule(uint32_t region);

// What one region's stallions and race horses bring to each line (lines 0..99 only).
struct SireLineTally {
    uint32_t earnings[kSireLineSlots];
    uint32_t fees[kSireLineSlots];
    uint32_t horses[kSireLineSlots];
    uint32_t bestEarnings[kSireLineSlots];
    uint16_t best[kSireLineSlots];
    uint32_t horseTotal;
    uint32_t feeTotal;
};
void StartSireLineTally(SireLineTally& t);
// A race horse whose sire stands in the region.
void TallySireLineHorse(SireLineTally& t, uint32_t line);
// A stallion of the region: its offspring earnings count always; a retired one is neither best
// nor has a fee; the best has the greatest earnings, an equal later one never replaces it.
void TallySireLineStallion(SireLineTally& t, uint32_t stallion, uint32_t line, uint32_t earnings, bool retired,
                           uint32_t fee);
// The line scores and best stallions of the region into the table.
void ScoreSireLines(const SireLineTally& t, uint32_t region, SireLineShareTable& out);
// The nick-root flags over the sire-line table: a root's flag is cleared once one of its lines
// is found with a nick partner (and the partner's root's with it).
void ComputeNickRootFlags(uint32_t* flags);
// Shares from scores, then the fifteen leading roots (roots without their nick flag first);
// `earningsOf` gives a stallion's offspring earnings to choose a root's best stallion.
void RankSireLineTable(SireLineShareTable& table, const uint32_t* nickFlags, uint32_t (*earningsOf)(uint32_t));
// The combined region's scores and best stallions from the three ranked regions.
void CombineSireLineTables(const SireLineShareTable* regions, SireLineShareTable& out, uint32_t (*earningsOf)(uint32_t));
// True when no used line holds the line in its nick set.
bool IsSireLineOutsideNicks(uint32_t line);
// The share bar's width in pixels for a share in tenths of a percent.
int32_t GetSireShareBarWidth(uint32_t share);
