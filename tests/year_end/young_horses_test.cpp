// The young horses at the year change on a new game's generated world: the six-slot table, the
// player's keeping by rule, the promotion into the race-horse ranges (and what happens when a
// range is full or the farm has none), the rival template's one match a year, and the whole step
// that sends every two-year-old into training.
#include <gtest/gtest.h>

#include <vector>

#include "database/abilities.h"
#include "database/creation_failures.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/managed_horses.h"
#include "database/name_index.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/rival_horses.h"
#include "database/trainers.h"
#include "events/new_game.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"
#include "year_end/young_horses.h"

namespace {

std::vector<uint32_t> YoungHorsesOfAge(uint32_t age)
{
    std::vector<uint32_t> out;
    for (uint32_t y = 0; y < kFoalCount; ++y)
        if (!IsFoalIdFree(y) && GetFoalAge(y) == age) out.push_back(y);
    return out;
}

uint32_t FirstDomesticTwoYearOld(uint32_t after = 0)
{
    for (uint32_t y = after; y < kFoalCount; ++y)
        if (!IsFoalIdFree(y) && GetFoalAge(y) == 2 && IsFoalOnDomesticFarm(y)) return y;
    return kFoalNone;
}

class YoungHorsesTest : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(2);
        ClearYearEndSlots();
        for (uint32_t y = 0; y < kFoalCount; ++y)
            if (IsFoalOwnedByPlayer(y)) SetFoalOwner(y, kOwnerNone);
        for (uint32_t s = 0; s < kFoalSlotCount; ++s) ResetFoalSlot(s);
        for (uint32_t s = 0; s < kManagedHorseCount; ++s) ResetManagedHorseSlot(s);
        for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
            if (GetRaceHorseOwner(h) == kPlayerOwner) SetRaceHorseOwner(h, 0);
        ResetCreationFailures();
    }
    void TearDown() override
    {
        if (IsNameIndexBuilt()) FreeNameIndex();
        ClearYearEndSlots();
        NewGame::TearDown();
    }
    // The young horse the player's, in a foal slot, at a domestic farm.
    void GiveToPlayer(uint32_t y)
    {
        SetFoalOwner(y, kPlayerOwner);
        ASSERT_LT(AcquireFoalSlot(y), kFoalSlotCount);
    }
};

TEST_F(YoungHorsesTest, SixSlotTableKeepsSixAndForgetsTheSeventh)
{
    for (uint32_t k = 0; k < 7; ++k) {
        AddToSixSlots(100 + k);
        SetSixSlotTrainer(100 + k, k);
        SetSixSlotName(100 + k, 15000 + k);
    }
    AddToSixSlots(100);  // already in: no second entry
    for (uint32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(FindSixSlot(100 + k), int32_t(k));
        EXPECT_EQ(GetSixSlotTrainer(100 + k), k);
        EXPECT_EQ(GetYearChangeNameWord(k), 15000 + k);
    }
    // The seventh is not recorded: its trainer and name fall back to the rules.
    EXPECT_EQ(FindSixSlot(106), -1);
    EXPECT_EQ(GetSixSlotTrainer(106), kSixSlotNoTrainer);
    EXPECT_EQ(GetSixSlotName(106), kSixSlotNoName);
    EXPECT_EQ(GetYearChangeNameWord(6), kSixSlotNoName);
    ClearYearEndSlots();
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(GetYearChangeNameWord(k), kSixSlotNoName);
    EXPECT_EQ(FindSixSlot(100), -1);
}

TEST_F(YoungHorsesTest, KeepingByRuleNeverReleasesOneOfTwoAndRespectsTheManagedSlots)
{
    SetPlayerPreferenceScore(28, 0);  // keep-all flag clear
    const uint32_t a = FirstDomesticTwoYearOld(), b = FirstDomesticTwoYearOld(a + 1);
    ASSERT_LT(b, kFoalNone);
    for (uint32_t y : {a, b}) {
        GiveToPlayer(y);
        SetFoalSpeed(y, 1);  // a poor appraisal
    }
    ChooseYoungHorsesToKeep();
    EXPECT_EQ(GetFoalOwner(a), kPlayerOwner);
    EXPECT_EQ(GetFoalOwner(b), kPlayerOwner);

    // Every managed slot used: none can be kept, and each one goes without a foal slot.
    for (uint32_t s = 0; s < kManagedHorseCount; ++s) SetManagedHorseId(s, s);
    EXPECT_EQ(KeepableYoungHorses(), 0u);
    const uint32_t money = GetMoney();
    ChooseYoungHorsesToKeep();
    for (uint32_t y : {a, b}) {
        EXPECT_NE(GetFoalOwner(y), kPlayerOwner);
        EXPECT_EQ(FindFoalSlot(y), kFoalSlotNone);
    }
    EXPECT_GE(GetMoney(), money);
}

TEST_F(YoungHorsesTest, KeepAllKeepsAtMostSix)
{
    SetPlayerPreferenceScore(28, 100);
    std::vector<uint32_t> mine;
    for (uint32_t y = FirstDomesticTwoYearOld(); y < kFoalNone && mine.size() < 8; y = FirstDomesticTwoYearOld(y + 1)) {
        GiveToPlayer(y);
        mine.push_back(y);
    }
    ASSERT_EQ(mine.size(), 8u);
    ChooseYoungHorsesToKeep();
    uint32_t kept = 0;
    for (uint32_t y : mine) kept += GetFoalOwner(y) == kPlayerOwner;
    EXPECT_EQ(kept, 6u);
}

