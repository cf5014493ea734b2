// The preparation of a field: brackets for every field size; nothing for four runners; the speed
// after the day's handicaps; the distance term and the rating; the racing gear's rules on the
// start composure with their draws; the start class and its draws; the ability score worked by
// hand, its cap, the trainer's policy and the short-race penalty; the jockeys' skills on top;
// two of the player's runners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race_fixture.h"

namespace {

class Preparation : public RaceTest {
protected:
    enum : uint32_t { kClassic = 643 };  // a GI leg of the classic series, turf 2400 m

    void AddRaces() override
    {
        classic = AddTodayRace(kClassic, kRaceKindKanto, 9, 10);
        calendar.races.Set(kClassic, kRaceDistanceIndex, 17);
    }
    void SetUp() override
    {
        RaceTest::SetUp();
        // A hall race at track 4 on turf, 1600 m, good going.
        RaceDescriptor::SetTrack(4);
        RaceDescriptor::SetSurface(0);
        RaceDescriptor::SetDistanceIndex(7);
        RaceDescriptor::SetGoing(0);
        RaceDescriptor::conditions.Mode = kRaceModeHall;
        g_CustomRaceDescriptor.ComputeCourseFlags(0);
    }

    static RunnerFieldData& D() { return RunnerField::data; }
    // n plain runners: condition 80, development 60, speed 60, stamina 50, no jockey.
    static void Plain(uint32_t n)
    {
        g_CustomRunnerField.SetRunnerCount(n);
        for (uint32_t i = 0; i < kMaxRunners; ++i) {
            D().Cards[i] = RunnerCard{};
            RunnerCard& c = D().Cards[i];
            c.SetCondition(80);
            c.SetDevelopment(60);
            c.SetSpeed(60);
            c.SetStamina(50);
            c.SetBestDistance(1600);
            c.SetDistanceSpread(200);
            c.SetBodyWeight(470);
            c.SetBaseBodyWeight(470);
            c.SetAge(5);
            c.SetTrainer(150);
            D().JockeyIds[i] = 400;
            D().TravelStates[i] = 0;
            D().CarriedWeights[i] = 57;
        }
    }

