// The race queries on fixture calendars: the year's races in calendar order with their kind
// and main-race filters, the predicate and the best pick, and the plan's categories.
#include "database/list_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/random.h"
#include "support/race_calendar_fixture.h"

namespace {

class RaceQueries : public RaceCalendarTest {
protected:
    // Codes in the order the year's query gives them.
    std::vector<uint16_t> year;

    void SetUp() override
    {
        RaceCalendarTest::SetUp();
        year = {
            AddRace(1, kRaceKindEuropean, 2, 0, 3, 8),
            AddRace(2, kRaceKindKanto, 3, 0, 5, 8),
            AddRace(3, kRaceKindKanto, 3, 0, 9, 10),
            AddRace(4, kRaceKindKanto, 3, 1, 2, 7),
            AddRace(5, kRaceKindKansai, 3, 0, 0, 1),
            AddRace(6, kRaceKindKansai, 3, 1, 9, 9),
            AddRace(7, kRaceKindLocal, 3, 0, 0, 1),
            AddRace(8, kRaceKindLocal, 3, 1, 9, 8),
            AddRace(9, kRaceKindAmerican, 3, 0, 1, 10),
            AddRace(10, kRaceKindAmerican, 3, 0, 9, 9),
            AddRace(11, kRaceKindEuropean, 3, 0, 0, 8),
            AddRace(12, kRaceKindRegional, 3, 0, 0, 10),
            AddRace(13, kRaceKindKanto, 51, 1, 10, 2),
        };
        Load();
    }

    using RaceQuery = uint32_t (*)(uint32_t, QueryPredicate, uint16_t*);
    // The query's list, after checking its end and that it counts the same without a list.
    std::vector<uint16_t> Run(RaceQuery query, uint32_t flags, QueryPredicate predicate = nullptr)
    {
        std::vector<uint16_t> list(kYearRaceSlots + 1, 0x1234);
        const uint32_t count = query(flags, predicate, list.data());
        EXPECT_EQ(list[count], 0xFFFF);
        EXPECT_EQ(query(flags, predicate, nullptr), count);
        return std::vector<uint16_t>(list.begin(), list.begin() + count);
    }
    std::vector<uint16_t> Query(uint32_t flags, QueryPredicate predicate = nullptr)
    {
        return Run(QueryRaces, flags, predicate);
    }
    std::vector<uint16_t> Plan(uint32_t flags) { return Run(QueryPlanRaces, flags); }
    std::vector<uint16_t> Codes(std::initializer_list<uint32_t> ids)
    {
        std::vector<uint16_t> codes;
        for (uint32_t id : ids) codes.push_back(year[id - 1]);
        return codes;
    }
};

TEST_F(RaceQueries, TheYearsRacesComeInCalendarOrder)
{
    EXPECT_EQ(Query(0), year);
    EXPECT_EQ(ListRaces(0, nullptr), year.size());
}

TEST_F(RaceQueries, KindBitsSelectKindsAndBit31OnlyCentralMainRaces)
{
    struct Case {
        uint32_t flags;
        std::vector<uint16_t> codes;
    } cases[] = {
        {1u << 30, Codes({2, 3, 4, 13})},
        {1u << 25, Codes({12})},
        {(1u << 28) | (1u << 27), Codes({7, 8, 9, 10})},
        {1u << 26, Codes({1, 11})},
        // Number 9 of the three meetings only; the American number 9 is no main race.
        {1u << 31, Codes({3, 6, 8})},
        {(1u << 31) | (1u << 29) | (1u << 27), Codes({6})},
        {0x7E000000, year},
    };
    for (const Case& c : cases) EXPECT_EQ(Query(c.flags), c.codes) << std::hex << c.flags;
}

TEST_F(RaceQueries, ThePredicateFiltersAndScoresAndTheBestIsPicked)
{
    // Graded races only, scored by class: the GIs tie and a coin flip decides.
    auto byClass = [](uint32_t code) -> uint32_t {
        const uint32_t c = GetRaceClass(RaceCodeToIndex(uint16_t(code)));
        return c >= 8 ? c : 0;
    };
    EXPECT_EQ(Query(0, byClass), Codes({1, 2, 3, 6, 8, 9, 10, 11, 12}));
    std::vector<uint16_t> picked;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        RandomSeed(seed);
        QueryRaces(kQueryPickBest, byClass, nullptr);
        picked.push_back(g_QueryBest[kQueryRaces]);
        EXPECT_TRUE(picked.back() == year[2] || picked.back() == year[8] || picked.back() == year[11]);
    }
    EXPECT_NE(std::count(picked.begin(), picked.end(), picked.front()), std::ptrdiff_t(picked.size()));

    // Without a predicate every race ties at 0: the best is still one of them, never none.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        RandomSeed(seed);
        QueryRaces(kQueryPickBest | (1u << 25) | (1u << 26), nullptr, nullptr);
        const uint16_t best = g_QueryBest[kQueryRaces];
        EXPECT_TRUE(best == year[0] || best == year[10] || best == year[11]) << seed;
    }
    // Without bit 0 nothing is picked; an empty result writes only the end.
    QueryRaces(0, nullptr, nullptr);
    EXPECT_EQ(g_QueryBest[kQueryRaces], 0xFFFF);
    EXPECT_TRUE(Query(kQueryPickBest, [](uint32_t) -> uint32_t { return 0; }).empty());
    EXPECT_EQ(g_QueryBest[kQueryRaces], 0xFFFF);
}

TEST_F(RaceQueries, PlanListsAreTakenWhenBothTheirBitsAreSet)
{
    struct Case {
        uint32_t flags;
        std::vector<uint16_t> codes;
    } cases[] = {
        // GI: domestic 3, American 9, regional 12; GII: domestic 6, American 10; GIII: 2, 8, 1, 11.
        {0, Codes({3, 9, 12, 6, 10, 2, 8, 1, 11})},
        {1u << 31, {}},
        {1u << 27, {}},
        {(1u << 31) | (1u << 27), Codes({3})},
        {(1u << 31) | (1u << 25), Codes({2, 8})},
        {(1u << 30) | (1u << 28) | (1u << 27), Codes({9, 12})},
        {(1u << 29) | (1u << 27) | (1u << 26) | (1u << 25), Codes({1, 11})},
        {0xFE000000, Codes({3, 9, 12, 6, 10, 2, 8, 1, 11})},
        {kQueryPickBest, Codes({3, 9, 12, 6, 10, 2, 8, 1, 11})},
    };
    for (const Case& c : cases) EXPECT_EQ(Plan(c.flags), c.codes) << std::hex << c.flags;
}

}  // namespace
