// The last 580 m of the full run, in 20 m keyframes: each runner decides every step whether to
// spurt, is capped by its top speed, tires when its stamina budget is spent and fights for a
// lane; then the speeds at the line, from which the finish times follow.
#include <cassert>
#include <initializer_list>

#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_lanes.h"

bool RaceEngine::DislikesDirection(uint32_t runner) const
{
    const RunnerCard& card = RunnerField::data.Cards[runner];
    return card.HasFlag((courseFlags_ & kCourseDirection) ? kDislikesDirectionSet : kDislikesDirectionClear);
}

void RaceEngine::ComputeFinalPace()
{
    const int32_t a = (int32_t(distance_) - 600) * 10;
    const int32_t s = int32_t(MulDiv(uint32_t(a), 100, paceLevel_));
    FinalPace = int32_t(RaceDescriptor::conditions.Level) + MinInt((int32_t(ElapsedTime) - s) * 4000 / a / 20, 6);
}

void RaceEngine::RunFinal()
{
    ComputeFinalPace();
    RaceKeyframe& f = *CurFrame;
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        PositionGroups[i] = uint8_t(GroupFromPlace(f.Places[i]));
        int32_t top = in_[i].ability / 8 + f.DistancesBehind[i] / (int32_t(distance_) / 200 + 20) + FinalPace;
        if (courseFlags_ & kCourseHealthStraight) top += 2 * in_[i].health - 8;
        if (Field->IsFinishHandicapped(i)) top = top * 9 / 10;
        TopSpeeds[i] = top;
    }
    for (int32_t k = 0; k < 30; ++k) {
        CurFrame->FrameDistance = uint32_t(RaceLength - 5800 + 200 * k);
        DecideSpurts();
        ApplyFinalSpeeds();
        ResolveBlocking(200, false, true);
        UseFinalStamina();
        FinalLanes();
        AdvanceKeyframe();
    }
    ComputeCrossingSpeeds();
}

void RaceEngine::ComputeCrossingSpeeds()
{
    const RaceKeyframe& f = *CurFrame;
    // The offset of the last runner passed in each lane: nobody runs through the one ahead.
    int32_t laneOffset[kMaxRunners];
    bool laneTaken[kMaxRunners] = {};
    for (uint32_t p = 0, n = runnerCount_; p < n; ++p) {
        const uint32_t r = f.Order[p], lane = f.Lanes[r];
        int32_t offset = f.SpeedOffsets[r];
        if (laneTaken[lane] && laneOffset[lane] > offset) offset = laneOffset[lane];
        CrossingSpeeds[r] = f.LeaderSpeed + offset;
        laneOffset[lane] = offset;
        laneTaken[lane] = true;
    }
}

namespace {

// x / n as x times kInverse [n] >> 32, exact for every 16-bit x and n up to 64 (n 0 stands in
// for 1).
constexpr uint64_t Inverse(uint32_t n) { return (uint64_t(1) << 32) / n + 1; }
constexpr uint64_t kInverse[8] = {Inverse(1), Inverse(1), Inverse(2), Inverse(3), Inverse(4), Inverse(5), Inverse(6), Inverse(7)};

// The generator's draws of one pass over the field, made or skipped without a branch: whether a
// runner draws in the final stretch hangs on its spurt, its stamina and who runs beside it, which
// no branch predictor foresees. The state is held in a register for the pass and written back at
// its end: kept in memory, each draw would wait on the store of the one before (the runners'
// stores may alias it), and the draws chain from runner to runner. A test's draws leave the
// generator alone: the pass asks at each draw whether a test gives them (kEitherDraws), or is
// made for one source alone (WithPassDraws, which asks once).
enum DrawSource { kGeneratorDraws, kTestDraws, kEitherDraws };

template <DrawSource Source>
class PassDraws {
public:
    PassDraws()
        : state_(random_state::state), draws_(random_state::draws),
          test_(Source == kTestDraws || (Source == kEitherDraws && random_state::testDraws))
    {
    }
    ~PassDraws()
    {
        if (test_) return;
        random_state::state = state_;
        random_state::draws = draws_;
    }
    PassDraws(const PassDraws&) = delete;
    PassDraws& operator=(const PassDraws&) = delete;

