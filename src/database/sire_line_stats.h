// The line statistics: each sire line's share of the breeding scene in the three regions (0
// Japan, 1 America, 2 Europe), from its accumulated value, its stallions' stud fees and its
// detailed race horses with fixed weights per region, and the stallion counts behind them. The
// block is not saved: the breeding, sales and year-change steps recompute it before they read
// shares, and a game's reset clears it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kSireLineStatRegions = 3;
inline constexpr uint32_t kStudFeeWeight[kSireLineStatRegions] = {46, 8, 5};
inline constexpr uint32_t kRaceHorseWeight[kSireLineStatRegions] = {1435, 1556, 1556};

// The block: for region r and line k at entry 100 r + k the share in percent and the count of the
// line's stallions; the stallions of each region; 1 once computed.
struct SireLineStats {
    struct Entry {
        uint32_t share;
        uint32_t stallions;
    } entries[kSireLineStatRegions * 100];
    uint32_t regionStallions[kSireLineStatRegions];
    uint32_t valid;
};
static_assert(sizeof(SireLineStats) == 2'416);

// part x 1000 / whole in 32 bits, rounded half up to a percent; 0 when whole is 0.
uint32_t RoundedPercent(uint32_t part, uint32_t whole);

void ClearSireLineStats();
// Zeroes the block and computes it from the stallions, the detailed race horses and the lines'
// values.
void RecomputeSireLineStats();
// 0 for a line above 99 or unused, a region above 2, or a block not computed.
uint32_t GetSireLineShare(uint32_t region, uint32_t line);
uint32_t GetSireLineStallionCount(uint32_t region, uint32_t line);
// 0 for a region above 2 or a block not computed.
uint32_t GetRegionStallionCount(uint32_t region);
// One line's share in a region (0..2) computed directly, without the block.
uint32_t SireLineShare(uint32_t line, uint32_t region);

// The line under examination of the statistics queries; ResetShareQueryLine sets it to 100.
extern uint32_t g_ShareQueryLine;
void ResetShareQueryLine();
