/*
 * Derives the player's race achievements and the progress of race series from stored results, win
 * flags and counters. It keeps no mutable state of its own: reads and writes go through the
 * accessors for game state, owners and race history, and the constant tables here supply the
 * positions, legs and points. Series queries funnel into CheckRaceSeries, which walks the legs in
 * order and returns a stage from 0 to 4; the at-stake tests look for stage 2. World series
 * standings are rebuilt from the results on each call, first collected leg by leg, then sorted, so
 * a caller using the two halves separately must keep that order.
 */
#include "database/big_races.h"

#include <utility>

#include "database/game_state.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "framework/utility.h"

namespace {

// Horse ids run from 0 to 9999; 10000 is returned for "no horse", and anything from 10000 up in a
// result counts as an empty place.
constexpr uint32_t kNoHorse = 10000;

// The graded-race position ranges of each region and grade: first, count.
struct PlanRange {
    uint32_t first, count;
};
// The nine ranges follow one another without a gap when read grade by grade: G1 covers 0..188, G2
// 189..399 and G3 400..677. Changing one count moves every later first, so domestic G1 with 22
// races would push overseas G1 to 22, and so on.
constexpr PlanRange kDomesticG1{0, 21}, kDomesticG2{189, 31}, kDomesticG3{400, 65};
constexpr PlanRange kOverseasG1{21, 162}, kOverseasG2{220, 172}, kOverseasG3{465, 188};
constexpr PlanRange kRegionalG1{183, 6}, kRegionalG2{392, 8}, kRegionalG3{653, 25};

uint32_t Count(PlanRange r) { return CountPlanRacesWon(r.first, r.count); }
int All(PlanRange r) { return AllPlanRacesWon(r.first, r.count); }

}  // namespace

// ---- Big races and honours -----------------------------------------------------------------------

uint32_t GetBigRaceIndex(uint32_t raceId)
{
    // The last table entry is race id 0, so id 0 is found at position 42 and cannot stand for "no
    // race". Callers must compare the result with kBigRaceCount instead.
    for (uint32_t k = 0; k < kBigRaceCount; ++k)
        if (kBigRaceIds[k] == raceId) return k;
    return kBigRaceCount;
}

int IsBigRace(uint32_t raceId) { return GetBigRaceIndex(raceId) < kBigRaceCount; }

uint16_t GetBigRaceId(uint32_t position) { return position < kBigRaceCount ? kBigRaceIds[position] : kRaceIdNone; }

const char* GetHonourName(uint32_t index)
{
    // The order is the honour index: 0..6 are the honours kept as counts, 7..9 those kept as flags
    // 0..2, so entry 7 goes with SetAllDomesticG1Won.
    static const char* const kNames[kHonourCount] = {
        "３冠",           "牝馬３冠",   "欧州３冠",       "米国３冠",      "エミレーツＷＲＳＣ",
        "優秀馬主賞",     "優秀生産者賞", "国内ＧⅠ全制覇", "海外ＧⅠ全制覇", "全重賞制覇",
    };
    return index < kHonourCount ? kNames[index] : "";
}

int IsRaceInSpecialSet(uint32_t raceId)
{
    static constexpr uint16_t kSpecialSet[9] = {153, 1224, 1228, 1229, 1231, 1233, 1281, 1493, 2203};
    for (uint16_t id : kSpecialSet)
        if (id == raceId) return 1;
    return 0;
}

int IsPlanRaceWon(uint32_t k) { return int(GetRaceWinFlag(k)); }
void SetPlanRaceWon(uint32_t k, uint32_t flag) { SetRaceWinFlag(k, flag); }

// Races that are not graded all share position 678, one past the last regional G3 position, so
// that flag enters none of the nine range counts.
int HasPlayerWonRace(uint32_t raceId) { return raceId < kRaceCount ? IsPlanRaceWon(GetGradedRacePosition(raceId)) : 0; }

void SetPlayerWonRace(uint32_t raceId, uint32_t flag)
{
    if (raceId < kRaceCount) SetPlanRaceWon(GetGradedRacePosition(raceId), flag);
}

