// The race engine's set-up, the keyframe mechanics every phase shares, the readers' cursor and
// the run itself.
#include "race/race_engine.h"
#include "race/race_lanes.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "database/jockeys.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"

namespace {

// Stamina factors by Flexibility 0..3, in tenths.
constexpr uint32_t kFlexibilityStamina[4] = {10, 11, 13, 15};

// A keyframe copied sixteen bytes at a time, the last sixteen overlapping: the compiler makes a
// string move of the plain copy, which starts slowly for a few hundred bytes.
void CopyKeyframe(RaceKeyframe& to, const RaceKeyframe& from)
{
#if defined(__SSE2__)
    constexpr size_t size = sizeof(RaceKeyframe);
    static_assert(size >= 16);
    const char* source = reinterpret_cast<const char*>(&from);
    char* target = reinterpret_cast<char*>(&to);
    // Unrolled: the loop's own count and test were a third of its instructions.
#pragma GCC unroll 32
    for (size_t at = 0; at + 16 <= size; at += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at)));
    if (size % 16 != 0)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + size - 16), _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + size - 16)));
#else
    to = from;
#endif
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

void RaceEngine::InitRace(const RaceDescriptor& descriptor, const RunnerField& field)
{
    Descriptor = &descriptor;
    Field = &field;
    RandomSeed(RaceDescriptor::conditions.Seed);

    const RaceConditions& c = RaceDescriptor::conditions;
    const RunnerFieldData& d = RunnerField::data;
    runnerCount_ = d.RunnerCount;
    distance_ = c.Distance;
    courseFlags_ = c.CourseFlags;
    paceLevel_ = c.PaceLevel;
    // Only the full run reads the jockeys (the starts, the final stretch's pushes): the quick run
    // leaves their look-ups out, a fifth of its set-up.
    const bool fullRun = (courseFlags_ & kCourseWatched) || field.HasPlayerHorse();
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        const RunnerCard& card = d.Cards[i];
        const uint32_t jockey = d.JockeyIds[i];
        RunnerInputs& r = in_[i];
        r.flexibility2 = card.Flexibility2;
        r.guts = card.Guts;
        r.temperament2 = card.Temperament2;
        r.experience = card.Experience;
        r.buildType = card.BuildType;
        r.health = card.Health;
        r.gateClass = d.GateClasses[i];
        r.startQuality = d.StartQualities[i];
        r.style = d.RunningStyles[i];
        r.effectiveSpeed = d.EffectiveSpeeds[i];
        r.courseQuirk = card.CourseQuirk;
        r.riding0 = fullRun ? uint8_t(GetJockeyAbility(jockey, 0)) : 0;
        r.pushBonus = fullRun ? uint8_t(MinUInt(card.Flexibility2 + (HasJockeySkill(jockey, 8) ? 1 : 0), 3)) : 0;
        r.gutsBonus = fullRun ? uint8_t(MinUInt(card.Guts + (HasJockeySkill(jockey, 10) ? 1 : 0), 3)) : 0;
        r.ability = d.AbilityScores[i];
        r.spurtBias = uint16_t(card.Experience / 5 + card.Temperament2 * 20);
        dashRise_[i] = uint8_t(card.BuildType == 2 ? 1 : card.Flexibility2 == 3 ? 3 : 2);
        costlySpeed_[i] = r.effectiveSpeed / 3 + 150;
        groupKeys_[i] = GroupKey(i);
    }

    InitStaminaBudgets(fullRun);
    InitPositionGroups();

    std::memset(RunnerEvents, 0, sizeof RunnerEvents);
    WentRunner = DroppedRunner = kNoRunner;
    RaceEvents = 0;
    PaceClass = kPaceClassUnjudged;
    ElapsedTime = 0;
    LeaderFast = 0;
    LowSpeedDivisions = 0;
    ranksArePlaces_ = false;

    PaceSpread = MaxInt((4000 - int32_t(distance_)) / 600, 3);
    KeyframeIndex = 0;
    PrevFrame = nullptr;
    CurFrame = &Keyframes[0];
    KeyframeCount = 0;
    RaceLength = int32_t(distance_) * 10;
    StraightStart = (int32_t(distance_) - int32_t(c.StraightLength)) * 10;
    BendStart = (courseFlags_ & kCourseFinalBend) ? StraightStart - 800 : StraightStart;
    PaceCheckpoint = distance_ < 1200 ? 4000 : distance_ < 1600 ? 6000 : distance_ < 2000 ? 8000 : 10000;
}

