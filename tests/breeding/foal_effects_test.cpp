// The effect chain step by step on small fixture pedigrees and scripted draws: each step's
// changes of the newborn and the forecast, and exactly the draws it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "breeding/foal_effects.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/list_queries.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "framework/random.h"

namespace {

constexpr uint32_t kNoEntry = kPedigreeNone;
using Step = void (FoalEffectChain::*)();

struct FactorSet {
    uint32_t S = 0, L = 0, guts = 0, flex = 0, health = 0, temper = 0, dirt = 0, mark = 1;
};

class Effects : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        uint16_t ids[kBroodmareCount + 1];
        ASSERT_GT(ListStallions(1u << 31, ids), 0u);
        s_ = ids[0];
        ASSERT_GT(ListBroodmares(1u << 31, ids), 0u);
        m_ = ids[0];
        word_ = GetPedigreeNamePart(GetStallionPedigree(s_), 0);
        for (uint32_t line = 0; line < kSireLineCount && lines_.size() < 8; ++line)
            if (!IsSireLineUnused(line)) lines_.push_back(line);
        ASSERT_EQ(lines_.size(), 8u);
        // Every line its own root, with no leaning and no nicks, unless a test says otherwise.
        for (uint32_t line : lines_) {
            SetSireLineRoot(line, line);
            SetSireLineLeaning(line, 0);
            for (uint32_t other : lines_) SetSireLineNick(line, other, 0);
        }
        Pair(Entry(), Entry());
        // The chain's steps need no manager and no pedigree of note.
        SetFarmManagerBreedingLevel(GetFarmManager(GetBroodmareFarm(m_)), 0);
    }
    uint32_t Entry(uint32_t sire = kNoEntry, uint32_t dam = kNoEntry, uint32_t line = kSireLineNone, FactorSet f = {})
    {
        const uint32_t id = FindFreePedigreeId();
        ResetPedigree(id);
        SetPedigreeNamePart(id, 0, word_);
        SetPedigreeSire(id, sire);
        SetPedigreeDam(id, dam);
        SetPedigreeLine(id, line);
        SetPedigreeShortDistFactor(id, f.S);
        SetPedigreeLongDistFactor(id, f.L);
        SetPedigreeGutsFactor(id, f.guts);
        SetPedigreeFlexibilityFactor(id, f.flex);
        SetPedigreeHealthFactor(id, f.health);
        SetPedigreeTemperFactor(id, f.temper);
        SetPedigreeDirtFactor(id, f.dirt);
        SetPedigreeGrowthMark(id, f.mark);
        return id;
    }
    // The stallion and the mare on these entries; a fresh newborn and forecast.
    void Pair(uint32_t sire, uint32_t dam)
    {
        SetStallionPedigree(s_, sire);
        SetBroodmarePedigree(m_, dam);
        std::fill(std::begin(a_), std::end(a_), uint16_t(kNoEntry));
        PedigreeAncestors(sire, dam, a_, 1);
        p_ = EffectPairing{};
        p_.stallion = s_;
        p_.mare = m_;
        p_.ancestors = a_;
        ScoreGreatGrandparents(p_);
        n_ = NewbornRecord{};
        n_.speed = n_.stamina = 50;
        n_.health = n_.health2 = n_.flexibility = n_.flexibility2 = n_.guts = n_.guts2 = n_.temperament = n_.temperament2 = 1;
        n_.remainingGrowth = 60;
        f_ = MatingForecast{};
        chain_ = std::make_unique<FoalEffectChain>(&n_, f_, p_);
    }
    // One step on exactly the draws given.
    void Run(Step step, std::vector<uint16_t> draws)
    {
        UseTestDraws(draws.data(), uint32_t(draws.size()));
        ((*chain_).*step)();
        EXPECT_TRUE(EndTestDraws()) << "the draws were not used exactly";
    }

    uint32_t s_ = 0, m_ = 0;
    uint16_t word_ = 0;
    std::vector<uint32_t> lines_;
    uint16_t a_[kAncestors4] = {};
    EffectPairing p_;
    NewbornRecord n_;
    MatingForecast f_;
    std::unique_ptr<FoalEffectChain> chain_;
};

}  // namespace

