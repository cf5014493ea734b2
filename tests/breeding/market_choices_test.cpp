// Who buys a young horse put up for private sale and where it goes, the owners' quotas, and
// where an owner without a farm stables a new broodmare or stallion: each pass of each choice on
// the generated world arranged for it.
#include <gtest/gtest.h>

#include <vector>

#include "breeding/appraisal.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "framework/random.h"

namespace {

std::vector<uint16_t> Listed(uint32_t (*list)(uint32_t, uint16_t*), uint32_t flags)
{
    std::vector<uint16_t> ids(20001);
    ids.resize(list(flags, ids.data()));
    return ids;
}

// Owners 0..57 of Kanto and Kansai without the player and the club; farms 0..47 of the domestic
// districts without the player's; the breeding farms among them.
constexpr uint32_t kHomeOwners = 1u << 31 | 1u << 29 | 1u << 28 | 1u << 18 | 1u << 17;
constexpr uint32_t kChoiceFarms = 1u << 31 | 1u << 29 | 1u << 15;
constexpr uint32_t kBreedingFarms = kChoiceFarms | 1u << 19 | 1u << 18;

class Buyers : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        candidates.clear();
        spare.clear();
        // Nobody is befriended but the owners a test names.
        for (uint16_t o : Listed(ListOwners, kHomeOwners)) SetOwnerFriendship(o, 0);
        const std::vector<uint16_t> owners = Listed(ListOwners, kHomeOwners);
        for (uint16_t o : owners)
            if (o != 13 && candidates.size() < 3) candidates.push_back(o);
        ASSERT_EQ(candidates.size(), 3u);
        // The two-year-olds: a new game's young horses are all of that age.
        const std::vector<uint16_t> yearlings = Listed(ListFoals, 1u << 31 | 1u << 25);
        ASSERT_GT(yearlings.size(), 300u);
        foal = yearlings[0];
        SetFoalCoatColour(foal, 0);
        SetFoalOwner(foal, kOwnerNone);
        SetFoalSpeed(foal, 70);
        SetFoalValueCode(foal, 80);
        SetFoalReputation(foal, 60);
        // None of the candidates owns a yearling: each within its quota.
        for (uint16_t f : yearlings)
            for (uint16_t o : candidates)
                if (GetFoalOwner(f) == o) SetFoalOwner(f, kOwnerNone);
        for (size_t i = 0; i < 300; ++i) spare.push_back(yearlings[yearlings.size() - 1 - i]);
    }
    // The same taste for every candidate: the appraisal alone decides by what the test sets.
    void SameTaste(uint32_t valueWeight)
    {
        for (uint16_t o : candidates)
            for (uint32_t n = 5; n <= 10; ++n) SetOwnerPrefField(o, n, n == 10 ? valueWeight : 1);
    }
    void Befriend(std::initializer_list<size_t> which)
    {
        for (size_t i : which) SetOwnerFriendship(candidates[i], 50);
    }
    // Candidate i holds a hundred young horses of the age: far above its quota.
    void OverQuota(size_t i)
    {
        for (size_t k = 100 * i; k < 100 * (i + 1); ++k) SetFoalOwner(spare[k], candidates[i]);
    }
    static uint32_t Buyer(uint32_t foal, uint32_t* farm = nullptr)
    {
        uint32_t buyer = 0, where = 0;
        ChooseFoalBuyer(foal, &buyer, &where);
        if (farm) *farm = where;
        return buyer;
    }

    std::vector<uint16_t> candidates, spare;
    uint32_t foal = 0;
};

}  // namespace

