// The race engine's lane operations, on the current keyframe: who runs beside, ahead of and
// behind a runner in a lane, and the move to the lane inside or outside. Lane 0 is the rail,
// 17 the widest; side 0 is the lane inside, 1 the lane outside, 2 the runner's own. The runners
// of each lane are kept as a bit set beside the keyframe's lanes, so that a question about a
// lane looks only at the runners in it (in index order, as a walk of the whole field would).
// The phases ask these questions many times a step: they are defined here, inline, for the
// phases' files.
#pragma once

#include <bit>

#include "framework/utility.h"
#include "race/race_engine.h"

// The runner whose bit is lowest, and the set without it.
inline uint32_t NextRunnerOf(uint32_t& set)
{
    const uint32_t r = uint32_t(std::countr_zero(set));
    set &= set - 1;
    return r;
}

inline void RaceEngine::IndexLanes()
{
    for (uint32_t& set : laneRunners_) set = 0;
    for (uint32_t i = 0; i < runnerCount_; ++i) laneRunners_[CurFrame->Lanes[i]] |= 1u << i;
}

inline uint32_t RaceEngine::NeighbourLane(uint32_t lane, uint32_t side)
{
    if (side == 2) return lane;
    const uint32_t to = side == 0 ? lane - 1 : lane + 1;
    return to < kMaxRunners ? to : kMaxRunners;
}

inline bool RaceEngine::IsAlongside(uint32_t a, uint32_t b) const
{
    return AbsInt(CurFrame->DistancesBehind[a] - CurFrame->DistancesBehind[b]) < kAlongsideReach;
}

inline uint32_t RaceEngine::CountAlongsideInLane(uint32_t runner, uint32_t side, bool all) const
{
    uint32_t set = laneRunners_[NeighbourLane(CurFrame->Lanes[runner], side)] & ~(1u << runner);
    uint32_t count = 0;
    while (set) {
        if (!IsAlongside(runner, NextRunnerOf(set))) continue;
        ++count;
        if (!all) break;
    }
    return count;
}

inline uint32_t RaceEngine::CountAlongsideBothSides(uint32_t runner) const
{
    return CountAlongsideInLane(runner, 1, true) + CountAlongsideInLane(runner, 0, true);
}

inline uint32_t RaceEngine::CountAheadInLane(uint32_t runner, uint32_t lane, int32_t reach, bool all) const
{
    const RaceKeyframe& f = *CurFrame;
    const int32_t behind = f.DistancesBehind[runner];
    uint32_t set = laneRunners_[MinUInt(lane, kMaxRunners)] & ~(1u << runner);
    uint32_t count = 0;
    while (set) {
        const int32_t lead = behind - f.DistancesBehind[NextRunnerOf(set)];
        if (lead <= 0 || (reach != 0 && lead >= reach)) continue;
        ++count;
        if (!all) break;
    }
    return count;
}

inline bool RaceEngine::IsAheadInLaneSide(uint32_t runner, int32_t reach, uint32_t side) const
{
    return CountAheadInLane(runner, NeighbourLane(CurFrame->Lanes[runner], side), reach, false) != 0;
}

inline uint32_t RaceEngine::CountBehindInLane(uint32_t runner, uint32_t lane, int32_t reach, bool all) const
{
    const RaceKeyframe& f = *CurFrame;
    const int32_t behind = f.DistancesBehind[runner], offset = f.SpeedOffsets[runner];
    uint32_t set = laneRunners_[MinUInt(lane, kMaxRunners)] & ~(1u << runner);
    uint32_t count = 0;
    while (set) {
        const uint32_t i = NextRunnerOf(set);
        const int32_t gap = f.DistancesBehind[i] - behind;
        if (gap <= 0 || gap > reach || f.SpeedOffsets[i] <= offset) continue;
        ++count;
        if (!all) break;
    }
    return count;
}

inline bool RaceEngine::IsBehindInLaneSide(uint32_t runner, int32_t reach, uint32_t side) const
{
    return CountBehindInLane(runner, NeighbourLane(CurFrame->Lanes[runner], side), reach, false) != 0;
}

inline uint32_t RaceEngine::FindNearestAheadInLane(uint32_t runner, uint32_t lane) const
{
    const RaceKeyframe& f = *CurFrame;
    const int32_t behind = f.DistancesBehind[runner];
    uint32_t set = laneRunners_[MinUInt(lane, kMaxRunners)] & ~(1u << runner);
    uint32_t nearest = kNoRunner;
    int32_t nearestLead = 0;
    while (set) {
        const uint32_t i = NextRunnerOf(set);
        const int32_t lead = behind - f.DistancesBehind[i];
        if (lead > 0 && (nearest == kNoRunner || lead < nearestLead)) nearest = i, nearestLead = lead;
    }
    return nearest;
}

inline uint32_t RaceEngine::FindNearestAheadInLane(uint32_t runner) const
{
    return FindNearestAheadInLane(runner, CurFrame->Lanes[runner]);
}

inline bool RaceEngine::TryLaneChange(uint32_t runner, bool outward)
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t lane = f.Lanes[runner];
    if ((!outward && lane == 0) || (outward && lane == kMaxRunners - 1)) return false;
    const uint32_t target = outward ? lane + 1 : lane - 1;
    for (uint32_t set = laneRunners_[target]; set;)
        if (IsAlongside(runner, NextRunnerOf(set))) return false;
    f.Lanes[runner] = uint8_t(target);
    laneRunners_[lane] &= ~(1u << runner);
    laneRunners_[target] |= 1u << runner;
    return true;
}
