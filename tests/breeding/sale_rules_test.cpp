// The rules of the sales and of the player's learned taste taken one at a time on a new game's
// world: the mating choice's five scores, the young horse's soundness and development scores,
// the mare's rare line, attendance by level and holdings, the purchase counts, the farms that bid
// on a mare, the special owners' rules and the private sale of the player's consigned horses.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
#include "breeding/sales.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/sire_lines.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/new_game.h"
#include "framework/random.h"

namespace {

class SaleRules : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        RandomSeed(2468);
    }
    static int32_t Seed(uint32_t score, uint32_t v)
    {
        SetPlayerPreferenceScore(score, v);
        return int32_t(GetPlayerPreferenceScore(score));
    }
    static int32_t Moved(uint32_t score, int32_t before) { return int32_t(GetPlayerPreferenceScore(score)) - before; }
};

struct SaleRulesRange {
    int32_t low, high;
};

std::vector<uint16_t> SaleRulesFoals(uint32_t age)
{
    std::vector<uint16_t> ids;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && GetFoalAge(f) == age) ids.push_back(uint16_t(f));
    return ids;
}

uint32_t SaleRulesStallion(bool domestic)
{
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) == 0 && (GetStallionRegion(s) == 0) == domestic) return s;
    return kStallionNone;
}

uint32_t SaleRulesMare()
{
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m)) return m;
    return kBroodmareNone;
}

// A new entry of the registry, named (with the first stallion's words) so that it is taken: the
// next is another.
uint32_t SaleRulesPedigree(uint32_t sire = kPedigreeNone, uint32_t dam = kPedigreeNone)
{
    const uint32_t id = FindFreePedigreeId();
    ResetPedigree(id);
    const uint32_t named = GetStallionPedigree(SaleRulesStallion(true));
    for (uint32_t k = 0; k < 2; ++k) SetPedigreeNamePart(id, k, GetPedigreeNamePart(named, k));
    SetPedigreeSire(id, sire);
    SetPedigreeDam(id, dam);
    return id;
}

// One line made widespread in the region: two thirds of its active stallions stand for it.
uint32_t SaleRulesWidespreadLine(uint32_t region)
{
    std::vector<uint16_t> ids;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) == 0 && GetStallionRegion(s) == region) ids.push_back(uint16_t(s));
    const uint32_t line = GetStallionSireLine(ids.at(0));
    for (size_t k = 0; k < ids.size() * 2 / 3; ++k) SetPedigreeLine(GetStallionPedigree(ids[k]), line);
    return line;
}

// A sire line no stallion stands for and no horse carries.
uint32_t SaleRulesUnusedLine()
{
    for (uint32_t line = 99; line > 0; --line)
        if (IsSireLineUnused(line)) return line;
    return 100;
}

}  // namespace

