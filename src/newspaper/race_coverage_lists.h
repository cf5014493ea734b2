// The races the newspaper's race page covers: last week's domestic graded results, this week's
// graded races with a field, last week's races abroad and at the regional tracks. Each list is in
// ascending race code and keeps its first codes when there are more than it has room for. The
// home-screen ticker reads the same lists.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCoveredG1Results = 2, kCoveredGradedResults = 4, kCoveredWeekRaces = 2,
                          kCoveredTopRaces = 2, kCoveredRacesAbroad = 30;
// The fewest entries a race of this week needs to be covered.
inline constexpr uint32_t kCoveredMinEntries = 3;

// Last week's domestic G1 results and G2/G3 results; either output may be null.
void ListLastWeekGradedRaces(uint32_t* g1Count, uint16_t g1[kCoveredG1Results], uint32_t* gradedCount,
                             uint16_t graded[kCoveredGradedResults]);
// This week's domestic graded races with at least three entries, at most two; their count.
uint32_t ListWeekCoveredRaces(uint16_t out[kCoveredWeekRaces]);
// Last week's domestic graded results of any grade, at most two; their count.
uint32_t ListLastWeekTopRaces(uint16_t out[kCoveredTopRaces]);
// Last week's American and European graded results, at most thirty; their count.
uint32_t ListLastWeekRacesAbroad(uint16_t out[kCoveredRacesAbroad]);
// Last week's first graded result at a regional track in the plan's order; 0xFFFF when none.
uint16_t FindLastWeekRegionalRace();

// This week's entries of the race, the best prediction for its distance first (equal scores in
// entry order); at most 18 ids written; their count.
inline constexpr uint32_t kCoveredMaxEntries = 18;
uint32_t RankRaceEntries(uint16_t code, uint16_t out[kCoveredMaxEntries]);
