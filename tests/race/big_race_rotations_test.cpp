// The big-race rotations: rows of every category read for horses of each condition, with their
// chances drawn in order and the least-declared picks; the refusals of a named race and the room
// score that send the horse to its fallback; and the rows that run another category's strategy
// with the horse's own category.
#include <gtest/gtest.h>

#include <functional>

#include "choice_fixture.h"
#include "race/big_race_rotations.h"
#include "race/next_race.h"
#include "race/race_choice_strategies.h"

namespace {

using Rotations = ChoiceTest;

struct RowCase {
    uint32_t category;
    uint16_t key;
    uint32_t trainer, place;
    std::vector<std::pair<uint32_t, bool>> draws;
    uint16_t race;
    uint32_t sex = 0, surface = 0, region = 0;
    bool foreignBred = false;
};

TEST_F(Rotations, TheRowsNameTheirRacesByTheHorseAndTheDraws)
{
    const RowCase cases[] = {
        {0, 580, 0, 0, {}, 0x5A60},
        {0, 735, 2, 0, {}, 0x4E60},
        {0, 580, 3, 0, {}, 0x4E60},
        {0, 580, 1, 0, {{25, true}}, 0x5A60},
        {0, 580, 1, 0, {{25, false}}, 0x4E60},
        {0, 714, 3, 17, {}, 0x5A60},
        {0, 762, 0, 5, {{50, true}}, 0x6A70},
        {0, 762, 0, 5, {{50, false}}, 0x7E60},
        {0, 762, 0, 4, {}, 0x9268},
        {0, 762, 1, 7, {}, 0x9268},
        {0, 1043, 0, 5, {}, 0xCA50},
        {0, 1043, 0, 5, {}, 0xCA68, 1},
        {0, 1043, 2, 0, {}, 0x1E60, 0, 1},
        {0, 1043, 1, 0, {{50, true}}, 0x1E60, 0, 1},
        {0, 1043, 1, 0, {{50, false}}, 0x2268, 0, 1},
        {0, 1043, 2, 0, {}, 0x1668, 0, 0},
        {0, 1108, 1, 9, {{25, false}}, 0xAE48},
        {1, 940, 0, 3, {}, 0xBA68, 0, 0, 0, true},
        {1, 940, 0, 2, {}, 0xBE60, 0, 0, 0, true},
        {1, 940, 0, 3, {}, 0xB668, 1},
        {1, 940, 0, 3, {}, 0xAE60, 0},
        {1, 940, 0, 2, {}, 0xAE60, 1},
        {1, 1043, 2, 5, {}, 0x1E60, 0, 1},
        {1, 1043, 2, 5, {}, 0xCE60, 0, 0},
        {1, 1043, 0, 3, {}, 0xCA68, 1},
        {1, 1043, 0, 3, {{25, true}}, 0x0E60, 0},
        {1, 1043, 0, 3, {{25, false}}, 0x2260, 0},
        {2, 611, 3, 0, {}, 0x4668},
        {2, 611, 1, 0, {{50, false}}, 0x5A60, 0, 0, 0, true},
        {2, 1123, 0, 5, {{50, true}}, 0x0E60},
        {2, 1123, 0, 4, {}, 0x3260},
        {3, 735, 1, 4, {}, 0x5A60},
        {3, 735, 1, 5, {{75, true}}, 0x4FD8},
        {3, 735, 1, 5, {{75, false}}, 0x57D8},
        {3, 649, 2, 4, {{50, false}, {50, true}}, 0x9FD8},
        {4, 1241, 0, 2, {}, 0xCFD8},
        {4, 1241, 0, 3, {{50, true}}, 0x0E68},
        {4, 1590, 3, 0, {}, 0x43D8},
        {5, 751, 2, 3, {}, 0x6668},
        {5, 751, 0, 5, {{50, true}}, 0x6A60},
        {5, 751, 2, 2, {}, 0x9A68},
        {5, 1095, 0, 0, {{25, true}}, 0x1660, 0, 0, 0},
        {5, 1095, 0, 0, {{25, false}, {40, true}}, 0x2E48, 0, 0, 1},
        {5, 1095, 0, 0, {{25, false}, {40, false}}, 0x2660, 0, 0, 1},
        {5, 1095, 0, 0, {}, kRaceCodeNone, 0, 0, 2},
        {5, 1119, 0, 2, {{25, false}, {60, false}}, 0x2E48, 0, 0, 1},
        {6, 975, 2, 0, {}, 0xBE60, 1},
        {6, 975, 1, 7, {}, 0xB668, 1},
        {6, 490, 0, 4, {{25, true}}, 0x3A68, 1},
        {6, 490, 0, 5, {}, 0x2A68, 1},
        {6, 1082, 0, 0, {{25, false}, {60, false}}, 0x2A00, 1, 0, 0},
        {6, 1082, 0, 0, {{25, true}}, 0x1608, 1, 0, 1},
        {0, 1123, 0, 0, {}, kRaceCodeNone},  // a race without a row in the category
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " after " << c.key << ", t" << c.trainer << " p"
                                        << c.place);
        Runner(kHorse, {.sex = c.sex, .surface = c.surface});
        LoadChoiceHorse(kHorse, 0);
        RaceChoiceContext& h = g_RaceChoice;
        h.category = c.category;
        h.lastRaceId = c.key;
        h.trainerType = c.trainer;
        h.lastPlace = c.place;
        h.trainerRegion = c.region;
        h.isForeignBred = c.foreignBred;
        // Of the races a row may pick the least declared of, the one expected has fewest.
        for (uint16_t code : GetRotationTargets(c.category, c.key)) SetRaceDeclaredCount(code, code == c.race ? 0 : 2);
        const uint32_t seed = SeedFor(c.draws);
        EXPECT_EQ(FollowBigRaceRotation(), c.race);
        EXPECT_EQ(DrawsSince(seed), c.draws.size());
    }
}