// Score 19 by the pairing's inbreeding (a 3x4 cross or closer, any cross, none), score 21 down
// for a pedigree without variety, score 22 up for a line alone in its region, score 29 up for a
// stallion abroad; nothing drawn or learned in automatic advance.
TEST_F(SaleRules, MatingChoiceLearnsTheFiveScores)
{
    const uint32_t home = SaleRulesStallion(true), abroad = SaleRulesStallion(false), mare = SaleRulesMare();
    ASSERT_LT(home, kStallionNone);
    ASSERT_LT(abroad, kStallionNone);
    const uint32_t ps = GetStallionPedigree(home), pm = GetBroodmarePedigree(mare);
    // Both stand on their own: no cross, one root line among the great-grandparents.
    for (uint32_t p : {ps, pm, GetStallionPedigree(abroad)}) {
        SetPedigreeSire(p, kPedigreeNone);
        SetPedigreeDam(p, kPedigreeNone);
    }
    const uint32_t shared = SaleRulesPedigree();
    const struct {
        const char* pairing;
        uint32_t stallionSire, mareSire;
        SaleRulesRange score19;
    } crosses[] = {
        {"outcross", kPedigreeNone, kPedigreeNone, {-1, 0}},
        {"the stallion is her sire", kPedigreeNone, ps, {1, 2}},
        {"a fourth-generation cross on both sides", SaleRulesPedigree(SaleRulesPedigree(shared)),
         SaleRulesPedigree(SaleRulesPedigree(shared)), {1, 1}},
    };
    for (const auto& c : crosses) {
        SetPedigreeSire(ps, c.stallionSire);
        SetPedigreeSire(pm, c.mareSire);
        const int32_t before19 = Seed(19, 50), before21 = Seed(21, 50), before29 = Seed(29, 50);
        LearnFromMatingChoice(home, mare);
        EXPECT_GE(Moved(19, before19), c.score19.low) << c.pairing;
        EXPECT_LE(Moved(19, before19), c.score19.high) << c.pairing;
        // Few root lines among the great-grandparents: score 21 down by 1 or 2.
        EXPECT_GE(Moved(21, before21), -2) << c.pairing;
        EXPECT_LE(Moved(21, before21), -1) << c.pairing;
        // At home: score 29 down by 1 three times in ten, else unchanged.
        EXPECT_GE(Moved(29, before29), -1) << c.pairing;
        EXPECT_LE(Moved(29, before29), 0) << c.pairing;
    }

    // Abroad: score 29 up by 1 or 2.
    const int32_t before29 = Seed(29, 50);
    LearnFromMatingChoice(abroad, mare);
    EXPECT_GE(Moved(29, before29), 1);
    EXPECT_LE(Moved(29, before29), 2);
    // A line of his own at home, one stallion among many: score 22 up by 1 or 2.
    SetPedigreeLine(ps, SaleRulesUnusedLine());
    ASSERT_LT(ActiveLineStallionPercent(GetStallionSireLine(home), 0), 2u);
    const int32_t before22 = Seed(22, 50);
    LearnFromMatingChoice(home, mare);
    EXPECT_GE(Moved(22, before22), 1);
    EXPECT_LE(Moved(22, before22), 2);

    // A widespread line at home, above 9 percent of the stallions and 4 of the share: score 22
    // down by 1 or 2.
    const uint32_t line = SaleRulesWidespreadLine(0);
    SetPedigreeLine(ps, line);
    ASSERT_GT(ActiveLineStallionPercent(line, 0), 9u);
    ASSERT_GE(SireLineShare(line, 0), 4u);
    const int32_t before = Seed(22, 50);
    LearnFromMatingChoice(home, mare);
    EXPECT_GE(Moved(22, before), -2);
    EXPECT_LE(Moved(22, before), -1);

    SetAutoAdvanceWeeks(4);
    const uint64_t draws = RandomDrawCount();
    for (uint32_t k : {19u, 20u, 21u, 22u, 29u}) Seed(k, 50);
    LearnFromMatingChoice(abroad, mare);
    EXPECT_EQ(RandomDrawCount(), draws);
    for (uint32_t k : {19u, 20u, 21u, 22u, 29u}) EXPECT_EQ(GetPlayerPreferenceScore(k), 50u) << k;
}

// Score 7 over first health, second and first flexibility; score 9 against its centre
// 2 x m - 5 x growth type + 41 (m the months since January of the first year, less 4).
TEST_F(SaleRules, SoundnessAndDevelopmentOfAYoungHorseBought)
{
    const uint32_t foal = SaleRulesFoals(2).at(0);
    SetFoalAgeField(foal, 0);  // in its first year
    const struct {
        uint32_t health, flex2, flex;
        SaleRulesRange step;
    } soundness[] = {
        {3, 3, 2, {1, 2}},   // 8 or more: up2
        {2, 2, 2, {0, 1}},   // all present, 6: up1
        {3, 3, 0, {0, 0}},   // 6 but one missing, and a 3: nothing
        {1, 0, 0, {-2, -1}}, // 1 or less: down2
        {1, 1, 1, {-1, 0}},  // 3 without a 3: down1
        {3, 0, 0, {0, 0}},   // 3 with a 3: nothing
        {2, 1, 1, {0, 0}},   // 4: nothing
    };
    for (const auto& c : soundness) {
        SetFoalHealth(foal, c.health);
        SetFoalFlexibility2(foal, c.flex2);
        SetFoalFlexibility(foal, c.flex);
        const int32_t before = Seed(7, 50);
        LearnFromFoalBought(foal);
        EXPECT_GE(Moved(7, before), c.step.low) << c.health << c.flex2 << c.flex;
        EXPECT_LE(Moved(7, before), c.step.high) << c.health << c.flex2 << c.flex;
    }

    // August (month 7) of the first year, growth type 1: m = 3, centre 2 x 3 - 5 + 41 = 42.
    SetCurrentPeriod(7);
    SetCurrentWeek(2);
    ASSERT_EQ(GetCurrentMonth(), 7u);
    SetFoalGrowthType(foal, 1);
    SetFoalHealth2(foal, 0);
    SetFoalExperience(foal, 0);
    const struct {
        uint32_t u;
        SaleRulesRange step;
    } growth[] = {{52, {1, 2}}, {47, {0, 1}}, {46, {0, 0}}, {38, {0, 0}}, {37, {-1, 0}}, {32, {-2, -1}}};
    for (const auto& c : growth) {
        SetFoalDevelopment(foal, c.u);
        ASSERT_EQ(GetFoalDevelopment(foal), c.u);
        const int32_t before = Seed(9, 50);
        LearnFromFoalBought(foal);
        EXPECT_GE(Moved(9, before), c.step.low) << c.u;
        EXPECT_LE(Moved(9, before), c.step.high) << c.u;
    }
}

