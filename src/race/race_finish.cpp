// The end of a race: the finish times of the full run from the distances and speeds at the line,
// the quick run's order and times, the margins, the floor time and the tail of the field, the
// published outcome and the records.
#include "database/calendar.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_results.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/quick_run_times.h"

namespace {

// Exchange sort of values with their runners: the runner at q comes before the one held at p when
// later(held, other). The value and runner held at p move along in registers and each exchange
// is a select: which runner is faster or rated above which no branch predictor foresees.
template <typename Later>
void ExchangeSort(uint32_t* values, uint8_t* runners, uint32_t n, Later later)
{
    for (uint32_t p = 0; p < n; ++p) {
        uint32_t held = values[p], heldRunner = runners[p];
        for (uint32_t q = p + 1; q < n; ++q) {
            const uint32_t other = values[q], otherRunner = runners[q];
            const uint32_t exchange = 0u - uint32_t(later(held, other));
            const uint32_t valueSwap = (held ^ other) & exchange, runnerSwap = (heldRunner ^ otherRunner) & exchange;
            values[q] = other ^ valueSwap;
            runners[q] = uint8_t(otherRunner ^ runnerSwap);
            held ^= valueSwap;
            heldRunner ^= runnerSwap;
        }
        values[p] = held;
        runners[p] = uint8_t(heldRunner);
    }
}

// Gaps in milliseconds that raise the margin code by one, below 720 ms.
constexpr uint32_t kMarginSteps[14] = {14, 28, 42, 90, 135, 180, 225, 270, 315, 360, 450, 540, 630, 720};

}  // namespace

uint32_t MarginCode(uint32_t gap)
{
    if (gap >= 1800) return 19;
    if (gap >= 720) return gap / 180 + 9;
    uint32_t code = 0;
    while (code < 14 && gap >= kMarginSteps[code]) ++code;
    return code;
}

void RaceEngine::ComputeFinishTimes()
{
    RaceKeyframe& f = *CurFrame;
    const uint32_t n = runnerCount_;
    uint8_t level[kMaxRunners];
    uint32_t levelCount = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (f.DistancesBehind[i] == 0) level[levelCount++] = uint8_t(i);
    if (levelCount >= 2) {
        // A dead heat: one of them wins by the draw, the others a decimetre behind.
        for (uint32_t k = 0; k < levelCount; ++k) RunnerEvents[level[k]] |= kEventDeadHeat;
        const uint32_t winner = level[RandomBelow(uint16_t(levelCount))];
        RebaseSpeeds(winner);
        for (uint32_t k = 0; k < levelCount; ++k)
            if (level[k] != winner) f.DistancesBehind[level[k]] = 1;
        SortByDistanceBehind();
        // The display reads the last completed keyframe, of which the current one is the copy
        // the final stretch left: the draw holds there too, or the loser could be shown in front.
        if (KeyframeCount > 0 && &Keyframes[KeyframeCount - 1] != CurFrame) Keyframes[KeyframeCount - 1] = f;
    }

    uint32_t times[kMaxRunners];
    for (uint32_t i = 0; i < n; ++i) {
        times[i] = i == f.Order[0] ? 0 : MulDiv(uint32_t(f.DistancesBehind[i]), 1000, uint32_t(Divisor(CrossingSpeeds[i])));
        PlaceRunners[i] = uint8_t(i);
    }
    // Times ascending.
    ExchangeSort(times, PlaceRunners, n, [](uint32_t held, uint32_t other) { return held > other; });
    for (uint32_t p = 1; p < n; ++p)
        if (times[p] <= times[p - 1]) times[p] = times[p - 1] + 1;
    const uint32_t run = SumFrameTimesAfter(distance_) * 10;
    for (uint32_t p = 0; p < n; ++p) PlaceTimes[p] = times[p] + run;
}

uint32_t RaceEngine::GetQuickBaseTime() const
{
    const RaceConditions& c = RaceDescriptor::conditions;
    return QuickRunBaseTime(c.DistanceIndex, c.TrackSurface, CountryToArea(GetTrackCountry(c.Track)) != 0);
}

