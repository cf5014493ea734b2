// The year-end awards on the generated world with this year's results laid by the tests: the
// points of the races, seconds, streaks and crowns; the order of equal totals; the horse
// categories' ages and sexes; the persons' tie chains and thresholds; the ten best owners and
// breeders; the leading sire; the chronology and the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/chronology.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/new_game.h"
#include "framework/random.h"
#include "support/chronology_log.h"
#include "year_end/award_ceremony.h"
#include "year_end/year_end_awards.h"

namespace {

class YearEndAwards : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        // This year's results of the plan's races and the crowns' start empty.
        for (uint32_t i = 0; i < kPlanRaces; ++i) ClearResultRecord(GetRacePlanCode(i), 0);
        for (uint16_t c : {0xC660, 0xC268}) ClearResultRecord(c, 0);
        uint16_t ids[kRaceHorseNone + 1];
        const uint32_t n = ListRaceHorses(1u << 31 | 1u << 29 | 1u << 28, ids);
        horses.assign(ids, ids + n);
        for (uint32_t h : horses) SetRaceHorseLastRace(h, 0xFFFF);
        plan = {winners, seconds};
    }
    // Domestic horse k of the world as one of the age and sex, reputation 0.
    uint32_t Horse(uint32_t k, uint32_t age = 4, uint32_t sex = 0)
    {
        const uint32_t h = horses.at(k);
        SetRaceHorseAgeField(h, age - 3);
        SetRaceHorseSex(h, sex);
        SetRaceHorseReputation(h, 0);
        return h;
    }
    // The horse finished the race (RaceId) in the place, yearsAgo years ago, after its races so far.
    static void Ran(uint32_t horse, uint32_t race, uint32_t place, uint32_t yearsAgo = 0)
    {
        uint16_t code = GetRaceCode(race);
        SetRaceCodeAge(code, GetRaceHorseAge(horse) - yearsAgo);
        if (IsResultEmpty(code, yearsAgo)) {
            ClearResultRecord(code, yearsAgo);
            SetResultRunnerCount(code, yearsAgo, 10);
        }
        SetResultHorse(code, place, yearsAgo, horse);
        SetResultPrevRace(code, place, yearsAgo, GetRaceHorseLastRace(horse));
        SetRaceHorseLastRace(horse, code);
    }
    // The sorted candidates and their totals.
    std::vector<std::pair<uint32_t, uint32_t>> Candidates()
    {
        CollectPlanRaceWinners(plan);
        static uint16_t ids[kRaceHorseNone];
        static uint32_t totals[kRaceHorseNone];
        const uint32_t n = SortAwardCandidates(plan, ids, totals);
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t i = 0; i < n; ++i) out.emplace_back(ids[i], totals[i]);
        return out;
    }
    AwardWinners Select()
    {
        CollectPlanRaceWinners(plan);
        AwardWinners w;
        SelectAwardWinners(plan, w);
        return w;
    }
    // The first race of the class, organiser and surface (-1 any) whose points are p (-1 any),
    // among the plan's races when `planned`.
    static uint32_t FindRace(uint32_t cls, uint32_t organiser, int32_t points = -1, int32_t dirt = -1, bool planned = true)
    {
        for (uint32_t i = 0; i < (planned ? kPlanRaces : 2385u); ++i) {
            const uint32_t r = planned ? RaceCodeToIndex(GetRacePlanCode(i)) : i;
            if (GetRaceClass(r) != cls || GetRaceOrganiser(r) != organiser) continue;
            if (points >= 0 && GetAwardRacePoints(r) != uint32_t(points)) continue;
            if (dirt >= 0 && IsRaceDirt(r) != dirt) continue;
            return r;
        }
        return 0xFFFF;
    }

    std::vector<uint32_t> horses;
    uint16_t winners[kPlanRaces], seconds[kPlanRaces];
    PlanRaceWinners plan{};
};

uint32_t TotalOf(const std::vector<std::pair<uint32_t, uint32_t>>& c, uint32_t h)
{
    for (auto [id, total] : c)
        if (id == h) return total;
    return 0;
}

}  // namespace