// Score 14: a mare of a line without share where she stands is wanted (up2 bought, down2 sold);
// one of a line of ten percent or more is not.
TEST_F(SaleRules, AMaresRareLine)
{
    const uint32_t mare = SaleRulesMare();
    const uint32_t area = FarmIdArea(GetBroodmareFarm(mare));
    const uint32_t common = SaleRulesWidespreadLine(area);
    ASSERT_GE(SireLineShare(common, area), 10u);
    const struct {
        uint32_t line;
        bool sold;
        SaleRulesRange step;
    } cases[] = {{SaleRulesUnusedLine(), false, {1, 2}}, {SaleRulesUnusedLine(), true, {-2, -1}}, {common, false, {-2, -1}}};
    for (const auto& c : cases) {
        SetPedigreeLine(GetBroodmarePedigree(mare), c.line);
        const int32_t before = Seed(14, 50);
        c.sold ? LearnFromBroodmareSold(mare) : LearnFromBroodmareBought(mare);
        EXPECT_GE(Moved(14, before), c.step.low) << c.line << c.sold;
        EXPECT_LE(Moved(14, before), c.step.high) << c.line << c.sold;
    }
}

// Level 1 goes with half a chance when the player is short of horses (or the farm crowded), else
// three in ten: a draw of 40 tells them apart. The purchase counts by their formulas.
TEST_F(SaleRules, AttendanceByLevelAndHoldingsAndThePurchaseCounts)
{
    SetMoney(100000);
    const uint16_t forty[] = {40};
    auto join = [&](int (*will)()) {
        UseTestDraws(forty, 1);
        const int yes = will();
        EXPECT_TRUE(EndTestDraws());
        return yes;
    };
    for (uint32_t k : {0u, 1u, 2u}) Seed(k, 50);  // level 1
    // Few young horses of each age: 50.
    for (uint16_t f : SaleRulesFoals(1)) SetFoalOwner(f, kOwnerNone);
    for (uint16_t f : SaleRulesFoals(2)) SetFoalOwner(f, kOwnerNone);
    EXPECT_EQ(join(WillPlayerJoinFoalSale), 1);
    EXPECT_EQ(join(WillPlayerJoinTrainingSale), 1);
    // Ten of each: 30.
    const std::vector<uint16_t> twos = SaleRulesFoals(2);
    for (uint32_t k = 0; k < 10; ++k) {
        SetFoalAgeField(twos.at(k), 0);
        SetFoalOwner(twos.at(k), kPlayerOwner);
        SetFoalOwner(twos.at(10 + k), kPlayerOwner);
    }
    EXPECT_EQ(join(WillPlayerJoinFoalSale), 0);
    EXPECT_EQ(join(WillPlayerJoinTrainingSale), 0);
    // The broodmare sale: an empty farm 30, a farm at 75 percent of its room 50.
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == kPlayerFarm) SetBroodmareFarm(m, 0);
    EXPECT_EQ(join(WillPlayerJoinBroodmareSale), 0);
    const uint32_t capacity = GetPlayerMareCapacity();
    for (uint32_t m = 0, n = 0; m < kBroodmareCount && 4 * n < 3 * capacity; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) != kPlayerFarm) SetBroodmareFarm(m, kPlayerFarm), ++n;
    EXPECT_EQ(join(WillPlayerJoinBroodmareSale), 1);

    // Young horses: 8 x (p0 + 1) / (p0 + p1 + p31 + p32 + 1) over the levels.
    const struct {
        uint32_t p0, p1, p31, p32, count;
    } young[] = {{2, 0, 0, 0, 8}, {2, 2, 2, 2, 2}, {0, 2, 2, 2, 1}, {0, 0, 0, 0, 8}, {1, 1, 0, 0, 5}};
    const uint32_t level[3] = {0, 50, 100};
    for (const auto& c : young) {
        Seed(0, level[c.p0]);
        Seed(1, level[c.p1]);
        Seed(31, level[c.p31]);
        Seed(32, level[c.p32]);
        EXPECT_EQ(PlayerYoungHorseTarget(), c.count) << c.p0 << c.p1 << c.p31 << c.p32;
    }
    // Mares: (capacity / 4) x (p2 + 1) / (p2 + p3 + 1).
    for (uint32_t p2 = 0; p2 < 3; ++p2)
        for (uint32_t p3 = 0; p3 < 3; ++p3) {
            Seed(2, level[p2]);
            Seed(3, level[p3]);
            EXPECT_EQ(GetPlayerBroodmarePurchaseCount(), capacity / 4 * (p2 + 1) / (p2 + p3 + 1)) << p2 << p3;
        }
}

