// The player's managed-horse slots: the none record, the settings and the history with its live
// entry 0 and weekly shift, the plan's insertion with its gaps and drops, rests, removal and the
// advance after a race, the jockey choice at home and abroad, the memo card, and the GI check of
// the week.
#include "database/managed_horses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "database/calendar.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_entries.h"
#include "database/trainers.h"
#include "edge_cases.h"
#include "framework/random.h"
#include "game/overseas_entry.h"
#include "race/next_race.h"
#include "race/race_choice.h"
#include "result_archive_fixture.h"

namespace {

// Each test starts in week 20 with horses 40 to 42 set up as the player's 4-year-olds. Only horse
// 40 already has a managed slot, and tests that need more slots acquire them.
class ManagedHorses : public ResultArchiveTest {
protected:
    // These are ids of race records, the keys used with calendar.races. The uint16_t members
    // further down hold the race codes that AddRace returns, and those are what a plan stores.
    enum : uint32_t {
        kEuropean26 = 300,  // European race 0 of week 26, track 40
        kEuropean25 = 301,  // European race 1 of week 25
        kEuropean30b = 302,  // European race 4 of week 30, beside the fixture's race 3
        kDomesticG1 = 303,   // Kanto, this week (20), Sunday race 9
    };

    void AddRaces() override
    {
        european26 = AddRace(kEuropean26, kRaceKindEuropean, 26, 0, 0, 7);
        european25 = AddRace(kEuropean25, kRaceKindEuropean, 25, 0, 1, 7);
        european30b = AddRace(kEuropean30b, kRaceKindEuropean, 30, 0, 4, 7);
        domesticG1 = AddRace(kDomesticG1, kRaceKindKanto, 20, 1, 9, 10);
        for (uint32_t id : {kEuropean26, kEuropean25, kEuropean30b}) calendar.races.Set(id, kRaceTrack, 40);
    }

    void SetUp() override
    {
        // The base fixture is set up first. The slots are then allocated and reset before the last
        // step acquires one for kHorse.
        ResultArchiveTest::SetUp();
        AllocManagedHorses();
        ResetManagedHorses();
        SetCurrentPeriod(5);  // week 20
        SetCurrentWeek(0);
        // With every one of these jockeys at 255, only those a test ranks stand out. JockeyAbroad
        // gives 9 and 8 the ranks 0 and 1 and leaves the rest level.
        for (uint32_t j = 0; j < kFirstShortJockey; ++j) SetJockeyRankHistory(j, 0, 255);
        for (uint32_t h : {kHorse, kHorse + 1, kHorse + 2}) Players(h);
        slot = AcquireManagedHorseSlot(kHorse);
    }
    void TearDown() override
    {
        // The location outlives a test, so it is cleared here even if a test stops before its own
        // reset.
        SetOverseasEntryLocation(kOverseasEntryLocationNone);
        ResultArchiveTest::TearDown();
    }

    // A racing 4-year-old of the player's, in its stable, without a jockey.
    static void Players(uint32_t h)
    {
        // Owner 56 is what makes the horse count as the player's: tests switch it to 3 to make it
        // another owner's. The stable flag matters too, because the plan's advance skips a horse
        // whose flag is 0.
        MakeHorse(h, 4);
        SetRaceHorseOwner(h, 56);
        SetRaceHorseEnteredStable(h, 1);
        ClearRaceHorseJockey(h);
    }
    // A Kanto race (Saturday race 1) of the week of the year, for a 3-year-old.
    static uint16_t Kanto(uint32_t weekOfYear) { return MakeRaceCode(weekOfYear / 4, weekOfYear % 4, 0, 0, 1, 3); }
    // The weeks of the year of the plan's entries, rests as 100 + weeks, until the first none.
    std::vector<uint32_t> PlanWeeks() const
    {
        // A plan of week 22, a 2-week rest and week 30 reads {22, 102, 30}. Race weeks stay below
        // 100, so a rest cannot be mistaken for a race.
        std::vector<uint32_t> weeks;
        for (uint32_t k = 0; k < 10; ++k) {
            const uint16_t code = uint16_t(GetManagedHorsePlannedRace(slot, k));
            if (code == kRaceCodeNone) break;
            weeks.push_back(IsRaceCodeSpecial(code) ? 100 + GetRaceCodeSpecialNumber(code)
                                                    : GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code));
        }
        return weeks;
    }
    void Plan(std::initializer_list<uint16_t> codes)
    {
        // The old plan goes first, so a shorter list leaves no entries of a longer one behind.
        // Entry 0 is written through the setter even for an empty list.
        ClearPlannedRaces(slot);
        uint32_t k = 0;
        for (uint16_t c : codes) SetManagedHorsePlannedRace(slot, k++, c);
        if (k == 0) SetManagedHorsePlannedRace(slot, 0, kRaceCodeNone);
    }

