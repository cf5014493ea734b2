// The runner field: indices past the runners land on entry 17; a runner set from a horse with its
// body-weight draw and sprite; the previous-race answers without a last race, with one that does
// not hold the horse and with one that does; the layoff at 8 and 9 weeks; the travel states by
// the race's kind; the jockey's rule on the start composure; the player's running style from
// its history.
#include "race/runner_field.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "database/race_results.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race_fixture.h"

namespace {

class RunnerFields : public RaceTest {
protected:
    enum : uint32_t {
        kKanto = 700,     // this week's Saturday races 0..2 of kinds 0, 1 and 2
        kKansai = 701,
        kLocal = 702,
        kAmerican = 703,  // this week's American race 0, at track 20
        kRegional = 704,  // this week's regional race, at track 55
        kAmericanOpen = 710,  // last races: an American open race of week 12 at track 20,
        kEuropeanG1 = 711,    // a European GI of week 12 at track 40, an American GI at track 21
        kAmericanG1 = 712,
    };

    void AddRaces() override
    {
        codes[0] = AddTodayRace(kKanto, kRaceKindKanto, 0);
        codes[1] = AddTodayRace(kKansai, kRaceKindKansai, 0);
        codes[2] = AddTodayRace(kLocal, kRaceKindLocal, 0);
        codes[3] = AddTodayRace(kAmerican, kRaceKindAmerican, 0);
        calendar.races.Set(kAmerican, kRaceTrack, 20);
        codes[5] = AddTodayRace(kRegional, kRaceKindRegional, 0);
        calendar.races.Set(kRegional, kRaceTrack, 55);
        americanOpen = AddRace(kAmericanOpen, kRaceKindAmerican, 12, 0, 1, 7);
        calendar.races.Set(kAmericanOpen, kRaceTrack, 20);
        europeanG1 = AddRace(kEuropeanG1, kRaceKindEuropean, 12, 0, 2, 10);
        calendar.races.Set(kEuropeanG1, kRaceTrack, 40);
        americanG1 = AddRace(kAmericanG1, kRaceKindAmerican, 12, 0, 3, 10);
        calendar.races.Set(kAmericanG1, kRaceTrack, 21);
    }

    static RunnerFieldData& D() { return RunnerField::data; }
    // A field of the horses, set as the race-day driver sets it.
    static void Build(const std::vector<uint32_t>& horses)
    {
        g_GameRunnerField.SetRunnerCount(uint32_t(horses.size()));
        for (uint32_t i = 0; i < horses.size(); ++i) g_GameRunnerField.SetRunner(i, horses[i]);
    }