TEST_F(YoungHorsesTest, PromotionTakesTheRangeOfTheFarm)
{
    BuildNameIndex();
    struct Case {
        uint32_t farm, first, last;
    };
    const Case cases[] = {{kPlayerFarm, 0, 2899}, {42, 2900, 3699}, {45, 3700, 4499}};
    uint32_t y = FirstDomesticTwoYearOld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farm);
        ASSERT_LT(y, kFoalNone);
        SetFoalFarm(y, c.farm);
        // Make room in the range.
        for (uint32_t h = c.first; h <= c.last && h < c.first + 1; ++h)
            if (!IsRaceHorseSlotFree(h)) {
                ResetAbility(GetRaceHorseAbilityId(h));
                ResetRaceHorse(h);
            }
        const uint32_t ability = GetFoalAbilityId(y), dam = GetFoalDam(y);
        const uint32_t h = PromoteYoungHorse(y, 5);
        ASSERT_GE(h, c.first);
        ASSERT_LE(h, c.last);
        EXPECT_EQ(GetRaceHorseAbilityId(h), ability);
        EXPECT_EQ(GetRaceHorseDam(h), dam);
        EXPECT_EQ(GetRaceHorseTrainer(h), 5u);
        EXPECT_EQ(GetRaceHorseAge(h), 3u);
        EXPECT_EQ(GetRaceHorseClass(h), c.first == 0 ? 0u : 6u);
        EXPECT_NE(GetRaceHorseNamePart(h, 0), kNoNameId);
        EXPECT_TRUE(IsFoalIdFree(y));
        y = FirstDomesticTwoYearOld(y + 1);
    }
    EXPECT_EQ(GetCreationFailures(kPromotionLost), 0u);
}

TEST_F(YoungHorsesTest, WithoutAnIdTheComputerHorseLeavesAndThePlayersGoesFirst)
{
    BuildNameIndex();
    // A farm without a racing range of its own: the horse leaves the world with its abilities.
    uint32_t y = FirstDomesticTwoYearOld();
    SetFoalFarm(y, 96);
    const uint32_t ability = GetFoalAbilityId(y);
    EXPECT_EQ(PromoteYoungHorse(y, kTrainerNone), kRaceHorseNone);
    EXPECT_TRUE(IsFoalIdFree(y));
    EXPECT_TRUE(IsAbilityFree(ability));
    EXPECT_EQ(GetCreationFailures(kPromotionLost), 1u);

    // The domestic range full but for one id: the player's horse takes it, whatever its speed.
    for (uint32_t h = 0; h < 2900; ++h)
        if (IsRaceHorseSlotFree(h)) SetRaceHorseAbilityId(h, 0);  // held, as by a horse
    ResetRaceHorse(2899);
    uint32_t player = FirstDomesticTwoYearOld(y + 1);
    GiveToPlayer(player);
    SetFoalSpeed(player, 1);
    AddToSixSlots(player);
    ResetCreationFailures();
    AssignYoungHorseTrainers();
    ASSERT_FALSE(IsRaceHorseSlotFree(2899));
    EXPECT_EQ(GetRaceHorseOwner(2899), kPlayerOwner);
    EXPECT_LT(ManagedHorseSlot(2899), kManagedHorseCount);
    EXPECT_GT(GetCreationFailures(kPromotionLost), 0u);
    EXPECT_TRUE(YoungHorsesOfAge(1).empty());
    for (uint32_t f = 0; f < kFoalCount; ++f) EXPECT_TRUE(IsFoalIdFree(f) || GetFoalAge(f) == 2);
}

TEST_F(YoungHorsesTest, EveryTwoYearOldEntersTrainingAndYearlingsTurnTwo)
{
    const std::vector<uint32_t> two = YoungHorsesOfAge(2), one = YoungHorsesOfAge(1);
    ASSERT_FALSE(two.empty());
    uint32_t racingBefore = 0;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) racingBefore += !IsRaceHorseSlotFree(h);
    AssignYoungHorseTrainers();
    for (uint32_t y : two) EXPECT_TRUE(IsFoalIdFree(y)) << y;
    for (uint32_t y : one) EXPECT_EQ(GetFoalAge(y), 2u) << y;
    uint32_t racingAfter = 0, untrained = 0;
    for (uint32_t h = 0; h < 2900; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        untrained += GetRaceHorseTrainer(h) >= kTrainerNone;
    }
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) racingAfter += !IsRaceHorseSlotFree(h);
    EXPECT_EQ(racingAfter - racingBefore + GetCreationFailures(kPromotionLost), two.size());
    EXPECT_EQ(untrained, 0u);
    EXPECT_FALSE(IsNameIndexBuilt());
}

TEST_F(YoungHorsesTest, ARivalTemplateNeedsAFreeNameAndNeverTakesThePlayersFarm)
{
    BuildNameIndex();
    const uint32_t owner = 40, record = RivalHorseIndex(owner, 0);
    SetRivalHorseInUse(record, 1);
    const uint32_t y = FirstDomesticTwoYearOld();
    SetFoalOwner(y, owner);
    SetFoalFarm(y, 1);
    SetFoalBreederFarm(y, 1);
    SetFoalSpeed(y, GetRivalHorseSpeed(record));
    SetFoalStamina(y, GetRivalHorseStamina(record));
    SetFoalSex(y, GetRivalHorseSex(record));
    SetFoalGrowthType(y, GetRivalHorseGrowthType(record));
    // A record without a name gives no horse its form.
    ASSERT_STREQ(GetRivalHorseName(record), "");
    EXPECT_EQ(MatchRivalHorseTemplate(y, owner), -1);
    SetFoalFarm(y, kPlayerFarm);
    EXPECT_EQ(MatchRivalHorseTemplate(y, owner), -1);
    EXPECT_EQ(MatchRivalHorseTemplate(y, 56), -1);  // not a rival owner
}

}  // namespace
