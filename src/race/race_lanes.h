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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/utility.h"
#include "race/race_engine.h"

namespace race_lanes {

// The place of the highest bit of a set that is not empty. Written as clz ^ 31, which the
// compiler makes one bit-scan instruction: 31 - clz leaves the scan's answer turned round twice.
inline uint32_t HighestBit(uint32_t set) { return uint32_t(__builtin_clz(set)) ^ 31u; }

// The highest bit of a set, and the set without it; the lowest likewise.
inline uint32_t TakeHighest(uint32_t& set)
{
    const uint32_t k = HighestBit(set);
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
// Where the engine's rankBehind_ holds the nearest of a set of ranks ahead (its highest rank + 1;
// 0, the far-ahead stand-in, when empty) and behind (its lowest rank + 1; 32, the far-behind
// stand-in, when empty). The builtins' arguments are never 0, so no test guards them.
inline uint32_t AheadIndex(uint32_t set) { return HighestBit(2 * set + 1); }
inline uint32_t BehindIndex(uint32_t set) { return 1u + uint32_t(__builtin_ctz(set | 0x80000000u)); }

// Bits k of the ranks from `first` on that are at most `limit` behind and faster than `offset`,
// from the distances and offsets by rank (readable to 24 entries; the bits beyond the field are
// for the caller's sets to mask). Four ranks a comparison, ending at the first four that reach
// beyond the limit (the distances ascend), instead of a walk a rank at a time that stops where
// the distances run out, which no predictor foresees.
inline uint32_t NearAndFaster(const int32_t* behind, const int32_t* offsets, uint32_t first, int32_t limit, int32_t offset)
{
    uint32_t mask = 0;
#if defined(__SSE2__)
    const __m128i l = _mm_set1_epi32(limit), o = _mm_set1_epi32(offset);
    for (uint32_t j = first;; j += 4) {
        const __m128i beyond = _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(behind + j)), l);
        const __m128i faster = _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + j)), o);
        mask |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(beyond, faster)))) << j;
        if (behind[j + 3] > limit || j + 4 >= kMaxRunners) break;
    }
#else
    for (uint32_t j = first; j < kMaxRunners && behind[j] <= limit; ++j) mask |= uint32_t(offsets[j] > offset) << j;
#endif
    return mask;
}

}  // namespace race_lanes

inline void RaceEngine::RankLanes(const uint8_t* order)
{
    for (uint32_t& set : laneSlots_) set = 0;
    const RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    rankBehind_[0] = -kFarAway;
    rankBehind_[32] = kFarAway;
    // Each rank level with the one before it noted on the way (rank 0 never is).
    uint32_t level = 0;
    int32_t before = 0;
    for (uint32_t k = 0; k < n; ++k) {
        const uint8_t r = order[k];
        const int32_t behind = f.DistancesBehind[r];
        rankRunner_[k] = r;
        rankOf_[r] = uint8_t(k);
        LaneSet(f.Lanes[r]) |= 1u << k;
        rankBehind_[k + 1] = behind;
        level |= uint32_t(behind == before) << k;
        before = behind;
    }
    levelBits_ = level & ~1u;
}

inline void RaceEngine::RankPlaces(uint32_t changed)
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    if (changed) {
        for (uint32_t& set : laneSlots_) set &= ~changed;
        for (uint32_t rest = changed; rest;) {
            const uint32_t k = race_lanes::TakeLowest(rest);
            const uint8_t r = f.Order[k];
            rankRunner_[k] = r;
            rankOf_[r] = uint8_t(k);
            f.Places[r] = uint8_t(k);
            LaneSet(f.Lanes[r]) |= 1u << k;
        }
    }
    rankBehind_[0] = -kFarAway;
    rankBehind_[32] = kFarAway;
    // Each rank level with the one before it, four ranks a comparison; the entries beyond the
    // field are masked off.
    uint32_t level = 0;
#if defined(__SSE2__)
    for (uint32_t k = 1; k < kMaxRunners; k += 4) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rankBehind_ + k + 1));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rankBehind_ + k));
        level |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(here, before)))) << k;
    }
#else
    for (uint32_t k = 1; k < n; ++k) level |= uint32_t(rankBehind_[k + 1] == rankBehind_[k]) << k;
#endif
    levelBits_ = level & ((1u << n) - 1) & ~1u;
}

inline uint32_t RaceEngine::StrictlyAhead(uint32_t set, uint32_t k) const
{
    // The first rank of k's level: the highest rank up to k not level with the one before (rank
    // 0 never is).
    const uint32_t first = race_lanes::HighestBit(~levelBits_ & ((2u << k) - 1));
    return set & ((1u << first) - 1);
}

inline uint32_t RaceEngine::LevelEnd(uint32_t k) const
{
    // The lowest rank after k not level with the one before (the ranks beyond the field never
    // are).
    return uint32_t(__builtin_ctz(~levelBits_ & ~((2u << k) - 1)));
}

inline uint32_t RaceEngine::StrictlyBehind(uint32_t set, uint32_t k) const
{
    return set & ~((1u << LevelEnd(k)) - 1);
}

