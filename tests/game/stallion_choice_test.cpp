// The stallion choice of the mating pass on a small fixture pedigree and workspace: the
// common-ancestor search and the foal's ancestors, the inbreeding limits, candidate order on
// equal keys, the owner's and the manager's tests, the walks of the random and fee strategies;
// the booking of one mare; then the yearly pass on the generated world: every mare booked, the
// phases and their candidates, the book limits and capacities, the player's stallion and mares,
// and the foreign quotas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "breeding/mating_assignment.h"
#include "breeding/annual_steps.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "game/entry_world.h"
#include "game/stallion_choice.h"

namespace {

constexpr uint32_t kNone = kStallionCount;
// An owner with preferences of its own, whom the tests set.
constexpr uint32_t kOwner = 3;

void SetStallionSpeedTo(uint32_t s, uint32_t v) { SetAbilitySpeed(GetStallionAbilityIndex(s), v); }
void SetBroodmareSpeedTo(uint32_t m, uint32_t v) { SetAbilitySpeed(GetBroodmareAbilityId(m), v); }

// Indifferent to nicks, inbreeding, line variety and rarity; domestic stallions only.
void MakeIndifferent(uint32_t owner)
{
    SetOwnerPrefOverseasStallion(owner, 0);
    SetOwnerPrefNick(owner, 1);
    SetOwnerPrefInbreeding(owner, 1);
    SetOwnerPrefLineVariety(owner, 1);
    SetOwnerPrefRareLine(owner, 1);
}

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
        ASSERT_GT(ListStallions(1u << 30, list), 0u);
        foreign_ = list[0];
        word_ = GetPedigreeNamePart(GetStallionPedigree(stallions_[0]), 0);
        // Every horse of the fixture stands on its own, without ancestors.
        for (uint16_t s : stallions_) Detach(GetStallionPedigree(s));
        Detach(GetStallionPedigree(foreign_));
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
    // A new entry with that many generations of new entries above it.
    uint32_t Tree(uint32_t generations)
    {
        if (generations == 0) return Entry();
        const uint32_t sire = Tree(generations - 1);
        return Entry(sire, Tree(generations - 1));
    }
    void Refresh()
    {
        std::vector<uint16_t> all = stallions_;
        all.push_back(foreign_);
        for (uint16_t s : all) {
            PrepareMatingStallion(*ws_, s);
            ws_->capacity[s] = 10;
            ws_->bookings[s] = 0;
        }
        BuildPedigreeArray(GetBroodmarePedigree(mare_), marePedigree_);
        ws_->mare = 0xFFFFFFFF;
    }
    // The workspace reads the mare as a strategy does (a walk of no candidates), then takes the
    // owner given and a manager of policy 0 at level 0, who asks for a second rating of at
    // least 5 (strict) and passes every foal (plain).
    void Pin(uint32_t owner)
    {
        ws_->mare = 0xFFFFFFFF;
        MateByFeeNearby(mare_, 0, nullptr, marePedigree_);
        ASSERT_EQ(ws_->mare, mare_);
        ws_->owner = owner;
        ws_->managerPolicy = 0;
        ws_->managerLevel = 0;
    }
    // The stallion passes the cheap tests: near the mare, of another line, of a rare one.
    void Open(uint16_t s)
    {
        ws_->location[s] = uint8_t(GetFarmLocation(GetBroodmareFarm(mare_)));
        ws_->share[s] = 0;
        ws_->line[s] = uint8_t(GetBroodmareSireLine(mare_) + 1);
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
    std::vector<uint16_t> stallions_;  // domestic
    uint16_t foreign_ = 0;             // at an American farm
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
    EXPECT_EQ(list.count, 0u);
}

// Each position of the foal's array holds one ancestor, named here by its path from the
// stallion or the mare: generation by generation, the stallion's side before the mare's, sires
// before dams; so the males stand at the even positions. The workspace's search writes the same.
TEST_F(StallionChoice, FoalAncestorOrder)
{
    const uint32_t s = stallions_[0], ps = GetStallionPedigree(s), pm = GetBroodmarePedigree(mare_);
    for (uint32_t p : {ps, pm}) {
        SetPedigreeSire(p, Tree(2));
        SetPedigreeDam(p, Tree(2));
    }
    Refresh();
    struct Place {
        bool mare;
        const char* path;  // s the sire, d the dam, from the stallion or the mare
    };
    const Place places[kFoalAncestorSize] = {
        {false, ""},    {true, ""},
        {false, "s"},   {false, "d"},   {true, "s"},    {true, "d"},
        {false, "ss"},  {false, "sd"},  {false, "ds"},  {false, "dd"},
        {true, "ss"},   {true, "sd"},   {true, "ds"},   {true, "dd"},
        {false, "sss"}, {false, "ssd"}, {false, "sds"}, {false, "sdd"},
        {false, "dss"}, {false, "dsd"}, {false, "dds"}, {false, "ddd"},
        {true, "sss"},  {true, "ssd"},  {true, "sds"},  {true, "sdd"},
        {true, "dss"},  {true, "dsd"},  {true, "dds"},  {true, "ddd"},
    };
    uint16_t foal[kFoalAncestorSize], fromWorkspace[kFoalAncestorSize];
    FindCommonAncestors(mare_, s, foal, nullptr);
    GetCrossInbreeding(marePedigree_, s, fromWorkspace, nullptr);
    for (uint32_t i = 0; i < kFoalAncestorSize; ++i) {
        uint32_t id = places[i].mare ? pm : ps;
        for (const char* c = places[i].path; *c; ++c) id = *c == 's' ? GetPedigreeSire(id) : GetPedigreeDam(id);
        ASSERT_LT(id, kPedigreeNone) << i;
        EXPECT_EQ(foal[i], id) << i;
        EXPECT_EQ(fromWorkspace[i], id) << i;
    }
}

// Below 2500 every strategy takes the stallion; 2500 is refused by every strategy but the last;
// it takes up to 4999 and refuses 5000.
TEST_F(StallionChoice, InbreedingLimits)
{
    const uint32_t s = stallions_[0], ps = GetStallionPedigree(s), pm = GetBroodmarePedigree(mare_);
    // Every other test passes, so that only the inbreeding decides: an indifferent owner, a
    // manager content with a fast foal, near, another line, rare.
    MakeIndifferent(kOwner);
    SetStallionSpeedTo(s, 80);
    SetBroodmareSpeedTo(mare_, 80);
    auto prepare = [&] {
        Refresh();
        Pin(kOwner);
        Open(uint16_t(s));
    };
    // y at generation 3 of the stallion's side and 4 of the mare's: 1250 + 625.
    const uint32_t y = Entry();
    SetPedigreeSire(ps, Entry(y));
    SetPedigreeSire(pm, Entry(Entry(y)));
    prepare();
    ASSERT_EQ(Inbreeding(s), 1875u);
    for (uint32_t k = 0; k < kMatingStrategies; ++k) EXPECT_EQ(Run(k, {uint16_t(s)}), s) << k;

    const uint32_t x = Entry();
    SetPedigreeSire(ps, Entry(x));
    SetPedigreeSire(pm, Entry(x));  // the same grandsire on both sides: 1250 + 1250
    prepare();
    ASSERT_EQ(Inbreeding(s), 2500u);
    for (uint32_t k = 0; k <= 10; ++k) EXPECT_EQ(Run(k, {uint16_t(s)}), kNone) << k;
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
    // Two stallions of the same speed: the forecast's key (speed + second rating) is the same. Of
    // the same stamina too, for the appraisal below.
    uint16_t list[kStallionCount + 1];
    const uint32_t n = ListStallions(1u << 31, list);
    uint16_t a = kNone, b = kNone;
    for (uint32_t i = 0; i < n && b == kNone; ++i)
        for (uint32_t j = i + 1; j < n && b == kNone; ++j)
            if (GetStallionSpeed(list[i]) == GetStallionSpeed(list[j]) && GetStallionStamina(list[i]) == GetStallionStamina(list[j]))
                a = list[i], b = list[j];
    ASSERT_NE(b, kNone);
    stallions_ = {a, b};
    // Alike in all the forecast reads too, and its draws the same for both.
    for (uint16_t s : {a, b}) {
        const uint32_t p = GetStallionPedigree(s);
        Detach(p);
        SetPedigreeLine(p, GetStallionSireLine(a));
        for (const Field& factor : kPedigreeFactorVector) WriteField(GetPedigreeRecord(p), factor, 0);
        SetStallionFeeLevel(s, GetStallionFeeLevel(a));
        SetStallionAge(s, GetStallionAge(a));
    }
    Refresh();
    ws_->mare = mare_;
    ws_->managerPolicy = 0;
    ws_->managerLevel = 0;
    const std::vector<uint16_t> zeros(4000, 0);
    UseTestDraws(zeros.data(), uint32_t(zeros.size()));
    EXPECT_EQ(Run(3, {a, b}), a);
    EXPECT_EQ(Run(3, {b, a}), b);
    EndTestDraws();
    // The owner without a record reads every weight as 0: the two are appraised alike.
    ws_->owner = kOwnerNone;
    EXPECT_EQ(AppraiseStallionForOwner(kOwnerNone, a), AppraiseStallionForOwner(kOwnerNone, b));
}

// The appraisal walk sorts the candidates by the owner's appraisal, best first, equal ones in
// candidate order; the loose walk that follows reads that order, not the candidates'.
TEST_F(StallionChoice, AppraisalOrder)
{
    MakeIndifferent(kOwner);
    // Only the speed counts (stamina 50 for all): 2 x (speed - 60) + 100.
    SetOwnerPrefSireSpeedWeight(kOwner, 1);
    SetOwnerPrefSireStaminaType(kOwner, 1);
    SetOwnerPrefSireFeeWeight(kOwner, 0);
    SetOwnerPrefSireLineWeight(kOwner, 0);
    const uint16_t a = stallions_[0], b = stallions_[1], c = stallions_[2], d = stallions_[3];
    const uint32_t speeds[] = {70, 70, 80, 75};
    for (uint32_t i = 0; i < 4; ++i) {
        SetStallionSpeedTo(stallions_[i], speeds[i]);
        SetAbilityStamina(GetStallionAbilityIndex(stallions_[i]), 50);
    }
    Refresh();
    Pin(kOwner);
    ASSERT_EQ(AppraiseStallionForOwner(kOwner, a), AppraiseStallionForOwner(kOwner, b));
    ASSERT_GT(AppraiseStallionForOwner(kOwner, d), AppraiseStallionForOwner(kOwner, a));
    ASSERT_GT(AppraiseStallionForOwner(kOwner, c), AppraiseStallionForOwner(kOwner, d));
    EXPECT_EQ(Run(0, {a, b}), a);
    EXPECT_EQ(Run(0, {b, a}), b);
    EXPECT_EQ(Run(0, {a, b, d, c}), c);
    // With c's book full both walks go on to d, where the candidates' order would give a.
    ws_->bookings[c] = ws_->capacity[c];
    EXPECT_EQ(Run(0, {a, b, d, c}), d);
    EXPECT_EQ(Run(1, {a, b, d, c}), d);
}

// An owner who wants overseas stallions never gets a domestic one from the two appraisal
// strategies, whatever the draws, and gets the foreign one on some; the later strategies do
// not look at the flag. An owner without preferences reads every one as 0.
TEST_F(StallionChoice, OwnerPreferences)
{
    const uint32_t owner = kOwner;
    MakeIndifferent(owner);
    std::vector<uint16_t> domestic(stallions_.begin(), stallions_.end());
    std::vector<uint16_t> all = domestic;
    all.push_back(foreign_);
    // With the flag clear the same owner takes a domestic stallion.
    Pin(owner);
    for (uint32_t k : {0u, 1u}) {
        const uint32_t chosen = Run(k, all);
        EXPECT_NE(std::find(domestic.begin(), domestic.end(), chosen), domestic.end()) << k << " " << chosen;
    }
    SetOwnerPrefOverseasStallion(owner, 1);
    SetOwnerPrefTrainingSale(owner, 2);
    uint32_t abroad = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomSeed(seed);
        Pin(owner);
        EXPECT_EQ(Run(0, domestic), kNone);
        EXPECT_EQ(Run(1, domestic), kNone);
        for (uint32_t k : {0u, 1u}) {
            const uint32_t chosen = Run(k, all);
            EXPECT_TRUE(chosen == foreign_ || chosen == kNone) << k << " " << seed << " " << chosen;
            abroad += chosen == foreign_;
        }
    }
    EXPECT_GT(abroad, 0u);
    for (uint32_t s : stallions_) EXPECT_FALSE(PassesOverseasPref(owner, s));
    for (uint16_t s : domestic) Open(s);
    EXPECT_NE(Run(5, domestic), kNone);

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

// A mare on a farm without an owner is chosen for by owner 238, who reads every preference as 0
// (as do the owners without a record, 64 and above): a domestic stallion only, no nick with the
// mare's line, no shared ancestor.
TEST_F(StallionChoice, FarmWithoutOwner)
{
    uint32_t farm = kFarmNone;
    for (uint32_t f = 0; f < kFarmNone && farm == kFarmNone; ++f)
        if (IsDomesticFarmId(f) && !IsFarmSlotFree(f) && GetFarmOwner(f) == kOwnerNone) farm = f;
    ASSERT_NE(farm, kFarmNone);
    SetBroodmareFarm(mare_, farm);
    Refresh();
    EXPECT_EQ(Run(5, {}), kNone);
    EXPECT_EQ(ws_->owner, kOwnerNone);
    for (uint32_t owner : {64u, 237u, uint32_t(kOwnerNone)}) {
        EXPECT_EQ(GetOwnerPrefOverseasStallion(owner), 0u) << owner;
        EXPECT_EQ(GetOwnerPrefTrainingSale(owner), 0u) << owner;
        EXPECT_EQ(GetOwnerPrefNick(owner), 0u) << owner;
        EXPECT_EQ(GetOwnerPrefInbreeding(owner), 0u) << owner;
        EXPECT_EQ(GetOwnerPrefLineVariety(owner), 0u) << owner;
        EXPECT_EQ(GetOwnerPrefRareLine(owner), 0u) << owner;
    }
    const uint32_t none = kOwnerNone;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        RandomSeed(seed);
        EXPECT_FALSE(PassesOverseasPref(none, foreign_));
        EXPECT_FALSE(PassesOverseasPrefLoose(none, foreign_));
        EXPECT_EQ(Run(0, {foreign_}), kNone);
    }
    // The mare's line is read from her record from here on.
    ws_->mare = 0xFFFFFFFF;
    // A nick of the stallion's line with the mare's is refused, another pairing passes.
    uint32_t line = kSireLineCount, nick = kSireLineCount, plain = kSireLineCount;
    for (uint32_t a = 0; a < kSireLineCount && nick == kSireLineCount; ++a)
        for (uint32_t b = 0; b < kSireLineCount && nick == kSireLineCount; ++b)
            if (IsSireLineNick(a, b)) line = a, nick = b;
    ASSERT_LT(nick, kSireLineCount);
    for (uint32_t b = 0; b < kSireLineCount && plain == kSireLineCount; ++b)
        if (!IsSireLineNick(line, b)) plain = b;
    ASSERT_LT(plain, kSireLineCount);
    const uint32_t s = stallions_[0];
    SetPedigreeLine(GetStallionPedigree(s), line);
    uint16_t foal[kFoalAncestorSize];
    SetPedigreeLine(GetBroodmarePedigree(mare_), nick);
    FindCommonAncestors(mare_, s, foal, nullptr);
    EXPECT_FALSE(PassesNickPref(none, foal));
    EXPECT_FALSE(PassesLineNickPref(none, s, mare_));
    SetPedigreeLine(GetBroodmarePedigree(mare_), plain);
    FindCommonAncestors(mare_, s, foal, nullptr);
    EXPECT_TRUE(PassesNickPref(none, foal));
    EXPECT_TRUE(PassesLineNickPref(none, s, mare_));
    // A shared ancestor is refused.
    const uint32_t x = Entry();
    SetPedigreeSire(GetStallionPedigree(s), Entry(x));
    SetPedigreeSire(GetBroodmarePedigree(mare_), Entry(Entry(x)));
    CommonAncestorList list;
    const uint32_t highest = FindCommonAncestors(mare_, s, foal, &list);
    ASSERT_EQ(highest, 1875u);
    EXPECT_FALSE(PassesInbreedingPref(none, highest, list));
    EXPECT_FALSE(PassesInbreedingPrefLoose(none, highest));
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
    // All booked once but one booked twice: the second pass takes one of the others.
    ws_->bookings[c[2]] = 1;
    ws_->bookings[c[1]] = 2;
    for (uint32_t k = 6; k <= 9; ++k)
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            RandomSeed(seed);
            const uint32_t chosen = Run(k, c);
            EXPECT_NE(chosen, kNone) << k << " " << seed;
            EXPECT_NE(chosen, c[1]) << k << " " << seed;
        }
    for (uint16_t s : c) ws_->bookings[s] = 2;
    for (uint32_t k = 6; k <= 9; ++k) EXPECT_EQ(Run(k, c), kNone) << k;
    // Room is the book's, but only 11 ignores it.
    for (uint16_t s : c) ws_->bookings[s] = ws_->capacity[s];
    EXPECT_EQ(Run(10, c), kNone);
}