    uint16_t classic = 0;
};

TEST_F(Preparation, BracketsForEveryFieldSize)
{
    const std::vector<std::vector<uint32_t>> explicitCases = {
        {0, 1, 2, 3, 4},
        {0, 1, 2, 3, 4, 5, 6, 7},
        {0, 1, 2, 3, 4, 5, 6, 7, 7},
        {0, 1, 2, 3, 4, 5, 6, 6, 7, 7},
        {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7},
        {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7},
        {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7},
    };
    for (const auto& expected : explicitCases) {
        g_CustomRunnerField.SetRunnerCount(uint32_t(expected.size()));
        RunnerField::AssignBrackets();
        EXPECT_EQ(std::vector<uint32_t>(D().Brackets, D().Brackets + expected.size()), expected) << expected.size();
    }
    // Every size: gate order never goes back a bracket; above 8 every bracket holds runners, the
    // fuller ones (one runner more) last.
    for (uint32_t n = 5; n <= 18; ++n) {
        g_CustomRunnerField.SetRunnerCount(n);
        RunnerField::AssignBrackets();
        uint32_t sizes[8] = {};
        for (uint32_t i = 0; i < n; ++i) {
            ++sizes[D().Brackets[i]];
            if (i) {
                EXPECT_LE(D().Brackets[i - 1], D().Brackets[i]);
            }
        }
        for (uint32_t b = 1; b < 8 && n >= 8; ++b) {
            EXPECT_LE(sizes[b - 1], sizes[b]) << n;
            EXPECT_LE(sizes[b] - sizes[0], 1u) << n;
        }
    }
}

TEST_F(Preparation, FourRunnersAreNotPrepared)
{
    Plain(4);
    std::memset(D().Ratings, 0xEE, sizeof D().Ratings);
    std::memset(D().Brackets, 0xEE, sizeof D().Brackets);
    D().PlayerRunner = 5;
    EXPECT_EQ(g_CustomRunnerField.PrepareRunnerField(g_CustomRaceDescriptor), 4u);
    EXPECT_EQ(D().Ratings[0], 0xEEEE);
    EXPECT_EQ(D().Brackets[3], 0xEE);
    EXPECT_EQ(D().PlayerRunner, 5);
}

TEST_F(Preparation, TheSpeedAfterTheDaysHandicaps)
{
    struct Case {
        const char* what;
        uint32_t distanceIndex;
        uint16_t flags;
        void (*set)(RunnerCard&) = nullptr;
        uint32_t speed;
    } cases[] = {
        {"plain: 80 x 95 / 100", 7, 0, [](RunnerCard&) {}, 76},
        {"experience 100: 80 x 100 / 100", 7, 0, [](RunnerCard& c) { c.SetExperience(100); }, 80},
        {"a filly at 2000 m loses 1000 / 300", 13, 0, [](RunnerCard& c) { c.SetSex(1); }, 73},
        {"a gelding does not", 13, 0, [](RunnerCard& c) { c.SetSex(2); }, 76},
        {"ailing: 90 %", 7, 0, [](RunnerCard& c) { c.SetAiling(1); }, 68},
        {"the quirk on a quirky course: 95 %", 7, kCourseQuirk, [](RunnerCard& c) { c.SetCourseQuirk(1); }, 72},
        {"the quirk elsewhere", 7, 0, [](RunnerCard& c) { c.SetCourseQuirk(1); }, 76},
        {"disliking a set direction", 7, kCourseDirection, [](RunnerCard& c) { c.SetRunnerFlag(kDislikesDirectionSet, 1); }, 72},
        {"disliking the clear one on a set course", 7, kCourseDirection, [](RunnerCard& c) { c.SetRunnerFlag(kDislikesDirectionClear, 1); }, 76},
        {"disliking the clear one", 7, 0, [](RunnerCard& c) { c.SetRunnerFlag(kDislikesDirectionClear, 1); }, 72},
        {"everything at once, at least 1", 27, kCourseQuirk | kCourseDirection,
         [](RunnerCard& c) { c.SetSpeed(10); c.SetSex(1); c.SetAiling(1); c.SetCourseQuirk(1); c.SetRunnerFlag(kDislikesDirectionSet, 1); }, 1},
    };
    for (const Case& c : cases) {
        Plain(5);
        D().Cards[0].SetSpeed(80);
        c.set(D().Cards[0]);
        RaceDescriptor::SetDistanceIndex(c.distanceIndex);
        RaceDescriptor::conditions.CourseFlags = c.flags;
        EXPECT_EQ(RunnerField::ComputeEffectiveSpeed(0), c.speed) << c.what;
    }
}

TEST_F(Preparation, TheRatingAndItsDistanceTerm)
{
    // Distance 100 (at the best distance), turf aptitude 0: 30, no jockey: 0, condition 80: 50,
    // development 60: 120, going 2 x build grade 1: 8, speed 60: 300, reputation 10 + last prize
    // 5 + class earnings 20: 35. 643, less the penalty of 10 kg and a journey with guts 1: 29.
    Plain(5);
    RunnerCard& c = D().Cards[0];
    c.SetBuildGrade(1);
    c.SetReputation(10);
    c.SetLastPrizeRating(5);
    c.SetClassEarningsRating(20);
    c.SetBodyWeight(480);
    c.SetGuts2(1);
    D().TravelStates[0] = kTravelled;
    D().EffectiveSpeeds[0] = 60;
    RaceDescriptor::SetGoing(2);
    EXPECT_EQ(RunnerField::ComputeRating(0), 614u);

    struct Case {
        uint32_t best, spread, term;
    } cases[] = {{1600, 200, 100}, {1601, 0, 80}, {1599, 200, 80}, {1800, 200, 80}, {1200, 200, 40},
                 {1201, 200, 41}, {1205, 200, 41}, {1206, 200, 42}, {1000, 0, 0}, {3000, 600, 0}};
    for (const Case& k : cases) {
        c.SetBestDistance(k.best);
        c.SetDistanceSpread(k.spread);
        EXPECT_EQ(RunnerField::ComputeRating(0), 614u - 100 + k.term) << k.best << " " << k.spread;
    }
    // On dirt aptitude 0 gives 0; a journey far with guts 1: 24; a penalty larger than the sum
    // leaves the sum.
    c.SetBestDistance(1600);
    RaceDescriptor::SetSurface(1);
    D().TravelStates[0] = kTravelledFar;
    EXPECT_EQ(RunnerField::ComputeRating(0), 643u - 30 - 20 - 24);
    RunnerCard& weak = D().Cards[1];
    weak = RunnerCard{};
    weak.SetBodyWeight(600);
    D().EffectiveSpeeds[1] = 1;
    D().TravelStates[1] = kAtHome;
    // 1000 m against 1600: 0; speed 1: 5; the rest 0; a penalty of 2 x 230 kg.
    EXPECT_EQ(RunnerField::ComputeRating(1), 5u);
}

TEST_F(Preparation, TheRacingGearOnThePlayersStartWithItsDraws)
{
    // Gear colour 1 (A), colour 3 (B), the gear flag (G), guts 2 (g); the composure c; the draw's
    // bound (0: none) and the result from the draw d.
    struct Case {
        bool a, b, gear;
        uint32_t g, c, bound;
        std::function<uint32_t(uint32_t)> result;
    } cases[] = {
        {false, false, true, 3, 1, 0, [](uint32_t) { return 1u; }},
        {true, false, false, 0, 1, 2, [](uint32_t d) { return 1 + d; }},
        {true, false, false, 0, 2, 0, [](uint32_t) { return 2u; }},
        {true, false, true, 2, 0, 3, [](uint32_t d) { return 1 + d / 2; }},
        {true, false, true, 2, 2, 0, [](uint32_t) { return 3u; }},
        {true, false, true, 3, 3, 2, [](uint32_t d) { return 3 - d; }},
        {true, false, true, 1, 3, 4, [](uint32_t d) { return 3 - (1 + d / 3); }},
        {true, false, true, 1, 1, 0, [](uint32_t) { return 1u; }},
        {true, true, false, 1, 1, 3, [](uint32_t d) { return std::min(2 + d / 2, 3u); }},
        {true, true, false, 2, 3, 4, [](uint32_t d) { return 3 - (1 + d / 3); }},
        {true, true, false, 2, 2, 0, [](uint32_t) { return 2u; }},
        {true, true, true, 0, 0, 0, [](uint32_t) { return 1u; }},
        {false, true, true, 3, 3, 2, [](uint32_t d) { return 3 - (1 + d); }},
        {false, true, true, 3, 2, 0, [](uint32_t) { return 2u; }},
        {false, true, false, 2, 3, 2, [](uint32_t d) { return 3 - d; }},
        {false, true, false, 2, 1, 0, [](uint32_t) { return 1u; }},
        {false, true, false, 1, 1, 0, [](uint32_t) { return 2u; }},
        {false, true, false, 1, 2, 2, [](uint32_t d) { return 2 + d; }},
        {false, true, false, 1, 3, 0, [](uint32_t) { return 3u; }},
    };
    for (uint32_t seed : {1u, 2u, 3u, 77u}) {
        for (const Case& k : cases) {
            Plain(5);
            RunnerCard& c = D().Cards[0];
            c.SetRunnerFlag(kIsPlayerRunner, 1);
            c.SetGearColour(1, k.a ? 2 : 0);
            c.SetGearColour(3, k.b ? 5 : 0);
            c.SetGearOn(k.gear);
            c.SetGuts2(k.g);
            c.SetTemperament(k.c);
            RandomSeed(seed);
            const uint32_t d = k.bound ? RandomBelow(uint16_t(k.bound)) : 0, after = RandomGetSeed();
            RandomSeed(seed);
            EXPECT_EQ(g_CustomRunnerField.ComputeStartQuality(0), k.result(d)) << k.a << k.b << k.gear << " g " << k.g << " c " << k.c;
            EXPECT_EQ(RandomGetSeed(), after) << k.a << k.b << k.gear << " g " << k.g << " c " << k.c;
            // Another owner's horse wears the gear for nothing.
            c.SetRunnerFlag(kIsPlayerRunner, 0);
            RandomSeed(seed);
            EXPECT_EQ(g_CustomRunnerField.ComputeStartQuality(0), k.c);
            EXPECT_EQ(RandomGetSeed(), seed);
        }
    }
    // The second temperament with the starts: c + 2 x 20 / 15, at most 3.
    Plain(5);
    D().Cards[0].SetTemperament(1);
    D().Cards[0].SetTemperament2(2);
    D().Cards[0].SetStartCount(20);
    EXPECT_EQ(g_CustomRunnerField.ComputeStartQuality(0), 3u);
    D().Cards[0].SetStartCount(7);
    EXPECT_EQ(g_CustomRunnerField.ComputeStartQuality(0), 1u);
}

TEST_F(Preparation, TheStartClassAndItsDraws)
{
    // f = (20 - experience / 5) / 2 + 2 x the weight gap + fatigue / 3 - condition + 105.
    struct Case {
        uint32_t experience, condition, fatigue, gap, q;
        uint32_t bound;  // the composure draw's bound; 0 none
        std::function<uint32_t(uint32_t)> cls;
    } cases[] = {
        {100, 105, 0, 0, 2, 0, [](uint32_t) { return 4u; }},   // f 0: no draw, 0 < 3
        {100, 105, 0, 0, 3, 0, [](uint32_t) { return 3u; }},   // f 0: 0 < 0 fails
        {100, 104, 0, 0, 0, 0, [](uint32_t) { return 4u; }},   // f 1
        {100, 95, 0, 0, 1, 10, [](uint32_t d) { return d < 6 ? 4u : 3u; }},  // f 10
        {100, 80, 0, 0, 1, 6, [](uint32_t d) { return d < 2 ? 0u : 2u; }},   // f 25
        {100, 80, 0, 6, 0, 0, [](uint32_t) { return 1u; }},    // f 37, 6 kg heavy: 1 with no draw
        {100, 60, 0, 0, 2, 3, [](uint32_t d) { return d < 1 ? 0u : 1u; }},   // f 45
    };
    for (uint32_t seed = 0; seed < 40; ++seed) {
        for (const Case& k : cases) {
            Plain(5);
            RunnerCard& c = D().Cards[0];
            c.SetExperience(k.experience);
            c.SetCondition(k.condition);
            c.SetFatigue(k.fatigue);
            c.SetBodyWeight(470 + k.gap);
            D().StartQualities[0] = uint8_t(k.q);
            RandomSeed(seed);
            const uint32_t d = k.bound ? RandomBelow(uint16_t(k.bound)) : 0, after = RandomGetSeed();
            RandomSeed(seed);
            EXPECT_EQ(RunnerField::ComputeGateClass(0), k.cls(d)) << "condition " << k.condition << " seed " << seed;
            EXPECT_EQ(RandomGetSeed(), after);
        }
    }
    // Six kilograms heavy never starts slowly (class 0), whatever the draws.
    for (uint32_t seed = 0; seed < 200; ++seed)
        for (uint32_t condition : {100u, 90u, 80u, 55u}) {
            Plain(5);
            D().Cards[0].SetCondition(condition);
            D().Cards[0].SetBodyWeight(476);
            D().StartQualities[0] = 0;
            RandomSeed(seed);
            EXPECT_NE(RunnerField::ComputeGateClass(0), 0u);
        }
    // The second temperament: a draw of 100 against 2 x 10 x 3 moves classes 0, 1 to 2 and 2, 3
    // to 4; class 4 draws nothing more.
    for (uint32_t seed = 0; seed < 40; ++seed) {
        Plain(5);
        RunnerCard& c = D().Cards[0];
        c.SetExperience(100);
        c.SetCondition(80);  // f 25
        c.SetTemperament2(2);
        c.SetStartCount(10);
        D().StartQualities[0] = 1;
        RandomSeed(seed);
        uint32_t cls = RandomBelow(6) < 2 ? 0 : 2;
        if (RandomBelow(100) < 60) cls = cls == 0 ? 2 : 4;
        const uint32_t after = RandomGetSeed();
        RandomSeed(seed);
        EXPECT_EQ(RunnerField::ComputeGateClass(0), cls);
        EXPECT_EQ(RandomGetSeed(), after);
    }
}

TEST_F(Preparation, TheAbilityScoreWorkedByHand)
{
    // (35 x 90 + 2 x 80 x 70) / 65 = 220, less 4 x 10 / 5: 212; carrying 57 against 55: less
    // 2 x (4 - health 1): 206; going 1: less 4 x 2 x 3 x 1 / 3: 198; turf aptitude 1: 188; a
    // journey: 185; a stayer short of its distance: d = (20 - 2) x 50 + 1000 = 1900 against
    // 1600, 7 % in an open race: 173.
    Plain(5);
    RunnerCard& c = D().Cards[0];
    c.SetCondition(90);
    c.SetDevelopment(80);
    c.SetBodyWeight(480);
    c.SetAge(4);
    c.SetHealth(1);
    c.SetSurfaceAptitude(1);
    c.SetFlexibility2(1);
    D().EffectiveSpeeds[0] = 70;
    D().TravelStates[0] = kTravelled;
    RaceDescriptor::SetGoing(1);
    RunnerField::ComputeAbilityScores(g_CustomRaceDescriptor);
    EXPECT_EQ(D().AbilityScores[0], 173);
    // Below the open class, 7 / 80 of it.
    g_GameRaceDescriptor.grade = 3;
    EXPECT_EQ(RunnerField::ApplyShortRacePenalty(g_GameRaceDescriptor, 0, 185), 185u - 185 * 7 / 80);
    // Light weights lift the score but never past 334.
    c = RunnerCard{};
    c.SetCondition(105);
    c.SetDevelopment(100);
    c.SetStamina(0);
    c.SetAge(5);
    D().EffectiveSpeeds[0] = 100;
    D().CarriedWeights[0] = 48;
    D().TravelStates[0] = kAtHome;
    RaceDescriptor::SetGoing(0);
    RunnerField::ComputeAbilityScores(g_CustomRaceDescriptor);
    EXPECT_EQ(D().AbilityScores[0], 334);
}

TEST_F(Preparation, TheTrainersPolicyBonus)
{
    struct Case {
        uint32_t policy, sex, age, distanceIndex, bonus;
    } cases[] = {
        {1, 1, 5, 7, 10}, {1, 0, 5, 7, 0},  {2, 0, 5, 7, 10}, {2, 0, 5, 8, 0},  {3, 0, 4, 7, 10},
        {3, 0, 5, 7, 0},  {4, 0, 5, 16, 10}, {4, 0, 5, 15, 0}, {5, 1, 4, 16, 0}, {0, 1, 4, 7, 0},
    };
    for (const Case& k : cases) {
        Plain(5);
        g_TrainerTable.Set(3, kTrainerPolicy, k.policy);
        D().Cards[0].SetTrainer(3);
        D().Cards[0].SetSex(k.sex);
        D().Cards[0].SetAge(k.age);
        RaceDescriptor::SetDistanceIndex(k.distanceIndex);
        EXPECT_EQ(RunnerField::ApplyTrainerPolicyBonus(0, 100), 100 + k.bonus) << k.policy;
        D().Cards[0].SetTrainer(150);  // a trainer of the short table has no policy
        EXPECT_EQ(RunnerField::ApplyTrainerPolicyBonus(0, 100), 100u);
    }
}

TEST_F(Preparation, TheJockeysSkillsLiftTheScoreTo394)
{
    // A filly under jockey 7, who has skills 0, 1, 3, 4, 5 and 11 and rides at 200: in the classic
    // (a GI leg of the series, 2400 m on turf) at long odds, 334 + 6 x 10.
    for (uint32_t skill : {0u, 1u, 3u, 4u, 5u, 11u}) SetJockeySkillValue(7, skill, 200);
    for (uint32_t k = 0; k < 3; ++k) SetJockeyAbility(7, k, 200);
    g_GameRaceDescriptor.SetupGameRace(classic, 0);
    Plain(5);
    for (uint32_t i = 0; i < 5; ++i) {
        D().AbilityScores[i] = 334;
        D().RunningStyles[i] = uint8_t(i % 4);
    }
    D().Cards[0].SetSex(1);
    D().JockeyIds[0] = 7;
    g_RaceOdds.Bind(g_GameRaceDescriptor, g_CustomRunnerField);
    g_RaceOdds.WinPool = 1000;
    g_RaceOdds.SetPaySupport(0, 14);  // odds 500
    // Jockey 8 rides at 100 with no skills: the factor 16 - 400 / 50 = 8 takes 8 %.
    for (uint32_t k = 0; k < 3; ++k) SetJockeyAbility(8, k, 100);
    D().JockeyIds[1] = 8;
    // Jockey 9 rides style 3 on ability 2 alone: 4 x 150 / 50 = 12, a factor of 4.
    SetJockeyAbility(9, 2, 150);
    D().JockeyIds[3] = 9;
    g_CustomRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
    EXPECT_EQ(D().AbilityScores[0], 394);
    EXPECT_EQ(D().AbilityScores[1], 334 - 334 * 8 / 100);
    EXPECT_EQ(D().AbilityScores[3], 334 - 334 * 4 / 100);
    // In the race hall the game's three skills count for nothing.
    D().AbilityScores[0] = 334;
    RaceDescriptor::conditions.Mode = kRaceModeHall;
    g_CustomRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
    EXPECT_EQ(D().AbilityScores[0], 364);
}

TEST_F(Preparation, TwoOfThePlayersRunnersAndTheWholePreparation)
{
    Plain(6);
    for (uint32_t i = 0; i < 6; ++i) D().Cards[i].SetSpeed(40 + 10 * i);
    D().Cards[1].SetRunnerFlag(kIsPlayerRunner, 1);
    D().Cards[4].SetRunnerFlag(kIsPlayerRunner, 1);
    D().Cards[2].SetRunnerFlag(kIsPlayerRunner, 1);
    RandomSeed(5);
    EXPECT_EQ(g_CustomRunnerField.PrepareRunnerField(g_CustomRaceDescriptor), 6u);
    // The faster horses rate higher: the predicted order is the reverse gate order.
    EXPECT_EQ(std::vector<uint32_t>(D().PredictedOrder, D().PredictedOrder + 6), (std::vector<uint32_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(std::vector<uint32_t>(D().PopularityRanks, D().PopularityRanks + 6), (std::vector<uint32_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(D().PlayerRunner, 4);
    EXPECT_EQ(std::vector<uint32_t>(D().Brackets, D().Brackets + 6), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(g_RaceOdds.OddsField, &g_CustomRunnerField);
    EXPECT_GT(g_RaceOdds.WinPool, 0u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(D().Ratings[i], RunnerField::ComputeRating(i));
        EXPECT_EQ(D().EffectiveSpeeds[i], RunnerField::ComputeEffectiveSpeed(i));
        EXPECT_LE(D().AbilityScores[i], 334);
    }
    // Equal ratings keep gate order.
    Plain(5);
    RandomSeed(5);
    g_CustomRunnerField.PrepareRunnerField(g_CustomRaceDescriptor);
    EXPECT_EQ(std::vector<uint32_t>(D().PredictedOrder, D().PredictedOrder + 5), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(D().PlayerRunner, kNoRunner);
}

}  // namespace