TEST_F(Buyers, ThePassesAndTheirTies)
{
    const struct {
        const char* what;
        std::vector<size_t> befriended;
        uint32_t valueWeight;           // the same for all: the appraisals tie
        std::vector<size_t> overQuota;  // candidates over their quota
        int32_t buyer;                  // index of the candidate; -1 none
    } cases[] = {
        {"within quota, a tie: the earlier owner", {0, 1}, 3, {}, 0},
        {"one over quota: the other, as long as it likes the horse", {0, 1}, 3, {0}, 1},
        {"both over quota, a tie: the later owner", {0, 1}, 3, {0, 1}, 1},
        {"nobody likes it at all: the later owner all the same", {0, 1, 2}, 0, {}, 2},
        {"nobody befriended: no buyer", {}, 3, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (size_t i : c.befriended) SetOwnerFriendship(candidates[i], 50);
        SameTaste(c.valueWeight);
        if (c.valueWeight == 0) {
            // Every term at its worst: the appraisal is 0 for everyone.
            SetFoalSpeed(foal, 0);
            SetFoalStamina(foal, 100);
            SetFoalReputation(foal, 0);
            SetFoalValueCode(foal, 0);
            SetFoalDevelopment(foal, 0);
            SetFoalExperience(foal, 0);
            SetFoalGrowthReserve(foal, 0);
            for (uint16_t o : candidates) EXPECT_EQ(AppraiseFoal(o, foal), 0u);
        } else {
            EXPECT_GT(AppraiseFoal(candidates[0], foal), 0u);
        }
        for (size_t i : c.overQuota) OverQuota(i);
        uint32_t farm = 0;
        EXPECT_EQ(Buyer(foal, &farm), c.buyer < 0 ? kNoFoalBuyer : candidates[size_t(c.buyer)]);
        if (c.buyer < 0) {
            EXPECT_EQ(farm, kNoFoalBuyerFarm);
        }
        TearDown();
    }
}

// Within quota the better appraisal wins though the other's is higher above its quota.
TEST_F(Buyers, WithinQuotaBeforeAHigherScore)
{
    Befriend({0, 1});
    SameTaste(3);
    SetOwnerPrefField(candidates[0], 10, 5);  // likes the value more
    ASSERT_GT(AppraiseFoal(candidates[0], foal), AppraiseFoal(candidates[1], foal));
    EXPECT_EQ(Buyer(foal), candidates[0]);
    OverQuota(0);
    EXPECT_EQ(Buyer(foal), candidates[1]);
}

// The horse's own owner never buys it; owner 13 only a grey one.
TEST_F(Buyers, WhoMayBuy)
{
    Befriend({0});
    SameTaste(3);
    SetFoalOwner(foal, candidates[0]);
    EXPECT_EQ(Buyer(foal), kNoFoalBuyer);
    SetFoalOwner(foal, kOwnerNone);
    SetOwnerFriendship(candidates[0], 0);
    SetOwnerFriendship(13, 50);
    EXPECT_EQ(Buyer(foal), kNoFoalBuyer);
    SetFoalCoatColour(foal, 7);
    EXPECT_EQ(Buyer(foal), 13u);
}

// A buyer with a farm takes the horse there without a draw; one without draws once among the
// breeding farms of its scale class or of class 0, or among all of them when those are none.
TEST_F(Buyers, TheFarmAndItsOneDraw)
{
    Befriend({0});
    SameTaste(3);
    const uint32_t buyer = candidates[0];
    SetOwnerFarm(buyer, 12);
    uint32_t farm = 0;
    UseTestDraws(nullptr, 0);
    EXPECT_EQ(Buyer(foal, &farm), buyer);
    EXPECT_EQ(farm, 12u);
    EXPECT_TRUE(EndTestDraws());

    SetOwnerFarm(buyer, kFarmNone);
    SetOwnerScale(buyer, 2);
    const std::vector<uint16_t> breeding = Listed(ListFarms, kBreedingFarms);
    ASSERT_GE(breeding.size(), 4u);
    for (uint16_t f : breeding) SetFarmScale(f, 1);
    SetFarmScale(breeding[1], 2);
    SetFarmScale(breeding[3], 0);
    for (uint16_t draw = 0; draw < 2; ++draw) {
        UseTestDraws(&draw, 1);
        EXPECT_EQ(Buyer(foal, &farm), buyer);
        EXPECT_TRUE(EndTestDraws());
        EXPECT_EQ(farm, breeding[draw == 0 ? 1 : 3]);
    }
    // None of its class or of class 0: any breeding farm.
    SetFarmScale(breeding[1], 1);
    SetFarmScale(breeding[3], 1);
    const uint16_t last = uint16_t(breeding.size() - 1);
    UseTestDraws(&last, 1);
    Buyer(foal, &farm);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(farm, breeding.back());
}

// The quota shares the domestic detailed owners' young horses of the age by scale class: 1, 3, 5
// and 7 shares of N / D.
TEST_F(Buyers, TheOwnersQuota)
{
    const uint32_t owner = candidates[0];
    uint32_t share[4];
    for (uint32_t scale = 0; scale < 4; ++scale) {
        SetOwnerScale(owner, scale);
        share[scale] = GetOwnerFoalQuota(owner, 2);
    }
    // The owner's own class is in D: with it at 0 the steps are largest.
    SetOwnerScale(owner, 0);
    const uint32_t step = share[0];
    ASSERT_GT(step, 0u);
    SetOwnerScale(candidates[1], 3);
    EXPECT_LE(GetOwnerFoalQuota(owner, 2), step);
    // Horses of a short-table owner are no part of N.
    ASSERT_GT(GetOwnerFoalQuota(owner, 2), 0u);
    for (uint16_t f : Listed(ListFoals, 1u << 31 | 1u << 25)) SetFoalOwner(f, 100);
    EXPECT_EQ(GetOwnerFoalQuota(owner, 2), 0u);
    EXPECT_GT(share[3], share[0]);
    EXPECT_EQ(share[1] % 3, 0u);
    EXPECT_EQ(share[2] % 5, 0u);
    EXPECT_EQ(share[3] % 7, 0u);
}

namespace {

// The farms arranged for a choice: every other broodmare or stallion put out of the count.
class FarmChoices : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        breeding = Listed(ListFarms, kBreedingFarms);
        choice = Listed(ListFarms, kChoiceFarms);
        ASSERT_GE(breeding.size(), 4u);
        greyFarm = GetOwnerFarm(13);
        for (uint16_t f : breeding)
            if (f != greyFarm && a == kFarmNone) a = f;
        for (uint16_t f : breeding)
            if (f != greyFarm && f > a && b == kFarmNone) b = f;
        mares = Listed(ListBroodmares, 0);
        for (uint16_t m : mares) SetBroodmareRetirement(m, 1);
        stallions = Listed(ListStallions, 0);
        for (uint16_t s : stallions) SetStallionStudStatus(s, 1);
    }
    // n of the retired broodmares (stallions) at the farm, active again.
    void MaresAt(uint32_t farm, uint32_t n)
    {
        for (; n > 0 && next_ < mares.size(); --n, ++next_) {
            SetBroodmareRetirement(mares[next_], 0);
            SetBroodmareFarm(mares[next_], farm);
        }
    }
    void StallionsAt(uint32_t farm, uint32_t n)
    {
        for (; n > 0 && next_ < stallions.size(); --n, ++next_) {
            SetStallionStudStatus(stallions[next_], 0);
            SetStallionFarm(stallions[next_], farm);
        }
    }

    std::vector<uint16_t> breeding, choice, mares, stallions;
    uint32_t a = kFarmNone, b = kFarmNone, greyFarm = kFarmNone;

private:
    size_t next_ = 0;
};

}  // namespace

