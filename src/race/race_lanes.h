// The race engine's lane operations, on the current keyframe: who runs beside, ahead of and
// behind a runner in a lane, and the move to the lane inside or outside. Lane 0 is the rail,
// 17 the widest; side 0 is the lane inside, 1 the lane outside, 2 the runner's own.
//
// The runners of each lane are kept as a bit set by rank, the rank being the runner's place in
// an order of ascending distances behind, so that a question about a lane walks from the
// runner's rank towards the front or the back and stops at the first runner too far away: the
// runners beyond it are further still. Every answer depends only on distances (a tie in the
// nearest runner ahead goes to the lowest runner index, as a walk of the field in index order
// finds it), so runners level may be ranked either way. The phases ask these questions many
// times a step: they are defined here, inline, for the phases' files.
#pragma once

#include <bit>

#include "framework/utility.h"
#include "race/race_engine.h"

namespace race_lanes {

// The highest bit of a set, and the set without it; the lowest likewise.
inline uint32_t TakeHighest(uint32_t& set)
{
    const uint32_t k = 31u - uint32_t(std::countl_zero(set));
    set &= ~(1u << k);
    return k;
}
inline uint32_t TakeLowest(uint32_t& set)
{
    const uint32_t k = uint32_t(std::countr_zero(set));
    set &= set - 1;
    return k;
}
// The ranks before and after rank k in a set.
inline uint32_t Before(uint32_t set, uint32_t k) { return set & ((1u << k) - 1); }
inline uint32_t After(uint32_t set, uint32_t k) { return set & ~((2u << k) - 1); }

}  // namespace race_lanes

inline void RaceEngine::RankLanes(const uint8_t* order)
{
    for (uint32_t& set : laneRanks_) set = 0;
    const RaceKeyframe& f = *CurFrame;
    for (uint32_t k = 0; k < runnerCount_; ++k) {
        const uint8_t r = order[k];
        rankRunner_[k] = r;
        rankOf_[r] = uint8_t(k);
        laneRanks_[f.Lanes[r]] |= 1u << k;
    }
}

inline void RaceEngine::IndexLanes()
{
    // Ranks from the distances themselves: a reader's keyframe, or a keyframe a test has set.
    const RaceKeyframe& f = *CurFrame;
    uint8_t order[kMaxRunners];
    for (uint32_t i = 0; i < runnerCount_; ++i) {
        uint32_t q = i;
        for (; q > 0 && f.DistancesBehind[order[q - 1]] > f.DistancesBehind[i]; --q) order[q] = order[q - 1];
        order[q] = uint8_t(i);
    }
    RankLanes(order);
}

// Keyframe mechanics the phases call for every runner of every step.
inline void RaceEngine::AdjustRunnerSpeed(uint32_t runner, bool up, int32_t amount)
{
    if (amount == 0) return;
    RaceKeyframe& f = *CurFrame;
    if (runner != f.Order[0]) {
        f.SpeedOffsets[runner] += up ? amount : -amount;
        return;
    }
    // The leader's speed is the others' reference: they keep their own speeds.
    const int32_t change = up ? amount : -MinInt(amount, f.LeaderSpeed);
    f.LeaderSpeed += change;
    for (uint32_t i = 0; i < runnerCount_; ++i)
        if (i != runner) f.SpeedOffsets[i] -= change;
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
    using namespace race_lanes;
    const int32_t* d = CurFrame->DistancesBehind;
    const int32_t behind = d[runner];
    const uint32_t set = laneRanks_[NeighbourLane(CurFrame->Lanes[runner], side)], k = rankOf_[runner];
    uint32_t count = 0;
    for (uint32_t ahead = Before(set, k); ahead;) {
        if (behind - d[rankRunner_[TakeHighest(ahead)]] >= kAlongsideReach) break;
        ++count;
        if (!all) return count;
    }
    for (uint32_t later = After(set, k); later;) {
        if (d[rankRunner_[TakeLowest(later)]] - behind >= kAlongsideReach) break;
        ++count;
        if (!all) return count;
    }
    return count;
}

inline uint32_t RaceEngine::CountAlongsideBothSides(uint32_t runner) const
{
    return CountAlongsideInLane(runner, 1, true) + CountAlongsideInLane(runner, 0, true);
}

inline uint32_t RaceEngine::CountAheadInLane(uint32_t runner, uint32_t lane, int32_t reach, bool all) const
{
    using namespace race_lanes;
    const int32_t* d = CurFrame->DistancesBehind;
    const int32_t behind = d[runner];
    uint32_t count = 0;
    for (uint32_t ahead = Before(laneRanks_[MinUInt(lane, kMaxRunners)], rankOf_[runner]); ahead;) {
        const int32_t lead = behind - d[rankRunner_[TakeHighest(ahead)]];
        if (lead == 0) continue;
        if (reach != 0 && lead >= reach) break;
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
    using namespace race_lanes;
    const RaceKeyframe& f = *CurFrame;
    const int32_t behind = f.DistancesBehind[runner], offset = f.SpeedOffsets[runner];
    uint32_t count = 0;
    for (uint32_t later = After(laneRanks_[MinUInt(lane, kMaxRunners)], rankOf_[runner]); later;) {
        const uint32_t i = rankRunner_[TakeLowest(later)];
        const int32_t gap = f.DistancesBehind[i] - behind;
        if (gap == 0) continue;
        if (gap > reach) break;
        if (f.SpeedOffsets[i] <= offset) continue;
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
    using namespace race_lanes;
    const int32_t* d = CurFrame->DistancesBehind;
    const int32_t behind = d[runner];
    uint32_t nearest = kNoRunner;
    int32_t nearestLead = 0;
    for (uint32_t ahead = Before(laneRanks_[MinUInt(lane, kMaxRunners)], rankOf_[runner]); ahead;) {
        const uint32_t i = rankRunner_[TakeHighest(ahead)];
        const int32_t lead = behind - d[i];
        if (lead == 0) continue;
        if (nearest != kNoRunner && lead != nearestLead) break;
        // Runners level with each other: the lowest index.
        if (nearest == kNoRunner || i < nearest) nearest = i, nearestLead = lead;
    }
    return nearest;
}

inline uint32_t RaceEngine::FindNearestAheadInLane(uint32_t runner) const
{
    return FindNearestAheadInLane(runner, CurFrame->Lanes[runner]);
}

inline bool RaceEngine::TryLaneChange(uint32_t runner, bool outward)
{
    using namespace race_lanes;
    RaceKeyframe& f = *CurFrame;
    const uint32_t lane = f.Lanes[runner];
    if ((!outward && lane == 0) || (outward && lane == kMaxRunners - 1)) return false;
    const uint32_t target = outward ? lane + 1 : lane - 1;
    // The nearest runner of the lane on either side is the only one that can be alongside.
    const uint32_t k = rankOf_[runner];
    const uint32_t ahead = Before(laneRanks_[target], k), later = After(laneRanks_[target], k);
    if (ahead && IsAlongside(runner, rankRunner_[31u - uint32_t(std::countl_zero(ahead))])) return false;
    if (later && IsAlongside(runner, rankRunner_[std::countr_zero(later)])) return false;
    f.Lanes[runner] = uint8_t(target);
    laneRanks_[lane] &= ~(1u << k);
    laneRanks_[target] |= 1u << k;
    return true;
}
