// The paddock remarks over a fixture race of eighteen: who speaks (the trainer at the covered
// meeting's track, the special person elsewhere, a guest's trainer), the family and the remark the
// draws pick, and the subjects and numbers they set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "engine_fixture.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_week/paddock_comments.h"
#include "race_week/race_day_state.h"
#include "race_week/runner_facts.h"
#include "ui/message_engine.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kRemarkFirstHorse = 400, kRemarkRunners = 18;
constexpr uint32_t kOakaRace = 643;  // a race of the big-race table, run by kind 1 in week 14

class PaddockRemarksTest : public EngineTest {
protected:
    void AddRaces() override
    {
        EngineTest::AddRaces();
        AddRace(kOakaRace, kRaceKindKansai, 14, 1, 9, 10);
        // The crowns' legs: 654 (code 15968), 751 (22112) and 1009.
        AddRace(654, kRaceKindKanto, 15, 1, 9, 10);
        AddRace(751, kRaceKindKanto, 21, 1, 9, 10);
        AddRace(1009, kRaceKindKansai, 42, 1, 9, 10);
        AddTodayRace(340, kRaceKindKanto, 4, 6);
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        RunnerFieldData& d = RunnerField::data;
        d = RunnerFieldData{};
        g_GameRunnerField.SetRunnerCount(kRemarkRunners);
        for (uint32_t i = 0; i < kRemarkRunners; ++i) {
            const uint32_t h = kRemarkFirstHorse + i;
            Horse(h, 4);
            g_GameRunnerField.HorseIds[i] = uint16_t(h);
            d.PredictedOrder[i] = uint8_t(i);
            d.PopularityRanks[i] = uint8_t(i);
            d.GateClasses[i] = 3;
            d.CarriedWeights[i] = 56;
            d.JockeyIds[i] = uint16_t(i);
            RunnerField::Card(i).BestDistance = 1600;
            RunnerField::Card(i).DistanceSpread = 200;
        }
        RaceDescriptor::conditions.RaceIndex = 340;
        RaceDescriptor::conditions.TrackSurface = 0;
        RaceDescriptor::conditions.Distance = 1600;
        g_GameRaceDescriptor.raceCode = MakeOpenRaceCode(kRaceKindKanto, GetCurrentPeriod(), GetCurrentWeek(), 0, 4);
        RaceDayState& s = g_RaceDayState;
        s.Reset(1);
        s.SetKind(kRaceKindKanto);
        s.SetRaceNumber(4);
        s.SetTrack(4);  // Kanto's track: the trainers speak
    }
    static uint32_t HorseOf(uint32_t runner) { return kRemarkFirstHorse + runner; }

    // The remark with the draws given (the family, then the candidate): its message.
    static PaddockRemark Choose(uint32_t runner, std::vector<uint16_t> draws)
    {
        PaddockRemark remark;
        const char* text = nullptr;
        UseTestDraws(draws.data(), uint32_t(draws.size()));
        ChoosePaddockRemark(runner, remark, &text);
        EXPECT_TRUE(EndTestDraws()) << runner;
        return remark;
    }
    static std::vector<uint32_t> Messages(const PaddockRemarks& r)
    {
        std::vector<uint32_t> v;
        for (uint32_t k = 0; k < r.count; ++k) v.push_back(r.candidates[k].message);
        return v;
    }
};

// Each family's candidates: the states, the record and the race.
TEST_F(PaddockRemarksTest, TheFamiliesOfTrainerAndCommentator)
{
    RunnerFieldData& d = RunnerField::data;
    struct Case {
        const char* what;
        uint32_t state;
        int commentator;
        RemarkFamily family;
        std::vector<uint32_t> messages;
    };
    const Case cases[] = {
        {"trainer, state 4", 4, 0, RemarkFamily::Condition, {4007, 4022}},
        {"trainer, state 3", 3, 0, RemarkFamily::Condition, {4008, 4022}},
        {"trainer, state 0", 0, 0, RemarkFamily::Condition, {4009, 4022}},
        {"trainer, state 1", 1, 0, RemarkFamily::Condition, {4010, 4022}},
        {"trainer, state 2", 2, 0, RemarkFamily::Condition, {4011, 4022}},
        {"commentator, state 0", 0, 1, RemarkFamily::Condition, {4071, 4080}},
        {"commentator, state 1", 1, 1, RemarkFamily::Condition, {4072, 4080}},
        {"commentator, state 2: no state remark", 2, 1, RemarkFamily::Condition, {4080}},
        {"commentator, state 4: no state remark", 4, 1, RemarkFamily::Condition, {4080}},
        // A first start: the trainer's debut remark in place of the race's; the commentator has
        // none and names the race outside the table.
        {"trainer, the race", 3, 0, RemarkFamily::Race, {4052}},
        {"commentator, the race", 3, 1, RemarkFamily::Race, {4110}},
    };
    for (const Case& c : cases) {
        d.GateClasses[5] = uint8_t(c.state);
        g_RaceDayState.SetTrack(c.commentator ? 0 : 4);
        // Candidate 0 of the family (a single candidate takes no draw).
        std::vector<uint16_t> draws = {uint16_t(c.family)};
        if (c.messages.size() > 1) draws.push_back(0);
        const PaddockRemark r = Choose(5, draws);
        EXPECT_EQ(r.family, c.family) << c.what;
        EXPECT_EQ(r.commentator, c.commentator) << c.what;
        EXPECT_EQ(Messages(r.remarks), c.messages) << c.what;
        EXPECT_EQ(r.chosen.message, c.messages[0]) << c.what;
        EXPECT_EQ(r.speaker, c.commentator ? GetSelectedSpecialPersonId() : TrainerToPersonId(150)) << c.what;
    }
}

