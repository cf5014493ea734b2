// Ability records and race horses: the ability table's edge cases and distance computation, the
// id space across the detailed and short tables with their fixed values and refused setters, the
// class from earnings and its halving, weights, the next race kept in step with the planned
// counts and this week's entries, the condition grade and racing gear of a trainer's horse, and
// the finish counts.
#include "database/race_horses.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/abilities.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/trainers.h"
#include "edge_cases.h"
#include "person_tables.h"
#include "support/framework_fixture.h"

namespace {

class RaceHorses : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        tables_ = std::make_unique<PersonTables>();
        g_RaceEntries.Alloc();
        ClearRaceDeclaredCounts();
        ASSERT_EQ(SetCurrentPeriod(6), 1);
        ASSERT_EQ(SetCurrentWeek(2), 1);  // week 26
    }
    void TearDown() override
    {
        g_RaceEntries.Free();
        tables_.reset();
        FrameworkTest::TearDown();
    }
    // A racing horse of the age with its own ability record (the id's low bits).
    static void MakeHorse(uint32_t id, uint32_t age)
    {
        const uint32_t ability = id % 1000;
        ASSERT_EQ(SetRaceHorseAbilityId(id, ability), 1);
        ASSERT_EQ(SetAbilitySpeed(ability, 50), 1);
        ASSERT_EQ(SetRaceHorseAgeField(id, age - 3), 1);
    }
    std::unique_ptr<PersonTables> tables_;
};

