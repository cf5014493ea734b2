// The new crop's passes on crops made of the new game's young horses, with scripted draws: the
// region's means, the traits' nudges, the caps and stars, the growth types, the sexes, and the
// farm manager's learning in automatic advance.
#include <gtest/gtest.h>

#include <vector>

#include "breeding/new_crop.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "events/new_game.h"
#include "framework/random.h"

namespace {

uint32_t (*const kCropTraits[])(uint32_t) = {GetFoalHealth2, GetFoalHealth, GetFoalFlexibility2, GetFoalGuts, GetFoalGuts2,
                                             GetFoalFlexibility, GetFoalTemperament2, GetFoalTemperament, GetFoalGrowthTrait};
int (*const kCropTraitSetters[])(uint32_t, uint32_t) = {SetFoalHealth2, SetFoalHealth, SetFoalFlexibility2, SetFoalGuts, SetFoalGuts2,
                                                        SetFoalFlexibility, SetFoalTemperament2, SetFoalTemperament, SetFoalGrowthTrait};

class Crop : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        uint16_t ids[kFoalCount + 1];
        const uint32_t n = ListFoals(0, ids);
        ASSERT_GT(n, 40u);
        pool_.assign(ids, ids + n);
        // A domestic farm that is not the player's, and one of each foreign region.
        home_ = 0;
        while (home_ == kPlayerFarm || !IsDomesticFarmId(home_)) ++home_;
    }
    // n young horses at the farm, unowned, at speed and stamina 50, their traits alternately 1
    // and 2 (every trait's mean 1.5: no nudge).
    NewCrop Make(uint32_t n, uint32_t farm)
    {
        NewCrop crop;
        for (uint32_t i = 0; i < n; ++i) {
            const uint16_t f = pool_[next_++];
            SetFoalFarm(f, farm);
            SetFoalOwner(f, kOwnerNone);
            SetFoalSpeed(f, 50);
            SetFoalStamina(f, 50);
            for (auto set : kCropTraitSetters) set(f, 1 + i % 2);
            crop.push_back(f);
        }
        return crop;
    }
    template <typename F>
    void OnDraws(std::vector<uint16_t> draws, F f)
    {
        UseTestDraws(draws.data(), uint32_t(draws.size()));
        f();
        EXPECT_TRUE(EndTestDraws()) << "the draws were not used exactly";
    }

    std::vector<uint16_t> pool_;
    size_t next_ = 0;
    uint32_t home_ = 0;
};

}  // namespace

// A region whose mean speed is 50 loses exactly 5 on every horse, none below 1; stamina moves by a
// draw of |target - mean|.
TEST_F(Crop, MeansPulledToTheRegionsTargets)
{
    NewCrop crop = Make(4, home_);
    const uint32_t speeds[4] = {4, 96, 50, 50}, staminas[4] = {40, 40, 40, 40};
    for (uint32_t i = 0; i < 4; ++i) SetFoalSpeed(crop[i], speeds[i]), SetFoalStamina(crop[i], staminas[i]);
    OnDraws({9, 0, 9, 5}, [&] { PullCropToAverages(crop); });
    const uint32_t after[4] = {1, 91, 45, 45}, stamina[4] = {49, 40, 49, 45};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GetFoalSpeed(crop[i]), after[i]) << i;
        EXPECT_EQ(GetFoalStamina(crop[i]), stamina[i]) << i;
    }
}

