// The race engine's fixed facts: the keyframes of the full run by distance, the quick run, a field
// too small to run, the pace class, the margin codes, a dead heat, the floor time and the tail of
// the field, the records, the same race from the same seed and another from the next seed, the
// order of the draws, the lane moves, the step from the blocking check's projections and the
// phases' edge rules.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_results.h"
#include "engine_fixture.h"

namespace {

using Engine = EngineTest;

std::vector<uint32_t> FrameDistances()
{
    std::vector<uint32_t> d;
    for (uint32_t k = 0; k < g_RaceEngine.KeyframeCount; ++k) d.push_back(g_RaceEngine.Keyframes[k].FrameDistance);
    return d;
}

// The start, the early pace every 20 m, the given middle keyframes, the last 580 m every 20 m.
std::vector<uint32_t> ExpectedDistances(std::vector<uint32_t> middle, uint32_t metres)
{
    std::vector<uint32_t> d = {200};
    for (uint32_t x = 400; x <= 4000; x += 200) d.push_back(x);
    d.insert(d.end(), middle.begin(), middle.end());
    for (uint32_t k = 0; k < 30; ++k) d.push_back(metres * 10 - 5800 + 200 * k);
    return d;
}

TEST_F(Engine, TheFullRunHasItsKeyframesByDistance)
{
    std::vector<uint32_t> middle4000;
    for (uint32_t x = 6000; x <= 34000; x += 2000) middle4000.push_back(x);
    const struct {
        uint32_t distanceIndex, metres, count;
        std::vector<uint32_t> middle;
    } cases[] = {
        {0, 1000, 50, {}},
        {5, 1450, 53, {6000, 8000, 8500}},
        {17, 2400, 57, {6000, 8000, 10000, 12000, 14000, 16000, 18000}},
        {27, 4000, 65, middle4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metres);
        SetUpFixtureRace(Like("marathon", c.distanceIndex, true));
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        EXPECT_EQ(E().KeyframeCount, c.count);
        EXPECT_EQ(FrameDistances(), ExpectedDistances(c.middle, c.metres));
        EXPECT_EQ(E().RaceLength, int32_t(c.metres * 10));

        // The winner's running time is every step's; the last 600 m are the last 30 steps.
        uint32_t all = 0, last = 0;
        for (uint32_t k = 0; k < E().KeyframeCount; ++k) {
            all += E().Keyframes[k].StepTime;
            if (k + 30 >= E().KeyframeCount) last += E().Keyframes[k].StepTime;
        }
        EXPECT_EQ(E().SumFrameTimesAfter(c.metres), all);
        EXPECT_EQ(E().SumFrameTimesAfter(600), last);
        EXPECT_EQ(E().SumFrameTimesAfter(9999), all);
        // The cursor stands on the last keyframe after the walk.
        EXPECT_EQ(E().CurFrame, &E().Keyframes[E().KeyframeCount - 1]);
        // The winner's time is its running time, or the floor time when it was faster.
        EXPECT_EQ(g_RaceOutcome.OutcomeTimes[0], MaxUInt(all / 10, GetTrackStandardTime(30, 0, c.distanceIndex)));
    }
}

TEST_F(Engine, TheQuickRunOrdersTheFieldWithoutKeyframes)
{
    SetUpFixtureRace(*FindFixtureRace("quick-classic"));
    E().KeyframeCount = 7;
    RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
    EXPECT_EQ(E().KeyframeCount, 0u);
    EXPECT_EQ(E().PaceClass, kPaceClassUnjudged);
    EXPECT_EQ(g_RaceOutcome.OutcomePaceClass, kPaceClassUnjudged);
    EXPECT_EQ(E().CountPhotoFinishRunners(), 0u);
    EXPECT_EQ(E().SumFrameTimesAfter(2400), 0u);
    const uint32_t n = D().RunnerCount;
    std::vector<uint8_t> groups(E().PositionGroups, E().PositionGroups + n);
    for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(E().RunnerEvents[i], 0) << i;
    // The groups are those the set-up gave, and the order is the runners' ability times
    // stamina, larger first.
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    EXPECT_EQ(std::vector<uint8_t>(E().PositionGroups, E().PositionGroups + n), groups);
    for (uint32_t p = 1; p < n; ++p) {
        const uint32_t a = g_RaceOutcome.OutcomeOrder[p - 1], b = g_RaceOutcome.OutcomeOrder[p];
        EXPECT_GE(D().AbilityScores[a] * uint32_t(E().StaminaBudgets[a]) / 2400, D().AbilityScores[b] * uint32_t(E().StaminaBudgets[b]) / 2400);
        EXPECT_GT(g_RaceOutcome.OutcomeTimes[p], 0u);
    }
    // Japan dirt 2400 m: 150.0 s, up to 0.9 s drawn, 0.9 s for bad going; a race of the hall is
    // open and of no age.
    EXPECT_GE(g_RaceOutcome.OutcomeTimes[0], 1509u);
    EXPECT_LE(g_RaceOutcome.OutcomeTimes[0], 1518u);
}

TEST_F(Engine, FourRunnersLeaveThePreviousRaceAsItWas)
{
    Run("sprint-turf");
    const uint32_t count = E().KeyframeCount;
    std::vector<uint8_t> frames(sizeof(RaceKeyframe) * count);
    std::memcpy(frames.data(), E().Keyframes, frames.size());
    const RaceOutcome outcome = g_RaceOutcome;
    g_CustomRunnerField.SetRunnerCount(4);
    RandomSeed(77);
    RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
    EXPECT_EQ(RandomGetSeed(), 77u);
    EXPECT_EQ(E().KeyframeCount, count);
    EXPECT_EQ(std::memcmp(frames.data(), E().Keyframes, frames.size()), 0);
    EXPECT_EQ(std::memcmp(&outcome, &g_RaceOutcome, sizeof outcome), 0);
}

TEST_F(Engine, ThePaceClassIsJudgedAtTheCheckpoint)
{
    SetUpFixtureRace(*FindFixtureRace("classic"));
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    const uint32_t standard = MulDiv(E().PaceCheckpoint, 100, RaceDescriptor::conditions.PaceLevel);
    const uint32_t expected[] = {0, 0, 1, 2, 3, 4, 4, 4, 5, 6, 7, 8, 8};  // e = 94 .. 106
    for (uint32_t e = 94; e <= 106; ++e) {
        E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
        F().FrameDistance = E().PaceCheckpoint;
        F().StepTime = 0;
        E().ElapsedTime = (e * standard + 99) / 100;
        E().AdvanceKeyframe();
        EXPECT_EQ(E().PaceClass, expected[e - 94]) << e;
        EXPECT_EQ(E().CheckpointTime, E().ElapsedTime);
    }
    // Anywhere else the pace is not judged.
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    F().FrameDistance = E().PaceCheckpoint + 200;
    E().AdvanceKeyframe();
    EXPECT_EQ(E().PaceClass, kPaceClassUnjudged);
}

TEST(Margins, CodesByTheGapInMilliseconds)
{
    const uint32_t cases[][2] = {{0, 0},     {13, 0},    {14, 1},    {27, 1},    {28, 2},    {89, 3},    {90, 4},
                                 {449, 10},  {450, 11},  {719, 13},  {720, 13},  {899, 13},  {900, 14},  {1799, 18},
                                 {1800, 19}, {9000, 19}};
    for (const auto& c : cases) EXPECT_EQ(MarginCode(c[0]), c[1]) << c[0];
}

TEST_F(Engine, ADeadHeatIsSettledByADrawAndADecimetre)
{
    for (uint32_t level : {2u, 3u}) {
        SCOPED_TRACE(level);
        SetUpFixtureRace(*FindFixtureRace("stayers"));  // 5 runners
        E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
        const int32_t behind[5] = {0, 0, level == 3 ? 0 : 30, 40, 50};
        // The loser of the draw in front of the winner, as a level finish may leave them.
        for (uint32_t i = 0; i < 5; ++i) {
            F().Order[i] = F().Places[i] = uint8_t(i);
            F().DistancesBehind[i] = behind[i];
            F().SpeedOffsets[i] = -int32_t(i);
            E().CrossingSpeeds[i] = 170;
        }
        // The final stretch ends on a completed keyframe, the display's last, and its copy. The
        // race's run time is the sum of the keyframes' steps: none here, whatever race ran before.
        F().StepTime = 0;
        E().AdvanceKeyframe();
        ASSERT_EQ(E().KeyframeCount, 1u);
        const RaceKeyframe& shown = E().Keyframes[E().KeyframeCount - 1];
        ASSERT_NE(&shown, &F());
        RandomSeed(4242);
        const uint32_t drawn = RandomBelow(uint16_t(level));
        RandomSeed(4242);
        E().ComputeFinishTimes();
        for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ((E().RunnerEvents[i] & kEventDeadHeat) != 0, i < level) << i;
        EXPECT_EQ(E().PlaceRunners[0], drawn);
        EXPECT_EQ(E().PlaceTimes[0], 0u);
        for (uint32_t i = 0; i < level; ++i) {
            if (i == drawn) continue;
            EXPECT_EQ(F().DistancesBehind[i], 1);
        }
        // A decimetre at 170 dm/s is 5 ms; two placed level are 1 ms apart.
        EXPECT_EQ(E().PlaceTimes[1], 5u);
        if (level == 3) {
            EXPECT_EQ(E().PlaceTimes[2], 6u);
        }
        EXPECT_EQ(F().SpeedOffsets[drawn], 0);
        EXPECT_EQ(F().Order[0], drawn);
        // The keyframe the display reads holds the draw too: the winner in front, the others a
        // decimetre behind.
        EXPECT_EQ(shown.Order[0], drawn);
        for (uint32_t i = 0; i < level; ++i) EXPECT_EQ(shown.DistancesBehind[i], i == drawn ? 0 : 1) << i;
    }
}

// Finish times by place (ms) published through the margins: the floor time of Japan's 1000 m turf
// is 53.5 s, so no time is stored above 79.0 s.
class FloorTime : public EngineTest {
protected:
    std::vector<uint32_t> Publish(const FixtureRace& race, std::vector<uint32_t> ms)
    {
        SetUpFixtureRace(race);
        E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
        for (uint32_t p = 0; p < ms.size(); ++p) {
            E().PlaceTimes[p] = ms[p];
            E().PlaceRunners[p] = uint8_t(p);
        }
        E().ComputeMargins();
        return std::vector<uint32_t>(g_RaceOutcome.OutcomeTimes, g_RaceOutcome.OutcomeTimes + ms.size());
    }
};

TEST_F(FloorTime, TheWinnerIsNeverFasterAndTheLastNeverTooFarBehind)
{
    FixtureRace race = *FindFixtureRace("sprint-turf");
    race.runners = 5;
    ASSERT_EQ(GetTrackStandardTime(4, 0, 0), 535u);
    const struct {
        const char* what;
        std::vector<uint32_t> ms, tenths;
    } cases[] = {
        {"as run", {55000, 55500, 56000, 57000, 58000}, {550, 555, 560, 570, 580}},
        {"raised to the floor", {50000, 50500, 51000, 52000, 53000}, {535, 540, 545, 555, 565}},
        {"the last drawn in", {53500, 54000, 55000, 56000, 90000}, {535, 540, 550, 560, 790}},
        {"drawn in while faster", {53500, 54000, 70000, 80000, 90000}, {535, 540, 590, 690, 790}},
        // The tail drawn in as far as the winner would put it below the floor: it stops there.
        {"not below the floor", {53500, 60000, 70000, 80000, 90000}, {535, 535, 590, 690, 790}},
    };
    for (const auto& c : cases) EXPECT_EQ(Publish(race, c.ms), c.tenths) << c.what;
    // The margins come from the times as run.
    Publish(race, {53500, 53513, 53527, 54247, 56047});
    EXPECT_EQ(std::vector<uint32_t>(g_RaceOutcome.OutcomeMargins, g_RaceOutcome.OutcomeMargins + 5), (std::vector<uint32_t>{0, 0, 1, 13, 19}));
}

TEST_F(FloorTime, WithoutAStandardTimeTheTimesStandAsRun)
{
    // 1450 m in Japan has no standard time: no floor, no drawing in.
    FixtureRace race = *FindFixtureRace("sprint-turf");
    race.runners = 5;
    race.distanceIndex = 5;
    ASSERT_EQ(GetTrackStandardTime(4, 0, 5), kStandardTimeNone);
    EXPECT_EQ(Publish(race, {30000, 31000, 32000, 33000, 200000}), (std::vector<uint32_t>{300, 310, 320, 330, 2000}));
    EXPECT_EQ(g_RaceOutcome.RecordFlags, 0);
}

// The records fall only in a central race of the weekly game won by a horse of the tables: the
// course record first, the national record only with it.
class Records : public EngineTest {
protected:
    void AddRaces() override
    {
        EngineTest::AddRaces();
        // Week 20's Saturday: a central race over 1600 m of turf at track 4, one abroad.
        central = AddTodayRace(kCentral, kRaceKindKanto, 7, 10);
        abroad = AddTodayRace(kAbroad, kRaceKindEuropean, 2, 10);
        calendar.races.Set(kAbroad, kRaceTrack, 40);
    }
    enum : uint32_t { kCentral = 200, kAbroad = 201 };
    static constexpr uint32_t kNational = 4, kCourse = 25 + 4;  // 1600 m turf; track 4 is group 1

