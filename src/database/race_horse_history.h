// Summaries of a race horse's history (race_history.h): this year's earnings, the record on
// heavy going, the graded-race credit and recent big-race form that the race entries weigh,
// and the main wins with the recognised race series that the newspaper, the awards, the fan
// votes and the stud and breeding entries show and store. A race code R, where given, is a race
// to come for which the horse's form is judged.
#pragma once

#include <cstdint>

#include "database/main_win_rule.h"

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
// The number of wins. out (n entries): the main wins of the graded races won (main_win_rule.h:
// the biggest, by grade and newest first within it, a complete series as its own RaceId), then
// 0xFFFF; starts, the prize sum of places 1..5 and the G1 wins by organiser (central, overseas,
// regional) when given. With thisYear only the races of the horse's current age count.
uint32_t BuildRaceHorseMainWins(uint32_t horse, uint32_t n, uint16_t* out, uint32_t* starts, uint32_t* prize,
                                uint32_t* g1Wins, int thisYear);
// The first of them over the whole career, its biggest win; 0xFFFF without a graded win.
uint32_t GetRaceHorseMainWin(uint32_t horse);
// The newest graded win of the horse's current age (a complete series when its last leg was);
// 0xFFFF without one.
uint32_t GetRaceHorseLatestGradedWinThisYear(uint32_t horse);
