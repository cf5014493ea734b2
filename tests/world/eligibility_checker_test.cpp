// The built world's horses and races through the game's eligibility rules: the trials and their
// targets, the qualifying trials and the races foreign runners are invited to, and races for the
// generated horses all through a new game's year, with the thinnest race of each week printed;
// each check trusted because it fails on the world with its fault planted. Then a few of the
// player's horses planned through the year on the built world.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/race_results.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "game/jockey_booking.h"
#include "support/checker_faults.h"
#include "support/framework_fixture.h"
#include "support/world_persons.h"
#include "world/eligibility_checks.h"

namespace {

class EligibilityChecker : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocFoalTable, AllocStallionTable,
                                AllocBroodmareTable, AllocPedigreeTable, AllocCareerTable, AllocSireLines, AllocTopGreyHorses,
                                AllocSireLineTree, AllocManagedHorses})
            alloc();
        LoadWorldPersons(8 << 20);
        ASSERT_EQ(LoadInitialHorses(), 1);
        AllocRaceTables();
        ReadResultFile();
        ResetManagedHorses();
    }
    static std::vector<EligibilityFault> Faults()
    {
        std::vector<EligibilityFault> all = CheckEligibilityTables(), year = CheckRacesThroughTheYear();
        all.insert(all.end(), year.begin(), year.end());
        return all;
    }
};

// The calendar's records and opening table, written in place for a planted fault.
uint8_t* RaceRecord(uint32_t id) { return const_cast<uint8_t*>(GetRaceRecord(id)); }
uint8_t* OpenEntry(uint16_t code)
{
    const uint32_t kind = GetRaceCodeKind(code);
    return const_cast<uint8_t*>(GetOpenWeekRecord(GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code))) +
           2 * OpenEntryIndex(kind, GetRaceCodeDay(code), kind == kRaceKindRegional ? 0 : GetRaceCodeNumber(code));
}
// The race changes places with the race in its slot of the week of the year.
void MoveRace(uint32_t id, uint32_t weekOfYear)
{
    const uint16_t old = GetRaceCode(id);
    const uint16_t code = uint16_t((old & ~(kRaceCodePeriodMask | kRaceCodeWeekMask)) | (weekOfYear / 4) << 12 | (weekOfYear % 4) << 10);
    const uint32_t other = ReadWord(OpenEntry(code), 2);
    WriteWord(OpenEntry(old), 2, other);
    WriteWord(OpenEntry(code), 2, id);
    if (other < kRaceCount) WriteField(RaceRecord(other), kRaceRecordCode, old);
    WriteField(RaceRecord(id), kRaceRecordCode, code);
}

// The first central race that the predicate takes.
uint32_t FirstCentralRace(const std::function<bool(uint32_t)>& take)
{
    for (uint32_t week = 0; week < 52; ++week)
        for (uint32_t number = 0; number < 11; ++number) {
            const uint16_t id = GetOpenRaceId(kRaceKindKanto, week / 4, week % 4, 0, number);
            if (id < kRaceCount && take(id)) return id;
        }
    return kRaceCount;
}

struct PlantedEligibilityFault {
    const char* what;
    const char* check;
    void (*plant)() = nullptr;
};

const PlantedEligibilityFault kPlantedEligibilityFaults[] = {
    {"a trial below open class", "trial of open class", [] { WriteField(RaceRecord(572), kRaceClass, 5); }},
    {"a trial after its target", "trial before its target", [] { MoveRace(596, 20); }},
    {"a trial for older horses than its target", "trial fits its target's horses",
     [] { WriteField(RaceRecord(577), kRaceAgeCondition, 3); }},
    {"a qualifying trial without a race", "qualifying trial is a race", [] { WriteWord(OpenEntry(0x2E68), 2, 0xFFFF); }},
    {"the graded winners' cup closed to foreign horses", "foreign runners admitted",
     [] { WriteField(RaceRecord(RaceCodeToIndex(0xBE60)), kRaceOpenness, 3); }},
    {"an older open race for 5-year-old newcomers", "five horses for every central race",
     [] {
         const uint32_t id = FirstCentralRace([](uint32_t r) { return GetRaceClass(r) == 7 && GetRaceAgeCondition(r) == 2; });
         WriteField(RaceRecord(id), kRaceClass, 0);
         WriteField(RaceRecord(id), kRaceAgeCondition, 3);
     }},
    {"an older open race whose penalty grows with the prize money", "penalty weights within an open handicap's",
     [] {
         const uint32_t id = FirstCentralRace([](uint32_t r) { return GetRaceClass(r) == 7 && GetRaceAgeCondition(r) == 2; });
         WriteField(RaceRecord(id), kRaceWeightRule, 8);
     }},
    {"a period of fillies' races only", "a race every four weeks",
     [] {
         for (uint32_t id = 0; id < kRaceCount; ++id)
             if (IsRaceRecordUsed(id) && GetRaceCodePeriod(GetRaceCode(id)) == 6 && IsRaceCentral(id))
                 WriteField(RaceRecord(id), kRaceSexCondition, 2);
     }},
};

