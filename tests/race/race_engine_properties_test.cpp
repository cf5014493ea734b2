// What holds of every race, over many random fields, conditions and seeds: the order and the
// places of each keyframe are inverse, lanes stay on the track, nobody is ahead of the leader, the
// starts, pulls and drops are rare and exclusive, the published times run on from the winner with
// their margins, the last time can be stored, and no speed below 1 ever reaches a division.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/race_results.h"
#include "engine_fixture.h"

namespace {

class Properties : public EngineTest {};

uint32_t ExpectedKeyframes(uint32_t metres)
{
    return 1 + 19 + (metres - 1000) / 200 + ((metres - 1000) % 200 != 0) + 30;
}

// The margin codes a gap in tenths of a second can have come from: the gap as run lay less than
// a tenth from it either way.
bool MarginFits(uint32_t code, uint32_t tenths)
{
    return code >= MarginCode(tenths ? tenths * 100 - 99 : 0) && code <= MarginCode(tenths * 100 + 99);
}

TEST_F(Properties, EveryRaceKeepsTheRules)
{
    constexpr uint32_t kRaces = 20000;
    uint32_t full = 0, slowStarts = 0, goodStarts = 0, pulls = 0, drops = 0, deadHeats = 0, drawnIn = 0;
    for (uint32_t k = 0; k < kRaces; ++k) {
        const FixtureRace race = RandomFixtureRace(k);
        SetUpFixtureRace(race);
        RandomSeed(k * 7919u);
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        const RaceEngine& e = E();
        const RaceOutcome& o = g_RaceOutcome;
        const uint32_t n = race.runners, metres = RaceDescriptor::conditions.Distance;
        SCOPED_TRACE(::testing::Message() << "race " << k << ": " << n << " runners, " << metres << " m, track " << race.track);

        ASSERT_EQ(e.LowSpeedDivisions, 0u);
        if (race.watched) {
            ++full;
            ASSERT_EQ(e.KeyframeCount, ExpectedKeyframes(metres));
        } else {
            ASSERT_EQ(e.KeyframeCount, 0u);
        }
        for (uint32_t f = 0; f < e.KeyframeCount; ++f) {
            const RaceKeyframe& kf = e.Keyframes[f];
            ASSERT_GE(kf.LeaderSpeed, 0) << f;
            ASSERT_EQ(kf.DistancesBehind[kf.Order[0]], 0) << f;
            for (uint32_t i = 0; i < n; ++i) {
                ASSERT_LT(kf.Order[i], n) << f;
                ASSERT_EQ(kf.Places[kf.Order[i]], i) << f;
                ASSERT_LE(kf.Lanes[i], 17) << f;
                ASSERT_GE(kf.DistancesBehind[i], 0) << f;
                ASSERT_GE(kf.Staminas[i], 0) << f;
            }
        }

        uint32_t slow = 0, good = 0, pulled = 0, dropped = 0;
        for (uint32_t i = 0; i < n; ++i) {
            const uint16_t events = e.RunnerEvents[i];
            slow += (events & kEventSlowStart) != 0;
            good += (events & kEventGoodStart) != 0;
            pulled += (events & kEventPullsHard) != 0;
            dropped += (events & kEventDropsBack) != 0;
            deadHeats += (events & kEventDeadHeat) != 0;
            ASSERT_FALSE((events & kEventSlowStart) && (events & kEventGoodStart)) << i;
            if (events & kEventGoodStart) {
                ASSERT_NE(D().Cards[i].BuildType, 2) << i;
                ASSERT_GE(D().GateClasses[i], 2) << i;
            }
            if (events & kEventSlowStart) {
                ASSERT_LE(D().GateClasses[i], 2) << i;
            }
            ASSERT_LE(e.PositionGroups[i], 6) << i;
        }
        ASSERT_LE(slow, 2u);
        ASSERT_LE(good, 2u);
        ASSERT_LE(pulled, 1u);
        ASSERT_LE(dropped, 1u);
        slowStarts += slow, goodStarts += good, pulls += pulled, drops += dropped;

        // The result: every runner once, the times running on, the margins from the gaps, the
        // last time storable above the floor.
        const uint32_t floor = GetTrackStandardTime(race.track, race.surface, race.distanceIndex);
        for (uint32_t p = 0; p < n; ++p) {
            ASSERT_EQ(o.OutcomePlaces[o.OutcomeOrder[p]], p);
            ASSERT_EQ(e.PlaceTimes[p], o.OutcomeTimes[p]);
            if (floor != kStandardTimeNone) {
                ASSERT_GE(o.OutcomeTimes[p], floor) << p;
            }
            if (p == 0) continue;
            ASSERT_GE(o.OutcomeTimes[p], o.OutcomeTimes[p - 1]) << p;
            ASSERT_LE(o.OutcomeMargins[p], 19u);
        }
        ASSERT_EQ(o.OutcomeMargins[0], 0u);
        if (floor != kStandardTimeNone) {
            ASSERT_LE(o.OutcomeTimes[n - 1], floor + 255);
            drawnIn += o.OutcomeTimes[n - 1] == floor + 255;
        }
        // Where nothing was drawn in, the margins fit the published gaps.
        if (floor == kStandardTimeNone || o.OutcomeTimes[n - 1] < floor + 255) {
            for (uint32_t p = 1; p < n; ++p) {
                ASSERT_TRUE(MarginFits(o.OutcomeMargins[p], o.OutcomeTimes[p] - o.OutcomeTimes[p - 1])) << p;
            }
        }
        ASSERT_EQ(o.OutcomePaceClass, race.watched ? e.PaceClass : kPaceClassUnjudged);
        if (race.watched) {
            ASSERT_LE(o.OutcomePaceClass, 8u);
        }
        ASSERT_EQ(o.RecordFlags, 0);
    }
    std::printf("%u races, %u run in full: %u slow and %u good starts, %u pulled hard, %u dropped back, %u level at the line, %u tails drawn in\n",
                kRaces, full, slowStarts, goodStarts, pulls, drops, deadHeats, drawnIn);
    // The rare events do happen.
    EXPECT_GT(slowStarts, 0u);
    EXPECT_GT(goodStarts, 0u);
    EXPECT_GT(pulls, 0u);
    EXPECT_GT(drops, 0u);
}

}  // namespace