    // RandomBelow (n) (n below 8) when draw is set, else 0 without a draw.
    uint32_t BelowIf(bool draw, uint32_t n)
    {
        if (test_) [[unlikely]]
            return draw ? RandomBelow(uint16_t(n)) : 0;
        const bool drawn = draw && n >= 2;
        const uint32_t x = NextIf(drawn);
        const uint32_t value = x - n * uint32_t((x * kInverse[n & 7]) >> 32);
        return value & (0u - uint32_t(drawn));
    }
    // RandomChance (percent) when draw is set, else 0 without a draw.
    uint32_t ChanceIf(bool draw, uint32_t percent)
    {
        if (test_) [[unlikely]]
            return draw ? uint32_t(RandomChance(percent)) : 0;
        return uint32_t(draw) & uint32_t(NextIf(draw) % 100 < percent);
    }

private:
    // The 16 bits RandomBelow reduces, the generator moving on only when draw is set.
    uint32_t NextIf(bool draw)
    {
        const uint32_t mask = 0u - uint32_t(draw);
        const uint32_t next = state_ * 1812433253u + 12345u;
        state_ ^= (state_ ^ next) & mask;
        draws_ += mask & 1;
        return next >> 16;
    }

    uint32_t state_;
    uint64_t draws_;
    const bool test_;
};

// Runs a pass (called with its PassDraws) with the test's draws or the generator's, and returns
// its result.
template <typename Pass>
auto WithPassDraws(Pass&& pass)
{
    if (random_state::testDraws) [[unlikely]] {
        PassDraws<kTestDraws> draws;
        return pass(draws);
    }
    PassDraws<kGeneratorDraws> draws;
    return pass(draws);
}

}  // namespace

void RaceEngine::DecideSpurts()
{
    RaceKeyframe& f = *CurFrame;
    const int32_t m = int32_t(distance_) - int32_t(f.FrameDistance / 10);
    const int32_t t = m * 10 / Divisor(f.LeaderSpeed);
    const uint32_t leader = f.Order[0];
    const int32_t leaderSpeed = f.LeaderSpeed;
    const bool clear = f.DistancesBehind[f.Order[1]] >= 2 * kAlongsideReach;
    const bool leaderStops = clear && leaderSpeed > MaxInt(TopSpeeds[leader] - 5, 0);
    const int32_t urge = (700 - m) / 3;
    const int64_t leaderTime = int64_t(t) + 1;
    // The runner that stops (none, kMaxRunners, unless the leader does) and the offset above which
    // a runner reckons (none with fewer than 200 m to go): a comparison each, fewer values held.
    const uint32_t stopping = leaderStops ? leader : kMaxRunners;
    const int32_t reckonAbove = m >= 200 ? 0 : INT32_MAX;
    // Each runner's three cases worked out and picked by selects, the draw made or skipped
    // without a branch: who spurts hangs on the draws of the steps before. What the state's byte
    // stores could alias is read once before the loop (the pass takes copies) and counted in a
    // register.
    LowSpeedDivisions += WithPassDraws([&f, this, m, stopping, reckonAbove, urge, leaderTime, leaderSpeed](auto& draws) {
        uint32_t lowSpeeds = 0;
        for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
            const bool stop = i == stopping;
            const int32_t offset = f.SpeedOffsets[i];
            const bool reckon = !stop & (offset > reckonAbove);
            // Spurt unless the leader's time to the line, t, reaches the runner's own: with x its
            // way to go (never negative) and s its speed, t >= x / s exactly when x < (t + 1) x s.
            const int32_t speed = leaderSpeed + offset;
            lowSpeeds += uint32_t(reckon & (speed < 1));
            const int64_t way = int64_t(f.DistancesBehind[i]) + m * 10;
            const bool onPace = way >= leaderTime * MaxInt(speed, 1);
            const uint32_t percent = uint32_t(MinInt(urge + in_[i].spurtBias, 100));
            const uint32_t chance = draws.ChanceIf(!stop & !reckon, percent);
            // The chance is 0 without its draw, when the runner stops or reckons.
            f.States[i] = uint8_t((uint32_t(reckon) & uint32_t(onPace)) | chance);
        }
        return lowSpeeds;
    });
}

inline bool RaceEngine::SqueezedAt(uint32_t lane, uint32_t rank, int32_t behind, int32_t offset) const
{
    using namespace race_lanes;
    const uint32_t set = LaneSet(lane + 1) | LaneSet(lane - 1);
    const bool near = behind - rankBehind_[AheadIndex(StrictlyAhead(set, rank))] < 21;
    const uint32_t faster = NearAndFaster(rankBehind_ + 1, rankOffset_ + 1, LevelEnd(rank), behind + 21, offset);
    return near | ((set & faster) != 0);
}