// Ten times a trait's mean: 14 gives each horse a chance of 10 of +1, 16 a chance of 10 of -1, 15
// no draw at all.
TEST_F(Crop, TraitsNudgedTowardsTheirMean)
{
    struct Case {
        uint32_t sum;
        std::vector<uint16_t> draws;
        uint32_t first, second;
    };
    const std::vector<uint16_t> tenth = {9, 10, 50, 50, 50, 50, 50, 50, 50, 50};
    const Case cases[] = {{14, tenth, 2, 1}, {15, {}, 1, 2}, {16, tenth, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        // Ten horses, second health 1, 2, 1, 2, ...: a sum of 15, moved by one.
        NewCrop crop = Make(10, home_);
        if (c.sum == 14) SetFoalHealth2(crop[1], 1);
        if (c.sum == 16) SetFoalHealth2(crop[0], 2);
        OnDraws(c.draws, [&] { PullCropToAverages(crop); });
        EXPECT_EQ(GetFoalHealth2(crop[0]), c.first);
        EXPECT_EQ(GetFoalHealth2(crop[1]), c.second);
    }
}

// Another owner's horse at home is capped at 75, one abroad at 79, the player's never; three
// stars at home get three more beside them.
TEST_F(Crop, CapsAndStars)
{
    NewCrop crop = Make(9, home_);
    const uint32_t speeds[9] = {80, 72, 70, 50, 60, 55, 40, 45, 90};
    for (uint32_t i = 0; i < 9; ++i) SetFoalSpeed(crop[i], speeds[i]);
    SetFoalOwner(crop[8], kPlayerOwner);
    NewCrop abroad = Make(1, 42);
    SetFoalSpeed(abroad[0], 85);
    crop.push_back(abroad[0]);
    // Home: 80 -> 75, 72, 70 counted; then 60, 55, 50 in speed order get 69, 70, 71. Abroad: one
    // horse of region 1 capped, counted as a star, then none left; region 2 has none.
    OnDraws({0, 1, 2}, [&] { CapCropSpeeds(crop); });
    const uint32_t after[9] = {75, 72, 70, 71, 69, 70, 40, 45, 90};
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(GetFoalSpeed(crop[i]), after[i]) << i;
    EXPECT_EQ(GetFoalSpeed(abroad[0]), 79u);
}

// 35 percent early in a region: 10 percent of its crop moves to normal-early, chosen among the
// early ones only.
TEST_F(Crop, GrowthTypesBalanced)
{
    NewCrop crop = Make(20, home_);
    const uint32_t types[20] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    for (uint32_t i = 0; i < 20; ++i) SetFoalGrowthType(crop[i], types[i]);
    // Seven early ones shuffled by seven swaps of r(7) pairs (all 0: the order stays); two move.
    OnDraws(std::vector<uint16_t>(14, 0), [&] { BalanceCropGrowthTypes(crop); });
    uint32_t counts[4] = {};
    for (uint16_t f : crop) ++counts[GetFoalGrowthType(f)];
    EXPECT_EQ(counts[0], 5u);
    EXPECT_EQ(counts[1], 7u);
    EXPECT_EQ(GetFoalGrowthType(crop[0]), 1u);
    EXPECT_EQ(GetFoalGrowthType(crop[1]), 1u);
    EXPECT_EQ(GetFoalGrowthType(crop[2]), 0u);
}

// Development by the second temperament and growth type; two horses of a region at 60 and 61
// get different sexes, the slower the one the draw names.
TEST_F(Crop, DevelopmentAndSexes)
{
    NewCrop crop = Make(2, home_);
    SetFoalSpeed(crop[0], 61);
    SetFoalSpeed(crop[1], 60);
    SetFoalTemperament2(crop[0], 0);
    SetFoalTemperament2(crop[1], 2);
    SetFoalGrowthType(crop[0], 3);
    SetFoalGrowthType(crop[1], 0);
    OnDraws({2, 1}, [&] { SetCropDevelopmentAndSexes(crop); });
    EXPECT_EQ(GetFoalDevelopment(crop[0]), 25u);
    EXPECT_EQ(GetFoalDevelopment(crop[1]), 42u);
    EXPECT_EQ(GetFoalSex(crop[1]), 1u);
    EXPECT_EQ(GetFoalSex(crop[0]), 0u);
}

// In automatic advance nothing is shown, but the manager learns and the dams gain quality.
TEST_F(Crop, AutomaticAdvanceShowsNothingButTheManagerLearns)
{
    SetAutoAdvanceWeeks(2);
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    ASSERT_LT(manager, 5u) << "a detailed manager keeps experience";
    NewCrop mine = Make(1, kPlayerFarm);
    const uint16_t f = mine[0];
    SetFoalAge(f, 1);
    SetFoalOwner(f, kPlayerOwner);
    SetFoalSpeed(f, 75);
    SetFoalStamina(f, 45);
    SetFoalReputation(f, 30);
    const uint32_t dam = GetFoalDam(f);
    ASSERT_LT(dam, kBroodmareCount);
    SetBroodmareQuality(dam, 99);
    for (uint32_t skill = 0; skill < kFarmManagerSkills; ++skill) {
        SetFarmManagerExp(manager, skill, 0);
        SetFarmManagerTalent(manager, skill, skill == kSkillPedigree);
    }
    // The empty crop's one draw of the sexes; then breeding r(2), pedigree r(8), quality r(3).
    OnDraws({0, 1, 5, 2}, [] { RunNewCropPasses({}); });
    EXPECT_EQ(GetFarmManagerExp(manager, kSkillAppraisal), 1u);
    EXPECT_EQ(GetFarmManagerExp(manager, kSkillBreeding), 2u);
    EXPECT_EQ(GetFarmManagerExp(manager, kSkillPedigree), 7u);
    EXPECT_EQ(GetFarmManagerExp(manager, kSkillRearing), 1u);
    EXPECT_EQ(GetBroodmareQuality(dam), 100u);
}
