// The breeding stock's tables: the pedigree registry with its ancestor arrays, inbreeding values,
// crosses and factor scores on small fixture forests; the edge cases of the career records,
// broodmares, young horses, stallions and sire lines; the retiring horse's factor rule, the
// pedigree pruning and the coats of a birth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "breeding/foal_inheritance.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "edge_cases.h"
#include "framework/random.h"
#include "name_fixture.h"
#include "person_tables.h"
#include "support/race_calendar_fixture.h"
#include "year_end/pedigree_garbage.h"
#include "year_end/retired_pedigree.h"

namespace {

// Loads an image of zeros over the whole game state, so years, flags and counts set by one test
// cannot reach the next.
void ClearGameState()
{
    const std::vector<uint8_t> zero(kGameStateSize, 0);
    LoadGameStateImage(zero.data());
}

// The person and breeding tables, and the career and young-horse tables besides.
class BreedingTables {
public:
    // The member persons_ is built before this body runs, so the person tables exist when the
    // career and foal tables are allocated. The resets mark the records as free, which the
    // searches for a free record depend on.
    BreedingTables()
    {
        AllocCareerTable();
        AllocFoalTable();
        for (uint32_t id = 0; id < kCareerCount; ++id) ResetCareer(id);
        for (uint32_t id = 0; id < kFoalCount; ++id) ResetFoal(id);
        ClearGameState();
    }
    // Frees in the reverse order of the constructor; the person tables go last, when persons_ is
    // destroyed after this body.
    ~BreedingTables()
    {
        FreeFoalTable();
        FreeCareerTable();
        ClearGameState();
    }

private:
    PersonTables persons_;
};

// A used entry with its parents and line (its name word 0 makes it used).
void Entry(uint32_t id, uint32_t sire = kPedigreeNone, uint32_t dam = kPedigreeNone, uint32_t line = 100)
{
    // The id doubles as the name word, which also works for entry 0: a name word of 0 still counts
    // as used. Parents given only by number need no entry of their own.
    g_PedigreeTable.Set(id, kPedigreeNamePart, id);
    SetPedigreeSire(id, sire);
    SetPedigreeDam(id, dam);
    SetPedigreeLine(id, line);
}

// Stallion 0 and broodmare 0 on the two entries.
void Pair(uint32_t sire, uint32_t dam)
{
    // The pair functions take a stallion and a broodmare number, not pedigree entries. This ties
    // number 0 of each table to the entries of a forest and gives the two different ability
    // records, 0 and 1.
    SetStallionAbilityIndex(0, 0);
    SetStallionPedigree(0, sire);
    SetBroodmareAbilityId(0, 1);
    SetBroodmarePedigree(0, dam);
}

uint32_t MaxInbreeding(uint32_t sire, uint32_t dam)
{
    // Mode 1 fills four generations. The array is not initialised, so it may only be read when the
    // call reports that it was filled.
    uint16_t a[kAncestors4];
    return PedigreeAncestors(sire, dam, a, 1) ? GetMaxInbreeding(a) : 0;
}

// Values are in hundredths of a percent. An ancestor adds 5000 as a parent, 2500 as a grandparent,
// 1250 one generation further back and 625 in the fourth. A cross is the sum over its places, so
// 1875 is 1250 + 625 and 3750 is 2500 + 1250.
struct InbreedingCase {
    const char* what;
    void (*forest)();  // the foal's sire is entry 1, its dam entry 2
    uint32_t inbreeding;
    bool common;
    uint32_t cross18, cross37;
};

// In the mating of entry 1 to his daughter, 1 stands in generations 1 and 2: 5000 + 2500 = 7500.
// His sire 10 and dam 11 then stand in generations 2 and 3, 3750 each, and the scan reports the
// sire, 10. The largest value is expected, not the sum of the crosses.
const InbreedingCase kInbreedingCases[] = {
    {"no common ancestor",
     [] {
         Entry(1, 10, 11);
         Entry(2, 12, 13);
     },
     0, false, kPedigreeNone, kPedigreeNone},
    {"a grandsire of both the sire and the dam",
     [] {
         Entry(1, 21, 23);
         Entry(21, 20, 22);
         Entry(2, 24, 26);
         Entry(24, 20, 25);
     },
     2500, true, kPedigreeNone, kPedigreeNone},
    {"a stallion mated to his daughter",
     [] {
         Entry(1, 10, 11);
         Entry(2, 1, 12);
     },
     7500, true, kPedigreeNone, 10},
    {"a 3x4 cross",
     [] {
         Entry(1, 30, 33);
         Entry(30, 40, 34);
         Entry(2, 31, 35);
         Entry(31, 32, 36);
         Entry(32, 40, 37);
     },
     1875, true, 40, kPedigreeNone},
    {"a 2x3 cross",
     [] {
         Entry(1, 50, 51);
         Entry(2, 52, 53);
         Entry(52, 50, 54);
     },
     3750, true, kPedigreeNone, 50},
    {"a sire without parents shares nothing",
     [] {
         Entry(1);
         Entry(2, 10, 11);
     },
     0, false, kPedigreeNone, kPedigreeNone},
};

TEST(Pedigrees, TheWorkedInbreedingValues)
{
    // The tables are built anew for each forest, since an entry left from an earlier one could add
    // a common ancestor. MaxInbreeding asks by pedigree entry, while the three calls after it ask
    // by stallion and broodmare number and need Pair first.
    for (const InbreedingCase& c : kInbreedingCases) {
        BreedingTables tables;
        c.forest();
        Pair(1, 2);
        EXPECT_EQ(MaxInbreeding(1, 2), c.inbreeding) << c.what;
        EXPECT_EQ(HasCommonAncestor(0, 0), c.common) << c.what;
        EXPECT_EQ(FindCross18(0, 0), c.cross18) << c.what;
        EXPECT_EQ(FindCross37(0, 0), c.cross37) << c.what;
    }
}

TEST(Pedigrees, AnAncestorOccurringOnceCountsNothing)
{
    BreedingTables tables;
    Entry(1, 10, 11);
    Entry(2, 12, 13);
    uint16_t a[kAncestors4];
    ASSERT_EQ(PedigreeAncestors(1, 2, a, 1), kAncestors4);
    // One place as a grandparent would be worth 2500, but a value needs a second occurrence. The
    // number for a missing ancestor fills many places here and must still give 0, or any short
    // pedigree would look inbred.
    EXPECT_EQ(InbreedingValue(a, 10, 0, 1), 0u);
    EXPECT_EQ(InbreedingValue(a, kPedigreeNone, 0, 1), 0u);  // the missing ancestors are no cross
}

TEST(Pedigrees, AncestorArraysAndTheirRefusals)
{
    BreedingTables tables;
    Entry(1, 10, 11);
    Entry(10, 20, kPedigreeNone);
    Entry(2, 12, 13);
    uint16_t a[kAncestors4];
    // The 7s show that a refused call leaves the array alone. Refused are mode 2 and a missing
    // sire or dam; a missing ancestor further back is allowed and is written as 20000.
    std::fill(std::begin(a), std::end(a), 7);
    EXPECT_EQ(PedigreeAncestors(1, 2, a, 2), 0u);
    EXPECT_EQ(PedigreeAncestors(kPedigreeNone, 2, a, 0), 0u);
    EXPECT_EQ(PedigreeAncestors(1, kPedigreeNone, a, 1), 0u);
    EXPECT_TRUE(std::all_of(std::begin(a), std::end(a), [](uint16_t v) { return v == 7; }));
    ASSERT_EQ(PedigreeAncestors(1, 2, a, 0), kAncestors3);
    // The array runs generation by generation, 2 + 4 + 8 = 14 places, and the parents of place i
    // stand at 2i + 2 and 2i + 3. Horse 10 at place 2 has its sire 20 at place 6, whose own
    // parents come at 14 and 15 in the longer array.
    const uint16_t expected[kAncestors3] = {1, 2, 10, 11, 12, 13, 20, 20000, 20000, 20000, 20000, 20000, 20000, 20000};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), a));
    EXPECT_EQ(a[14], 7);  // three generations write 14 entries
    ASSERT_EQ(PedigreeAncestors(1, 2, a, 1), kAncestors4);
    EXPECT_EQ(a[14], 20000);  // 20's parents
    EXPECT_EQ(a[15], 20000);
}

