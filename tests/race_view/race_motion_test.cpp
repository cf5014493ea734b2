// The runners' motion between keyframes of the tests' own: distances and lanes interpolated by the
// display clock and never below zero, the tail past the last keyframe with its speeds fixed once
// (and no division by a leader's speed of 0), the running and drawing orders with their ties,
// the camera of the side view and of the straight, the clock's steps and the frame waits.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "framework/application.h"
#include "platform/platform.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_screen.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

struct Frame {
    uint32_t distance;
    int32_t leaderSpeed;
    std::vector<int32_t> behind;
    std::vector<uint8_t> lanes = {};
    std::vector<uint8_t> states = {};
};

}  // namespace

class RaceMotion : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        RunnerField::data = RunnerFieldData{};
        RaceScene& s = g_RaceScene;
        s.SceneFlags.Reset();
        s.Phase = kPhaseRunning;
        s.Clock = s.KeyframeClock = s.ClockStep = 0;
        s.Camera = kGateCamera;
        s.FollowedRunner = kNoRunner;
        for (int32_t& t : s.TailSpeeds) t = 0;
    }

    // The engine's keyframes, the race's length, the runners at the start.
    static void Keyframes(uint32_t runners, std::initializer_list<Frame> frames, int32_t length = 20000)
    {
        RaceEngine& e = g_RaceEngine;
        RunnerField::data.RunnerCount = runners;
        for (RaceKeyframe& k : e.Keyframes) k = RaceKeyframe{};
        e.KeyframeCount = 0;
        for (const Frame& f : frames) {
            RaceKeyframe& k = e.Keyframes[e.KeyframeCount++];
            k = RaceKeyframe{};
            k.FrameDistance = f.distance;
            k.LeaderSpeed = f.leaderSpeed;
            for (uint32_t i = 0; i < runners; ++i) {
                k.DistancesBehind[i] = i < f.behind.size() ? f.behind[i] : 0;
                k.Lanes[i] = i < f.lanes.size() ? f.lanes[i] : uint8_t(i);
                k.States[i] = i < f.states.size() ? f.states[i] : 0;
            }
        }
        e.RaceLength = length;
        e.KeyframeIndex = 0;
        e.SelectKeyframe();
        ResetRunningOrder();
    }
    static int32_t D(uint32_t i) { return g_RaceScene.Runners[i].DisplayDistance; }
    static int32_t L(uint32_t i) { return g_RaceScene.Runners[i].Lane; }
    static void At(int32_t clock)
    {
        g_RaceScene.Clock = clock;
        AdvanceRunners();
    }
    static std::vector<uint8_t> Order(const uint8_t* order, uint32_t n) { return std::vector<uint8_t>(order, order + n); }
};

