// The distribution of the young horses, and the owners' appraisal and prices of young horses,
// on the generated world: the walks of one owner on a few chosen horses, the consignment
// owner's place and share, the player's purchases only in auto-advance within the reserve, the
// forced pass with its ties, every owner at weight 0; the appraisal's weights and the prices'
// bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "breeding/appraisal.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "framework/random.h"
#include "game/entry_world.h"
#include "game/young_horse_distribution.h"

namespace {

constexpr uint32_t kOwnersListed = 1u << 31 | 1u << 29 | 1u << 28 | 1u << 18 | 1u << 17;

class YoungHorses : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(0);
        SetWeekIndex(17);
        // A new game's young horses are all yearlings: every other one becomes this spring's foal.
        uint16_t list[kFoalCount + 1];
        const uint32_t n = ListFoals(1u << 31, list);
        for (uint32_t i = 0; i < n; i += 2) SetFoalAge(list[i], 1);
    }
    // The young horses of the age at domestic farms.
    static std::vector<uint16_t> Foals(uint32_t age)
    {
        uint16_t list[kFoalCount + 1];
        const uint32_t n = ListFoals(1u << 31 | (age == 1 ? 1u << 26 : 1u << 25), list);
        return {list, list + n};
    }
    // Every one of them without an owner.
    static std::vector<uint16_t> Unowned(uint32_t age)
    {
        std::vector<uint16_t> foals = Foals(age);
        for (uint16_t f : foals) SetFoalOwner(f, kOwnerNone);
        return foals;
    }
    static std::vector<uint16_t> Owners()
    {
        std::vector<uint16_t> owners(kOwnerNone + 1);
        owners.resize(ListOwners(kOwnersListed, owners.data()));
        return owners;
    }
    static uint32_t CountOwnedBy(const std::vector<uint16_t>& foals, uint32_t owner)
    {
        return uint32_t(std::count_if(foals.begin(), foals.end(), [owner](uint16_t f) { return GetFoalOwner(f) == owner; }));
    }
    // A horse of the list bred away from the owner's farm, of the coat wanted.
    static uint16_t Pick(const std::vector<uint16_t>& foals, uint32_t owner, bool grey, size_t skip = 0)
    {
        for (uint16_t f : foals) {
            if ((GetFoalCoatColour(f) >= 6) != grey || (HasOwnerFarm(owner) && GetFoalBreederFarm(f) == GetOwnerFarm(owner)))
                continue;
            if (skip-- == 0) return f;
        }
        return kFoalNone;
    }
};

}  // namespace

// Owner 13 refuses a horse that is not grey and still uses a unit of its quota.
TEST_F(YoungHorses, OwnerThirteenRefusalUsesQuota)
{
    const std::vector<uint16_t> foals = Unowned(1);
    const uint16_t plain = Pick(foals, 13, false), grey = Pick(foals, 13, true);
    ASSERT_NE(plain, kFoalNone);
    ASSERT_NE(grey, kFoalNone);
    EXPECT_EQ(TakeYoungHorses({plain, grey}, 13, 1, 0), 0u);
    EXPECT_EQ(GetFoalOwner(plain), kOwnerNone);
    EXPECT_EQ(GetFoalOwner(grey), kOwnerNone);
    const uint32_t price = GetFoalPrice(grey, 1, 13);
    EXPECT_EQ(TakeYoungHorses({plain, grey}, 13, 2, 0), 0u);
    EXPECT_EQ(GetFoalOwner(grey), 13u);
    EXPECT_EQ(GetFoalAcquisition(grey), 2u);
    EXPECT_EQ(GetFoalPurchasePrice(grey), price);
}