// The last two walks give a mare at home a domestic stallion only; a mare abroad takes any.
TEST_F(StallionChoice, LastWalksKeepMaresAtHomeToDomesticStallions)
{
    const std::vector<uint16_t> c = {foreign_, stallions_[0]};
    for (uint32_t k : {10u, 11u})
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            RandomSeed(seed);
            EXPECT_EQ(Run(k, c), stallions_[0]) << k << " " << seed;
            EXPECT_EQ(Run(k, {foreign_}), kNone) << k;
        }
    SetBroodmareFarm(mare_, GetStallionFarm(foreign_));
    Refresh();
    for (uint32_t k : {10u, 11u}) EXPECT_EQ(Run(k, {foreign_}), foreign_) << k;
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
    ws_->line[c.back()] = uint8_t(GetBroodmareSireLine(mare_) + 1);
    EXPECT_EQ(Run(5, c), c.back());
    EXPECT_EQ(Run(4, c), c.back());
    BuildMatingFeeList(*ws_, uint32_t(c.size()), c.data());
    EXPECT_EQ(MateByFeeNearby(mare_, uint32_t(c.size()) - 1, c.data(), marePedigree_), kNone);
    EXPECT_EQ(MateByFeeNearbyOtherLine(mare_, uint32_t(c.size()) - 1, c.data(), marePedigree_), kNone);

    // Dearest first, equal fees in the candidates' order.
    const uint32_t levels[] = {30, 20, 20, 10};
    for (uint32_t i = 0; i < 4; ++i) SetStallionFeeLevel(c[i], levels[i]);
    const std::vector<uint16_t> orders[] = {{c[3], c[2], c[1], c[0]}, {c[3], c[1], c[2], c[0]}};
    for (const std::vector<uint16_t>& order : orders) {
        BuildMatingFeeList(*ws_, 4, order.data());
        ASSERT_EQ(ws_->feeCount, 4u);
        EXPECT_EQ(std::vector<uint16_t>(ws_->feeList, ws_->feeList + 4),
                  (std::vector<uint16_t>{c[0], order[1], order[2], c[3]}));
    }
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