// A rare line adds growth and ratings, a widespread one takes them; a line both (by fees and by
// stallions) counts as rare; an ordinary one draws nothing.
TEST_F(Effects, LineShareKinds)
{
    ClearSireLineStats();
    Run(&FoalEffectChain::LineShare, {2});
    EXPECT_EQ(f_.lineStanding, 2u) << "no statistics: every line is rare";
    EXPECT_EQ(n_.remainingGrowth, 65);
    EXPECT_EQ(f_.rating1, 8u);
    EXPECT_EQ(f_.rating2, 8u);

    RecomputeSireLineStats();
    const uint32_t whole = GetRegionStallionCount(0);
    uint32_t most = kSireLineNone, plain = kSireLineNone, few = kSireLineNone;
    for (uint32_t line = 0; line < kSireLineCount; ++line) {
        if (IsSireLineUnused(line)) continue;
        const uint32_t p = GetSireLineShare(0, line), c = 100 * GetSireLineStallionCount(0, line);
        if (most == kSireLineNone || c > 100 * GetSireLineStallionCount(0, most)) most = line;
        if (p > 1 && p <= 9 && c > whole && c <= 9 * whole) plain = line;
        if (c <= whole && p <= 9) few = line;
    }
    ASSERT_NE(plain, kSireLineNone);
    ASSERT_NE(few, kSireLineNone);
    ASSERT_GT(100 * GetSireLineStallionCount(0, most), whole);
    const uint32_t sire = GetStallionPedigree(s_);
    SetPedigreeLine(sire, plain);
    Pair(sire, GetBroodmarePedigree(m_));
    Run(&FoalEffectChain::LineShare, {});
    EXPECT_EQ(f_.lineStanding, 0u);
    // A line's value raised until its share is above 9 percent.
    auto widen = [](uint32_t line) {
        for (uint32_t v = 100000; v <= 4000000 && GetSireLineShare(0, line) <= 9; v *= 2) {
            SetSireLineValue(line, 0, v);
            RecomputeSireLineStats();
        }
        ASSERT_GT(GetSireLineShare(0, line), 9u);
    };
    widen(most);
    SetPedigreeLine(sire, most);
    Pair(sire, GetBroodmarePedigree(m_));
    Run(&FoalEffectChain::LineShare, {0});
    EXPECT_EQ(f_.lineStanding, 1u);
    EXPECT_EQ(n_.remainingGrowth, 57);
    EXPECT_EQ(f_.rating1, 2u);
    // A line of few stallions made widespread by its value: both hold, and rare wins.
    SetSireLineValue(most, 0, 0);
    widen(few);
    SetPedigreeLine(sire, few);
    Pair(sire, GetBroodmarePedigree(m_));
    Run(&FoalEffectChain::LineShare, {2, 0});
    EXPECT_EQ(f_.lineStanding, 2u);
    EXPECT_EQ(n_.remainingGrowth, 60 - 5 + 3);
    EXPECT_EQ(f_.rating1, 5u);
}

