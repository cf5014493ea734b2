#include "database/race_horse_history.h"

#include <algorithm>

#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "framework/utility.h"

namespace {

constexpr uint32_t kWeeksOfYear = 52;

// R as the horse will run it: its age, and one year more when its date has passed this year.
uint16_t AsHorsesRace(uint32_t horse, uint16_t race)
{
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

// The series whose legs the race is, and the leg; false for any other race.
struct SeriesLeg {
    uint32_t series, leg;
};
bool FindSeriesLeg(uint16_t raceId, SeriesLeg* found)
{
    for (uint32_t s = 0; s < 5; ++s)
        for (uint32_t l = 0; l < 3; ++l)
            if (kSeriesLegRaceIds[s][l] == raceId) {
                *found = {s, l};
                return true;
            }
    return false;
}

}  // namespace

uint32_t GetRaceHorseYearEarnings(uint32_t horse) { return YearEarnings(horse, false); }
uint32_t GetRaceHorseYearDirtEarnings(uint32_t horse) { return YearEarnings(horse, true); }

uint32_t GetRaceHorseHeavyGoingRecord(uint32_t horse, uint32_t* out)
{
    if (out)
        for (uint32_t k = 0; k < 4; ++k) out[k] = 0;
    uint32_t n = 0;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
        if (GetResultGoing(code, k) >= 2) {
            ++n;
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
    const int32_t weeks = int32_t(RaceCodeAbsoluteWeek(AsHorsesRace(horse, race))) - int32_t(RaceCodeAbsoluteWeek(last));
    return (weeks < 0 ? 0 : weeks) <= int32_t(kWeeksOfYear);
}

int HasRecentOlderG1Place(uint32_t horse, uint16_t race)
{
    const uint16_t r = AsHorsesRace(horse, race);
    return WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
               if (GetRaceCodeAge(code) <= 3 || RaceCodeWeekSpan(code, r) >= int32_t(kWeeksOfYear + 1)) return 2;
               return place <= 2 && IsRaceG1(RaceCodeToIndex(code)) ? 1 : 0;
           }) == 1;
}

int HasOlderG1Win(uint32_t horse)
{
    if (IsRaceHorseOlderG1Winner(horse)) return 1;
    return WalkHorseHistory(horse, -1, [](uint32_t, uint16_t code, uint32_t place, uint32_t) {
               if (GetRaceCodeAge(code) <= 3) return 2;
               return place == 0 && IsRaceG1(RaceCodeToIndex(code)) ? 1 : 0;
           }) == 1;
}