    static constexpr uint32_t kHorse = 40;
    uint32_t slot = 0;
    uint16_t european26 = 0, european25 = 0, european30b = 0, domesticG1 = 0;
};

TEST_F(ManagedHorses, RecordsSettingsAndHistory)
{
    // Each case packs several results into one number by scaling them. Braced lists are evaluated
    // left to right, so a setter runs before the getter after it. For gear, 9 is accepted (1), 10
    // is refused (0 * 10) and 9 is read back (9 * 100), which gives 901.
    const EdgeCase cases[] = {
        {"slots 36 and 65535 give record 36",
         [] { return Sum({ManagedHorseRecord(36) == ManagedHorseRecord(65535), ManagedHorseRecord(36) - ManagedHorseRecord(0)}); },
         1 + 36 * 208},
        {"slot 36 holds horse 10000, jockey 400 and no plan",
         [] { return Sum({GetManagedHorseId(36), GetManagedHorseJockey(36) * 10, GetManagedHorsePlannedRace(36, 0) - 0xFFFF}); },
         14000},
        {"gear 10 refused, 9 stored",
         [&] { return Sum({SetManagedHorseGear1(slot, 9), SetManagedHorseGear1(slot, 10) * 10, GetManagedHorseGear1(slot) * 100}); },
         901},
        {"the gear reaches the runner's colours of the player's horse only",
         [&] {
             // These are set on the slot but read through the horse: colour 4 * 10 plus flag 1
             // gives 41.
             SetManagedHorseGear2(slot, 4);
             SetManagedHorseGearFlag(slot, 1);
             return Sum({GetRaceHorseGearColour2(kHorse) * 10, GetRaceHorseGearFlag(kHorse)});
         },
         41},
        {"intensity 5 and gear flag 3 refused",
         [&] { return Sum({SetManagedHorseIntensity(slot, 5), SetManagedHorseGearFlag(slot, 3), SetManagedHorseIntensity(slot, 4) * 10}); },
         10},
        {"slot 36 reads 0 and ignores the setters",
         [] { return Sum({SetManagedHorseGear3(36, 1), GetManagedHorseGear3(36), GetManagedHorseIntensity(36), SetManagedHorseId(36, 5)}); },
         0},
        {"horse id 10001 refused", [&] { return Sum({SetManagedHorseId(slot, 10001), GetManagedHorseId(slot) - kHorse}); }, 0},
        {"history entry 25 reads 0",
         [&] { SetHistoryCondition(slot, 24, 7); return Sum({GetHistoryCondition(slot, 24), GetHistoryCondition(slot, 25) * 10, SetHistoryCondition(slot, 25, 7)}); },
         7},
        {"entry 0 is the horse's live value",
         [&] {
             // The condition is written on the horse and read through the slot, the fatigue the
             // other way round, so both directions are covered: 30 + 44 * 100 + 1 * 10000 = 14430.
             SetRaceHorseConditionField(kHorse, 30);
             SetHistoryFatigue(slot, 0, 44);
             return Sum({GetHistoryCondition(slot, 0), GetRaceHorseFatigue(kHorse) * 100, IsHistoryEntryUsed(slot, 0) * 10000});
         },
         14430},
        {"values beyond the limits are ignored",
         [&] { return Sum({SetHistoryCondition(slot, 3, 51), SetHistoryFatigue(slot, 3, 101), SetHistoryWeightCode(slot, 3, 121), SetHistoryWeightCode(slot, 3, 120) * 10}); },
         10},
        {"the weight of a code", [&] { SetHistoryWeightCode(slot, 2, 60); return GetHistoryWeight(slot, 2); }, 490},
        {"entry 0 is never marked", [&] { return Sum({SetHistoryEntryUsed(slot, 0, 1), SetHistoryEntryUsed(slot, 24, 1) * 10}); }, 10},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset also drops the slot's horse, so the id has to be stored again before a case
        // can reach the live values. Cases therefore don't depend on settings or history left by
        // earlier ones.
        ResetManagedHorseSlot(slot);
        SetManagedHorseId(slot, kHorse);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(ManagedHorses, ShiftHistoryMovesTheWeeksOnAndTakesTheLiveValues)
{
    // Each entry's fatigue equals its own index, so after the shift the value shows which entry it
    // came from.
    for (uint32_t k = 1; k <= 24; ++k) {
        SetHistoryFatigue(slot, k, k);
        SetHistoryEntryUsed(slot, k, 1);
    }
    SetRaceHorseConditionField(kHorse, 12);
    SetRaceHorseFatigue(kHorse, 70);
    SetRaceHorseBaseWeightCode(kHorse, 50);
    // A refused weight would make the check of entry 1 below meaningless, so the test stops here
    // in that case.
    ASSERT_EQ(SetRaceHorseWeightCode(kHorse, 50), 1);
    ShiftHistory(slot);
    // The live values become the newest past week, entry 1, which is marked used in the same step.
    EXPECT_EQ(GetHistoryCondition(slot, 1), 12u);
    EXPECT_EQ(GetHistoryFatigue(slot, 1), 70u);
    EXPECT_EQ(GetHistoryWeightCode(slot, 1), 50u);
    EXPECT_EQ(IsHistoryEntryUsed(slot, 1), 1u);
    // Entry 2 now holds 1 and entry 24 holds 23. The old value 24 has dropped off the end, and
    // entry 25 is out of range and reads 0.
    for (uint32_t k = 2; k <= 24; ++k) EXPECT_EQ(GetHistoryFatigue(slot, k), k - 1) << k;
    EXPECT_EQ(GetHistoryFatigue(slot, 25), 0u);
    ClearHistory(slot);
    EXPECT_EQ(IsHistoryEntryUsed(slot, 1) + GetHistoryFatigue(slot, 24), 0u);
    EXPECT_EQ(GetManagedHorseId(slot), kHorse) << "the history alone is cleared";
}

TEST_F(ManagedHorses, Slots)
{
    EXPECT_EQ(slot, 0u);
    EXPECT_EQ(AcquireManagedHorseSlot(kHorse), 0u) << "its own slot";
    EXPECT_EQ(AcquireManagedHorseSlot(kHorse + 1), 1u);
    EXPECT_EQ(ManagedHorseSlot(kHorse + 1), 1u);
    // The two lookups differ once the owner changes: ManagedHorseSlot answers 36, the none record,
    // while FindManagedHorseSlot still finds the id in slot 1.
    SetRaceHorseOwner(kHorse + 1, 3);
    EXPECT_EQ(ManagedHorseSlot(kHorse + 1), 36u) << "another owner's horse";
    EXPECT_EQ(FindManagedHorseSlot(kHorse + 1), 1u);
    EXPECT_EQ(IsManagedHorseSlotFree(2), 1);
    // Slots 2 to 35 get ids 102 to 135, none of them horse 42. Slot 1 still holds horse 41 despite
    // its new owner, so no slot is free and the answer is 36.
    for (uint32_t s = 2; s < 36; ++s) SetManagedHorseId(s, 100 + s);
    EXPECT_EQ(AcquireManagedHorseSlot(kHorse + 2), 36u) << "all 36 slots used";
}

TEST_F(ManagedHorses, InsertingKeepsTheGapsBetweenRaces)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> plan;
        uint16_t added;
        std::vector<uint32_t> expected;
    };
    const uint16_t rest3 = MakeRestRaceCode(3);
    std::vector<uint16_t> ten;
    std::vector<uint32_t> tenWeeks;
    // Weeks 23, 25 and so on up to 41 make ten races, which fills all ten entries of a plan.
    for (uint32_t w = 23; w <= 41; w += 2) ten.push_back(Kanto(w)), tenWeeks.push_back(w);
    // With week 21 put in front, 23 to 39 move back by one and 41 falls out.
    std::vector<uint32_t> pushed{21};
    pushed.insert(pushed.end(), tenWeeks.begin(), tenWeeks.end() - 1);
    // The gap depends on which race comes first and on where both are run. Domestic week 23 to
    // European week 26 is 3 weeks, short of the 4 needed, so week 23 goes. European week 25 to
    // domestic week 26 is also too short, but week 27 is far enough. The new race wins over a
    // planned one in either direction, while a full plan of earlier races keeps the new one out.
    const Case cases[] = {
        {"into an empty plan", {}, Kanto(25), {25}},
        {"the same week and area drops the planned race", {Kanto(25)}, MakeRaceCode(6, 1, 1, 1, 9, 3), {25}},
        {"a domestic race a week after a domestic one keeps both", {Kanto(25)}, Kanto(26), {25, 26}},
        {"a domestic race a week after an overseas one drops it", {european25}, Kanto(26), {26}},
        {"a domestic race two weeks after an overseas one keeps both", {european25}, Kanto(27), {25, 27}},
        {"an overseas race needs four weeks after a domestic one", {Kanto(23)}, european26, {26}},
        {"an earlier race goes first", {Kanto(25), Kanto(30)}, Kanto(22), {22, 25, 30}},
        {"a planned race a week after the new one stays", {Kanto(26)}, Kanto(25), {25, 26}},
        {"a race between two planned ones", {Kanto(25), Kanto(30)}, Kanto(28), {25, 28, 30}},
        {"an overseas race a week after the new one is dropped", {Kanto(22), european26}, Kanto(25), {22, 25}},
        {"a rest at position 0 is removed", {rest3}, Kanto(25), {25}},
        {"a race inside a rest drops the rest", {Kanto(22), rest3, Kanto(30)}, Kanto(24), {22, 24, 30}},
        {"nine planned races and an earlier one push the last out", ten, Kanto(21), pushed},
        {"a full plan of earlier races stores nothing", ten, Kanto(50), tenWeeks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPlannedRaces(slot);
        // Position 0 is set to none through the setter, so every case, the empty plan included,
        // starts from the same state.
        SetManagedHorsePlannedRace(slot, 0, kRaceCodeNone);
        for (uint32_t k = 0; k < c.plan.size(); ++k) SetManagedHorsePlannedRace(slot, k, c.plan[k]);
        InsertManagedHorsePlannedRace(slot, c.added);
        EXPECT_EQ(PlanWeeks(), c.expected);
    }
}

TEST_F(ManagedHorses, StoredRacesTakeTheHorsesAgeAtTheRace)
{
    // The codes are built for age 3, but storing them puts in the horse's own age. Weeks 25 and 30
    // are still ahead of week 20, so it is 4. Week 4 has passed, so that race is next year's and
    // the age is 5.
    Plan({Kanto(25), Kanto(30), Kanto(4)});
    EXPECT_EQ(GetRaceCodeAge(uint16_t(GetManagedHorsePlannedRace(slot, 0))), 4u);
    EXPECT_EQ(GetRaceCodeAge(uint16_t(GetManagedHorsePlannedRace(slot, 1))), 4u);
    EXPECT_EQ(GetRaceCodeAge(uint16_t(GetManagedHorsePlannedRace(slot, 2))), 5u) << "next year's";
    // The stored code has age 4 and the one searched for has age 3, so the search disregards age.
    // An answer of 10, one past the last position, means not found, and the none code gives it too
    // although the plan has empty entries.
    EXPECT_EQ(FindManagedHorsePlannedRace(slot, Kanto(30)), 1u);
    EXPECT_EQ(FindManagedHorsePlannedRace(slot, Kanto(31)), 10u);
    EXPECT_EQ(FindManagedHorsePlannedRace(slot, kRaceCodeNone), 10u);
    EXPECT_EQ(IsRaceInManagedHorsePlan(36, Kanto(25)), 0);
    EXPECT_EQ(GetManagedHorsePlannedRace(slot, 10), 0xFFFFu);
}

TEST_F(ManagedHorses, RemovingRestingDroppingAndAdvancing)
{
    const uint16_t rest2 = MakeRestRaceCode(2);
    Plan({Kanto(22), rest2, Kanto(30)});
    // The declared count follows entry 0, the horse's next race. Removing week 22 takes its rest
    // along, and the count moves to week 30 as that race comes up.
    EXPECT_EQ(GetRaceDeclaredCount(Kanto(22)), 1u);
    EXPECT_EQ(RemovePlannedRaceWithRest(slot, 0), 1);
    EXPECT_EQ(PlanWeeks(), (std::vector<uint32_t>{30}));
    EXPECT_EQ(GetRaceDeclaredCount(Kanto(22)), 0u) << "the next race left";
    EXPECT_EQ(GetRaceDeclaredCount(Kanto(30)), 1u) << "and the moved race became the next one";
    EXPECT_EQ(RemovePlannedRace(slot, 3), 0) << "a none entry";

    // A rest of 4 weeks: an overseas race 6 weeks away counts as 3 and leaves; a domestic one stays.
    Plan({european26});
    InsertRestIntoPlan(slot, 4);
    EXPECT_EQ(PlanWeeks(), (std::vector<uint32_t>{104}));
    Plan({Kanto(22), Kanto(24), Kanto(26), Kanto(30)});
    // Weeks 22 and 24 are 2 and 4 weeks away and leave, so a race exactly as far off as the rest
    // is long goes too. Weeks 26 and 30 stay behind the rest.
    InsertRestIntoPlan(slot, 4);
    EXPECT_EQ(PlanWeeks(), (std::vector<uint32_t>{104, 26, 30}));
    EXPECT_EQ(GetManagedHorseJockey(slot), 400u) << "no jockey for a rest";
    // The 3 weeks asked for here don't replace the 4-week rest already at the front of the plan.
    SendRaceHorseToPasture(kHorse, 3, 1);
    EXPECT_EQ(PlanWeeks(), (std::vector<uint32_t>{104, 26, 30})) << "a horse already resting keeps its rest";
    SetRaceHorsePlace(kHorse, 0);

    Plan({Kanto(22), Kanto(24), Kanto(30)});
    // From week 20, weeks 22 and 24 are less than 5 weeks away and go, while week 30 is 10 away
    // and stays.
    DropPlanBeforeWeeks(slot, 5);
    EXPECT_EQ(PlanWeeks(), (std::vector<uint32_t>{30}));
    Plan({Kanto(22), rest2, Kanto(30)});
    // Here the limit itself is kept: week 22 is exactly 2 weeks away and stays, unlike with an
    // inserted rest.
    DropPlanBeforeWeeks(slot, 2);
    EXPECT_EQ(PlanWeeks(), (std::vector<uint32_t>{22, 102, 30}));
    // Week 30 is only 10 weeks away, so nothing is left, and the horse's next race is cleared
    // along with the plan.
    DropPlanBeforeWeeks(slot, 20);
    EXPECT_TRUE(PlanWeeks().empty());
    EXPECT_EQ(GetRaceHorseNextRace(kHorse), 0xFFFFu);

    // After a race: the next planned race moves up, or the race-plan rules choose one.
    SetRaceHorseJockey(kHorse, 5);
    Plan({Kanto(22), Kanto(24)});
    // Week 24 moves to entry 0 and a jockey is chosen for it: the main jockey 5 set above.
    AdvanceManagedHorsePlan(slot, 0);
    EXPECT_EQ(PlanWeeks(), (std::vector<uint32_t>{24}));
    EXPECT_EQ(GetManagedHorseJockey(slot), 5u);
    // An empty plan: the rules choose, with the flag passed on, what they choose alone.
    RandomSeed(77);
    // This call shows what the rules pick for the seed. Seeding again with 77 gives the advance
    // the same draws, so both must choose the same race.
    const uint16_t chosen = ChooseDomesticNextRace(kHorse, 1);
    // Clearing the context makes sure the horse and flag checked below were put there by the
    // advance and not by the direct call.
    g_RaceChoice = RaceChoiceContext{};
    RandomSeed(77);
    AdvanceManagedHorsePlan(slot, 1);
    EXPECT_EQ(g_RaceChoice.horse, kHorse);
    EXPECT_TRUE(g_RaceChoice.soon);
    // Ages are cleared on both sides because a stored race takes the horse's age.
    EXPECT_EQ(ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(kHorse))), ClearRaceCodeAge(chosen));
    g_RaceChoice = RaceChoiceContext{};
    SetRaceHorseEnteredStable(kHorse, 0);
    AdvanceManagedHorsePlan(slot, 1);
    EXPECT_EQ(g_RaceChoice.horse, kRaceHorseNone) << "a horse not yet in its stable is left alone";
}