void RaceEngine::ApplyFinalSpeeds()
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    if (n == 0) return;
    // The leader first: its speed is the reference of the others', so each of its changes moves
    // every other offset the other way. The changes are made on its speed alone, each lowering
    // clamped at the speed of its turn, and the others' offsets moved once by their sum.
    {
        const uint32_t b = f.Order[0];
        const RunnerInputs& r = in_[b];
        const int32_t P = r.pushBonus, R = r.gutsBonus;
        const int32_t before = f.LeaderSpeed;
        int32_t speed = before;
        const auto adjust = [&speed](bool up, int32_t amount) { speed += up ? amount : -MinInt(amount, speed); };
        if (StaminaBudgets[b] > 0) {
            if (f.States[b]) adjust(true, RandomBelow(uint16_t(R + 1)) / 2 + P + 1);
            else adjust(false, 1);
        } else if (int32_t(f.FrameDistance) - f.DistancesBehind[b] < StraightStart) {
            adjust(false, 1);
        } else {
            adjust(false, 6 - R - RandomBelow(uint16_t(P + 1)) / 2);
        }
        if (IsSqueezed(b, speed - before)) {
            adjust(true, RandomBelow(uint16_t(R + 2)));
            RunnerEvents[b] |= kEventSqueezed;
        }
        const int32_t v = speed + f.SpeedOffsets[b], top = TopSpeeds[b];
        const int32_t floor = FinalPace + (top - FinalPace) / 4;
        if (v > top) adjust(false, v - top);
        else if (v < floor) adjust(true, floor - v);
        if (const int32_t change = speed - before; change != 0) {
            const int32_t own = f.SpeedOffsets[b];
            for (uint32_t i = 0; i < n; ++i) f.SpeedOffsets[i] -= change;
            f.SpeedOffsets[b] = own;
            f.LeaderSpeed = speed;
        }
    }
    // The others change only their own offsets: the same rules as selects. The squeeze test
    // reads the offsets by rank, each runner's own written back once its speed is settled.
    const int32_t leaderSpeed = f.LeaderSpeed;
    for (uint32_t k = 0; k < n; ++k) rankOffset_[k + 1] = f.SpeedOffsets[rankRunner_[k]];
    PassDraws<kEitherDraws> draws;
    // What the stores could alias, read once; the final pace as an offset, the speeds below worked
    // out as offsets.
    const int32_t paceOffset = FinalPace - leaderSpeed;
    // A runner at most this far behind is in the straight (its own position past its start).
    const int32_t straightBehind = int32_t(f.FrameDistance) - StraightStart;
    for (uint32_t p = 1; p < n; ++p) {
        const uint32_t b = f.Order[p];
        const RunnerInputs& r = in_[b];
        const int32_t P = r.pushBonus, R = r.gutsBonus;
        const int32_t behind = f.DistancesBehind[b];
        const bool stamina = StaminaBudgets[b] > 0, spurt = f.States[b] != 0;
        const bool straight = behind <= straightBehind;
        // Spurting with stamina left draws below R + 1, tired in the straight below P + 1. The
        // cases as products: the compiler would make branches of the selects, and who has stamina
        // left, spurts or is in the straight changes from runner to runner.
        const bool surging = stamina & spurt, fading = !stamina & straight;
        const int32_t below = int32_t(stamina) * (R + 1) + int32_t(!stamina) * (P + 1);
        const int32_t x = int32_t(draws.BelowIf(surging | fading, uint32_t(below)) / 2);
        const int32_t surge = x + P + 1, fade = 6 - R - x;
        const int32_t change = -1 + int32_t(surging) * (surge + 1) + int32_t(fading) * (1 - fade);
        const int32_t offset = f.SpeedOffsets[b] + change;
        const uint32_t rank = rankOf_[b];
        const bool squeezed = SqueezedAt(f.Lanes[b], rank, behind, offset);
        int32_t v = offset + int32_t(draws.BelowIf(squeezed, uint32_t(R + 2)));
        RunnerEvents[b] |= uint16_t(uint32_t(squeezed) * kEventSqueezed);
        const int32_t top = TopSpeeds[b] - leaderSpeed;
        const int32_t floor = paceOffset + (top - paceOffset) / 4;
        // Above the top speed: the top; else at least the floor (which may lie above the top).
        const int32_t over = 0 - int32_t(v > top);
        v = (top & over) | (MaxInt(v, floor) & ~over);
        f.SpeedOffsets[b] = v;
        rankOffset_[rank + 1] = v;
    }
}

