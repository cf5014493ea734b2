// Ten years of the headless game from a new game, as `frlsimulate 10 --checks --money-floor 1`
// runs them: every checkpoint of the season, the months, the year ends and the live world holds,
// nothing waits for the player, and the save after each year change hashes as the committed
// golden keeps it (scripts/regenerate-goldens writes it from another run). The run is saved in its
// third year and goes on from the slot loaded as the title loads it, so the golden also holds that
// a loaded game plays on as the game it was. The player, who buys and sells nothing, loses money
// most years: the floor of 1 keeps the farm from bankruptcy, which past the rescue years ends the
// game in whichever year the world's luck brings the money to zero.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/save_slots.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"

namespace {

std::string TenYearLines(const std::vector<std::string>& lines)
{
    std::string all;
    for (size_t i = 0; i < lines.size() && i < 30; ++i) all += lines[i] + "\n";
    return all;
}

}  // namespace

TEST(TenYears, ASavedAndLoadedRunKeepsEveryCheckAndTheGoldenHashOfEachYear)
{
    SimulationOptions options;
    options.checks = true;
    options.moneyFloor = 1;
    options.years = 3;
    const SimulationResult first = Simulate(options);
    ASSERT_TRUE(first.ran);
    ASSERT_EQ(first.years.size(), 3u);
    // Saved in the first week of year 3; another game started over it, and the slot loaded.
    ASSERT_EQ(SaveGame(0), 1);
    ASSERT_EQ(StartNewGameAsFixedPlayer(), 1);
    options.slot = 0;
    options.years = 7;
    SimulationResult rest = Simulate(options);
    ResetFramework();
    ASSERT_TRUE(rest.ran);

    const SimulationResult* const runs[] = {&first, &rest};
    for (const SimulationResult* r : runs) {
        EXPECT_TRUE(r->failures.empty()) << r->failures.size() << " failures:\n" << TenYearLines(r->failures);
        EXPECT_TRUE(r->screens.empty()) << TenYearLines(r->screens);
    }
    // The years' report, for a reader of the test's output.
    SimulationResult whole = rest;
    whole.years.insert(whole.years.begin(), first.years.begin(), first.years.end());
    for (const YearReport& y : whole.years) std::fputs(DescribeYear(y).c_str(), stdout);
    std::fputs(DescribeTableTrends(whole.years).c_str(), stdout);
    ASSERT_EQ(whole.years.size(), 10u);
    EXPECT_EQ(whole.year, 10u);

    std::ifstream in(FURLONGA_GAME_GOLDENS "/ten_years.txt", std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(DescribeSimulation(whole), golden.str()) << "a rule of the world changed: scripts/regenerate-goldens writes the golden anew";
}