TEST_F(EligibilityChecker, TheBuiltWorldKeepsEveryRule)
{
    std::vector<ThinnestRace> thinnest;
    std::vector<EligibilityFault> faults = CheckEligibilityTables(), year = CheckRacesThroughTheYear(&thinnest);
    faults.insert(faults.end(), year.begin(), year.end());
    for (size_t i = 0; i < faults.size() && i < 30; ++i) ADD_FAILURE() << faults[i].Text();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults";
    ASSERT_EQ(thinnest.size(), 52u);
    for (const ThinnestRace& t : thinnest)
        std::printf("week %2u: thinnest race 0x%04X (race %u) with %u eligible\n", t.week, t.code,
                    t.code == 0xFFFF ? 0xFFFFu : RaceCodeToIndex(t.code), t.eligible);
}

TEST_F(EligibilityChecker, EachPlantedFaultIsReported)
{
    for (const PlantedEligibilityFault& p : kPlantedEligibilityFaults) {
        SCOPED_TRACE(p.what);
        TearDown();
        SetUp();
        p.plant();
        EXPECT_TRUE(ReportsCheck(Faults(), p.check));
    }
}

TEST_F(EligibilityChecker, ThePlayersHorsesArePlannedThroughTheYear)
{
    SetGameYearCounter(0);
    SetCurrentPeriod(0);
    SetCurrentWeek(0);
    // Three of the world's older domestic horses become the player's.
    std::vector<uint32_t> horses;
    for (uint32_t h = 0; h < 2900 && horses.size() < 3; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) >= 4 && !IsForeignBredDomesticHorse(h))
            horses.push_back(h);
    ASSERT_EQ(horses.size(), 3u);
    std::vector<uint16_t> central(kYearRaceSlots + 1);
    const uint32_t races = QueryRaces(0x70000000, nullptr, central.data());
    for (uint32_t h : horses) {
        SCOPED_TRACE("horse " + std::to_string(h));
        // The computer's plan goes with the horse: the player plans it anew.
        ClearRaceHorseNextRace(h);
        SetRaceHorseOwner(h, 56);
        const uint32_t slot = AcquireManagedHorseSlot(h);
        ASSERT_LT(slot, 36u);
        // A race it may run about every six weeks, each inserted in turn, latest first.
        std::vector<uint16_t> chosen;
        for (uint32_t week = 2; week < 52; week += 6)
            for (uint32_t i = 0; i < races; ++i)
                if (GetRaceCodePeriod(central[i]) * 4 + GetRaceCodeWeek(central[i]) == week &&
                    IsHorseEligibleForRace(central[i], h, 0)) {
                    chosen.push_back(central[i]);
                    break;
                }
        ASSERT_GE(chosen.size(), 6u);
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) InsertManagedHorsePlannedRace(slot, *it);
        uint32_t last = 0;
        for (uint32_t k = 0; k < 10 && GetManagedHorsePlannedRace(slot, k) != 0xFFFF; ++k) {
            const uint16_t code = uint16_t(GetManagedHorsePlannedRace(slot, k));
            EXPECT_TRUE(IsSameRace(code, chosen[k])) << k;
            EXPECT_GT(RaceCodeAbsoluteWeek(code), last) << "in date order";
            last = RaceCodeAbsoluteWeek(code);
        }
        EXPECT_LT(GetManagedHorseJockey(slot), 400u) << "a jockey booked for the next race";
        // A rest of three weeks keeps the races after it; after the next race the plan moves on.
        InsertRestIntoPlan(slot, 3);
        EXPECT_TRUE(IsRaceCodeSpecial(uint16_t(GetManagedHorsePlannedRace(slot, 0))));
        EXPECT_TRUE(IsSameRace(uint16_t(GetManagedHorsePlannedRace(slot, 1)), chosen[1]));
        AdvanceManagedHorsePlan(slot, 0);
        EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), chosen[1]));
        EXPECT_LT(GetManagedHorseJockey(slot), 400u);
        EXPECT_TRUE(CanJockeyRideHorse(h, GetManagedHorseJockey(slot)));
    }
}

}  // namespace