uint32_t CountPlanRacesWon(uint32_t first, uint32_t count)
{
    uint32_t n = 0;
    // The flag values themselves are added up, so each must be 0 or 1 for the sum to be a number
    // of races and for the equality test in AllPlanRacesWon to hold.
    for (uint32_t k = first; k < first + count; ++k) n += IsPlanRaceWon(k);
    return n;
}

// An empty range counts as complete, since 0 won equals 0 wanted.
int AllPlanRacesWon(uint32_t first, uint32_t count) { return CountPlanRacesWon(first, count) == count; }

uint32_t CountDomesticG1Won() { return Count(kDomesticG1); }
uint32_t CountDomesticG2Won() { return Count(kDomesticG2); }
uint32_t CountDomesticG3Won() { return Count(kDomesticG3); }
uint32_t CountOverseasG1Won() { return Count(kOverseasG1); }
uint32_t CountOverseasG2Won() { return Count(kOverseasG2); }
uint32_t CountOverseasG3Won() { return Count(kOverseasG3); }
uint32_t CountRegionalG1Won() { return Count(kRegionalG1); }
uint32_t CountRegionalG2Won() { return Count(kRegionalG2); }
uint32_t CountRegionalG3Won() { return Count(kRegionalG3); }

uint32_t CountAllPlanRacesWon()
{
    return CountDomesticG1Won() + CountDomesticG2Won() + CountDomesticG3Won() + CountOverseasG1Won() + CountOverseasG2Won() +
           CountOverseasG3Won() + CountRegionalG1Won() + CountRegionalG2Won() + CountRegionalG3Won();
}

// These nine work the answer out from the win flags on each call, unlike HasAllDomesticG1Won and
// its two companions below, which read a stored honour flag that somebody has to set.
int HasAllDomesticG1Positions() { return All(kDomesticG1); }
int HasAllDomesticG2Positions() { return All(kDomesticG2); }
int HasAllDomesticG3Positions() { return All(kDomesticG3); }
int HasAllOverseasG1Positions() { return All(kOverseasG1); }
int HasAllOverseasG2Positions() { return All(kOverseasG2); }
int HasAllOverseasG3Positions() { return All(kOverseasG3); }
int HasAllRegionalG1Positions() { return All(kRegionalG1); }
int HasAllRegionalG2Positions() { return All(kRegionalG2); }
int HasAllRegionalG3Positions() { return All(kRegionalG3); }

uint32_t GetBigRaceWinCount(uint32_t position)
{
    // Positions are split over two stores, and the overseas one starts again at 0: position 20 is
    // the player's owner counter 20, position 21 overseas counter 0, position 42 overseas counter
    // 21.
    if (position < kDomesticBigRaces) return GetOwnerBigRaceWins(kPlayerOwner, position);
    return position < kBigRaceCount ? GetOverseasBigRaceWins(position - kDomesticBigRaces) : 0;
}

uint32_t IncBigRaceWinCount(uint32_t position)
{
    if (position < kDomesticBigRaces) return IncOwnerBigRaceWins(kPlayerOwner, position);
    return position < kBigRaceCount ? IncOverseasBigRaceWins(position - kDomesticBigRaces) : 0;
}

uint32_t GetHonourCount(uint32_t k) { return GetHonourCountValue(k); }
uint32_t IncHonourCount(uint32_t k) { return IncHonourCountValue(k); }
int HasAllDomesticG1Won() { return int(GetHonourFlag(0)); }
int HasAllOverseasG1Won() { return int(GetHonourFlag(1)); }
int HasAllGradedRacesWon() { return int(GetHonourFlag(2)); }
void SetAllDomesticG1Won(uint32_t flag) { SetHonourFlag(0, flag); }
void SetAllOverseasG1Won(uint32_t flag) { SetHonourFlag(1, flag); }
void SetAllGradedRacesWon(uint32_t flag) { SetHonourFlag(2, flag); }

// ---- Series ---------------------------------------------------------------------------------------------