// Booking counts the mating and sets the book-full flag exactly when the bookings reach the
// capacity; the mare gets her mate and state 3.
TEST_F(StallionChoice, BookingFillsTheBook)
{
    const uint16_t s = stallions_[0], other = stallions_[1];
    SetStallionBookFull(s, 0);
    ws_->capacity[s] = 2;
    const uint32_t matings = GetStallionMatingsThisSeason(s);
    for (uint32_t booking = 1; booking <= 2; ++booking) {
        SetBroodmareMate(mare_, other);
        SetBroodmarePregnancy(mare_, 0);
        EXPECT_EQ(BookMating(*ws_, mare_, 4, 1, &s, marePedigree_), s);
        EXPECT_EQ(ws_->bookings[s], booking);
        EXPECT_EQ(IsStallionBookFull(s), booking == 2 ? 1u : 0u) << booking;
        EXPECT_EQ(GetStallionMatingsThisSeason(s), matings + booking);
        EXPECT_EQ(GetBroodmareMate(mare_), s);
        EXPECT_EQ(GetBroodmarePregnancy(mare_), 3u);
    }
}

// A stallion at the player's farm is never full: past its capacity every strategy still takes
// it and it is never marked, and every booking of another owner's mare pays the player its fee.
TEST_F(StallionChoice, PlayersStallionBook)
{
    const uint16_t p = stallions_[0];
    SetStallionFarm(p, kPlayerFarm);
    SetStallionFeeLevel(p, 10);
    SetStallionBookFull(p, 0);
    MakeIndifferent(kOwner);
    SetStallionSpeedTo(p, 80);
    SetBroodmareSpeedTo(mare_, 80);
    Refresh();
    Pin(kOwner);
    Open(p);
    ws_->capacity[p] = 1;
    ASSERT_FALSE(IsBroodmareOnPlayerFarm(mare_));
    SetMoney(100'000);
    const uint32_t income = GetMonthlyStudFeeIncome(), fee = GetStallionStudFee(p);
    ASSERT_GT(fee, 0u);
    for (uint32_t k = 0; k < kMatingStrategies; ++k) EXPECT_EQ(Run(k, {p}), p) << k;
    EXPECT_EQ(BookMating(*ws_, mare_, 2, 1, &p, marePedigree_), p);
    EXPECT_EQ(IsStallionBookFull(p), 0u);
    for (uint32_t k = 0; k < kMatingStrategies; ++k) EXPECT_EQ(Run(k, {p}), p) << k;
    EXPECT_EQ(BookMating(*ws_, mare_, 2, 1, &p, marePedigree_), p);
    EXPECT_EQ(ws_->bookings[p], 2u);
    EXPECT_EQ(IsStallionBookFull(p), 0u);
    EXPECT_EQ(GetMoney(), 100'000 + 2 * fee);
    EXPECT_EQ(GetMonthlyStudFeeIncome(), income + 2 * fee);
    // The player's own mare pays nothing.
    SetBroodmareFarm(mare_, kPlayerFarm);
    EXPECT_EQ(BookMating(*ws_, mare_, 2, 1, &p, marePedigree_), p);
    EXPECT_EQ(GetMoney(), 100'000 + 2 * fee);
    EXPECT_EQ(GetMonthlyStudFeeIncome(), income + 2 * fee);
}

// When every strategy of the phase and both fallbacks fail (the only candidate is the mare's
// sire, or there is none), the mare gets mate 450 and state 3 and nothing is counted.
TEST_F(StallionChoice, MareWithoutStallion)
{
    const uint16_t s = stallions_[0], other = stallions_[1];
    SetPedigreeSire(GetBroodmarePedigree(mare_), GetStallionPedigree(s));
    Refresh();
    ASSERT_EQ(Inbreeding(s), 7500u);
    SetStallionBookFull(s, 0);
    const uint32_t matings = GetStallionMatingsThisSeason(s);
    for (uint32_t n : {1u, 0u})
        for (uint32_t phase = 0; phase <= 4; ++phase) {
            SetBroodmareMate(mare_, other);
            SetBroodmarePregnancy(mare_, 0);
            EXPECT_EQ(BookMating(*ws_, mare_, phase, n, &s, marePedigree_), kNone) << n << " " << phase;
            EXPECT_EQ(GetBroodmareMate(mare_), kNone);
            EXPECT_EQ(GetBroodmarePregnancy(mare_), 3u);
        }
    EXPECT_EQ(ws_->bookings[s], 0u);
    EXPECT_EQ(GetStallionMatingsThisSeason(s), matings);
    EXPECT_EQ(IsStallionBookFull(s), 0u);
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

// Every domestic mare but the player's is booked, and the player's keep their mate and state;
// only the first hundred of the owners' farms can get a foreign stallion; a foreign region takes
// at most 250 mares; the player's stallion never fills its book and is paid for every outside
// mare.
TEST_F(MatingPass, BooksTheWorldsMares)
{
    // One domestic stallion moves to the player's farm.
    uint16_t list[kStallionCount + 1];
    ASSERT_GT(ListStallions(1u << 31, list), 0u);
    const uint32_t players = list[0];
    SetStallionFarm(players, kPlayerFarm);
    for (uint16_t m : Mares(1u << 31)) SetBroodmarePregnancy(m, 0);
    // A few young mares stand at the player's farm, open.
    uint32_t moved = 0;
    for (uint16_t m : Mares(1u << 31))
        if (moved < 3 && GetBroodmareAge(m) <= 16 && !IsBroodmareOnPlayerFarm(m)) {
            SetBroodmareFarm(m, kPlayerFarm);
            SetBroodmareMate(m, kStallionNone);
            ++moved;
        }
    const uint32_t money = GetMoney();
    const std::vector<uint16_t> playersMares = [] {
        std::vector<uint16_t> mine;
        for (uint16_t m : Mares(1u << 31 | 1u << 30 | 1u << 29 | 1u << 28 | 1u << 27))
            if (IsBroodmareOnPlayerFarm(m)) mine.push_back(m);
        return mine;
    }();
    ASSERT_GE(playersMares.size(), 3u);
    // Each mare's mate and pregnancy state.
    auto state = [](uint16_t m) { return std::pair(GetBroodmareMate(m), GetBroodmarePregnancy(m)); };
    std::vector<std::pair<uint32_t, uint32_t>> playersBefore;
    for (uint16_t m : playersMares) playersBefore.push_back(state(m));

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
    for (size_t i = 0; i < playersMares.size(); ++i) EXPECT_EQ(state(playersMares[i]), playersBefore[i]);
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

// The phase of each position of the domestic pass: 0 before c, then 1, 2, 3 and 4 from c, c + 100,
// c + 300 and c + 500.
TEST(MatingPassPhase, ByPosition)
{
    struct Case {
        uint32_t c, position, phase;
    };
    const Case cases[] = {
        {100, 0, 0},   {100, 99, 0},  {100, 100, 1}, {100, 199, 1}, {100, 200, 2}, {100, 399, 2},
        {100, 400, 3}, {100, 599, 3}, {100, 600, 4}, {100, 2309, 4}, {37, 36, 0},  {37, 37, 1},
        {37, 136, 1},  {37, 137, 2},  {37, 336, 2},  {37, 337, 3},  {37, 536, 3},  {37, 537, 4},
        {0, 0, 1},     {0, 99, 1},    {0, 100, 2},   {0, 499, 3},   {0, 500, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(DomesticMatingPhase(c.position, c.c), c.phase) << c.c << " " << c.position;
}

// With every owner wanting overseas stallions, the first hundred mares of the owners' farms take
// foreign ones; from position c on the candidates are the domestic stallions only, so no other
// mare of an owner's farm, nor any of a farm without an owner, gets a foreign one.
TEST_F(MatingPass, OnlyTheFirstHundredChooseAbroad)
{
    for (uint32_t owner = 0; owner < 64; ++owner) {
        if (owner == kPlayerOwner) continue;
        MakeIndifferent(owner);
        SetOwnerPrefOverseasStallion(owner, 1);
        SetOwnerPrefTrainingSale(owner, 2);
    }
    // The mares of the owners without preferences move to a farm without an owner, so that every
    // mare of an owner's farm wants a foreign stallion.
    uint32_t ownerless = kFarmNone;
    for (uint32_t f = 0; f < kFarmNone && ownerless == kFarmNone; ++f)
        if (IsDomesticFarmId(f) && !IsFarmSlotFree(f) && GetFarmOwner(f) == kOwnerNone) ownerless = f;
    ASSERT_NE(ownerless, kFarmNone);
    const std::vector<uint16_t> mares = Mares(1u << 31);
    for (uint16_t m : mares) {
        SetBroodmarePregnancy(m, 0);
        const uint32_t owner = GetFarmOwner(GetBroodmareFarm(m));
        if (owner >= 64 && owner < kOwnerNone) SetBroodmareFarm(m, ownerless);
    }
    AssignMatings();
    uint32_t owned = 0, abroadOwned = 0, abroadOther = 0;
    for (uint16_t m : mares) {
        if (IsBroodmareOnPlayerFarm(m) || GetBroodmareAge(m) > 16) continue;
        const uint32_t s = GetBroodmareMate(m);
        const bool ownersFarm = GetFarmOwner(GetBroodmareFarm(m)) < kOwnerNone;
        owned += ownersFarm;
        if (s < kStallionCount && !IsStallionDomestic(s)) ++(ownersFarm ? abroadOwned : abroadOther);
    }
    ASSERT_GT(owned, 200u);
    EXPECT_EQ(abroadOwned, 100u);
    EXPECT_EQ(abroadOther, 0u);
}

// The capacity the pass gives a stallion is its book limit plus one booking per 20 points of its
// farm's rating, seen where its book-full flag comes: one mare short of it leaves the flag clear,
// the last sets it. The limit is 25 for the only active stallion of its line in its region, else
// by the second health: x 5 + 10 at home, x 2 + 5 abroad. At the player's farm the book is never
// marked full and every mare pays the player.
TEST_F(MatingPass, CapacityByLimitAndRating)
{
    // Two stallions at stud at most, a and b; the mares are b's daughters, too close to him, so
    // that every one goes to a.
    uint16_t list[kStallionCount + 1];
    ASSERT_GE(ListStallions(1u << 31, list), 2u);
    const uint16_t a = list[0], b = list[1];
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s)) SetStallionStudStatus(s, 1);
    const uint32_t pa = GetStallionPedigree(a), pb = GetStallionPedigree(b), line = GetPedigreeLine(pa);
    for (uint32_t p : {pa, pb}) {
        SetPedigreeSire(p, kPedigreeNone);
        SetPedigreeDam(p, kPedigreeNone);
    }
    // Every mare out of the passes (too old) until a case takes her.
    std::vector<uint16_t> home, america;
    for (uint16_t m : Mares(0)) {
        SetBroodmareAge(m, 20);
        const uint32_t location = GetFarmLocation(GetBroodmareFarm(m));
        if (IsBroodmareOnPlayerFarm(m)) continue;
        if (location < 7) home.push_back(m);
        if (location == 7) america.push_back(m);
    }
    auto run = [&](const std::vector<uint16_t>& pool, uint32_t k) {
        SetStallionBookFull(a, 0);
        SetStallionMatingsThisSeason(a, 0);
        for (uint32_t i = 0; i < k; ++i) {
            const uint16_t m = pool[i];
            SetBroodmareAge(m, 10);
            SetBroodmarePregnancy(m, 0);
            SetBroodmareMate(m, kStallionNone);
            SetPedigreeSire(GetBroodmarePedigree(m), pb);
            SetPedigreeDam(GetBroodmarePedigree(m), kPedigreeNone);
        }
        AssignMatings();
        for (uint32_t i = 0; i < k; ++i) {
            EXPECT_EQ(GetBroodmareMate(pool[i]), a) << i;
            EXPECT_EQ(GetBroodmarePregnancy(pool[i]), 3u) << i;
        }
        EXPECT_EQ(GetStallionMatingsThisSeason(a), k);
        for (uint16_t m : pool) SetBroodmareAge(m, 20);
    };
    struct Case {
        const char* what;
        uint32_t farmA, farmB;  // b not at stud at kFarmNone
        bool sameLine;
        uint32_t health2, rating;
        bool american;  // the mares at American farms, else at home
        uint32_t capacity;
    };
    const Case cases[] = {
        {"the only one of its line at home", 9, kFarmNone, true, 0, 59, false, 25 + 2},
        {"one of another line than the other", 9, 14, false, 1, 20, false, 25 + 1},
        {"one of two of its line at home", 9, 14, true, 1, 20, false, 15 + 1},
        {"second health 3 at home", 9, 14, true, 3, 40, false, 25 + 2},
        {"one of two of its line in America", 42, 43, true, 2, 45, true, 9 + 2},
        {"the only one of its line in America", 42, 9, true, 2, 45, true, 25 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStallionFarm(a, c.farmA);
        SetStallionStudStatus(a, 0);
        SetAbilityHealth2(GetStallionAbilityIndex(a), c.health2);
        ASSERT_EQ(GetStallionHealth2(a), c.health2);
        SetFarmRating(c.farmA, c.rating);
        SetStallionStudStatus(b, c.farmB == kFarmNone ? 1 : 0);
        if (c.farmB != kFarmNone) SetStallionFarm(b, c.farmB);
        SetPedigreeLine(pb, c.sameLine ? line : (line + 1) % kSireLineCount);
        const std::vector<uint16_t>& pool = c.american ? america : home;
        ASSERT_GE(pool.size(), c.capacity);
        run(pool, c.capacity - 1);
        EXPECT_EQ(IsStallionBookFull(a), 0u);
        run(pool, c.capacity);
        EXPECT_EQ(IsStallionBookFull(a), 1u);
    }

    SCOPED_TRACE("at the player's farm");
    SetStallionFarm(a, kPlayerFarm);
    SetFarmRating(kPlayerFarm, 40);
    SetStallionStudStatus(b, 1);
    SetStallionFeeLevel(a, 10);
    SetMoney(100'000);
    const uint32_t income = GetMonthlyStudFeeIncome(), fee = GetStallionStudFee(a), k = 25 + 2 + 3;
    run(home, k);
    EXPECT_EQ(IsStallionBookFull(a), 0u);
    EXPECT_EQ(GetMoney(), 100'000 + k * fee);
    EXPECT_EQ(GetMonthlyStudFeeIncome(), income + k * fee);
}

// The foreign pass takes at most 250 mares of 米国 (location 7) and 250 of the other foreign
// locations: those that have not foaled this season first, in id order, then the others.
TEST_F(MatingPass, ForeignRegionQuotas)
{
    // No stallion at stud: every mare taken gets mate 450 and state 3, from an empty candidate list.
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s)) SetStallionStudStatus(s, 1);
    const std::vector<uint16_t> america = Mares(1u << 30), others = Mares(1u << 29 | 1u << 28 | 1u << 27);
    ASSERT_GT(america.size(), 250u);
    ASSERT_GT(others.size(), 250u);
    for (const std::vector<uint16_t>* region : {&america, &others})
        for (size_t i = 0; i < region->size(); ++i) {
            const uint16_t m = (*region)[i];
            SetBroodmareAge(m, 10);
            SetBroodmarePregnancy(m, 0);
            // In America the last 200 have not foaled; elsewhere none has.
            SetBroodmareFoaled(m, region == &america && i + 200 < america.size() ? 1 : 0);
        }
    AssignMatings();
    auto taken = [](uint16_t m) { return GetBroodmarePregnancy(m) == 3; };
    EXPECT_EQ(std::count_if(america.begin(), america.end(), taken), 250);
    EXPECT_TRUE(std::all_of(america.end() - 200, america.end(), taken));
    EXPECT_EQ(std::count_if(others.begin(), others.end(), taken), 250);
    EXPECT_TRUE(std::all_of(others.begin(), others.begin() + 250, taken));
    for (const std::vector<uint16_t>* region : {&america, &others})
        for (uint16_t m : *region)
            if (taken(m)) {
                EXPECT_EQ(GetBroodmareMate(m), kStallionNone) << m;
            }
}