void RaceEngine::RunQuickRace()
{
    const RaceConditions& c = RaceDescriptor::conditions;
    const uint32_t n = runnerCount_;
    uint32_t v[kMaxRunners];
    for (uint32_t i = 0; i < n; ++i) {
        v[i] = uint32_t(in_[i].ability) * uint32_t(StaminaBudgets[i]) / distance_;
        PlaceRunners[i] = uint8_t(i);
    }
    // Larger first; runners rated alike (a pair of the comparisons in some races) draw for it.
    ExchangeSort(v, PlaceRunners, n, [this](uint32_t held, uint32_t other) {
        bool exchange = held < other;
        if (held == other) [[unlikely]]
            exchange = RandomBelow(2) == 0;
        return exchange;
    });

    uint32_t b = GetQuickBaseTime() + RandomBelow(kQuickRunLuck);
    b += QuickRunAddition(c.TrackSurface, c.Going, Descriptor->IsYoungestAge(), Descriptor->IsSecondAge());
    if (!Descriptor->IsOpenClass()) b += RandomBelow(kQuickRunClassLuck) + kQuickRunClassLuck;
    uint32_t t = b * 100;
    for (uint32_t p = 0; p < n; ++p) {
        if (p > 0) {
            const int32_t slower = in_[PlaceRunners[p - 1]].effectiveSpeed - in_[PlaceRunners[p]].effectiveSpeed;
            t += RandomBelow(200) + 30u * uint32_t(MaxInt(slower, 0)) + 10;
        }
        PlaceTimes[p] = t;
    }
}

void RaceEngine::ComputeMargins()
{
    RaceOutcome& o = g_RaceOutcome;
    const uint32_t n = runnerCount_;
    o.OutcomeMargins[0] = 0;
    for (uint32_t p = 1; p < n; ++p) o.OutcomeMargins[p] = MarginCode(PlaceTimes[p] - PlaceTimes[p - 1]);
    o.OutcomePaceClass = PaceClass;
    for (uint32_t p = 0; p < n; ++p) {
        PlaceTimes[p] /= 100;
        o.OutcomeTimes[p] = PlaceTimes[p];
        o.OutcomeOrder[p] = PlaceRunners[p];
        o.OutcomePlaces[PlaceRunners[p]] = uint8_t(p);
    }
    ApplyTimeLimitsAndRecords();
}

void RaceEngine::ApplyTimeLimitsAndRecords()
{
    const RaceConditions& c = RaceDescriptor::conditions;
    RaceOutcome& o = g_RaceOutcome;
    const uint32_t n = runnerCount_;
    o.RecordFlags = 0;
    // Where the area has no standard time for the race there is no floor, and no record.
    const uint32_t floor = GetTrackStandardTime(c.Track, c.TrackSurface, c.DistanceIndex);
    if (floor == kStandardTimeNone) return;

    if (o.OutcomeTimes[0] < floor) {
        const uint32_t raise = floor - o.OutcomeTimes[0];
        for (uint32_t p = 0; p < n; ++p) o.OutcomeTimes[p] += raise;
    }
    if (o.OutcomeTimes[n - 1] > floor + 255) {
        // The tail of the field is drawn in so that the last time can be stored; no time is
        // drawn below the floor.
        const uint32_t excess = o.OutcomeTimes[n - 1] - (floor + 255);
        uint32_t p = n - 1;
        o.OutcomeTimes[p] -= excess;
        while (p > 0 && o.OutcomeTimes[p] < o.OutcomeTimes[p - 1]) {
            --p;
            o.OutcomeTimes[p] = MaxUInt(SubToZero(o.OutcomeTimes[p], excess), floor);
        }
    }
    for (uint32_t p = 0; p < n; ++p) PlaceTimes[p] = o.OutcomeTimes[p];

    const uint32_t winner = Field->GetHorseId(o.OutcomeOrder[0]);
    if (c.Mode != kRaceModeGame || !Descriptor->IsCentral() || winner >= kRunnerHorseNone) return;
    const uint32_t m = o.OutcomeTimes[0] - floor;
    if (!UpdateTrackRecord(c.Track, c.Distance, c.TrackSurface, winner, m)) return;
    o.RecordFlags |= kCourseRecordFlag;
    if (UpdateJapanRecord(c.Distance, c.TrackSurface, winner, m)) o.RecordFlags |= kNationalRecordFlag;
}
