// The custom race: courses by area and index and back, the choice kept to what the course
// offers, the defaults, the going and weather draws, and the race set up from the entrants
// (gates, seed, a race that later draws do not change).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "database/race_calendar.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "race_hall/custom_race.h"
#include "race_hall/hall_entrants.h"
#include "race_hall_fixture.h"

namespace {

TEST(HallCourses, IdsAreasAndIndexesMapBothWays)
{
    struct Case {
        uint32_t id, area, index;
    } const cases[] = {{0, 0, 0},  {9, 0, 9},  {10, 2, 0},  {28, 2, 18}, {29, 4, 1},  {30, 3, 0},
                       {48, 3, 18}, {49, 4, 2}, {50, 4, 0}, {51, 1, 0},  {66, 1, 15}};
    for (const Case& c : cases) {
        uint32_t area = 99, index = 99;
        ASSERT_TRUE(HallAreaIndexOfCourse(c.id, &area, &index)) << c.id;
        EXPECT_EQ(area, c.area) << c.id;
        EXPECT_EQ(index, c.index) << c.id;
        EXPECT_EQ(GetHallCourseId(c.area, c.index), c.id);
    }
    uint32_t area, index;
    EXPECT_FALSE(HallAreaIndexOfCourse(67, &area, &index));
    std::set<uint32_t> seen;
    for (uint32_t a = 0; a < kHallAreas; ++a)
        for (uint32_t i = 0; i < kHallAreaCourses[a]; ++i) {
            EXPECT_TRUE(IsHallAreaIndexValid(a, i));
            seen.insert(GetHallCourseId(a, i));
        }
    EXPECT_EQ(seen.size(), 67u);
    EXPECT_EQ(*seen.rbegin(), 66u);
    EXPECT_EQ(GetHallCourseId(5, 0), kHallCourseNone);
    EXPECT_EQ(GetHallCourseId(0, 19), kHallCourseNone);
    EXPECT_EQ(GetHallCourseId(4, 3), kHallCourseNone);
    EXPECT_FALSE(IsHallAreaIndexValid(0, 10));
    // Every course has its own button picture.
    std::set<int32_t> images;
    for (uint32_t id = 0; id < 67; ++id) images.insert(GetHallCourseImage(id));
    EXPECT_EQ(images.size(), 67u);
    EXPECT_EQ(images.count(kUnavailableCourseImage), 0u);
    EXPECT_EQ(GetHallCourseImage(67), kUnavailableCourseImage);
}

TEST(HallDraws, GoingAndWeatherFollowTheirOdds)
{
    RandomSeed(77);
    uint32_t goings[4] = {}, snow = 0;
    const uint32_t n = 4000;
    for (uint32_t i = 0; i < n; ++i) ++goings[DrawRandomGoing()];
    for (uint32_t i = 0; i < n; ++i) snow += DrawWeatherForGoing(3) == 4;
    EXPECT_NEAR(goings[0], n * 0.4, n * 0.05);
    EXPECT_NEAR(goings[1], n * 0.3, n * 0.05);
    EXPECT_NEAR(goings[2], n * 0.2, n * 0.05);
    EXPECT_NEAR(goings[3], n * 0.1, n * 0.04);
    EXPECT_NEAR(snow, n * 0.1, n * 0.04);
    for (uint32_t g = 0; g < 4; ++g)
        for (int i = 0; i < 50; ++i) EXPECT_LE(DrawWeatherForGoing(g), 4u);
    EXPECT_EQ(DrawWeatherForGoing(7), 0u);
}

class CustomRace : public HallWorldTest {
protected:
    void SetUp() override
    {
        HallWorldTest::SetUp();
        EmptyHallCourseCache();
        ResetCustomRaceChoice(choice);
        ClearHallEntrantList(list);
        ResetPlaceholderJockey();
    }
    void Enter(uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(AddHallEntrantFromHorse(list, 10 + 37 * i), 1);
    }
    CustomRaceChoice choice;
    HallEntrantList list;
};

TEST_F(CustomRace, DefaultsAreCourseFourOnTurfOverTwoThousandFourHundred)
{
    EXPECT_EQ(GetHallCourseId(choice.area, choice.courseIndex), 4u);
    EXPECT_EQ(choice.surface, 0u);
    EXPECT_EQ(kRaceDistances[choice.distanceIndex], 2400);
    EXPECT_EQ(choice.goingOption, kHallGoingRandom);
    EXPECT_STREQ(choice.raceName, "カスタムレース");
    ASSERT_TRUE(IsHallCourseDistanceAvailable(4, 0, 17));
    FixCourseChoice(choice);
    EXPECT_EQ(choice.distanceIndex, 17u);
}

TEST_F(CustomRace, TheChoiceStaysWithinWhatTheCourseOffers)
{
    // Index 15 of area 3, then area 0 of ten courses: index 0. From area 4's index 2 it stays.
    SelectHallArea(choice, 3);
    SelectHallCourse(choice, 15);
    EXPECT_EQ(choice.courseIndex, 15u);
    SelectHallArea(choice, 0);
    EXPECT_EQ(choice.courseIndex, 0u);
    SelectHallArea(choice, 4);
    SelectHallCourse(choice, 2);
    SelectHallArea(choice, 0);
    EXPECT_EQ(choice.courseIndex, 2u);
    // Values out of range are ignored; an area out of range resets everything.
    SelectHallArea(choice, 5);
    SelectHallCourse(choice, 19);
    SelectHallSurface(choice, 2);
    SelectHallDistance(choice, 28);
    EXPECT_EQ(choice.area, 0u);
    EXPECT_EQ(choice.courseIndex, 2u);
    choice.area = 9;
    FixCourseChoice(choice);
    EXPECT_EQ(choice.area, 0u);
    EXPECT_EQ(choice.courseIndex, 4u);

    // Over every course and surface: the choice ends on what the course offers, on the asked
    // surface whenever that has any start.
    uint32_t dirtless = 0;
    for (uint32_t id = 0; id < 67; ++id) {
        for (uint32_t surface = 0; surface < 2; ++surface) {
            ResetCustomRaceChoice(choice);
            choice.distanceIndex = 27;
            choice.surface = surface;
            SelectHallCourseById(choice, id);
            EXPECT_EQ(GetHallCourseId(choice.area, choice.courseIndex), id);
            const uint32_t first = FirstAvailableDistance(id, surface);
            if (first != kHallNoDistance) {
                EXPECT_EQ(choice.surface, surface) << id;
                EXPECT_TRUE(IsHallCourseDistanceAvailable(id, surface, choice.distanceIndex)) << id;
                // Within its area, a course without the distance moves it to its first.
                choice.distanceIndex = 27;
                SelectHallCourse(choice, choice.courseIndex);
                EXPECT_EQ(choice.distanceIndex, IsHallCourseDistanceAvailable(id, surface, 27) ? 27 : first) << id;
            } else {
                ++dirtless;
                EXPECT_EQ(choice.surface, 1 - surface) << id;
            }
        }
    }
    EXPECT_GT(dirtless, 0u);
}

// Entrants 2 and 5 ask for gates 0 and 7 of eight: the other six get 1..6 in a drawn order; a
// gate asked for at or past the field's size is drawn too.
TEST_F(CustomRace, RequestedGatesStandAndTheOthersAreShuffled)
{
    Enter(8);
    list.records[2].requestedGate = 0;
    list.records[5].requestedGate = 7;
    std::set<std::vector<uint8_t>> orders;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        RandomSeed(seed);
        SetupCustomRace(choice, list);
        EXPECT_EQ(list.records[2].assignedGate, 0);
        EXPECT_EQ(list.records[5].assignedGate, 7);
        std::vector<uint8_t> others;
        for (uint32_t i : {0u, 1u, 3u, 4u, 6u, 7u}) others.push_back(list.records[i].assignedGate);
        std::vector<uint8_t> sorted = others;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
        orders.insert(others);
        for (uint32_t i = 0; i < 8; ++i)
            EXPECT_STREQ(RunnerField::data.Cards[list.records[i].assignedGate].HorseName, list.records[i].card.HorseName);
    }
    EXPECT_GT(orders.size(), 3u);