void RaceEngine::InitStaminaBudgets(bool fullRun)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t n = runnerCount_, dist = distance_;
    const uint32_t k = (dist - 1000) / 400 + 20;
    bool anyAbove = false;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const RunnerCard& card = d.Cards[i];
        uint32_t e = card.Stamina * kFlexibilityStamina[card.Flexibility & 3] / 10;
        if (c.Weather < kWeatherRain) {
            if (card.Quirk3 == 1) e = Percent(e, 95);
            else if (card.Quirk3 == 2) e = Percent(e, 90);
        }
        if (in_[i].gateClass == 0) e = Percent(e, 95);
        const uint32_t budget = e * k + 1000;
        StaminaBudgets[i] = int32_t(budget);
        if (budget > dist) anyAbove = true;
        largest = MaxUInt(largest, budget);
        TopSpeeds[i] = 0;
    }

    const uint32_t cap = 21 * dist / 20;
    bool anyShort = false;
    uint32_t smallest = 0xFFFFFFFFu;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t budget = uint32_t(StaminaBudgets[i]);
        if (!anyAbove) budget = MulDiv(budget, cap, largest);
        if (budget > cap) budget = cap;
        if (budget + 600 < dist) anyShort = true;
        smallest = MinUInt(smallest, budget);
        StaminaBudgets[i] = int32_t(budget);
    }

    if (!fullRun) return;
    for (uint32_t i = 0; i < n; ++i) {
        int32_t b = StaminaBudgets[i];
        if (anyShort) b = int32_t(cap - MulDiv(600, cap - uint32_t(b), cap - smallest));
        StaminaBudgets[i] = MaxInt(b - 20, 0);
    }
}

uint32_t RaceEngine::ListGroupRunners(uint32_t g, uint8_t* runners) const
{
    // Every runner written and the count moved on for those of the group: no branch on who is.
    uint32_t count = 0;
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        runners[count] = uint8_t(i);
        count += uint32_t(PositionGroups[i] == g);
    }
    // What the exchanges compare, packed by position with the runner (GroupKey), moves along with
    // it; the key held at p in a register, and each exchange a select.
    uint32_t keys[kMaxRunners];
    for (uint32_t p = 0; p < count; ++p) keys[p] = groupKeys_[runners[p]];
    for (uint32_t p = 0; p < count; ++p) {
        uint32_t held = keys[p];
        for (uint32_t q = p + 1; q < count; ++q) {
            const uint32_t other = keys[q];
            const uint32_t swap = (held ^ other) & (0u - uint32_t(GroupGoesLater(held, other)));
            keys[q] = other ^ swap;
            held ^= swap;
        }
        runners[p] = uint8_t(held >> 24);
    }
    return count;
}

uint32_t RaceEngine::FirstGroupRunner(uint32_t g) const
{
    // Only the sort's first pass writes the first place: the runner it ends holding.
    uint32_t held = ~0u;
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        if (PositionGroups[i] != g) continue;
        const uint32_t key = groupKeys_[i];
        held = held == ~0u || GroupGoesLater(held, key) ? key : held;
    }
    return held >> 24;
}

void RaceEngine::InitPositionGroups()
{
    uint32_t sizes[7] = {};
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) {
        PositionGroups[i] = uint8_t(2 * (in_[i].style & 3));
        ++sizes[PositionGroups[i]];
    }
    uint8_t listed[kMaxRunners];
    for (uint32_t g = 0; g < 7; ++g)
        while (sizes[g] >= 4) {
            uint32_t runner, to;
            if (g > 0 && sizes[g - 1] < 3) runner = FirstGroupRunner(g), to = g - 1;
            else if (g < 6) runner = listed[ListGroupRunners(g, listed) - 1], to = g + 1;
            else break;
            PositionGroups[runner] = uint8_t(to);
            --sizes[g];
            ++sizes[to];
        }
}

// ---- Keyframe mechanics ------------------------------------------------------------------------------

int32_t RaceEngine::Divisor(int32_t speed)
{
    if (speed >= 1) return speed;
    ++LowSpeedDivisions;
    return 1;
}

