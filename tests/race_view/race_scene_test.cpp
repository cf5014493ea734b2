// The race scene's preparation (the parade gaits by gate class, the announcer and the guest
// commentator, the seeding of a game race and the caller's random state in the race hall) and the
// starting gate: the runners' places behind it, their pace classes, the restless ones and their
// balks, and the gate sequence ending on the commentary's flag 90 with the gates' sounds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/random.h"
#include "framework/software_surface.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "race_view/loader_thread.h"
#include "race_view/race_commentary.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view_fixture.h"
#include "support/seed_search.h"

namespace {

std::vector<uint8_t> Gaits()
{
    const uint8_t* g = g_RaceScene.GateStates;
    return std::vector<uint8_t>(g, g + RunnerField::data.RunnerCount);
}

}  // namespace

class RaceScenePreparation : public RaceViewTest {};

TEST_F(RaceScenePreparation, TheParadeGaitOfEachGateClass)
{
    const struct {
        uint32_t gateClass;
        std::initializer_list<SeedDraw> draws;
        uint8_t gait;
        uint32_t drawn;
    } cases[] = {
        {0, {{3, 0}}, 0, 1}, {0, {{3, -1}}, 2, 1}, {1, {}, 1, 0},     {2, {{5, 0}}, 1, 1},
        {2, {{5, -1}}, 2, 1}, {3, {{2, -1}}, 1, 1}, {3, {{2, 0}}, 2, 1}, {4, {}, 2, 0},
    };
    for (const auto& c : cases) {
        const uint32_t seed = SeedFor(c.draws);
        RandomSeed(seed);
        EXPECT_EQ(DrawParadeGait(c.gateClass), c.gait) << c.gateClass;
        // The classes that draw take one number, the others none.
        RandomSeed(seed);
        for (uint32_t k = 0; k < c.drawn; ++k) RandomNext();
        const uint32_t after = RandomGetSeed();
        RandomSeed(seed);
        DrawParadeGait(c.gateClass);
        EXPECT_EQ(RandomGetSeed(), after) << c.gateClass;
    }
}

TEST_F(RaceScenePreparation, AGameRaceShowsTheSameGaitsEveryTimeAndTheHallKeepsItsCallersDraws)
{
    ASSERT_GE(SetUpRace(PickRace()), 8u);
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    RandomSeed(1);
    PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
    const std::vector<uint8_t> game = Gaits();
    RandomSeed(99999);
    PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
    EXPECT_EQ(Gaits(), game);
    // The same field in the race hall: its gaits follow the caller's state.
    RaceDescriptor::conditions.Mode = kRaceModeHall;
    std::vector<std::vector<uint8_t>> hall;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 1u}) {
        RandomSeed(seed);
        PrepareRaceScene(g_CustomRaceDescriptor, g_GameRunnerField);
        hall.push_back(Gaits());
        std::vector<uint8_t> expected;
        RandomSeed(seed);
        for (uint32_t i = 0; i < RunnerField::data.RunnerCount; ++i) expected.push_back(DrawParadeGait(RunnerField::data.GateClasses[i]));
        EXPECT_EQ(hall.back(), expected) << seed;
        EXPECT_EQ(g_RaceScene.CommentatorIndex, RandomBelow(3)) << seed;
        EXPECT_EQ(g_RaceScene.AnnouncerPicture, 0);
    }
    EXPECT_EQ(hall[4], hall[0]);
    EXPECT_NE(hall[1], hall[0]);
    // What the preparation starts from.
    const RaceScene& s = g_RaceScene;
    EXPECT_EQ(s.Camera, 100);
    EXPECT_EQ(s.OrderStripTop, -88);
    EXPECT_EQ(s.FollowedRunner, kNoRunner);
    EXPECT_EQ(s.Clock, 0);
    EXPECT_EQ(s.LastPlace, RunnerField::data.RunnerCount - 1);
    EXPECT_EQ(g_RaceEngine.KeyframeIndex, 0u);
    EXPECT_EQ(g_RaceEngine.CurFrame, &g_RaceEngine.Keyframes[0]);
    EXPECT_EQ(g_LoaderThread.Done.load(), 1u);
    EXPECT_EQ(s.SceneFlags.Value() & ~(kMirrorCourse | kHasBendView), 0);
}

