// The stallion choice of the mating pass on a small fixture pedigree and workspace: the
// common-ancestor search and the foal's ancestors, the inbreeding limits, candidate order on
// equal keys, the owner's and the manager's tests, the walks of the random and fee strategies;
// then the yearly pass on the generated world: every mare booked, the phases' candidates, the
// book limits, the player's stallion and the foreign quotas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "breeding/mating_assignment.h"
#include "breeding/annual_steps.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "game/entry_world.h"
#include "game/stallion_choice.h"

namespace {

constexpr uint32_t kNone = kStallionCount;

// A workspace over a few of the world's stallions and one mare whose pedigrees the test writes.
class StallionChoice : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        ws_ = std::make_unique<MatingWorkspace>();
        g_MatingWorkspace = ws_.get();
        uint16_t list[kStallionCount + 1];
        const uint32_t n = ListStallions(1u << 31, list);
        ASSERT_GE(n, 4u);
        stallions_.assign(list, list + 4);
        uint16_t mares[kBroodmareCount + 1];
        ASSERT_GT(ListBroodmares(1u << 31, mares), 0u);
        mare_ = mares[0];
        word_ = GetPedigreeNamePart(GetStallionPedigree(stallions_[0]), 0);
        // Every horse of the fixture stands on its own, without ancestors.
        for (uint16_t s : stallions_) Detach(GetStallionPedigree(s));
        Detach(GetBroodmarePedigree(mare_));
        Refresh();
    }
    void TearDown() override
    {
        g_MatingWorkspace = nullptr;
        GameWorldTest::TearDown();
    }
    // A new pedigree entry with the parents given.
    uint32_t Entry(uint32_t sire = kPedigreeNone, uint32_t dam = kPedigreeNone)
    {
        const uint32_t id = FindFreePedigreeId();
        ResetPedigree(id);
        SetPedigreeNamePart(id, 0, word_);
        SetPedigreeSire(id, sire);
        SetPedigreeDam(id, dam);
        return id;
    }
    void Detach(uint32_t pedigree)
    {
        SetPedigreeSire(pedigree, kPedigreeNone);
        SetPedigreeDam(pedigree, kPedigreeNone);
    }
    void Refresh()
    {
        for (uint16_t s : stallions_) {
            PrepareMatingStallion(*ws_, s);
            ws_->capacity[s] = 10;
            ws_->bookings[s] = 0;
        }
        BuildPedigreeArray(GetBroodmarePedigree(mare_), marePedigree_);
        ws_->mare = 0xFFFFFFFF;
    }
    uint32_t Run(uint32_t strategy, std::vector<uint16_t> candidates)
    {
        BuildMatingFeeList(*ws_, uint32_t(candidates.size()), candidates.data());
        return MatingStrategyTable[strategy](mare_, uint32_t(candidates.size()), candidates.data(), marePedigree_);
    }
    uint32_t Inbreeding(uint32_t s)
    {
        uint16_t foal[kFoalAncestorSize];
        return GetCrossInbreeding(marePedigree_, s, foal, nullptr);
    }

    std::unique_ptr<MatingWorkspace> ws_;
    std::vector<uint16_t> stallions_;
    uint32_t mare_ = 0, word_ = 0;
    uint16_t marePedigree_[kPedigreeArraySize];
};

}  // namespace

// The foal's array is the pairing's array of the pedigree registry, generation by generation;
// the search finds the stallion as the mare's sire and the mare as the stallion's dam, never an
// ancestor at a position of the other sex.
TEST_F(StallionChoice, FoalAncestorsAndCommonAncestorsBySex)
{
    const uint32_t s = stallions_[0], ps = GetStallionPedigree(s), pm = GetBroodmarePedigree(mare_);
    const uint32_t x = Entry(), y = Entry();
    SetPedigreeSire(ps, Entry(x, Entry()));
    SetPedigreeDam(pm, Entry(Entry(y), Entry()));
    Refresh();
    uint16_t foal[kFoalAncestorSize], registry[kFoalAncestorSize];
    CommonAncestorList list;
    EXPECT_EQ(FindCommonAncestors(mare_, s, foal, &list), 0u);
    EXPECT_EQ(list.count, 0u);
    ASSERT_EQ(PedigreeAncestors(ps, pm, registry, 1), kFoalAncestorSize);
    EXPECT_TRUE(std::equal(foal, foal + kFoalAncestorSize, registry));

    // The stallion is the mare's sire: 5000 + 2500.
    SetPedigreeSire(pm, ps);
    EXPECT_EQ(FindCommonAncestors(mare_, s, nullptr, &list), 7500u);
    // He comes first, his own ancestors (now also the mare's) after him.
    ASSERT_GE(list.count, 1u);
    EXPECT_EQ(list.entries[0].id, ps);
    EXPECT_EQ(list.entries[0].value, 7500u);
    // The mare is the stallion's dam instead.
    SetPedigreeSire(pm, kPedigreeNone);
    SetPedigreeDam(ps, pm);
    EXPECT_EQ(FindCommonAncestors(mare_, s, nullptr, &list), 7500u);
    // A male of the stallion's side standing where the mare's side has a female is no cross.
    SetPedigreeDam(ps, kPedigreeNone);
    SetPedigreeDam(pm, Entry(Entry(), x));
    EXPECT_EQ(FindCommonAncestors(mare_, s, nullptr, &list), 0u);
}