TEST_F(YearEndAwards, PointsByRaceAsOneTable)
{
    const struct {
        uint32_t race;
        uint32_t points;
    } named[] = {{751, 100}, {1059, 120}, {1123, 110}, {690, 90}, {828, 80}, {654, 70}, {1108, 60},
                 {1026, 50}, {2010, 40}, {1590, 30}, {725, 20}, {153, 120}, {2009, 100}};
    for (const auto& c : named) EXPECT_EQ(GetAwardRacePoints(c.race), c.points) << c.race;
    // The unnamed: a central G1 nothing, an overseas G1 10, a regional G1 10; G2 and G3 by region.
    const struct {
        uint32_t cls, organiser, points;
    } unnamed[] = {{10, 0, 0}, {10, 1, 10}, {10, 2, 10}, {9, 0, 10}, {9, 2, 5}, {9, 1, 0},
                   {8, 0, 5},  {8, 2, 5},  {8, 1, 0},   {7, 0, 0}};
    for (const auto& c : unnamed) {
        SCOPED_TRACE(::testing::Message() << "class " << c.cls << " organiser " << c.organiser);
        uint32_t found = 0xFFFF;
        for (uint32_t r = 0; r < 2385 && found == 0xFFFF; ++r) {
            const bool isNamed = std::any_of(std::begin(named), std::end(named), [r](auto& n) { return n.race == r; });
            if (GetRaceClass(r) == c.cls && GetRaceOrganiser(r) == c.organiser && !isNamed &&
                (c.cls != 10 || c.organiser == 2 || GetAwardRacePoints(r) <= 10))
                found = r;
        }
        ASSERT_NE(found, 0xFFFFu);
        EXPECT_EQ(GetAwardRacePoints(found), c.points);
    }
    // Every overseas G1 gives at least 10.
    for (uint32_t r = 0; r < 2385; ++r)
        if (GetRaceClass(r) == 10 && GetRaceOrganiser(r) == 1) { EXPECT_GE(GetAwardRacePoints(r), 10u) << r; }
}

TEST_F(YearEndAwards, SecondsCountAQuarterAndFiveStraightWinsAFifth)
{
    const uint32_t winner = Horse(0), second = Horse(1), five = Horse(2), four = Horse(3), intoLastYear = Horse(4);
    Ran(winner, 751, 0);
    Ran(second, 751, 1);
    // Central G3s of 5 points each.
    std::vector<uint32_t> g3;
    for (uint32_t i = 0; i < kPlanRaces && g3.size() < 11; ++i) {
        const uint32_t r = RaceCodeToIndex(GetRacePlanCode(i));
        if (GetRaceClass(r) == 8 && GetRaceOrganiser(r) == 0) g3.push_back(r);
    }
    ASSERT_EQ(g3.size(), 11u);
    for (uint32_t k = 0; k < 5; ++k) Ran(five, g3[k], 0);
    for (uint32_t k = 5; k < 9; ++k) Ran(four, g3[k], 0);
    // Three wins last year and two this year: five in a row, but not five of this year.
    for (uint32_t k = 0; k < 3; ++k) Ran(intoLastYear, g3[k], 0, 1);
    for (uint32_t k = 9; k < 11; ++k) Ran(intoLastYear, g3[k], 0);
    const auto c = Candidates();
    EXPECT_EQ(TotalOf(c, winner), 100u);
    EXPECT_EQ(TotalOf(c, second), 25u);
    EXPECT_EQ(TotalOf(c, five), 25u + 5u);
    EXPECT_EQ(TotalOf(c, four), 20u);
    EXPECT_EQ(TotalOf(c, intoLastYear), 10u);
}

TEST_F(YearEndAwards, EachCrownAddsItsShare)
{
    const uint16_t series[4][3] = {{0x3E60, 0x5660, 0xAA68}, {0x3A68, 0x5260, 0xA668}, {0x58F8, 0x7438, 0x9DB8}, {0x4498, 0x4C98, 0x5818}};
    const uint32_t bonus[4] = {50, 20, 60, 40};
    uint32_t tested = 0;
    for (uint32_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const uint32_t h = Horse(10 + s);
        uint32_t points = 0;
        for (uint16_t code : series[s]) {
            const uint32_t race = RaceCodeToIndex(code);
            Ran(h, race, 0);
            for (uint32_t i = 0; i < kPlanRaces; ++i)
                if (RaceCodeToIndex(GetRacePlanCode(i)) == race) points += GetAwardRacePoints(race);
        }
        if (points == 0) continue;
        ++tested;
        EXPECT_EQ(TotalOf(Candidates(), h), points + points * bonus[s] / 100);
    }
    EXPECT_EQ(tested, 4u);
}

