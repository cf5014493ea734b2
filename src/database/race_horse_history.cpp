/*
 * Sums up a horse's past for race conditions and display: earnings, heavy-going results, recent
 * graded successes and its main wins. Most functions make one pass over the history from newest to
 * oldest and add up in captured variables, stopping with 2 once a race is too old to matter. Where
 * a time limit is relative to a coming race, that race's code is first given the age the horse
 * will have when it runs, so that both dates lie on the horse's own timeline. The main wins take
 * two steps: the walk gathers facts about graded wins, then ChooseMainWins picks among them in the
 * requested order.
 */
#include "database/race_horse_history.h"

#include "database/race_calendar.h"
#include "database/race_history.h"
#include "framework/utility.h"

namespace {

constexpr uint32_t kWeeksOfYear = 52;

// R as the horse will run it: its age, and one year more when its date has passed this year.
uint16_t AsHorsesRace(uint32_t horse, uint16_t race)
{
    // A horse of 4 gets age 4 for a race still ahead this year and 5 for one whose date has
    // passed, since that one can only be run next year. The code is a by-value copy, so the
    // caller's stays as it was.
    SetRaceCodeAge(race, GetRaceHorseAge(horse) + (IsRaceCodeBeforeNow(race) ? 1 : 0));
    return race;
}

uint32_t YearEarnings(uint32_t horse, bool dirtOnly)
{
    uint32_t sum = 0;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
        if (k > 0) return 2;
        const uint16_t id = RaceCodeToIndex(code);
        if (!dirtOnly || IsRaceDirt(id)) sum += GetRacePrize(id, place);
        return 0;
    });
    return sum;
}

}  // namespace

uint32_t GetRaceHorseYearEarnings(uint32_t horse) { return YearEarnings(horse, false); }
uint32_t GetRaceHorseYearDirtEarnings(uint32_t horse) { return YearEarnings(horse, true); }

uint32_t GetRaceHorseHeavyGoingRecord(uint32_t horse, uint32_t* out)
{
    // The counters are only ever incremented below, so they must start at 0. With a null out only
    // the total is returned.
    if (out)
        for (uint32_t k = 0; k < 4; ++k) out[k] = 0;
    uint32_t n = 0;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
        if (GetResultGoing(code, k) >= 2) {
            ++n;
            // Places from 3 on share the last counter: place 7 goes to out[3]. The four counters
            // add up to n.
            if (out) ++out[MinUInt(place, 3)];
        }
        return 0;
    });
    return n;
}

uint32_t GetRaceHorseRecentGradedCredit(uint32_t horse, uint16_t race)
{
    const uint16_t r = AsHorsesRace(horse, race);
    uint32_t credit = 0;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        // A race exactly 52 weeks back still counts; at 53 the walk ends, as the races after it
        // are older still.
        if (RaceCodeWeekSpan(code, r) > int32_t(kWeeksOfYear)) return 2;
        const uint16_t id = RaceCodeToIndex(code);
        if (place <= 1 && IsRaceGraded(id)) credit += GetRaceEarningsCredit(id, place);
        return 0;
    });
    return credit;
}

int IsLastGradedWinWithinYear(uint32_t horse, uint16_t race)
{
    const uint16_t last = uint16_t(GetRaceHorseLastGradedWin(horse));
    if (!IsRaceCodeValid(last)) return 0;
    // Both weeks are made signed before subtracting, so a last win dated after the race gives a
    // negative number, taken as 0 below, instead of a huge unsigned one.
    const int32_t weeks = int32_t(RaceCodeAbsoluteWeek(AsHorsesRace(horse, race))) - int32_t(RaceCodeAbsoluteWeek(last));
    return (weeks < 0 ? 0 : weeks) <= int32_t(kWeeksOfYear);
}

int HasRecentOlderG1Place(uint32_t horse, uint16_t race)
{
    const uint16_t r = AsHorsesRace(horse, race);
    return WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
               // Ages only fall going back, so the first race at age 3 or less ends the search.
               // The span test stops at 53 weeks, which keeps 52 inside the limit.
               if (GetRaceCodeAge(code) <= 3 || RaceCodeWeekSpan(code, r) >= int32_t(kWeeksOfYear + 1)) return 2;
               return place <= 2 && IsRaceG1(RaceCodeToIndex(code)) ? 1 : 0;
           }) == 1;
}

