// The first phase of the full run: the break from the gate with its normal, slow and good
// starts, the pace the leader sets, the first lane moves, and the keyframes every 20 m up to
// 400 m in which the field sorts itself towards each runner's position group.
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_engine.h"
#include "race/race_lanes.h"

void RaceEngine::RunStart()
{
    RaceKeyframe& f = *CurFrame;
    f.FrameDistance = 200;
    f.LeaderSpeed = 0;
    f.StepTime = 0;
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        f.States[i] = kStateHold;
        f.SpeedOffsets[i] = 0;
        f.DistancesBehind[i] = 0;
        f.Lanes[i] = uint8_t(i);
        f.Order[i] = uint8_t(i);
        f.Places[i] = uint8_t(i);
        f.Staminas[i] = StaminaBudgets[i];
    }
    IndexLanes();
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) NormalStart(i);
    DrawSlowStarts();
    DrawGoodStarts();
    SortByDistanceBehind();
    RebaseSpeeds(f.Order[0]);
    SetStartingPace();
    StepRace(200);
    StartLanes();
    AdvanceKeyframe();
}

void RaceEngine::NormalStart(uint32_t runner)
{
    RaceKeyframe& f = *CurFrame;
    const RunnerInputs& r = in_[runner];
    RunnerEvents[runner] &= uint16_t(~(kEventSlowStart | kEventGoodStart));
    const uint16_t w = uint16_t(2 * r.flexibility2 + 4);
    const int32_t c = RandomBelow(uint16_t(r.riding0 / 50));
    f.DistancesBehind[runner] = MaxInt(16 - RandomBelow(w) - c, 0);
    f.SpeedOffsets[runner] = RandomBelow(w) - 10;
}

void RaceEngine::DrawSlowStarts()
{
    uint32_t slow = 0;
    for (uint32_t gateClass = 0; gateClass <= 2; ++gateClass) {
        const uint32_t o = 3 * gateClass;
        for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
            const RunnerInputs& r = in_[i];
            if (r.gateClass != gateClass) continue;
            const uint32_t chance = SubClamp(12 - o + (r.buildType != 0 ? 3 : 0), r.experience / 20u + r.riding0 / 50u, 1);
            if (RandomBelow(100) < chance) {
                SlowStart(i);
                if (++slow == 2) return;
            }
        }
    }
}

void RaceEngine::SlowStart(uint32_t runner)
{
    RaceKeyframe& f = *CurFrame;
    RaceEvents |= kRaceSlowStart;
    RunnerEvents[runner] = uint16_t((RunnerEvents[runner] & ~kEventGoodStart) | kEventSlowStart);
    const uint16_t a = uint16_t(in_[runner].flexibility2 + 2);
    f.DistancesBehind[runner] = (9 - RandomBelow(a)) * 5;
    f.SpeedOffsets[runner] = -15 - RandomBelow(uint16_t(2 * a));
    PositionGroups[runner] = uint8_t(MinUInt(PositionGroups[runner] + 1u, 6));
}

uint32_t RaceEngine::GoodStartChance(uint32_t runner) const
{
    const RunnerInputs& r = in_[runner];
    const uint32_t w = r.gateClass == 4 ? 5 : r.gateClass == 3 ? 2 : 1;
    const uint32_t light = r.buildType == 1 ? 1 : 0;
    const uint32_t x = r.experience / 20u + r.riding0 / 50u;
    return MaxUInt(1, w * (x + light + 1) / 8);
}

void RaceEngine::DrawGoodStarts()
{
    uint32_t good = 0;
    for (uint32_t gateClass = 4; gateClass >= 2 && good < 2; --gateClass)
        for (uint32_t i = 0, n = runnerCount_; i < n && good < 2; ++i) {
            const RunnerInputs& r = in_[i];
            if (r.gateClass != gateClass || (RunnerEvents[i] & kEventSlowStart) || r.buildType == 2) continue;
            if (RandomBelow(100) < GoodStartChance(i)) {
                GoodStart(i);
                ++good;
            }
        }
}