// An owner never buys the horse bred at its own farm; the consignment owner only marks a horse
// for the sale.
TEST_F(YoungHorses, OwnFarmNeverBuysItsHomeBred)
{
    const std::vector<uint16_t> foals = Unowned(1);
    uint32_t breeder = kOwnerNone;
    uint16_t homeBred = kFoalNone;
    for (uint16_t o : Owners()) {
        if (!HasOwnerFarm(o) || o == 13) continue;
        for (uint16_t f : foals)
            if (GetFoalBreederFarm(f) == GetOwnerFarm(o)) homeBred = f;
        if (homeBred != kFoalNone) {
            breeder = o;
            break;
        }
    }
    ASSERT_NE(breeder, kOwnerNone);
    const uint16_t other = Pick(foals, breeder, false);
    EXPECT_EQ(TakeYoungHorses({homeBred, other}, breeder, 1, 0), 0u);
    EXPECT_EQ(GetFoalOwner(homeBred), kOwnerNone);
    EXPECT_EQ(GetFoalOwner(other), breeder);
    EXPECT_EQ(GetFoalFarm(other), GetOwnerFarm(breeder));

    const uint16_t consigned = Pick(foals, breeder, false, 1);
    const uint32_t before = GetFoalFarm(consigned);
    EXPECT_EQ(TakeYoungHorses({homeBred, consigned}, 58, 5, 0), 3u);
    EXPECT_EQ(GetFoalOwner(consigned), 58u);
    EXPECT_EQ(GetFoalOwner(homeBred), 58u);
    EXPECT_EQ(GetFoalFarm(consigned), before);
}

// The player: a horse too dear is passed over without using the quota and a cheaper one
// further down is bought; with every young-horse slot in use nothing is bought at all.
TEST_F(YoungHorses, PlayerBuysWithinTheReserve)
{
    const std::vector<uint16_t> foals = Unowned(1);
    std::vector<uint16_t> byPrice = foals;
    std::sort(byPrice.begin(), byPrice.end(),
              [](uint16_t a, uint16_t b) { return GetFoalPrice(a, 1, kPlayerOwner) > GetFoalPrice(b, 1, kPlayerOwner); });
    const uint16_t dear = byPrice.front(), cheap = byPrice.back();
    const uint32_t dearPrice = GetFoalPrice(dear, 1, kPlayerOwner), cheapPrice = GetFoalPrice(cheap, 1, kPlayerOwner);
    ASSERT_GT(dearPrice, cheapPrice);
    const uint32_t reserve = 10000;
    SetMoney(reserve + dearPrice - 1);
    ClearMonthlyYoungHorsePurchases();
    EXPECT_EQ(TakeYoungHorses({dear, cheap}, kPlayerOwner, 1, reserve), 0u);
    EXPECT_EQ(GetFoalOwner(dear), kOwnerNone);
    EXPECT_EQ(GetFoalOwner(cheap), kPlayerOwner);
    EXPECT_EQ(GetFoalFarm(cheap), kPlayerFarm);
    EXPECT_LT(FindFoalSlot(cheap), kFoalSlotCount);
    EXPECT_EQ(GetMoney(), reserve + dearPrice - 1 - cheapPrice);
    EXPECT_EQ(GetMonthlyYoungHorsePurchases(), cheapPrice);

    // Every slot in use: the horse is passed over, no money changes hands, the quota stays.
    for (uint32_t slot = 0; slot < kFoalSlotCount; ++slot)
        if (IsFoalSlotFree(slot)) SetFoalSlotFoal(slot, byPrice[byPrice.size() / 2]);
    const uint16_t next = byPrice[byPrice.size() - 2];
    const uint32_t money = GetMoney();
    EXPECT_EQ(TakeYoungHorses({next}, kPlayerOwner, 1, 0), 1u);
    EXPECT_EQ(GetFoalOwner(next), kOwnerNone);
    EXPECT_EQ(GetMoney(), money);
}

// The consignment owner comes right after the last owner of scale class 2 or 3 in fame order,
// or at the end.
TEST_F(YoungHorses, ConsignmentOwnerAfterTheLastLargeOwner)
{
    std::vector<uint16_t> owners = Owners();
    ASSERT_GE(owners.size(), 4u);
    const std::vector<uint16_t> four(owners.begin(), owners.begin() + 4);
    const struct {
        uint32_t scales[4];
        size_t at;
    } cases[] = {{{3, 0, 2, 1}, 3}, {{0, 0, 0, 0}, 4}, {{1, 1, 1, 3}, 4}, {{2, 0, 0, 0}, 1}};
    for (const auto& c : cases) {
        for (size_t i = 0; i < 4; ++i) SetOwnerScale(four[i], c.scales[i]);
        std::vector<uint16_t> order = four;
        InsertSaleConsignmentOwner(order);
        ASSERT_EQ(order.size(), 5u);
        EXPECT_EQ(order[c.at], 58u);
    }
}