// The farms that bid on a mare: owned farms whose ranking puts her within their room, six cut
// to the five of most famous owners; ownerless farms fill up to d = (69 - her place) / 12.
TEST_F(SaleRules, TheFarmsThatBidOnAMare)
{
    ScopedSale sale(kBroodmareSale);
    PrepareMareSaleFarms();
    std::vector<uint16_t> farms;
    for (uint32_t f = 0; f < kFarmNone; ++f)
        if (IsMareSaleFarm(f)) farms.push_back(uint16_t(f));
    ASSERT_GE(farms.size(), 14u);
    // 80 mares on sale, the attractiveness order their order here: the same age, prices falling.
    std::vector<uint16_t> lots;
    for (uint32_t m = 0; m < kBroodmareCount && lots.size() < 80; ++m) {
        if (IsBroodmareSlotFree(m) || IsMareSaleFarm(GetBroodmareFarm(m))) continue;
        lots.push_back(uint16_t(m));
    }
    ASSERT_EQ(lots.size(), 80u);
    for (uint32_t k = 0; k < lots.size(); ++k) {
        SetBroodmareOnSale(lots[k], 1);
        SetBroodmarePregnancy(lots[k], 0);
        SetBroodmareAgeField(lots[k], 8);
        SetBroodmarePrice(lots[k], 900 - 10 * k);
    }
    SetSaleLots(lots.data(), uint32_t(lots.size()));
    // Every farm ownerless with room for 100.
    for (uint16_t f : farms) {
        SetSaleFarmOwner(f, kOwnerNone);
        SetSaleFarmExcluded(f, 0);
        SetSaleFarmMaresHeld(f, 0);
        SetSaleFarmQuota(f, 100);
    }
    const struct {
        uint32_t place, bidders;
    } ownerless[] = {{0, 5}, {9, 5}, {10, 4}, {33, 3}, {45, 2}, {57, 1}, {58, 0}, {79, 0}};
    for (const auto& c : ownerless) {
        ChooseMareBidders(lots[c.place]);
        EXPECT_EQ(GetSaleBidders().count, c.bidders) << c.place;
        for (uint32_t k = 0; k < GetSaleBidders().count; ++k) {
            EXPECT_EQ(GetSaleFarmOwner(GetSaleBidders().id[k]), kOwnerNone);
            EXPECT_EQ(GetSaleBidders().limit[k] % 100, 0u);
        }
    }

    // Six owned farms: the five whose owners are most famous bid, in farm order, and none
    // without an owner is added at place 79.
    std::vector<uint16_t> owners, owned;
    for (uint32_t o = 0; o < kOwnerCount && owners.size() < 6; ++o)
        if (IsOwnerSlotUsed(o)) owners.push_back(uint16_t(o));
    for (uint16_t f : farms)
        if (f != 8 && owned.size() < 6) owned.push_back(f);  // farm 8 takes only grey mares
    for (uint32_t k = 0; k < 6; ++k) {
        SetSaleFarmOwner(owned[k], owners[k]);
        SetOwnerFame(owners[k], 1000 + 100 * k);
    }
    ChooseMareBidders(lots[79]);
    // Her rank among 80 lots is below the room of 100; the most famous owner first.
    ASSERT_EQ(GetSaleBidders().count, 5u);
    for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(GetSaleBidders().id[k], owned[5 - k]) << k;

    // One owned farm left: it bids when her place in its own ranking is below its room.
    for (uint32_t k = 1; k < 6; ++k) SetSaleFarmExcluded(owned[k], 1);
    std::vector<uint16_t> ranked = lots;
    std::stable_sort(ranked.begin(), ranked.end(), [&](uint16_t l, uint16_t r) {
        const auto key = [&](uint16_t m) {
            return AppraiseBroodmare(owners[0], m, int32_t(GetSireLineShare(0, GetBroodmareSireLine(m))));
        };
        return key(l) > key(r);
    });
    const uint32_t rank = uint32_t(std::find(ranked.begin(), ranked.end(), lots[79]) - ranked.begin());
    const uint32_t target = lots[79];
    SetSaleFarmQuota(owned[0], rank);
    ChooseMareBidders(target);
    EXPECT_EQ(GetSaleBidders().count, 0u);
    SetSaleFarmQuota(owned[0], rank + 1);
    ChooseMareBidders(target);
    ASSERT_EQ(GetSaleBidders().count, 1u);
    EXPECT_EQ(GetSaleBidders().id[0], owned[0]);
    // A farm never bids on its own mare.
    SetBroodmareFarm(target, owned[0]);
    ChooseMareBidders(target);
    EXPECT_EQ(GetSaleBidders().count, 0u);
}

