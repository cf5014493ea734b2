// The naming entry points on fixture tables: the facts each gathers from the race horse, its
// owner, its parents' pedigree entries, the young horse and the player, and the index's test.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/auto_naming.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/name_index.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "name_fixture.h"
#include "person_tables.h"
#include "support/framework_fixture.h"

namespace {

enum HorseNamingWord : uint16_t {
    kStar, kMoon, kWind, kRain, kKing, kQueen, kSireWord, kDamWord, kCrown0, kCrown1, kPairA, kPairB, kPairC, kPairD,
};

const std::vector<FixtureWord>& NamingWords()
{
    static const std::vector<FixtureWord> words = {
        {"スター", "Star", 1},
        {"ムーン", "Moon", 1},
        {"ウインド", "Wind", 1},
        {"レイン", "Rain", 1},
        {"キング", "King", 1 | kNameNotForFillies},
        {"クイーン", "Queen", 1 | kNameNotForColts | kNameNotForCoat023},
        // Grand words: never drawn for a horse of speed 70 or less, only taken as parent words.
        {"テイオウ", "Teio", 1 | kNameGrand},
        {"ジョオウ", "Joou", 1 | kNameGrand},
        {"カンムリ", "Crown", 1 | kNameNeverAuto},
        {"ティアラ", "Tiara", 1 | kNameNeverAuto},
        {"ゴールド", "Gold", 1 | kNameNeverAuto},
        {"シップ", "Ship", 1 | kNameNeverAuto},
        {"シルバー", "Silver", 1 | kNameNeverAuto},
        {"ベル", "Bell", 1 | kNameNeverAuto},
    };
    return words;
}

// Domestic colts take the pair Gold Ship, domestic fillies Silver Bell, the foreign blocks none.
std::vector<std::array<uint16_t, 2>> Pairs()
{
    std::vector<std::array<uint16_t, 2>> pairs(kPreparedPairCount, {kNoNameId, kNoNameId});
    for (uint32_t k = 0; k < kPreparedPairsPerBlock; ++k) {
        pairs[k] = {kPairA, kPairB};
        pairs[kPreparedPairsPerBlock + k] = {kPairC, kPairD};
    }
    return pairs;
}

void NoNames(TakenNameSink) {}

class HorseNaming : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // After the framework's start, which installs a dictionary of its own.
        dictionary_ = std::make_unique<NameDictionaryFixture>(NamingWords(), Pairs());
        ASSERT_TRUE(g_WorkPool.bAlloc(4 * 1024 * 1024));
        static const TakenNameSource sources[] = {NoNames};
        UseNameIndexSources(sources, 1);
        tables_ = std::make_unique<PersonTables>();
        AllocFoalTable();
        for (uint32_t id = 0; id < kFoalCount; ++id) ResetFoal(id);
        BuildNameIndex();
        // Owner 5 of Japan with farm 3; the horses' parents: stallion 1 on entry 10 (Teio Star),
        // broodmare 2 on entry 11 (Joou Moon).
        SetOwnerRegion(5, 0);
        SetOwnerFarm(5, 3);
        Entry(10, kSireWord, kStar);
        Entry(11, kDamWord, kMoon);
        SetStallionAbilityIndex(1, 100);
        SetStallionPedigree(1, 10);
        SetBroodmareAbilityId(2, 101);
        SetBroodmarePedigree(2, 11);
    }
    void TearDown() override
    {
        FreeNameIndex();
        FreeFoalTable();
        tables_.reset();
        UseNameIndexSources(nullptr, 0);
        dictionary_.reset();
        FrameworkTest::TearDown();
    }

    static void Entry(uint32_t id, uint16_t w0, uint16_t w1)
    {
        SetPedigreeNamePart(id, 0, w0);
        SetPedigreeNamePart(id, 1, w1);
    }

    // A race horse of owner 5 on its own ability record, with the parents above.
    static void Horse(uint32_t id, uint32_t sex, uint32_t speed, uint32_t breeder = 3)
    {
        const uint32_t a = 200 + id % 1000;
        SetRaceHorseAbilityId(id, a);
        SetAbilitySpeed(a, speed);
        SetAbilityCoatColour(a, 0);
        SetRaceHorseSex(id, sex);
        SetRaceHorseOwner(id, 5);
        SetRaceHorseBreeder(id, breeder);
        SetRaceHorseSire(id, 1);
        SetRaceHorseDam(id, 2);
    }

    static std::string Text(const uint16_t ids[2]) { return GetComposedName(ids[0], ids[1], 0); }

    std::unique_ptr<NameDictionaryFixture> dictionary_;
    std::unique_ptr<PersonTables> tables_;
};

TEST_F(HorseNaming, TheLengthLimitByIdGroup)
{

    const std::pair<uint32_t, uint32_t> cases[] = {{0, 18},    {2899, 18}, {2900, 28}, {4499, 28}, {4500, 18},
                                                   {8099, 18}, {8100, 28}, {9399, 28}, {9400, 18}, {9999, 18}};
    for (const auto& [horse, limit] : cases) EXPECT_EQ(RaceHorseNameLimit(horse), limit) << horse;
}

TEST_F(HorseNaming, ParentWordsComeFromBothPedigrees)
{
    Horse(7, 0, 60);
    bool sire = false, dam = false;
    for (uint32_t seed = 1; seed <= 300 && !(sire && dam); ++seed) {
        RandomSeed(seed);
        uint16_t ids[2];
        ASSERT_EQ(NameRaceHorse(7, ids), 1);
        for (uint16_t w : ids) {
            sire |= w == kSireWord;
            dam |= w == kDamWord;
        }
    }
    EXPECT_TRUE(sire);
    EXPECT_TRUE(dam);
}

