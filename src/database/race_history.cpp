/*
 * Answers questions about a horse's career, mostly by walking its chain of results with a small
 * visitor. The visitor's answers carry the meaning: 0 goes on, 1 is a hit, and 2 stops the walk
 * without a hit, which is why the yes-or-no queries compare the walk's result with 1. Since the
 * walk runs from newest to oldest, a query about this year can stop at the first older race. Start
 * and win totals come from counters in the horse's record instead, and winner flags there spare
 * some queries the walk. The career figures are finally offered to the record board when a horse
 * leaves.
 */
#include "database/race_history.h"

#include "database/game_state.h"
#include "database/race_calendar.h"

namespace {

// The RaceId of a race of the history, 0xFFFF when its slot holds none.
uint16_t RaceOf(uint16_t code) { return RaceCodeToIndex(code); }

// The races of the whole history for which `counts` holds.
template <typename Counts>
uint32_t CountWhere(uint32_t horse, Counts counts)
{
    uint32_t n = 0;
    // The visitor answers 0 for each race, so a match never cuts the count short.
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        n += counts(code, place) ? 1 : 0;
        return 0;
    });
    return n;
}

// This year's races, up to the first of an earlier year: whether one passes the test.
template <typename Test>
int AnyThisYear(uint32_t horse, Test test)
{
    return WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
               // k is the number of years ago; after the first race with k above 0 only older ones
               // follow. The 2 keeps this stop apart from a match.
               if (k > 0) return 2;
               return test(code, place) ? 1 : 0;
           }) == 1;
}

}  // namespace

uint32_t CountHorseHistory(uint32_t horse, const HistoryCallback& callback, int32_t n)
{
    uint32_t count = 0;
    WalkHorseHistory(horse, n, [&](uint32_t h, uint16_t code, uint32_t place, uint32_t k) {
        const int answer = callback(h, code, place, k);
        count += answer == 1;
        // A 1 is counted but turned into 0 so that the walk goes on; only a 2 is passed through.
        // The limit n applies to races visited, not to races counted.
        return answer == 2 ? 2 : 0;
    });
    return count;
}

int FindInHorseHistory(uint32_t horse, const HistoryCallback& callback, int32_t n)
{
    return WalkHorseHistory(horse, n, callback) == 1;
}

int FindInHorseHistoryOrEmpty(uint32_t horse, const HistoryCallback& callback, int32_t n)
{
    // The walk answers 0 both for an empty history and for one where nothing matched; the visited
    // count tells them apart. A limit of 0 visits nothing and so gives true as well.
    uint32_t visited = 0;
    const int answer = WalkHorseHistory(horse, n, callback, &visited);
    return visited == 0 || answer == 1;
}

int HasWonRaceInHistory(uint32_t horse, uint16_t code, int32_t n)
{
    return WalkHorseHistory(horse, n, [code](uint32_t, uint16_t c, uint32_t place, uint32_t) {
               return c == code && place == 0 ? 1 : 0;
           }) == 1;
}

uint32_t GetRaceHorseStartCount(uint32_t horse) { return GetRaceHorseFinishCounts(horse); }

uint32_t GetRaceHorseWinCount(uint32_t horse) { return GetRaceHorseTurfFinishes(horse, 0) + GetRaceHorseDirtFinishes(horse, 0); }

int IsRaceHorseUnbeaten(uint32_t horse)
{
    uint32_t counts[4];
    GetRaceHorseFinishCounts(horse, counts);
    return counts[1] + counts[2] + counts[3] == 0;
}

int IsUnbeatenThisYear(uint32_t horse)
{
    // The visitor looks for a defeat: 1 means one was found this year. A walk that runs out or
    // stops at an older race leaves the horse unbeaten, and so does a year without races.
    return WalkHorseHistory(horse, -1, [](uint32_t, uint16_t, uint32_t place, uint32_t k) {
               if (k > 0) return 2;
               return place != 0 ? 1 : 0;
           }) != 1;
}

int HasWonG1ThisYear(uint32_t horse)
{
    // The flag in the record is tested first, so a horse without it is answered without walking
    // its history.
    return IsRaceHorseG1Winner(horse) && AnyThisYear(horse, [](uint16_t code, uint32_t place) { return place == 0 && IsRaceG1(RaceOf(code)); });
}

int HasWonGradedThisYear(uint32_t horse)
{
    return IsRaceHorseGradedWinner(horse) &&
           AnyThisYear(horse, [](uint16_t code, uint32_t place) { return place == 0 && IsRaceGraded(RaceOf(code)); });
}