inline void RaceEngine::IndexLanes()
{
    // Ranks from the distances themselves: a reader's keyframe, or a keyframe a test has set.
    const RaceKeyframe& f = *CurFrame;
    uint8_t order[kMaxRunners];
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        uint32_t q = i;
        for (; q > 0 && f.DistancesBehind[order[q - 1]] > f.DistancesBehind[i]; --q) order[q] = order[q - 1];
        order[q] = uint8_t(i);
    }
    RankLanes(order);
    ranksArePlaces_ = false;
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
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) f.SpeedOffsets[i] -= change;
    f.SpeedOffsets[runner] += change;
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
    const int32_t behind = CurFrame->DistancesBehind[runner];
    const uint32_t set = LaneSet(NeighbourLane(CurFrame->Lanes[runner], side)), k = rankOf_[runner];
    if (!all) {
        // Only the nearest runner of the lane on either side can be alongside.
        return uint32_t(behind - rankBehind_[AheadIndex(Before(set, k))] < kAlongsideReach) |
               uint32_t(rankBehind_[BehindIndex(After(set, k))] - behind < kAlongsideReach);
    }
    uint32_t count = 0;
    for (uint32_t ahead = Before(set, k); ahead;) {
        if (behind - rankBehind_[TakeHighest(ahead) + 1] >= kAlongsideReach) break;
        ++count;
    }
    for (uint32_t later = After(set, k); later;) {
        if (rankBehind_[TakeLowest(later) + 1] - behind >= kAlongsideReach) break;
        ++count;
    }
    return count;
}

inline bool RaceEngine::AlongsideIn(uint32_t set, uint32_t k, int32_t behind) const
{
    using namespace race_lanes;
    // The nearest on either side against the bounds of the reach, which a caller asking of two
    // lanes works out once; the entry behind read at the bit scan's own place from entry 1 on.
    return (rankBehind_[AheadIndex(Before(set, k))] > behind - kAlongsideReach) |
           ((rankBehind_ + 1)[__builtin_ctz(After(set, k) | 0x80000000u)] < behind + kAlongsideReach);
}

inline bool RaceEngine::AheadIn(uint32_t set, uint32_t k, int32_t behind, int32_t reach) const
{
    // Nobody ahead reads as the far-ahead stand-in, which is never within reach.
    return rankBehind_[race_lanes::AheadIndex(StrictlyAhead(set, k))] > behind - reach;
}

inline uint32_t RaceEngine::CountAlongsideBothSides(uint32_t runner) const
{
    return CountAlongsideInLane(runner, 1, true) + CountAlongsideInLane(runner, 0, true);
}

inline bool RaceEngine::IsBehindInLaneSide(uint32_t runner, int32_t reach, uint32_t side) const
{
    return IsFasterBehindInLane(runner, NeighbourLane(CurFrame->Lanes[runner], side), reach);
}

inline bool RaceEngine::IsFasterBehindInLane(uint32_t runner, uint32_t lane, int32_t reach) const
{
    return IsFasterBehind(runner, LaneSet(MinUInt(lane, kMaxRunners)), reach);
}

inline bool RaceEngine::IsFasterBehind(uint32_t runner, uint32_t set, int32_t reach, int32_t shift) const
{
    using namespace race_lanes;
    const RaceKeyframe& f = *CurFrame;
    const int32_t limit = f.DistancesBehind[runner] + reach, offset = f.SpeedOffsets[runner] + shift;
    for (uint32_t later = StrictlyBehind(set, rankOf_[runner]); later;) {
        const uint32_t k = TakeLowest(later);
        if (rankBehind_[k + 1] > limit) return false;
        if (f.SpeedOffsets[rankRunner_[k]] > offset) return true;
    }
    return false;
}

inline uint32_t RaceEngine::NearestOf(uint32_t ahead) const
{
    using namespace race_lanes;
    // Runners level with each other: the lowest index. Others level with the nearest only when
    // it is level with the rank before it.
    const uint32_t nearest = HighestBit(ahead);
    if (((levelBits_ >> nearest) & 1) == 0) [[likely]]
        return rankRunner_[nearest];
    uint32_t level = ahead & ~StrictlyAhead(0xFFFFFFFFu, nearest);
    uint32_t best = rankRunner_[TakeLowest(level)];
    while (level) best = MinUInt(best, rankRunner_[TakeLowest(level)]);
    return best;
}

inline uint32_t RaceEngine::FindNearestAheadInLane(uint32_t runner, uint32_t lane) const
{
    const uint32_t ahead = StrictlyAhead(LaneSet(MinUInt(lane, kMaxRunners)), rankOf_[runner]);
    return ahead == 0 ? kNoRunner : NearestOf(ahead);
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
    if (IsAlongsideInLane(runner, outward ? 1 : 0)) return false;
    PlaceInLane(runner, outward ? lane + 1 : lane - 1);
    return true;
}

inline void RaceEngine::PlaceInLane(uint32_t runner, uint32_t target)
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t bit = 1u << rankOf_[runner];
    LaneSet(f.Lanes[runner]) &= ~bit;
    LaneSet(target) |= bit;
    f.Lanes[runner] = uint8_t(target);
}