TEST_F(RaceScenePreparation, TheAnnouncerByKindAndTheGuestCommentatorOfTopRaces)
{
    ASSERT_GE(SetUpRace(PickRace()), 5u);
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    // A race for fillies and mares, and one that is not.
    uint32_t fillies = 0xFFFF, open = 0xFFFF;
    for (uint32_t id = 0; id < kRaceCount && (fillies == 0xFFFF || open == 0xFFFF); ++id)
        (GetRaceSexCondition(id) == 2 ? fillies : open) = id;
    ASSERT_NE(fillies, 0xFFFFu);
    // A horse of the home region 0 and one of another, as the player's runner.
    uint32_t home = kRaceHorseNone, away = kRaceHorseNone;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) (GetRaceHorseRegion(h) == 0 ? home : away) = h;
    ASSERT_NE(away, uint32_t(kRaceHorseNone));
    const struct {
        uint8_t kind, track, grade;
        bool filliesRace;
        uint32_t playerHorse;
        uint8_t announcer, commentator;
    } cases[] = {
        {0, 4, 8, false, home, 0, 0}, {0, 4, 7, false, home, 0, 3}, {1, 0, 8, false, home, 1, 2}, {1, 0, 8, true, home, 1, 1},
        {2, 1, 5, false, home, 1, 3}, {2, 3, 5, false, home, 1, 3}, {2, 2, 8, false, home, 0, 0}, {3, 20, 8, false, home, 0, 2},
        {3, 20, 8, false, away, 1, 2}, {4, 40, 8, true, away, 1, 1}, {5, 55, 6, false, away, 1, 3},
    };
    for (const auto& c : cases) {
        g_GameRaceDescriptor.raceKind = c.kind;
        g_GameRaceDescriptor.grade = c.grade;
        RaceDescriptor::conditions.Track = c.track;
        RaceDescriptor::conditions.RaceIndex = uint16_t(c.filliesRace ? fillies : open);
        RunnerField::data.PlayerRunner = 0;
        g_GameRunnerField.HorseIds[0] = uint16_t(c.playerHorse);
        RunnerField::data.Cards[0].SetRunnerFlag(kIsPlayerRunner, 1);
        PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
        EXPECT_EQ(g_RaceScene.AnnouncerPicture, c.announcer) << int(c.kind) << " " << int(c.track);
        EXPECT_EQ(g_RaceScene.CommentatorIndex, c.commentator) << int(c.kind) << " " << int(c.grade);
    }
}

class StartingGate : public RaceViewTest {
protected:
    // A race of n runners prepared, its commentary made, the start phase set.
    void Prepare(uint32_t n)
    {
        ASSERT_GE(SetUpRace(PickRace(), 1, n), n);
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceGraphics();
        SetRacePhase(kPhaseStart);
        g_raceProbeCalls.clear();
    }
    static RaceRunnerSprite& R(uint32_t i) { return g_RaceScene.Runners[i]; }
};

TEST_F(StartingGate, RunnersStartBehindTheGateWithTheirPaceClassesAndRestlessness)
{
    Prepare(10);
    RunnerFieldData& d = RunnerField::data;
    for (uint32_t i = 0; i < 10; ++i) d.GateClasses[i] = uint8_t(i % 5);
    // Runner 4 and runner 6 started slowly in the race; 4 is made restless by its draw.
    for (uint16_t& ev : g_RaceEngine.RunnerEvents) ev = 0;
    g_RaceEngine.RunnerEvents[4] = kEventSlowStart;
    g_RaceEngine.RunnerEvents[6] = kEventSlowStart;
    for (uint32_t seed = 1; seed < 200; ++seed) {
        RandomSeed(seed);
        InitGate();
        for (uint32_t i = 0; i < 10; ++i) {
            const int32_t far = -160 - 4 * int32_t(i) - (i % 2 ? 40 : 0);
            EXPECT_LE(R(i).DisplayDistance, far);
            EXPECT_GT(R(i).DisplayDistance, far - 8);
            EXPECT_EQ(R(i).Lane, int32_t(10 * i));
            const uint8_t pace = g_RaceScene.GateStates[i] & kGatePaceClassMask;
            const uint32_t gateClass = d.GateClasses[i];
            if (gateClass < 2) {
                EXPECT_EQ(pace, gateClass);
            } else if (i % 2) {
                EXPECT_EQ(pace, 1);
            } else {
                EXPECT_TRUE(pace == 2 || pace == 3);
            }
            if (i != 4 && i != 6) {
                EXPECT_FALSE(g_RaceScene.GateStates[i] & kGateRestless) << i;
            }
            EXPECT_EQ(g_RaceScene.RunOrder[i], i);
        }
    }
    // The draws in order: runner by runner its place, its pace class when even and of class 2..4,
    // its restlessness when it started slowly: runner 4's is the eighth.
    const uint32_t seed = SeedFor({{8, -2}, {8, -2}, {8, -2}, {2, -2}, {8, -2}, {8, -2}, {2, -2}, {3, 0}});
    RandomSeed(seed);
    InitGate();
    EXPECT_TRUE(g_RaceScene.GateStates[4] & kGateRestless);
}

