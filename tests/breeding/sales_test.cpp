// The three sales: the bid steps and limits, the bidders of a lot, the farms' and owners' passes,
// the settlements, and whole sales run on the player's behalf on a new game's world.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/abilities.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/new_game.h"
#include "framework/random.h"
#include "support/season_checks.h"

namespace {

class Sales : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        RandomSeed(4321);
    }
};

std::vector<uint16_t> FoalsWhere(bool (*test)(uint32_t))
{
    std::vector<uint16_t> ids;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && test(f)) ids.push_back(uint16_t(f));
    return ids;
}

std::vector<uint16_t> ConsignedMares()
{
    std::vector<uint16_t> ids;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && IsBroodmareOnSale(m)) ids.push_back(uint16_t(m));
    return ids;
}

uint32_t SeedPlayerScore(uint32_t k, uint32_t v)
{
    SetPlayerPreferenceScore(k, v);
    return GetPlayerPreferenceScore(k);
}

}  // namespace

TEST(SaleBids, BidRoundingAtAndInsideEachBand)
{
    const struct {
        uint32_t price, next;
    } cases[] = {{0, 100},        {900, 1000},     {999, 1099},     {1000, 1500},    {1500, 2000},   {4999, 5500},
                 {5000, 6000},    {7300, 8000},    {9999, 11000},   {10000, 12000},  {19999, 22000}, {20000, 25000},
                 {49999, 55000},  {50000, 60000},  {123400, 130000}};
    for (const auto& c : cases) EXPECT_EQ(BidRounding(c.price), c.next) << c.price;
}

TEST_F(Sales, FarmAndOwnerLimits)
{
    ScopedSale sale(kBroodmareSale);
    uint32_t mare = 0;
    while (IsBroodmareSlotFree(mare)) ++mare;
    SetBroodmarePregnancy(mare, 0);
    SetBroodmarePrice(mare, 30);  // 3000
    ASSERT_EQ(GetSaleMarePrice(mare), 3000u);
    const uint16_t ownerless[] = {0}, owned[] = {100};
    SetSaleFarmOwner(5, kOwnerNone);
    UseTestDraws(ownerless, 1);
    EXPECT_EQ(GetFarmMareBidLimit(5, mare), 3600u);
    EXPECT_TRUE(EndTestDraws());
    SetSaleFarmOwner(5, 3);
    UseTestDraws(owned, 1);
    EXPECT_EQ(GetFarmMareBidLimit(5, mare), 7500u);
    EXPECT_TRUE(EndTestDraws());

    // An owner of scale 0 at rank 1: 119 x V / 75; a yearling (age 1) at 80 percent of it; never
    // below the value.
    const std::vector<uint16_t> foals = FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2; });
    ASSERT_FALSE(foals.empty());
    const uint32_t foal = foals[0];
    SetFoalValueCode(foal, 100);
    uint32_t owner = 0;
    while (GetOwnerScale(owner) != 0) ++owner;
    EXPECT_EQ(GetOwnerFoalBidLimit(owner, foal, 1), 119u * 10000 / 75);
    EXPECT_EQ(GetOwnerFoalBidLimit(owner, foal, 200), 10000u);
    SetFoalAgeField(foal, 0);
    EXPECT_EQ(GetOwnerFoalBidLimit(owner, foal, 1), 119u * 10000 / 75 * 80 / 100);
}

TEST_F(Sales, DropOutOutcomes)
{
    ScopedSale sale(kYoungHorseSale);
    const struct {
        std::vector<uint32_t> limits;
        uint32_t current, buyer, price;
    } cases[] = {
        {{}, 3000, 0xFFFF, 0},                    // nobody: the player's
        {{2000}, 3000, 10, 3000},                 // one bidder, even below the price
        {{2000, 3500, 2500}, 3000, 11, 3000},     // only one limit reaches the price
        {{4000, 5000}, 3000, 11, 5000},           // two above: the higher pays its limit
        {{5000, 5000}, 3000, 10, 5000},           // equal limits: the first
    };
    for (const auto& c : cases) {
        SaleBidders b;
        for (uint32_t limit : c.limits) {
            b.id[b.count] = uint16_t(10 + b.count);
            b.limit[b.count++] = limit;
        }
        SetSaleBidders(b);
        const SaleOutcome o = GetDropOutOutcome(c.current);
        EXPECT_EQ(o.buyer, c.buyer) << c.limits.size();
        EXPECT_EQ(o.price, c.price) << c.limits.size();
    }
}

