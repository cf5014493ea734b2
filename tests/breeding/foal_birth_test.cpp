// The spring's births on the new game's world arranged for each case: the player's foal and
// another's, the mares that are skipped, the counters at their caps, full tables, and a forecast
// that expects what a birth of the same pair on the same draws expects.
#include <gtest/gtest.h>

#include <vector>

#include "breeding/annual_steps.h"
#include "breeding/foal_birth.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/creation_failures.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "framework/random.h"
#include "game/stallion_choice.h"

namespace {

class Births : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        // No scene: the passes run as in automatic advance.
        SetAutoAdvanceWeeks(2);
        ResetCreationFailures();
        uint16_t ids[kBroodmareCount + 1];
        const uint32_t n = ListBroodmares(1u << 31, ids);
        ASSERT_GT(n, 10u);
        mares_.assign(ids, ids + 5);
        // Only the mares a test puts in foal give birth.
        for (uint32_t m = 0; m < kBroodmareCount; ++m) SetBroodmarePregnancy(m, 0);
        ASSERT_GT(ListStallions(1u << 31, ids), 0u);
        stallion_ = ids[0];
    }
    void InFoal(uint32_t mare, uint32_t mate)
    {
        SetBroodmarePregnancy(mare, 1);
        SetBroodmareMate(mare, mate);
    }
    // The young horse the mare gave birth to, 2400 when none.
    static uint32_t FoalOf(uint32_t mare)
    {
        for (uint32_t f = 0; f < kFoalCount; ++f)
            if (!IsFoalIdFree(f) && GetFoalAge(f) == 1 && GetFoalDam(f) == mare) return f;
        return kFoalNone;
    }

    std::vector<uint16_t> mares_;
    uint32_t stallion_ = 0;
};

}  // namespace

TEST_F(Births, ThePlayersFoalAndAnothersAndTheMaresSkipped)
{
    const uint32_t mine = mares_[0], other = mares_[1], noMate = mares_[2], empty = mares_[3];
    SetBroodmareFarm(mine, kPlayerFarm);
    ASSERT_NE(GetBroodmareFarm(other), kPlayerFarm);
    InFoal(mine, stallion_);
    InFoal(other, stallion_);
    InFoal(noMate, kStallionCount);
    SetBroodmarePregnancy(empty, 2);
    SetBroodmareFoaled(empty, 1);
    // The counters at their caps stay there.
    SetBroodmareFoalCount(other, 15);
    SetStallionFoalsThisYear(stallion_, 254);
    const uint32_t foals = GetBroodmareFoalCount(mine);
    ASSERT_FALSE(IsChronologyMilestoneDone(14));
    const uint32_t entries = CountChronologyEntries();
    RunFoalBirth();

    const uint32_t a = FoalOf(mine), b = FoalOf(other);
    ASSERT_LT(a, kFoalNone);
    ASSERT_LT(b, kFoalNone);
    EXPECT_EQ(FoalOf(noMate), kFoalNone);
    EXPECT_EQ(GetFoalOwner(a), kPlayerOwner);
    EXPECT_EQ(GetFoalAcquisition(a), 1u);
    EXPECT_LT(FindFoalSlot(a), kFoalSlotCount);
    EXPECT_EQ(GetFoalOwner(b), kOwnerNone);
    EXPECT_EQ(GetFoalAcquisition(b), 0u);
    EXPECT_EQ(FindFoalSlotAny(b), kFoalSlotCount);
    for (uint32_t f : {a, b}) {
        const uint32_t dam = GetFoalDam(f);
        EXPECT_EQ(GetFoalSire(f), stallion_);
        EXPECT_EQ(GetFoalFarm(f), GetBroodmareFarm(dam));
        EXPECT_EQ(GetFoalBreederFarm(f), GetBroodmareFarm(dam));
        EXPECT_GE(GetFoalGrowthReserve(f), 30u);
        EXPECT_EQ(GetFoalAge(f), 1u);
        EXPECT_EQ(GetBroodmarePregnancy(dam), 0u);
        EXPECT_EQ(GetBroodmareMate(dam), kStallionCount);
        EXPECT_EQ(HasBroodmareFoaled(dam), 1u);
    }
    EXPECT_EQ(GetBroodmareFoalCount(mine), foals + 1);
    EXPECT_EQ(GetBroodmareFoalCount(other), 15u);
    EXPECT_EQ(GetStallionFoalsThisYear(stallion_), 255u);
    // A mare in foal without a mate keeps her state; one not in foal loses her flag.
    EXPECT_EQ(GetBroodmarePregnancy(noMate), 1u);
    EXPECT_EQ(HasBroodmareFoaled(noMate), 1u);
    EXPECT_EQ(HasBroodmareFoaled(empty), 0u);
    EXPECT_EQ(GetStallionMatingsThisSeason(stallion_), 0u);
    // The farm's first foal is in its chronology (and a white one has its own entry).
    EXPECT_TRUE(IsChronologyMilestoneDone(14));
    EXPECT_EQ(CountChronologyEntries(), entries + 1 + (GetFoalCoatColour(a) == 9 ? 1 : 0));
    EXPECT_EQ(GetCreationFailures(kBirthDropped), 0u);
}