    list.records[5].requestedGate = 12;
    list.records[6].flags |= kHallEntrantTicked;
    RemoveTickedHallEntrants(list);  // seven left; entrant 5 keeps its gate 12
    RandomSeed(3);
    SetupCustomRace(choice, list);
    std::set<uint8_t> gates;
    for (uint32_t i = 0; i < list.count; ++i) gates.insert(list.records[i].assignedGate);
    EXPECT_EQ(gates.size(), 7u);
    EXPECT_EQ(*gates.rbegin(), 6);
    EXPECT_EQ(list.records[5].requestedGate, 12);
}

// With every gate asked for and a fixed going nothing is drawn before the seed: it is the next
// draw's low 16 bits. The marker, the weights and the jockeys go to the runner slots.
TEST_F(CustomRace, SeedConditionsAndRunnerSlots)
{
    Enter(6);
    for (uint32_t i = 0; i < 6; ++i) list.records[i].requestedGate = uint8_t(5 - i);
    list.records[1].flags |= kHallEntrantMarked;
    list.records[3].carriedWeight = 61;
    SetGoingOption(choice, 2);
    SetHallRaceName(choice, "ダービートライアル記念杯");
    RandomSeed(2024);
    const uint32_t expected = uint32_t(RandomNext()) & 0xFFFF;
    RandomSeed(2024);
    SetupCustomRace(choice, list);
    const RaceConditions& c = RaceDescriptor::conditions;
    EXPECT_EQ(c.Seed, expected);
    EXPECT_EQ(c.Mode, kRaceModeHall);
    EXPECT_EQ(c.Track, 4);
    EXPECT_EQ(c.Distance, 2400);
    EXPECT_EQ(c.Going, 2);
    EXPECT_TRUE(c.Weather == 1 || c.Weather == 3);
    EXPECT_EQ(c.RaceIndex, 0xFFFF);
    EXPECT_EQ(std::string(c.Name), std::string(choice.raceName));
    EXPECT_LE(std::string(choice.raceName).size(), kHallRaceNameBytes);
    EXPECT_EQ(RunnerField::data.RunnerCount, 6);
    EXPECT_EQ(RunnerField::data.SpriteKinds[4], kSpritePlayer);
    EXPECT_EQ(RunnerField::data.SpriteKinds[3], kSpriteOther);
    EXPECT_EQ(RunnerField::data.CarriedWeights[2], 61);
    EXPECT_EQ(RunnerField::data.JockeyIds[0], kPlaceholderJockey);
}

// The engine seeds itself from the race seed: draws after the set-up leave the race as it was.
TEST_F(CustomRace, LaterDrawsDoNotChangeTheRace)
{
    Enter(9);
    uint64_t hashes[2];
    for (int extra = 0; extra < 2; ++extra) {
        RandomSeed(555);
        SetupCustomRace(choice, list);
        for (int i = 0; i < extra * 17; ++i) RandomNext();
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        hashes[extra] = HashRace();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