TEST_F(Effects, SameLineSixCases)
{
    const uint32_t A = lines_[0], B = lines_[1];
    struct Case {
        const char* what;
        uint32_t sireLine, damLine, sireKind, damKind;
        bool sameRoot;
        std::vector<uint16_t> draws;
        int32_t speed, stamina;
        uint32_t expSpeed, expStamina, vigour, potential, risk;
        bool match;
    };
    const Case cases[] = {
        {"same line, short", A, A, 1, 1, true, {4, 2}, 58, 44, 8, 0, 5, 5, 0, true},
        {"same line, long", A, A, 2, 2, true, {0, 4}, 54, 58, 8, 8, 5, 5, 0, true},
        {"same line, no leaning", A, A, 0, 0, true, {}, 50, 50, 0, 0, 2, 8, 2, true},
        {"same root, both short", A, B, 1, 1, true, {2, 1}, 55, 46, 5, 0, 5, 5, 0, true},
        {"same root, the sire's long", A, B, 2, 0, true, {0, 2}, 53, 55, 5, 5, 5, 5, 0, true},
        {"same root otherwise", A, B, 1, 2, true, {}, 50, 50, 0, 0, 4, 6, 1, true},
        {"other roots", A, B, 1, 1, false, {}, 50, 50, 0, 0, 5, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSireLineLeaning(A, c.sireKind);
        if (B != c.sireLine) SetSireLineLeaning(B, c.damKind);
        SetSireLineRoot(B, c.sameRoot ? A : B);
        Pair(Entry(kNoEntry, kNoEntry, c.sireLine), Entry(kNoEntry, kNoEntry, c.damLine));
        Run(&FoalEffectChain::SameLine, c.draws);
        EXPECT_EQ(n_.speed, c.speed);
        EXPECT_EQ(n_.stamina, c.stamina);
        EXPECT_EQ(f_.speed, c.expSpeed);
        EXPECT_EQ(f_.stamina, c.expStamina);
        EXPECT_EQ(f_.rating1, c.vigour);
        EXPECT_EQ(f_.rating2, c.potential);
        EXPECT_EQ(f_.risk, c.risk);
        EXPECT_EQ(chain_->linesMatch, c.match);
    }
}

// A cross of the third and fourth generations (1875) doubles the ancestor's effects and adds 2
// to potential and the inbreeding level; a closer cross adds 3 and costs vigour. The list given
// is used as the search finds it.
TEST_F(Effects, InbreedingCrosses)
{
    FactorSet xf;
    xf.S = 1, xf.L = 2, xf.guts = 1, xf.health = 2;
    const uint32_t x = Entry(kNoEntry, kNoEntry, kSireLineNone, xf);
    // The sire's sire's sire and the dam's sire's sire's sire: 1250 + 625.
    const uint32_t sire = Entry(Entry(x), Entry()), dam = Entry(Entry(Entry(x)), Entry());
    for (bool given : {false, true}) {
        SCOPED_TRACE(given);
        Pair(sire, dam);
        CommonAncestorList list;
        list.count = 1;
        list.entries[0] = {1875, uint16_t(x)};
        if (given) p_.crosses = &list;
        // r(4), r(3), r(2), then three chances of 37.
        Run(&FoalEffectChain::Inbreeding, {3, 2, 1, 36, 37, 0});
        EXPECT_TRUE(chain_->crossed);
        EXPECT_EQ(n_.speed, 56);
        EXPECT_EQ(n_.stamina, 50 + 12 - 6);
        EXPECT_EQ(n_.guts, 2);
        EXPECT_EQ(n_.flexibility2, 1);
        EXPECT_EQ(n_.health, 3);
        EXPECT_EQ(f_.speed, 6u);
        EXPECT_EQ(f_.stamina, 6u);
        EXPECT_EQ(f_.rating2, 7u);
        EXPECT_EQ(f_.risk, 2u);
        EXPECT_EQ(f_.rating1, 5u);
    }
    // The sire's sire is the dam's sire: 2500 + 2500, no factors: chances of 100 for nothing.
    const uint32_t y = Entry();
    Pair(Entry(y), Entry(y));
    Run(&FoalEffectChain::Inbreeding, {99, 99, 99});
    EXPECT_EQ(f_.risk, 3u);
    EXPECT_EQ(f_.rating1, 2u);
    EXPECT_EQ(f_.rating2, 6u);
    EXPECT_EQ(n_.guts, 1);
}

// Fresh blood only without a cross or a line match: a chance of twice the vigour for the traits
// and growth, and vigour + 1 every time.
TEST_F(Effects, OutcrossOnlyWithoutCrossOrMatch)
{
    Run(&FoalEffectChain::Outcross, {9, 1, 1, 1, 0, 1, 20});
    EXPECT_EQ(n_.health2, 2);
    EXPECT_EQ(n_.guts2, 2);
    EXPECT_EQ(n_.temperament2, 2);
    EXPECT_EQ(n_.flexibility, 1);
    EXPECT_EQ(n_.temperament, 2);
    EXPECT_EQ(n_.remainingGrowth, 80);
    EXPECT_EQ(f_.rating1, 6u);
    Pair(Entry(), Entry());
    Run(&FoalEffectChain::Outcross, {10});
    EXPECT_EQ(n_.remainingGrowth, 60) << "the chance of 10 missed";
    EXPECT_EQ(f_.rating1, 6u);
    for (bool cross : {true, false}) {
        Pair(Entry(), Entry());
        (cross ? chain_->crossed : chain_->linesMatch) = true;
        Run(&FoalEffectChain::Outcross, {});
        EXPECT_EQ(f_.rating1, 5u);
    }
}

TEST_F(Effects, NickLevelsAndTheDamsDam)
{
    const uint32_t A = lines_[0], B = lines_[1], C = lines_[2], D = lines_[3];
    SetSireLineNick(A, B, 1);
    SetSireLineNick(A, C, 1);
    SetSireLineNick(A, D, 1);
    const uint32_t sire = Entry(kNoEntry, kNoEntry, A);
    Pair(sire, Entry(kNoEntry, Entry(kNoEntry, Entry(kNoEntry, kNoEntry, D), C), B));
    Run(&FoalEffectChain::Nick, {1, 1, 0, 1, 1, 1});
    EXPECT_EQ(f_.nickLevel, 3u);
    EXPECT_EQ(n_.speed, 50 + 3 + 2 + 3);
    EXPECT_EQ(n_.guts2, 2);
    EXPECT_EQ(n_.temperament2, 2);
    EXPECT_EQ(n_.flexibility, 2);
    EXPECT_EQ(f_.rating1, 11u);
    EXPECT_EQ(f_.rating2, 11u);
    EXPECT_EQ(f_.speed, 9u);
    // Two levels: the dam's dam's dam of another line.
    Pair(sire, Entry(kNoEntry, Entry(kNoEntry, Entry(kNoEntry, kNoEntry, A), C), B));
    Run(&FoalEffectChain::Nick, {0, 0, 0, 0});
    EXPECT_EQ(f_.nickLevel, 2u);
    // The dam no nick, her dam one: r(4) only.
    Pair(sire, Entry(kNoEntry, Entry(kNoEntry, kNoEntry, C), A));
    Run(&FoalEffectChain::Nick, {3});
    EXPECT_EQ(f_.nickLevel, 0u);
    EXPECT_EQ(n_.speed, 53);
    EXPECT_EQ(f_.rating1, 5u);
}

TEST_F(Effects, BloodVarietyKinds)
{
    // Without ancestors the great-grandparents share one (unknown) root: vigour - 4.
    Run(&FoalEffectChain::BloodVariety, {});
    EXPECT_EQ(f_.rating1, 1u);
    EXPECT_EQ(f_.lineVariety, 0u);
    // Eight great-grandparents of eight roots with the factor totals given.
    auto pedigree = [&](const uint32_t totals[8]) {
        uint32_t gg[8];
        for (uint32_t k = 0; k < 8; ++k) {
            FactorSet f;
            f.S = std::min(totals[k], 2u);
            f.L = std::min(totals[k] - f.S, 2u);
            f.guts = totals[k] - f.S - f.L;
            gg[k] = Entry(kNoEntry, kNoEntry, lines_[k], f);
        }
        Pair(Entry(Entry(gg[0], gg[1]), Entry(gg[2], gg[3])), Entry(Entry(gg[4], gg[5]), Entry(gg[6], gg[7])));
    };
    struct Case {
        uint32_t totals[8];
        std::vector<uint16_t> draws;
        int32_t kind;
        uint32_t vigour, potential;
    };
    std::vector<uint16_t> shuffleAndTwo(16, 0);
    for (uint32_t k = 0; k < 10; ++k) shuffleAndTwo.push_back(0);
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, {}, 1, 11, 10},   // b 0 >= c 0 + d 0: the first rule holds
        {{1, 1, 1, 1, 1, 1, 1, 1}, {}, 0, 7, 7},     // b 2 below 4
        {{6, 1, 1, 1, 0, 1, 1, 1}, {}, 1, 11, 10},   // b 12 >= c 0 + d 12
        {{0, 1, 1, 1, 6, 1, 1, 1}, {}, 2, 11, 10},   // c 12 >= b 0 + d 12
        {{2, 2, 2, 2, 2, 2, 2, 2}, shuffleAndTwo, 3, 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        pedigree(c.totals);
        Run(&FoalEffectChain::BloodVariety, c.draws);
        EXPECT_EQ(n_.bloodVarietyKind, c.kind);
        EXPECT_EQ(f_.lineVariety, 1u);
        EXPECT_EQ(f_.rating1, c.vigour);
        EXPECT_EQ(f_.rating2, c.potential);
    }
}

