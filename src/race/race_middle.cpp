// The middle of the full run, in 200 m keyframes (a shorter last one for the odd metres): the
// runners settle into their position groups, one may pull hard and one drop back, and runners
// move in towards the rail or out to pass.
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_lanes.h"
#include "race/race_vectors.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
    // The same by runner, eight at once in 16-bit lanes, each runner's position its place (the
    // distances and offsets saturated: every bound below is far inside): runners 0..7 and 8..15,
    // and in a larger field 10..17, worked out before any group is stored, as the groups are
    // read and written. The leader, and the lanes beyond the field, keep what they hold.
    {
        auto set = [](int32_t value) { return _mm_set1_epi16(int16_t(value)); };
        auto select = [](__m128i mask, __m128i a, __m128i c) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, c)); };
        const __m128i zero = _mm_setzero_si128(), pushes = set(push), restrains = set(restrain), general0 = set(b);
        const __m128i leaderRestrains = set(b == restrain ? -1 : 0);
        const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
        auto pass = [&](uint32_t at, __m128i& states, __m128i& groups) {
            const __m128i place = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(f.Places + at)), zero);
            const __m128i g = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(PositionGroups + at)), zero);
            const __m128i d = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f.DistancesBehind + at)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(f.DistancesBehind + at + 4)));
            const __m128i o = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f.SpeedOffsets + at)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(f.SpeedOffsets + at + 4)));
            const __m128i easing = _mm_and_si128(_mm_cmpgt_epi16(o, set(-3)), _mm_cmplt_epi16(o, zero));
            const __m128i rear = _mm_cmpeq_epi16(g, set(6));
            const __m128i reach = select(_mm_cmplt_epi16(g, set(2)), set(reaches[0]),
                                         select(_mm_cmplt_epi16(g, set(4)), set(reaches[2]), select(rear, set(rearReach), set(reaches[4]))));
            const __m128i pushOn = _mm_cmpgt_epi16(d, reach);
            const __m128i holdBack = _mm_and_si128(rear, _mm_cmplt_epi16(d, set(rearClose)));
            const __m128i settle = _mm_and_si128(easing, select(rear, _mm_cmplt_epi16(place, set(frontHalf + 1)), _mm_cmplt_epi16(d, set(57))));
            const __m128i yields = _mm_and_si128(leaderRestrains, _mm_and_si128(_mm_cmpgt_epi16(o, set(-5)), _mm_cmplt_epi16(o, zero)));
            const __m128i general = select(_mm_cmpeq_epi16(o, zero), general0,
                                           _mm_andnot_si128(yields, select(_mm_cmpgt_epi16(o, zero), restrains, pushes)));
            const __m128i settled = select(pushOn, pushes, select(holdBack, restrains, _mm_andnot_si128(settle, general)));
            const __m128i state = select(_mm_cmpgt_epi16(o, set(6)), restrains, select(_mm_cmplt_epi16(o, set(-6)), pushes, settled));
            // GroupFromPlace of each place.
            const __m128i byPlace = select(_mm_cmplt_epi16(place, set(n / 8 + 1)), zero,
                                           select(_mm_cmpgt_epi16(place, set(n - n / 8 - 2)), set(6),
                                                  select(_mm_cmpgt_epi16(place, set(n / 2 - 2)), set(4), set(2))));
            // Only the runners of the field behind the leader change.
            const __m128i change = _mm_andnot_si128(_mm_cmpeq_epi16(place, zero), _mm_cmplt_epi16(_mm_add_epi16(lanes, set(int32_t(at))), set(n)));
            const __m128i keep = _mm_packs_epi16(change, change);
            const __m128i oldStates = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(f.States + at));
            const __m128i packedState = _mm_packus_epi16(state, state);
            states = select(keep, packedState, oldStates);
            const __m128i newGroup = select(_mm_cmpeq_epi16(state, zero), byPlace, g);
            groups = select(keep, _mm_packus_epi16(newGroup, newGroup), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(PositionGroups + at)));
        };
        __m128i states[3], groups[3];
        const bool third = n > 16;
        if (third) pass(10, states[2], groups[2]);
        pass(0, states[0], groups[0]);
        pass(8, states[1], groups[1]);
        const uint32_t at[3] = {0, 8, 10};
        for (uint32_t k = 0; k < 2u + third; ++k) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(f.States + at[k]), states[k]);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(PositionGroups + at[k]), groups[k]);
        }
        return;
    }
