// The runners' walk into the starting gate, its balks, and the opening of the gates.
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "race/race_descriptor.h"
#include "race_view/race_commentary.h"
#include "race_view/race_motion.h"
#include "race_view/race_overlays.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_views.h"

namespace {

constexpr uint32_t kGateFramePeriod = 35, kFramePeriod = 33;
constexpr uint32_t kStandingStillMs = 800;
// The window before the gate in which a restless runner may balk, in units (pixels) behind it.
constexpr int32_t kBalkFar = -112, kBalkNear = -97;

bool IsTopGameRace(const RaceDescriptor& d) { return RaceDescriptor::conditions.Mode == kRaceModeGame && d.IsTopGrade(); }

void AddWholeScreenDirty() { g_Screen.AddDirtyRect(0, 0, 800, 600); }

}  // namespace

// Positions are negative distances to the gate, 0 being in it. Odd runners start 40 further back
// and a random 0 to 7 is taken off: runner 0 starts between -160 and -167, runner 1 between -204
// and -211. So the whole field starts behind the balk window.
void InitGate()
{
    RaceScene& s = g_RaceScene;
    const uint32_t n = MinUInt(RunnerField::data.RunnerCount, kMaxRunners);
    for (uint32_t i = 0; i < n; ++i) {
        RaceRunnerSprite& r = s.Runners[i];
        const int32_t start = -160 - 4 * int32_t(i);
        r.DisplayDistance = start - ((i & 1) ? 40 : 0) - int32_t(RandomBelow(8));
        r.Lane = int32_t(10 * i);
        const uint8_t gateClass = RunnerField::data.GateClasses[i];
        uint8_t pace = gateClass == 0 ? 0 : 1;
        // The pace is added to a basic step of 3 in UpdateGate, so steps run from 3 to 6; only
        // even indexes can get the two fastest.
        if (gateClass >= 2 && !(i & 1)) pace = uint8_t(2 + RandomBelow(2));
        // Assigning the whole byte also clears countdown and balk bits left from an earlier race,
        // so the restless bit has to be added after it.
        s.GateStates[i] = pace;
        if ((s.Engine.RunnerEvents[i] & kEventSlowStart) && RandomBelow(3) == 0) s.GateStates[i] |= kGateRestless;
        s.RunRank[i] = s.RunOrder[i] = s.DrawOrder[i] = uint8_t(i);
    }
}

void UpdateGate()
{
    RaceScene& s = g_RaceScene;
    const uint32_t n = MinUInt(RunnerField::data.RunnerCount, kMaxRunners);
    for (uint32_t i = 0; i < n; ++i) {
        RaceRunnerSprite& r = s.Runners[i];
        if (r.DisplayDistance == 0) continue;
        uint8_t& state = s.GateStates[i];
        // A balking runner backs 2 units a step until its countdown runs out. The 12 to 15 steps
        // take it back 24 to 30 units, which from anywhere in the window ends behind it, so it
        // must cross the window again.
        const uint8_t countdown = GetBits8(state, kGateCountdownMask);
        if (countdown > 0) {
            r.DisplayDistance -= 2;
            SetBits8(&state, uint8_t(countdown - 1), kGateCountdownMask);
            r.Backing = 1;
            continue;
        }
        const int32_t pace = state & kGatePaceClassMask;
        r.DisplayDistance = MinInt(0, r.DisplayDistance + pace + 3);
        // The first step into the window always balks; later ones do so with a chance of 1 in 8 -
        // pace, so 1 in 8 at pace 0 and 1 in 5 at pace 3. The window is 15 units deep and a step
        // at most 6, so it can't be jumped over.
        if ((state & kGateRestless) && r.DisplayDistance >= kBalkFar && r.DisplayDistance < kBalkNear &&
            (!(state & kGateHasBalked) || RandomBelow(uint16_t(MaxInt(8 - pace, 1))) == 0)) {
            SetBits8(&state, uint8_t(12 + RandomBelow(4)), kGateCountdownMask);
            state |= kGateHasBalked;
            if (s.Commentary) s.Commentary->BalkedRunner = i;
        }
        r.Backing = 0;
    }
    SortRunners(s.Phase);
}

void RunGateSequence(Surface& surface)
{
    RaceScene& s = g_RaceScene;
    const RaceDescriptor& descriptor = *s.Descriptor;
    InitGate();
    if (IsTopGameRace(descriptor)) PlayLooping(3, 127, 12);

    // The last runner being in is not enough: the commentary must also have finished its
    // all-in-gate call and its window be idle. Runners move only on even passes, so changing the
    // frame period changes their walking speed too.
    while (!(s.LastRunnerDistance() >= 0 && s.Commentary->Window.IsIdle() && s.Commentary->IsDone(kDoneAllInGate))) {
        const bool full = (s.LoopCount & 1) == 0;
        g_Screen.BeginEndUpdate(0);
        if (full) {
            UpdateGate();
            DrawGateView(surface, 0);
            if (s.Camera > kGateCamera) --s.Camera;
            UpdateHoverLabel(surface);
        }
        ComposeBottomPanel(surface, full ? 1 : 0);
        AddWholeScreenDirty();
        g_Screen.BeginEndUpdate(1);
        WaitFrame(kGateFramePeriod);
        if (full)
            for (uint32_t event : {kEventOpening, kEventGateIn, kEventAllInGate}) s.Commentary->OnRaceEvent(event);
        ++s.LoopCount;
    }

    // The field stands in the gate a moment. The panel is composed on these passes too: the full
    // frames draw the whole screen, the panel's place with it.
    const uint32_t end = plat::GetTickCount() + kStandingStillMs;
    while (TickBefore(plat::GetTickCount(), end)) {
        const bool full = (s.LoopCount & 1) == 0;
        g_Screen.BeginEndUpdate(0);
        if (full) {
            DrawGateView(surface, 2);
            AddWholeScreenDirty();
        }
        ComposeBottomPanel(surface, full ? 1 : 0);
        g_Screen.BeginEndUpdate(1);
        WaitFrame(kFramePeriod);
        ++s.LoopCount;
    }

    FadeOutChannel(3, 3);
    PlayOnce(5, 131, 75);
    if (IsTopGameRace(descriptor)) PlayOnce(6, 138, 80);
    s.Commentary->OnRaceEvent(kEventStart);
}