// The dam's sire with guts and staying power passes them on; then, the parents and their dams
// without factors, the grandsires come through.
TEST_F(Effects, DamSireAndGrandsires)
{
    FactorSet bms;
    bms.guts = 1, bms.L = 1;
    FactorSet strong;
    strong.S = 1, strong.L = 1, strong.temper = 1;
    const uint32_t sire = Entry(Entry(kNoEntry, kNoEntry, kSireLineNone, strong), Entry(Entry()));
    Pair(sire, Entry(Entry(kNoEntry, kNoEntry, kSireLineNone, bms), Entry()));
    Run(&FoalEffectChain::DamSire, {});
    EXPECT_EQ(f_.damSire, 1u);
    EXPECT_EQ(n_.speed, 52);
    EXPECT_EQ(n_.stamina, 53);
    EXPECT_EQ(n_.guts, 2);
    EXPECT_EQ(f_.rating1, 8u);
    EXPECT_EQ(f_.rating2, 6u);
    // The sire's sire with weight 3, r(temper + 1) drawn for it; the sire's dam's sire has none.
    Run(&FoalEffectChain::Grandsires, {1});
    EXPECT_EQ(n_.speed, 52 + 6);
    EXPECT_EQ(n_.stamina, 53);
    EXPECT_EQ(n_.guts, 3);
    EXPECT_EQ(n_.temperament, 2);
    EXPECT_EQ(f_.rating2, 6u + 6 + 2);
    // Without the flags nothing comes through.
    Pair(sire, Entry());
    Run(&FoalEffectChain::Grandsires, {});
    EXPECT_EQ(n_.speed, 50);
}