TEST_F(Sales, YoungHorseSettlementsChargeAndCredit)
{
    ScopedSale sale(kYoungHorseSale);
    const std::vector<uint16_t> foals = FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2 && !IsFoalOwnedByPlayer(f); });
    ASSERT_GE(foals.size(), 2u);
    SetMoney(50000);
    SetMonthlyYoungHorsePurchases(0);
    SetSalePurchasesLeft(3);
    SettleYoungHorseSale(foals[0], kPlayerOwner, 1234, 3);
    EXPECT_EQ(GetFoalOwner(foals[0]), kPlayerOwner);
    EXPECT_EQ(GetFoalPurchasePrice(foals[0]), 1200u);
    EXPECT_EQ(GetFoalAcquisition(foals[0]), 3u);
    EXPECT_EQ(GetMoney(), 48800u);
    EXPECT_EQ(GetMonthlyYoungHorsePurchases(), 1200u);
    EXPECT_EQ(GetSalePurchasesLeft(), 2u);
    EXPECT_LT(FindFoalSlot(foals[0]), 40u);
    EXPECT_EQ(GetFoalFarm(foals[0]), kPlayerFarm);

    // A horse bred at the player's farm sold to an owner pays the player; a price below 100 is 100.
    SetFoalBreederFarm(foals[1], kPlayerFarm);
    SetMonthlyYoungHorseSales(0);
    SettleYoungHorseSale(foals[1], 3, 40, 3);
    EXPECT_EQ(GetMoney(), 48900u);
    EXPECT_EQ(GetMonthlyYoungHorseSales(), 100u);
    EXPECT_EQ(GetSaleOwnerPurchases(3), 1u);
}

TEST_F(Sales, ConsignedYoungHorseWithoutBuyerStaysUnpaid)
{
    ScopedSale sale(kYoungHorseSale);
    for (uint32_t o = 0; o < kOwnerCount; ++o) SetOwnerFriendship(o, 0);
    const std::vector<uint16_t> foals = FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2; });
    const uint32_t foal = foals[0], farm = GetFoalFarm(foal);
    SetFoalOwner(foal, kOwnerNone);
    SetMoney(20000);
    SellConsignedYoungHorse(foal);
    EXPECT_EQ(GetFoalOwner(foal), kOwnerNone);
    EXPECT_EQ(GetFoalFarm(foal), farm);
    EXPECT_EQ(GetMoney(), 20000u);
}

TEST_F(Sales, MareSettlementsAndTheFarmsQuotaPasses)
{
    ScopedSale sale(kBroodmareSale);
    PrepareMareSaleFarms();
    std::vector<uint16_t> farms;
    for (uint32_t f = 0; f < kFarmNone; ++f)
        if (IsMareSaleFarm(f)) farms.push_back(uint16_t(f));
    ASSERT_GE(farms.size(), 3u);
    for (uint16_t f : farms) SetSaleFarmExcluded(f, 0);

    // Quotas of 0 make every farm consign its worse half: exactly 40 stay consigned, each from
    // the worse half of its farm (the middle mare of an odd count included).
    for (uint16_t f : farms) SetSaleFarmQuota(f, 0);
    ConsignFarmBroodmares();
    const std::vector<uint16_t> first = ConsignedMares();
    EXPECT_EQ(first.size(), 40u);
    uint32_t held = 0;
    for (uint16_t f : farms) held += GetSaleFarmMaresHeld(f);
    for (uint16_t m : first) SetBroodmareOnSale(m, 0);

    // With quotas just below the mares held, pass 1 consigns a few; pass 2 at 80 percent of the
    // quota stops at 40.
    PrepareMareSaleFarms();
    for (uint16_t f : farms) SetSaleFarmExcluded(f, 0);
    for (uint16_t f : farms) SetSaleFarmQuota(f, GetSaleFarmMaresHeld(f) > 0 ? GetSaleFarmMaresHeld(f) - 1 : 0);
    ConsignFarmBroodmares();
    EXPECT_EQ(ConsignedMares().size(), 40u);
    for (uint16_t m : ConsignedMares()) SetBroodmareOnSale(m, 0);

    // Quotas far above the mares held: nothing is consigned.
    PrepareMareSaleFarms();
    for (uint16_t f : farms) SetSaleFarmQuota(f, 1000);
    ConsignFarmBroodmares();
    EXPECT_TRUE(ConsignedMares().empty());
    (void)held;

    // The player's mare sold to a farm pays the player; a mare bought by the player costs.
    std::vector<uint16_t> own;
    for (uint32_t m = 0; m < kBroodmareCount && own.empty(); ++m)
        if (!IsBroodmareSlotFree(m)) own.push_back(uint16_t(m));
    SetBroodmareFarm(own[0], kPlayerFarm);
    SetMoney(10000);
    SetBroodmareOnSale(own[0], 1);
    SettleMareSale(own[0], farms[0], 2550);
    EXPECT_EQ(GetMoney(), 12500u);
    EXPECT_EQ(GetBroodmareFarm(own[0]), farms[0]);
    EXPECT_FALSE(IsBroodmareOnSale(own[0]));
    SettleMareSale(own[0], kPlayerFarm, 2000);
    EXPECT_EQ(GetMoney(), 10500u);
    EXPECT_EQ(GetSaleFarmPurchases(kPlayerFarm), 1u);
}

