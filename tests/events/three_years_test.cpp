// Three years of the headless game from a new game (the longest runs are the world's own tests): the young-horse rankings fill the work area in
// July and December of every year after the first with every young horse of their kind that a
// sale consignment holds, by value, the rivals' lists are made again each January, and nothing
// asks the player once the opening weeks are over: the race days' events stay silent.
#include <gtest/gtest.h>

#include <vector>

#include "database/calendar.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

struct YearWatch {
    uint32_t julyRankings = 0, decemberRankings = 0, rankingsRight = 0;
    uint32_t januaries = 0, listsAsOfJanuary = 0;
};

// The work area holds the consigned young horses of the query, most valuable first.
bool RankedRight(uint32_t flags)
{
    static uint16_t foals[2401];
    const uint32_t n = ListFoals(flags, foals);
    uint32_t consigned = 0;
    for (uint32_t i = 0; i < n; ++i) consigned += IsSaleConsignmentOwner(GetFoalOwner(foals[i])) ? 1 : 0;
    const EventManager& m = g_EventManager;
    if (m.RankCount != consigned) return false;
    for (uint32_t i = 0; i < m.RankCount; ++i) {
        if (!IsSaleConsignmentOwner(GetFoalOwner(m.RankIds[i])) || m.RankValues[i] != GetFoalValue(m.RankIds[i])) return false;
        if (i > 0 && m.RankValues[i] > m.RankValues[i - 1]) return false;
    }
    return true;
}

}  // namespace

TEST(MainEventsYears, ThreeYearsOfRankingsAndRivalLists)
{
    YearWatch watch;
    SimulationOptions options;
    options.years = 3;
    options.afterPhase = [&watch](TurnPhase phase) {
        if (phase != kPhaseWeeklyTurn) return;
        const EventManager& m = g_EventManager;
        if (GetGameYearCounter() > 0 && IsToday(PlayerDate{7, 3})) {
            ++watch.julyRankings;
            watch.rankingsRight += RankedRight(1u << 31 | 1u << 26) ? 1 : 0;
        }
        if (GetGameYearCounter() > 0 && IsToday(PlayerDate{12, 1})) {
            ++watch.decemberRankings;
            watch.rankingsRight += RankedRight(1u << 30 | 1u << 29 | 1u << 25) ? 1 : 0;
        }
        if (!IsToday(PlayerDate{1, 1})) return;
        ++watch.januaries;
        bool same = true;
        for (uint32_t i = 0; i < kRivalPlayers; ++i) {
            const uint32_t owner = kFirstRivalPlayer + i;
            const uint32_t listed =
                IsOwnerSlotUsed(owner) ? ListRaceHorsesOfOwner(1u << 31 | 1u << 29 | 1u << 28, owner, nullptr) : 0;
            same = same && m.RivalHorseCounts[i] == (listed < kRivalListLength ? listed : kRivalListLength);
        }
        watch.listsAsOfJanuary += same ? 1 : 0;
    };
    const SimulationResult r = Simulate(options);
    // The race days in automatic advance: no talk before a race, the first win used up after its
    // race without a word, no proposal.
    bool raceCardRan = false;
    for (int32_t slot = 0; slot < 10; ++slot) raceCardRan = raceCardRan || g_EventManager.IsEventDone(3, slot);
    const bool firstWinUsedUp = GetOwnerWins(kPlayerOwner) == 0 || g_EventManager.IsEventDone(5, 22);
    const uint32_t partner = GetLastOfferOwner();
    ResetFramework();
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.year, 3u);
    EXPECT_EQ(watch.julyRankings, 2u);
    EXPECT_EQ(watch.decemberRankings, 2u);
    EXPECT_EQ(watch.rankingsRight, 4u);
    EXPECT_EQ(watch.januaries, 4u);
    EXPECT_EQ(watch.listsAsOfJanuary, watch.januaries);
    EXPECT_TRUE(r.screens.empty()) << r.screens.front();
    EXPECT_FALSE(raceCardRan);
    EXPECT_TRUE(firstWinUsedUp);
    EXPECT_EQ(partner, 239u);
}
