// The race plan built from fixture calendars as the start-up builds it: each graded race in the
// list of its grade and region, in calendar order; open races left out; a list's surplus left
// out instead of spilling into the next list; empty positions and position 678 none.
#include <gtest/gtest.h>

#include <vector>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "support/race_calendar_fixture.h"

namespace {

class RacePlan : public RaceCalendarTest {
protected:
    std::vector<uint16_t> PlanCodes(uint32_t first, uint32_t count)
    {
        std::vector<uint16_t> codes;
        for (uint32_t p = first; p < first + count; ++p) codes.push_back(GetRacePlanCode(p));
        return codes;
    }
};

TEST_F(RacePlan, EachListKeepsCalendarOrder)
{
    // Domestic GIIIs added out of order: week, then kind 0 before 1 before 2, Saturday before
    // Sunday, the lower number first.
    const uint16_t kind1 = AddRace(100, kRaceKindKansai, 5, 0, 9, 8);
    const uint16_t sunday = AddRace(101, kRaceKindKanto, 5, 1, 9, 8);
    const uint16_t saturday9 = AddRace(102, kRaceKindKanto, 5, 0, 9, 8);
    const uint16_t earlier = AddRace(103, kRaceKindLocal, 2, 1, 3, 8);
    const uint16_t saturday8 = AddRace(104, kRaceKindKanto, 5, 0, 8, 8);
    const uint16_t local = AddRace(105, kRaceKindLocal, 5, 0, 0, 8);
    Load();
    EXPECT_EQ(PlanCodes(400, 7), (std::vector<uint16_t>{earlier, saturday8, saturday9, sunday, kind1, local, 0xFFFF}));
    // The graded list the writer made agrees with the plan position by position.
    for (uint32_t p = 400; p < 406; ++p) EXPECT_EQ(GetGradedRaceId(p), RaceCodeToIndex(GetRacePlanCode(p)));
}

TEST_F(RacePlan, EachRaceTakesTheListOfItsGradeAndRegion)
{
    struct Race {
        uint32_t id, kind, week, day, number, raceClass, position;
    } races[] = {
        {1, kRaceKindKanto, 10, 1, 9, 10, 0},        {2, kRaceKindAmerican, 10, 0, 0, 10, 21},
        {3, kRaceKindEuropean, 10, 0, 0, 10, 117},   {4, kRaceKindRegional, 10, 0, 0, 10, 183},
        {5, kRaceKindKansai, 10, 1, 9, 9, 189},      {6, kRaceKindAmerican, 10, 0, 1, 9, 220},
        {7, kRaceKindEuropean, 10, 0, 1, 9, 342},    {8, kRaceKindRegional, 11, 0, 0, 9, 392},
        {9, kRaceKindLocal, 10, 1, 9, 8, 400},       {10, kRaceKindAmerican, 10, 0, 2, 8, 465},
        {11, kRaceKindEuropean, 10, 0, 2, 8, 579},   {12, kRaceKindRegional, 12, 0, 0, 8, 653},
    };
    std::vector<uint16_t> codes;
    for (const Race& r : races) codes.push_back(AddRace(r.id, r.kind, r.week, r.day, r.number, r.raceClass));
    // Open and lower races are never stored.
    AddRace(20, kRaceKindKanto, 10, 1, 8, 7);
    AddRace(21, kRaceKindAmerican, 10, 0, 3, 7);
    AddRace(22, kRaceKindRegional, 13, 0, 0, 2);
    Load();
    std::vector<uint16_t> expected(kRacePlanSize, 0xFFFF), plan = PlanCodes(0, kRacePlanSize);
    for (size_t k = 0; k < std::size(races); ++k) expected[races[k].position] = codes[k];
    EXPECT_EQ(plan, expected);
    EXPECT_EQ(GetRacePlanCode(678), 0xFFFF);
    EXPECT_EQ(GetRacePlanCode(679), 0xFFFF);
}

TEST_F(RacePlan, ASurplusRaceIsLeftOutAndNeverSpills)
{
    // 22 domestic GIs for 21 positions, and an American GI after them.
    std::vector<uint16_t> codes;
    for (uint32_t k = 0; k < 22; ++k) codes.push_back(AddRace(100 + k, kRaceKindKanto, k, 1, 9, 10));
    const uint16_t american = AddRace(200, kRaceKindAmerican, 30, 0, 0, 10);
    // The writer refuses such a calendar; the game's plan must still survive one.
    EXPECT_THROW(calendar.ListGradedRacesInPlanOrder(kRaceCount - 1), world::GenerationError);
    for (uint32_t p = 0; p < kGradedRaceCount; ++p) calendar.SetGradedRace(p, kRaceCount - 1);
    PutCalendarFile(calendar.Write());
    AllocRaceTables();
    codes.pop_back();
    EXPECT_EQ(PlanCodes(0, 21), codes);
    EXPECT_EQ(GetRacePlanCode(21), american);
    EXPECT_EQ(GetRacePlanCode(22), 0xFFFF);
    EXPECT_EQ(GetRacePlanCode(188), 0xFFFF);
}

}  // namespace