bool RaceEngine::IsSqueezed(uint32_t runner, int32_t shift) const
{
    // In the lanes on either side: a runner less than 21 dm ahead, or a faster one at most 21 dm
    // behind; the others' offsets taken as lowered by shift.
    const uint32_t lane = CurFrame->Lanes[runner];
    const uint32_t set = LaneSet(lane + 1) | LaneSet(lane - 1);
    const uint32_t ahead = StrictlyAhead(set, rankOf_[runner]);
    if (CurFrame->DistancesBehind[runner] - rankBehind_[race_lanes::AheadIndex(ahead)] < 21) return true;
    return IsFasterBehind(runner, set, 21, shift);
}

void RaceEngine::UseFinalStamina()
{
    RaceKeyframe& f = *CurFrame;
    // The leader's speed read once (the stores could alias it), and the costs as masks: the
    // compiler would branch on who runs at its top speed, which changes from runner to runner.
    const int32_t leaderSpeed = f.LeaderSpeed;
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        const int32_t spurting = 0 - int32_t(f.States[i] != 0);
        const int32_t atTop = 0 - int32_t(leaderSpeed + f.SpeedOffsets[i] >= TopSpeeds[i]);
        const int32_t left = StaminaBudgets[i] - (20 + (3 & spurting) + (3 & atTop));
        const int32_t budget = left & ~(left >> 31);  // not below 0
        StaminaBudgets[i] = budget;
        f.Staminas[i] = budget;
    }
}

// Asked three times a runner in the lane moves: in line, where the three share their work.
inline int32_t RaceEngine::GapIn(uint32_t set, uint32_t fasterBehind, uint32_t rank, int32_t behind, int32_t offset) const
{
    using namespace race_lanes;
    // The nearest runner strictly ahead in the set (of runners level there, the one with the
    // lowest index): the gap to it, 100 when there is none, 0 when a faster one is near behind
    // in the set.
    const uint32_t ahead = StrictlyAhead(set, rank);
    const uint32_t index = AheadIndex(ahead);
    int32_t aheadOffset = rankOffset_[index];
    // Others of the set level with the nearest only when it is level with the rank before it
    // (nobody, index 0, reads bit 31, never set).
    if ((levelBits_ >> ((index - 1) & 31)) & 1) [[unlikely]] {
        if (const uint32_t level = ahead & ~StrictlyAhead(0xFFFFFFFFu, index - 1); level & (level - 1)) {
            uint32_t rest = level, best = rankRunner_[TakeLowest(rest)];
            while (rest) best = MinUInt(best, rankRunner_[TakeLowest(rest)]);
            aheadOffset = CurFrame->SpeedOffsets[best];
        }
    }
    const int32_t gap = MaxInt((behind - rankBehind_[index]) + 8 * (aheadOffset - offset) - kAlongsideReach, 0);
    const int32_t open = index == 0 ? 100 : gap;
    return (set & fasterBehind) ? 0 : open;
}

void RaceEngine::FinalLanes()
{
    using namespace race_lanes;
    RaceKeyframe& f = *CurFrame;
    assert(ranksArePlaces_);
    // Outside lanes first, within a lane from the front back: each lane's ranks in turn, from a
    // copy of the lanes' sets as the pass begins (the moves change the sets, not the order). The
    // step's sort made the ranks the places, so this is the one order that sorting by lane and
    // place gives. The next lane is found by a bit scan of the lanes not yet done, without a
    // branch: how many runners a lane holds is no pattern a predictor foresees.
    uint32_t rest[kMaxRunners + 2];
    uint32_t lanesLeft = 0;  // bit s: slot s (lane s - 1) has runners left
#if defined(__SSE2__)
    static_assert((kMaxRunners + 2) % 4 == 0);
    for (uint32_t s = 0; s < kMaxRunners + 2; s += 4) {
        const __m128i sets = _mm_loadu_si128(reinterpret_cast<const __m128i*>(laneSlots_ + s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rest + s), sets);
        const uint32_t empty = uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(sets, _mm_setzero_si128()))));
        lanesLeft |= (~empty & 15u) << s;
    }
#else
    for (uint32_t s = 0; s < kMaxRunners + 2; ++s) {
        rest[s] = laneSlots_[s];
        lanesLeft |= uint32_t(rest[s] != 0) << s;
    }