void RaceEngine::AdvanceKeyframe()
{
    ElapsedTime += CurFrame->StepTime;
    if (CurFrame->FrameDistance == PaceCheckpoint) {
        CheckpointTime = ElapsedTime;
        const uint32_t e = MulDiv(ElapsedTime, 100, MulDiv(PaceCheckpoint, 100, paceLevel_));
        PaceClass = e < 96 ? 0 : e <= 98 ? e - 95 : e <= 101 ? 4 : e <= 104 ? e - 97 : 8;
    }
    if (KeyframeIndex + 1 >= kMaxKeyframes) return;
    ++KeyframeIndex;
    ++KeyframeCount;
    RaceKeyframe& next = Keyframes[KeyframeIndex];
    CopyKeyframe(next, *CurFrame);
    PrevFrame = CurFrame;
    CurFrame = &next;
    for (uint16_t& events : RunnerEvents) events &= uint16_t(~kEventStepBits);
}

void RaceEngine::RebaseSpeeds(uint32_t runner)
{
    RaceKeyframe& f = *CurFrame;
    const int32_t base = f.SpeedOffsets[runner];
    for (uint32_t i = 0, n = runnerCount_; i < n; ++i) f.SpeedOffsets[i] -= base;
}

bool RaceEngine::StepFromProjections(int32_t len, const int32_t* projected, const int32_t* furthestUpTo,
                                     int32_t nearestBehind, int32_t slowestOffset)
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_, leader = f.Order[0];
    // The leader's projection is its distance to go divided out and back, 0, and every other
    // runner's is len + behind - len x speed / leader's speed, rounded down. One at least 1 has
    // len + behind above len x speed / leader's speed: it reaches the checkpoint no sooner than the
    // leader, and a tie goes to the leader, placed first. So when every other projection is at
    // least 1 the leader keeps the lead, its time is the step's and the projections are the new
    // distances behind, which the step would work out again with the same divisions.
    // The leader's own projection is then 0; the check found the nearest of the others.
    if (f.LeaderSpeed < 1 || f.DistancesBehind[leader] != 0 || f.SpeedOffsets[leader] != 0) return false;
    if (nearestBehind < 1) return false;
    // Speeds below 1, which the step's divisions would have counted: none in the races of real
    // fields, so counted only when the slowest is one.
    const int32_t slowest = 1 - f.LeaderSpeed;
    if (slowestOffset < slowest)
        for (uint32_t i = 0; i < n; ++i) LowSpeedDivisions += uint32_t(f.SpeedOffsets[i] < slowest);
    f.StepTime = MulDiv(uint32_t(len), 100, uint32_t(f.LeaderSpeed));
    LeaderFast = ElapsedTime + f.StepTime < MulDiv(f.FrameDistance, 100, paceLevel_) ? 1 : 0;
    std::memcpy(f.DistancesBehind, projected, n * sizeof *projected);
    SortGathered(furthestUpTo);
    return true;
}

void RaceEngine::StepRace(int32_t len)
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    // The first to reach the checkpoint leads, a tie going to the runner placed further forward;
    // a runner without speed never does. The time, the place and the index packed in one key
    // whose least is the leader: a select per runner where a comparison would branch on who
    // happens to be quickest.
    uint64_t bestKey = ~0ull;
    uint32_t lowSpeeds = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t speed = f.LeaderSpeed + f.SpeedOffsets[i];
        lowSpeeds += speed < 1 ? 1 : 0;
        // MulDiv's arithmetic in line: it runs for every runner of every step.
        const uint32_t t = speed >= 1 ? uint32_t(len + f.DistancesBehind[i]) * 1000u / uint32_t(speed) : 0xFFFFFFFFu;
        const uint64_t key = uint64_t(t) << 16 | uint64_t(f.Places[i]) << 8 | i;
        bestKey = key < bestKey ? key : bestKey;
    }
    LowSpeedDivisions += lowSpeeds;
    const uint32_t best = uint32_t(bestKey & 0xFF);
    if (best != f.Order[0]) {
        f.LeaderSpeed += f.SpeedOffsets[best];
        RebaseSpeeds(best);
    }
    const int32_t c = len + f.DistancesBehind[best];
    const int32_t leaderSpeed = Divisor(f.LeaderSpeed);
    f.StepTime = MulDiv(uint32_t(c), 100, uint32_t(leaderSpeed));
    LeaderFast = ElapsedTime + f.StepTime < MulDiv(f.FrameDistance, 100, paceLevel_) ? 1 : 0;
    // The leader's speed in a register (the distances' stores could alias it), and the nearest
    // distance found on the way for the sort.
    const int32_t speed = f.LeaderSpeed;
    int32_t smallest = 0x7FFFFFFF;
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t behind = f.DistancesBehind[i] + (len - c * (speed + f.SpeedOffsets[i]) / leaderSpeed);
        f.DistancesBehind[i] = behind;
        smallest = MinInt(smallest, behind);
    }
    SortFromNearest(smallest);
}