// Owner 11's mid-range rule: of the lots at places 10.. of the value order (m = min(50, lots)
// - 10 of them) by speed, the two fastest and the five slowest; never with ten lots or fewer. The
// earlier slot (owner 28, the five dearest) goes first; a special owner's limit is 120 percent.
TEST_F(SaleRules, TheSpecialOwnersMidRangeRule)
{
    ScopedSale sale(kYoungHorseSale);
    for (uint32_t o = 0; o < kOwnerCount; ++o) SetOwnerPrefField(o, 0, 0);
    SetOwnerPrefField(11, 0, 2);
    std::vector<uint16_t> lots = SaleRulesFoals(2);
    ASSERT_GE(lots.size(), 30u);
    lots.resize(30);
    for (uint32_t k = 0; k < lots.size(); ++k) {
        SetFoalOwner(lots[k], kOwnerNone);
        SetFoalBreederFarm(lots[k], kPlayerFarm);
        SetFoalValueCode(lots[k], 600 - 10 * k);  // the value order is the list's order
        SetFoalSpeed(lots[k], k >= 10 ? 90 - (k - 10) : 95);  // place d among the 20 is k - 10
    }
    SetSaleLots(lots.data(), uint32_t(lots.size()));
    PrepareYoungHorseSaleOwners();
    ASSERT_GT(GetOwnerSaleQuota(11), 0u);
    for (uint32_t k = 0; k < lots.size(); ++k) {
        const uint32_t d = k - 10;
        const bool holds = k >= 10 && (d <= 1 || d >= 15);
        ChooseYoungHorseBidders(lots[k]);
        EXPECT_EQ(GetSaleBidders().count, holds ? 1u : 0u) << k;
        if (holds && GetSaleBidders().count) {
            EXPECT_EQ(GetSaleBidders().id[0], 11u);
            EXPECT_EQ(GetSaleBidders().limit[0], GetOwnerFoalBidLimit(11, lots[k], 1) * 120 / 100);
        }
    }
    // Owner 28 (slot 3) takes the five dearest before owner 11 is asked.
    SetOwnerPrefField(28, 0, 2);
    PrepareYoungHorseSaleOwners();
    ASSERT_GT(GetOwnerSaleQuota(28), 0u);
    for (uint32_t k : {0u, 4u}) {
        ChooseYoungHorseBidders(lots[k]);
        ASSERT_GE(GetSaleBidders().count, 1u) << k;
        EXPECT_EQ(GetSaleBidders().id[0], 28u) << k;
    }
    // Ten lots: m = 0, the rule never holds.
    SetOwnerPrefField(28, 0, 0);
    SetSaleLots(lots.data(), 10);
    PrepareYoungHorseSaleOwners();
    for (uint32_t k = 0; k < 10; ++k) {
        ChooseYoungHorseBidders(lots[k]);
        EXPECT_EQ(GetSaleBidders().count, 0u) << k;
    }
}

