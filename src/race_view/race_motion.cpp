// The keyframe interpolation, the tail past the last keyframe, the orders and the camera.
#include "race_view/race_motion.h"

#include "framework/utility.h"
#include "race_view/race_scene.h"
#include "race_view/race_views.h"

namespace {

constexpr int32_t kTailStep = 200;  // clock units per tail speed
constexpr int32_t kOnScreenReach = 132;

RaceScene& S() { return g_RaceScene; }
// Capped at kMaxRunners, so loops over it stay inside the per-runner arrays.
uint32_t Count() { return MinUInt(RunnerField::data.RunnerCount, kMaxRunners); }
uint32_t U(int32_t v) { return uint32_t(v); }

// A stable sort of the first n entries by key, those for which `before` holds first; level
// entries keep the order they had.
template <typename Before>
void StableSort(uint8_t* order, uint32_t n, Before before)
{
    // An insertion sort, cheap here because the orders persist between calls and change little. It
    // is stable only while `before` is strict: a test that held for equal entries would swap them.
    for (uint32_t k = 1; k < n; ++k)
        for (uint32_t j = k; j > 0 && before(order[j], order[j - 1]); --j) SwapBytes(&order[j], &order[j - 1]);
}

// The depth key of a runner in the turn view: the bottom of its frame first, then across.
int64_t DepthKey(uint32_t runner)
{
    RaceScene& s = S();
    const RaceRunnerSprite& r = s.Runners[runner];
    TurnProjection p;
    if (!ProjectTurnView(r.DisplayDistance - s.Engine.BendStart, r.Lane, p)) return 0;
    const int64_t b = int64_t(p.y) + p.height;
    const bool mirrored = s.SceneFlags.Has(kMirrorCourse);
    // The factor 1200 lets the bottom edge outweigh x as long as x is within 0 to 1199.
    // Unmirrored, b = 200 and x = 300 give 240300, so a larger x sorts later; from b = 221 on, a
    // larger x sorts earlier. Mirroring swaps the two cases.
    return (!mirrored && b < 221) || (mirrored && b > 220) ? b * 1200 + p.x : b * 1200 - p.x + 1199;
}

// The last keyframe the engine completed (the first when there is none).
const RaceKeyframe& LastKeyframe()
{
    const RaceEngine& e = S().Engine;
    return e.Keyframes[e.KeyframeCount ? MinUInt(e.KeyframeCount, kMaxKeyframes) - 1 : 0];
}

// Past the last keyframe: each runner on at its speed at the line, fixed once per 200 units of
// clock. A last keyframe without the leader's speed gives every runner a tail speed of 0.
void AdvanceTail()
{
    RaceScene& s = S();
    const RaceKeyframe& last = LastKeyframe();
    const uint32_t n = Count();
    // A first tail speed of 0 means the tail has not begun, so it must be 0 when the last keyframe
    // is passed. While it stays 0, each call places the runners afresh from the clock and their
    // last distances behind.
    if (s.TailSpeeds[0] == 0) {
        s.KeyframeClock = s.Clock;
        for (uint32_t i = 0; i < n; ++i) {
            s.FromDistance[i] = s.Runners[i].DisplayDistance = int32_t(SubToZero(U(s.Clock), U(last.DistancesBehind[i])));
            // The distance covered in 200 clock units, scaled to the leader: a crossing speed of
            // 900 against a leader's 1000 gives 180.
            s.TailSpeeds[i] = last.LeaderSpeed > 0 ? int32_t(MulDiv(U(s.Engine.CrossingSpeeds[i]), kTailStep, U(last.LeaderSpeed))) : 0;
        }
    }
    // Whole steps move into the start distances and leave a remainder below 200 to interpolate.
    // 450 units on, a tail speed of 180 gives two steps, 360, plus 45 for the last 50.
    while (s.Clock - s.KeyframeClock >= kTailStep) {
        s.KeyframeClock += kTailStep;
        for (uint32_t i = 0; i < n; ++i) s.FromDistance[i] += s.TailSpeeds[i];
    }
    if (s.Clock == s.KeyframeClock) return;
    for (uint32_t i = 0; i < n; ++i)
        s.Runners[i].DisplayDistance = int32_t(MulDiv(U(s.TailSpeeds[i]), U(s.Clock - s.KeyframeClock), kTailStep)) + s.FromDistance[i];
}

}  // namespace