    uint16_t codes[6] = {}, americanOpen = 0, europeanG1 = 0, americanG1 = 0;
};

TEST_F(RunnerFields, IndicesPastTheRunnersLandOnEntry17)
{
    g_GameRunnerField.SetRunnerCount(5);
    EXPECT_EQ(ClampRunnerIndex(4), 4u);
    EXPECT_EQ(ClampRunnerIndex(5), 17u);
    EXPECT_EQ(&RunnerField::Card(5), &D().Cards[17]);
    EXPECT_EQ(&RunnerField::Card(200), &D().Cards[17]);
    g_GameRunnerField.HorseIds[17] = 1234;
    EXPECT_EQ(g_GameRunnerField.GetHorseId(5), 1234u);
    g_GameRunnerField.SetRunnerCount(0);
    EXPECT_EQ(ClampRunnerIndex(0), 17u);
    g_GameRunnerField.SetRunnerCount(30);
    EXPECT_EQ(D().RunnerCount, 18u);
    g_CustomRunnerField.SetRunnerCount(7);
    EXPECT_EQ(D().RunnerCount, 7u);  // one block for both fields
    EXPECT_EQ(g_CustomRunnerField.GetHorseId(0), 10000u);
}

TEST_F(RunnerFields, ARunnerFromAHorseWithItsWeightDrawAndSprite)
{
    Horse(10, 4);
    Horse(11, 4);
    SetRaceHorseOwner(11, kPlayerOwner);
    SetRaceHorseBaseWeightCode(10, 60);
    SetRaceHorseWeightCode(10, 60);  // 490 kg
    RandomSeed(99);
    const uint32_t less = 2 * RandomBelow(3);
    RandomSeed(99);
    Build({10, 11});
    EXPECT_EQ(D().Cards[0].BodyWeight, 490 - less);
    EXPECT_EQ(D().Cards[0].BaseBodyWeight, 490u);
    EXPECT_EQ(std::vector<uint32_t>({D().SpriteKinds[0], D().SpriteKinds[1], g_GameRunnerField.HorseIds[0], g_GameRunnerField.HorseIds[1]}),
              std::vector<uint32_t>({kSpriteOther, kSpritePlayer, 10, 11}));
    EXPECT_STREQ(g_GameRunnerField.GetRunnerName(1), GetRaceHorseName(11, 0));
    EXPECT_STREQ(g_CustomRunnerField.GetRunnerName(1), D().Cards[1].HorseName);
    // The lightest a card can be is 370 kg.
    Horse(12, 4);
    for (uint32_t seed = 0; seed < 20; ++seed) {
        RandomSeed(seed);
        g_GameRunnerField.SetRunner(0, 12);
        EXPECT_EQ(D().Cards[0].BodyWeight, 370u);
    }
}

TEST_F(RunnerFields, ThePreviousRaceAnswers)
{
    // 20: no last race; 21: a last race whose result does not hold it; 22: third in the GI at
    // four, popularity 5, position group 2, jockey 33, a year ago.
    for (uint32_t h : {20u, 21u, 22u}) Horse(h, 5);
    uint16_t last = g2;
    SetRaceCodeAge(last, 5);
    SetRaceHorseLastRace(21, last);
    const uint16_t run = Ran(22, g1, 4, 2);
    SetResultPopularity(run, 2, 1, 5);
    SetResultPositionGroup(run, 2, 1, 2);
    SetResultJockey(run, 2, 1, 33);
    Build({20, 21, 22});
    const GameRunnerField& f = g_GameRunnerField;
    EXPECT_EQ(std::vector<uint32_t>({f.GetLastRaceIndex(0), f.GetLastRaceFinish(0), f.GetLastRacePopularity(0), f.GetLastRacePosition(0),
                                     f.GetLastRaceJockey(0)}),
              std::vector<uint32_t>({0xFFFF, 18, 18, 4, 400}));
    EXPECT_EQ(std::vector<uint32_t>({f.GetLastRaceIndex(1), f.GetLastRaceFinish(1), f.GetLastRacePopularity(1), f.GetLastRacePosition(1),
                                     f.GetLastRaceJockey(1)}),
              std::vector<uint32_t>({kG2, 18, 17, 0, 400}));
    EXPECT_EQ(std::vector<uint32_t>({f.GetLastRaceIndex(2), f.GetLastRaceFinish(2), f.GetLastRacePopularity(2), f.GetLastRacePosition(2),
                                     f.GetLastRaceJockey(2)}),
              std::vector<uint32_t>({kG1Turf1600, 2, 5, 2, 33}));
    // The race hall's field has no previous races.
    const CustomRunnerField& c = g_CustomRunnerField;
    EXPECT_EQ(std::vector<uint32_t>({c.GetLastRaceIndex(2), c.GetLastRaceFinish(2), c.GetLastRacePopularity(2), c.GetLastRacePosition(2),
                                     c.GetLastRaceJockey(2), uint32_t(c.IsAfterLayoff(2)), uint32_t(c.IsFinishHandicapped(2))}),
              std::vector<uint32_t>({0xFFFF, 18, 18, 4, 400, 0, 0}));
}

TEST_F(RunnerFields, ALayoffIsMoreThanEightWeeks)
{
    // This week is week 20; the horse is four.
    struct Case {
        uint32_t lastWeek, age;
        int layoff;
    } cases[] = {{12, 4, 0}, {11, 4, 1}, {19, 4, 0}, {40, 3, 1}, {51, 3, 1}};
    g_GameRaceDescriptor.SetupGameRace(codes[0], 0);
    for (const Case& c : cases) {
        Horse(30, 4);
        SetRaceHorseLastRace(30, MakeRaceCode(c.lastWeek / 4, c.lastWeek % 4, 0, kRaceKindKanto, 0, c.age));
        Build({30});
        EXPECT_EQ(g_GameRunnerField.IsAfterLayoff(0), c.layoff) << c.lastWeek << " " << c.age;
    }
    Horse(31, 4);
    Build({31});
    EXPECT_EQ(g_GameRunnerField.IsAfterLayoff(0), 0);  // no last race
}

TEST_F(RunnerFields, TravelStatesByTheRacesKind)
{
    // 40: a Kanto horse; 41: a Kansai horse; 42: last ran an American open race; 43: a Japanese
    // race; 44: a European GI; 45: an American GI at another American track; 46: no last race.
    for (uint32_t h = 40; h <= 46; ++h) Horse(h, 5);
    g_TrainerTable.Set(1, kTrainerRegion, 1);
    SetRaceHorseTrainer(41, 1);
    Ran(42, americanOpen, 5, 0);
    Ran(43, g1, 5, 0);
    Ran(44, europeanG1, 5, 0);
    Ran(45, americanG1, 5, 3);
    ASSERT_EQ(GetRaceHorseRegion(40), 0u);
    const std::vector<uint32_t> horses = {40, 41, 42, 43, 44, 45, 46};
    struct Case {
        uint32_t kind;
        std::vector<uint32_t> states;
    } cases[] = {
        {0, {0, 1, 0, 0, 0, 0, 0}}, {1, {1, 0, 1, 1, 1, 1, 1}}, {2, {1, 1, 1, 1, 1, 1, 1}},
        {3, {0, 0, 0, 2, 2, 0, 0}}, {5, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        g_GameRaceDescriptor.SetupGameRace(codes[c.kind], 0);
        Build(horses);
        g_GameRunnerField.PrepareStates(g_GameRaceDescriptor);
        EXPECT_EQ(std::vector<uint32_t>(D().TravelStates, D().TravelStates + 7), c.states) << "kind " << c.kind;
    }
    // The race hall: at home, except a trial race abroad.
    RaceDescriptor::SetTrack(40);
    RaceDescriptor::conditions.Mode = kRaceModeHall;
    g_CustomRunnerField.PrepareStates(g_CustomRaceDescriptor);
    EXPECT_EQ(D().TravelStates[0] + D().TravelStates[17], 0);
    RaceDescriptor::conditions.Mode = kRaceModeTrial;
    g_CustomRunnerField.PrepareStates(g_CustomRaceDescriptor);
    EXPECT_EQ(D().TravelStates[0] + D().TravelStates[17], 4);
    RaceDescriptor::SetTrack(4);
    g_CustomRunnerField.PrepareStates(g_CustomRaceDescriptor);
    EXPECT_EQ(D().TravelStates[0], 0);
}

TEST_F(RunnerFields, TheJockeysRuleOnTheStartComposure)
{
    // Jockey 5 has skill 9, jockey 6 skill 7; horse 51 last ran under jockey 8.
    SetJockeySkillValue(5, 9, 200);
    SetJockeySkillValue(6, 7, 200);
    Horse(50, 5);
    Horse(51, 5);
    const uint16_t run = Ran(51, g1, 5, 0);
    SetResultJockey(run, 0, 0, 8);
    Build({50, 51});
    struct Case {
        uint32_t runner, jockey, value;
        bool draws;
        uint32_t custom;
    } cases[] = {
        {0, 5, 2, false, 3}, {0, 5, 3, false, 3}, {0, 1, 1, false, 1}, {1, 8, 2, false, 2},
        {1, 6, 2, false, 2}, {1, 1, 2, true, 2},  {1, 5, 0, true, 1},
    };
    for (const Case& c : cases) {
        D().JockeyIds[c.runner] = uint16_t(c.jockey);
        RandomSeed(4);
        const uint32_t draw = c.draws ? RandomBelow(2) : 0, after = RandomGetSeed();
        RandomSeed(4);
        EXPECT_EQ(g_GameRunnerField.AdjustByJockey(c.runner, c.value), SubToZero(MinUInt(c.custom, 3), draw));
        EXPECT_EQ(RandomGetSeed(), after) << c.runner << " " << c.jockey;
        EXPECT_EQ(g_CustomRunnerField.AdjustByJockey(c.runner, c.value), c.custom);
    }
}

class RunningStyle : public RunnerFields {
protected:
    // The player's horse 60, a fierce runner of default style 0 unless the build says otherwise,
    // with its races from the oldest to the newest: (place, position group).
    void History(const std::vector<std::pair<uint32_t, uint32_t>>& races, uint32_t build = 0, uint32_t temperament = 0)
    {
        Horse(60, 5);
        SetRaceHorseOwner(60, kPlayerOwner);
        SetAbilityTemperament(60, temperament);
        SetRaceHorseBuildType(60, build);
        ClearRaceHorseLastRace(60);
        uint32_t n = 0;
        for (auto [place, group] : races) {
            const uint16_t race = MakeRaceCode(n / 4, n % 4, 1, kRaceKindKansai, 5, 5);
            ClearResultRecord(race, 0);
            const uint16_t code = Ran(60, race, 5, place);
            SetResultPositionGroup(code, place, 0, group);
            ++n;
        }
        Build({60});
    }
};

TEST_F(RunningStyle, FromThePlayersWinsAndSeconds)
{
    using R = std::vector<std::pair<uint32_t, uint32_t>>;
    struct Case {
        const char* what;
        R races;
        uint32_t build, temperament, style;
    } cases[] = {
        {"four in group 2 beat two in 0", {{0, 2}, {1, 2}, {0, 0}, {0, 2}, {1, 0}, {0, 2}}, 0, 0, 2},
        {"thirds do not count: three in 2, the last race decides", {{0, 2}, {0, 2}, {2, 2}, {0, 2}, {5, 3}}, 0, 0, 0},
        {"fewer than four: the last race's group when it was in the first three", {{0, 1}, {0, 1}, {0, 1}, {2, 3}}, 0, 0, 3},
        {"a tie that holds the default 3", {{0, 0}, {0, 3}, {0, 0}, {0, 3}, {0, 0}, {0, 3}, {0, 0}, {1, 3}, {4, 1}}, 2, 0, 3},
        {"a tie that holds the default 1 before its side's 0", {{0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {1, 1}, {4, 2}}, 0, 1, 1},
        {"a tie beside the default 0: its side's pair in order", {{0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {6, 0}}, 0, 0, 1},
        {"a tie beside the default 2: its side's 3", {{0, 0}, {0, 3}, {0, 0}, {0, 3}, {0, 0}, {0, 3}, {0, 0}, {0, 3}, {6, 0}}, 2, 1, 3},
        {"an unsettled tie: the last race decides", {{0, 2}, {0, 3}, {0, 2}, {0, 3}, {0, 2}, {0, 3}, {0, 2}, {1, 3}, {1, 1}}, 0, 0, 1},
        {"an unsettled tie and a last race out of the first three: the default", {{0, 2}, {0, 3}, {0, 2}, {0, 3}, {0, 2}, {0, 3}, {0, 2}, {1, 3}, {3, 1}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        History(c.races, c.build, c.temperament);
        EXPECT_EQ(g_GameRunnerField.GetRunningStyle(0), c.style) << c.what;
    }
}

TEST_F(RunningStyle, OtherHorsesAndHorsesWithoutALastRaceRunTheirDefault)
{
    History({{0, 2}, {0, 2}, {0, 2}, {0, 2}});
    EXPECT_EQ(g_GameRunnerField.GetRunningStyle(0), 2u);
    SetRaceHorseOwner(60, 100);
    Build({60});
    EXPECT_EQ(g_GameRunnerField.GetRunningStyle(0), 0u);
    Horse(61, 4);
    SetRaceHorseOwner(61, kPlayerOwner);
    Build({61});
    EXPECT_EQ(g_GameRunnerField.GetRunningStyle(0), 0u);
    EXPECT_EQ(g_CustomRunnerField.GetRunningStyle(0), 0u);
}

}  // namespace