// The player's consigned young horse sold privately: two thirds of its price cut to a multiple
// of 100, at least 100, to the buyer the market finds, paid to the player.
TEST_F(SaleRules, APrivateSaleAtTwoThirds)
{
    ScopedSale sale(kYoungHorseSale);
    for (uint32_t o = 0; o < 20; ++o) SetOwnerFriendship(o, 50);
    const std::vector<uint16_t> foals = SaleRulesFoals(2);
    for (uint32_t value : {300u, 0u}) {
        uint32_t foal = kFoalNone;
        for (uint16_t f : foals)
            if (GetFoalOwner(f) >= kOwnerNone || f == foals.back()) {
                foal = f;
                break;
            }
        SetFoalValueCode(foal, value);
        SetFoalOwner(foal, kOwnerNone);
        const uint32_t price = std::max<uint32_t>(100, GetFoalPrice(foal, 0, kPlayerOwner) * 2 / 3 / 100 * 100);
        SetMoney(50000);
        SetMonthlyYoungHorseSales(0);
        SellConsignedYoungHorse(foal);
        ASSERT_LT(GetFoalOwner(foal), kOwnerNone) << value;
        EXPECT_EQ(GetMoney(), 50000 + price) << value;
        EXPECT_EQ(GetMonthlyYoungHorseSales(), price) << value;
        EXPECT_EQ(GetFoalPurchasePrice(foal), price) << value;
        EXPECT_EQ(GetFoalAcquisition(foal), 2u) << value;
        EXPECT_GE(price, 100u);
    }
}

// Left unsold after the farms' own purchases, a mare goes to the farm with the most room that may
// take her at her price: never her own farm, never farm 8 unless she is grey, never an excluded
// farm; farm 8 with room buys a grey mare itself.
TEST_F(SaleRules, LeftoverMaresGoToTheRoomiestFarmThatMayTakeThem)
{
    ScopedSale sale(kBroodmareSale);
    PrepareMareSaleFarms();
    std::vector<uint16_t> farms;
    for (uint32_t f = 0; f < kFarmNone; ++f)
        if (IsMareSaleFarm(f)) farms.push_back(uint16_t(f));
    ASSERT_TRUE(IsMareSaleFarm(8));
    std::vector<uint16_t> plain;
    for (uint16_t f : farms)
        if (f != 8) plain.push_back(f);
    ASSERT_GE(plain.size(), 2u);
    const uint32_t home = plain[0], other = plain[1];
    uint32_t mare = kBroodmareNone;
    for (uint32_t m = 0; m < kBroodmareCount && mare == kBroodmareNone; ++m)
        if (!IsBroodmareSlotFree(m)) mare = m;
    SetBroodmareFarm(mare, home);
    SetBroodmareOnSale(mare, 1);
    SetBroodmarePregnancy(mare, 0);
    const uint16_t lots[] = {uint16_t(mare)};
    // Her own farm and farm 8 have the most room; one other farm takes part, with room for none.
    for (uint16_t f : farms) {
        SetSaleFarmExcluded(f, f != home && f != 8 && f != other);
        SetSaleFarmQuota(f, GetSaleFarmMaresHeld(f) + (f == other ? 0 : 10));
    }
    const struct {
        uint32_t coat, buyer;
    } cases[] = {{0, other}, {6, 8}};
    for (const auto& c : cases) {
        SetAbilityCoatColour(GetBroodmareAbilityId(mare), c.coat);
        SetBroodmareFarm(mare, home);
        SetBroodmareOnSale(mare, 1);
        SetSaleLots(lots, 1);
        RunFarmMarePurchases();
        EXPECT_EQ(GetBroodmareFarm(mare), c.buyer) << c.coat;
        EXPECT_FALSE(IsBroodmareOnSale(mare));
    }
    // Nobody may take her: she stays home without the mark.
    SetAbilityCoatColour(GetBroodmareAbilityId(mare), 0);
    SetBroodmareFarm(mare, home);
    SetBroodmareOnSale(mare, 1);
    SetSaleFarmExcluded(other, 1);
    SetSaleLots(lots, 1);
    RunFarmMarePurchases();
    EXPECT_EQ(GetBroodmareFarm(mare), home);
    EXPECT_FALSE(IsBroodmareOnSale(mare));
}

