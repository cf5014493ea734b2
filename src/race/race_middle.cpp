// The middle of the full run, in 200 m keyframes (a shorter last one for the odd metres): the
// runners settle into their position groups, one may pull hard and one drop back, and runners
// move in towards the rail or out to pass.
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_lanes.h"

uint32_t RaceEngine::GroupFromPlace(uint32_t place) const
{
    const int32_t n = int32_t(runnerCount_), p = int32_t(place) + 1;
    if (p < n / 8 + 2) return 0;
    if (p > n - n / 8 - 1) return 6;
    if (p > n / 2 - 1) return 4;
    return 2;
}

void RaceEngine::RunMiddle()
{
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) CurFrame->States[i] = kStateHold;
    const uint32_t steps = (distance_ - 1000) / 200, rest = (distance_ - 1000) % 200;
    for (uint32_t k = 0; k < steps; ++k) {
        CurFrame->FrameDistance = 6000 + 2000 * k;
        MiddleStep(2000);
    }
    if (rest != 0) {
        CurFrame->FrameDistance = PrevFrame->FrameDistance + 10 * rest;
        MiddleStep(int32_t(10 * rest));
    }
}

void RaceEngine::MiddleStep(int32_t len)
{
    UpdateMiddleStates();
    CheckRunnerGoes();
    CheckRunnerDropsBack();
    ApplyMiddleSpeeds();
    ResolveBlocking(len, true, false);
    UseMiddleStamina(len);
    MiddleLanes();
    AdvanceKeyframe();
}

void RaceEngine::UpdateMiddleStates()
{
    RaceKeyframe& f = *CurFrame;
    const int32_t n = int32_t(runnerCount_);
    if (n == 0) return;
    // The leader first: its new state is the one the others follow.
    const uint32_t leader = f.Order[0];
    const uint8_t b = PositionGroups[leader] > 2 || LeaderFast ? kStateRestrain
                      : f.LeaderSpeed < int32_t(paceLevel_)   ? kStatePush
                                                              : kStateHold;
    f.States[leader] = b;
    if (b == kStateHold) PositionGroups[leader] = uint8_t(GroupFromPlace(0));
    // The others' rules as selects: each runner's state hangs only on its own distance, offset
    // and group and on the leader's, and falls either way from runner to runner, which no
    // predictor foresees. The reaches of the groups 0..5 by group.
    const int32_t reaches[6] = {4 * n + 5, 4 * n + 5, 10 * (n + 5), 10 * (n + 5), 13 * (n + 5), 13 * (n + 5)};
    const int32_t rearReach = 16 * (n + 5), rearClose = 4 * n + 5, frontHalf = n / 2 - 1;
    constexpr uint32_t hold = kStateHold, push = kStatePush, restrain = kStateRestrain;
    for (int32_t i = 1; i < n; ++i) {
        const uint32_t r = f.Order[i];
        const int32_t d = f.DistancesBehind[r], o = f.SpeedOffsets[r];
        const uint32_t g = PositionGroups[r];
        // Close up to the group's reach; otherwise follow the leader's effort.
        const bool easing = (o > -3) & (o < 0);
        const bool rear = g == 6;
        const bool pushOn = rear ? d > rearReach : d > reaches[g < 6 ? g : 5];
        const bool holdBack = rear & (d < rearClose);
        const bool settle = rear ? (i <= frontHalf) & easing : (d <= 56) & easing;
        const uint32_t general = o == 0 ? b : (b == restrain) & (o > -5) & (o < 0) ? hold : o > 0 ? restrain : push;
        const uint32_t settled = pushOn ? push : holdBack ? restrain : settle ? hold : general;
        const uint32_t state = o > 6 ? restrain : o < -6 ? push : settled;
        f.States[r] = uint8_t(state);
        PositionGroups[r] = uint8_t(state == hold ? GroupFromPlace(uint32_t(i)) : g);
    }
}

bool RaceEngine::ContinueMarkedRunner(uint8_t& marked, uint8_t going, uint8_t stopped)
{
    if (marked == kNoRunner) return false;
    // It keeps going on a low enough draw while its speed stays near the leader's.
    const uint32_t q = MinUInt(in_[marked].startQuality, 2);
    const uint32_t draw = RandomBelow(10);
    const int32_t offset = CurFrame->SpeedOffsets[marked];
    if (draw <= 2 - q && offset >= -5 && offset <= 5) {
        CurFrame->States[marked] = going;
    } else {
        CurFrame->States[marked] = stopped;
        marked = kNoRunner;
    }
    return true;
}