void ResetRunningOrder()
{
    RaceScene& s = S();
    for (uint32_t i = 0; i < kMaxRunners; ++i) {
        // Filled for all kMaxRunners, not just the runners present: the sorts only permute what is
        // there, so the first n entries must hold exactly 0 to n - 1.
        s.RunOrder[i] = s.RunRank[i] = s.DrawOrder[i] = uint8_t(i);
        s.Runners[i].DisplayDistance = s.FromDistance[i] = 0;
        s.Runners[i].Lane = s.FromLane[i] = int32_t(10 * i);
    }
    s.OrderStripTick = 0;
}

void AdvanceKeyframe()
{
    RaceScene& s = S();
    RaceEngine& e = s.Engine;
    const RaceKeyframe& f = *e.CurFrame;
    s.KeyframeClock = int32_t(f.FrameDistance);
    const uint32_t n = Count();
    for (uint32_t i = 0; i < n; ++i) {
        RaceRunnerSprite& r = s.Runners[i];
        s.FromLane[i] = r.Lane = 10 * f.Lanes[i];
        // A runner 15 behind at clock 200 stands at 185; one further behind than the clock has run
        // is held at 0.
        s.FromDistance[i] = r.DisplayDistance = int32_t(SubToZero(U(s.Clock), U(f.DistancesBehind[i])));
    }
    ++e.KeyframeIndex;
    // After the last keyframe CurFrame stays where it is, and the index equal to the count is what
    // sends AdvanceRunners to the tail.
    if (e.KeyframeIndex < e.KeyframeCount) e.SelectKeyframe();
    if (s.SceneFlags.Has(kPhotoFinish)) return;
    const RaceKeyframe& next = *e.CurFrame;
    for (uint32_t i = 0; i < n; ++i) {
        // The states are read from the keyframe now being approached, not the one just reached,
        // and which value means urging depends on the phase.
        const bool urging = s.Phase == kPhaseRunning ? s.Clock > 200 && next.States[i] == 4 : next.States[i] == 1;
        s.Runners[i].Urging = urging ? 1 : 0;
    }
}

void AdvanceRunners()
{
    RaceScene& s = S();
    RaceEngine& e = s.Engine;
    const uint32_t n = Count();
    if (s.Clock == 0) {
        for (RaceRunnerSprite& r : s.Runners) r.Urging = 0;
        SortRunners(s.Phase);
        return;
    }
    // At most one keyframe is passed per call. This comes before the interpolation, which needs
    // the new start distances and KeyframeClock.
    if (e.KeyframeIndex < e.KeyframeCount && s.Clock >= int32_t(e.CurFrame->FrameDistance)) AdvanceKeyframe();
    if (e.KeyframeIndex < e.KeyframeCount) {
        // With the clock exactly on a keyframe, AdvanceKeyframe has already set the positions and
        // there is nothing to interpolate.
        if (s.Clock != s.KeyframeClock) {
            const RaceKeyframe& f = *e.CurFrame;
            const uint32_t k = f.FrameDistance, elapsed = U(s.Clock - s.KeyframeClock), span = k - U(s.KeyframeClock);
            for (uint32_t i = 0; i < n; ++i) {
                RaceRunnerSprite& r = s.Runners[i];
                // What the runner still has to cover by the next keyframe, at least 0, so it does
                // not run backwards. From 185 at clock 200, with the next keyframe at 400 and 25
                // behind, 190 remain; at clock 300 half of that is added, giving 280.
                const uint32_t target = SubToZero(SubToZero(k, U(f.DistancesBehind[i])), U(s.FromDistance[i]));
                r.DisplayDistance = s.FromDistance[i] + int32_t(MulDiv(target, elapsed, span));
                const int32_t lane = 10 * f.Lanes[i];
                if (lane != s.FromLane[i]) {
                    // MulDiv is unsigned, so the step is taken from the absolute difference and
                    // its sign put back below. From lane 30 to 10, half way gives a step of 10 and
                    // lane 20.
                    const int32_t step = int32_t(MulDiv(U(AbsInt(lane - s.FromLane[i])), elapsed, span));
                    r.Lane = s.FromLane[i] + (lane > s.FromLane[i] ? step : -step);
                }
            }
            SortRunners(s.Phase);
            return;
        }
    } else {
        AdvanceTail();
    }
    for (uint32_t i = 0; i < n; ++i)
        if (s.Runners[i].DisplayDistance >= e.RaceLength) s.Runners[i].Urging = 0;
    SortRunners(s.Phase);
}

