// Summaries of a race horse's history (race_history.h): this year's earnings, the record on
// heavy going, the graded-race credit and recent big-race form that the race entries weigh,
// and the main wins with the recognised race series that the newspaper, the awards, the fan
// votes and the stud and breeding entries show and store. A race code R, where given, is a race
// to come for which the horse's form is judged.
#pragma once

#include <cstdint>

// The series RaceIds a complete series takes the place of its legs with: the classic triple
// crown, the fillies', the American and the European one, and the spring-and-autumn pair.
inline constexpr uint16_t kSeriesRaceIds[5] = {1307, 1308, 1309, 1310, 1311};
// Each series' legs (0xFFFF past the last); the European legs 117 and 52 count only at age 4
// unless their leg is filled.
inline constexpr uint16_t kSeriesLegRaceIds[5][3] = {{654, 751, 1009}, {643, 742, 975}, {253, 267, 284}, {93, 117, 52}, {690, 990, 0xFFFF}};
inline constexpr uint32_t kSeriesLegCounts[5] = {3, 3, 3, 3, 2};
inline constexpr uint32_t kMaxMainWins = 312;

// Prize money of this year's places 1..5 (dirt races only).
uint32_t GetRaceHorseYearEarnings(uint32_t horse);
uint32_t GetRaceHorseYearDirtEarnings(uint32_t horse);
// Races on heavy or bad going; out (when given): wins, seconds, thirds and others among them.
uint32_t GetRaceHorseHeavyGoingRecord(uint32_t horse, uint32_t* out = nullptr);
// Class-earnings credit of first and second places in graded races within 52 weeks before R.
uint32_t GetRaceHorseRecentGradedCredit(uint32_t horse, uint16_t race);
int IsLastGradedWinWithinYear(uint32_t horse, uint16_t race);
// First to third in a G1 at age 4 or older within the 52 weeks before R.
int HasRecentOlderG1Place(uint32_t horse, uint16_t race);
int HasOlderG1Win(uint32_t horse);
// The number of wins. out (n entries): the graded races won, complete series as their own
// RaceId, by race code, then 0xFFFF; starts, the prize sum of places 1..5 and the G1 wins by
// organiser (central, overseas, regional) when given. With thisYear only the races of the
// horse's current age count.
uint32_t BuildRaceHorseMainWins(uint32_t horse, uint32_t n, uint16_t* out, uint32_t* starts, uint32_t* prize,
                                uint32_t* g1Wins, int thisYear);
// The same wins, newest first (by the horse's age and the week it won; a complete series when
// its last leg was won), each race once. The votes, the articles and the award cards name a
// horse's main wins this way: by race code alone a win of any earlier year later in the
// calendar, or the earliest of January, would pass for its latest. The stud records keep the
// list in its own order. out must hold n entries.
uint32_t BuildRaceHorseNewestMainWins(uint32_t horse, uint32_t n, uint16_t* out, uint32_t* starts, uint32_t* prize,
                                      int thisYear);
// The newest of those over the whole career; 0xFFFF without a graded win.
uint32_t GetRaceHorseMainWin(uint32_t horse);