#endif
    // The offsets by rank for the gaps; no speed changes here.
    for (uint32_t k = 0, n = runnerCount_; k < n; ++k) rankOffset_[k + 1] = f.SpeedOffsets[rankRunner_[k]];

    // What the lane moves' stores could alias, read once. A runner is in the final bend when
    // frame - straightStart < behind <= frame - bendStart: one unsigned comparison, over an empty
    // span on a course without the bend.
    const int32_t bendLow = int32_t(f.FrameDistance) - StraightStart + 1;
    const uint32_t bendSpan = (courseFlags_ & kCourseFinalBend) ? uint32_t(MaxInt(StraightStart - BendStart, 0)) : 0;
    const uint32_t notLevel = ~levelBits_;
    for (uint32_t c = 0, n = runnerCount_; c < n; ++c) {
        const uint32_t slot = HighestBit(lanesLeft), set = rest[slot];
        const uint32_t rank = uint32_t(__builtin_ctz(set)), left = set & (set - 1);
        rest[slot] = left;
        lanesLeft ^= uint32_t(left == 0) << slot;
        // The runner's lane is the slot's (only its own move changes it), its distance its rank's.
        const uint32_t lane = slot - 1;
        const int32_t behind = rankBehind_[rank + 1];
        const bool canIn = (lane != 0) & !AlongsideIn(LaneSet(lane - 1), rank, behind);
        const bool canOut = (lane != kMaxRunners - 1) & !AlongsideIn(LaneSet(lane + 1), rank, behind);
        // A runner that can move neither way does nothing. No branch on that alone (about half
        // the field, either way from runner to runner, which no predictor foresees): each case
        // below asks it along with its own, rarer condition. Whether another runs close ahead in
        // its lane changes nothing, so it is asked first; the ranks strictly ahead end at the
        // first of its level.
        const bool free = canIn | canOut;
        const uint32_t strictlyAhead = (1u << HighestBit(notLevel & ((2u << rank) - 1))) - 1;
        const bool blocked = behind - rankBehind_[AheadIndex(LaneSet(lane) & strictlyAhead)] < 4 * kAlongsideReach;
        const bool inBend = uint32_t(behind - bendLow) < bendSpan;
        const uint32_t r = rankRunner_[rank];
        bool gapChoice = false;
        if ((inBend | (rank == 1)) && free) {
            if (inBend) {
                uint32_t k2 = (courseFlags_ & kCourseQuirk) && in_[r].courseQuirk ? 1 : 0;
                if (DislikesDirection(r)) ++k2;
                const uint32_t h = SubToZero(in_[r].health, k2);
                // The move out succeeds exactly when the runner can move out: nothing has
                // changed since that was asked.
                if (h < RandomBelow(4) && canOut) {
                    PlaceInLane(r, lane + 1);
                    SetLaneMove(r, kDriftWideInBend);
                    continue;
                }
            }
            if (rank == 1) {
                const int32_t apart = int32_t(lane) - int32_t(f.Lanes[f.Order[0]]);
                const int32_t distance = AbsInt(apart);
                if (distance != 2 && distance != 3) {
                    gapChoice = true;
                } else {
                    const bool inward = apart > 0;
                    const bool allowed = inward ? canIn && !IsBehindInLaneSide(r, 2 * kAlongsideReach, 0)
                                                : canOut && !IsBehindInLaneSide(r, 2 * kAlongsideReach, 1);
                    if (allowed) {
                        PlaceInLane(r, inward ? lane - 1 : lane + 1);
                        SetLaneMove(r, kMoveToLeader);
                        continue;
                    }
                }
            }
        }
        if (free & (gapChoice | blocked)) {
            // The three gaps from one mask of the faster runners near behind, and the move by
            // selects: the gaps fall either way. A move picked is open, so it succeeds.
            const int32_t offset = rankOffset_[rank + 1];
            const uint32_t faster = NearAndFaster(rankBehind_ + 1, rankOffset_ + 1, LevelEnd(rank), behind + 2 * kAlongsideReach, offset);
            const int32_t in = canIn ? GapIn(LaneSet(lane - 1), faster, rank, behind, offset) : 0;
            const int32_t out = canOut ? GapIn(LaneSet(lane + 1), faster, rank, behind, offset) : 0;
            const int32_t own = GapIn(LaneSet(lane), faster, rank, behind, offset);
            const bool moveIn = (out < in) & (own < in), moveOut = !(out < in) & (own < out);
            const uint32_t code = moveIn ? kMoveInToGap : moveOut ? kMoveOutToGap : 0;
            PlaceInLane(r, lane + uint32_t(moveOut) - uint32_t(moveIn));
            const uint16_t keep = uint16_t(code != 0 ? ~kEventLaneMoveMask : 0xFFFFu);
            RunnerEvents[r] = uint16_t((RunnerEvents[r] & keep) | (code << 4));
        } else if ((lane != 0) & canOut & !canIn && RandomBelow(4) == 0) {
            // Free to move out, so the move succeeds.
            PlaceInLane(r, lane + 1);
            SetLaneMove(r, kDriftOut);
        }
    }
}
