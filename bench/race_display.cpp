// The race display headless on a race of the built world with 18 runners: one full frame of the
// gate, the side view, the turn view and the straight view (the runners moved, the view drawn,
// the commentary's periodic check, the bottom panel with the typewriter and the speaker drawn, the
// frame shown), as frames per second, and the runners' interpolation with their sorting per frame.
#include <benchmark/benchmark.h>

#include "database/game_state.h"
#include "framework/screen_surface.h"
#include "framework/software_surface.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_odds.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_view/race_commentary.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_overlays.h"
#include "race_view/race_scene.h"
#include "race_view/race_screen.h"
#include "race_view/race_views.h"
#include "support/framework_fixture.h"
#include "support/race_fixtures.h"
#include "support/simulate_years.h"
#include "world_race.h"

namespace {

constexpr uint32_t kField = 18;

// The world once, and a race of 18 run in full and prepared with its graphics loaded here.
bool PrepareRace()
{
    return PrepareWorldRaceOnce(kField, [] {
        g_GameRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceGraphics();
        RaceLoaderThreadMain();
    });
}

// The race from its start in the phase, the camera following the leader.
void Rewind(uint32_t phase)
{
    RaceScene& s = g_RaceScene;
    SetRacePhase(phase);
    ResetRunningOrder();
    s.Clock = s.KeyframeClock = 0;
    s.Camera = kGateCamera;
    s.FollowedRunner = 0;
    for (int32_t& t : s.TailSpeeds) t = 0;
    s.Engine.KeyframeIndex = 0;
    s.Engine.SelectKeyframe();
    // The commentary from its start too.
    s.Commentary->ReleaseWindow();
    s.Commentary->Init(s, g_RaceOutcome, g_RaceOdds, s.CommentatorIndex);
}

void FullFrame(benchmark::State& state, uint32_t phase)
{
    if (!PrepareRace()) return state.SkipWithError("the world files were refused: build the default target first");
    RaceScene& s = g_RaceScene;
    Surface surface;
    surface.InitOnScreen(0, 0, 800, 600);
    Rewind(phase);
    for (auto _ : state) {
        g_Screen.BeginEndUpdate(0);
        AdvanceRunners();
        if (phase == kPhaseRunning) DrawSideView(surface);
        else DrawStraightView(surface, 0);
        s.Commentary->OnRaceEvent(kEventPeriodic);
        ComposeBottomPanel(surface, 1);
        g_Screen.AddDirtyRect(0, 0, 800, 600);
        g_Screen.BeginEndUpdate(1);
        AdvanceRaceClock();
        if (s.LastRunnerDistance() > s.Engine.RaceLength) Rewind(phase);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Shows the frame drawn by `draw` after the bottom panel.
template <typename Draw>
void Show(Surface& surface, Draw draw)
{
    g_Screen.BeginEndUpdate(0);
    draw();
    g_RaceScene.Commentary->OnRaceEvent(kEventPeriodic);
    ComposeBottomPanel(surface, 1);
    g_Screen.AddDirtyRect(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(1);
}

void GateViewFrame(benchmark::State& state)
{
    if (!PrepareRace()) return state.SkipWithError("the world files were refused: build the default target first");
    RaceScene& s = g_RaceScene;
    Surface surface;
    surface.InitOnScreen(0, 0, 800, 600);
    Rewind(kPhaseStart);
    InitGate();
    for (auto _ : state) {
        Show(surface, [&] {
            UpdateGate();
            DrawGateView(surface, 0);
        });
        if (s.LastRunnerDistance() >= 0) InitGate();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(GateViewFrame)->Unit(benchmark::kMillisecond);

// The turn view from the leader's arrival at the bend to the straight, over again.
void TurnViewFrame(benchmark::State& state)
{
    if (!PrepareRace()) return state.SkipWithError("the world files were refused: build the default target first");
    RaceScene& s = g_RaceScene;
    RaceEngine& e = s.Engine;
    if (e.BendStart >= e.StraightStart) e.BendStart = e.StraightStart - 800;
    s.SceneFlags.Set(kHasBendView);
    Surface surface;
    surface.InitOnScreen(0, 0, 800, 600);
    auto toBend = [&] {
        Rewind(kPhaseRunning);
        while (s.LeaderDistance() < e.BendStart) {
            s.Clock += 25;
            AdvanceRunners();
        }
        SetRacePhase(kPhaseBend);
    };
    toBend();
    for (auto _ : state) {
        Show(surface, [&] {
            AdvanceRunners();
            DrawTurnView(surface);
        });
        s.Clock += 12;
        if (s.LeaderDistance() >= s.StraightStartCopy) toBend();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(TurnViewFrame)->Unit(benchmark::kMillisecond);

void SideViewFrame(benchmark::State& state) { FullFrame(state, kPhaseRunning); }
BENCHMARK(SideViewFrame)->Unit(benchmark::kMillisecond);

void StraightViewFrame(benchmark::State& state) { FullFrame(state, kPhaseStraight); }
BENCHMARK(StraightViewFrame)->Unit(benchmark::kMillisecond);

void AdvanceAndSortRunners(benchmark::State& state)
{
    if (!PrepareRace()) return state.SkipWithError("the world files were refused: build the default target first");
    RaceScene& s = g_RaceScene;
    Rewind(kPhaseRunning);
    for (auto _ : state) {
        s.Clock += 15;
        AdvanceRunners();
        if (s.LastRunnerDistance() > s.Engine.RaceLength) Rewind(kPhaseRunning);
    }
}
BENCHMARK(AdvanceAndSortRunners)->Unit(benchmark::kNanosecond);

}  // namespace