namespace {

// A horse's graded wins, complete series as their own RaceId, sorted by race code, lowest first,
// each with the week of the horse's life it was won in (a series: its last leg's).
struct MainWinList {
    uint16_t codes[kMaxMainWins], ids[kMaxMainWins];
    uint32_t weeks[kMaxMainWins];
    uint32_t listed = 0;
};

uint32_t CollectMainWins(uint32_t horse, MainWinList& list, uint32_t* starts, uint32_t* prize, uint32_t* g1Wins, int thisYear)
{
    if (starts) *starts = 0;
    if (prize) *prize = 0;
    if (g1Wins)
        for (uint32_t k = 0; k < 3; ++k) g1Wins[k] = 0;
    uint16_t* codes = list.codes;
    uint16_t* ids = list.ids;
    uint32_t& listed = list.listed;
    uint32_t wins = 0;
    // Each series leg's list position, kMaxMainWins while the leg is open.
    uint32_t legAt[5][3];
    for (auto& series : legAt)
        for (uint32_t& at : series) at = kMaxMainWins;
    const bool seriesCount = IsRaceHorseG1Winner(horse);
    const uint32_t age = GetRaceHorseAge(horse);

    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        if (thisYear && GetRaceCodeAge(code) != age) return 2;
        if (starts) ++*starts;
        const uint16_t id = RaceCodeToIndex(code);
        if (prize && place <= 4) *prize += GetRacePrize(id, place);
        if (place != 0) return 0;
        ++wins;
        if (g1Wins && IsRaceG1(id)) ++g1Wins[MinUInt(GetRaceOrganiser(id), 2)];
        if (!IsRaceRecordUsed(id) || !IsRaceGraded(id) || listed >= kMaxMainWins) return 0;
        SeriesLeg leg{};
        if (seriesCount && FindSeriesLeg(id, &leg)) {
            uint32_t& at = legAt[leg.series][leg.leg];
            // The European legs 117 and 52 are legs only at age 4, unless their leg is filled.
            const bool european = id == 117 || id == 52;
            if (at != kMaxMainWins) return 0;
            if (!european || GetRaceCodeAge(code) == 4) at = listed;
        }
        ids[listed] = id;
        list.weeks[listed] = RaceCodeAbsoluteWeek(code);
        codes[listed++] = code;
        return 0;
    });

    for (uint32_t s = 0; s < 5; ++s) {
        uint32_t first = kMaxMainWins;
        bool complete = true;
        for (uint32_t l = 0; l < kSeriesLegCounts[s]; ++l) {
            complete = complete && legAt[s][l] != kMaxMainWins;
            first = MinUInt(first, legAt[s][l]);
        }
        if (!complete) continue;
        uint32_t completed = 0;
        for (uint32_t l = 0; l < kSeriesLegCounts[s]; ++l) {
            completed = std::max(completed, list.weeks[legAt[s][l]]);
            ids[legAt[s][l]] = kRaceIdNone;
        }
        ids[first] = kSeriesRaceIds[s];
        codes[first] = GetRaceCode(kSeriesRaceIds[s]);
        list.weeks[first] = completed;
    }
    MergeSortArray<uint16_t, uint16_t, uint32_t>(codes, ids, list.weeks, listed, 1, CompareUnsigned);
    return wins;
}

}  // namespace

uint32_t BuildRaceHorseMainWins(uint32_t horse, uint32_t n, uint16_t* out, uint32_t* starts, uint32_t* prize,
                                uint32_t* g1Wins, int thisYear)
{
    MainWinList list;
    const uint32_t wins = CollectMainWins(horse, list, starts, prize, g1Wins, thisYear);
    uint32_t written = 0;
    for (uint32_t i = 0; i < list.listed && written < n; ++i) {
        if (list.ids[i] >= kRaceCount || (i > 0 && list.ids[i] == list.ids[i - 1])) continue;
        if (out) out[written] = list.ids[i];
        ++written;
    }
    if (out)
        for (uint32_t i = written; i < n; ++i) out[i] = kRaceIdNone;
    return wins;
}

uint32_t BuildRaceHorseNewestMainWins(uint32_t horse, uint32_t n, uint16_t* out, uint32_t* starts, uint32_t* prize,
                                      int thisYear)
{
    MainWinList list;
    const uint32_t wins = CollectMainWins(horse, list, starts, prize, nullptr, thisYear);
    uint32_t order[kMaxMainWins];
    for (uint32_t i = 0; i < list.listed; ++i) order[i] = i;
    // Newest first; a race won more than once is named at its newest win only.
    std::stable_sort(order, order + list.listed, [&](uint32_t a, uint32_t b) { return list.weeks[a] > list.weeks[b]; });
    uint32_t written = 0;
    for (uint32_t i = 0; i < list.listed && written < n; ++i) {
        const uint16_t id = list.ids[order[i]];
        if (id < kRaceCount && std::find(out, out + written, id) == out + written) out[written++] = id;
    }
    for (uint32_t i = written; i < n; ++i) out[i] = kRaceIdNone;
    return wins;
}

uint32_t GetRaceHorseMainWin(uint32_t horse)
{
    uint16_t win[1];
    BuildRaceHorseNewestMainWins(horse, 1, win, nullptr, nullptr, 0);
    return win[0];
}