    // The race set up with five runners of horses 1..5 (or the race hall's), the winner's time
    // given in tenths above the 88.4 s floor; the records (by default 1.0 s and 2.0 s) above it.
    uint8_t Finish(uint16_t code, uint32_t above, uint32_t winner = 1, bool hall = false, uint32_t national = 10, uint32_t course = 20)
    {
        const uint8_t name[] = {0x10, 0x11, 0};
        PutRecordEntry(g_JapanRecordData.Data() + kNational * kRecordSize, name, 2, national);
        PutRecordEntry(g_JapanRecordData.Data() + kCourse * kRecordSize, name, 2, course);
        for (uint32_t h = 1; h <= 5; ++h) Horse(h, 4);
        const RaceDescriptor* descriptor = &g_GameRaceDescriptor;
        const RunnerField* field = &g_GameRunnerField;
        if (hall) {
            SetUpFixtureRace({"hall", 4, 0, 7, 0, 0, 5, false, 5});
            descriptor = &g_CustomRaceDescriptor;
            field = &g_CustomRunnerField;
        } else {
            g_GameRaceDescriptor.SetupGameRace(code, 0);
            g_GameRunnerField.SetRunnerCount(5);
            for (uint32_t i = 0; i < 5; ++i) g_GameRunnerField.HorseIds[i] = uint16_t(i == 0 ? winner : i + 1);
        }
        E().InitRace(*descriptor, *field);
        for (uint32_t p = 0; p < 5; ++p) {
            E().PlaceTimes[p] = (884 + above + 10 * p) * 100;
            E().PlaceRunners[p] = uint8_t(p);
        }
        E().ComputeMargins();
        return g_RaceOutcome.RecordFlags;
    }
    uint16_t central = 0, abroad = 0;
};

TEST_F(Records, OnlyACentralGameRaceWonByATableHorse)
{
    EXPECT_EQ(Finish(central, 5), kCourseRecordFlag | kNationalRecordFlag);
    EXPECT_EQ(GetJapanRecordTime(kNational), 889u);
    EXPECT_EQ(GetJapanRecordTime(kCourse), 889u);

    EXPECT_EQ(Finish(central, 15), kCourseRecordFlag);
    EXPECT_EQ(GetJapanRecordTime(kNational), 894u);
    EXPECT_EQ(GetJapanRecordTime(kCourse), 899u);

    // Not the course record: the national record is not even offered.
    EXPECT_EQ(Finish(central, 25, 1, false, 30, 20), 0);
    EXPECT_EQ(GetJapanRecordTime(kNational), 914u);
    EXPECT_EQ(Finish(central, 25), 0);
    EXPECT_EQ(Finish(central, 5, kRunnerHorseNone), 0);
    EXPECT_EQ(Finish(abroad, 5), 0);
    EXPECT_EQ(Finish(central, 5, 1, true), 0);
    EXPECT_EQ(GetJapanRecordTime(kNational), 894u);
    EXPECT_EQ(GetJapanRecordTime(kCourse), 904u);
}

TEST_F(Engine, TheSameRaceFromTheSameSeedAndAnotherFromTheNext)
{
    for (const char* name : {"classic", "quick-sprint"}) {
        SCOPED_TRACE(name);
        SetUpFixtureRace(*FindFixtureRace(name));
        RandomSeed(1);
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        const uint64_t first = HashRace();
        const RaceKeyframe start = E().Keyframes[0];
        RandomSeed(0xDEADBEEF);
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        EXPECT_EQ(HashRace(), first);

        ++RaceDescriptor::conditions.Seed;
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        EXPECT_NE(HashRace(), first);
        if (E().KeyframeCount) {
            // The first normal start already differs.
            const size_t bytes = sizeof start.SpeedOffsets + sizeof start.DistancesBehind;
            EXPECT_NE(std::memcmp(start.SpeedOffsets, E().Keyframes[0].SpeedOffsets, bytes), 0);
        }
    }
}

TEST_F(Engine, SpeedsOfNothingOrLessNeverDivide)
{
    SetUpFixtureRace(*FindFixtureRace("stayers"));
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    E().RunStart();
    // A runner going backwards at the front never takes the lead by it.
    const uint32_t stopped = F().Order[0], next = F().Order[1];
    F().LeaderSpeed = 10;
    for (uint32_t i = 0; i < 5; ++i) F().SpeedOffsets[i] = i == stopped ? -20 : 0;
    F().DistancesBehind[next] = 1;
    E().StepRace(200);
    EXPECT_NE(F().Order[0], stopped);
    EXPECT_GT(E().LowSpeedDivisions, 0u);
    for (uint32_t i = 0; i < 5; ++i) EXPECT_GE(F().DistancesBehind[i], 0);

    // A leader without speed is divided by as 1.
    F().LeaderSpeed = 0;
    E().ResolveBlocking(200, false, false);
    EXPECT_LT(F().StepTime, 0xFFFFFFFFu);

    // A crossing speed of nothing gives a time a decimetre a millisecond, placed last.
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    for (uint32_t i = 0; i < 5; ++i) {
        F().Order[i] = F().Places[i] = uint8_t(i);
        F().DistancesBehind[i] = int32_t(10 * i);
        E().CrossingSpeeds[i] = i == 2 ? 0 : 170;
    }
    E().ComputeFinishTimes();
    EXPECT_EQ(E().PlaceRunners[4], 2);
    EXPECT_EQ(E().PlaceTimes[4], 20000u);
    EXPECT_LT(E().PlaceTimes[3], E().PlaceTimes[4]);
}

// ---- The order of the draws ----------------------------------------------------------------

// The blocking check's step takes its projections as the new distances while the leader keeps
// the lead; it must end where the step's own divisions end, above all where a runner projected
// level with the leader reaches the checkpoint first.
TEST_F(Engine, TheBlockingChecksStepEndsWhereTheFullStepDoes)
{
    const struct {
        const char* what;
        int32_t behind1, offset1;  // runner 1's; the leader runs at 170
        bool takesTheLead;  // the other of runners 0 and 1 is in front after the step
    } cases[] = {
        // 201 dm at 171 projects to 0 behind, yet takes 1.1754 s against the leader's 1.1765.
        {"projected level, but first at the checkpoint", 1, 1, true},
        {"projected a decimetre behind", 2, 1, false},
        // The leader keeps the tie; the sort after the step puts the other of two runners level
        // and as fast in front, as every sort does.
        {"level and as fast", 0, 0, true},
        {"well behind", 30, 2, false},
        {"catching the leader", 4, 20, true},
    };
    SetUpFixtureRace(*FindFixtureRace("stayers"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaceKeyframe results[2];
        uint8_t leaderFast[2], before = 0;
        for (uint32_t way = 0; way < 2; ++way) {
            E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
            E().RunStart();
            // Runner 0 leads (or 1, level with it); every runner in a lane of its own, so that
            // nobody is held up.
            F().LeaderSpeed = 170;
            for (uint32_t i = 0; i < E().Runners(); ++i) {
                F().Lanes[i] = uint8_t(i);
                F().DistancesBehind[i] = i == 0 ? 0 : i == 1 ? c.behind1 : int32_t(40 * i);
                F().SpeedOffsets[i] = i == 1 ? c.offset1 : -int32_t(i);
            }
            E().SortByDistanceBehind();
            before = F().Order[0];
            ASSERT_LE(before, 1);
            if (way == 0) E().ResolveBlocking(200, false, false);
            else E().StepRace(200);
            results[way] = F();
            leaderFast[way] = E().LeaderFast;
        }
        EXPECT_EQ(results[0].Order[0], c.takesTheLead ? 1 - before : before);
        EXPECT_EQ(std::memcmp(&results[0], &results[1], sizeof results[0]), 0);
        EXPECT_EQ(leaderFast[0], leaderFast[1]);
    }
}

TEST_F(Engine, ANormalStartDrawsForTheJockeyOnlyFromRidingAbility100)
{
    for (const auto& [ability, draws] : {std::pair{0u, 2u}, {99u, 2u}, {100u, 3u}, {200u, 3u}}) {
        SetUpFixtureRace(*FindFixtureRace("sprint-dirt"));
        D().JockeyIds[0] = 0;
        SetJockeyAbility(0, 0, ability);
        E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
        RandomSeed(99);
        E().NormalStart(0);
        EXPECT_EQ(DrawsBetween(99, RandomGetSeed()), draws) << ability;
        EXPECT_GE(F().DistancesBehind[0], 0);
        EXPECT_LE(F().DistancesBehind[0], 16);
        EXPECT_GE(F().SpeedOffsets[0], -10);
        EXPECT_LE(F().SpeedOffsets[0], -10 + 2 * D().Cards[0].Flexibility2 + 3);
    }
}

TEST_F(Engine, ThePaceDrawsOneMoreWithoutAGoodStartAndSixWaysForFiveFrontRunners)
{
    struct Case {
        uint32_t fronts;
        bool goodStart;
        uint32_t draws;
        uint16_t bound;  // of the front runners' draw
    };
    for (const Case& c : {Case{0, true, 0, 1}, Case{0, false, 1, 1}, Case{3, true, 1, 4}, Case{3, false, 2, 4},
                          Case{5, true, 1, 6}, Case{7, true, 1, 6}, Case{7, false, 2, 6}}) {
        SCOPED_TRACE(c.fronts);
        SetUpFixtureRace(*FindFixtureRace("marathon"));
        for (uint32_t i = 0; i < D().RunnerCount; ++i) D().RunningStyles[i] = i < c.fronts ? kFrontRunner : kStalker;
        E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
        E().RunStart();
        E().RaceEvents = c.goodStart ? kRaceGoodStart : 0;
        RandomSeed(1234);
        const int32_t p = c.goodStart ? 0 : RandomBelow(5);
        const int32_t q = RandomBelow(c.bound);
        RandomSeed(1234);
        E().SetStartingPace();
        EXPECT_EQ(DrawsBetween(1234, RandomGetSeed()), c.draws);
        const int32_t speed = D().EffectiveSpeeds[F().Order[0]];
        EXPECT_EQ(F().LeaderSpeed, int32_t(RaceDescriptor::conditions.PaceLevel) + q - MaxInt(5 - speed / 20, 0) - p);
    }
}

TEST_F(Engine, TheQuickRunDrawsForATieOnlyBetweenEqualValues)
{
    // Equal budgets: the runners' values follow their ability scores.
    for (const auto& [scores, draws] : {std::pair{std::vector<uint16_t>{300, 250, 200, 150, 100}, 5u},
                                        {std::vector<uint16_t>{300, 300, 200, 150, 100}, 6u}}) {
        FixtureRace race = *FindFixtureRace("quick-sprint");
        race.runners = 5;
        SetUpFixtureRace(race);
        for (uint32_t i = 0; i < 5; ++i) {
            RunnerCard& card = D().Cards[i];
            card.SetStamina(60);
            card.SetFlexibility(1);
            card.SetQuirk3(0);
            D().GateClasses[i] = 2;
            D().AbilityScores[i] = scores[i];
        }
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        // The base time's draw and one for each runner after the first, besides the ties'.
        EXPECT_EQ(DrawsBetween(race.seed, RandomGetSeed()), draws);
    }
}

// ---- Lanes and the phases' edge rules --------------------------------------------------------

TEST_F(Engine, LaneMovesStayOnTheTrackAndOutOfOthersWays)
{
    SetUpFixtureRace(*FindFixtureRace("stayers"));
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    E().RunStart();
    const struct {
        uint8_t lane;
        bool outward;
        uint8_t otherLane;
        int32_t otherBehind;  // runner 0 is at 100
        bool moves;
    } cases[] = {
        {17, true, 0, 100, false}, {0, false, 17, 100, false}, {5, true, 6, 100 + 27, false}, {5, true, 6, 100 - 27, false},
        {5, true, 6, 100 + 28, true}, {5, false, 4, 100 - 28, true}, {5, false, 6, 100, true},  {16, true, 0, 100, true},
    };
    for (const auto& c : cases) {
        for (uint32_t i = 0; i < 5; ++i) F().Lanes[i] = uint8_t(10 + i % 2);  // the others out of the way, far behind
        for (uint32_t i = 2; i < 5; ++i) F().DistancesBehind[i] = 1000;
        F().Lanes[0] = c.lane;
        F().DistancesBehind[0] = 100;
        F().Lanes[1] = c.otherLane;
        F().DistancesBehind[1] = c.otherBehind;
        E().IndexLanes();
        EXPECT_EQ(E().TryLaneChange(0, c.outward), c.moves) << int(c.lane) << " " << c.outward << " " << c.otherBehind;
        EXPECT_EQ(F().Lanes[0], c.moves ? (c.outward ? c.lane + 1 : c.lane - 1) : c.lane);
    }
}

TEST_F(Engine, TheFinalLaneMovesTakeTheOutsideLanesFirst)
{
    // X (lane 17) and Y (lane 15) run level, each held up close behind a runner of its own lane,
    // every speed the same. Taken first, X can only move in, to lane 16, beside Y, which then
    // finds the way out closed and moves in to lane 14. Taken the other way round, Y would move
    // out to lane 16 (its gaps in and out alike), leaving X boxed in on the outside.
    SetUpFixtureRace(*FindFixtureRace("classic"));
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    E().RunStart();
    ASSERT_GE(D().RunnerCount, 6u);
    enum : uint32_t { kLeader, kSecond, kAheadOfX, kX, kAheadOfY, kY };
    const struct {
        uint8_t lane;
        int32_t behind;
    } placed[] = {{0, 0}, {0, 10}, {17, 1000}, {17, 1050}, {15, 1000}, {15, 1050}};
    for (uint32_t i = 0; i < D().RunnerCount; ++i) {
        // The rest of the field far behind, out of everyone's reach.
        F().Lanes[i] = i < 6 ? placed[i].lane : uint8_t(i - 6);
        F().DistancesBehind[i] = i < 6 ? placed[i].behind : 4000 + 200 * int32_t(i);
        F().SpeedOffsets[i] = 0;
    }
    E().SortByDistanceBehind();
    // Nobody in the final bend.
    F().FrameDistance = uint32_t(E().StraightStart + 10000);
    E().FinalLanes();
    EXPECT_EQ(F().Lanes[kX], 16);
    EXPECT_EQ(F().Lanes[kY], 14);
    EXPECT_EQ((E().RunnerEvents[kX] & kEventLaneMoveMask) >> 4, kMoveInToGap);
    EXPECT_EQ((E().RunnerEvents[kY] & kEventLaneMoveMask) >> 4, kMoveInToGap);
    EXPECT_EQ(F().Lanes[kAheadOfX], 17);
    EXPECT_EQ(F().Lanes[kAheadOfY], 15);
}

TEST_F(Engine, ARunnerPullingHardKeepsGoingOnlyOnALowDrawNearTheLeadersSpeed)
{
    SetUpFixtureRace(*FindFixtureRace("classic"));
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    E().RunStart();
    const uint32_t r = F().Order[3];
    for (int32_t offset : {-5, 0, 5, 6, -6})
        for (uint32_t seed = 1; seed < 40; ++seed) {
            D().StartQualities[r] = 2;
            E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
            E().RunStart();
            E().WentRunner = uint8_t(r);
            E().RaceEvents |= kRacePulledHard;
            F().SpeedOffsets[r] = offset;
            RandomSeed(seed);
            const bool lowDraw = RandomBelow(10) == 0;
            RandomSeed(seed);
            E().CheckRunnerGoes();
            const bool keeps = lowDraw && offset >= -5 && offset <= 5;
            EXPECT_EQ(F().States[r], keeps ? kStatePullingHard : kStateRestrain) << offset << " " << seed;
            EXPECT_EQ(E().WentRunner, keeps ? r : kNoRunner);
            EXPECT_EQ(DrawsBetween(seed, RandomGetSeed()), 1u);
        }
}

TEST_F(Engine, ARunnerWithoutStaminaSlowsInTheMiddleAndBeforeTheStraight)
{
    SetUpFixtureRace(*FindFixtureRace("classic"));
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    E().RunStart();
    const uint32_t r = F().Order[5];
    const struct {
        uint8_t state;
        int32_t budget, change;
    } middle[] = {{kStateHold, 0, -2}, {kStatePush, 0, 1}, {kStateRestrain, 0, -4}, {kStateHold, 10, 0}, {kStatePush, 10, 3}};
    for (const auto& c : middle) {
        for (uint32_t i = 0; i < D().RunnerCount; ++i) F().States[i] = kStateHold, E().StaminaBudgets[i] = 100;
        F().States[r] = c.state;
        E().StaminaBudgets[r] = c.budget;
        const int32_t before = F().SpeedOffsets[r];
        E().ApplyMiddleSpeeds();
        EXPECT_EQ(F().SpeedOffsets[r] - before, c.change) << int(c.state) << " " << c.budget;
    }

    // The final stretch: before the straight a runner without stamina loses 1 a step (nobody
    // near it, its top speed well above and its floor well below).
    for (uint32_t i = 0; i < D().RunnerCount; ++i) {
        F().Lanes[i] = uint8_t(i);
        F().DistancesBehind[i] = F().Places[i] * 100;
        E().StaminaBudgets[i] = 1000;
        E().TopSpeeds[i] = 1000;
        F().States[i] = 0;
    }
    E().IndexLanes();
    F().FrameDistance = uint32_t(E().StraightStart - 10 + F().DistancesBehind[r]);
    E().StaminaBudgets[r] = 0;
    E().FinalPace = E().SpeedOf(r) - 40;
    E().TopSpeeds[r] = E().SpeedOf(r) + 10;
    const int32_t before = E().SpeedOf(r);
    E().ApplyFinalSpeeds();
    EXPECT_EQ(E().SpeedOf(r), before - 1);
}

TEST_F(Engine, ALeaderClearAndNearItsTopSpeedStopsSpurting)
{
    SetUpFixtureRace(*FindFixtureRace("classic"));
    E().InitRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    E().RunStart();
    const uint32_t leader = F().Order[0], second = F().Order[1];
    F().FrameDistance = uint32_t(E().RaceLength - 2000);
    for (int32_t clear : {56, 55}) {
        for (uint32_t i = 0; i < D().RunnerCount; ++i) F().SpeedOffsets[i] = i == leader ? 0 : -3;
        F().DistancesBehind[second] = clear;
        E().TopSpeeds[leader] = F().LeaderSpeed + 4;
        RandomSeed(5);
        const uint32_t others = D().RunnerCount - 1;
        E().DecideSpurts();
        // Clear, the leader decides without a draw; otherwise it draws like the others.
        EXPECT_EQ(DrawsBetween(5, RandomGetSeed()), clear == 56 ? others : others + 1);
        if (clear == 56) {
            EXPECT_EQ(F().States[leader], 0);
        }
    }
}

}  // namespace