int HasOlderG1Win(uint32_t horse)
{
    // The record's flag settles the answer when set; the history is searched only when it is not.
    if (IsRaceHorseOlderG1Winner(horse)) return 1;
    return WalkHorseHistory(horse, -1, [](uint32_t, uint16_t code, uint32_t place, uint32_t) {
               if (GetRaceCodeAge(code) <= 3) return 2;
               return place == 0 && IsRaceG1(RaceCodeToIndex(code)) ? 1 : 0;
           }) == 1;
}

namespace {

// The horse's graded wins, newest first, with its starts, prize sum, G1 wins and wins.
uint32_t CollectGradedWins(uint32_t horse, GradedWinFacts* wins, uint32_t& count, uint32_t* starts, uint32_t* prize,
                           uint32_t* g1Wins, int thisYear)
{
    if (starts) *starts = 0;
    if (prize) *prize = 0;
    if (g1Wins)
        for (uint32_t k = 0; k < 3; ++k) g1Wins[k] = 0;
    count = 0;
    uint32_t won = 0;
    const uint32_t age = GetRaceHorseAge(horse);
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        // Races come newest first, so the first one run at another age closes the current year.
        if (thisYear && GetRaceCodeAge(code) != age) return 2;
        if (starts) ++*starts;
        const uint16_t id = RaceCodeToIndex(code);
        // Only places 0..4 add prize money, while starts counts each race visited.
        if (prize && place <= 4) *prize += GetRacePrize(id, place);
        // Starts and prize must be updated above this line, since they include defeats; everything
        // below is for wins only.
        if (place != 0) return 0;
        ++won;
        // g1Wins has three entries; organiser values of 2 and above share the last.
        if (g1Wins && IsRaceG1(id)) ++g1Wins[MinUInt(GetRaceOrganiser(id), 2)];
        // When the array is full the oldest graded wins are left out, but won has already counted
        // them.
        if (IsRaceRecordUsed(id) && IsRaceGraded(id) && count < kMaxMainWins)
            wins[count++] = {id, code, GetRaceClass(id), GetRacePrize(id, 0)};
        return 0;
    });
    return won;
}

uint32_t BuildMainWins(uint32_t horse, uint32_t n, uint16_t* out, uint32_t* starts, uint32_t* prize, uint32_t* g1Wins,
                       int thisYear, MainWinOrder order)
{
    GradedWinFacts wins[kMaxMainWins];
    uint32_t count = 0;
    const uint32_t won = CollectGradedWins(horse, wins, count, starts, prize, g1Wins, thisYear);
    uint16_t chosen[kMaxMainWins];
    const uint32_t written = ChooseMainWins(wins, count, IsRaceHorseG1Winner(horse), chosen, MinUInt(n, kMaxMainWins), order);
    // out must have room for n entries: with n = 5 and 2 chosen, out[2] to out[4] become
    // kRaceIdNone. The test on written also keeps reads inside chosen when n is larger than that
    // array.
    if (out)
        for (uint32_t i = 0; i < n; ++i) out[i] = i < written ? chosen[i] : kRaceIdNone;
    // The return value is the number of all wins in the span walked, not of the ids written.
    return won;
}

}  // namespace

uint32_t BuildRaceHorseMainWins(uint32_t horse, uint32_t n, uint16_t* out, uint32_t* starts, uint32_t* prize,
                                uint32_t* g1Wins, int thisYear)
{
    return BuildMainWins(horse, n, out, starts, prize, g1Wins, thisYear, MainWinOrder::Biggest);
}

uint32_t GetRaceHorseMainWin(uint32_t horse)
{
    uint16_t win[1];
    // With n = 1 the single entry is always filled, so a horse without a graded win gives
    // kRaceIdNone.
    BuildRaceHorseMainWins(horse, 1, win, nullptr, nullptr, nullptr, 0);
    return win[0];
}

uint32_t GetRaceHorseLatestGradedWinThisYear(uint32_t horse)
{
    uint16_t win[1];
    BuildMainWins(horse, 1, win, nullptr, nullptr, nullptr, 1, MainWinOrder::Newest);
    return win[0];
}
