// The race scene: its preparation and release, the display phases and the frame timing.
#include "race_view/race_scene.h"

#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "race/race_descriptor.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_views.h"

// Holds the one scene shared by the race display and times its frames. Preparation seeds the
// generator, then draws gaits and speakers and puts clock, camera and flags at their start.
// SetRacePhase then switches sprites, layers and sounds, and drawing loops call WaitFrame once a
// pass to keep pace and to learn of a right click. The deadline kept in the scene links one wait
// to the next.
RaceScene g_RaceScene;
// The scene owns the one race engine.
RaceEngine& g_RaceEngine = g_RaceScene.Engine;

namespace {

constexpr uint32_t kFramePeriod = 33, kBendFramePeriod = 40;
constexpr uint32_t kFilliesAndMares = 2;

// The guest commentator of a top race (3 none) and the announcer's picture.
void ChooseSpeakers(const RaceDescriptor& descriptor, const RunnerField& field)
{
    RaceScene& s = g_RaceScene;
    const RaceConditions& c = RaceDescriptor::conditions;
    if (c.Mode != kRaceModeGame) {
        s.AnnouncerPicture = 0;
        s.CommentatorIndex = uint8_t(RandomBelow(3));
        return;
    }
    const uint32_t kind = descriptor.GetKind();
    // No guest unless the race is of top grade; then a race for fillies and mares takes guest 1,
    // kinds 1 and 3 take guest 2, and the rest guest 0.
    s.CommentatorIndex = 3;
    if (descriptor.IsTopGrade())
        s.CommentatorIndex = GetRaceSexCondition(c.RaceIndex) == kFilliesAndMares ? 1 : (kind == 1 || kind == 3) ? 2 : 0;
    if (kind == 0) s.AnnouncerPicture = 0;
    else if (kind == 1) s.AnnouncerPicture = 1;
    else if (kind == 2) s.AnnouncerPicture = (c.Track == 1 || c.Track == 3) ? 1 : 0;
    else s.AnnouncerPicture = GetRaceHorseRegion(field.GetPlayerHorseId()) != 0 ? 1 : 0;
}

}  // namespace

// Class 0 walks one time in three, class 2 one in five, class 3 one in two. Class 1 walks and
// classes above 3 trot without a draw, so the classes decide how many random numbers are used.
uint8_t DrawParadeGait(uint32_t gateClass)
{
    switch (gateClass) {
        case 0: return RandomBelow(3) == 0 ? 0 : 2;
        case 1: return 1;
        case 2: return RandomBelow(5) == 0 ? 1 : 2;
        case 3: return RandomBelow(2) != 0 ? 1 : 2;
        default: return 2;
    }
}

void PrepareRaceScene(const RaceDescriptor& descriptor, RunnerField& field)
{
    RaceScene& s = g_RaceScene;
    RaceEngine& e = s.Engine;
    const RaceConditions& c = RaceDescriptor::conditions;
    e.Descriptor = &descriptor;
    e.Field = &field;
    StopAllSounds();
    // The flags are cleared before the course bits are assigned below, or those would be lost.
    s.SceneFlags.Reset();
    ResetLoaderThreadState();
    // Seeding comes before the gaits are drawn, so the same seed and classes give the same gaits.
    if (c.Mode == kRaceModeGame) RandomSeed(c.Seed);
    s.SceneFlags.Assign(kMirrorCourse, (c.CourseFlags & kCourseDirection) != 0);
    s.SceneFlags.Assign(kHasBendView, (c.CourseFlags & kCourseFinalBend) != 0);
    s.StraightStartCopy = e.StraightStart;
    for (int32_t& t : s.TailSpeeds) t = 0;
    s.Descriptor = &descriptor;
    s.Field = &field;
    s.DisplayFrame = 0;
    for (uint32_t i = 0; i < kMaxRunners; ++i) ResetRunnerSprite(s.Runners[i], i);
    const uint32_t n = MinUInt(RunnerField::data.RunnerCount, kMaxRunners);
    for (uint32_t i = 0; i < kMaxRunners; ++i) s.GateStates[i] = i < n ? DrawParadeGait(RunnerField::data.GateClasses[i]) : 0;
    s.Clock = s.ClockStep = s.KeyframeClock = 0;
    e.KeyframeIndex = 0;
    e.SelectKeyframe();
    // An empty field gives 0 rather than wrapping below it.
    s.LastPlace = uint8_t(n > 0 ? n - 1 : 0);
    ChooseSpeakers(descriptor, field);
    InitParticles();
    s.MarkerDistance = 0;
    s.OrderStripTop = kOrderStripHidden;
    s.Camera = kGateCamera;
    s.FollowedRunner = kNoRunner;
    s.SceneFlags.Clear(kViewMoving);
    s.OrderStripTick = 0;
    s.Attach(g_MainWindowHandle, nullptr);
}

void ReleaseRaceScene()
{
    ReleaseRaceGraphics(1);
    StopAllSounds();
}

void SetRacePhase(uint32_t phase)
{
    RaceScene& s = g_RaceScene;
    s.Phase = uint8_t(phase);
    // Phases 0 to 3 double as sprite set numbers. The parade and the lap choose their own sets and
    // deadlines.
    if (phase <= kPhaseStraight) {
        for (RaceRunnerSprite& r : s.Runners) SetSpriteSet(r, phase);
        s.LoopCount = 0;
        SetFrameDeadline(phase == kPhaseBend ? kBendFramePeriod : kFramePeriod);
    }
    SetUpPhaseLayers(phase);
    StartPhaseSounds(phase);
}

void SetFrameDeadline(uint32_t ms) { g_RaceScene.FrameDeadline = plat::GetTickCount() + ms; }

int IsRightButtonDown()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    if (!dc) {
        // The message is pumped here too, so a waiting loop keeps serving the program without a
        // context.
        g_App.PumpMessage();
        return 0;
    }
    return dc->IsButton2Down() ? 1 : 0;
}

int WaitFrame(uint32_t ms)
{
    RaceScene& s = g_RaceScene;
    bool noted = false;
    uint32_t t = plat::GetTickCount();
    while (TickBefore(t, s.FrameDeadline)) {
        // A deadline further away than one frame is dropped.
        if (s.FrameDeadline - t > ms) s.FrameDeadline = t;
        plat::WakeAt(s.FrameDeadline);
        if (IsRightButtonDown()) {
            noted = true;
            break;
        }
        t = plat::GetTickCount();
    }
    if (!TickBefore(t, s.FrameDeadline)) {
        // Lateness is taken off the next frame.
        const uint32_t late = t - s.FrameDeadline;
        // With a period of 33 ms, waking 10 ms late leaves 23 ms for the next frame. A whole
        // period or more late leaves no wait, and the surplus is forgotten.
        s.FrameDeadline = late < ms ? t + (ms - late) : t;
    } else {
        // A right click drops the rest of the wait.
        s.FrameDeadline = t;
    }
    // Asked again because a frame that is already late never enters the loop above.
    const int down = IsRightButtonDown();
    return noted || down ? 1 : 0;
}