void RaceEngine::GoodStart(uint32_t runner)
{
    RaceKeyframe& f = *CurFrame;
    RaceEvents |= kRaceGoodStart;
    RunnerEvents[runner] = uint16_t((RunnerEvents[runner] & ~kEventSlowStart) | kEventGoodStart);
    const uint16_t a = uint16_t(in_[runner].flexibility2 + 2);
    f.DistancesBehind[runner] = 5 - RandomBelow(a);
    f.SpeedOffsets[runner] = RandomBelow(a) + 5;
    PositionGroups[runner] = uint8_t(SubToZero(PositionGroups[runner], 2));
}

void RaceEngine::SetStartingPace()
{
    RaceKeyframe& f = *CurFrame;
    const RunnerInputs& leader = in_[f.Order[0]];
    int32_t p = (RaceEvents & kRaceGoodStart) ? 0 : RandomBelow(5);
    if (leader.style == kCloser || leader.style == kDeepCloser) p += RandomBelow(5);
    uint32_t fronts = 0;
    for (uint32_t i = 0, n = runnerCount_; i < n && fronts < 5; ++i) fronts += in_[i].style == kFrontRunner;
    const int32_t q = RandomBelow(uint16_t(fronts + 1));
    f.LeaderSpeed = int32_t(paceLevel_) + q - MaxInt(5 - leader.effectiveSpeed / 20, 0) - p;
}

void RaceEngine::StartLanes()
{
    RaceKeyframe& f = *CurFrame;
    // The step's sort made the ranks the places: each runner's rank is its place and its distance
    // its rank's. A failed move changes nothing, so the lane inside is as free when it is asked
    // for the second time as the first.
    for (uint32_t p = 0, n = runnerCount_; p < n; ++p) {
        const uint32_t r = rankRunner_[p], lane = f.Lanes[r], rank = p;
        const int32_t behind = rankBehind_[p + 1];
        const bool canIn = (lane != 0) & !AlongsideIn(LaneSet(lane - 1), rank, behind);
        if (PositionGroups[r] <= 1 && AheadIn(LaneSet(lane), rank, behind, 2 * kAlongsideReach)) {
            if (canIn) {
                PlaceInLane(r, lane - 1);
                SetLaneMove(r, kMoveInBlocked);
            } else if (lane != kMaxRunners - 1 && !AlongsideIn(LaneSet(lane + 1), rank, behind)) {
                PlaceInLane(r, lane + 1);
                SetLaneMove(r, kMoveOutBlocked);
            }
            continue;
        }
        if (canIn) {
            PlaceInLane(r, lane - 1);
            SetLaneMove(r, kMoveIn);
            continue;
        }
        if (lane >= 4 || f.States[r] == kStateRestrain) continue;
        // The nearest runner strictly ahead in the lane; of several level there the lowest index,
        // which only a nearest level with the rank before it can have.
        const uint32_t aheadSet = StrictlyAhead(LaneSet(lane), rank);
        if (aheadSet == 0) continue;
        const uint32_t nearest = race_lanes::HighestBit(aheadSet);
        uint32_t ahead = rankRunner_[nearest];
        if ((levelBits_ >> nearest) & 1) [[unlikely]]
            ahead = FindNearestAheadInLane(r, lane);
        if (f.States[ahead] == kStateRestrain && !AlongsideIn(LaneSet(lane + 1), rank, behind)) {
            PlaceInLane(r, lane + 1);
            SetLaneMove(r, kMoveOutPastRestrained);
        }
    }
}

void RaceEngine::RunEarlyPace()
{
    for (uint32_t d = 400; d <= 4000; d += 200) {
        CurFrame->FrameDistance = d;
        UpdateDashStates();
        ApplyDashSpeeds();
        ResolveBlocking(200, false, false);
        UseDashStamina(d);
        StartLanes();
        AdvanceKeyframe();
    }
}