const uint16_t kTripleCrownLegs[3] = {0x3E60, 0x5660, 0xAA68};
// The shorter forms reuse the front of the same array: a count of 4 is the whole series, 3 the
// triple crown, 2 the double. Reordering the legs would therefore change all three. The extern
// declarations in the header give these const arrays external linkage, so that include must stay.
const uint16_t kFilliesSeriesLegs[4] = {0x3A68, 0x5260, 0xA668, 0xB668};
const uint16_t kEuropeanTripleCrownLegs[3] = {0x58F8, 0x7438, 0x9DB8};
const uint16_t kUsTripleCrownLegs[3] = {0x4498, 0x4C98, 0x5818};
const uint16_t kPair1Legs[2] = {0x4668, 0xAE60};
const uint16_t kPair2Legs[2] = {0x5A60, 0xBA68};
const uint16_t kPair3Legs[2] = {0x3270, 0x9E60};

uint32_t CheckRaceSeries(uint32_t horse, uint32_t count, const uint16_t* legs, uint32_t s)
{
    // Without this return, count - 1 below would wrap around and index far outside the legs.
    if (count == 0) return 0;
    // The first leg that fails decides, so the legs must be in date order. For three legs this
    // season: first won and second still to run gives 1; first lost gives 0 whatever follows;
    // first two won and the third to run gives 2, then 4 or 3 once it has been run. A leg dated
    // today still counts as to run. For past seasons (s above 0) the date is not tested, so 1 and
    // 2 cannot come out.
    for (uint32_t i = 0; i + 1 < count; ++i) {
        if (s == 0 && !IsRaceCodeBeforeDate(legs[i], -1)) return 1;
        if (!IsRaceWinner(horse, legs[i], s)) return 0;
    }
    const uint16_t last = legs[count - 1];
    if (s == 0 && !IsRaceCodeBeforeDate(last, -1)) return 2;
    return IsRaceWinner(horse, last, s) ? 4 : 3;
}

namespace {

uint32_t ClassicProgress(uint32_t horse, uint32_t count, const uint16_t* legs, bool fillies)
{
    const uint32_t age = GetRaceHorseAge(horse);
    // The age test also protects the unsigned age - 4 below from wrapping. A horse aged 4 is
    // checked against this season (s = 0), one aged 6 against the results of two seasons ago.
    if (age <= 3 || (fillies && GetRaceHorseSex(horse) != 1)) return 0;
    return CheckRaceSeries(horse, count, legs, age - 4);
}

int AtStake(uint32_t raceId, uint32_t decider, uint32_t progress)
{
    // Progress 2 arises only for the current season, so through ClassicProgress a series can be at
    // stake only for a horse aged 4. An id of kRaceCount or more drops the race condition and asks
    // whether the series is open at all.
    return (raceId == decider || raceId >= kRaceCount) && progress == 2;
}

}  // namespace

uint32_t GetTripleCrownProgress(uint32_t horse) { return ClassicProgress(horse, 3, kTripleCrownLegs, false); }
uint32_t GetClassicDoubleProgress(uint32_t horse) { return ClassicProgress(horse, 2, kTripleCrownLegs, false); }
uint32_t GetFilliesSeriesProgress(uint32_t horse) { return ClassicProgress(horse, 4, kFilliesSeriesLegs, true); }
uint32_t GetFilliesTripleCrownProgress(uint32_t horse) { return ClassicProgress(horse, 3, kFilliesSeriesLegs, true); }
uint32_t GetFilliesDoubleProgress(uint32_t horse) { return ClassicProgress(horse, 2, kFilliesSeriesLegs, true); }
uint32_t GetEuropeanTripleCrownProgress(uint32_t horse) { return ClassicProgress(horse, 3, kEuropeanTripleCrownLegs, false); }
uint32_t GetEuropeanDoubleProgress(uint32_t horse) { return ClassicProgress(horse, 2, kEuropeanTripleCrownLegs, false); }
uint32_t GetUsTripleCrownProgress(uint32_t horse) { return ClassicProgress(horse, 3, kUsTripleCrownLegs, false); }
uint32_t GetUsDoubleProgress(uint32_t horse) { return ClassicProgress(horse, 2, kUsTripleCrownLegs, false); }

int IsTripleCrownAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 1009, GetTripleCrownProgress(horse)); }
int IsClassicDoubleAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 751, GetClassicDoubleProgress(horse)); }
int IsFilliesSeriesAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 1026, GetFilliesSeriesProgress(horse)); }
int IsFilliesTripleCrownAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 975, GetFilliesTripleCrownProgress(horse)); }
int IsFilliesDoubleAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 742, GetFilliesDoubleProgress(horse)); }
int IsEuropeanTripleCrownAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 52, GetEuropeanTripleCrownProgress(horse)); }
int IsEuropeanDoubleAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 117, GetEuropeanDoubleProgress(horse)); }
int IsUsTripleCrownAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 284, GetUsTripleCrownProgress(horse)); }
int IsUsDoubleAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 267, GetUsDoubleProgress(horse)); }
// The pairs call CheckRaceSeries directly with season 0, bypassing the age and sex tests of
// ClassicProgress.
int IsPair1DoubleAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 990, CheckRaceSeries(horse, 2, kPair1Legs, 0)); }
int IsPair2DoubleAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 1043, CheckRaceSeries(horse, 2, kPair2Legs, 0)); }
int IsPair3DoubleAtStake(uint32_t horse, uint32_t raceId) { return AtStake(raceId, 1108, CheckRaceSeries(horse, 2, kPair3Legs, 0)); }

uint32_t GetSeriesWinnerThisYear(uint32_t count, const uint16_t* legs)
{
    if (count == 0 || !IsRaceCodeBeforeDate(legs[0], -1)) return kNoHorse;
    // Whoever won the first leg is the only possible winner of the series, so one candidate is
    // enough; the loop then requires that horse to have won each leg, and gives up at the first
    // leg still to run.
    const uint32_t horse = GetResultHorse(legs[0], 0, 0);
    if (horse >= kNoHorse) return kNoHorse;
    for (uint32_t i = 0; i < count; ++i)
        if (!IsRaceCodeBeforeDate(legs[i], -1) || !IsRaceWinner(horse, legs[i], 0)) return kNoHorse;
    return horse;
}

uint32_t GetTripleCrownWinner() { return GetSeriesWinnerThisYear(3, kTripleCrownLegs); }
uint32_t GetFilliesTripleCrownWinner() { return GetSeriesWinnerThisYear(3, kFilliesSeriesLegs); }
uint32_t GetEuropeanTripleCrownWinner() { return GetSeriesWinnerThisYear(3, kEuropeanTripleCrownLegs); }
uint32_t GetUsTripleCrownWinner() { return GetSeriesWinnerThisYear(3, kUsTripleCrownLegs); }

// ---- The world series ------------------------------------------------------------------------------------

namespace {
// The position in this table is the leg index handed to callers, and CollectWorldSeriesPoints
// stops at the first leg not yet run. The codes are not in ascending numeric order (0xB058 stands
// before 0xB018), so do not sort them by value.
constexpr uint16_t kWorldSeriesLegCodes[kWorldSeriesLegs] = {0x3238, 0x7438, 0x8198, 0x8C38, 0x9178, 0xA5D8,
                                                             0xAC38, 0xB058, 0xB018, 0xBE60, 0xC5B8};
}  // namespace

uint16_t GetWorldSeriesLegCode(uint32_t i) { return i < kWorldSeriesLegs ? kWorldSeriesLegCodes[i] : kRaceCodeNone; }

uint16_t GetWorldSeriesLegRaceId(uint32_t i) { return i < kWorldSeriesLegs ? RaceCodeToIndex(kWorldSeriesLegCodes[i]) : kRaceIdNone; }

uint32_t GetWorldSeriesLegIndex(uint16_t code)
{
    // Codes are matched through IsSameRace, not by plain equality, so the caller's code need not
    // be identical to the one in the table.
    for (uint32_t i = 0; i < kWorldSeriesLegs; ++i)
        if (IsSameRace(code, kWorldSeriesLegCodes[i])) return i;
    return kWorldSeriesLegs;
}