// 2500 is refused by every strategy but the last; it takes up to 4999 and refuses 5000.
TEST_F(StallionChoice, InbreedingLimits)
{
    const uint32_t s = stallions_[0], ps = GetStallionPedigree(s), pm = GetBroodmarePedigree(mare_);
    const uint32_t x = Entry();
    SetPedigreeSire(ps, Entry(x));
    SetPedigreeSire(pm, Entry(x));  // the same grandsire on both sides: 1250 + 1250
    Refresh();
    // The cheap tests all pass, so that only the inbreeding decides: near, another line, rare.
    ws_->location[s] = uint8_t(GetFarmLocation(GetBroodmareFarm(mare_)));
    ws_->share[s] = 0;
    ws_->line[s] = uint8_t(GetBroodmareSireLine(mare_) + 1);
    ASSERT_EQ(Inbreeding(s), 2500u);
    for (uint32_t k = 2; k <= 10; ++k) EXPECT_EQ(Run(k, {uint16_t(s)}), kNone) << k;
    EXPECT_EQ(Run(11, {uint16_t(s)}), s);

    // One ancestor at generations 2, 3 and 4: 2500 + 1250 + 625, the most below 5000.
    const uint32_t z = Entry();
    SetPedigreeSire(ps, z);
    SetPedigreeSire(pm, Entry(z));
    SetPedigreeDam(pm, Entry(Entry(z)));
    Refresh();
    ws_->domestic[s] = IsBroodmareOnDomesticFarm(mare_) ? 1 : ws_->domestic[s];
    ASSERT_EQ(Inbreeding(s), 4375u);
    EXPECT_EQ(Run(10, {uint16_t(s)}), kNone);
    EXPECT_EQ(Run(11, {uint16_t(s)}), s);

    // Half brothers' foal: the sire on both sides at generation 2, 5000.
    const uint32_t sire = Entry();
    SetPedigreeSire(ps, sire);
    SetPedigreeSire(pm, sire);
    SetPedigreeDam(pm, kPedigreeNone);
    Refresh();
    ws_->domestic[s] = IsBroodmareOnDomesticFarm(mare_) ? 1 : ws_->domestic[s];
    ASSERT_EQ(Inbreeding(s), 5000u);
    EXPECT_EQ(Run(11, {uint16_t(s)}), kNone);
}

// Equal keys keep the candidate order, in the policy strategy as in the appraisal.
TEST_F(StallionChoice, EqualKeysKeepCandidateOrder)
{
    // Two stallions of the same speed: the forecast's key (speed + second rating) is the same.
    uint16_t list[kStallionCount + 1];
    const uint32_t n = ListStallions(1u << 31, list);
    uint16_t a = kNone, b = kNone;
    for (uint32_t i = 0; i < n && b == kNone; ++i)
        for (uint32_t j = i + 1; j < n && b == kNone; ++j)
            if (GetStallionSpeed(list[i]) == GetStallionSpeed(list[j])) a = list[i], b = list[j];
    ASSERT_NE(b, kNone);
    stallions_ = {a, b};
    Detach(GetStallionPedigree(a));
    Detach(GetStallionPedigree(b));
    Refresh();
    ws_->mare = mare_;
    ws_->managerPolicy = 0;
    ws_->managerLevel = 0;
    EXPECT_EQ(Run(3, {a, b}), a);
    EXPECT_EQ(Run(3, {b, a}), b);
    // The owner without a record appraises every stallion 0.
    ws_->owner = kOwnerNone;
    EXPECT_EQ(AppraiseStallionForOwner(kOwnerNone, a), AppraiseStallionForOwner(kOwnerNone, b));
}