TEST_F(HorseNaming, WhoTakesThePreparedPairs)
{
    struct Case {
        const char* what;
        uint32_t horse, sex, speed, guts, flexibility2, reserve;
        std::array<uint16_t, 2> pair;  // none: not a pair
    };
    const Case cases[] = {
        {"a fast domestic colt", 7, 0, 74, 2, 1, 40, {kPairA, kPairB}},
        {"a fast domestic filly", 8, 1, 74, 1, 2, 40, {kPairC, kPairD}},
        {"speed 73", 9, 0, 73, 2, 1, 40, {kNoNameId, kNoNameId}},
        {"guts and flexibility of 2", 10, 0, 80, 1, 1, 40, {kNoNameId, kNoNameId}},
        {"a reserve of 39", 11, 0, 80, 2, 1, 39, {kNoNameId, kNoNameId}},
        {"a foreign colt (an empty block)", 3000, 0, 80, 2, 1, 40, {kNoNameId, kNoNameId}},
    };
    for (const Case& c : cases) {
        Horse(c.horse, c.sex, c.speed);
        SetAbilityGuts(GetRaceHorseAbilityId(c.horse), c.guts);
        SetAbilityFlexibility2(GetRaceHorseAbilityId(c.horse), c.flexibility2);
        SetRaceHorseGrowthReserve(c.horse, c.reserve);
        RandomSeed(5);
        uint16_t ids[2];
        ASSERT_EQ(AutoNameRaceHorse(c.horse, ids), 1) << c.what;
        if (c.pair[0] != kNoNameId) {
            EXPECT_EQ(ids[0], c.pair[0]) << c.what;
            EXPECT_EQ(ids[1], c.pair[1]) << c.what;
        } else {
            EXPECT_NE(ids[0], kPairA) << c.what;
            EXPECT_NE(ids[0], kPairC) << c.what;
        }
    }
    // A pair the index holds is passed over.
    Horse(7, 0, 74);
    SetAbilityGuts(GetRaceHorseAbilityId(7), 3);
    SetRaceHorseGrowthReserve(7, 50);
    AddNameToIndex("ゴールドシップ");
    uint16_t ids[2];
    ASSERT_EQ(AutoNameRaceHorse(7, ids), 1);
    EXPECT_NE(Text(ids), "ゴールドシップ");
}

TEST_F(HorseNaming, CrownRule2ByWhereTheHorseWasBred)
{
    SetOwnerCrownNamePosition(5, 0, 1);
    SetOwnerCrownNamePosition(5, 1, 2);
    SetOwnerCrownName(5, 0, kCrown0);
    SetOwnerCrownName(5, 1, kCrown1);
    SetOwnerCrownNameRule(5, 2);
    for (const uint32_t breeder : {3u, 9u}) {
        Horse(7, 0, 50, breeder);
        uint32_t crowns[2] = {};
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            RandomSeed(seed);
            uint16_t ids[2];
            ASSERT_EQ(NameRaceHorse(7, ids), 1);
            crowns[0] += ids[0] == kCrown0;
            crowns[1] += ids[1] == kCrown1;
        }
        const bool home = breeder == 3;
        EXPECT_EQ(crowns[home ? 1 : 0], 0u) << breeder;
        EXPECT_GT(crowns[home ? 0 : 1], 40u) << breeder;
    }
}

TEST_F(HorseNaming, AShortHorsesDamHasNoParentsNorCoat)
{
    // The horse's coat 0 keeps Queen from a filly with parents; the dam's context has neither.
    Horse(4600, 0, 50);
    bool queen = false;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        RandomSeed(seed);
        uint16_t ids[2];
        ASSERT_EQ(NameDamOfHorse(4600, ids), 1);
        for (uint16_t w : ids) {
            EXPECT_NE(w, kKing);       // a filly's name
            EXPECT_NE(w, kSireWord);   // no parent words, and no grand words without abilities
            queen |= w == kQueen;
        }
    }
    EXPECT_TRUE(queen);
}

TEST_F(HorseNaming, ThePlayersCrownLists)
{
    SetOwnerCrownNamePosition(kPlayerOwner, 0, 1);
    SetOwnerCrownNamePosition(kPlayerOwner, 1, 2);
    SetOwnerCrownName(kPlayerOwner, 0, kCrown0);
    SetOwnerCrownName(kPlayerOwner, 1, kCrown1);
    SetOwnerCrownNameRule(kPlayerOwner, 1);
    char text[kComposedNameSize];
    // Rule 1: crown name 0 before a colt's name, crown name 1 after a filly's.
    Horse(7, 0, 50);
    NamePlayerHorse(7, text);
    EXPECT_EQ(std::string(text).rfind("カンムリ", 0), 0u) << text;
    Horse(8, 1, 50);
    NamePlayerHorse(8, text);
    const std::string filly = text;
    EXPECT_EQ(filly.substr(filly.size() - std::string("ティアラ").size()), "ティアラ") << text;
    // Rule 2 for a young horse: crown name 0 when bred on farm 41, else crown name 1.
    SetOwnerCrownNameRule(kPlayerOwner, 2);
    SetFoalAbilityId(4, 300);
    SetAbilitySpeed(300, 40);
    SetFoalSire(4, 1);
    SetFoalDam(4, 2);
    for (const uint32_t breeder : {41u, 3u}) {
        SetFoalBreederFarm(4, breeder);
        NamePlayerFoal(4, text);
        const std::string name = text;
        EXPECT_EQ(name.find(breeder == 41 ? "カンムリ" : "ティアラ") != std::string::npos, true) << name;
        EXPECT_EQ(name.find(breeder == 41 ? "ティアラ" : "カンムリ"), std::string::npos) << name;
        EXPECT_LE(name.size(), kPlayerNameLimit);
    }
}

}  // namespace