void RaceEngine::CheckRunnerGoes()
{
    RaceKeyframe& f = *CurFrame;
    if (ContinueMarkedRunner(WentRunner, kStatePullingHard, kStateRestrain) || (RaceEvents & kRacePulledHard)) return;
    for (uint32_t p = 0, n = runnerCount_; p < n; ++p) {
        const uint32_t r = f.Order[p];
        const RunnerInputs& in = in_[r];
        if (f.States[r] != kStateRestrain || (in.gateClass != 0 && in.gateClass != 2 && in.gateClass != 4)) continue;
        const int32_t base = in.gateClass == 0 ? 8 : in.gateClass == 2 ? 3 : 4;
        const int32_t chance = base + int32_t(CountAlongsideBothSides(r) * in.guts) - in.temperament2;
        if (int32_t(RandomBelow(100)) < chance) {
            WentRunner = uint8_t(r);
            RunnerEvents[r] |= kEventPullsHard;
            RaceEvents |= kRacePulledHard;
            f.States[r] = kStatePullingHard;
            return;
        }
    }
}

void RaceEngine::CheckRunnerDropsBack()
{
    RaceKeyframe& f = *CurFrame;
    if (ContinueMarkedRunner(DroppedRunner, kStateDroppingBack, kStatePush) || (RaceEvents & kRaceDroppedBack)) return;
    for (uint32_t p = runnerCount_; p-- > 0;) {
        const uint32_t r = f.Order[p];
        const RunnerInputs& in = in_[r];
        if (f.States[r] != kStatePush || in.gateClass == 3 || in.gateClass == 4) continue;
        const int32_t base = in.gateClass == 1 ? 8 : 3;
        const int32_t chance = base + int32_t(CountAlongsideBothSides(r)) * (3 - int32_t(in.guts)) - in.temperament2;
        if (int32_t(RandomBelow(100)) < chance) {
            DroppedRunner = uint8_t(r);
            RunnerEvents[r] |= kEventDropsBack;
            RaceEvents |= kRaceDroppedBack;
            f.States[r] = kStateDroppingBack;
            return;
        }
    }
}

void RaceEngine::ApplyMiddleSpeeds()
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t leader = f.Order[0];
    // The others' changes as arithmetic; the leader's two, which move every other offset with the
    // leader's speed, after them in their order: the changes are sums, and the leader's bounds
    // depend only on its own speed.
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        const uint32_t state = f.States[i];
        const int32_t up = 3 * int32_t(uint32_t(state == kStatePush) | uint32_t(state == kStatePullingHard));
        const int32_t down = 2 * int32_t(uint32_t(state == kStateRestrain) | uint32_t(state == kStateDroppingBack));
        const int32_t tired = 2 * int32_t(StaminaBudgets[i] == 0);
        f.SpeedOffsets[i] += i == leader ? 0 : up - down - tired;
    }
    const uint8_t state = f.States[leader];
    if (state == kStatePush || state == kStatePullingHard) AdjustRunnerSpeed(leader, true, 3);
    else if (state == kStateRestrain || state == kStateDroppingBack) AdjustRunnerSpeed(leader, false, 2);
    if (StaminaBudgets[leader] == 0) AdjustRunnerSpeed(leader, false, 2);
}

void RaceEngine::UseMiddleStamina(int32_t len)
{
    RaceKeyframe& f = *CurFrame;
    const int32_t s = len / 200;
    const bool bend = courseFlags_ & kCourseFinalBend;
    // The rate by state (cruise, push, push hard, restrain, pulling hard, dropping back) from a
    // table, and each deduction a select.
    static constexpr int32_t kRate[8] = {20, 22, 22, 18, 28, 28, 20, 20};
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        const uint32_t state = f.States[i];
        const int32_t behind = f.DistancesBehind[i];
        int32_t budget = StaminaBudgets[i];
        const int32_t rate = state < 8 ? kRate[state & 7] : 20;
        budget = MaxInt(budget - s * rate, 0);
        budget = MaxInt(budget - s * int32_t(SpeedOf(i) > in_[i].effectiveSpeed / 3 + 150), 0);
        const int32_t position = int32_t(f.FrameDistance) - behind;
        const bool wide = bend && position >= BendStart && position < StraightStart;
        budget = MaxInt(budget - int32_t(wide) * (s * f.Lanes[i] / 6), 0);
        budget = MaxInt(budget - len * MaxInt(250 - behind, 0) / 28000, 0);
        StaminaBudgets[i] = budget;
        f.Staminas[i] = budget;
    }
}

void RaceEngine::MiddleLanes()
{
    RaceKeyframe& f = *CurFrame;
    // Each runner's rank and distance read once for its lane questions.
    for (uint32_t p = 0, n = runnerCount_; p < n; ++p) {
        const uint32_t a = f.Order[p], lane = f.Lanes[a], rank = rankOf_[a];
        const int32_t behind = f.DistancesBehind[a];
        if (lane != 0 && !AlongsideIn(LaneSet(lane - 1), rank, behind)) {
            PlaceInLane(a, lane - 1);
            SetLaneMove(a, kMoveIn);
            continue;
        }
        const uint8_t state = f.States[a];
        if ((state == kStatePush || state == kStatePullingHard) && AheadIn(LaneSet(lane), rank, behind, 3 * kAlongsideReach) &&
            lane != kMaxRunners - 1 && !AlongsideIn(LaneSet(lane + 1), rank, behind)) {
            PlaceInLane(a, lane + 1);
            SetLaneMove(a, kMoveOutToPass);
        }
    }
}