// An owner who wants overseas stallions never gets a domestic one from the two appraisal
// strategies, whatever the draws; an owner without preferences reads every one as 0.
TEST_F(StallionChoice, OwnerPreferences)
{
    const uint32_t owner = 3;
    SetOwnerPrefOverseasStallion(owner, 1);
    std::vector<uint16_t> domestic(stallions_.begin(), stallions_.end());
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomSeed(seed);
        ws_->mare = mare_;
        ws_->owner = owner;
        EXPECT_EQ(Run(0, domestic), kNone);
        ws_->mare = mare_;
        ws_->owner = owner;
        EXPECT_EQ(Run(1, domestic), kNone);
    }
    for (uint32_t s : stallions_) EXPECT_FALSE(PassesOverseasPref(owner, s));

    // No owner: a domestic stallion, no nick, no shared ancestor, line variety 0 and standing 1.
    const uint32_t none = kOwnerNone;
    EXPECT_TRUE(PassesOverseasPref(none, stallions_[0]));
    EXPECT_TRUE(PassesInbreedingPrefLoose(none, 0));
    EXPECT_FALSE(PassesInbreedingPrefLoose(none, 625));
    CommonAncestorList empty;
    EXPECT_TRUE(PassesInbreedingPref(none, 0, empty));
    struct Case {
        uint32_t variety, standing;
        bool strict, loose;
    };
    const Case cases[] = {{0, 1, true, true}, {0, 0, false, true}, {0, 2, false, false}, {1, 1, false, false}};
    for (const Case& c : cases) {
        MatingForecast f;
        f.lineVariety = c.variety;
        f.lineStanding = c.standing;
        EXPECT_EQ(PassesForecastPref(none, f), c.strict) << c.variety << c.standing;
        EXPECT_EQ(PassesForecastPrefLoose(none, f), c.loose) << c.variety << c.standing;
    }
}

// Strategies 6..9 take an unbooked stallion before one booked once from any start, and none
// booked twice.
TEST_F(StallionChoice, RandomWalksPreferUnbookedStallions)
{
    const std::vector<uint16_t> c(stallions_.begin(), stallions_.end());
    const uint8_t here = uint8_t(GetFarmLocation(GetBroodmareFarm(mare_)));
    for (uint16_t s : c) {
        ws_->location[s] = here;
        ws_->share[s] = 0;
        ws_->line[s] = uint8_t(GetBroodmareSireLine(mare_) + 1);
        ws_->bookings[s] = 1;
    }
    ws_->bookings[c[2]] = 0;
    for (uint32_t k = 6; k <= 9; ++k)
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            RandomSeed(seed);
            EXPECT_EQ(Run(k, c), c[2]) << k << " " << seed;
        }
    for (uint16_t s : c) ws_->bookings[s] = 2;
    for (uint32_t k = 6; k <= 9; ++k) EXPECT_EQ(Run(k, c), kNone) << k;
    // Room is the book's, but only 11 ignores it.
    for (uint16_t s : c) ws_->bookings[s] = ws_->capacity[s];
    EXPECT_EQ(Run(10, c), kNone);
}

// The fee strategies walk exactly n entries of the fee list, dearest first.
TEST_F(StallionChoice, FeeListWalksNEntries)
{
    std::vector<uint16_t> c(stallions_.begin(), stallions_.end());
    std::sort(c.begin(), c.end(), [](uint16_t a, uint16_t b) { return GetStallionStudFee(a) > GetStallionStudFee(b); });
    const uint8_t here = uint8_t(GetFarmLocation(GetBroodmareFarm(mare_)));
    for (uint16_t s : c) ws_->location[s] = uint8_t(here + 1 < 8 ? here + 1 : 0);
    // Only the cheapest stands near the mare.
    ws_->location[c.back()] = here;
    EXPECT_EQ(Run(5, c), c.back());
    BuildMatingFeeList(*ws_, uint32_t(c.size()), c.data());
    EXPECT_EQ(MateByFeeNearby(mare_, uint32_t(c.size()) - 1, c.data(), marePedigree_), kNone);
}

