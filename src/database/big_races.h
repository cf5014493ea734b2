// The player's achievements on the race side, and how far any horse has come in a series.
//
// The 43 big races (positions 0..20 domestic, 21..42 overseas) with the player's win counts
// (0..20 in owner 56's counters, 21..42 in the game state), a race-win flag per graded-race
// position, the honours (counts 0..6, flags 7..9), the series of races (triple crowns and their
// shorter forms, three pairs) and the eleven-race world series with its standings.
#pragma once

#include <cstdint>

inline constexpr uint32_t kBigRaceCount = 43;
inline constexpr uint32_t kDomesticBigRaces = 21;
inline constexpr uint32_t kHonourCount = 10;
inline constexpr uint32_t kWorldSeriesLegs = 11;
inline constexpr uint32_t kWorldSeriesPlaces = 6;
inline constexpr uint32_t kWorldSeriesMaxHorses = kWorldSeriesLegs * kWorldSeriesPlaces;

// The big races by position.
inline constexpr uint16_t kBigRaceIds[kBigRaceCount] = {
    1590, 735, 643, 654, 690, 725,  742, 751, 762, 828, 1108, 975,  1009, 990,  1026, 1043, 2010, 1059, 1082, 1095, 1123, 93,
    117,  1347, 137, 52, 153, 1380, 1379, 253, 267, 284, 1316, 386, 395, 396, 398, 397, 399, 2009, 1304, 1303, 0,
};

// ---- Big races and honours -----------------------------------------------------------------------

uint32_t GetBigRaceIndex(uint32_t raceId);  // 0..42, 43 when absent
int IsBigRace(uint32_t raceId);
uint16_t GetBigRaceId(uint32_t position);   // 0xFFFF above 42
const char* GetHonourName(uint32_t index);  // empty for 10 and above
// The nine races whose title card and commemorative picture show the alternative course scene.
int IsRaceInSpecialSet(uint32_t raceId);

// Graded-race position k 0..678 (above: 0, ignored).
int IsPlanRaceWon(uint32_t k);
void SetPlanRaceWon(uint32_t k, uint32_t flag);
// Through the race's graded position (678 for a race that is not graded); ids above 2384 read 0
// and are ignored.
int HasPlayerWonRace(uint32_t raceId);
void SetPlayerWonRace(uint32_t raceId, uint32_t flag);
uint32_t CountPlanRacesWon(uint32_t first, uint32_t count);
int AllPlanRacesWon(uint32_t first, uint32_t count);
uint32_t CountDomesticG1Won();
uint32_t CountDomesticG2Won();
uint32_t CountDomesticG3Won();
uint32_t CountOverseasG1Won();
uint32_t CountOverseasG2Won();
uint32_t CountOverseasG3Won();
uint32_t CountRegionalG1Won();
uint32_t CountRegionalG2Won();
uint32_t CountRegionalG3Won();
uint32_t CountAllPlanRacesWon();
int HasAllDomesticG1Positions();
int HasAllDomesticG2Positions();
int HasAllDomesticG3Positions();
int HasAllOverseasG1Positions();
int HasAllOverseasG2Positions();
int HasAllOverseasG3Positions();
int HasAllRegionalG1Positions();
int HasAllRegionalG2Positions();
int HasAllRegionalG3Positions();

// 0 above 42; 0..20 owner 56's counters, 21..42 the game state's.
uint32_t GetBigRaceWinCount(uint32_t position);
uint32_t IncBigRaceWinCount(uint32_t position);  // the new count (capped at 255); 0 above 42
uint32_t GetHonourCount(uint32_t k);             // k 0..6; 0 above
uint32_t IncHonourCount(uint32_t k);
int HasAllDomesticG1Won();
int HasAllOverseasG1Won();
int HasAllGradedRacesWon();
void SetAllDomesticG1Won(uint32_t flag);
void SetAllOverseasG1Won(uint32_t flag);
void SetAllGradedRacesWon(uint32_t flag);

// ---- Series ------------------------------------------------------------------------------------------

// The legs (canonical race codes, in date order).
extern const uint16_t kTripleCrownLegs[3];
extern const uint16_t kFilliesSeriesLegs[4];
extern const uint16_t kEuropeanTripleCrownLegs[3];
extern const uint16_t kUsTripleCrownLegs[3];
extern const uint16_t kPair1Legs[2];
extern const uint16_t kPair2Legs[2];
extern const uint16_t kPair3Legs[2];