TEST_F(ManagedHorses, JockeyAtHome)
{
    const uint16_t race = Kanto(30);
    SetRaceHorseTrainer(kHorse, 3);
    // 400 means no jockey, and it is the answer both for the none slot and for the none race.
    EXPECT_EQ(ChooseManagedHorseJockey(race, 36), 400u);
    EXPECT_EQ(ChooseManagedHorseJockey(kRaceCodeNone, slot), 400u);
    SetRaceHorseJockey(kHorse, 5);
    EXPECT_EQ(ChooseManagedHorseJockey(race, slot), 5u) << "the main jockey";
    // The main jockey comes before the other choices, so it has to go for them to be reached.
    ClearRaceHorseJockey(kHorse);

    // Nobody qualifies: the marks decide, none when all are 0.
    EXPECT_EQ(ChooseManagedHorseJockey(race, slot), 400u);
    SetJockeyAbility0(30, 200);
    SetJockeyAbility1(31, 60);
    EXPECT_EQ(ChooseManagedHorseJockey(race, slot), 30u) << "the best by marks";
    // Guest 330 has better marks than 30, so only the season can hold it back: it loses in week 30
    // and wins in week 48 (period 12, week 0).
    SetJockeyGuestLicensed(330, 1);
    SetJockeyAbility0(330, 200);
    SetJockeyAbility1(330, 200);
    EXPECT_EQ(ChooseManagedHorseJockey(race, slot), 30u) << "a guest out of season";
    EXPECT_EQ(ChooseManagedHorseJockey(MakeRaceCode(12, 0, 0, 0, 1, 3), slot), 330u) << "in season";
    SetJockeyRetired(30, 1);
    EXPECT_EQ(ChooseManagedHorseJockey(race, slot), 31u);

    // The trainer's further jockeys: the first with a friendship.
    SetTrainerSubJockey(3, 0, 11);
    SetTrainerSubJockey(3, 1, 12);
    SetJockeyFriendship(12, 5);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomSeed(seed);
        EXPECT_EQ(ChooseManagedHorseJockey(race, slot), 12u);
    }

    // The last race's jockey: kept when the horse ran to its popularity, else 4 times in 5.
    const uint16_t last = Ran(kHorse, g2, 4, 2);
    // Jockey 7 rode entry 2 of the last race. With popularity 2 it is kept for certain; popularity
    // 0 for the same entry leaves it to chance, with jockey 12 as the other outcome.
    SetResultJockey(last, 2, 0, 7);
    SetResultPopularity(last, 2, 0, 2);
    EXPECT_EQ(ChooseManagedHorseJockey(race, slot), 7u);
    SetResultPopularity(last, 2, 0, 0);
    uint32_t kept = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        RandomSeed(seed);
        const uint32_t j = ChooseManagedHorseJockey(race, slot);
        EXPECT_TRUE(j == 7 || j == 12);
        kept += j == 7;
    }
    // 4 in 5 of 400 is 320. The standard deviation is sqrt(400 * 0.8 * 0.2) = 8, so 40 is a wide
    // margin, and the fixed seeds repeat the same count on each run.
    EXPECT_NEAR(kept, 320, 40);
    SetJockeyRetired(7, 1);
    EXPECT_EQ(ChooseManagedHorseJockey(race, slot), 12u) << "a retired jockey is not kept";
}