uint32_t GetWorldSeriesLegOfRaceId(uint32_t raceId)
{
    // The range test comes first so that IsRaceG1 is asked only about real race ids; it also keeps
    // kRaceIdNone from matching a leg.
    if (raceId >= kRaceCount || !IsRaceG1(raceId)) return kWorldSeriesLegs;
    for (uint32_t i = 0; i < kWorldSeriesLegs; ++i)
        if (GetWorldSeriesLegRaceId(i) == raceId) return i;
    return kWorldSeriesLegs;
}

uint32_t GetWorldSeriesPoints(uint32_t place)
{
    static constexpr uint8_t kPoints[kWorldSeriesPlaces] = {12, 6, 4, 3, 2, 1};
    return place < kWorldSeriesPlaces ? kPoints[place] : 0;
}

void AddWorldSeriesPoints(uint16_t* horses, uint32_t* points, uint32_t* n, uint32_t horse, uint32_t place)
{
    if (horse >= kNoHorse) return;
    uint32_t e = 0;
    while (e < *n && horses[e] != horse) ++e;
    // The search ran off the end, so the horse is new. Its points are cleared here because callers
    // may pass uninitialised arrays, as GetWorldSeriesLeader does. A horse with a first and a
    // third place ends with 12 + 4 = 16 in a single entry.
    if (e == *n) {
        // Eleven legs with six scoring places give at most 66 different horses, so
        // CollectWorldSeriesPoints never reaches this limit.
        if (*n >= kWorldSeriesMaxHorses) return;
        horses[e] = uint16_t(horse);
        points[e] = 0;
        ++*n;
    }
    points[e] += GetWorldSeriesPoints(place);
}

uint32_t CollectWorldSeriesPoints(uint16_t* horses, uint32_t* points)
{
    uint32_t n = 0;
    for (uint16_t leg : kWorldSeriesLegCodes) {
        // A leg still to run ends the collection, while a leg whose date has passed but which has
        // no result is merely skipped.
        if (!IsRaceCodeBeforeDate(leg, -1)) break;
        if (IsResultEmpty(leg, 0)) continue;
        // A small field scores fewer places: with four runners only 12, 6, 4 and 3 points are
        // given out.
        const uint32_t places = MinUInt(GetResultRunnerCount(leg, 0), kWorldSeriesPlaces);
        for (uint32_t p = 0; p < places; ++p) AddWorldSeriesPoints(horses, points, &n, GetResultHorse(leg, p, 0), p);
    }
    return n;
}

void SortWorldSeriesStandings(uint16_t* horses, uint32_t* points, uint32_t n)
{
    // The points are the sort key and the horse ids travel with them, so both arrays stay in step.
    MergeSortArray<uint32_t, uint16_t, uint8_t>(points, horses, nullptr, n, 0, CompareUnsigned);
    // Among equal points the player's horses come first.
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t j = i + 1; j < n; ++j)
            if (points[j] >= points[i] && IsPlayerHorse(horses[j])) {
                // With the most points first, a later entry can only equal an earlier one, never
                // exceed it, so the >= test picks out ties. From A 12, P 12, B 6 with P the
                // player's, the result is P, A, B; a player's horse on 6 would not pass A.
                std::swap(points[i], points[j]);
                std::swap(horses[i], horses[j]);
            }
}

uint32_t BuildWorldSeriesStandings(uint16_t* horses, uint32_t* points)
{
    const uint32_t n = CollectWorldSeriesPoints(horses, points);
    SortWorldSeriesStandings(horses, points, n);
    return n;
}

uint32_t GetWorldSeriesLeader(uint32_t* points)
{
    uint16_t horses[kWorldSeriesMaxHorses];
    uint32_t scores[kWorldSeriesMaxHorses];
    const uint32_t n = BuildWorldSeriesStandings(horses, scores);
    // The points pointer may be null when only the horse is wanted. With no entries the local
    // arrays hold nothing valid, hence the test of n before either is read.
    if (points) *points = n ? scores[0] : 0;
    return n ? horses[0] : kNoHorse;
}
