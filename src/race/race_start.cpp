// The first phase of the full run: the break from the gate with its normal, slow and good
// starts, the pace the leader sets, the first lane moves, and the keyframes every 20 m up to
// 400 m in which the field sorts itself towards each runner's position group.
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_engine.h"
#include "race/race_lanes.h"
#include "race/race_vectors.h"

#include <cassert>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    assert(ranksArePlaces_);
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
        // The rank is at hand: the nearest runner strictly ahead in the lane from the lane's set.
        const uint32_t aheadSet = StrictlyAhead(LaneSet(lane), rank);
        if (aheadSet == 0) continue;
        const uint32_t ahead = NearestOf(aheadSet);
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

#if defined(__SSE2__)
namespace {

// The byte lanes' helpers of the early pace's passes, which run over sixteen runners at once.
inline __m128i DashLoad(const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); }
inline __m128i DashSelect(__m128i mask, __m128i a, __m128i b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
inline __m128i DashBytes(int32_t value) { return _mm_set1_epi8(char(value)); }
// Sixteen 32-bit values packed into bytes with signed saturation: every comparison with a bound
// between -127 and 127 comes out as on the values themselves.
inline __m128i DashPackBytes(const int32_t* from)
{
    const __m128i low = _mm_packs_epi32(DashLoad(from), DashLoad(from + 4));
    return _mm_packs_epi16(low, _mm_packs_epi32(DashLoad(from + 8), DashLoad(from + 12)));
}
// The runners of the sixteen lanes from `at` that are in the field.
inline __m128i DashInField(uint32_t at, uint32_t n)
{
    const __m128i index = _mm_add_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), DashBytes(int32_t(at)));
    return _mm_cmplt_epi8(index, DashBytes(int32_t(n)));
}

}  // namespace
#endif

void RaceEngine::UpdateDashStates()
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    const uint32_t paceSlow = uint32_t(f.LeaderSpeed < int32_t(paceLevel_));
#if defined(__SSE2__)
    // Sixteen runners at once in bytes, the offsets saturated (every bound below is small): the
    // runners 0..15, then, in a field of more, 2..17 (the arrays hold 18; a runner of both gets
    // the same state twice). A state depends only on the runner's own place, group and offset.
    const __m128i zero = _mm_setzero_si128(), one = DashBytes(1), three = DashBytes(3);
    const __m128i fastLead = DashBytes(int32_t(1 + paceSlow)), half = DashBytes(int32_t(n / 2) - 1), last = DashBytes(int32_t(n) - 1);
    auto pass = [&](uint32_t at) {
        const __m128i p = DashLoad(f.Places + at), g = DashLoad(PositionGroups + at), o = DashPackBytes(f.SpeedOffsets + at);
        const __m128i level = _mm_cmpeq_epi8(o, zero);
        // The lead group: behind the leader's speed it pushes (hard while the pace is slow);
        // further back it pushes to keep up (hard when level), from place 2 it pushes when level.
        const __m128i keepUp = _mm_and_si128(_mm_cmpgt_epi8(p, three), _mm_cmplt_epi8(o, three));
        const __m128i fromTwo = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi8(p, one), level), one);
        const __m128i lead = DashSelect(_mm_cmplt_epi8(o, zero), fastLead, DashSelect(keepUp, _mm_sub_epi8(one, level), fromTwo));
        // The others push when slower than the group allows or at the back of their part of the
        // field, and restrain (groups 3 and up) when faster than the leader.
        const __m128i front = _mm_cmplt_epi8(g, three), middle = _mm_and_si128(_mm_cmpgt_epi8(g, DashBytes(2)), _mm_cmplt_epi8(g, DashBytes(5)));
        const __m128i rear = _mm_or_si128(_mm_and_si128(front, _mm_cmpgt_epi8(p, half)), _mm_and_si128(middle, _mm_cmpeq_epi8(p, last)));
        const __m128i push = _mm_or_si128(_mm_cmplt_epi8(o, _mm_sub_epi8(zero, g)), rear);
        const __m128i restrain = _mm_and_si128(_mm_andnot_si128(front, _mm_cmpgt_epi8(o, zero)), three);
        const __m128i other = DashSelect(push, one, restrain);
        const __m128i state = DashSelect(_mm_cmpgt_epi8(o, DashBytes(6)), three, DashSelect(_mm_cmpeq_epi8(g, zero), lead, other));
        uint8_t* states = f.States + at;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(states), DashSelect(DashInField(at, n), state, DashLoad(states)));
    };
    pass(0);
    if (n > 16) pass(2);