TEST_F(ManagedHorses, JockeyAbroadPassesOverHorsesWithoutABooking)
{
    // Three of the player's horses run abroad in week 30: slot 0 without a booking, slot 1 with
    // jockey 9 booked; slot 2's main jockey is 9.
    const uint32_t second = AcquireManagedHorseSlot(kHorse + 1), third = AcquireManagedHorseSlot(kHorse + 2);
    SetJockeyRankHistory(9, 0, 0);
    SetJockeyRankHistory(8, 0, 1);
    // Slot 0 comes first and has a race in the same week but no jockey. The search has to go on
    // past it to find the booking in slot 1.
    SetManagedHorsePlannedRace(slot, 0, overseas);
    SetManagedHorseJockey(slot, 400);
    SetManagedHorsePlannedRace(second, 0, european30b);
    SetManagedHorseJockey(second, 9);
    SetRaceHorseJockey(kHorse + 2, 9);
    EXPECT_EQ(ChooseManagedHorseJockey(overseas, third), 8u) << "9 is booked: the next by last year's rank";

    // The race the weekly entry is entering abroad: only the horse in the same race counts.
    SetOverseasEntryLocation(GetRaceCodeLocation(overseas));
    EXPECT_EQ(ChooseManagedHorseJockey(overseas, third), 9u);
    EXPECT_EQ(ChooseManagedHorseJockey(european30b, third), 8u);
    SetOverseasEntryLocation(kOverseasEntryLocationNone);

    // Without a main jockey: the last race's domestic jockey unless booked, else by rank.
    ClearRaceHorseJockey(kHorse + 2);
    const uint16_t last = Ran(kHorse + 2, g2, 4, 0);
    // Jockey 9 is still booked by slot 1, so rank decides and gives 8. Jockey 4 is not booked and
    // is taken despite its rank of 255.
    SetResultJockey(last, 0, 0, 9);
    EXPECT_EQ(ChooseManagedHorseJockey(overseas, third), 8u);
    SetResultJockey(last, 0, 0, 4);
    EXPECT_EQ(ChooseManagedHorseJockey(overseas, third), 4u);
    // With 9 booked and 8 retired, the others all share rank 255 and the lowest id, 0, wins.
    SetJockeyRetired(8, 1);
    SetResultJockey(last, 0, 0, 9);
    EXPECT_EQ(ChooseManagedHorseJockey(overseas, third), 0u) << "the unranked in id order";
}