void RaceEngine::UpdateDashStates()
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    const uint32_t paceSlow = uint32_t(f.LeaderSpeed < int32_t(paceLevel_));
    // Each runner's rules worked out as arithmetic on its conditions instead of branches: the
    // state hangs on offsets and places that change every step, which no predictor foresees.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t p = f.Places[i], g = PositionGroups[i];
        const int32_t o = f.SpeedOffsets[i];
        const uint32_t level = uint32_t(o == 0);
        // The lead group: behind the leader's speed it pushes (hard while the pace is slow);
        // further back it pushes to keep up.
        const uint32_t slower = uint32_t(o < 0), keepUp = uint32_t(p >= 4) & uint32_t(o < 3);
        const uint32_t lead = slower * (1 + paceSlow) +
                              (1 - slower) * (keepUp * (1 + level) + (1 - keepUp) * (uint32_t(p >= 2) & level));
        // The others push when slower than the group allows or at the back of their part of the
        // field, and restrain (groups 3 and up) when faster than the leader.
        const uint32_t rear = (uint32_t(g <= 2) & uint32_t(p >= n / 2)) | (uint32_t(g - 3 <= 1) & uint32_t(p == n - 1));
        const uint32_t push = uint32_t(o < -int32_t(g)) | rear;
        const uint32_t other = push + (1 - push) * 3 * (uint32_t(g >= 3) & uint32_t(o > 0));
        const uint32_t state = g == 0 ? lead : other;
        f.States[i] = uint8_t(o > 6 ? uint32_t(kStateRestrain) : state);
    }
}

void RaceEngine::ApplyDashSpeeds()
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    // Runners ease in lane 8 or wider, and at every 400 m in lane 4 or wider.
    const uint32_t wide = f.FrameDistance % 400 == 0 ? 4 : 8;
    const uint32_t leader = f.Order[0];
    // Every runner's change as arithmetic, the leader's too, which the compiler works out four
    // runners at a time; then the leader's taken back and made once with its own rule, moving
    // every other offset with the leader's speed: the changes are sums, so their order does not
    // matter, and the leader's own bound depends only on its speed before it.
    const uint8_t* __restrict states = f.States;
    const uint8_t* __restrict lanes = f.Lanes;
    const uint8_t* __restrict rises = dashRise_;
    int32_t* __restrict offsets = f.SpeedOffsets;
    // Products of the conditions: the compiler would make branches of selects here.
    auto change = [&](uint32_t i) {
        const uint32_t state = states[i];
        const int32_t push = int32_t((state == kStatePush) | (state == kStatePushHard));
        const int32_t ease = int32_t((state == kStateRestrain) | (lanes[i] >= wide));
        return push * int32_t(rises[i]) - (1 - push) * ease;
    };
    const int32_t taken = change(leader);
    for (uint32_t i = 0; i < n; ++i) offsets[i] += change(i);
    offsets[leader] -= taken;
    const uint32_t state = states[leader];
    const bool push = (state == kStatePush) | (state == kStatePushHard);
    const bool heavy = in_[leader].buildType == 2;
    // The leader's rule differs from the pass only for a heavy build pushing hard: it rises by 2.
    const int32_t own = push & heavy ? 1 + int32_t(state == kStatePushHard) : taken;
    AdjustRunnerSpeed(leader, own > 0, AbsInt(own));
}

void RaceEngine::UseDashStamina(uint32_t d)
{
    RaceKeyframe& f = *CurFrame;
    const int32_t w = d >= 3800 || (d >= 1800 && d <= 2000) ? 1 : 0;
    // The cost by state (hold 20, push 22, push hard 26, restrain 18, else 20) as arithmetic
    // instead of a table and a test, and the leader's speed read once: the compiler then works
    // the pass out four runners at a time (behind its own check that the arrays do not overlap).
    const int32_t leaderSpeed = f.LeaderSpeed;
    const uint8_t* __restrict states = f.States;
    const int32_t* __restrict offsets = f.SpeedOffsets;
    const int32_t* __restrict behinds = f.DistancesBehind;
    const int32_t* __restrict costly = costlySpeed_;
    int32_t* __restrict budgets = StaminaBudgets;
    int32_t* __restrict staminas = f.Staminas;
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        const uint32_t state = states[i];
        int32_t cost = 20 + 2 * int32_t(state == kStatePush) + 6 * int32_t(state == kStatePushHard) - 2 * int32_t(state == kStateRestrain);
        cost += int32_t(leaderSpeed + offsets[i] > costly[i]);
        cost += w * (MaxInt(250 - behinds[i], 0) / 14);
        const int32_t budget = MaxInt(budgets[i] - cost, 0);
        budgets[i] = budget;
        staminas[i] = budget;
    }
}