namespace {

// The exchange sort of a stretch of the order: for each position p and each later q, the runners
// are exchanged when the one at p is further behind, or level and the one at q has offset 0. As
// one comparison: the runner at q takes place p when 2 x its distance + 1 - (its offset is 0) <=
// 2 x the distance of the runner at p. The runner held at p moves along in a register and the
// comparisons select instead of branching: runners level fall either way, which no predictor
// foresees. The distances by place given move with their runners.
void ExchangeSortStretch(uint8_t* runners, int32_t* distances, uint32_t m, const int32_t* offsets)
{
    if (m == 2) {
        // Most stretches are two runners that met: the one comparison.
        const uint32_t a = runners[0], b = runners[1];
        const int32_t da = distances[0], db = distances[1];
        const bool exchange = 2 * db + (offsets[b] == 0 ? 0 : 1) <= 2 * da;
        runners[0] = uint8_t(exchange ? b : a);
        runners[1] = uint8_t(exchange ? a : b);
        distances[0] = exchange ? db : da;
        distances[1] = exchange ? da : db;
        return;
    }
    // Longer stretches: each runner packed in one word with what the comparison reads, its
    // distance (turned to an unsigned order-keeping value) above the bit "offset not 0" above its
    // index, so that the runner at q takes place p when its word is at most the held runner's
    // with that bit clear and the index bits all set: one comparison and one word moved by a mask
    // an exchange instead of three values.
    uint64_t packed[kMaxRunners];
    for (uint32_t p = 0; p < m; ++p) {
        const uint32_t r = runners[p];
        packed[p] = uint64_t(uint32_t(distances[p]) ^ 0x80000000u) << 9 | uint64_t(offsets[r] != 0) << 8 | r;
    }
    // Each place settled by its pass is unpacked at once, the last by the pass before.
    auto unpack = [&](uint32_t p, uint64_t word) {
        runners[p] = uint8_t(word);
        distances[p] = int32_t(uint32_t(word >> 9) ^ 0x80000000u);
    };
    for (uint32_t p = 0; p + 1 < m; ++p) {
        uint64_t held = packed[p];
        for (uint32_t q = p + 1; q < m; ++q) {
            const uint64_t other = packed[q];
            // All ones to exchange, as a mask: the compiler makes branches of the selects.
            const uint64_t exchange = 0 - uint64_t(other <= ((held | 0x1FF) ^ 0x100));
            const uint64_t swap = (held ^ other) & exchange;
            packed[q] = other ^ swap;
            held ^= swap;
        }
        unpack(p, held);
    }
    unpack(m - 1, packed[m - 1]);
}

}  // namespace

void RaceEngine::SortByDistanceBehind()
{
    const RaceKeyframe& f = *CurFrame;
    int32_t smallest = f.DistancesBehind[0];
    for (uint32_t i = 1, n = runnerCount_; i < n; ++i) smallest = MinInt(smallest, f.DistancesBehind[i]);
    SortFromNearest(smallest);
}

void RaceEngine::SortFromNearest(int32_t smallest)
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    int32_t* behind = f.DistancesBehind;
    // The distances made relative first, runner by runner (the step from the blocking check's
    // projections has them so already), then gathered by place where the lanes' questions read
    // them, with the furthest up to each place.
    if (smallest != 0)
        for (uint32_t i = 0; i < n; ++i) behind[i] -= smallest;
    int32_t* d = rankBehind_ + 1;
    int32_t furthestUpTo[kMaxRunners];
    int32_t furthest = behind[f.Order[0]];
    for (uint32_t p = 0; p < n; ++p) {
        const int32_t distance = behind[f.Order[p]];
        d[p] = distance;
        furthest = MaxInt(furthest, distance);
        furthestUpTo[p] = furthest;
    }
    SortGathered(furthestUpTo);
}