// Week 17: the home-bred horses kept, then the purchases; the consignment owner takes 120 before
// the small owner after it; the player only in auto-advance.
TEST_F(YoungHorses, FoalsSharedInMay)
{
    // One buyer besides the player: the least famous small owner, with weight 1 of 7.
    uint32_t small = kOwnerNone;
    for (uint16_t o : Owners()) {
        SetOwnerPrefWeanlingDeals(o, 0);
        if (o != 13 && GetOwnerScale(o) == 0 && (small == kOwnerNone || GetOwnerFame(o) < GetOwnerFame(small))) small = o;
    }
    ASSERT_NE(small, kOwnerNone);
    SetOwnerPrefWeanlingDeals(small, 1);
    SetOwnerPrefWeanlingDeals(kPlayerOwner, 2);
    for (bool autoAdvance : {false, true}) {
        SCOPED_TRACE(autoAdvance ? "auto-advance" : "the player's turn");
        const std::vector<uint16_t> foals = Unowned(1);
        ASSERT_GT(foals.size(), 250u);
        SetAutoAdvanceWeeks(autoAdvance ? 5 : 0);
        SetMoney(9000000);
        DistributeFoals();
        EXPECT_EQ(CountOwnedBy(foals, 58), 120u);
        // Without the player the small owner's quota is 220, more than is left: it takes the rest
        // but the horses of its own farm.
        if (autoAdvance) {
            EXPECT_EQ(CountOwnedBy(foals, small), 220u / 7);
        } else {
            for (uint16_t f : foals) {
                if (GetFoalOwner(f) == kOwnerNone) {
                    EXPECT_EQ(GetFoalBreederFarm(f), GetOwnerFarm(small)) << f;
                }
            }
        }
        EXPECT_EQ(CountOwnedBy(foals, kPlayerOwner) > 0, autoAdvance);
        EXPECT_LE(CountOwnedBy(foals, kPlayerOwner), PlayerYoungHorseTarget());
        uint32_t homeBred = 0;
        for (uint16_t f : foals) {
            const uint32_t o = GetFoalOwner(f);
            if (o == 13) {
                EXPECT_GE(GetFoalCoatColour(f), 6u);
            }
            if (o < 58 && GetFoalAcquisition(f) == 1) {
                ++homeBred;
                EXPECT_EQ(GetFoalBreederFarm(f), GetOwnerFarm(o));
                EXPECT_EQ(GetFoalPurchasePrice(f), 0u);
            }
        }
        EXPECT_GT(homeBred, 0u);
    }
}