// An owner consigns from its mares aged 15 or less: the best fifth by its appraisal kept, the
// rest by price, every other one (the even places in an odd year, the odd in an even year), up to
// its farm's scale class + 1; the consigned become the featured entries with their prices (at
// most the 99,900 an entry holds).
TEST_F(SaleRules, AnOwnersConsignment)
{
    uint32_t owner = kOwnerNone, farm = kFarmNone;
    std::vector<uint16_t> mares;
    for (uint32_t o = 0; o < kOwnerCount && owner == kOwnerNone; ++o) {
        if (!IsOwnerSlotUsed(o) || GetOwnerRegion(o) > 1 || o == kPlayerOwner || o == kPlayerClubOwner || !HasOwnerFarm(o)) continue;
        mares.clear();
        for (uint32_t m = 0; m < kBroodmareCount; ++m)
            if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == GetOwnerFarm(o) && GetBroodmareAge(m) <= 15 &&
                !IsBroodmareOnSale(m))
                mares.push_back(uint16_t(m));
        if (mares.size() >= 8) owner = o, farm = GetOwnerFarm(o);
    }
    ASSERT_LT(owner, kOwnerNone);
    for (uint32_t o = 0; o < kOwnerCount; ++o) SetOwnerPrefField(o, 2, o == owner ? 2 : 0);
    // Half of the mares dearer than the featured list holds (99,900): listed at that top.
    uint32_t stallion = 0;
    while (IsStallionSlotFree(stallion) || GetStallionFeeLevel(stallion) == 0) ++stallion;
    for (uint32_t k = 0; k < mares.size(); k += 2) {
        SetBroodmarePrice(mares[k], 999);
        SetBroodmareMate(mares[k], stallion);
        SetBroodmarePregnancy(mares[k], 1);
        ASSERT_GT(GetSaleMarePrice(mares[k]), 99900u);
    }
    for (uint32_t year : {3u, 4u}) {
        SetGameYearCounter(year);
        RecomputeSireLineStats();
        std::vector<uint16_t> expected = mares;
        std::stable_sort(expected.begin(), expected.end(), [owner](uint16_t l, uint16_t r) {
            const auto key = [owner](uint16_t m) {
                return AppraiseBroodmare(owner, m, int32_t(GetSireLineShare(0, GetBroodmareSireLine(m))));
            };
            return key(l) > key(r);
        });
        ClearSireLineStats();
        expected.erase(expected.begin(), expected.begin() + long(expected.size() / 5));
        std::stable_sort(expected.begin(), expected.end(),
                         [](uint16_t l, uint16_t r) { return GetSaleMarePrice(l) > GetSaleMarePrice(r); });
        std::vector<uint16_t> wanted;
        for (uint32_t k = year % 2 ? 0 : 1; k < expected.size() && wanted.size() < GetFarmScale(farm) + 1; k += 2)
            wanted.push_back(expected[k]);
        ConsignOwnerBroodmares();
        std::vector<uint16_t> consigned;
        for (uint32_t m = 0; m < kBroodmareCount; ++m)
            if (!IsBroodmareSlotFree(m) && IsBroodmareOnSale(m)) consigned.push_back(uint16_t(m));
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(consigned, wanted) << year;
        for (uint32_t k = 0; k < 10; ++k) {
            const uint32_t m = GetMareSaleEntry(k);
            if (k >= consigned.size()) {
                EXPECT_EQ(m, kBroodmareNone) << k;
                continue;
            }
            EXPECT_TRUE(std::binary_search(consigned.begin(), consigned.end(), uint16_t(m))) << k;
            EXPECT_EQ(GetMareSalePrice(k), std::min<uint32_t>(GetSaleMarePrice(m), 99900) / 100 * 100) << k;
        }
        uint32_t atTop = 0;
        for (uint32_t k = 0; k < 10; ++k) atTop += GetMareSalePrice(k) == 99900;
        EXPECT_GT(atTop, 0u) << year;
        for (uint16_t m : consigned) SetBroodmareOnSale(m, 0);
    }
}