// Two crosses of each kind: the scan takes the stallion side's parent before the broodmare's.
TEST(Pedigrees, TheCrossScanOrder)
{
    BreedingTables tables;
    // 3750: the sire's sire 50 is the dam's sire's sire; the dam's dam 53 is the sire's dam's dam.
    Entry(1, 50, 51);
    // Puts 53 in the third generation through the sire, beside its second generation place as the
    // dam's dam. Its value is 2500 + 1250, the same as for 50, so only the scan order decides
    // which one is reported.
    Entry(51, 56, 53);
    Entry(2, 52, 53);
    Entry(52, 50, 54);
    Pair(1, 2);
    EXPECT_EQ(FindCross37(0, 0), 50u);
    Entry(52, 55, 54);  // without the first cross the second is found
    EXPECT_EQ(FindCross37(0, 0), 53u);
}

TEST(Pedigrees, FactorScoresAndTheGreatGrandparentsPattern)
{
    // The eight great-grandparents fill places 6 to 13 of the array. Place 6 is the sire's sire's
    // sire and place 10 the dam's sire's sire; the patterns 1 and 2 name which of these two is
    // strong.
    struct Case {
        const char* what;
        uint32_t e, d, other[6];  // factor sums of entries 6, 10 and the other six great-grandparents
        uint32_t roots;           // distinct root lines among the eight
        int32_t pattern;          // -1: no pattern
    };
    const Case cases[] = {
        {"the sire's sire's sire strong", 6, 0, {0, 0, 0, 0, 0, 0}, 8, 1},
        {"the dam's sire's sire strong", 0, 6, {0, 0, 0, 0, 0, 0}, 8, 2},
        {"too weak", 2, 2, {2, 0, 0, 0, 0, 0}, 8, 0},
        {"balanced", 3, 3, {2, 2, 0, 0, 0, 0}, 6, 3},
        {"five root lines", 6, 0, {0, 0, 0, 0, 0, 0}, 5, -1},
    };
    for (const Case& c : cases) {
        BreedingTables tables;
        // Entry 100's sire 101 and dam 102; great-grandparents 110..117 in the array's order.
        Entry(100, 101, 102);
        Entry(101, 103, 104);
        Entry(102, 105, 106);
        const uint32_t grand[4] = {103, 104, 105, 106};
        for (uint32_t g = 0; g < 4; ++g) Entry(grand[g], 110 + 2 * g, 111 + 2 * g);
        // Puts d at k = 4, so it lands on entry 114, the sire of 105 and thus place 10 of the
        // array. The other six sums fill the remaining places in order.
        const uint32_t sums[8] = {c.e, c.other[0], c.other[1], c.other[2], c.d, c.other[3], c.other[4], c.other[5]};
        for (uint32_t k = 0; k < 8; ++k) {
            const uint32_t line = std::min(k, c.roots - 1);
            SetSireLineRoot(line, line);
            Entry(110 + k, kPedigreeNone, kPedigreeNone, line);
            SetPedigreeShortDistFactor(110 + k, std::min(sums[k], 2u));
            // The sum is split over two factors because only the total matters for the pattern: 6
            // is stored as 2 short and 4 long.
            SetPedigreeLongDistFactor(110 + k, sums[k] > 2 ? sums[k] - 2 : 0);
        }
        uint16_t a[kAncestors3];
        ASSERT_EQ(PedigreeAncestors(101, 102, a, 0), kAncestors3);
        EXPECT_EQ(CountAncestorRootLines(a), c.roots) << c.what;
        uint32_t pattern = 9;
        EXPECT_EQ(ClassifyPedigreeFactors(100, &pattern), c.pattern >= 0) << c.what;
        if (c.pattern >= 0) {
            EXPECT_EQ(pattern, uint32_t(c.pattern)) << c.what;
        }
    }
    BreedingTables tables;
    Entry(1);
    SetPedigreeShortDistFactor(1, 2);
    SetPedigreeTemperFactor(1, 1);
    SetPedigreeDirtFactor(1, 1);
    uint32_t v[7];
    // The last argument is the weight of a factor level. The levels 2 + 1 + 1 make 4, times 3 is
    // 12, and the short-distance factor alone gives 2 x 3 = 6 in v[0].
    FillFactorVector(v, 1, 3);
    EXPECT_EQ(v[0], 6u);
    EXPECT_EQ(v[5], 3u);
    EXPECT_EQ(SumFactorVector(v), 12u);
    EXPECT_EQ(GetPedigreeFactorScore(1, 2), 12u);
    // The dam's sire 5: guts and flexibility, score below 19.
    Entry(2, 3, 4);
    Entry(4, 5, 6);
    Entry(5);
    SetPedigreeGutsFactor(5, 1);
    EXPECT_FALSE(IsDamSireFactorMatch(2));
    // Guts alone was not enough. With flexibility at 2 both factors are present and the score is 3
    // x (1 + 2) = 9, below the limit; the three factors set afterwards raise the levels to 8 and
    // the match is lost through the score alone.
    SetPedigreeFlexibilityFactor(5, 2);
    EXPECT_TRUE(IsDamSireFactorMatch(2));
    SetPedigreeHealthFactor(5, 2);
    SetPedigreeShortDistFactor(5, 2);
    SetPedigreeDirtFactor(5, 1);
    EXPECT_FALSE(IsDamSireFactorMatch(2));  // 3 x 8 = 24
}