void SortRunners(uint32_t phase)
{
    RaceScene& s = S();
    const uint32_t n = Count();
    const RaceRunnerSprite* r = s.Runners;
    StableSort(s.RunOrder, n, [&](uint8_t a, uint8_t b) { return r[a].DisplayDistance > r[b].DisplayDistance; });
    // RunRank is the inverse of RunOrder: it gives a runner's place, where RunOrder gives the
    // runner in a place.
    for (uint32_t i = 0; i < n; ++i) s.RunRank[s.RunOrder[i]] = uint8_t(i);
    if (phase == kPhaseStart || phase == kPhaseRunning) {
        StableSort(s.DrawOrder, n, [&](uint8_t a, uint8_t b) { return r[a].Lane > r[b].Lane; });
    } else if (phase == kPhaseStraight) {
        StableSort(s.DrawOrder, n, [&](uint8_t a, uint8_t b) { return r[a].Lane < r[b].Lane; });
    } else if (phase == kPhaseBend) {
        int64_t key[kMaxRunners] = {};
        // The keys are worked out once per runner before sorting, so comparisons do not repeat the
        // projection.
        for (uint32_t i = 0; i < n; ++i) key[i] = DepthKey(i);
        StableSort(s.DrawOrder, n, [&](uint8_t a, uint8_t b) { return key[a] < key[b]; });
    }
}

void UpdateCamera()
{
    RaceScene& s = S();
    if (s.FollowedRunner >= kMaxRunners) return;
    const int32_t c = s.LeaderDistance();
    if (s.Phase == kPhaseRunning) {
        const int32_t a = s.Runners[s.FollowedRunner].DisplayDistance;
        // The camera first travels with the clock; the corrections below then close the gap by at
        // most 6 forwards or 2 backwards per call, without overshooting.
        s.Camera += s.ClockStep;
        if (s.SceneFlags.Has(kFollowChosen)) {
            // 66 is half the 132 units in the picture, which puts the chosen runner in the middle.
            // The limit after it keeps the camera no more than 9 ahead of the leader.
            if (s.Camera < a + 66) s.Camera = MinInt(s.Camera + 6, a + 66);
            else if (s.Camera > a + 66) s.Camera = MaxInt(s.Camera - 2, a + 66);
            s.Camera = MinInt(s.Camera, c + 9);
        } else if (s.Camera > c + 9) {
            s.Camera = MaxInt(s.Camera - 2, c + 9);
        } else if (s.Camera < c + 9) {
            s.Camera = MinInt(s.Camera + 6, c + 9);
        }
        if (s.FollowedRunner == s.RunOrder[0] && s.Clock < c) s.Camera = c + 9;
        s.MarkerDistance = c + 19;
    } else if (s.Phase == kPhaseStraight) {
        const int32_t f = s.Engine.RaceLength, r = f - c;
        // The lead over the first runner shrinks from 102 at the start of the straight to 6 with
        // 1000 to go, then grows to 48 at the line. Both formulas give 6 at 1000, so the camera
        // does not jump there; with 500 to go it is 27 ahead.
        if (r >= 1000) {
            const uint32_t p = MulDiv(U(r - 1000), 100, U(f - s.StraightStartCopy - 1000));
            s.Camera = c + 6 + int32_t(MulDiv(96, p, 100));
        } else {
            // Past the line r is negative, and its absolute value makes the lead shrink again from
            // 48.
            const uint32_t q = MulDiv(U(AbsInt(r)), 100, 1000);
            s.Camera = c + 48 - int32_t(MulDiv(42, q, 100));
        }
        // The camera comes to rest 112 past the finish while the runners go on.
        s.Camera = MinInt(s.Camera, f + 112);
    }
}

int IsRunnerOnScreen(uint32_t runner)
{
    RaceScene& s = S();
    // The index is checked against both the field's count and the array size before the runner is
    // read.
    if (runner >= RunnerField::data.RunnerCount || runner >= kMaxRunners) return 0;
    const int32_t d = s.Runners[runner].DisplayDistance;
    return d >= s.Camera - kOnScreenReach && d <= s.Camera ? 1 : 0;
}