namespace {

// The first race of the class (kAnyClass: any) run in the weeks [from, to) of the year, or none.
constexpr uint32_t kAnyClass = 99;
uint32_t SaleRulesRace(uint32_t raceClass, uint32_t from, uint32_t to)
{
    for (uint32_t r = 0; r < kRaceCount; ++r) {
        const uint16_t code = GetRaceCode(r);
        if (code == kRaceCodeNone || (raceClass != kAnyClass && GetRaceClass(r) != raceClass) || GetRaceCodeAge(code) < 3)
            continue;
        const uint32_t week = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
        if (week >= from && week < to && FindRaceIdByCode(code) == r) return r;
    }
    return kRaceCount;
}

}  // namespace

// The adviser's tip: one of the trainer's horses won this year a race from the sale's week (26,
// 46 or 35) on, of a class the trainer's judgement (skill 0) reaches: class 7 and above up to
// judgement 3, class 3 or 5 and above at 4, any at 5. (No class-3 race runs after week 26.)
TEST_F(SaleRules, TheAdvisersTipAtItsThresholds)
{
    uint16_t horses[kRaceHorseNone + 1];
    uint32_t trainer = 0, n = 0;
    for (; trainer < 222 && n == 0; ++trainer) n = QueryRaceHorsesOfTrainer(kQueryDetailedHorses, trainer, nullptr, horses);
    --trainer;
    ASSERT_GT(n, 0u);
    // A new game's histories end last year: no tip yet.
    EXPECT_EQ(HasAdviserTip(trainer, kBroodmareSale), 0);
    const uint32_t horse = horses[0];
    const uint32_t age = GetRaceHorseAge(horse);
    const struct {
        SaleKind kind;
        uint32_t judgement, raceClass, from, to;
        int tip;
    } cases[] = {
        {kYoungHorseSale, 5, kAnyClass, 26, 27, 1}, {kYoungHorseSale, 5, kAnyClass, 25, 26, 0},
        {kTrainingSale, 5, kAnyClass, 46, 47, 1},   {kTrainingSale, 5, kAnyClass, 45, 46, 0},
        {kBroodmareSale, 5, kAnyClass, 35, 36, 1},  {kBroodmareSale, 5, kAnyClass, 34, 35, 0},
        {kBroodmareSale, 3, 7, 35, 52, 1},   {kBroodmareSale, 3, 6, 35, 52, 0},
        {kBroodmareSale, 4, 4, 35, 52, 0},   {kBroodmareSale, 4, 5, 35, 52, 1},
        {kBroodmareSale, 1, 10, 35, 52, 1},  {kBroodmareSale, 5, 0, 35, 52, 1},   {kBroodmareSale, 5, 10, 0, 35, 0},
    };
    for (const auto& c : cases) {
        const uint32_t race = SaleRulesRace(c.raceClass, c.from, c.to);
        if (race == kRaceCount) {
            ADD_FAILURE() << "no race of class " << c.raceClass << " in weeks " << c.from << ".." << c.to;
            continue;
        }
        g_TrainerTable.Set(trainer, TrainerSkillField(0), 2 * c.judgement);
        ASSERT_EQ(GetTrainerSkill0Class(trainer), c.judgement);
        // The horse won it this year: its age is the race's, its history starts there.
        const uint16_t code = GetRaceCode(race);
        SetRaceHorseAgeField(horse, GetRaceCodeAge(code) - 3);
        ClearResultRecord(code, 0);
        SetResultRunnerCount(code, 0, 10);
        SetResultHorse(code, 0, 0, horse);
        SetResultPrevRace(code, 0, 0, kRaceCodeNone);
        SetRaceHorseLastRace(horse, code);
        EXPECT_EQ(HasAdviserTip(trainer, c.kind), c.tip) << c.kind << " " << c.judgement << " " << c.raceClass << " " << c.from;
        // Second place wins nothing.
        SetResultHorse(code, 0, 0, kRaceHorseNone);
        SetResultHorse(code, 1, 0, horse);
        SetResultPrevRace(code, 1, 0, kRaceCodeNone);
        EXPECT_EQ(HasAdviserTip(trainer, c.kind), 0);
        ClearResultRecord(code, 0);
    }
    SetRaceHorseAgeField(horse, age - 3);
}
