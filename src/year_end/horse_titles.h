// The titles of the hall of fame: a horse's career walked back through the results archive and
// condensed into a working record, then 130 rules tested in order; the first that holds and
// whose title no other horse of the hall bears gives the title (130: none). The walk also writes
// the horse's career entries (oldest first) and place counts into its hall-of-fame slot.
#pragma once

#include <cstdint>

inline constexpr uint32_t kHorseTitleCount = 130;
inline constexpr uint32_t kHorseTitleNone = kHorseTitleCount;

// The working record of one choice.
struct HorseTitleRecord {
    uint16_t horse = 0;
    int16_t slot = 0;
    uint32_t sex = 0, coat = 0, guts = 0, flexibility = 0, age = 0, faceMarking = 0, speed = 0, stamina = 0;
    uint32_t bodyWeight = 0, temperament = 0, distanceCode = 0, buildGrade = 0, growthType = 0, growthTrait = 0;
    uint32_t health = 0, temperament2 = 0, birthCountry = 0;
    char name[19] = {}, sireName[19] = {}, damName[19] = {};
    uint8_t used[kHorseTitleCount] = {};
    uint32_t centralMarks = 0, overseasMarks = 0;

    // Counters of the walk.
    uint32_t races = 0, wins = 0, seconds = 0, thirds = 0, unplaced = 0;
    uint32_t racesAt3 = 0, racesAt4 = 0, racesAt5 = 0, winsAt3 = 0, winsAt4 = 0, winsAt5 = 0;
    uint32_t g1Wins = 0, g1WinsAt3 = 0, g1WinsAt4 = 0, g1WinsFrom4 = 0;
    uint32_t turfRaces = 0, turfWins = 0, turfG1Wins = 0, dirtRaces = 0, dirtWins = 0, dirtG1Wins = 0;
    uint32_t gradedRaces = 0, g1Races = 0, gradedFavouriteRaces = 0, gradedFavouriteWins = 0;
    uint32_t centralG1Wins = 0, centralG1WinsTrack4 = 0, centralG1WinsTrack0 = 0;
    uint32_t overseasWins = 0, overseasG1WinsA = 0, overseasG1WinsB = 0;
    uint32_t shortTurfRaces = 0, shortTurfWins = 0, mileRaces = 0, mileWins = 0, mileGradedRaces = 0;
    uint32_t longTurfG1Wins = 0, classicTurfG1Wins = 0, middleTurfG1Wins = 0, mileTurfG1Wins = 0;
    uint32_t sprintG1Wins = 0, shortG1Wins = 0;
    uint32_t springRaces = 0, springWins = 0, autumnRaces = 0, autumnWins = 0;
    uint32_t firstHalfRaces = 0, firstHalfWins = 0, secondHalfRaces = 0, secondHalfWins = 0;
    uint32_t secondsIn1059 = 0, startsIn153 = 0, startsIn52 = 0;
    uint32_t goodRaces = 0, goodWins = 0, goodGradedWins = 0, offRaces = 0, offWins = 0, offGradedWins = 0;
    uint32_t winsOf690 = 0, winsOf828 = 0, winsOf1123 = 0, winsOf52 = 0, winsOf153 = 0, winsOf1224 = 0;

    // Marks and streaks (streaks in adjacent pairs: a run of n wins counts n - 1).
    uint32_t winStreak = 0, gradedWinStreak = 0, olderWinStreak = 0;
    uint32_t fast751 = 0, bigMargin = 0, outsider153 = 0, outsider52 = 0, favouredG1Win = 0;
    uint32_t oneJockey = 0, comebackG1 = 0, recordHolder = 0, sprintRecordHolder = 0;
    uint32_t lastJockey = 400;  // the jockey of the last start
};

// Thousandths, 0 when either side is 0.
uint32_t TitleRate(uint32_t part, uint32_t whole);
uint32_t TitleWinRate(const HorseTitleRecord& r);
uint32_t TitlePlacingRate(const HorseTitleRecord& r);

// Whether the mark of race `race` (a RaceId of either mark table) is set.
bool HasTitleMark(const HorseTitleRecord& r, uint32_t race);

// Steps 1 and 2: the attributes read and the career walked (career entries, place counts and
// the double-crown bit of the slot written).
void BuildHorseTitleRecord(HorseTitleRecord& r, uint32_t horse, uint32_t slot);
// Steps 3 to 5: the titles of slots 1..29 used, the excluded one unless the flag is set, the
// record-holder marks.
void MarkUsedHorseTitles(HorseTitleRecord& r, uint32_t excluded, uint32_t noExclusion);
// Whether rule n (0..129) holds, whatever its title's use.
bool HorseTitleRuleHolds(const HorseTitleRecord& r, uint32_t n);

// The title 0..129 of the horse stored in `slot`, or 130.
uint32_t ChooseHorseTitle(uint32_t horse, uint32_t slot, uint32_t excluded, uint32_t noExclusion);

// The walking tests of the rules, over the horse's results.
bool TitleTestT1(const HorseTitleRecord& r);
bool TitleTestT2(const HorseTitleRecord& r);
bool TitleTestT3(const HorseTitleRecord& r);
bool TitleTestT4(const HorseTitleRecord& r);
uint32_t TitleCountT5(const HorseTitleRecord& r);
bool TitleTestT6(const HorseTitleRecord& r);
bool TitleTestT7(const HorseTitleRecord& r);