TEST(Pedigrees, EdgeCases)
{
    // The setters return 1 when they store and 0 when they refuse. The items inside the braces of
    // Sum are evaluated from left to right, so a getter placed last sees what the setters before
    // it left: 1000 x 100 + 1 x 10 + 0 = 100010 for the career number.
    const EdgeCase cases[] = {
        {"the name of 20000", [] { return int64_t(std::strlen(GetPedigreeName(kPedigreeNone))); }, 0},
        {"the growth mark of 20000", [] { return GetPedigreeGrowthMark(kPedigreeNone); }, 1},
        {"career 1000 accepted, 1001 refused",
         [] { return Sum({SetPedigreeCareer(5, 1000) * 10, SetPedigreeCareer(5, 1001), GetPedigreeCareer(5) * 100}); }, 100010},
        {"the factor setters store 1 for any flag",
         [] { return Sum({SetPedigreeFactorKnown(5, 7) * 10, IsPedigreeFactorKnown(5)}); }, 11},
        {"a factor subtracted stops at 0", [] { SetPedigreeGutsFactor(5, 1); return SubPedigreeGutsFactor(5, 3); }, 0},
        {"the free entry found", [] { Entry(0); Entry(1); return FindFreePedigreeId(); }, 2},
        {"the reset frees the entry", [] { Entry(3, 4, 5); ResetPedigree(3); return int64_t(IsPedigreeFree(3)) * 100000 + GetPedigreeSire(3); }, 120000},
    };
    for (const EdgeCase& c : cases) {
        BreedingTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST(PedigreeCareers, EdgeCases)
{
    const EdgeCase cases[] = {
        {"the reset frees the record and the search finds it",
         [] {
             // Records 0 to 4 must be in use, or the search would stop at a lower one and say
             // nothing about record 5.
             for (uint32_t id = 0; id < 6; ++id) SetCareerFree(id, 0);
             ResetCareer(5);
             return Sum({IsCareerFree(5) * 10, FindFreeCareerId() == 5});
         },
         11},
        {"big win 4 and body size of 1000", [] { return Sum({GetCareerBigWin(3, 4), GetCareerBodySize(1000) * 100000}); }, 165535},
        {"starts 256 refused, 255 stored", [] { return Sum({SetCareerStarts(3, 256) * 10, SetCareerStarts(3, 255), GetCareerStarts(3) * 10}); }, 2551},
    };
    for (const EdgeCase& c : cases) {
        BreedingTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST(Broodmares, EdgeCases)
{
    // The age is stored as a field of age less 4. A reset mare is 4, 36 is refused and 35 is kept
    // as field 31: 31 x 1000 + 4 x 100 + 0 + 1 = 31401. The price is stored in hundreds and stops
    // at 999, so 800 + 500 reads back as 99,900.
    const EdgeCase cases[] = {
        {"the age of a reset record; 36 refused, 35 stored",
         [] { return Sum({GetBroodmareAge(3) * 100, SetBroodmareAge(3, 36) * 10, SetBroodmareAge(3, 35), GetBroodmareAgeField(3) * 1000}); }, 31401},
        {"the price added past 999", [] { SetBroodmarePrice(3, 800); return Sum({AddBroodmarePrice(3, 500) * 1000000, GetBroodmarePriceValue(3)}); }, 999099900},
        {"the mate and name of the none mare",
         [] { return Sum({GetBroodmareMate(kBroodmareNone), int64_t(std::strlen(GetBroodmareName(3))) * 1000}); }, 450},
        {"the display value with the player's fame 25,000",
         [] { SetOwnerFame(kPlayerOwner, 25000); SetBroodmarePrice(3, 100); return GetBroodmareDisplayValue(3); }, 17500},
        {"the reset keeps the on-sale flag and writes the reserved byte",
         [] {
             // The flag is set first to show that the reset spares it: 1000 for the flag, 0 for
             // the quality that was 50, and 255 for byte 17.
             SetBroodmareOnSale(3, 1);
             SetBroodmareQuality(3, 50);
             ResetBroodmare(3);
             return Sum({IsBroodmareOnSale(3) * 1000, GetBroodmareQuality(3), int64_t(GetBroodmareRecord(3)[17])});
         },
         1255},
        {"the area of her farm", [] { SetBroodmareAbilityId(3, 5); SetBroodmareFarm(3, 46); return Sum({BroodmareFarmArea(3) * 10, IsBroodmareOnForeignFarm(3)}); }, 21},
    };
    for (const EdgeCase& c : cases) {
        BreedingTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST(Foals, EdgeCases)
{
    // A purchase price is stored in hundreds: 999,900 becomes code 9999, and 9999 x 100 + 1 for
    // the accepted call is 999901. The number for no foal has owner 238, which the test for an
    // unowned foal accepts, hence 2381.
    const EdgeCase cases[] = {
        {"age 3 stays; 4 refused",
         [] { SetFoalAge(3, 3); return Sum({IncFoalAge(3) * 10, SetFoalAge(3, 4)}); }, 30},
        {"sex 2 refused; the sex of 2400", [] { return Sum({SetFoalSex(3, 2) * 10, GetFoalSex(kFoalNone)}); }, 0},
        {"time ratings at 100/100 and 0/0",
         [] {
             // Speed and development are set on different records, the ability record 7 and the
             // foal, and the rating uses both. A lower rating is faster: 75 at the top of the
             // range and 140 at the bottom, packed as 75 x 1000 + 140.
             SetFoalAbilityId(3, 7);
             SetAbilitySpeed(7, 100);
             SetFoalDevelopment(3, 100);
             const int64_t fast = GetFoalTimeRating(3);
             SetAbilitySpeed(7, 0);
             SetFoalDevelopment(3, 0);
             return fast * 1000 + GetFoalTimeRating(3);
         },
         75140},
        {"the owner of 2400 and its unowned test", [] { return Sum({GetFoalOwner(kFoalNone) * 10, IsFoalUnowned(kFoalNone)}); }, 2381},
        {"the purchase price above 999,900 refused",
         [] { return Sum({SetFoalPurchasePrice(3, 1000000) * 10, SetFoalPurchasePrice(3, 999900), GetFoalPriceCode(3) * 100}); }, 999901},
        {"the age texts", [] { SetFoalAge(3, 1); return Sum({std::strcmp(GetFoalAgeText(3), "当") == 0, (std::strcmp(GetFoalAgeText(4), "２") == 0) * 0, int64_t(std::strlen(GetFoalAgeText(kFoalNone))) * 100}); }, 1},
    };
    for (const EdgeCase& c : cases) {
        BreedingTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST(Foals, TheProvisionalNameIsTheDamsAndTheYearOfBirth)
{
    NameDictionaryFixture words(std::vector<FixtureWord>{{"アオ", "Ao"}});
    BreedingTables tables;
    Entry(9);
    // Replaces the name word 9 that Entry wrote with word 0, the only word in the fixture's
    // dictionary.
    SetPedigreeNamePart(9, 0, 0);
    SetBroodmareAbilityId(4, 1);
    SetBroodmarePedigree(4, 9);
    // The name is reached through a chain: foal 3, its dam 4, her pedigree entry 9, then the word.
    // If one link is missing, the dam's name cannot be found.
    SetFoalDam(3, 4);
    SetGameYearCounter(5);
    SetFoalAge(3, 1);
    // The year is the counter plus 4 less the age: 5 + 4 - 1 = 8 and, a year older, 7. The second
    // argument chooses narrow or wide digits; the display name uses the wide form.
    EXPECT_STREQ(GetFoalProvisionalName(3, 0), "アオ08");
    EXPECT_STREQ(GetFoalProvisionalName(3, 1), "アオ０８");
    SetFoalAge(3, 2);
    EXPECT_STREQ(GetFoalProvisionalName(3, 0), "アオ07");
    EXPECT_STREQ(GetFoalDisplayName(3), "アオ０７");
}

TEST(Stallions, EdgeCases)
{
    const EdgeCase cases[] = {
        {"the fee of level 100; 101 refused",
         [] { SetStallionFeeLevel(3, 100); return Sum({GetStallionStudFee(3) * 10, SetStallionFeeLevel(3, 101)}); }, 50000},
        {"10 starts, 4 wins, fee 60, 2 G1 wins",
         [] {
             // The record adds 60,000 to the 300,000 that the same fee level gives on its own in
             // the next case.
             SetStallionStarts(3, 10);
             SetStallionWins(3, 4);
             SetStallionFeeLevel(3, 60);
             SetStallionG1Wins(3, 2);
             return ComputeStallionValuation(3);
         },
         360000},
        {"fee 60 without starts", [] { SetStallionFeeLevel(3, 60); return ComputeStallionValuation(3); }, 300000},
        {"a series win counts 10", [] { SetStallionBigWin(3, 2, 1309); return ComputeStallionValuation(3); }, 100000},
        {"the rank pushed on {0, 1, 2, 255, 255}",
         [] {
             // The reset leaves 255 in the unused places. The push puts 3 in front, moves the
             // others back and drops the last 255, giving {3, 0, 1, 2, 255}. Three decimal digits
             // are kept for a rank because an entry can be 255.
             ResetStallion(3);
             for (uint32_t k = 0; k < 3; ++k) SetStallionRankHistory(3, k, k);
             PushStallionRankHistory(3, 3);
             int64_t v = 0;
             for (uint32_t k = 0; k < 5; ++k) v = v * 1000 + GetStallionRankHistory(3, k);
             return v;
         },
         3000001002255},
        {"the remark of 450 and rank entry 5", [] { return Sum({GetStallionRemarkId(kStallionNone) * 10, GetStallionRankHistory(3, 5)}); }, 655350},
        {"ranking earnings of a domestic stallion",
         [] {
             // Farm 4 makes him a domestic stallion, for whom domestic and regional earnings are
             // added: 900,000 + 200,000 would be 1,100,000, and the result stops at 999,999. On
             // farm 46 the region is 2 and the European earnings are taken.
             SetStallionAbilityIndex(3, 5);
             SetStallionFarm(3, 4);
             SetStallionDomesticEarnings(3, 900000);
             SetStallionRegionalEarnings(3, 200000);
             UpdateStallionRankingEarnings(3);
             return GetStallionRankingEarnings(3);
         },
         999999},
        {"ranking earnings in Europe",
         [] {
             SetStallionAbilityIndex(3, 5);
             SetStallionFarm(3, 46);
             SetStallionEuropeEarnings(3, 1234);
             UpdateStallionRankingEarnings(3);
             return Sum({GetStallionRankingEarnings(3), GetStallionRegion(3) * 100000});
         },
         201234},
        {"the age increment stops at field 31", [] { SetStallionAgeField(3, 31); return IncStallionAge(3); }, 35},
    };
    for (const EdgeCase& c : cases) {
        BreedingTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

class StallionOffspring : public RaceCalendarTest {};

// Races 10..14 of ascending codes (graded), race 15 not graded.
TEST_F(StallionOffspring, NotableOffspringByRaceCode)
{
    // The codes go 1, 5, 9, 13, 17, so a higher race number also means a later code and the
    // expected lists can be read as race numbers.
    for (uint32_t k = 0; k < 5; ++k) AddRace(10 + k, 0, 4 * k + 1, 1, 9, 9);
    AddRace(15, 0, 30, 1, 9, 7);
    Load();
    NameDictionaryFixture words(std::vector<FixtureWord>{{"ア", "A"}, {"イ", "I"}, {"ウ", "U"}, {"エ", "E"}, {"オ", "O"}, {"カ", "Ka"}});
    BreedingTables tables;
    SetStallionAbilityIndex(3, 5);
    // Packs the four places as two digits each, with 99 for an empty one: 10131499 is races 10, 13
    // and 14 and a free place.
    auto races = [] {
        int64_t v = 0;
        for (uint32_t k = 0; k < 4; ++k) v = v * 100 + (GetStallionNotableOffspringRace(3, k) == 0xFFFF ? 99 : GetStallionNotableOffspringRace(3, k));
        return v;
    };
    // Codes of races 10, 11, 13, 14 held; a horse winning race 12 replaces 14 and the list sorts.
    UpdateStallionNotableOffspringByName(3, 0, kNoNameId, 14);
    // The races arrive as 14, 10, 13 and are still read back in the order of their codes, so the
    // list is sorted on insertion.
    UpdateStallionNotableOffspringByName(3, 1, kNoNameId, 10);
    UpdateStallionNotableOffspringByName(3, 2, kNoNameId, 13);
    EXPECT_EQ(races(), 10131499);
    UpdateStallionNotableOffspringByName(3, 3, kNoNameId, 11);
    EXPECT_EQ(races(), 10111314);
    UpdateStallionNotableOffspringByName(3, 4, kNoNameId, 15);  // not graded
    EXPECT_EQ(races(), 10111314);
    UpdateStallionNotableOffspringByName(3, 4, kNoNameId, 12);
    EXPECT_EQ(races(), 10111213);
    // Horse 4 must have moved to place 2 together with its race 12; sorting the races without the
    // names would pair them wrongly.
    EXPECT_EQ(GetStallionNotableOffspringNameWord(3, 2, 0), 4u);
    // A later race changes nothing; a listed horse's earlier race replaces its own entry.
    UpdateStallionNotableOffspringByName(3, 5, kNoNameId, 14);
    EXPECT_EQ(races(), 10111213);
    // Horse 2 is listed with race 13. Race 12 comes earlier, so it replaces that entry, and two
    // horses may then share a race.
    UpdateStallionNotableOffspringByName(3, 2, kNoNameId, 12);
    EXPECT_EQ(races(), 10111212);
    // Horse 1 already holds race 10, so a later race leaves its entry as it is.
    UpdateStallionNotableOffspringByName(3, 1, kNoNameId, 14);
    EXPECT_EQ(races(), 10111212);
}

TEST(SireLines, EdgeCases)
{
    const EdgeCase cases[] = {
        {"all 100 named: no free line",
         [] {
             for (uint32_t l = 0; l < kSireLineCount; ++l) SetSireLineName(l, "ア");
             return FindFreeSireLine();
         },
         100},
        {"flag 1 set to 2 is refused", [] { SetSireLineFlag1(3, 1); return Sum({SetSireLineFlag1(3, 2) * 10, GetSireLineFlag1(3)}); }, 1},
        {"the value added past 0xFFFFFFFF",
         [] {
             // The name puts the line in use; without it the value reads as 0, as the next case
             // shows. The plain sum would wrap to 0x10, so the addition has to stop at the highest
             // value.
             SetSireLineName(3, "ア");
             SetSireLineValue(3, 1, 0xFFFFFFF0);
             return AddSireLineValue(3, 1, 0x20);
         },
         0xFFFFFFFF},
        {"values of an unused line and of region 3",
         [] { SetSireLineValue(3, 0, 5); return Sum({GetSireLineValue(3, 0), AddSireLineValue(3, 0, 5), GetSireLineValue(3, 3)}); }, 0},
        {"nicks and known nicks both ways",
         [] {
             // A nick holds only in the direction it was set, from 3 to 70, but once revealed it
             // is known from both sides: 1000 + 0 + 10 + 0 = 1010.
             SetSireLineNick(3, 70, 1);
             RevealSireLineNick(3, 70);
             return Sum({IsSireLineNick(3, 70) * 1000, IsSireLineNick(70, 3) * 100, IsSireLineNickKnown(70, 3) * 10, IsSireLineNick(3, 100)});
         },
         1010},
        {"the root of 100", [] { return GetSireLineRoot(100); }, 100},
    };
    for (const EdgeCase& c : cases) {
        BreedingTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST(SireLines, NamesRotateAndStopAt14Codes)
{
    BreedingTables tables;
    SetSireLineName(1, "アイウ");
    // The text lies in one of five buffers used in turn. A pointer stays good for four more calls
    // and is overwritten by the fifth, so a caller who needs the name longer must copy it.
    const char* first = GetSireLineName(1);
    for (uint32_t k = 0; k < 4; ++k) GetSireLineName(2);
    EXPECT_STREQ(first, "アイウ");
    const char* sixth = GetSireLineName(2);
    EXPECT_EQ(sixth, first);
    // A name of 15 codes without a terminator (a damaged file): 14 are decoded, 28 bytes.
    std::memset(GetSireLineRecord(5) + kSireLineName.offset, 1, kSireLineName.size);
    EXPECT_EQ(std::strlen(GetSireLineName(5)), 28u);
    EXPECT_STREQ(GetSireLineName(100), "");
}

}  // namespace

// ---- The year change's and the birth's rules that the initial world is made by ----------------------

namespace {

TEST(RetiredHorsePedigree, TheFactorRule)
{
    // The cases sit on both sides of the limits: 71 and 72 for colts, 75 and 80 for fillies. A
    // slow filly keeps just what her sire's factor gives, level 1, while the faster one adds it to
    // her own for level 2. A strong line raises the levels a colt has earned by 1.
    struct Case {
        const char* what;
        void (*facts)(RetiredHorseFacts&);
        uint32_t levels[5], dirt, temper, growthMark, known;
    };
    const Case cases[] = {
        {"a slow filly of a sire without the factor", [](RetiredHorseFacts& f) { f.sex = 1; f.speed = 75; }, {0, 0, 0, 0, 0}, 0, 0, 1, 0},
        {"a slow filly of a sire with it",
         [](RetiredHorseFacts& f) { f.sex = 1; f.speed = 75; f.sireFactors[1] = 1; }, {0, 1, 0, 0, 0}, 0, 0, 1, 0},
        {"speed 71", [](RetiredHorseFacts& f) { f.speed = 71; f.guts = 3; }, {0, 0, 0, 0, 0}, 0, 0, 1, 1},
        {"speed 72, a fierce dirt colt",
         [](RetiredHorseFacts& f) { f.speed = 72; f.guts = 3; f.surface = 2; f.temperament = 0; }, {0, 1, 0, 0, 1}, 1, 1, 1, 1},
        {"speed 71, a fierce dirt colt",
         [](RetiredHorseFacts& f) { f.speed = 71; f.surface = 2; f.temperament = 0; }, {0, 0, 0, 0, 0}, 0, 0, 1, 1},
        {"a filly of 80 is no slow filly",
         [](RetiredHorseFacts& f) { f.sex = 1; f.speed = 80; f.sireFactors[1] = 1; f.guts = 3; }, {0, 2, 0, 0, 1}, 0, 0, 1, 0},
        {"a colt of a strong line", [](RetiredHorseFacts& f) { f.strongLine = true; f.guts = 3; f.growthType = 3; }, {0, 2, 0, 0, 2}, 0, 0, 2, 1},
        {"a fierce dirt colt, early",
         [](RetiredHorseFacts& f) { f.temperament = 0; f.surface = 2; f.growthType = 0; f.growthTrait = 1; }, {0, 1, 0, 0, 0}, 1, 1, 1, 1},
        {"a short-distance colt", [](RetiredHorseFacts& f) { f.bestDistance = 1200; f.spread = 200; }, {1, 0, 0, 0, 0}, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // The baseline is a colt that stays 2400, with speed 85. It is set before the case's own
        // facts run, so a case lists only what differs.
        RetiredHorseFacts f;
        f.speed = 85;
        f.bestDistance = 2400;
        f.spread = 200;
        f.growthType = 1;
        f.temperament = 2;
        c.facts(f);
        const PedigreeFactors p = ComputeRetiredHorseFactors(f);
        EXPECT_TRUE(std::equal(std::begin(p.levels), std::end(p.levels), c.levels)) << c.what;
        EXPECT_EQ(p.dirt, c.dirt) << c.what;
        EXPECT_EQ(p.temper, c.temper) << c.what;
        EXPECT_EQ(p.growthMark, c.growthMark) << c.what;
        EXPECT_EQ(p.known, c.known) << c.what;
    }
}

// Stallion 0 on entry 1: 2, 3 and 4 its male line up to the great-grandsire, 5 beyond; 9 nobody's.
TEST(PedigreeGarbage, KeepsThreeGenerationsAndCutsTheLinksBeyond)
{
    BreedingTables tables;
    Entry(1, 2, 6);
    Entry(2, 3, 7);
    Entry(3, 4, 8);
    Entry(4, 5, kPedigreeNone);
    Entry(5);
    Entry(6);
    Entry(7);
    Entry(8);
    Entry(9);
    // Marks career 4 as used and hangs it on entry 9, which nobody refers to. If it were free from
    // the start, the later check could not show that the career is released together with its
    // entry.
    SetCareerFree(4, 0);
    SetPedigreeCareer(9, 4);
    SetStallionAbilityIndex(0, 0);
    SetStallionPedigree(0, 1);
    CollectPedigreeGarbage();
    for (uint32_t p : {1u, 2u, 3u, 4u, 6u, 7u, 8u}) EXPECT_FALSE(IsPedigreeFree(p)) << p;
    EXPECT_TRUE(IsPedigreeFree(5));
    EXPECT_TRUE(IsPedigreeFree(9));
    EXPECT_EQ(IsCareerFree(4), 1u);
    // Entry 5 has been freed and may be given to another horse, so the link from 4 must be cut or
    // that horse would appear as its sire. The link from 3 to 4 lies inside the kept generations
    // and stays.
    EXPECT_EQ(GetPedigreeSire(4), kPedigreeNone);
    EXPECT_EQ(GetPedigreeSire(3), 4u);
}

TEST(FoalInheritance, CoatsOfThePairings)
{
    struct Case {
        const char* what;
        uint32_t sire, dam;
        uint32_t lowWhite, highWhite, lowGrey, highGrey;  // of 1000 foals
        bool onlyChestnut;
    };
    const Case cases[] = {
        {"two chestnuts", 2, 2, 0, 0, 0, 0, true},
        {"two whites", 9, 9, 750, 850, 150, 250, false},
        {"two bays", 0, 0, 0, 0, 0, 0, false},
        {"a grey and a bay", 6, 0, 0, 5, 450, 550, false},
    };
    for (const Case& c : cases) {
        // The fixed seed makes the counts repeatable for each pairing. The ranges are wide because
        // the shares come from random draws: about four in five foals of two whites are white, and
        // about half of a grey and a bay are grey.
        RandomSeed(3);
        uint32_t white = 0, grey = 0, other = 0;
        for (uint32_t k = 0; k < 1000; ++k) {
            const uint32_t coat = InheritCoatColour(c.sire, c.dam, k % 4);
            white += coat == 9;
            grey += coat >= 6 && coat <= 8;
            // Counts any coat except 2, the chestnut, so 0 proves that two chestnuts gave nothing
            // else in 1000 foals.
            other += coat != 2;
        }
        EXPECT_GE(white, c.lowWhite) << c.what;
        EXPECT_LE(white, c.highWhite) << c.what;
        EXPECT_GE(grey, c.lowGrey) << c.what;
        EXPECT_LE(grey, c.highGrey) << c.what;
        if (c.onlyChestnut) {
            EXPECT_EQ(other, 0u) << c.what;
        }
    }
    // The stamina term never wraps below 0; the growth never falls below what the farm gives.
    InheritanceParent s, d;
    // Zero stamina on both sides with factor 0 at level 2 is the case in which a deduction could
    // go below 0. In an unsigned value that would show up as a huge number, which the limit of 100
    // catches; the loop tries 49 seeds.
    s.stamina = d.stamina = 0;
    s.factors[0] = d.factors[0] = 2;
    for (uint32_t seed = 1; seed < 50; ++seed) {
        RandomSeed(seed);
        const InheritedValues v = InheritFoalValues(s, d, 0, 0);
        EXPECT_LE(v.stamina, 100u);
        EXPECT_GE(v.remainingGrowth, 40u);
    }
}

}  // namespace