void RaceEngine::SortGathered(const int32_t* furthestUpTo)
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    // The order is the exchange sort's of the last order. It moves no runner past a cut, a point
    // of that order where every runner before is nearer than every runner after: a runner beyond
    // the cut is never taken in a pass over a place before it, and the passes beyond it see only
    // the runners beyond it. So each stretch between two cuts is sorted alone, and a runner with
    // a cut on both sides (most of the field, a step after the last) stays where it is.
    // The cuts found from the back with the nearest beyond in a register: read back from an
    // array, each place would wait on the store of the one after it.
    int32_t* d = rankBehind_ + 1;
    uint32_t cuts = 0;  // bit p: a cut after place p
    int32_t nearest = 0x7FFFFFFF;
#pragma GCC unroll 2
    for (uint32_t p = n; p-- > 0;) {
        cuts = cuts << 1 | uint32_t(furthestUpTo[p] < nearest);
        nearest = MinInt(nearest, d[p]);
    }
    uint32_t sorted = 0;  // bit p: place p lies in a stretch sorted
    for (uint32_t joined = ~cuts & ((1u << n) - 1); joined;) {
        const uint32_t s = uint32_t(std::countr_zero(joined));
        const uint32_t e = s + 1 + uint32_t(std::countr_zero(cuts >> s));
        ExchangeSortStretch(f.Order + s, d + s, e - s, f.SpeedOffsets);
        sorted |= ((1u << e) - 1) & ~((1u << s) - 1);
        joined &= ~((1u << e) - 1);
    }
    // Ranked by this order, each runner's rank is its place. Ranked by the order before (lane
    // moves since kept in the lanes' sets), only the places sorted change runner, and only their
    // runners' places.
    if (ranksArePlaces_) {
        RankPlaces(sorted);
    } else {
        RankLanes(f.Order);
        std::memcpy(f.Places, rankOf_, n);
    }
    ranksArePlaces_ = true;
}

void RaceEngine::ResolveBlocking(int32_t len, bool clamp, bool count)
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    if (clamp) {
        const int32_t level = int32_t(paceLevel_);
        f.LeaderSpeed = MaxInt(MinInt(f.LeaderSpeed, level + PaceSpread - 1), level - PaceSpread);
    }
    const int32_t leaderSpeed = Divisor(f.LeaderSpeed);
    auto project = [&](uint32_t i) {
        return len + f.DistancesBehind[i] - len * (f.LeaderSpeed + f.SpeedOffsets[i]) / leaderSpeed;
    };
    int32_t projected[kMaxRunners];