// With 2,399 young-horse slots used, three mares in foal give one foal: the other two are
// dropped, counted, and left empty with their flags set.
TEST_F(Births, FullTablesDropTheRest)
{
    uint32_t left = 0;
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (!IsFoalIdFree(f)) continue;
        if (left++ == 0) continue;
        SetFoalAbilityId(f, 0);  // held, for this test only
    }
    for (uint32_t k = 0; k < 3; ++k) InFoal(mares_[k], stallion_);
    RunFoalBirth();
    EXPECT_EQ(GetCreationFailures(kBirthDropped), 2u);
    EXPECT_LT(FoalOf(mares_[0]), kFoalNone);
    for (uint32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(GetBroodmarePregnancy(mares_[k]), 0u);
        EXPECT_EQ(GetBroodmareMate(mares_[k]), kStallionCount);
        EXPECT_EQ(HasBroodmareFoaled(mares_[k]), 1u);
    }
    EXPECT_EQ(GetFoalDam(kFoalNone), kBroodmareCount) << "nothing written at the none record";
    EXPECT_EQ(GetAbilitySpeed(kAbilityNone), 1u);
}

// The forecast's draws are the birth's first step and its chain: on the same draws it expects
// what the birth of the pair expected.
TEST_F(Births, AForecastExpectsWhatTheBirthExpects)
{
    uint16_t s15[kPedigreeArraySize], m15[kPedigreeArraySize], foal30[kFoalAncestorSize];
    const std::vector<uint16_t> zeros(3000, 0);
    for (uint32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const uint32_t mare = mares_[k];
        BuildPedigreeArray(GetStallionPedigree(stallion_), s15);
        BuildPedigreeArray(GetBroodmarePedigree(mare), m15);
        BuildFoalAncestors(s15, m15, foal30);
        MatingForecast forecast;
        FillForecastInputs(forecast, BuildPedigreeFactorRecord(s15), BuildPedigreeFactorRecord(m15));
        UseTestDraws(zeros.data(), uint32_t(zeros.size()));
        ForecastFoal(forecast, stallion_, mare, foal30, nullptr);
        EndTestDraws();
        InFoal(mare, stallion_);
        uint16_t foal = 0;
        while (!IsFoalIdFree(foal)) ++foal;
        uint16_t ability = 0;
        while (!IsAbilityFree(ability)) ++ability;
        UseTestDraws(zeros.data(), uint32_t(zeros.size()));
        const MatingForecast birth = MakeFoal(mare, foal, ability, kPlayerOwner);
        EndTestDraws();
        EXPECT_EQ(forecast.speed, birth.speed);
        EXPECT_EQ(forecast.stamina, birth.stamina);
        EXPECT_EQ(forecast.rating1, birth.rating1);
        EXPECT_EQ(forecast.rating2, birth.rating2);
        EXPECT_EQ(forecast.risk, birth.risk);
        EXPECT_EQ(forecast.lineStanding, birth.lineStanding);
        EXPECT_EQ(forecast.lineVariety, birth.lineVariety);
        EXPECT_EQ(forecast.special, birth.special);
        EXPECT_EQ(forecast.nickLevel, birth.nickLevel);
        EXPECT_EQ(forecast.damSire, birth.damSire);
        EXPECT_EQ(forecast.sideWeights[0], birth.sideWeights[0]);
        EXPECT_EQ(forecast.sideWeights[1], birth.sideWeights[1]);
    }
}

// The special combinations count at a birth only for the player's foal.
TEST_F(Births, SpecialCombinationsOnlyForThePlayersFoal)
{
    SetStallionFeeLevel(stallion_, 2);
    SetStallionAge(stallion_, 10);
    for (uint32_t owner : {uint32_t(kPlayerOwner), uint32_t(kOwnerNone)}) {
        SCOPED_TRACE(owner);
        const uint32_t mare = owner == kPlayerOwner ? mares_[0] : mares_[1];
        SetBroodmarePrice(mare, 100);
        SetAbilityTemperament2(GetBroodmareAbilityId(mare), 2);
        InFoal(mare, stallion_);
        uint16_t foal = 0;
        while (!IsFoalIdFree(foal)) ++foal;
        uint16_t ability = 0;
        while (!IsAbilityFree(ability)) ++ability;
        EXPECT_EQ(MakeFoal(mare, foal, ability, owner).special, owner == kPlayerOwner ? 1u : 0u);
    }
}