uint32_t CountHorseGradedWins(uint32_t horse)
{
    if (!IsRaceHorseGradedWinner(horse)) return 0;
    return CountWhere(horse, [](uint16_t code, uint32_t place) { return place == 0 && IsRaceGraded(RaceOf(code)); });
}

uint32_t CountHorseGradedDirtWins(uint32_t horse)
{
    if (!IsRaceHorseGradedWinner(horse)) return 0;
    return CountWhere(horse, [](uint16_t code, uint32_t place) {
        const uint16_t id = RaceOf(code);
        return place == 0 && IsRaceGraded(id) && IsRaceDirt(id);
    });
}

uint32_t CountHorseGradedStarts(uint32_t horse)
{
    // No shortcut through the winner flag here: a horse that never won a graded race may still
    // have started in one.
    return CountWhere(horse, [](uint16_t code, uint32_t) { return IsRaceGraded(RaceOf(code)); });
}

uint32_t CountHorseG1Starts(uint32_t horse)
{
    return CountWhere(horse, [](uint16_t code, uint32_t) { return IsRaceG1(RaceOf(code)); });
}

uint32_t CountHorseOverseasStarts(uint32_t horse)
{
    return CountWhere(horse, [](uint16_t code, uint32_t) { return IsRaceCodeOverseas(code); });
}

int IsHorseInRaceTop(uint32_t horse, uint16_t code, uint32_t n, uint32_t yearsAgo)
{
    if (yearsAgo > 0) {
        const uint32_t age = GetRaceHorseAge(horse);
        // The subtraction is held at 0 so that it cannot wrap. A horse of 5 asked about 2 years
        // ago was 3 and passes; asked about 3 years ago it was 2 and is refused.
        if ((age > yearsAgo ? age - yearsAgo : 0) <= 2) return 0;
    }
    const uint32_t place = FindResultPlace(code, horse, yearsAgo);
    // n is a place counted from 0, so 0 asks for the winner and 1 for the first two. The test
    // against kResultPlaces keeps a large n from accepting a horse that is not in the result.
    return place < kResultPlaces && place <= n;
}

int IsRaceWinner(uint32_t horse, uint16_t code, uint32_t yearsAgo) { return IsHorseInRaceTop(horse, code, 0, yearsAgo); }

int IsRaceTopTwo(uint32_t horse, uint16_t code, uint32_t yearsAgo) { return IsHorseInRaceTop(horse, code, 1, yearsAgo); }

LastRide GetRaceHorseLastRide(uint32_t horse)
{
    LastRide ride;
    const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
    // These are the conditions under which the history walk goes on; the age test also keeps the
    // subtraction below from wrapping.
    if (!IsRaceCodeValidWithAge(last) || GetRaceCodeAge(last) > GetRaceHorseAge(horse)) return ride;
    const uint32_t yearsAgo = GetRaceHorseAge(horse) - GetRaceCodeAge(last);
    ride.place = FindResultPlace(last, horse, yearsAgo);
    // Jockey and popularity keep their defaults when the result does not hold the horse, as there
    // is no place to read them from.
    if (ride.place >= kResultPlaces) return ride;
    ride.jockey = GetResultJockey(last, ride.place, yearsAgo);
    ride.popularity = GetResultPopularity(last, ride.place, yearsAgo);
    return ride;
}

uint32_t GetRaceHorseCareerRecord(uint32_t k, uint32_t horse)
{
    switch (k) {
    case kMostStarts: return GetRaceHorseStartCount(horse);
    case kMostWins: return GetRaceHorseWinCount(horse);
    case kMostGradedStarts: return CountHorseGradedStarts(horse);
    case kMostGradedWins: return CountHorseGradedWins(horse);
    case kMostG1Starts: return CountHorseG1Starts(horse);
    case kMostG1Wins: return GetRaceHorseG1Wins(horse);
    default: return 0;
    }
}

void KeepRaceHorseCareerOnRecords(uint32_t horse)
{
    // The figures are read from the live record and its history, so the call must come before the
    // horse's slot is freed; afterwards it does nothing.
    if (!IsDetailedDomesticHorseId(horse) || IsRaceHorseSlotFree(horse)) return;
    UpdateEarningsBestThree(horse, GetRaceHorseTotalEarnings(horse));
    UpdateClassEarningsBestThree(horse, GetRaceHorseClassEarnings(horse));
    // A k without a case in GetRaceHorseCareerRecord would be offered as 0.
    for (uint32_t k = 0; k < kCareerRecords; ++k) OfferHorseRecord(k, horse, GetRaceHorseCareerRecord(k, horse));
}