// The manager's policy: level 0 with policy 2 asks only for stamina at most 30.
TEST_F(StallionChoice, ManagerPolicies)
{
    ws_->mare = mare_;
    struct Case {
        uint32_t policy, level, speed, stamina, rating1, rating2, risk;
        bool strict, plain;
    };
    const Case cases[] = {
        {2, 0, 0, 30, 0, 0, 9, true, true},   {2, 0, 0, 31, 0, 0, 0, false, true},
        {2, 10, 59, 20, 5, 5, 0, false, true}, {0, 3, 0, 0, 5, 8, 0, true, true},
        {0, 3, 0, 0, 5, 7, 0, false, true},    {1, 2, 0, 0, 7, 0, 3, false, true},
        {3, 10, 60, 70, 0, 0, 0, true, true},  {3, 10, 50, 60, 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        ws_->managerPolicy = c.policy;
        ws_->managerLevel = c.level;
        MatingForecast f;
        f.speed = c.speed;
        f.stamina = c.stamina;
        f.rating1 = c.rating1;
        f.rating2 = c.rating2;
        f.risk = c.risk;
        EXPECT_EQ(PassesManagerPolicyStrict(mare_, f), c.strict) << c.policy << " " << c.level;
        EXPECT_EQ(PassesManagerPolicy(mare_, f), c.plain) << c.policy << " " << c.level;
    }
}

// The forecast stand-in: the parents' means, ratings moved by the mean speed, no draw.
TEST_F(StallionChoice, ForecastStandIn)
{
    const uint32_t s = stallions_[0];
    uint16_t foal[kFoalAncestorSize];
    FindCommonAncestors(mare_, s, foal, nullptr);
    const uint32_t draws = RandomDrawCount();
    MatingForecast f;
    ForecastFoal(f, s, mare_, foal, nullptr);
    EXPECT_EQ(RandomDrawCount(), draws);
    const uint32_t speed = (GetStallionSpeed(s) + GetBroodmareSpeed(mare_)) / 2;
    EXPECT_EQ(f.speed, speed);
    EXPECT_EQ(f.stamina, (GetStallionStamina(s) + GetBroodmareStamina(mare_)) / 2);
    EXPECT_EQ(int32_t(f.rating1), std::clamp(5 + (int32_t(speed) - 60) / 5, 0, 10));
    EXPECT_EQ(f.rating2, f.rating1);
    EXPECT_EQ(f.risk, 0u);
}

// ---- The yearly pass -------------------------------------------------------------------------------

namespace {

class MatingPass : public GameWorldTest {};

std::vector<uint16_t> Mares(uint32_t flags)
{
    uint16_t list[kBroodmareCount + 1];
    const uint32_t n = ListBroodmares(flags, list);
    return {list, list + n};
}

}  // namespace

// Every domestic mare but the player's is booked; only the first hundred of the owners' farms
// can get a foreign stallion; a foreign region takes at most 250 mares; the player's stallion
// never fills its book and is paid for every outside mare.
TEST_F(MatingPass, BooksTheWorldsMares)
{
    // One domestic stallion moves to the player's farm.
    uint16_t list[kStallionCount + 1];
    ASSERT_GT(ListStallions(1u << 31, list), 0u);
    const uint32_t players = list[0];
    SetStallionFarm(players, kPlayerFarm);
    for (uint16_t m : Mares(1u << 31)) SetBroodmarePregnancy(m, 0);
    const uint32_t money = GetMoney();
    const std::vector<uint16_t> playersMares = [] {
        std::vector<uint16_t> mine;
        for (uint16_t m : Mares(1u << 31 | 1u << 30 | 1u << 29 | 1u << 28 | 1u << 27))
            if (IsBroodmareOnPlayerFarm(m)) mine.push_back(m);
        return mine;
    }();
    std::vector<uint32_t> playersBefore;
    for (uint16_t m : playersMares) playersBefore.push_back(GetBroodmareMate(m));

    AssignMatings();

    uint32_t foreignMates = 0, toPlayers = 0;
    for (uint16_t m : Mares(1u << 31)) {
        if (IsBroodmareOnPlayerFarm(m)) continue;
        if (GetBroodmareAge(m) > 16) continue;
        EXPECT_EQ(GetBroodmarePregnancy(m), 3u) << m;
        const uint32_t s = GetBroodmareMate(m);
        if (s < kStallionCount && !IsStallionDomestic(s)) ++foreignMates;
        if (s == players) ++toPlayers;
    }
    EXPECT_LE(foreignMates, 100u);
    for (size_t i = 0; i < playersMares.size(); ++i) EXPECT_EQ(GetBroodmareMate(playersMares[i]), playersBefore[i]);
    EXPECT_EQ(IsStallionBookFull(players), 0u);
    EXPECT_EQ(GetMoney(), std::min(money + toPlayers * GetStallionStudFee(players), 9'999'999u));

    uint32_t region[2] = {};
    for (uint16_t m : Mares(1u << 30 | 1u << 29 | 1u << 28 | 1u << 27))
        if (GetBroodmarePregnancy(m) == 3 && GetBroodmareAge(m) <= 16) ++region[GetFarmLocation(GetBroodmareFarm(m)) == 7 ? 0 : 1];
    EXPECT_LE(region[0], 250u);
    EXPECT_LE(region[1], 250u);
    EXPECT_GT(region[0] + region[1], 0u);
}

// The book limits: 25 for the only active stallion of its line in its region; else by the
// second health, at home and abroad.
TEST_F(MatingPass, BookLimits)
{
    uint16_t list[kStallionCount + 1];
    const uint32_t n = ListStallions(1u << 31, list);
    ASSERT_GT(n, 0u);
    uint8_t only[kStallionCount] = {};
    const uint32_t s = list[0];
    EXPECT_EQ(StallionBookLimit(s, false, only), GetStallionHealth2(s) * 5 + 10);
    EXPECT_EQ(StallionBookLimit(s, true, only), GetStallionHealth2(s) * 2 + 5);
    only[s] = 1;
    EXPECT_EQ(StallionBookLimit(s, false, only), 25u);
}
