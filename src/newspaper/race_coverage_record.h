// What the race page tells, chosen once per opening of the newspaper: last week's domestic G1
// and G2/G3 results with their wording, the first G1 winner's owner's best horses, this week's
// covered graded races with their ranked entries and wording, and last week's results at the
// regional tracks and abroad with the overseas series standings. It lives in the viewer's work
// block, zero-filled when the viewer opens.
#pragma once

#include <cstdint>

#include "newspaper/race_coverage_lists.h"

inline constexpr uint16_t kCoverageNoHorse = 10000;
inline constexpr uint16_t kCoverageNoRaceCode = 0xFFFF;
// A wording entry that was not chosen: it prints nothing and sets no headline.
inline constexpr int32_t kCoverageNoWording = -1;
inline constexpr uint32_t kCoverageStandings = 5;
inline constexpr uint32_t kCoverageFeatured = 3;

struct RaceCoverageRecord {
    uint32_t resultCount;                              // last week's domestic G1 results, 0..2
    uint32_t gradedResultCount;                        // and G2/G3 results, 0..4
    uint16_t resultRaces[kCoveredG1Results];           // ascending race code
    uint16_t gradedResultRaces[kCoveredGradedResults];
    int32_t resultHeadline[kCoveredG1Results];
    int32_t resultText1[kCoveredG1Results];
    int32_t resultText2[kCoveredG1Results];
    int32_t gradedHeadline[kCoveredGradedResults];
    int32_t gradedText[kCoveredGradedResults];
    uint16_t ownerHorses[2];                           // the first G1 winner's owner's best two
    uint32_t weekCount;                                // this week's covered graded races, 0..2
    uint16_t weekRaces[kCoveredWeekRaces];
    int32_t weekHeadline[kCoveredWeekRaces];
    int32_t weekText1[kCoveredWeekRaces];
    int32_t weekText2[kCoveredWeekRaces];
    uint32_t entryCount[kCoveredWeekRaces];
    uint16_t entries[kCoveredWeekRaces][kCoveredMaxEntries];  // best prediction first
    uint16_t featured[kCoverageFeatured];              // pictured in a G1 preview
    uint16_t regionalRace;                             // kCoverageNoRaceCode when none
    uint32_t regionalDomestic;                         // domestic horses in its first five
    uint32_t overseasCount;
    uint16_t overseasRaces[kCoveredRacesAbroad];
    uint32_t standingsCount;                           // overseas points series, 0..5
    uint16_t standingsHorses[kCoverageStandings];
    uint32_t standingsPoints[kCoverageStandings];
};