TEST_F(PaddockRemarksTest, AWinStreakAndTheNumbersSet)
{
    // Runner 2: a loss, then two wins; its last race six weeks ago.
    const uint32_t h = HorseOf(2);
    Ran(h, g2, 3, 4);
    Ran(h, g3, 4, 0);
    Ran(h, open, 4, 0);
    IncRaceHorseTurfFinishes(h, 0);
    IncRaceHorseTurfFinishes(h, 0);
    IncRaceHorseTurfFinishes(h, 3);
    const PaddockRemark r = Choose(2, {0, 1});
    EXPECT_EQ(Messages(r.remarks), (std::vector<uint32_t>{4008, 4013, 4015}));
    EXPECT_EQ(r.chosen.message, 4013u);
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 2u);   // the run of wins
    EXPECT_EQ(g_MessageEngine.GetNumber(1), 1u);   // no second number
    EXPECT_EQ(g_MessageEngine.GetNumber(2), 18u);  // the runners
    EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(0), h);
    EXPECT_EQ(g_MessageEngine.GetRaceSubject(1), uint32_t(kOpenTurf1100));  // its recent win
    // Another remark of the family: number 0 is the popularity.
    Choose(2, {0, 0});
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 3u);
}

// The milestones only within the popularity bound n / 7 + 2: ranks 0..4 of 18.
TEST_F(PaddockRemarksTest, ThePopularityBoundOfTheMilestones)
{
    SetJockeyCareerWins(3, 0);
    SetJockeyG1Wins(3, 0);
    for (uint32_t rank : {0u, 4u, 5u, 17u}) {
        RunnerField::data.PopularityRanks[3] = uint8_t(rank);
        const PaddockRemark r = Choose(3, {2});  // one candidate: no second draw
        EXPECT_EQ(r.chosen.message, rank <= 4 ? 4064u : 4070u) << rank;  // the jockey's first win
    }
    // The commentator's milestones are the player's horses' only.
    g_RaceDayState.SetTrack(0);
    RunnerField::data.PopularityRanks[3] = 0;
    EXPECT_EQ(Choose(3, {2}).chosen.message, 4127u);
    RunnerField::Card(3).RunnerFlags |= kIsPlayerRunner;
    const PaddockRemark mine = Choose(3, {2, 0});
    EXPECT_EQ(Messages(mine.remarks), (std::vector<uint32_t>{4116, 4121}));
}

// The defending champion through the big-race table: last year's running of race 643 is the code
// 14952. Another runner's rule names that runner as the second horse with its popularity.
TEST_F(PaddockRemarksTest, TheDefendingChampionAndAnotherRunnersRule)
{
    RaceDescriptor::conditions.RaceIndex = kOakaRace;
    EXPECT_EQ(GetBigRaceLastYearCode(kOakaRace), 14952u);
    EXPECT_EQ(GetBigRaceLastYearCode(340), kRaceCodeNone);
    const uint32_t champion = 9;
    Horse(HorseOf(champion), 5);
    Ran(HorseOf(champion), 14952, 4, 0);
    EXPECT_TRUE(IsDefendingChampion(HorseOf(champion)));
    EXPECT_FALSE(IsDefendingChampion(HorseOf(1)));

    const PaddockRemark own = Choose(champion, {1});
    EXPECT_EQ(own.chosen.message, 4027u);
    const PaddockRemark other = Choose(1, {1});
    EXPECT_EQ(other.chosen.message, 4030u);
    EXPECT_EQ(other.chosen.horse, SecondHorse::DefendingChampion);
    EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(1), HorseOf(champion));
    EXPECT_EQ(g_MessageEngine.GetNumber(1), 10u);  // its popularity rank 9, plus one
    // A three-year-old is never the defending champion.
    Horse(HorseOf(champion), 3);
    EXPECT_FALSE(IsDefendingChampion(HorseOf(champion)));
}