TEST_F(YearEndAwards, EqualTotalsGoByReputationThenId)
{
    const uint32_t a = Horse(0), b = Horse(1), c = Horse(2);
    Ran(a, 735, 0);
    Ran(a, 1590, 0);
    Ran(b, 690, 0);
    Ran(c, 990, 0);
    SetRaceHorseReputation(b, 30);
    SetRaceHorseReputation(c, 30);
    auto order = Candidates();
    ASSERT_EQ(order.size(), 3u);
    for (auto [h, total] : order) EXPECT_EQ(total, 90u) << h;
    // b and c (90 each, reputation 30) before a; the lower id first among them.
    EXPECT_EQ(order[2].first, a);
    EXPECT_EQ(order[0].first, std::min(b, c));
    EXPECT_EQ(order[1].first, std::max(b, c));
}

TEST_F(YearEndAwards, HorseCategoriesByAgeSexAndRace)
{
    const uint32_t gelding = Horse(0, 4, 2), three = Horse(1, 3, 0), colt5 = Horse(2, 5, 0), colt4 = Horse(3, 4, 0),
                   mare6 = Horse(4, 6, 1), oldGelding = Horse(5, 7, 2);
    Ran(gelding, 1059, 0);  // the most points: never the horse of the year
    Ran(three, 1123, 0);    // age 3: no category of the older horses
    Ran(colt5, 690, 0);
    Ran(colt4, 828, 0);
    Ran(mare6, FindRace(9, 0), 0);
    // The three-year-old races' winners whatever their age or sex.
    Ran(oldGelding, RaceCodeToIndex(0xC660), 0);
    const uint32_t dirtG1 = FindRace(10, 0, -1, 1);
    const AwardWinners w = Select();
    EXPECT_EQ(w.ids[kAwardHorseOfYear], colt5);
    EXPECT_EQ(w.ids[kAwardColt3], oldGelding);
    EXPECT_EQ(w.ids[kAwardFilly3], kRaceHorseNone);
    EXPECT_EQ(w.ids[kAwardColt4], colt4);
    EXPECT_EQ(w.ids[kAwardFilly4], kRaceHorseNone);
    EXPECT_EQ(w.ids[kAwardHorse5], colt5);
    EXPECT_EQ(w.ids[kAwardMare5], mare6);
    for (uint32_t e : {0u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        EXPECT_NE(w.ids[e], gelding) << e;
        EXPECT_NE(w.ids[e], three) << e;
    }
    if (dirtG1 != 0xFFFF) {
        Ran(mare6, dirtG1, 0);
        EXPECT_EQ(Select().ids[kAwardDirtHorse], mare6);
    }
}

TEST_F(YearEndAwards, JockeysTieChainAndRideThreshold)
{
    uint16_t ids[kJockeyNone + 1];
    const uint32_t n = QueryJockeys(1u << 31 | 1u << 29 | 1u << 28, nullptr, ids);
    ASSERT_GE(n, 2u);
    const uint32_t low = ids[0], high = ids[1];
    const struct {
        uint32_t low[4], high[4];
        uint32_t winner;  // 0 low, 1 high
    } cases[] = {
        {{10, 0, 0, 0}, {11, 0, 0, 0}, 1}, {{10, 5, 0, 0}, {10, 6, 0, 0}, 1}, {{10, 5, 3, 0}, {10, 5, 4, 0}, 1},
        {{10, 5, 3, 9}, {10, 5, 3, 8}, 0}, {{10, 5, 3, 8}, {10, 5, 3, 8}, 0},
    };
    for (const auto& c : cases) {
        for (uint32_t j = 0; j < kJockeyNone; ++j)
            for (uint32_t k = 0; k < 4; ++k) SetJockeyFinishCount(j, k, 0);
        for (uint32_t k = 0; k < 4; ++k) SetJockeyFinishCount(low, k, c.low[k]), SetJockeyFinishCount(high, k, c.high[k]);
        AwardWinners w = NoAwardWinners();
        SelectJockeyAwards(w);
        EXPECT_EQ(w.ids[kAwardJockeyWins], c.winner ? high : low);
        // Nobody rode 140 times.
        EXPECT_EQ(w.ids[kAwardJockeyRate], kJockeyNone);
    }
    SetJockeyFinishCount(high, 3, 140 - 10 - 5 - 3);
    AwardWinners w = NoAwardWinners();
    SelectJockeyAwards(w);
    EXPECT_EQ(w.ids[kAwardJockeyRate], high);
    SetJockeyFinishCount(high, 3, 140 - 10 - 5 - 3 - 1);
    SelectJockeyAwards(w);
    EXPECT_EQ(w.ids[kAwardJockeyRate], kJockeyNone);
}

TEST_F(YearEndAwards, TrainersNeedAHundredStartsForTheRate)
{
    uint16_t ids[kTrainerNone + 1];
    ASSERT_GE(QueryTrainers(1u << 31 | 1u << 29 | 1u << 28, nullptr, ids), 1u);
    for (uint32_t t = 0; t < kTrainerNone; ++t)
        for (uint32_t k = 0; k < 4; ++k) SetTrainerFinishCount(t, k, 0);
    for (uint32_t starts : {99u, 100u}) {
        SetTrainerFinishCount(ids[0], 0, 20);
        SetTrainerFinishCount(ids[0], 3, starts - 20);
        AwardWinners w = NoAwardWinners();
        SelectTrainerAwards(w);
        EXPECT_EQ(w.ids[kAwardTrainerWins], ids[0]);
        EXPECT_EQ(w.ids[kAwardTrainerRate], starts >= 100 ? ids[0] : kTrainerNone) << starts;
    }
}

TEST_F(YearEndAwards, ThePlayerAmongTheTenBestOwnersOnlyWithPrizeMoney)
{
    ChronologyMessages messages;
    uint16_t ids[kOwnerNone + 1];
    const uint32_t n = QueryOwners(1u << 31 | 1u << 29 | 1u << 28 | 1u << 18 | 1u << 17, nullptr, ids);
    ASSERT_GE(n, 10u);
    const uint32_t horse = Horse(0);
    SetRaceHorseOwner(horse, kPlayerOwner);
    Ran(horse, 751, 0);
    const std::string logged = ChronologyText(34017, GetRaceHorseName(horse, 0));
    const struct {
        uint32_t above;  // owners with more prize money than the player
        uint32_t prize;
        bool listed;
    } cases[] = {{9, 100, true}, {10, 100, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.above);
        for (uint32_t o = 0; o < kOwnerNone; ++o) SetOwnerPrizeMoney(o, 0);
        for (uint32_t k = 0; k < c.above; ++k) SetOwnerPrizeMoney(ids[k], 1000 + k);
        SetOwnerPrizeMoney(kPlayerOwner, c.prize);
        const uint32_t before = GetHonourCountValue(5);
        const int entries = CountChronologyText(logged);
        AwardWinners w = NoAwardWinners();
        SelectBestOwner(w);
        EXPECT_EQ(GetHonourCountValue(5), before + (c.listed ? 1 : 0));
        EXPECT_EQ(CountChronologyText(logged), entries + (c.listed ? 1 : 0));
        EXPECT_EQ(w.ids[kAwardBestOwner], c.above ? ids[c.above - 1] : (c.prize ? kPlayerOwner : ids[0]));
    }
}

TEST_F(YearEndAwards, BreedersLeaveOutTheOwnerFileFarms)
{
    ChronologyMessages messages;
    for (uint32_t f = 0; f < kFarmNone; ++f) SetFarmPrizeMoney(f, 0);
    SetFarmPrizeMoney(35, 9000);
    SetFarmPrizeMoney(kPlayerFarm, 500);
    const uint32_t before = GetHonourCountValue(6);
    AwardWinners w = NoAwardWinners();
    SelectBestBreeder(w);
    EXPECT_NE(w.ids[kAwardBestBreeder], 35u);
    EXPECT_EQ(w.ids[kAwardBestBreeder], kPlayerFarm);
    EXPECT_EQ(GetHonourCountValue(6), before + 1);
    // Without prize money the player's farm is among nobody's best.
    SetFarmPrizeMoney(kPlayerFarm, 0);
    SelectBestBreeder(w);
    EXPECT_EQ(GetHonourCountValue(6), before + 1);
}

TEST_F(YearEndAwards, TheLeadingSireBySumWithADrawOnTies)
{
    uint16_t ids[kStallionNone + 1];
    const uint32_t n = QueryStallions(1u << 31, nullptr, ids);
    ASSERT_GE(n, 2u);
    for (uint32_t s = 0; s < kStallionNone; ++s) SetStallionDomesticEarnings(s, 0), SetStallionRegionalEarnings(s, 0);
    EXPECT_EQ(Select().ids[kAwardLeadingSire], kStallionNone);
    SetStallionDomesticEarnings(ids[0], 300);
    SetStallionRegionalEarnings(ids[0], 200);
    SetStallionDomesticEarnings(ids[1], 500);
    for (uint16_t draw : {uint16_t(0), uint16_t(1)}) {
        CollectPlanRaceWinners(plan);
        AwardWinners w;
        // The owner's and player's draws take none here: nobody earned anything.
        UseTestDraws(&draw, 1);
        SelectAwardWinners(plan, w);
        EXPECT_TRUE(EndTestDraws());
        EXPECT_EQ(w.ids[kAwardLeadingSire], draw == 0 ? ids[1] : ids[0]);
    }
}

// The leading sire's card names the offspring that earned the award: this year's prize money
// decides, not a career's; a horse retired during the year still counts.
TEST_F(YearEndAwards, TheLeadingSiresOffspringByThisYearsPrizeMoney)
{
    const uint32_t old = Horse(0, 8), first = Horse(1, 4), second = Horse(2, 4, 1);
    const uint32_t sire = GetRaceHorseSire(old);
    ASSERT_LT(sire, kStallionNone);
    for (uint32_t h : {first, second}) SetRaceHorseSire(h, sire);
    // The old horse has earned the most of all in its career, and nothing this year.
    SetRaceHorseTotalEarnings(old, 999000);
    SetRaceHorseClassEarnings(old, 999000);
    const uint32_t race = FindRace(10, 0);
    ASSERT_NE(race, 0xFFFFu);
    Ran(second, race, 1);
    Ran(first, race, 0);
    SetRaceHorseRetireState(second, 1);
    uint16_t offspring[2];
    ListLeadingSireOffspring(sire, 2, offspring);
    EXPECT_EQ(offspring[0], first);
    EXPECT_EQ(offspring[1], second);
}

TEST_F(YearEndAwards, TheJockeysTwoHundredWinsLoggedOnlyForTheMostWins)
{
    ChronologyMessages messages;
    uint16_t ids[kJockeyNone + 1];
    QueryJockeys(1u << 31 | 1u << 29 | 1u << 28, nullptr, ids);
    for (uint32_t wins : {199u, 200u}) {
        SetJockeyFinishCount(ids[0], 0, wins);
        const std::string text = ChronologyText(34027, GetJockeyFullName(ids[0]), wins);
        AwardWinners w = NoAwardWinners();
        w.ids[kAwardJockeyWins] = ids[0];
        LogAwardChronology(w);
        EXPECT_EQ(CountChronologyText(text), wins >= 200 ? 1 : 0);
        // The same jockey as another category's winner only: nothing.
        w = NoAwardWinners();
        w.ids[kAwardJockeyPrize] = ids[0];
        LogAwardChronology(w);
        EXPECT_EQ(CountChronologyText(text), wins >= 200 ? 1 : 0);
    }
}

TEST_F(YearEndAwards, EffectsAddUpAndStopAtTheirCaps)
{
    const uint32_t h = Horse(0), other = Horse(1);
    const uint32_t owner = GetRaceHorseOwner(h);
    ASSERT_LT(owner, 58u);
    SetRaceHorseReputation(h, 50);
    SetRaceHorseReputation(other, 95);
    const uint32_t fame = GetOwnerFame(owner);
    uint16_t ids[kJockeyNone + 1];
    QueryJockeys(1u << 31 | 1u << 29 | 1u << 28, nullptr, ids);
    const uint32_t j = ids[0], k = ids[1];
    for (uint32_t a = 0; a < 3; ++a) SetJockeyAbility(j, a, 100), SetJockeyAbility(k, a, 198);
    AwardWinners w = NoAwardWinners();
    w.ids[kAwardHorseOfYear] = uint16_t(h);
    w.ids[kAwardColt4] = uint16_t(h);  // two categories: both count
    w.ids[kAwardDirtHorse] = uint16_t(other);
    w.ids[kAwardJockeyWins] = w.ids[kAwardJockeyPrize] = uint16_t(j);
    w.ids[kAwardJockeyRate] = uint16_t(k);
    ApplyAwardEffects(w);
    EXPECT_EQ(GetRaceHorseReputation(h), 50u + 20 + 15);
    EXPECT_EQ(GetRaceHorseReputation(other), 100u);
    if (owner != GetRaceHorseOwner(other)) { EXPECT_EQ(GetOwnerFame(owner), std::min(fame + 70, 50000u)); }
    for (uint32_t a = 0; a < 3; ++a) {
        EXPECT_EQ(GetJockeyAbility(j, a), 115u);  // 100 + 8, then + 7
        EXPECT_EQ(GetJockeyAbility(k, a), 200u);
    }
}

TEST_F(YearEndAwards, APlanRaceWithoutRunnersHasNoWinner)
{
    const uint16_t code = GetRacePlanCode(0);
    ClearResultRecord(code, 0);
    SetResultHorse(code, 0, 0, horses.at(0));  // a stale id in an empty record
    CollectPlanRaceWinners(plan);
    EXPECT_EQ(winners[0], kRaceHorseNone);
    // The plan ends at its first invalid code; beyond it nothing counts.
    EXPECT_EQ(winners[kPlanRaces - 1] == kRaceHorseNone || IsRaceCodeValid(GetRacePlanCode(kPlanRaces - 1)), true);
}

TEST_F(YearEndAwards, ThePresenterAndTheTitlePositions)
{
    EXPECT_EQ(ChooseAwardPresenter(0), 1u);
    EXPECT_EQ(ChooseAwardPresenter(1), 0u);
    for (uint16_t draw : {uint16_t(0), uint16_t(1)}) {
        UseTestDraws(&draw, 1);
        EXPECT_EQ(ChooseAwardPresenter(2), draw == 0 ? 1u : 0u);
        EXPECT_TRUE(EndTestDraws());
    }
    // One title in the middle, two and three spread about it, 64 apart.
    EXPECT_EQ(AwardTitleY(1, 0), 164);
    EXPECT_EQ(AwardTitleY(2, 0), 132);
    EXPECT_EQ(AwardTitleY(2, 1), 196);
    EXPECT_EQ(AwardTitleY(3, 0), 84);
    EXPECT_EQ(AwardTitleY(3, 2), 212);
}

TEST_F(YearEndAwards, PlanRaceWinsByKindInRaceOrderDistinctAndPadded)
{
    const uint32_t a = Horse(0), b = Horse(1), c = Horse(2);
    const uint32_t owner = GetRaceHorseOwner(a);
    SetRaceHorseOwner(b, owner);
    SetRaceHorseOwner(c, owner == 0 ? 1 : 0);
    // a wins two plan races, b one with an earlier code than a's first; c another owner's. Each
    // horse is named with its latest graded win of the year (a's second, not its first).
    std::vector<uint32_t> races;
    for (uint32_t i = 0; i < kPlanRaces && races.size() < 4; ++i) {
        const uint32_t r = RaceCodeToIndex(GetRacePlanCode(i));
        if (GetRaceOrganiser(r) == 0 && GetRaceClass(r) >= 8 &&
            std::none_of(races.begin(), races.end(), [r](uint32_t x) { return x == r; }))
            races.push_back(r);
    }
    ASSERT_EQ(races.size(), 4u);
    std::sort(races.begin(), races.end(), [](uint32_t x, uint32_t y) { return GetRaceCode(x) < GetRaceCode(y); });
    Ran(b, races[0], 0);
    Ran(a, races[1], 0);
    Ran(a, races[2], 0);
    Ran(c, races[3], 0);
    CollectPlanRaceWinners(plan);
    uint16_t horsesOut[3], racesOut[3];
    EXPECT_EQ(CountPlanRaceWins(plan, 1, kFarmNone, owner, kStallionNone, 3, horsesOut, racesOut), 3u);
    EXPECT_EQ(horsesOut[0], b);
    EXPECT_EQ(racesOut[0], races[0]);
    EXPECT_EQ(horsesOut[1], a);
    EXPECT_EQ(racesOut[1], races[2]);
    EXPECT_EQ(horsesOut[2], kRaceHorseNone);
    EXPECT_EQ(racesOut[2], 0xFFFF);
    // By sire: a count only.
    SetRaceHorseSire(c, GetRaceHorseSire(a) == 0 ? 1 : 0);
    SetRaceHorseSire(b, GetRaceHorseSire(a));
    EXPECT_EQ(CountPlanRaceWins(plan, 2, kFarmNone, kOwnerNone, GetRaceHorseSire(a), 0, nullptr, nullptr), 3u);
}