// A calendar for the rows after RaceId 580 (week 10) and 1076 (week 2) of category 0: its races
// 0x4E60 (week 19), 0x5A60 (week 22), 0x1668 (week 5) and 0x2268 (week 8).
class RotationCalendar : public ChoiceTest {
protected:
    void SetUp() override
    {
        ChoiceTest::SetUp();
        key = Race(580, {.week = 10, .day = 1, .raceClass = 10});
        early = Race(1076, {.week = 2, .raceClass = 10});
        EXPECT_EQ(Race(220, {.week = 19, .day = 1, .raceClass = 10}), 0x4E60);
        EXPECT_EQ(Race(221, {.week = 22, .day = 1, .raceClass = 10}), 0x5A60);
        EXPECT_EQ(Race(222, {.kind = kRaceKindKansai, .week = 5, .day = 1, .raceClass = 10}), 0x1668);
        EXPECT_EQ(Race(223, {.kind = kRaceKindKansai, .week = 8, .day = 1, .raceClass = 10}), 0x2268);
        Reload();
        At(11);
    }
    // A turf miler of 5 (category 0), after 580 won at the age.
    void Miler(uint32_t trainer, uint32_t age = 5, uint32_t ranAt = 5)
    {
        // Past five the earnings count half.
        Runner(kHorse, {.age = age, .earnings = age > 5 ? 15000u : 7500u, .distanceCode = 1, .spread = 0, .trainer = trainer});
        LastRan(kHorse, key, ranAt, 0);
    }
    uint16_t key = 0, early = 0;
};

TEST_F(RotationCalendar, TheRotationsRaceWhenItHasRoom)
{
    Miler(0);
    const uint16_t race = ChooseDomesticNextRace(kHorse, 0);
    EXPECT_EQ(g_RaceChoice.category, 0u);
    EXPECT_EQ(race, MakeRaceCode(5, 2, 1, kRaceKindKanto, 9, 5)) << "0x5A60 at 5";
    EXPECT_EQ(g_RaceChoice.yieldedStep, 0u) << "no fallback step";
    Miler(2);
    EXPECT_EQ(Canon(ChooseDomesticNextRace(kHorse, 0)), 0x4E60);
    // The least declared of two.
    At(3);
    Runner(kHorse, {.earnings = 7500, .distanceCode = 1, .spread = 0, .trainer = 0});
    LastRan(kHorse, early, 5, 0);
    SetRaceDeclaredCount(0x1668, 3);
    SetRaceDeclaredCount(0x2268, 1);
    uint32_t seed = SeedFor({});
    EXPECT_EQ(Canon(ChooseDomesticNextRace(kHorse, 0)), 0x2268);
    EXPECT_EQ(DrawsSince(seed), 0u);
    SetRaceDeclaredCount(0x1668, 1);
    for (uint16_t pick : {0x1668, 0x2268}) {
        for (seed = 1;; ++seed) {
            RandomSeed(seed);
            if (RandomBelow(2) == (pick == 0x2268)) break;
        }
        RandomSeed(seed);
        EXPECT_EQ(Canon(ChooseDomesticNextRace(kHorse, 0)), pick);
        EXPECT_EQ(DrawsSince(seed), 1u);
    }
}