TEST_F(Sales, YoungHorseBiddersSpecialFirstAndWindowsByScale)
{
    ScopedSale sale(kYoungHorseSale);
    PrepareYoungHorseSaleOwners();
    std::vector<uint16_t> lots = FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2 && GetFoalOwner(f) >= kOwnerNone; });
    if (lots.size() < 60) lots = FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2; });
    lots.resize(std::min<size_t>(lots.size(), 120));
    for (uint16_t f : lots) SetFoalOwner(f, kOwnerNone);
    SetSaleLots(lots.data(), uint32_t(lots.size()));
    ASSERT_GT(GetSaleInterestTotal(), 0u);

    // A grey lot that owner 13 may take has it first, whatever the others' keys.
    const uint32_t grey = lots[lots.size() - 1];
    SetFoalCoatColour(grey, 7);
    SetFoalBreederFarm(grey, 0);
    SetOwnerPrefField(13, 0, 2);
    ChooseYoungHorseBidders(grey);
    ASSERT_GE(GetSaleBidders().count, 1u);
    EXPECT_EQ(GetSaleBidders().id[0], 13u);
    EXPECT_EQ(GetSaleOwnerRank(13), 1u);

    // Owners with interest 0 want nothing; the others rank the lot within 80 - 20 x scale.
    for (uint32_t o = 0; o < kOwnerCount; ++o)
        if (GetOwnerPrefFoalSale(o) == 0) {
            EXPECT_EQ(GetOwnerSaleQuota(o), 0u) << o;
        }
    for (uint16_t lot : lots) {
        ChooseYoungHorseBidders(lot);
        const SaleBidders& b = GetSaleBidders();
        EXPECT_LE(b.count, 5u);
        for (uint32_t k = 0; k < b.count; ++k) {
            if (GetSpecialSaleSlot(b.id[k]) < 8) {
                EXPECT_EQ(k, 0u);
                continue;
            }
            EXPECT_LE(GetSaleOwnerRank(b.id[k]), 80 - 20 * GetOwnerScale(b.id[k]));
            EXPECT_GE(b.limit[k], GetFoalValue(lot));
        }
    }
}