#endif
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
#if defined(__SSE2__)
    const uint32_t n = runnerCount_;
    if (n >= 4) {
        // The leader's two changes made at once: its speed moves by their sum (each lowering not
        // below 0) and every other offset the other way. Then the others' own changes, four
        // runners at once; a field not a multiple of four ends with its last four, worked out
        // before any offset is stored, so that its runners of the four before get the same
        // offsets twice.
        const uint8_t state = f.States[leader];
        int32_t speed = f.LeaderSpeed;
        speed += state == kStatePush || state == kStatePullingHard         ? 3
                 : state == kStateRestrain || state == kStateDroppingBack ? -MinInt(2, speed)
                                                                           : 0;
        if (StaminaBudgets[leader] == 0) speed -= MinInt(2, speed);
        const __m128i moved = _mm_set1_epi32(speed - f.LeaderSpeed), leaders = _mm_set1_epi32(int32_t(leader));
        f.LeaderSpeed = speed;
        int32_t* offsets = f.SpeedOffsets;
        const __m128i zero = _mm_setzero_si128(), first = _mm_setr_epi32(0, 1, 2, 3);
        auto changed = [&](uint32_t at) {
            uint32_t four;
            std::memcpy(&four, f.States + at, 4);
            const __m128i s = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(four)), zero), zero);
            const __m128i up = _mm_or_si128(_mm_cmpeq_epi32(s, _mm_set1_epi32(kStatePush)), _mm_cmpeq_epi32(s, _mm_set1_epi32(kStatePullingHard)));
            const __m128i down = _mm_or_si128(_mm_cmpeq_epi32(s, _mm_set1_epi32(kStateRestrain)), _mm_cmpeq_epi32(s, _mm_set1_epi32(kStateDroppingBack)));
            const __m128i tired = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(StaminaBudgets + at)), zero);
            __m128i change = _mm_sub_epi32(_mm_and_si128(up, _mm_set1_epi32(3)), _mm_and_si128(down, _mm_set1_epi32(2)));
            change = _mm_sub_epi32(_mm_sub_epi32(change, _mm_and_si128(tired, _mm_set1_epi32(2))), moved);
            change = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_add_epi32(first, _mm_set1_epi32(int32_t(at))), leaders), change);
            return _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + at)), change);
        };
        const __m128i last = changed(n - 4);
        for (uint32_t at = 0; at + 4 <= n; at += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets + at), changed(at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets + n - 4), last);
        return;
    }
#endif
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
    const uint32_t n = runnerCount_;
#if defined(__SSE2__)
    // A whole step (all but a remainder's): four runners at once. The deductions are none below
    // 0, so deducting their sum once stops at 0 where deducting them one by one does. The
    // distances behind are never below 0 (the field's sort makes them relative to the nearest),
    // so 2000 x the near-leader term / 28000 is that term (at most 250) / 14, and a lane's term
    // 10 x lane / 6 at most 170 / 6: multiplications by 2^16 / 14 and 2^16 / 6 rounded up and a
    // shift give both exactly.
    int32_t least = 0;
    for (uint32_t i = 0; i < n; ++i) least |= f.DistancesBehind[i];
    if (len == 2000 && n >= 4 && least >= 0) {
        const uint8_t* __restrict states = f.States;
        const uint8_t* __restrict lanes = f.Lanes;
        const int32_t* __restrict offsets = f.SpeedOffsets;
        const int32_t* __restrict behinds = f.DistancesBehind;
        const int32_t* __restrict costly = costlySpeed_;
        int32_t* __restrict budgets = StaminaBudgets;
        int32_t* __restrict staminas = f.Staminas;
        const __m128i speed = _mm_set1_epi32(f.LeaderSpeed);
        const __m128i bendFrom = _mm_set1_epi32(bend ? BendStart - 1 : 0x7FFFFFFF), bendTo = _mm_set1_epi32(StraightStart);
        const __m128i here = _mm_set1_epi32(int32_t(f.FrameDistance));
        auto budget = [&](uint32_t at) {
            const __m128i state = race_vectors::WidenFour(states + at);
            const __m128i behind = _mm_loadu_si128(reinterpret_cast<const __m128i*>(behinds + at));
            // The rate by state less 20, and the runner's speed above its costly speed as -1.
            const __m128i pushing = _mm_or_si128(_mm_cmpeq_epi32(state, _mm_set1_epi32(kStatePush)), _mm_cmpeq_epi32(state, _mm_set1_epi32(kStatePushHard)));
            const __m128i marked = _mm_or_si128(_mm_cmpeq_epi32(state, _mm_set1_epi32(kStatePullingHard)), _mm_cmpeq_epi32(state, _mm_set1_epi32(kStateDroppingBack)));
            __m128i rate = _mm_sub_epi32(_mm_and_si128(pushing, _mm_set1_epi32(2)), _mm_and_si128(_mm_cmpeq_epi32(state, _mm_set1_epi32(kStateRestrain)), _mm_set1_epi32(2)));
            rate = _mm_add_epi32(rate, _mm_and_si128(marked, _mm_set1_epi32(8)));
            const __m128i own = _mm_add_epi32(speed, _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + at)));
            rate = _mm_sub_epi32(rate, _mm_cmpgt_epi32(own, _mm_loadu_si128(reinterpret_cast<const __m128i*>(costly + at))));
            // Ten times the rate with the costly speed's 1: (rate x 4 + rate) x 2.
            __m128i cost = _mm_add_epi32(_mm_set1_epi32(200), _mm_slli_epi32(_mm_add_epi32(_mm_slli_epi32(rate, 2), rate), 1));
            const __m128i position = _mm_sub_epi32(here, behind);
            const __m128i wide = _mm_and_si128(_mm_cmpgt_epi32(position, bendFrom), _mm_cmpgt_epi32(bendTo, position));
            const __m128i tenLanes = _mm_mullo_epi16(race_vectors::WidenFour(lanes + at), _mm_set1_epi32(10));
            cost = _mm_add_epi32(cost, _mm_and_si128(wide, _mm_srli_epi32(_mm_madd_epi16(tenLanes, _mm_set1_epi32(10923)), 16)));
            cost = _mm_add_epi32(cost, race_vectors::NearLeaderCost(behind));
            return race_vectors::Spend(budgets, at, cost);
        };
        race_vectors::StoreBudgetsByFours(n, budgets, staminas, budget);
        return;
    }
#endif
    for (uint32_t i = 0; i < n; ++i) {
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
