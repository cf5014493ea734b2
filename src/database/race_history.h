// A race horse's history: the chain of its results in the archive, walked from its last race
// (its race-horse record) back along each result's previous-race link. A race's years ago are
// the horse's current age less the age in the race's code. The walk ends at a code that is not
// valid with an age 3..8, at a result that does not hold the horse, at a code of an age above
// the horse's own, and after 312 races (six years of weekly races): a damaged chain never
// loops.
//
// The queries and the history summaries (race_horse_history.h) are walks with a visitor that
// sees the horse, the race code, the place (0..17) and the years ago, and answers 0 to go on.
#pragma once

#include <cstdint>
#include <functional>

#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"

inline constexpr uint32_t kMaxHistoryRaces = 312;

// Walks the horse's races, newest first, until the visitor returns non-zero or `limit` races
// (-1: all) have been visited. The visitor's last answer (0 when the walk ran out); `visited`
// counts the races seen.
template <typename Visit>
int WalkHorseHistory(uint32_t horse, int32_t limit, Visit&& visit, uint32_t* visited = nullptr)
{
    uint16_t code = uint16_t(GetRaceHorseLastRace(horse));
    const uint32_t age = GetRaceHorseAge(horse);
    uint32_t n = 0;
    int answer = 0;
    while (IsRaceCodeValidWithAge(code) && GetRaceCodeAge(code) <= age && n < kMaxHistoryRaces &&
           (limit < 0 || n < uint32_t(limit))) {
        const uint32_t k = age - GetRaceCodeAge(code);
        const uint32_t place = FindResultPlace(code, horse, k);
        ++n;
        answer = visit(horse, code, place, k);
        if (answer != 0 || place >= kResultPlaces) break;
        code = uint16_t(GetResultPrevRace(code, place, k));
    }
    if (visited) *visited = n;
    return answer;
}

// The horse's last race as its finisher: the jockey who rode it, its place and its
// popularity; jockey 400 and place and popularity 18 without a valid last race that holds it.
struct LastRide {
    uint32_t jockey = 400;
    uint32_t place = kResultPlaces;
    uint32_t popularity = kResultPlaces;
};
LastRide GetRaceHorseLastRide(uint32_t horse);

// The callback of the named queries: (horse, race code, place, years ago).
using HistoryCallback = std::function<int(uint32_t horse, uint16_t code, uint32_t place, uint32_t yearsAgo)>;

// The races for which the callback gives 1; a 2 stops the count. At most n races (-1 all).
uint32_t CountHorseHistory(uint32_t horse, const HistoryCallback& callback, int32_t n);
// Walks until the callback gives non-zero: true when that is 1. An empty history gives false,
// respectively true for the OrEmpty form.
int FindInHorseHistory(uint32_t horse, const HistoryCallback& callback, int32_t n);
int FindInHorseHistoryOrEmpty(uint32_t horse, const HistoryCallback& callback, int32_t n);
// A win in the newest n races (-1 all) of a race whose code is exactly the word (age included).
int HasWonRaceInHistory(uint32_t horse, uint16_t code, int32_t n);

// From the finish counters of the record.
uint32_t GetRaceHorseStartCount(uint32_t horse);
uint32_t GetRaceHorseWinCount(uint32_t horse);
int IsRaceHorseUnbeaten(uint32_t horse);  // also for a horse without starts
// No race of this year lost before an older race comes.
int IsUnbeatenThisYear(uint32_t horse);
int HasWonG1ThisYear(uint32_t horse);      // false unless a G1 winner
int HasWonGradedThisYear(uint32_t horse);  // false unless a graded winner
uint32_t CountHorseGradedWins(uint32_t horse);
uint32_t CountHorseGradedDirtWins(uint32_t horse);
uint32_t CountHorseGradedStarts(uint32_t horse);
uint32_t CountHorseG1Starts(uint32_t horse);
uint32_t CountHorseOverseasStarts(uint32_t horse);
// Career record k of the board's first six (starts, wins, graded and G1 starts and wins) as the
// horse's career tells it now.
uint32_t GetRaceHorseCareerRecord(uint32_t k, uint32_t horse);
// A horse leaving the racing table leaves its career on the board: its earnings and its career
// records are offered as a race would offer them, so that the records count the careers of the
// horses gone as they count those of the living ones.
void KeepRaceHorseCareerOnRecords(uint32_t horse);
// Finished 0..n in the race k years ago. For k above 0 the horse must have been at least 3 then:
// a renewed id never inherits its predecessor's places.
int IsHorseInRaceTop(uint32_t horse, uint16_t code, uint32_t n, uint32_t yearsAgo);
int IsRaceWinner(uint32_t horse, uint16_t code, uint32_t yearsAgo);
int IsRaceTopTwo(uint32_t horse, uint16_t code, uint32_t yearsAgo);