// 0 an earlier leg was not won; 1 (s = 0) an earlier leg is still to run this year; 2 (s = 0)
// every earlier leg won and the last still to run; 3 the last leg run and not won; 4 every leg
// won. Wins are those of s seasons ago.
uint32_t CheckRaceSeries(uint32_t horse, uint32_t count, const uint16_t* legs, uint32_t seasonsAgo);
// In the horse's classic season (age 4, s = age - 4); 0 for a horse aged 3 or less; the fillies'
// forms 0 for a horse that is not a filly.
uint32_t GetTripleCrownProgress(uint32_t horse);
uint32_t GetClassicDoubleProgress(uint32_t horse);
uint32_t GetFilliesSeriesProgress(uint32_t horse);
uint32_t GetFilliesTripleCrownProgress(uint32_t horse);
uint32_t GetFilliesDoubleProgress(uint32_t horse);
uint32_t GetEuropeanTripleCrownProgress(uint32_t horse);
uint32_t GetEuropeanDoubleProgress(uint32_t horse);
uint32_t GetUsTripleCrownProgress(uint32_t horse);
uint32_t GetUsDoubleProgress(uint32_t horse);
// The series' deciding race (or any race, for an id above 2384) with the progress at 2.
int IsTripleCrownAtStake(uint32_t horse, uint32_t raceId);
int IsClassicDoubleAtStake(uint32_t horse, uint32_t raceId);
int IsFilliesSeriesAtStake(uint32_t horse, uint32_t raceId);
int IsFilliesTripleCrownAtStake(uint32_t horse, uint32_t raceId);
int IsFilliesDoubleAtStake(uint32_t horse, uint32_t raceId);
int IsEuropeanTripleCrownAtStake(uint32_t horse, uint32_t raceId);
int IsEuropeanDoubleAtStake(uint32_t horse, uint32_t raceId);
int IsUsTripleCrownAtStake(uint32_t horse, uint32_t raceId);
int IsUsDoubleAtStake(uint32_t horse, uint32_t raceId);
// The pairs: this season, whatever the age.
int IsPair1DoubleAtStake(uint32_t horse, uint32_t raceId);
int IsPair2DoubleAtStake(uint32_t horse, uint32_t raceId);
int IsPair3DoubleAtStake(uint32_t horse, uint32_t raceId);
// The winner of every leg this year, once all have been run; 10000 otherwise.
uint32_t GetSeriesWinnerThisYear(uint32_t count, const uint16_t* legs);
uint32_t GetTripleCrownWinner();
uint32_t GetFilliesTripleCrownWinner();
uint32_t GetEuropeanTripleCrownWinner();
uint32_t GetUsTripleCrownWinner();

// ---- The world series -----------------------------------------------------------------------------

uint16_t GetWorldSeriesLegCode(uint32_t i);    // 0xFFFF above 10
uint16_t GetWorldSeriesLegRaceId(uint32_t i);  // 0xFFFF when none
uint32_t GetWorldSeriesLegIndex(uint16_t code);  // 11 when no leg
uint32_t GetWorldSeriesLegOfRaceId(uint32_t raceId);
uint32_t GetWorldSeriesPoints(uint32_t place);  // 12, 6, 4, 3, 2, 1, then 0
// The horses with points this year, most points first (the player's before others on equal
// points), into arrays of 66; the number of horses.
uint32_t BuildWorldSeriesStandings(uint16_t* horses, uint32_t* points);
// Its two halves: the points of the legs run before today in the order the horses came (the
// number of horses), and the sort.
uint32_t CollectWorldSeriesPoints(uint16_t* horses, uint32_t* points);
void SortWorldSeriesStandings(uint16_t* horses, uint32_t* points, uint32_t n);
// The points of a finishing place added to the horse's entry, a new entry at the end for a
// horse met for the first time (none past 66 entries).
void AddWorldSeriesPoints(uint16_t* horses, uint32_t* points, uint32_t* n, uint32_t horse, uint32_t place);
// The leading horse and its points; 10000 and 0 while nobody has points.
uint32_t GetWorldSeriesLeader(uint32_t* points);
