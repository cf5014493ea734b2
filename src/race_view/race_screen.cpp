// The race display: the show of a watched race in its order, and the race loop.
#include "race_view/race_screen.h"

#include "framework/audio_system.h"
#include "framework/screen_surface.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_outcome.h"
#include "race_view/race_commentary.h"
#include "race_view/race_motion.h"
#include "race_view/race_overlays.h"
#include "race_view/race_parade.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_title_card.h"
#include "race_view/race_views.h"

namespace {

// Shows a watched race from the finished simulation to the closing scene. ShowRaceScreen simulates
// first, returns early when nothing is to be shown, and otherwise prepares the shared g_RaceScene
// that the later steps read and change. The race loop alternates full frames, which move the
// runners, settle the phase and draw its view, with lighter passes for the commentary and the
// panel. The phase must be running before the loop begins, and the scene is released last.
constexpr uint32_t kFramePeriod = 33, kBendFramePeriod = 40;
constexpr int32_t kFollowFrom = 91;  // dm: the camera follows the leader from here on
constexpr int32_t kFinishReach = 112;

// One full frame: the runners moved, the phase changed where the leader has come to, the view
// drawn, the fall-off of the crowd past the finish and the end of the race. True when the race
// has ended.
bool FullFrame(Surface& surface)
{
    RaceScene& s = g_RaceScene;
    const RaceEngine& e = s.Engine;
    AdvanceRunners();
    const int32_t d = s.LeaderDistance();
    // The runners are moved first, so the phase follows this frame's leader and the view below
    // already belongs to the new phase. A course without a bend view goes to the straight at
    // BendStart.
    if (s.Phase == kPhaseRunning && d >= e.BendStart) SetRacePhase(s.SceneFlags.Has(kHasBendView) ? kPhaseBend : kPhaseStraight);
    else if (s.Phase == kPhaseBend && d >= s.StraightStartCopy) SetRacePhase(kPhaseStraight);
    if (d >= kFollowFrom && !s.SceneFlags.Has(kFollowChosen)) s.FollowedRunner = s.RunOrder[0];

    if (s.Phase == kPhaseRunning) DrawSideView(surface);
    else if (s.Phase == kPhaseBend) DrawTurnView(surface);
    else if (s.Phase == kPhaseStraight) DrawStraightView(surface, 0);

    bool end = false;
    const int32_t f = e.RaceLength, leader = s.LeaderDistance();
    if (s.Phase == kPhaseStraight && leader > f) {
        // One point is lost per 20 dm past the finish: 400 dm gives 80. The floors are applied
        // while v is signed, since a negative v cast first would become huge and count as 100.
        const int32_t v = 100 - (leader - f) / 20;
        SetCrowdVolume(*s.Descriptor, uint32_t(MaxInt(v, 15)));
        SetChannelVolume(7, uint32_t(MaxInt(v, 10)));
        const RaceCommentary& c = *s.Commentary;
        // The right button skips the wait for the last runner, but not the finish calls or the
        // commentary window.
        end = c.IsDone(kDoneFinishCalls) && c.Window.IsIdle() && (s.LastRunnerDistance() >= f || IsRightButtonDown());
    }
    UpdateHoverLabel(surface);
    RestartLoopingSounds();
    ++s.DisplayFrame;
    return end;
}

}  // namespace

void AdvanceRaceClock()
{
    RaceScene& s = g_RaceScene;
    if (s.Clock < 100) s.ClockStep = 5;
    else if (s.Clock < 200) s.ClockStep = 10;
    else if (s.Camera >= s.Engine.RaceLength + kFinishReach) s.ClockStep = 6;
    else if (s.Phase == kPhaseBend) s.ClockStep = 12;
    else if (s.Phase == kPhaseStraight) s.ClockStep = 15;
    else if (s.Phase == kPhaseRunning) {
        s.ClockStep = 25;
        // Steps of 5 and then 10 from 0 land exactly on 200, so this is met once. A second entry
        // would divide the bands' scroll speed again.
        if (s.Clock == 200)
            for (ScrollBand* band : {&s.TopBand, &s.LeftBand, &s.NearBand}) band->EnterFastScroll(25, 10);
    }
    s.Clock += s.ClockStep;
}

void RunRaceLoop(Surface& surface)
{
    RaceScene& s = g_RaceScene;
    for (bool end = false; !end;) {
        const bool full = (s.LoopCount & 1) == 0;
        g_Screen.BeginEndUpdate(0);
        if (full) end = FullFrame(surface);
        s.Commentary->OnRaceEvent(kEventPeriodic);
        ComposeBottomPanel(surface, full ? 1 : 0);
        if (full) g_Screen.AddDirtyRect(0, 0, 800, 600);
        g_Screen.BeginEndUpdate(1);
        WaitFrame(s.Phase == kPhaseBend ? kBendFramePeriod : kFramePeriod);
        // Moved once in two passes, after the frame has been drawn and waited for, so that a whole
        // frame sees one clock value.
        if (full) AdvanceRaceClock();
        ++s.LoopCount;
    }
}

void ShowRaceToTheFinish(Surface& surface)
{
    ShowRaceTitleCard();
    surface.InitOnScreen(0, 0, 800, 600);
    SetRacePhase(kPhaseStart);
    ShowRaceIntroPages(surface);
    RunGateSequence(surface);
    SetRacePhase(kPhaseRunning);
    ResetRunningOrder();
    RunRaceLoop(surface);
    FadeOutAllSounds(3);
}

void ShowRaceScreen(const RaceDescriptor& descriptor, RunnerField& field)
{
    RunRaceSimulation(descriptor, field);
    // A field too small to run has nothing to show.
    if (!IsRaceShown() || RunnerField::data.RunnerCount < kMinRunnersToRun) return;
    const bool backdrop = (g_BackdropWindow.style & kStyleShown) != 0;
    if (backdrop) HideBackdropWindow();
    PrepareRaceScene(descriptor, field);
    RunRaceParade();
    StopAllSounds();
    g_AudioSystem.StopBgm(0);
    Surface surface;
    ShowRaceToTheFinish(surface);
    // A margin of 2 or more leads to the winner's lap, a smaller one to the photo finish.
    if (g_RaceOutcome.OutcomeMargins[1] > 1) ShowWinnersLap();
    else ShowPhotoFinish(surface);
    if (backdrop) ShowBackdropWindow();
    ReleaseRaceScene();
}
