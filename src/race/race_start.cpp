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
    for (uint32_t p = 0, n = runnerCount_; p < n; ++p) {
        const uint32_t r = f.Order[p];
        const uint32_t g = PositionGroups[r];
        if (g <= 1 && IsAheadInLaneSide(r, 2 * kAlongsideReach, 2)) {
            if (TryLaneChange(r, false)) SetLaneMove(r, kMoveInBlocked);
            else if (TryLaneChange(r, true)) SetLaneMove(r, kMoveOutBlocked);
            continue;
        }
        if (TryLaneChange(r, false)) {
            SetLaneMove(r, kMoveIn);
            continue;
        }
        if (f.Lanes[r] >= 4 || f.States[r] == kStateRestrain) continue;
        const uint32_t ahead = FindNearestAheadInLane(r);
        if (ahead != kNoRunner && f.States[ahead] == kStateRestrain && TryLaneChange(r, true)) SetLaneMove(r, kMoveOutPastRestrained);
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
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t p = f.Places[i], g = PositionGroups[i];
        const int32_t o = f.SpeedOffsets[i];
        uint8_t state;
        if (g == 0) {
            if (o < 0) state = f.LeaderSpeed < int32_t(paceLevel_) ? kStatePushHard : kStatePush;
            else if (p >= 4 && o < 3) state = o == 0 ? kStatePushHard : kStatePush;
            else if (p >= 2 && o == 0) state = kStatePush;
            else state = kStateHold;
        } else if (g <= 2) {
            state = o < -int32_t(g) ? kStatePush : p < n / 2 ? kStateHold : kStatePush;
        } else if (g <= 4) {
            state = o < -int32_t(g) || p == n - 1 ? kStatePush : o > 0 ? kStateRestrain : kStateHold;
        } else {
            state = o < -int32_t(g) ? kStatePush : o > 0 ? kStateRestrain : kStateHold;
        }
        if (o > 6) state = kStateRestrain;
        f.States[i] = state;
    }
}

void RaceEngine::ApplyDashSpeeds()
{
    RaceKeyframe& f = *CurFrame;
    const bool m = f.FrameDistance % 400 == 0;
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        const uint8_t state = f.States[i];
        const RunnerInputs& r = in_[i];
        const bool heavy = r.buildType == 2;
        if (state == kStatePush || state == kStatePushHard) {
            int32_t up;
            if (heavy) up = i == f.Order[0] ? (state == kStatePushHard ? 2 : 1) : 1;
            else up = r.flexibility2 == 3 ? 3 : 2;
            AdjustRunnerSpeed(i, true, up);
        } else if (state == kStateRestrain || f.Lanes[i] >= 8 || (m && f.Lanes[i] >= 4)) {
            AdjustRunnerSpeed(i, false, 1);
        }
    }
}

void RaceEngine::UseDashStamina(uint32_t d)
{
    RaceKeyframe& f = *CurFrame;
    const bool w = d >= 3800 || (d >= 1800 && d <= 2000);
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        const uint8_t state = f.States[i];
        int32_t cost = state == kStateRestrain ? 18 : state == kStatePush ? 22 : state == kStatePushHard ? 26 : 20;
        if (SpeedOf(i) > in_[i].effectiveSpeed / 3 + 150) ++cost;
        if (w) cost += MaxInt(250 - f.DistancesBehind[i], 0) / 14;
        StaminaBudgets[i] = MaxInt(StaminaBudgets[i] - cost, 0);
        f.Staminas[i] = StaminaBudgets[i];
    }
}