TEST_F(Sales, WholeSalesInAutomaticAdvance)
{
    SetAutoAdvanceWeeks(10);
    SetMoney(400000);
    for (uint32_t k : {0u, 1u, 2u}) SeedPlayerScore(k, 95);

    // The distribution's consignments for the young-horse sale.
    const std::vector<uint16_t> domestic =
        FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2 && IsDomesticFarmId(GetFoalFarm(f)) && !IsFoalOwnedByPlayer(f); });
    for (size_t k = 0; k < domestic.size() && k < 60; ++k) {
        SetFoalAgeField(domestic[k], 0);
        SetFoalOwner(domestic[k], kSaleConsignmentOwner);
    }
    // Money just above the reserve: what is bought on the player's behalf never takes it below.
    auto keepsReserve = [](void (*sale)()) {
        const uint32_t reserve = GetPlayerFundsReserve();
        SetMoney(std::max<uint32_t>(reserve + 3000, 30000));
        sale();
        EXPECT_GE(GetMoney(), reserve);
    };
    keepsReserve(RunYoungHorseSale);
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f)) {
            EXPECT_NE(GetFoalOwner(f), kSaleConsignmentOwner) << f;
        }
    EXPECT_LE(CountPlayerFoalsOfAge(1), kPlayerFoalsPerAge);

    ConsignOwnerBroodmares();
    const std::vector<uint16_t> consigned = ConsignedMares();
    EXPECT_LE(consigned.size(), 10u);
    for (uint32_t k = 0; k < 10; ++k) {
        const uint32_t m = GetMareSaleEntry(k);
        EXPECT_TRUE(m == kBroodmareNone || IsBroodmareOnSale(m)) << k;
    }
    const uint32_t playerMares = CountPlayerBroodmares();
    keepsReserve(RunBroodmareSale);
    EXPECT_TRUE(ConsignedMares().empty());
    EXPECT_LE(CountPlayerBroodmares(), std::max(playerMares, GetPlayerMareCapacity()));
    for (uint32_t k = 0; k < 10; ++k) {
        const uint32_t m = GetMareSaleEntry(k);
        EXPECT_TRUE(m == kBroodmareNone || !IsBroodmareSlotFree(m)) << k;
    }

    // A crop abroad without owners: per group (America or Europe, colt or filly) the 20 fastest
    // stay out, 25 of the rest are consigned, and every other one goes to an owner of its region.
    std::vector<uint16_t> groups[4];
    for (uint16_t f : FoalsWhere([](uint32_t f) { return GetFoalFarm(f) >= 42 && GetFoalFarm(f) < kFarmCount; })) {
        SetFoalOwner(f, kOwnerNone);
        SetFoalAgeField(f, 1);
        groups[(GetFoalFarm(f) <= 44 ? 0 : 2) + (GetFoalSex(f) ? 1 : 0)].push_back(f);
    }
    ConsignTrainingSaleYearlings();
    for (auto& group : groups) {
        ASSERT_GT(group.size(), 45u);
        std::stable_sort(group.begin(), group.end(), [](uint16_t l, uint16_t r) { return GetFoalSpeed(l) > GetFoalSpeed(r); });
        uint32_t consigned = 0;
        for (size_t k = 0; k < group.size(); ++k) {
            const uint32_t owner = GetFoalOwner(group[k]);
            if (owner == kSaleConsignmentOwner) {
                ++consigned;
                EXPECT_GE(k, 20u);
                continue;
            }
            ASSERT_LT(owner, kOwnerNone);
            EXPECT_EQ(GetOwnerRegion(owner) == 2, GetFoalFarm(group[k]) <= 44) << group[k];
            EXPECT_EQ(GetFoalAcquisition(group[k]), 2u);
        }
        EXPECT_EQ(consigned, 25u);
    }
    keepsReserve(RunTrainingSale);
    EXPECT_TRUE(FoalsWhere([](uint32_t f) { return GetFoalOwner(f) == kSaleConsignmentOwner; }).empty());
    EXPECT_LE(CountPlayerFoalsOfAge(2), kPlayerFoalsPerAge);
}

TEST_F(Sales, PreferenceLearningThresholds)
{
    const std::vector<uint16_t> foals = FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2; });
    const uint32_t foal = foals[0];
    // Speed 65 raises score 5 by 1 or 2, 64 by 0 or 1; selling mirrors it.
    const struct {
        uint32_t speed;
        bool sold;
        int32_t low, high;
    } speeds[] = {{65, false, 1, 2}, {64, false, 0, 1}, {65, true, -2, -1}, {40, false, -2, -1}, {50, false, 0, 0}};
    for (const auto& c : speeds) {
        SetFoalSpeed(foal, c.speed);
        const int32_t before = int32_t(SeedPlayerScore(5, 50));
        c.sold ? LearnFromFoalSold(foal) : LearnFromFoalBought(foal);
        const int32_t d = int32_t(GetPlayerPreferenceScore(5)) - before;
        EXPECT_GE(d, c.low) << c.speed << c.sold;
        EXPECT_LE(d, c.high) << c.speed << c.sold;
    }
    // v = min(value field, 75) + reputation = 155 sold lowers score 10 by 1 or 2.
    SetFoalValueCode(foal, 80);
    SetFoalReputation(foal, 80);
    SeedPlayerScore(10, 50);
    LearnFromFoalSold(foal);
    EXPECT_GE(GetPlayerPreferenceScore(10), 48u);
    EXPECT_LE(GetPlayerPreferenceScore(10), 49u);
    // Nothing is learned, and nothing drawn, in automatic advance.
    SetAutoAdvanceWeeks(3);
    SeedPlayerScore(10, 50);
    const uint64_t draws = RandomDrawCount();
    LearnFromFoalSold(foal);
    LearnFromTrainingSale(3);
    EXPECT_EQ(GetPlayerPreferenceScore(10), 50u);
    EXPECT_EQ(RandomDrawCount(), draws);
    SetAutoAdvanceWeeks(0);
    // The sales' steps: 3 bought at the training sale +9, none -15; clamps at 0 and 100.
    SeedPlayerScore(1, 50);
    LearnFromTrainingSale(3);
    EXPECT_EQ(GetPlayerPreferenceScore(1), 59u);
    LearnFromTrainingSale(0);
    EXPECT_EQ(GetPlayerPreferenceScore(1), 44u);
    SeedPlayerScore(0, 98);
    LearnFromFoalSale(3);
    EXPECT_EQ(GetPlayerPreferenceScore(0), 100u);
    SeedPlayerScore(2, 3);
    LearnFromBroodmareSale(0);
    EXPECT_EQ(GetPlayerPreferenceScore(2), 0u);
}