TEST_F(RaceMotion, RunnersFollowTheKeyframesAndAreNeverBehindTheStart)
{
    // Runner 2 is further behind than the first checkpoint: it waits at the start.
    Keyframes(3, {{200, 150, {0, 50, 300}, {0, 3, 0}}, {400, 150, {0, 20, 100}, {0, 3, 1}}, {600, 150, {0, 0, 0}}});
    At(0);
    EXPECT_EQ(std::vector<int32_t>({D(0), D(1), D(2)}), std::vector<int32_t>({0, 0, 0}));
    At(100);
    EXPECT_EQ(std::vector<int32_t>({D(0), D(1), D(2)}), std::vector<int32_t>({100, 75, 0}));
    // Lanes move towards the keyframe's by the same share: 10 -> 30, 20 -> 0.
    EXPECT_EQ(std::vector<int32_t>({L(0), L(1), L(2)}), std::vector<int32_t>({0, 20, 10}));
    At(200);  // the checkpoint: the keyframe becomes the start point
    EXPECT_EQ(std::vector<int32_t>({D(0), D(1), D(2)}), std::vector<int32_t>({200, 150, 0}));
    EXPECT_EQ(std::vector<int32_t>({L(0), L(1), L(2)}), std::vector<int32_t>({0, 30, 0}));
    EXPECT_EQ(g_RaceScene.KeyframeClock, 200);
    EXPECT_EQ(g_RaceEngine.KeyframeIndex, 1u);
    At(300);
    EXPECT_EQ(std::vector<int32_t>({D(0), D(1), D(2)}), std::vector<int32_t>({300, 265, 150}));
    EXPECT_EQ(L(2), 5);
    // The running order and each runner's place.
    EXPECT_EQ(Order(g_RaceScene.RunOrder, 3), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(Order(g_RaceScene.RunRank, 3), (std::vector<uint8_t>{0, 1, 2}));
}

TEST_F(RaceMotion, UrgingFollowsTheKeyframeStatesOfThePhase)
{
    Keyframes(2, {{200, 150, {0, 0}, {}, {4, 1}}, {400, 150, {0, 0}, {}, {4, 1}}, {600, 150, {0, 0}, {}, {4, 1}}});
    At(200);  // phase 1 before the clock has passed 200: nobody urges yet
    EXPECT_EQ(g_RaceScene.Runners[0].Urging + g_RaceScene.Runners[1].Urging, 0u);
    At(400);  // state 4 urges in phase 1
    EXPECT_EQ(g_RaceScene.Runners[0].Urging, 1u);
    EXPECT_EQ(g_RaceScene.Runners[1].Urging, 0u);
    g_RaceScene.Phase = kPhaseStraight;  // state 1 urges in the other phases
    At(600);
    EXPECT_EQ(g_RaceScene.Runners[0].Urging, 0u);
    EXPECT_EQ(g_RaceScene.Runners[1].Urging, 1u);
}

TEST_F(RaceMotion, PastTheLastKeyframeEachRunnerKeepsItsSpeedAtTheLine)
{
    Keyframes(3, {{200, 200, {0, 10, 40}}}, 300);
    RaceEngine& e = g_RaceEngine;
    e.CrossingSpeeds[0] = 200;
    e.CrossingSpeeds[1] = 150;
    e.CrossingSpeeds[2] = 100;
    At(200);  // the last keyframe reached: the speeds are fixed, 200 x crossing / the leader's
    EXPECT_EQ(std::vector<int32_t>(g_RaceScene.TailSpeeds, g_RaceScene.TailSpeeds + 3), std::vector<int32_t>({200, 150, 100}));
    EXPECT_EQ(std::vector<int32_t>({D(0), D(1), D(2)}), std::vector<int32_t>({200, 190, 160}));
    At(210);
    EXPECT_EQ(std::vector<int32_t>({D(0), D(1), D(2)}), std::vector<int32_t>({210, 197, 165}));
    // Fixed once: later speeds at the line change nothing.
    e.CrossingSpeeds[1] = 400;
    At(310);
    EXPECT_EQ(g_RaceScene.TailSpeeds[1], 150);
    EXPECT_EQ(std::vector<int32_t>({D(0), D(1), D(2)}), std::vector<int32_t>({310, 272, 215}));
    At(410);  // 200 units on: the start points move by a whole speed
    EXPECT_EQ(g_RaceScene.KeyframeClock, 400);
    EXPECT_EQ(std::vector<int32_t>({D(0), D(1), D(2)}), std::vector<int32_t>({410, 347, 265}));
    // Past the finish nobody urges.
    g_RaceScene.Runners[0].Urging = g_RaceScene.Runners[1].Urging = g_RaceScene.Runners[2].Urging = 1;
    At(420);
    EXPECT_EQ(g_RaceScene.Runners[0].Urging + g_RaceScene.Runners[1].Urging, 0u);
    EXPECT_EQ(g_RaceScene.Runners[2].Urging, 1u);
}

TEST_F(RaceMotion, ALastKeyframeWithoutTheLeadersSpeedDividesByNothing)
{
    // No keyframe at all, or one whose leader stands: every tail speed is 0 and the runners keep
    // their places behind the clock.
    for (bool any : {false, true}) {
        SCOPED_TRACE(any ? "a standing leader" : "no keyframe");
        if (any) Keyframes(2, {{200, 0, {0, 30}}});
        else Keyframes(2, {});
        g_RaceEngine.CrossingSpeeds[0] = g_RaceEngine.CrossingSpeeds[1] = 120;
        for (int32_t& t : g_RaceScene.TailSpeeds) t = 0;
        for (int32_t clock : {200, 500, 900}) {
            At(clock);
            EXPECT_EQ(g_RaceScene.TailSpeeds[0], 0);
            EXPECT_EQ(g_RaceScene.TailSpeeds[1], 0);
            EXPECT_EQ(D(0), clock);
            EXPECT_EQ(D(1), any ? clock - 30 : clock);
        }
    }
}

TEST_F(RaceMotion, TiesKeepTheirOrderAndEachPhaseDrawsInItsOwn)
{
    Keyframes(4, {});
    RaceScene& s = g_RaceScene;
    // Runners 0 and 1 level, 2 ahead of both, 3 last; lanes 5, 0, 9, 3 (x 10).
    const int32_t distance[4] = {50, 50, 60, 10}, lane[4] = {50, 0, 90, 30};
    for (uint32_t i = 0; i < 4; ++i) s.Runners[i].DisplayDistance = distance[i], s.Runners[i].Lane = lane[i];
    SortRunners(kPhaseRunning);
    EXPECT_EQ(Order(s.RunOrder, 4), (std::vector<uint8_t>{2, 0, 1, 3}));
    EXPECT_EQ(Order(s.RunRank, 4), (std::vector<uint8_t>{1, 2, 0, 3}));
    EXPECT_EQ(Order(s.DrawOrder, 4), (std::vector<uint8_t>{2, 0, 3, 1}));  // outside first
    // The level pair in the other order stays so.
    std::swap(s.RunOrder[1], s.RunOrder[2]);
    SortRunners(kPhaseRunning);
    EXPECT_EQ(Order(s.RunOrder, 4), (std::vector<uint8_t>{2, 1, 0, 3}));
    SortRunners(kPhaseStraight);
    EXPECT_EQ(Order(s.DrawOrder, 4), (std::vector<uint8_t>{1, 3, 0, 2}));  // inside first
    // The turn view's depth: runners without a projection (far from the bend) keep their order;
    // the parade's and the lap's phases leave it alone.
    s.Engine.BendStart = 100000;
    for (uint32_t phase : {uint32_t(kPhaseBend), uint32_t(kPhaseParade), uint32_t(kPhaseWinnersLap)}) {
        SortRunners(phase);
        EXPECT_EQ(Order(s.DrawOrder, 4), (std::vector<uint8_t>{1, 3, 0, 2})) << phase;
    }
}

TEST_F(RaceMotion, TheCameraFollowsTheLeaderAndStopsPastTheFinish)
{
    Keyframes(3, {}, 20000);
    RaceScene& s = g_RaceScene;
    RaceEngine& e = g_RaceEngine;
    // No runner followed: the camera stands where the gate left it.
    s.Runners[0].DisplayDistance = 80;
    SortRunners(kPhaseRunning);
    s.ClockStep = 25;
    UpdateCamera();
    EXPECT_EQ(s.Camera, kGateCamera);
    // The side view: the step, then at most 2 back or 6 on towards the leader + 9.
    s.FollowedRunner = 0;
    s.Runners[0].DisplayDistance = 500;
    s.Clock = 600;
    SortRunners(kPhaseRunning);
    s.Camera = 300;
    UpdateCamera();
    EXPECT_EQ(s.Camera, 300 + 25 + 6);
    s.Camera = 600;
    UpdateCamera();
    EXPECT_EQ(s.Camera, 600 + 25 - 2);
    EXPECT_EQ(s.MarkerDistance, 519);
    // Following the leader with the clock behind it: right on the leader.
    s.Clock = 400;
    UpdateCamera();
    EXPECT_EQ(s.Camera, 509);
    // The straight: from c + 102 with a whole straight to run down to c + 6, nearer the line
    // c + 48 - 42 x q / 100, never past the finish + 112.
    s.Phase = kPhaseStraight;
    s.StraightStartCopy = 16000;
    const struct {
        int32_t leader, camera;
    } cases[] = {{16000, 16102}, {17500, 17554}, {19000, 19006}, {19500, 19527}, {20000, 20048}, {20100, 20112}, {21000, 20112}};
    for (const auto& c : cases) {
        s.Runners[0].DisplayDistance = c.leader;
        SortRunners(kPhaseStraight);
        UpdateCamera();
        EXPECT_EQ(s.Camera, c.camera) << c.leader;
        EXPECT_LE(s.Camera, e.RaceLength + 112);
    }
    // In the picture: from Camera - 132 to Camera, and only runners of the field.
    s.Camera = 1000;
    s.Runners[1].DisplayDistance = 868;
    s.Runners[2].DisplayDistance = 867;
    EXPECT_EQ(IsRunnerOnScreen(1), 1);
    EXPECT_EQ(IsRunnerOnScreen(2), 0);
    s.Runners[1].DisplayDistance = 1001;
    EXPECT_EQ(IsRunnerOnScreen(1), 0);
    s.Runners[3].DisplayDistance = 950;
    EXPECT_EQ(IsRunnerOnScreen(3), 0);
}

TEST_F(RaceMotion, TheClockStepsBySpeedAndPhaseAndTheLayersSpeedUpOnlyAt200)
{
    Keyframes(2, {}, 20000);
    RaceScene& s = g_RaceScene;
    const struct {
        uint8_t phase;
        int32_t clock, camera, step;
        bool fast;
    } cases[] = {
        {kPhaseRunning, 0, 100, 5, false},       {kPhaseRunning, 95, 100, 5, false},    {kPhaseRunning, 100, 100, 10, false},
        {kPhaseRunning, 190, 100, 10, false},    {kPhaseRunning, 200, 100, 25, true},   {kPhaseRunning, 225, 300, 25, false},
        {kPhaseBend, 15000, 15000, 12, false},   {kPhaseStraight, 19000, 19000, 15, false},
        {kPhaseStraight, 20100, 20111, 15, false}, {kPhaseStraight, 20100, 20112, 6, false}, {kPhaseRunning, 400, 20112, 6, false},
        {kPhaseParade, 300, 100, 7, false},  // another phase keeps the step it had
    };
    for (const auto& c : cases) {
        s.Phase = c.phase;
        s.Clock = c.clock;
        s.Camera = c.camera;
        s.ClockStep = 7;
        for (ScrollBand* band : {&s.TopBand, &s.LeftBand, &s.NearBand}) band->SetupBand(0, 0, 800, 48, 800, 4, 0, nullptr);
        AdvanceRaceClock();
        EXPECT_EQ(s.ClockStep, c.step) << c.clock;
        EXPECT_EQ(s.Clock, c.clock + c.step);
        for (ScrollBand* band : {&s.TopBand, &s.LeftBand, &s.NearBand}) {
            EXPECT_EQ(band->FastDiv, c.fast ? 2 : 0) << c.clock;
            EXPECT_EQ(band->ScrollSpeed, c.fast ? 2 : 4);
        }
    }
}

class FrameWait : public FrameworkTest {};

TEST_F(FrameWait, LatenessIsTakenOffTheNextFrameAndTheButtonCutsTheWait)
{
    const struct {
        const char* what;
        int32_t deadline;  // from now
        bool button;
        uint32_t waited;    // at most
        int32_t next;       // the next deadline from the end of the wait
        int result;
    } cases[] = {
        {"on time", 20, false, 20, 33, 0},
        {"a deadline beyond one frame is dropped", 100, false, 1, 33, 0},
        {"late by less than a frame", -10, false, 0, 23, 0},
        {"late by a frame and more", -50, false, 0, 0, 0},
        {"the button cuts the wait", 20, true, 1, 0, 1},
        {"the button down after a late frame", -5, true, 0, 28, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hl::Inject(c.button ? hl::Script().Press(400, 300, 2) : hl::Script().Release(400, 300, 2));
        g_App.PumpMessage();
        const uint32_t t0 = plat::GetTickCount();
        g_RaceScene.FrameDeadline = t0 + uint32_t(c.deadline);
        const int result = WaitFrame(33);
        const uint32_t t1 = plat::GetTickCount();
        EXPECT_EQ(result, c.result);
        // A pump with nothing to do moves the headless clock by a millisecond.
        EXPECT_LE(t1 - t0, c.waited + 2);
        EXPECT_NEAR(double(int32_t(g_RaceScene.FrameDeadline - t1)), c.next, 2);
    }
}