// The crowns: the last leg after both earlier ones won this season, the middle leg after the
// first; another runner's chance names it with its popularity; the crown is named in the text.
TEST_F(PaddockRemarksTest, TheCrownsAndTheirNames)
{
    const uint32_t h = HorseOf(7);
    Horse(h, 3);
    Ran(h, 15968, 3, 0);
    Ran(h, 22112, 3, 0);
    RaceDescriptor::conditions.RaceIndex = 1009;
    EXPECT_TRUE(HasTripleCrownChance(h));
    EXPECT_FALSE(HasDoubleCrownChance(h));
    EXPECT_FALSE(HasTripleCrownChance(HorseOf(0)));
    PaddockRemark own;
    const char* text = nullptr;
    const uint16_t race[] = {1};
    UseTestDraws(race, 1);
    ChoosePaddockRemark(7, own, &text);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(own.chosen.message, 4025u);
    const PaddockRemark other = Choose(0, {1});
    EXPECT_EQ(other.chosen.message, 4028u);
    EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(1), h);
    EXPECT_EQ(g_MessageEngine.GetNumber(1), 8u);
    // The middle leg after the first.
    RaceDescriptor::conditions.RaceIndex = 751;
    EXPECT_TRUE(HasDoubleCrownChance(h));
    EXPECT_EQ(Choose(7, {1}).chosen.message, 4026u);
    g_RaceDayState.SetTrack(0);
    EXPECT_EQ(Choose(0, {1}).chosen.message, 4086u);  // the commentator's
}

// A foreign runner's trainer speaks without a family draw; with nothing to say only 4006.
TEST_F(PaddockRemarksTest, AForeignRunnersTrainer)
{
    const uint32_t foreign = 3000;
    Horse(foreign, 5);
    SetRaceHorseTrainer(foreign, 200);
    g_GameRunnerField.HorseIds[6] = foreign;
    RunnerField::data.GateClasses[6] = 3;
    const PaddockRemark alone = Choose(6, {});
    EXPECT_EQ(alone.family, RemarkFamily::Foreign);
    EXPECT_EQ(Messages(alone.remarks), (std::vector<uint32_t>{4006}));
    EXPECT_EQ(alone.speaker, TrainerToPersonId(200));
    RunnerField::data.GateClasses[6] = 0;
    SetRaceHorseBestClassOlder(foreign, 3);  // a GI winner
    const PaddockRemark nervous = Choose(6, {1});
    EXPECT_EQ(Messages(nervous.remarks), (std::vector<uint32_t>{4000, 4005}));
    EXPECT_EQ(nervous.chosen.message, 4005u);
}

// Heavy and light weights, the turf-only horse on dirt, soft turf by build, and the trip.
TEST_F(PaddockRemarksTest, TheWeightsTheSurfaceAndTheTrip)
{
    RunnerFieldData& d = RunnerField::data;
    d.CarriedWeights[0] = 60;  // a colt: heavy
    d.CarriedWeights[1] = 52;  // light: the field's heaviest 60 less 4 or more
    RunnerField::Card(2).Sex = 1;
    d.CarriedWeights[2] = 58;  // a filly: heavy at 58
    RunnerField::Card(3).Sex = 1;
    d.CarriedWeights[3] = 52;  // counted 54: not light
    EXPECT_TRUE(IsHeavyWeight(0));
    EXPECT_FALSE(IsHeavyWeight(1));
    EXPECT_TRUE(IsHeavyWeight(2));
    EXPECT_TRUE(IsLightWeight(1));
    EXPECT_FALSE(IsLightWeight(3));
    EXPECT_FALSE(IsLightWeight(0));

    RunnerField::Card(4).BestDistance = 2400;
    RunnerField::Card(4).DistanceSpread = 100;  // 1600 lies more than 300 m below 2300
    const PaddockRemark far = Choose(4, {0, 0});
    EXPECT_EQ(Messages(far.remarks), (std::vector<uint32_t>{4008, 4022, 4023}));
    RaceDescriptor::conditions.TrackSurface = 1;
    const PaddockRemark dirt = Choose(5, {0, 0});
    EXPECT_EQ(Messages(dirt.remarks), (std::vector<uint32_t>{4008, 4016, 4022}));
}

}  // namespace