TEST_F(Sales, AttendanceAndPurchaseCounts)
{
    // No attendance without the money, whatever the interest.
    SeedPlayerScore(0, 100);
    SetMoney(9999);
    for (int k = 0; k < 20; ++k) EXPECT_FALSE(WillPlayerJoinFoalSale());
    SetMoney(29999);
    SeedPlayerScore(2, 100);
    for (int k = 0; k < 20; ++k) EXPECT_FALSE(WillPlayerJoinBroodmareSale());
    // Level 2 almost always goes, level 0 almost never.
    SetMoney(100000);
    int yes = 0;
    for (int k = 0; k < 200; ++k) yes += WillPlayerJoinFoalSale();
    EXPECT_GT(yes, 170);
    SeedPlayerScore(0, 0);
    yes = 0;
    for (int k = 0; k < 200; ++k) yes += WillPlayerJoinFoalSale();
    EXPECT_LT(yes, 30);
    // (capacity / 4) x (p2 + 1) / (p2 + p3 + 1).
    SeedPlayerScore(2, 100);
    SeedPlayerScore(3, 0);
    EXPECT_EQ(GetPlayerBroodmarePurchaseCount(), GetPlayerMareCapacity() / 4 * 3 / 3);
    SeedPlayerScore(3, 100);
    EXPECT_EQ(GetPlayerBroodmarePurchaseCount(), GetPlayerMareCapacity() / 4 * 3 / 5);
}

TEST_F(Sales, SaleChecksCatchWhatTheSalesMustNotLeave)
{
    SetCurrentPeriod(7);
    SetCurrentWeek(3);  // week index 31
    for (uint32_t k = 0; k < 10; ++k) SetMareSaleEntry(k, kBroodmareNone);
    for (uint16_t m : ConsignedMares()) SetBroodmareOnSale(m, 0);
    ASSERT_EQ(CheckSales(), std::vector<std::string>{});
    const std::vector<uint16_t> foals = FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2 && !IsFoalOwnedByPlayer(f); });
    uint32_t mare = 0;
    while (IsBroodmareSlotFree(mare)) ++mare;
    uint32_t freeMare = 0;
    while (!IsBroodmareSlotFree(freeMare)) ++freeMare;
    const struct {
        const char* fault;
        void (*plant)(uint32_t foal, uint32_t mare, uint32_t freeMare);
        void (*remove)(uint32_t foal, uint32_t mare, uint32_t freeMare);
    } faults[] = {
        {"a young horse left with the sale's owner", [](uint32_t f, uint32_t, uint32_t) { SetFoalOwner(f, kSaleConsignmentOwner); },
         [](uint32_t f, uint32_t, uint32_t) { SetFoalOwner(f, kOwnerNone); }},
        {"a mare left consigned", [](uint32_t, uint32_t m, uint32_t) { SetBroodmareOnSale(m, 1); },
         [](uint32_t, uint32_t m, uint32_t) { SetBroodmareOnSale(m, 0); }},
        {"a featured entry of no mare", [](uint32_t, uint32_t, uint32_t free) { SetMareSaleEntry(3, free); },
         [](uint32_t, uint32_t, uint32_t) { SetMareSaleEntry(3, kBroodmareNone); }},
    };
    for (const auto& c : faults) {
        c.plant(foals[0], mare, freeMare);
        EXPECT_EQ(CheckSales().size(), 1u) << c.fault;
        c.remove(foals[0], mare, freeMare);
    }
    // A purchase on the player's behalf that went into the reserve is reported once.
    RecordAutoPurchase(5000, 5000);
    EXPECT_TRUE(CheckSales().empty());
    RecordAutoPurchase(4900, 5000);
    EXPECT_EQ(CheckSales().size(), 1u);
    EXPECT_TRUE(CheckSales().empty());
    // 21 young horses of one age.
    for (uint32_t k = 0; k < 21; ++k) SetFoalOwner(foals[k + 1], kPlayerOwner);
    EXPECT_EQ(CheckSales().size(), 1u);
}