// Every listed owner at weight 0: the total is 0 and each quota 0xFFFFFFFF, so the first owner
// in fame order takes every horse it may; September's last pass gives out what is left.
TEST_F(YoungHorses, EveryOwnerAtWeightZero)
{
    EXPECT_EQ(ShareQuota(160, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ShareQuota(160, 3, 7), 68u);
    SetWeekIndex(35);
    const std::vector<uint16_t> foals = Unowned(2);
    std::vector<uint16_t> owners = Owners();
    uint32_t first = kOwnerNone, fame = 0;
    for (uint16_t o : owners) {
        SetOwnerPrefTwoYearOldDeals(o, 0);
        if (o != 13 && (first == kOwnerNone || GetOwnerFame(o) + 1 > fame + 1)) first = o, fame = GetOwnerFame(o);
    }
    // The most famous owner other than 13, and owner 13 after it when 13 is more famous.
    DistributeYoungHorses();
    for (uint16_t f : foals) EXPECT_LT(GetFoalOwner(f), kOwnerNone) << f;
    EXPECT_GT(CountOwnedBy(foals, first), foals.size() / 2);
}

// The forced pass on equal rooms: every owner after the first draws its 50% tie before the
// owner-13 rule is looked at, so a horse owner 13 may not take still costs its draw.
TEST_F(YoungHorses, ForcedPassTiesDrawnBeforeTheGreyRule)
{
    SetWeekIndex(35);
    std::vector<uint16_t> foals = Foals(2);
    for (uint16_t f : foals) SetFoalOwner(f, 0);
    const uint16_t plain = Pick(foals, 0, false);
    SetFoalOwner(plain, kOwnerNone);
    // Every owner holds nothing and has the same scale: all rooms equal.
    for (uint16_t f : foals)
        if (f != plain) SetFoalOwner(f, 58);
    const std::vector<uint16_t> owners = Owners();
    ASSERT_NE(std::find(owners.begin(), owners.end(), 13), owners.end());
    for (uint16_t o : owners) SetOwnerScale(o, 1);
    // The shuffle's own draws, then one tie draw for each owner after the first.
    RandomSeed(77);
    std::vector<uint16_t> dummy = owners;
    const uint64_t atShuffle = RandomDrawCount();
    ShuffleArray16(dummy.data(), uint32_t(dummy.size()), uint32_t(dummy.size()));
    const uint64_t shuffleDraws = RandomDrawCount() - atShuffle;
    RandomSeed(77);
    const uint64_t before = RandomDrawCount();
    GiveOutYoungHorses();
    EXPECT_EQ(RandomDrawCount() - before, shuffleDraws + owners.size() - 1);
    EXPECT_NE(GetFoalOwner(plain), kOwnerNone);
    EXPECT_NE(GetFoalOwner(plain), 13u);
}

// ---- Appraisal and prices ---------------------------------------------------------------------

TEST_F(YoungHorses, AppraisalWeightsOfTheShortOwnersAndTheGreyOwner)
{
    const std::vector<uint16_t> foals = Foals(1);
    const uint16_t grey = Pick(foals, 0, true), plain = Pick(foals, 0, false);
    // An owner of the detailed table with the short owners' defaults scores as they do.
    const uint32_t detailed = 20;
    SetOwnerPrefSpeedWeight(detailed, 1);
    SetOwnerPrefStaminaType(detailed, 1);
    SetOwnerPrefHealthFlexWeight(detailed, 1);
    SetOwnerPrefGutsTemperWeight(detailed, 1);
    SetOwnerPrefPedigreeWeight(detailed, 1);
    SetOwnerPrefValueWeight(detailed, 5);
    for (uint32_t shortOwner : {58u, 100u, 237u})
        for (uint16_t f : {grey, plain}) EXPECT_EQ(AppraiseFoal(shortOwner, f), AppraiseFoal(detailed, f)) << shortOwner;
    // Owner 13 with the same weights: 5000 more for the grey horse only.
    for (uint32_t field : {5u, 6u, 7u, 8u, 9u, 10u}) SetOwnerPrefField(13, field, GetOwnerPrefField(detailed, field));
    EXPECT_EQ(AppraiseFoal(13, grey), AppraiseFoal(detailed, grey) + 5000);
    EXPECT_EQ(AppraiseFoal(13, plain), AppraiseFoal(detailed, plain));
}

TEST_F(YoungHorses, PriceRoundingAndTheFriendsFloor)
{
    const struct {
        uint32_t amount, price;
    } rounding[] = {{12345, 12300}, {999900, 999900}, {999999, 999900}, {5000000, 999900}, {100, 100}, {99, 100}, {0, 100}};
    for (const auto& r : rounding) EXPECT_EQ(RoundHorsePrice(r.amount), r.price) << r.amount;

    // A horse at a domestic farm owned by a detailed owner: the player pays at least twice what
    // the owner paid when the friendship is 0, and never more than three times the value.
    const std::vector<uint16_t> foals = Foals(1);
    const uint16_t f = foals.at(0);
    const uint32_t seller = 20;
    SetFoalOwner(f, seller);
    SetFoalValueCode(f, 100);  // value 10000
    const struct {
        uint32_t friendship, paid, low, high;
    } cases[] = {{0, 4000, 8000, 30000}, {0, 20000, 30000, 30000}, {100, 4000, 4000, 30000}, {0, 0, 20000, 30000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "friendship " << c.friendship << " paid " << c.paid);
        SetOwnerFriendship(seller, c.friendship);
        SetFoalPurchasePrice(f, c.paid);
        const uint32_t price = GetFoalPrice(f, 1, kPlayerOwner);
        EXPECT_GE(price, c.low);
        EXPECT_LE(price, c.high);
        EXPECT_EQ(price % 100, 0u);
    }
}