TEST_F(FarmChoices, ABroodmareThroughEveryPass)
{
    const uint32_t mare = mares.back();
    SetAbilityCoatColour(GetBroodmareAbilityId(mare), 0);
    for (uint16_t f : breeding) {
        SetFarmScale(f, 0);
        SetFarmRating(f, 50);
    }
    SetFarmScale(a, 2);
    SetFarmScale(b, 2);
    // The most room, the lower id on a tie.
    EXPECT_EQ(ChooseFarmForBroodmare(mare), a);
    // A farm without a rating is passed over first.
    SetFarmRating(a, 0);
    EXPECT_EQ(ChooseFarmForBroodmare(mare), b);
    // Above 110 % of its quota too.
    MaresAt(b, GetFarmBroodmareQuota(b) * 11 / 10 + 1);
    for (uint16_t f : breeding)
        if (f != a && f != b) SetFarmRating(f, 0);
    // No farm with room in the first pass: the most room, whatever the rating.
    EXPECT_EQ(ChooseFarmForBroodmare(mare), a);
    // Owner 13's farm, the roomiest now, for a grey mare only.
    if (greyFarm < kFarmNone) {
        SetFarmScale(greyFarm, 3);
        SetFarmRating(greyFarm, 50);
        EXPECT_EQ(ChooseFarmForBroodmare(mare), a);
        SetAbilityCoatColour(GetBroodmareAbilityId(mare), 6);
        EXPECT_EQ(ChooseFarmForBroodmare(mare), greyFarm);
    }
    // No breeding farm at all.
    for (uint16_t f : breeding) SetFarmSuffixKind(f, 3);
    EXPECT_EQ(ChooseFarmForBroodmare(mare), kNoFarmFound);
}

TEST_F(FarmChoices, AStallionThroughEveryPass)
{
    for (uint16_t f : choice) {
        SetFarmStallionBarnLevel(f, 0);
        SetFarmRating(f, 50);
    }
    SetFarmStallionBarnLevel(kPlayerFarm, 0);
    SetFarmStallionBarnLevel(a, 1);
    SetFarmStallionBarnLevel(b, 1);
    // Four stallions at a counted farm without a barn: two to a barn level.
    uint32_t c = kFarmNone;
    for (uint16_t f : choice)
        if (f != a && f != b && c == kFarmNone) c = f;
    StallionsAt(c, 4);
    ASSERT_EQ(GetFarmStallionQuota(a), 2u);
    // The most room, the lower id on a tie.
    EXPECT_EQ(ChooseFarmForStallion(), a);
    SetFarmRating(a, 0);
    EXPECT_EQ(ChooseFarmForStallion(), b);
    // b above 110 % of its quota (5 of 9 stallions, 4 a level): a, unrated, still has room in the
    // second pass.
    StallionsAt(b, 5);
    ASSERT_LT(GetFarmStallionQuota(b) * 11 / 10, 5u);
    SetFarmRating(b, 50);
    EXPECT_EQ(ChooseFarmForStallion(), a);
    // Every barn above its quota (the player's barn counts in the quota, not in the choice): the
    // least crowded barn all the same, the lower id on a tie, rather than no farm at all.
    SetFarmManager(kPlayerFarm, 0);  // as the farm manager's introduction leaves it: a counted farm
    SetFarmStallionBarnLevel(kPlayerFarm, 2);
    StallionsAt(a, 4);
    ASSERT_LT(GetFarmStallionQuota(a) * 11 / 10, 4u);
    ASSERT_LT(GetFarmStallionQuota(b) * 11 / 10, 5u);
    EXPECT_EQ(ChooseFarmForStallion(), a);
    // No barn at all: no farm.
    SetFarmStallionBarnLevel(a, 0);
    SetFarmStallionBarnLevel(b, 0);
    EXPECT_EQ(ChooseFarmForStallion(), kNoFarmFound);
}
