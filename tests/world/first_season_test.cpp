// The first season of the built world, run headless for a year: every held race runs with a
// field but for the gaps the season's rules leave (each named with its reason), no racing horse
// waits more than twelve weeks for a plan, the season breaks some of the records its past set,
// and December's training sale has its lots from the world's own crop abroad; and the same check
// naming the races of a world whose unraced horses lost their debut plans.
#include <gtest/gtest.h>

#include <string>

#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "support/first_season.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

class FirstSeason : public ::testing::Test {
protected:
    void TearDown() override { ResetFramework(); }

    // A year's run watched; the unfilled races of its year.
    std::vector<UnfilledRace> Run(SeasonWatch& watch, const std::function<void()>& atStart = nullptr)
    {
        SimulationOptions options;
        options.afterPhase = [&watch](TurnPhase phase) { watch.AfterPhase(phase); };
        options.atStart = atStart;
        result = Simulate(options);
        EXPECT_TRUE(result.ran);
        EXPECT_EQ(result.year, 1u);
        return ListUnfilledRaces(1);
    }
    SimulationResult result;
};

// The gaps a season's rules leave are few.
constexpr size_t kMostGaps = 30;

}  // namespace

TEST_F(FirstSeason, EveryRaceRunsButTheNamedGapsAndNoHorseWaitsLongForAPlan)
{
    SeasonWatch watch;
    const std::vector<UnfilledRace> unfilled = Run(watch);
    for (const UnfilledRace& race : UnexplainedGaps(unfilled)) ADD_FAILURE() << race.Text() << " ran without a field";
    EXPECT_LE(unfilled.size(), kMostGaps);
    for (const std::string& wait : watch.LongWaits(12)) ADD_FAILURE() << wait;
    // The past's records are the engine's: a season breaks a few course records.
    EXPECT_GT(watch.courseRecords, 0u);
    // The crop abroad waited unowned for December: the training sale of week 50 consigned its
    // hundred lots (25 of each group), as every later year's does.
    ASSERT_EQ(result.years.size(), 1u);
    EXPECT_GE(result.years[0].figures.trainingLots, 90u);
    EXPECT_GT(result.years[0].figures.augustLots, 0u);
    std::printf("%zu gaps; %u course and %u national records broken\n", unfilled.size(), watch.courseRecords, watch.nationalRecords);
}

TEST_F(FirstSeason, TheChecksNameTheRacesAndHorsesOfAWorldWithoutItsPlans)
{
    // The four-year-olds the debut pass placed last autumn without their plans: their newcomer
    // races of weeks 0..5 run without a field. The eight-year-olds without theirs: they never
    // choose one and wait all season. Records at the standard times: none falls.
    SeasonWatch watch;
    const std::vector<UnfilledRace> unfilled = Run(watch, [] {
        for (uint32_t h = 0; h < kRaceHorseNone; ++h)
            if (!IsRaceHorseSlotFree(h) && ((GetRaceHorseAge(h) == 4 && GetRaceHorseFinishCounts(h) == 0) || GetRaceHorseAge(h) == 8))
                ClearRaceHorseNextRace(h);
        RecountRaceDeclaredCounts();
        for (uint32_t e = 0; e < kRecordEntries; ++e)
            if (GetJapanRecordTime(e) != 0xFFFF) WriteField(g_JapanRecordData.Data() + e * kRecordSize, kRecordTimeOffset, 0);
    });
    bool named = false;
    for (const UnfilledRace& race : UnexplainedGaps(unfilled)) named = named || (race.raceClass == 0 && race.week <= 5);
    EXPECT_TRUE(named);
    EXPECT_FALSE(watch.LongWaits(12).empty());
    EXPECT_EQ(watch.courseRecords, 0u);
}