#pragma GCC unroll 2
    for (uint32_t i = 0; i < n; ++i) projected[i] = project(i);
    // The runners of each lane by place: the lanes' ranks where they are the places.
    uint32_t lanePlacesBuilt[kMaxRunners];
    const uint32_t* lanePlaces = &LaneSet(0);
    if (!ranksArePlaces_) {
        for (uint32_t& set : lanePlacesBuilt) set = 0;
        for (uint32_t p = 0; p < n; ++p) lanePlacesBuilt[f.Lanes[f.Order[p]]] |= 1u << p;
        lanePlaces = lanePlacesBuilt;
    }
    // Each runner's checks against those ahead of it in its lane, runner by runner from the
    // front: the same checks in another order, as each changes only the runner behind and the
    // runner ahead is settled by then. A runner clear of the rearmost projection ahead of it in
    // its lane is clear of every runner there and needs no walk of its lane.
    // Each runner's projection once settled is also gathered by place, where the field's sort
    // reads it, with the furthest up to each place: the sort's own gathering when the step takes
    // the projections as the new distances. The nearest projection and the slowest offset behind
    // the leader are what that step asks of the others.
    int32_t laneFurthest[kMaxRunners];
    for (int32_t& furthest : laneFurthest) furthest = -kFarAway;
    int32_t* byPlace = rankBehind_ + 1;
    int32_t furthestUpTo[kMaxRunners];
    int32_t furthest = 0, nearestBehind = 0x7FFFFFFF, slowestOffset = 0x7FFFFFFF;
    auto settled = [&](uint32_t q, int32_t projection) {
        byPlace[q] = projection;
        furthest = MaxInt(furthest, projection);
        furthestUpTo[q] = furthest;
    };
    auto settledBehind = [&](uint32_t q, uint32_t b) {
        settled(q, projected[b]);
        nearestBehind = MinInt(nearestBehind, projected[b]);
        slowestOffset = MinInt(slowestOffset, f.SpeedOffsets[b]);
    };
    // The leader, first, has nobody ahead to be held up by.
    if (n != 0) {
        const uint32_t b = f.Order[0];
        laneFurthest[f.Lanes[b]] = MaxInt(laneFurthest[f.Lanes[b]], projected[b]);
        furthest = projected[b];
        settled(0, projected[b]);
    }
    for (uint32_t q = 1; q < n; ++q) {
        const uint32_t b = f.Order[q], lane = f.Lanes[b];
        if (projected[b] >= laneFurthest[lane] + kAlongsideReach) {
            laneFurthest[lane] = projected[b];
            settledBehind(q, b);
            continue;
        }
        for (uint32_t set = lanePlaces[lane] & ((1u << q) - 1); set; set &= set - 1) {
            const uint32_t a = f.Order[std::countr_zero(set)];
            if (projected[b] >= projected[a] + kAlongsideReach) continue;
            // Held up: eased until clear of the runner ahead, at worst to its speed.
            while (f.SpeedOffsets[b] > f.SpeedOffsets[a]) {
                --f.SpeedOffsets[b];
                projected[b] = project(b);
                if (projected[b] >= projected[a] + kAlongsideReach) break;
            }
            if (f.SpeedOffsets[b] <= f.SpeedOffsets[a]) {
                f.SpeedOffsets[b] = f.SpeedOffsets[a];
                projected[b] = project(b);
            }
            RunnerEvents[b] |= kEventHeldUp;
            if (count && (RunnerEvents[b] & kEventHeldUpCountMask) != kEventHeldUpCountMask) RunnerEvents[b] += 0x1000;
        }
        laneFurthest[lane] = MaxInt(laneFurthest[lane], projected[b]);
        settledBehind(q, b);
    }
    if (!StepFromProjections(len, projected, furthestUpTo, nearestBehind, slowestOffset)) StepRace(len);
}

// ---- The readers' cursor ---------------------------------------------------------------------------

void RaceEngine::SelectKeyframe()
{
    PrevFrame = CurFrame;
    CurFrame = &Keyframes[MinUInt(KeyframeIndex, kMaxKeyframes - 1)];
    IndexLanes();
}

uint32_t RaceEngine::SumFrameTimesAfter(uint32_t metres)
{
    const int32_t from = RaceLength - int32_t(MinUInt(distance_, metres)) * 10;
    uint32_t sum = 0;
    for (uint32_t k = 0; k < KeyframeCount; ++k) {
        const RaceKeyframe& f = Keyframes[MinUInt(k, kMaxKeyframes - 1)];
        if (int32_t(f.FrameDistance) > from) sum += f.StepTime;
    }
    // The cursor ends where a walk of every keyframe leaves it: the last two selected, the
    // lanes ranked for the last (ranking the one before too would be undone at once).
    if (KeyframeCount > 0) {
        KeyframeIndex = KeyframeCount - 2;
        if (KeyframeCount >= 2) {
            PrevFrame = CurFrame;
            CurFrame = &Keyframes[MinUInt(KeyframeIndex, kMaxKeyframes - 1)];
        }
        ++KeyframeIndex;
        SelectKeyframe();
    }
    return sum;
}

uint32_t RaceEngine::CountPhotoFinishRunners() const
{
    if (KeyframeCount == 0) return 0;
    const RaceKeyframe& f = Keyframes[KeyframeCount - 1];
    uint32_t count = 0;
    while (count < runnerCount_ && f.DistancesBehind[f.Order[count]] < 5) ++count;
    return count;
}

// ---- The run --------------------------------------------------------------------------------------

void RunRaceSimulation(const RaceDescriptor& descriptor, const RunnerField& field)
{
    if (RunnerField::data.RunnerCount < kMinRunnersToRun) return;
    RaceEngine& e = g_RaceEngine;
    e.InitRace(descriptor, field);
    if ((RaceDescriptor::conditions.CourseFlags & kCourseWatched) || field.HasPlayerHorse()) {
        e.RunStart();
        e.RunEarlyPace();
        e.RunMiddle();
        e.RunFinal();
        e.ComputeFinishTimes();
    } else {
        e.RunQuickRace();
    }
    e.ComputeMargins();
}