TEST_F(RaceHorses, AbilityEdgeCases)
{
    const EdgeCase cases[] = {
        {"the none id reads the none values",
         [] {
             int64_t sum = 0;
             for (uint32_t id : {15160u, 65535u})
                 sum += Sum({GetAbilitySpeed(id), GetAbilityTemperament(id) * 10, GetAbilityFarm(id) * 100,
                             GetAbilityHealth(id) + GetAbilityGuts2(id) + GetAbilitySurfaceAptitude(id) + GetAbilityGrowthType(id),
                             GetAbilityGrowthTrait(id) + GetAbilityFaceMarking(id) + HasAbilityLegMarking(id, 0)});
             return sum;
         },
         2 * (1 + 20 + 9800 + 4)},
        {"writes to the none id change nothing",
         [] { return Sum({SetAbilitySpeed(15160, 50), SetAbilityFarm(15160, 3), GetAbilitySpeed(15160), GetAbilityFarm(15160)}); },
         99},
        {"speed 101 refused", [] { SetAbilitySpeed(3, 40); return Sum({SetAbilitySpeed(3, 101), GetAbilitySpeed(3)}); }, 40},
        {"speed 80 plus 50 is 100", [] { SetAbilitySpeed(3, 80); return AddAbilitySpeed(3, 50) * 1000 + GetAbilitySpeed(3); }, 100100},
        {"speed 30 less 200 is 1, still used",
         [] { SetAbilitySpeed(3, 30); return SubAbilitySpeed(3, 200) * 10 + IsAbilityFree(3); }, 10},
        {"stamina less 200 is 0", [] { SetAbilityStamina(3, 30); return SubAbilityStamina(3, 200); }, 0},
        {"farm 98 accepted, 99 refused", [] { return Sum({SetAbilityFarm(3, 98) * 10, SetAbilityFarm(3, 99), GetAbilityFarm(3) * 100}); }, 9810},
        {"leg 4 reads 0", [] { SetAbilityLegMarking(3, 0, 1); return HasAbilityLegMarking(3, 4) + SetAbilityLegMarking(3, 4, 1); }, 0},
        {"a leg flag of 5 sets bit 30 of word 1",
         [] {
             SetAbilityLegMarking(3, 2, 5);
             return int64_t(ReadWord(GetAbilityRecord(3) + 4, 4) >> 30 & 1);
         },
         1},
        {"reset frees the record; ids above 15159 give 0",
         [] {
             SetAbilitySpeed(3, 60);
             return Sum({ResetAbility(3) * 10, IsAbilityFree(3), ResetAbility(15160), GetAbilityTemperament(3) * 100});
         },
         211},
    };
    for (const EdgeCase& c : cases) {
        tables_.reset();
        tables_ = std::make_unique<PersonTables>();
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST_F(RaceHorses, TheDistanceComesFromStaminaAndTheTwoFlexibilities)
{
    struct Case {
        uint32_t stamina, flex, flex2, code, spread;
    } cases[] = {
        {100, 1, 1, 10, 1}, {50, 1, 1, 5, 0}, {0, 1, 1, 0, 0},
        {100, 3, 0, 10, 3},  // D = 12 and a spread of 3: both caps
        {60, 0, 3, 4, 2},    {90, 2, 1, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stamina << " " << c.flex << "/" << c.flex2);
        SetAbilityStamina(7, c.stamina);
        SetAbilityFlexibility(7, c.flex);
        SetAbilityFlexibility2(7, c.flex2);
        ComputeAbilityDistance(7);
        EXPECT_EQ(GetAbilityDistanceCode(7), c.code);
        EXPECT_EQ(GetAbilitySpreadCode(7), c.spread);
        EXPECT_EQ(GetAbilityBestDistance(7), 1000 + 200 * c.code);
    }
}

TEST_F(RaceHorses, TableImagesLoadAndSaveUnchangedNoneRecordsIncluded)
{
    struct Image {
        uint32_t size;
        void (*load)(const void*);
        void* (*save)(void*);
    } images[] = {{181'932, LoadAbilityTable, SaveAbilityTable},
                  {252'056, LoadRaceHorseTable, SaveRaceHorseTable},
                  {242'044, LoadRaceHorseSubTable, SaveRaceHorseSubTable}};
    for (const Image& i : images) {
        std::vector<uint8_t> in(i.size), out(i.size);
        for (uint32_t k = 0; k < i.size; ++k) in[k] = uint8_t(k * 7 + 3);
        i.load(in.data());
        EXPECT_EQ(i.save(out.data()), out.data());
        EXPECT_EQ(in, out) << i.size;
    }
}

TEST_F(RaceHorses, TheIdPicksTheDetailedTheShortTableOrTheNoneValues)
{
    MakeHorse(4499, 5);
    MakeHorse(4500, 6);
    MakeHorse(9999, 7);
    EXPECT_EQ(GetRaceHorseSubIndex(4499), 5500u);
    EXPECT_EQ(GetRaceHorseSubIndex(4500), 0u);
    EXPECT_EQ(GetRaceHorseSubIndex(9999), 5499u);
    EXPECT_EQ(GetRaceHorseAgeField(4499), 2u);
    EXPECT_EQ(GetRaceHorseSubAgeField(0), 3u);
    EXPECT_EQ(GetRaceHorseSubAgeField(5499), 4u);
    EXPECT_EQ(GetRaceHorseAge(9999), 7u);
    EXPECT_FALSE(IsRaceHorseSlotFree(4499));
    EXPECT_FALSE(IsRaceHorseSlotFree(9999));
    // Id 10000: free, and every field its none value.
    EXPECT_TRUE(IsRaceHorseSlotFree(10000));
    EXPECT_EQ(GetRaceHorseOwner(10000), 238u);
    EXPECT_EQ(GetRaceHorseTrainer(10000), 222u);
    EXPECT_EQ(GetRaceHorseSire(10000), 450u);
    EXPECT_EQ(GetRaceHorseJockey(10000), 400u);
    EXPECT_EQ(GetRaceHorseSpeed(10000), 1u);
    EXPECT_STREQ(GetRaceHorseName(10000, 0), "");
    EXPECT_EQ(SetRaceHorseOwner(10000, 3), 0);
    EXPECT_EQ(SetRaceHorseNextRace(10000, MakeRaceCode(7, 0, 0, 0, 1, 4), 1), 0u);
    EXPECT_EQ(GetRaceHorseOriginMark(10000), 2u);
}

TEST_F(RaceHorses, AShortIdReadsFixedValuesAndItsSettersOfThemChangeNothing)
{
    const uint32_t id = 4600;
    MakeHorse(id, 5);
    struct Fixed {
        const char* what;
        uint32_t (*get)(uint32_t);
        int (*set)(uint32_t, uint32_t);
        uint32_t value;
    } fixed[] = {
        {"dam", GetRaceHorseDam, SetRaceHorseDam, 2310},
        {"growth reserve", GetRaceHorseGrowthReserve, SetRaceHorseGrowthReserve, 50},
        {"development", GetRaceHorseDevelopment, SetRaceHorseDevelopment, 70},
        {"experience", GetRaceHorseExperience, SetRaceHorseExperience, 0},
        {"condition field", GetRaceHorseConditionField, SetRaceHorseConditionField, 15},
        {"trend", GetRaceHorseConditionTrend, SetRaceHorseConditionTrend, 1},
        {"fatigue", GetRaceHorseFatigue, SetRaceHorseFatigue, 0},
        {"retirement state", GetRaceHorseRetireState, SetRaceHorseRetireState, 0},
        {"place", GetRaceHorsePlace, SetRaceHorsePlace, 0},
        {"body size", GetRaceHorseBodySize, SetRaceHorseBodySize, 1},
        {"build type", GetRaceHorseBuildType, SetRaceHorseBuildType, 0},
        {"price code", GetRaceHorsePriceCode, SetRaceHorsePriceCode, 0},
    };
    for (const Fixed& f : fixed) {
        EXPECT_EQ(f.set(id, 2), 0) << f.what;
        EXPECT_EQ(f.get(id), f.value) << f.what;
    }
    EXPECT_EQ(GetRaceHorseCondition(id), 70u);
    EXPECT_EQ(AddRaceHorseFatigue(id, 5), 0u);
    // One weight field: the base weight follows the current one, and is not set on its own.
    EXPECT_EQ(SetRaceHorseBaseWeightCode(id, 40), 0);
    ASSERT_EQ(GetRaceHorseWeightCode(id), 0u);
    EXPECT_EQ(SetRaceHorseWeightCode(id, 15), 1);
    EXPECT_EQ(GetRaceHorseBaseWeight(id), GetRaceHorseWeight(id));
    EXPECT_EQ(GetRaceHorseWeight(id), 400u);
    // Fields of the short record work on its bytes.
    EXPECT_EQ(SetRaceHorseTrainer(id, 150), 1);
    EXPECT_EQ(GetRaceHorseSubTrainer(100), 150u);
    EXPECT_EQ(SetRaceHorseTrainer(id, 223), 0);
    SetAbilityHealth(GetRaceHorseAbilityId(id), 3);
    EXPECT_EQ(GetRaceHorseBuildGrade(id), 3u);
}

TEST_F(RaceHorses, TheClassFollowsTheEarningsByAgeAndWeek)
{
    struct Case {
        uint32_t id, age, period, week, earnings, before, after;
    } cases[] = {
        {10, 3, 10, 0, 0, 0, 0},     // 3, week 40, nothing earned: unchanged
        {10, 3, 10, 0, 600, 0, 6},   // week 40: above 500 open
        {10, 3, 10, 0, 400, 0, 3},
        {10, 3, 2, 2, 100, 0, 6},    // before week 35 any win is open
        {10, 4, 2, 2, 1000, 2, 6},   // week 10, count 1: above 500
        {10, 4, 6, 1, 1000, 2, 5},   // week 25, count 3
        {10, 4, 0, 0, 0, 1, 1},      // week 0 per age: a four-year-old keeps its class
        {10, 4, 0, 0, 300, 2, 3},
        {10, 5, 0, 0, 0, 2, 3},      // a five-year-old's count is 3 from week 0
        {10, 5, 6, 3, 1000, 3, 5},   // week 27: still the four-year-old rule
        {10, 5, 7, 0, 1000, 3, 3},   // week 28: by earnings
        {10, 6, 0, 0, 1900, 3, 5},
        {10, 7, 0, 0, 3300, 3, 6},
        {3000, 5, 0, 0, 5000, 6, 6}, // foreign: untouched
        {4600, 4, 0, 0, 600, 2, 6},  // a short domestic horse too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " age " << c.age << " week " << c.period * 4 + c.week << " E " << c.earnings);
        MakeHorse(c.id, c.age);
        SetCurrentPeriod(c.period);
        SetCurrentWeek(c.week);
        SetRaceHorseClass(c.id, c.before);
        SetRaceHorseClassEarnings(c.id, c.earnings);
        UpdateRaceHorseClass(c.id);
        EXPECT_EQ(GetRaceHorseClass(c.id), c.after);
    }
    // The earnings count half from age 6, and at 5 after week 27.
    MakeHorse(20, 5);
    SetRaceHorseClassEarnings(20, 1001);
    EXPECT_EQ(GetRaceHorseClassEarningsAt(20, 0, 27), 1001u);
    EXPECT_EQ(GetRaceHorseClassEarningsAt(20, 0, 28), 500u);
    EXPECT_EQ(GetRaceHorseClassEarningsAt(20, 1, 0), 500u);
    MakeHorse(21, 4);
    SetRaceHorseClassEarnings(21, 1001);
    EXPECT_EQ(GetRaceHorseClassEarningsAt(21, 1, 27), 1001u);
    EXPECT_EQ(GetRaceHorseClassEarningsAt(21, 1, 28), 500u);
}

TEST_F(RaceHorses, TheWeightStaysWithin40KgOfTheBase)
{
    MakeHorse(30, 4);
    ASSERT_EQ(SetRaceHorseBaseWeightCode(30, 50), 1);  // 470 kg
    struct Case {
        uint32_t kg;
        int stored;
    } cases[] = {{510, 1}, {512, 0}, {430, 1}, {428, 0}, {471, 1},
                 // Below 370 kg there is no code: neither a huge one nor code 0.
                 {360, 0}, {0, 0}};
    for (const Case& c : cases) {
        SetRaceHorseWeightCode(30, 50);
        EXPECT_EQ(SetRaceHorseWeight(30, c.kg), c.stored) << c.kg;
        EXPECT_EQ(GetRaceHorseWeight(30), c.stored ? c.kg / 2 * 2 : 470u) << c.kg;
    }
    EXPECT_EQ(SetRaceHorseWeightCode(30, 121), 0);
    SetRaceHorseWeightCode(30, 65);
    EXPECT_EQ(AddRaceHorseWeightCode(30, 10), 75u);  // computed, but 520 kg is refused
    EXPECT_EQ(GetRaceHorseWeightCode(30), 65u);
    EXPECT_EQ(ReduceRaceHorseWeight(30, 10), 490u);
}

TEST_F(RaceHorses, GrowthConditionAndExperienceKeepTheirBounds)
{
    MakeHorse(40, 4);
    SetRaceHorseDevelopment(40, 45);
    EXPECT_EQ(SubRaceHorseDevelopment(40, 10), 40u);
    SetRaceHorseConditionField(40, 40);
    EXPECT_EQ(AddRaceHorseConditionField(40, 20), 45u);
    EXPECT_EQ(SetRaceHorseCondition(40, 105), 1);
    EXPECT_EQ(GetRaceHorseConditionField(40), 50u);
    EXPECT_EQ(SetRaceHorseCondition(40, 106), 0);
    SetRaceHorseExperience(40, 30);
    SetRaceHorseExperienceLevel(40, 20);
    EXPECT_EQ(AddRaceHorseExperienceLevel(40, 50), 30u);
    EXPECT_EQ(SubRaceHorseExperienceLevel(40, 99), 0u);
    EXPECT_EQ(SetRaceHorseAgeField(40, 8), 0);
    SetRaceHorseAgeField(40, 7);
    EXPECT_EQ(IncRaceHorseAge(40), 10u);
}

// The race of week `weekOfYear`, Kanto Saturday number 3, for a horse of the age.
uint16_t Race(uint32_t weekOfYear, uint32_t age) { return MakeRaceCode(weekOfYear / 4, weekOfYear % 4, 0, 0, 3, age); }

uint32_t EntryHorse(uint32_t slot, uint32_t place) { return ReadUnaligned<uint16_t>(g_RaceEntries.Data() + slot * kRaceEntryRecordSize, 2 * place); }

TEST_F(RaceHorses, TheNextRaceKeepsThePlannedCountsAndThisWeeksEntriesInStep)
{
    MakeHorse(50, 4);
    MakeHorse(51, 4);
    const uint16_t thisWeek = Race(26, 4), nextWeek = Race(27, 4);
    // A race this week is too late unless the flag allows it.
    EXPECT_EQ(SetRaceHorseNextRace(50, thisWeek, 0), 0u);
    EXPECT_EQ(GetRaceHorseNextRace(50), 0xFFFFu);
    EXPECT_EQ(SetRaceHorseNextRace(50, thisWeek, 1), 1u);
    EXPECT_EQ(GetRaceHorseNextRace(50), thisWeek);
    EXPECT_EQ(SetRaceHorseNextRace(51, thisWeek, 1), 2u);

    // Horse 50 is entered in this week's race with 51; moving it to next week's race takes it
    // out of the entry and lowers this week's count.
    const uint32_t slot = GetRaceEntrySlot(thisWeek, 1);
    ASSERT_LT(slot, kRaceEntrySlots);
    uint8_t* entry = g_RaceEntries.Data() + slot * kRaceEntryRecordSize;
    const uint16_t runners[kRaceEntryPlaces] = {50, 51, 10000};
    for (uint32_t k = 0; k < kRaceEntryPlaces; ++k) WriteUnaligned<uint16_t>(entry, 2 * k, k < 3 ? runners[k] : 10000);
    EXPECT_EQ(SetRaceHorseNextRace(50, nextWeek, 0), 1u);
    EXPECT_EQ(GetRaceDeclaredCount(thisWeek), 1u);
    EXPECT_EQ(EntryHorse(slot, 0), 51u);
    EXPECT_EQ(EntryHorse(slot, 1), 10000u);

    // A race already past this year is next year's, at the next age.
    EXPECT_EQ(SetRaceHorseNextRace(50, Race(10, 3), 0), 1u);
    EXPECT_EQ(GetRaceCodeAge(uint16_t(GetRaceHorseNextRace(50))), 5u);
    EXPECT_EQ(GetRaceDeclaredCount(nextWeek), 0u);

    // A horse at pasture gets none; a rest marker stays; a short id stores this week's race.
    SetRaceHorsePlace(50, 1);
    EXPECT_EQ(SetRaceHorseNextRace(50, nextWeek, 1), 0u);
    EXPECT_EQ(GetRaceHorseNextRace(50), 0xFFFFu);
    EXPECT_EQ(SetRaceHorseNextRace(50, 0xD004, 0), 0u);
    EXPECT_EQ(GetRaceHorseNextRace(50), 0xD004u);
    MakeHorse(4700, 4);
    EXPECT_EQ(SetRaceHorseNextRace(4700, thisWeek, 0), 2u);
    EXPECT_EQ(GetRaceHorseNextRace(4700), thisWeek);
    // Retiring clears it, and its count.
    EXPECT_EQ(SetRaceHorseRetireState(51, 1), 1);
    EXPECT_EQ(GetRaceHorseNextRace(51), 0xFFFFu);
    EXPECT_EQ(GetRaceDeclaredCount(thisWeek), 1u);
    // The reset withdraws the horse too.
    ResetRaceHorse(4700);
    EXPECT_EQ(GetRaceHorseAbilityId(4700), 15160u);
}

TEST_F(RaceHorses, ConditionGradeAndGearComeFromTheTrainer)
{
    MakeHorse(60, 4);
    ASSERT_EQ(g_TrainerTable.Set(5, kTrainerPolicy, 4), 1);
    ASSERT_EQ(g_TrainerTable.Set(5, kTrainerFace, 9), 1);
    SetRaceHorseTrainer(60, 5);
    struct Grade {
        uint32_t type, condition, grade;
    } grades[] = {{0, 95, 3}, {0, 94, 2}, {0, 85, 1}, {0, 84, 0}, {1, 90, 3}, {2, 75, 1},
                  // Type 3 has no row of its own: it grades as type 2.
                  {3, 85, 3}, {3, 80, 2}, {3, 75, 1}, {3, 74, 0}};
    for (const Grade& g : grades) {
        g_TrainerTable.Set(5, kTrainerConditionType, g.type);
        SetRaceHorseCondition(60, g.condition);
        EXPECT_EQ(GetRaceHorseConditionGrade(60), g.grade) << g.type << " " << g.condition;
    }
    // p 4, q 3, f 9: temperament 0 with spirit 2 wears colours 1 and 2 and the flag.
    const uint32_t a = GetRaceHorseAbilityId(60);
    SetAbilityTemperament(a, 0);
    SetAbilityGuts2(a, 1);
    SetAbilityTemperament2(a, 1);
    SetAbilityHealth2(a, 0);
    EXPECT_EQ(GetRaceHorseGearColour1(60), (4 + 3 + 9) % 8 + 1);
    EXPECT_EQ(GetRaceHorseGearColour2(60), (3 + 9) % 8 + 1);
    EXPECT_EQ(GetRaceHorseGearColour3(60), 0u);
    EXPECT_EQ(GetRaceHorseGearFlag(60), 1u);
    // Temperament 1 with spirit below 3 wears colour 3; spirit 3 with temperament 2 no colour 1.
    SetAbilityTemperament(a, 1);
    EXPECT_EQ(GetRaceHorseGearColour3(60), (4 + 9) % 8 + 1);
    SetAbilityTemperament(a, 2);
    SetAbilityGuts2(a, 2);
    EXPECT_EQ(GetRaceHorseGearColour1(60), 0u);
    // A foreign horse and a horse without a trainer wear none.
    MakeHorse(3000, 4);
    SetRaceHorseTrainer(3000, 5);
    EXPECT_EQ(GetRaceHorseGearColour2(3000), 0u);
    ClearRaceHorseTrainer(60);
    EXPECT_EQ(GetRaceHorseGearColour2(60), 0u);
}

TEST_F(RaceHorses, FinishCountsSumByPlaceAndSurface)
{
    MakeHorse(70, 5);
    const uint32_t turf[4] = {1, 0, 2, 3}, dirt[4] = {0, 1, 0, 1};
    for (uint32_t k = 0; k < 4; ++k) {
        SetRaceHorseTurfFinishes(70, k, turf[k]);
        SetRaceHorseDirtFinishes(70, k, dirt[k]);
    }
    uint32_t all[4];
    EXPECT_EQ(GetRaceHorseFinishCounts(70, all), 8u);
    EXPECT_EQ(std::vector<uint32_t>(all, all + 4), (std::vector<uint32_t>{1, 1, 2, 4}));
    const uint32_t shortTurf[4] = {2, 0, 0, 1}, shortDirt[4] = {0, 3, 0, 0};
    for (uint32_t k = 0; k < 4; ++k) {
        SetRaceHorseTurfFinishes(5000, k, shortTurf[k]);
        SetRaceHorseDirtFinishes(5000, k, shortDirt[k]);
    }
    EXPECT_EQ(SumRaceHorseTurfFinishes(5000), 3u);
    EXPECT_EQ(SumRaceHorseDirtFinishes(5000), 3u);
    SetRaceHorseTurfFinishes(70, 0, 255);
    EXPECT_EQ(IncRaceHorseTurfFinishes(70, 0), 255u);
    EXPECT_EQ(GetRaceHorseTurfFinishes(70, 4), 0u);
}

}  // namespace