TEST_F(StartingGate, RunnersWalkUpAndARestlessOneBalksOnceWithoutLuck)
{
    Prepare(6);
    RaceScene& s = g_RaceScene;
    for (uint32_t i = 0; i < 6; ++i) R(i).DisplayDistance = 0;
    // Runner 1 (pace class 1) walks 4 a frame and stops at the gate.
    R(1).DisplayDistance = -10;
    s.GateStates[1] = 1;
    UpdateGate();
    EXPECT_EQ(R(1).DisplayDistance, -6);
    UpdateGate();
    UpdateGate();
    EXPECT_EQ(R(1).DisplayDistance, 0);
    // Runner 2, restless of class 2, comes into the window 112..97 units out and balks.
    R(2).DisplayDistance = -120;
    s.GateStates[2] = 2 | kGateRestless;
    RandomSeed(SeedFor({{4, 1}}));
    UpdateGate();  // -115: not yet in the window
    EXPECT_EQ(s.GateStates[2] & kGateHasBalked, 0);
    UpdateGate();  // -110: the balk, 12 + 1 frames back
    EXPECT_TRUE(s.GateStates[2] & kGateHasBalked);
    EXPECT_EQ(GetBits8(s.GateStates[2], kGateCountdownMask), 13);
    EXPECT_EQ(R(2).Backing, 0u);
    for (int k = 0; k < 13; ++k) {
        UpdateGate();
        EXPECT_EQ(R(2).Backing, 1u);
    }
    EXPECT_EQ(R(2).DisplayDistance, -110 - 26);
    // Back in the window a second balk needs RandomBelow (8 - 2) to come out 0.
    R(2).DisplayDistance = -105;
    RandomSeed(SeedFor({{6, -1}, {6, -1}, {6, -1}}));
    for (int k = 0; k < 2; ++k) UpdateGate();
    EXPECT_EQ(GetBits8(s.GateStates[2], kGateCountdownMask), 0);
    EXPECT_EQ(R(2).DisplayDistance, -105 + 10);
    R(2).DisplayDistance = -105;
    RandomSeed(SeedFor({{6, 0}, {4, 3}}));
    UpdateGate();
    EXPECT_EQ(GetBits8(s.GateStates[2], kGateCountdownMask), 15);
}

TEST_F(StartingGate, TheSequenceEndsWithEveryRunnerInAndTheFlagAndOpensTheGates)
{
    for (bool top : {false, true}) {
        SCOPED_TRACE(top ? "a top race" : "another race");
        Prepare(12);
        g_GameRaceDescriptor.grade = top ? 8 : 6;
        g_RaceScene.Camera = kIntroCamera;
        Surface surface;
        surface.InitOnScreen(0, 0, 800, 600);
        RunGateSequence(surface);
        for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(R(i).DisplayDistance, 0) << i;
        EXPECT_TRUE(g_RaceScene.Commentary->IsDone(kDoneAllInGate));
        EXPECT_EQ(g_RaceScene.Camera, kGateCamera);
        std::vector<int64_t> once = CallsOf("PlayOnce");
        std::vector<int64_t> expected = {SoundCallArgument(5, 131, 75)};
        if (top) expected.push_back(SoundCallArgument(6, 138, 80));
        EXPECT_EQ(once, expected);
        EXPECT_EQ(CallsOf("PlayLooping"), top ? std::vector<int64_t>{SoundCallArgument(3, 127, 12)} : std::vector<int64_t>{});
        EXPECT_EQ(CallsOf("FadeOutChannel"), std::vector<int64_t>{SoundCallArgument(3, 0, 3)});
        ReleaseRaceScene();
    }
}