TEST_F(RotationCalendar, ARefusedOrFullRaceSendsTheHorseToItsFallback)
{
    // The fallback of category 0 finds 0x4E60 in the tail of its window (step 3).
    struct Case {
        const char* what;
        std::function<void()> setUp;
        uint16_t race;
        uint32_t step;
    };
    const Case cases[] = {
        {"the rotation's race", [this] { Miler(0); }, 0x5A60, 0},
        {"full", [this] {
             Miler(0);
             SetRaceDeclaredCount(0x5A60, 25);
         }, 0x4E60, 3},
        {"25 weeks after the last race", [this] { Miler(0, 5, 4); }, 0x4E60, 3},
        {"out of form", [this] {
             Miler(0);
             SetRaceHorseConditionTrend(kHorse, 0);
             SetRaceHorseCondition(kHorse, 74);
         }, 0x4E60, 3},
        {"this week (the tail finds next year's first GI)", [this] {
             At(22);
             Miler(0);
         }, early, 3},
        {"next year past the eighth", [this] {
             At(23);
             Miler(0, 8, 8);
         }, kRaceCodeNone, 0},
        {"not open to the horse", [this] {
             calendar.races.Set(221, kRaceAgeCondition, 0);
             Reload();
             Miler(0);
         }, 0x4E60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const uint16_t race = ChooseDomesticNextRace(kHorse, 0);
        EXPECT_EQ(Canon(race), c.race);
        EXPECT_EQ(g_RaceChoice.yieldedStep, c.step);
        At(11);
        ClearRaceDeclaredCounts();
    }
    // Asked for an early race, the horse skips its rotation.
    Miler(0);
    EXPECT_EQ(Canon(ChooseDomesticNextRace(kHorse, 1)), 0x4E60);
    EXPECT_EQ(g_RaceChoice.yieldedStep, 3u);
}

TEST_F(Rotations, ARowCallingAStrategyKeepsTheHorsesCategory)
{
    // Category 5's row after 1009 (week 41): a poor run of a type-0 trainer's colt runs the
    // strategy of category 7, with the category staying 5: no strict flag from its first-hit
    // search and no regional race.
    const uint16_t key = Race(1009, {.week = 41, .day = 1, .raceClass = 10, .ageCondition = 1});
    Race(200, {.kind = kRaceKindRegional, .week = 45, .number = 0, .raceClass = 8});
    const uint16_t tail = Race(201, {.week = 50, .raceClass = 8});
    Reload();
    At(41);
    Runner(kHorse, {.age = 4, .earnings = 3000, .trainer = 0});
    LastRan(kHorse, key, 4, 5);
    const uint16_t race = ChooseDomesticNextRace(kHorse, 0);
    EXPECT_EQ(g_RaceChoice.category, 5u);
    EXPECT_EQ(Canon(race), tail);
    EXPECT_EQ(g_RaceChoice.yieldedStep, 6u) << "the tail step of category 7's strategy";
    EXPECT_FALSE(g_RaceChoice.strict);
    // A category-7 horse with the same races takes the regional one.
    Runner(kHorse, {.earnings = 10000, .trainer = 0});  // 5000 as it counts after week 27
    LastRan(kHorse, key, 5, 5);
    SeedFor({{50, false}});
    EXPECT_EQ(GetRaceCodeKind(ChooseDomesticNextRace(kHorse, 0)), uint32_t(kRaceKindRegional));
    EXPECT_EQ(g_RaceChoice.category, 7u);
}

TEST_F(Rotations, EveryRowReadsAndNamesOnlyRacesOfTheCalendarsShape)
{
    EXPECT_TRUE(FindBadRotationRows().empty());
    uint32_t rows = 0;
    for (uint32_t category = 0; category <= 6; ++category)
        for (uint16_t key : GetRotationKeys(category)) {
            ++rows;
            for (uint16_t code : GetRotationTargets(category, key)) EXPECT_TRUE(IsRaceCodeValid(code)) << code;
        }
    EXPECT_EQ(rows, 121u);
    EXPECT_TRUE(GetRotationKeys(7).empty());
}

}  // namespace