#else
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
#endif
}

void RaceEngine::ApplyDashSpeeds()
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    // Runners ease in lane 8 or wider, and at every 400 m in lane 4 or wider.
    const uint32_t wide = f.FrameDistance % 400 == 0 ? 4 : 8;
    const uint32_t leader = f.Order[0];
    // Every runner's change, the leader's too, then the leader's taken back and made once with
    // its own rule, which moves every other offset with the leader's speed: the changes are sums,
    // so their order does not matter, and the leader's own bound depends only on its speed before.
    const uint32_t state = f.States[leader];
    const bool push = (state == kStatePush) | (state == kStatePushHard);
    const bool heavy = in_[leader].buildType == 2;
#if defined(__SSE2__)
    // Sixteen runners' changes at once in bytes (runners 0..15, then 2..17 in a larger field):
    // a rise when pushing, else -1 when easing (the comparison's all-ones), else 0; none beyond
    // the field.
    int8_t changes[kMaxRunners];
    const __m128i wider = DashBytes(int32_t(wide) - 1);
    auto pass = [&](uint32_t at) {
        const __m128i s = DashLoad(f.States + at);
        const __m128i pushing = _mm_or_si128(_mm_cmpeq_epi8(s, DashBytes(kStatePush)), _mm_cmpeq_epi8(s, DashBytes(kStatePushHard)));
        const __m128i easing = _mm_or_si128(_mm_cmpeq_epi8(s, DashBytes(kStateRestrain)), _mm_cmpgt_epi8(DashLoad(f.Lanes + at), wider));
        return _mm_and_si128(DashInField(at, n), DashSelect(pushing, DashLoad(dashRise_ + at), easing));
    };
    __m128i low = pass(0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(changes), low);
    if (n > 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(changes + 2), pass(2));
    const int32_t taken = changes[leader];
    // The leader's rule differs from the pass only for a heavy build pushing hard: it rises by 2.
    const int32_t own = push & heavy ? 1 + int32_t(state == kStatePushHard) : taken;
    // Its speed moves by its own change (lowered, not below 0), and every offset the other way.
    const int32_t moved = own > 0 ? own : -MinInt(-own, f.LeaderSpeed);
    f.LeaderSpeed += moved;
    // Each offset moves by its change less the leader's, the leader's own by its change taken
    // back: sign-extended to words, four runners an addition.
    low = _mm_sub_epi8(low, _mm_and_si128(DashInField(0, n), DashBytes(moved)));
    int32_t* offsets = f.SpeedOffsets;
    const __m128i low16 = _mm_srai_epi16(_mm_unpacklo_epi8(low, low), 8), high16 = _mm_srai_epi16(_mm_unpackhi_epi8(low, low), 8);
    const __m128i words[4] = {_mm_srai_epi32(_mm_unpacklo_epi16(low16, low16), 16), _mm_srai_epi32(_mm_unpackhi_epi16(low16, low16), 16),
                              _mm_srai_epi32(_mm_unpacklo_epi16(high16, high16), 16), _mm_srai_epi32(_mm_unpackhi_epi16(high16, high16), 16)};
    for (uint32_t k = 0; k < 4; ++k) {
        __m128i* at = reinterpret_cast<__m128i*>(offsets + 4 * k);
        _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), words[k]));
    }
    for (uint32_t i = 16; i < n; ++i) offsets[i] += changes[i] - moved;
    offsets[leader] += moved - taken;
