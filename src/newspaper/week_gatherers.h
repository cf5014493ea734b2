// The weekly feature stories' gatherers and what several of them share. Each gatherer fills its
// group of the feature record, writes headline slot 6 (page 2, at the top) with the week's title
// and sets the feature height from the group's layout code.
#pragma once

#include <cstdint>

class NewspaperViewer;

// The week's gatherer of week index w (1..51 but the seasonal-column weeks); nothing for others.
void RunWeekGatherer(NewspaperViewer& viewer, uint32_t w);

// ---- Shared helpers -----------------------------------------------------------------------------

// No ailment, or only rest.
bool IsFeatureHealthy(uint32_t horse);
// Neither rest nor ailment.
bool IsFeatureFit(uint32_t horse);
// (10 - age) x total earnings; 0 from age 10 on.
uint32_t GetFeatureEarningsKey(uint32_t horse);
// The appeal score of week 5; 0 for a horse of age 3 or younger (it has no score).
uint32_t GetAppealScore(uint32_t horse);
// The appeal points before the earnings weigh in.
uint32_t GetAppealPoints(uint32_t horse);
// Weeks 13..16: up to four yearlings of kind 0..3 (colts and fillies, by the sire's stud fee rank);
// the rest 2400.
void SelectFeatureYearlings(uint32_t kind, uint16_t out[4]);
// The broodmares of the domestic locations booked to the stallion, by price, most expensive first;
// `n` places, the rest 2310.
void SelectBookedMares(uint32_t stallion, uint16_t* out, uint32_t n);
// Week 22: the horse's wins on heavy or bad going, the RaceId of the one with the lowest race code
// (0xFFFF none) and its margin over the second (tenths of a second).
struct HeavyGroundWins {
    uint32_t wins = 0;
    uint16_t race = 0xFFFF;
    uint32_t margin = 0;
};
HeavyGroundWins GetHeavyGroundWins(uint32_t horse);
// Weeks 24 and 25: the four horses of two races' story and whether one horse won both; `sameWinner`
// is set when the same horse won both whatever its table.
struct TwoRaceStory {
    uint16_t horses[4];
    uint32_t doubleWinner;
    bool sameWinner;
};
TwoRaceStory BuildTwoRaceStory(uint16_t first, uint16_t second);
// Weeks 40 and 41: the farm of the week among the breeding farms of the given facility scales
// (98 none), its count of bred horses of age 4 and over and its two best of them.
struct FarmStory {
    uint16_t farm;
    uint16_t horses[2];
    uint32_t count;
};
FarmStory BuildFarmStory(uint32_t scaleLow, uint32_t scaleHigh);
// Week 44's four horses.
void SelectRetirementWatch(uint16_t out[4]);
// Week 51: the year's points over the big races; the first three with their totals and the RaceId
// of the race that gave each most (10000, 0 and 0xFFFF where nobody scored).
void SelectBigRacePoints(uint16_t horses[3], uint32_t points[3], uint16_t races[3]);
// The points of place 0..5 in a big race.
uint32_t GetBigRacePlacePoints(uint32_t place);
// The first year-window jockey of week 1 (ids c..c + 3).
uint32_t GetFeatureJockeyWindow(uint32_t gameYear);