TEST_F(Effects, DistancePairingCases)
{
    struct Case {
        const char* what;
        FactorSet sire, bms;
        bool f;
        std::vector<uint16_t> draws;
        int32_t speed, stamina, flexibility2, flexibility;
        uint32_t expSpeed, vigour, potential;
    };
    FactorSet none, s1, s2, l2, both;
    s1.S = 1, s2.S = 2, l2.L = 2, both.S = 1, both.L = 1;
    const Case cases[] = {
        {"a class 0 without f", s1, none, false, {}, 50, 50, 1, 1, 0, 5, 5},
        {"a class 0 with f", s2, none, true, {1, 1}, 51, 47, 1, 1, 2, 8, 6},
        {"short and long without f", s2, l2, false, {1, 1, 3}, 47, 50, 1, 1, 0, 3, 5},
        {"short and long with f", s2, l2, true, {1, 1, 2, 3}, 49, 50, 1, 1, 0, 5, 10},
        {"both factors against none: class 0 first", both, none, true, {1}, 51, 50, 1, 1, 2, 8, 6},
        {"two shorts without f", s1, s2, false, {2, 2, 1}, 52, 44, 0, 0, 3, 5, 5},
        {"two shorts with f", s1, s2, true, {2, 1}, 51, 44, 1, 1, 3, 10, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair(Entry(kNoEntry, kNoEntry, kSireLineNone, c.sire), Entry(Entry(kNoEntry, kNoEntry, kSireLineNone, c.bms), Entry()));
        f_.damSire = c.f ? 1 : 0;
        f_.speed = 0;
        Run(&FoalEffectChain::DistancePairing, c.draws);
        EXPECT_EQ(n_.speed, c.speed);
        EXPECT_EQ(n_.stamina, c.stamina);
        EXPECT_EQ(n_.flexibility2, c.flexibility2);
        EXPECT_EQ(n_.flexibility, c.flexibility);
        EXPECT_EQ(f_.speed, c.expSpeed);
        EXPECT_EQ(f_.rating1, c.vigour);
        EXPECT_EQ(f_.rating2, c.potential);
    }
}

TEST_F(Effects, SpecialCombinationsAndTheManager)
{
    // Kind 1: a dear dam of spirit and a cheap sire.
    SetBroodmarePrice(m_, 100);
    SetAbilityTemperament2(GetBroodmareAbilityId(m_), 2);
    SetStallionFeeLevel(s_, 2);
    SetStallionAge(s_, 10);
    p_.specialCombinations = false;
    Run(&FoalEffectChain::SpecialCombination, {});
    EXPECT_EQ(f_.special, 0u) << "not looked at";
    p_.specialCombinations = true;
    Run(&FoalEffectChain::SpecialCombination, {1, 0, 1});
    EXPECT_EQ(f_.special, 1u);
    EXPECT_EQ(n_.guts2, 3);
    EXPECT_EQ(n_.temperament2, 2);
    EXPECT_EQ(n_.guts, 3);
    EXPECT_EQ(f_.rating2, 6u);
    // Kind 4: two supple greys without guts.
    SetBroodmarePrice(m_, 50);
    SetStallionFeeLevel(s_, 50);
    for (uint32_t a : {GetStallionAbilityIndex(s_), GetBroodmareAbilityId(m_)}) {
        SetAbilityFlexibility2(a, 2);
        SetAbilityCoatColour(a, 7);
        SetAbilityGuts(a, 0);
        SetAbilityTemperament2(a, 1);
    }
    Pair(Entry(), Entry());
    Run(&FoalEffectChain::SpecialCombination, {5, 1, 0, 1});
    EXPECT_EQ(f_.special, 4u);
    EXPECT_EQ(n_.speed, 60);
    EXPECT_EQ(n_.flexibility2, 3);
    EXPECT_EQ(n_.flexibility, 2);
    EXPECT_EQ(n_.guts, 0);
    EXPECT_EQ(f_.speed, 10u);
    // The manager: level 10 gives b 3, e = 5 x (3 + 5) + 1 = 41, (3 + 5) / 4 = 2 tries.
    SetFarmManagerBreedingLevel(GetFarmManager(GetBroodmareFarm(m_)), 10);
    ASSERT_EQ(GetFarmManagerBreedingLevel(GetFarmManager(GetBroodmareFarm(m_))), 10u);
    Pair(Entry(), Entry());
    Run(&FoalEffectChain::FarmManager, {40, 41});
    EXPECT_EQ(n_.speed, 53);
    // Level 7 and potential 3: b 0, no try.
    SetFarmManagerBreedingLevel(GetFarmManager(GetBroodmareFarm(m_)), 7);
    f_.rating2 = 3;
    Run(&FoalEffectChain::FarmManager, {});
}

// Level 7 fires every penalty; level 0 draws each chance and fires none; the growth never falls
// below 30.
TEST_F(Effects, InbreedingPenalties)
{
    f_.risk = 7;
    n_.guts2 = n_.temperament2 = n_.flexibility = n_.health2 = n_.guts = n_.temperament = 3;
    Run(&FoalEffectChain::InbreedingPenalties, {99, 1, 99, 0, 99, 1, 99, 0, 99, 1, 99, 1, 99, 10, 99, 99, 99});
    EXPECT_EQ(n_.guts2, 1);
    EXPECT_EQ(n_.temperament2, 2);
    EXPECT_EQ(n_.flexibility, 1);
    EXPECT_EQ(n_.health2, 2);
    EXPECT_EQ(n_.guts, 1);
    EXPECT_EQ(n_.temperament, 1);
    EXPECT_EQ(n_.speed, 45);
    EXPECT_EQ(n_.remainingGrowth, 40);
    for (int32_t w : n_.weakness) EXPECT_EQ(w, 2);
    Pair(Entry(), Entry());
    n_.remainingGrowth = 35;
    Run(&FoalEffectChain::InbreedingPenalties, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(n_.remainingGrowth, 30);
    EXPECT_EQ(n_.speed, 50);
    for (int32_t w : n_.weakness) EXPECT_EQ(w, 0);
}