TEST_F(ManagedHorses, MemoCardAndTheWeeksGI)
{
    MemoCard memo;
    // The card is filled without a terminator. Storing it puts a 0 in the last byte: 120 + 87 =
    // 207, the end of the 208-byte record.
    std::memset(memo.bytes, 'm', sizeof memo.bytes);
    SetManagedHorseMemo(slot, &memo);
    EXPECT_EQ(ManagedHorseRecord(slot)[120 + 86], 'm');
    EXPECT_EQ(ManagedHorseRecord(slot)[120 + 87], 0);
    // For the memo, slot 36 falls back to slot 0's card, whereas the record lookup gives slot 36 a
    // record of its own.
    EXPECT_EQ(GetManagedHorseMemo(36), GetManagedHorseMemo(0));
    ResetManagedHorseMemo(slot);
    EXPECT_EQ(GetMemoCardComment(GetManagedHorseMemo(slot))[0], 0);

    EXPECT_EQ(HasPlayerHorseInG1ThisWeek(), 0);
    // Planning a race of the current week leaves the horse's next race at none, so it has to be
    // set on the horse directly before the GI check can see it.
    SetManagedHorsePlannedRace(slot, 0, domesticG1);
    ASSERT_EQ(GetRaceHorseNextRace(kHorse), 0xFFFFu) << "this week's race is no longer plannable";
    ASSERT_EQ(SetRaceHorseNextRace(kHorse, domesticG1, 1), 1u);
    EXPECT_EQ(HasPlayerHorseInG1ThisWeek(), 1);
    SetRaceHorseOwner(kHorse, 3);
    EXPECT_EQ(HasPlayerHorseInG1ThisWeek(), 0) << "no longer the player's";
}

}  // namespace