TEST_F(Sales, StallionAndTrainerLearning)
{
    uint32_t stallion = 0;
    while (IsStallionSlotFree(stallion)) ++stallion;
    // Speed 65 booked raises score 16 by 1 or 2, sold lowers it by 1 or 2; 58 neither.
    const struct {
        uint32_t speed;
        bool sold;
        int32_t low, high;
    } speeds[] = {{65, false, 1, 2}, {65, true, -2, -1}, {60, false, 0, 1}, {58, false, 0, 0}, {50, false, -2, -1}};
    for (const auto& c : speeds) {
        SetAbilitySpeed(GetStallionAbilityIndex(stallion), c.speed);
        const int32_t before = int32_t(SeedPlayerScore(16, 50));
        c.sold ? LearnFromStallionSold(stallion) : LearnFromStallionChosen(stallion);
        const int32_t d = int32_t(GetPlayerPreferenceScore(16)) - before;
        EXPECT_GE(d, c.low) << c.speed << c.sold;
        EXPECT_LE(d, c.high) << c.speed << c.sold;
    }

    // A filly fits a fillies' trainer (policy 1) and raises score 25; a colt lowers it. A trainer
    // ranked first with strong skills raises score 26, an unranked one without skills lowers it.
    const std::vector<uint16_t> foals = FoalsWhere([](uint32_t f) { return GetFoalAge(f) == 2; });
    const uint32_t foal = foals[0], trainer = 5;
    g_TrainerTable.Set(trainer, kTrainerPolicy, 1);
    SetFoalSpeed(foal, 60);
    const struct {
        uint32_t sex, rank, skill;
        int32_t low25, high25, low26, high26;
    } cases[] = {{1, 0, 10, 1, 2, 1, 4}, {0, 255, 0, -2, -1, -5, -1}};
    for (const auto& c : cases) {
        SetFoalSex(foal, c.sex);
        SetTrainerRankHistory(trainer, 0, c.rank);
        for (uint32_t k = 0; k < 4; ++k) g_TrainerTable.Set(trainer, TrainerSkillField(k), c.skill);
        SeedPlayerScore(25, 50);
        SeedPlayerScore(26, 50);
        LearnFromTrainerChoice(foal, trainer);
        const int32_t d25 = int32_t(GetPlayerPreferenceScore(25)) - 50, d26 = int32_t(GetPlayerPreferenceScore(26)) - 50;
        EXPECT_GE(d25, c.low25) << c.sex;
        EXPECT_LE(d25, c.high25) << c.sex;
        EXPECT_GE(d26, c.low26) << c.rank;
        EXPECT_LE(d26, c.high26) << c.rank;
    }
}

// A lot without rival bidders that the player could pay only by touching the reserve is left.
TEST_F(Sales, AnUnaffordableLotIsLeftToThePasses)
{
    for (uint32_t o = 0; o < kOwnerCount; ++o) SetOwnerPrefField(o, 1, 0);
    SeedPlayerScore(1, 95);
    std::vector<uint16_t> abroad = FoalsWhere([](uint32_t f) { return GetFoalFarm(f) >= 42 && GetFoalFarm(f) < kFarmCount; });
    for (uint16_t f : abroad) SetFoalOwner(f, kOwnerNone);
    ConsignTrainingSaleYearlings();
    const std::vector<uint16_t> lots = FoalsWhere([](uint32_t f) { return GetFoalOwner(f) == kSaleConsignmentOwner; });
    ASSERT_FALSE(lots.empty());
    for (uint16_t f : lots) SetFoalValueCode(f, 250);
    SetAutoAdvanceWeeks(5);
    const uint32_t reserve = GetPlayerFundsReserve();
    ASSERT_LE(reserve, 25000u);
    SetMoney(30000);
    RunTrainingSale();
    EXPECT_EQ(GetMoney(), 30000u);
    for (uint16_t f : lots) EXPECT_EQ(GetFoalOwner(f), kOwnerNone) << f;
}