#else
    const uint8_t* __restrict states = f.States;
    const uint8_t* __restrict lanes = f.Lanes;
    const uint8_t* __restrict rises = dashRise_;
    int32_t* __restrict offsets = f.SpeedOffsets;
    // Products of the conditions: the compiler would make branches of selects here.
    auto change = [&](uint32_t i) {
        const uint32_t s = states[i];
        const int32_t pushing = int32_t((s == kStatePush) | (s == kStatePushHard));
        const int32_t ease = int32_t((s == kStateRestrain) | (lanes[i] >= wide));
        return pushing * int32_t(rises[i]) - (1 - pushing) * ease;
    };
    const int32_t taken = change(leader);
    for (uint32_t i = 0; i < n; ++i) offsets[i] += change(i);
    offsets[leader] -= taken;
    // The leader's rule differs from the pass only for a heavy build pushing hard: it rises by 2.
    const int32_t own = push & heavy ? 1 + int32_t(state == kStatePushHard) : taken;
    AdjustRunnerSpeed(leader, own > 0, AbsInt(own));
#endif
}

void RaceEngine::UseDashStamina(uint32_t d)
{
    RaceKeyframe& f = *CurFrame;
    const int32_t w = d >= 3800 || (d >= 1800 && d <= 2000) ? 1 : 0;
    // The cost by state (hold 20, push 22, push hard 26, restrain 18, else 20) as arithmetic
    // instead of a table and a test, and the leader's speed read once.
    const int32_t leaderSpeed = f.LeaderSpeed;
    const uint8_t* __restrict states = f.States;
    const int32_t* __restrict offsets = f.SpeedOffsets;
    const int32_t* __restrict behinds = f.DistancesBehind;
    const int32_t* __restrict costly = costlySpeed_;
    int32_t* __restrict budgets = StaminaBudgets;
    int32_t* __restrict staminas = f.Staminas;
    const uint32_t n = runnerCount_;
#if defined(__SSE2__)
    // Four runners at once. The distances behind are never below 0 (the field's sort makes them
    // relative to the nearest), so the term of the runners near the leader is at most 250 / 14,
    // which a multiplication by 2^16 / 14 rounded up and a shift give exactly up to 5,472.
    bool near = w != 0;
    if (near) {
        int32_t least = 0;
        for (uint32_t i = 0; i < n; ++i) least |= behinds[i];
        near = least >= 0;
    }
    if (n >= 4 && (w == 0 || near)) {
        const __m128i speed = _mm_set1_epi32(leaderSpeed);
        // With the near-leader term or without it, chosen once for the pass.
        auto pass = [&](auto withNear) {
            auto budget = [&](uint32_t at) {
                const __m128i s = race_vectors::WidenFour(states + at);
                __m128i cost = _mm_add_epi32(_mm_set1_epi32(20), _mm_and_si128(_mm_cmpeq_epi32(s, _mm_set1_epi32(kStatePush)), _mm_set1_epi32(2)));
                cost = _mm_add_epi32(cost, _mm_and_si128(_mm_cmpeq_epi32(s, _mm_set1_epi32(kStatePushHard)), _mm_set1_epi32(6)));
                cost = _mm_sub_epi32(cost, _mm_and_si128(_mm_cmpeq_epi32(s, _mm_set1_epi32(kStateRestrain)), _mm_set1_epi32(2)));
                const __m128i own = _mm_add_epi32(speed, _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + at)));
                cost = _mm_sub_epi32(cost, _mm_cmpgt_epi32(own, _mm_loadu_si128(reinterpret_cast<const __m128i*>(costly + at))));
                if constexpr (decltype(withNear)::value)
                    cost = _mm_add_epi32(cost, race_vectors::NearLeaderCost(_mm_loadu_si128(reinterpret_cast<const __m128i*>(behinds + at))));
                return race_vectors::Spend(budgets, at, cost);
            };
            race_vectors::StoreBudgetsByFours(n, budgets, staminas, budget);
        };
        if (w) pass(std::true_type{});
        else pass(std::false_type{});
        return;
    }
#endif
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t state = states[i];
        int32_t cost = 20 + 2 * int32_t(state == kStatePush) + 6 * int32_t(state == kStatePushHard) - 2 * int32_t(state == kStateRestrain);
        cost += int32_t(leaderSpeed + offsets[i] > costly[i]);
        cost += w * (MaxInt(250 - behinds[i], 0) / 14);
        const int32_t budget = MaxInt(budgets[i] - cost, 0);
        budgets[i] = budget;
        staminas[i] = budget;
    }
}
