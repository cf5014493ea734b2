// The duplicate-name index: names of its sources found in the sorted keys, names added found in
// the extra area and past it, equal sums that are different names, a full world, and its areas
// given back to the work pool, and the pumps of its sort.
#include "database/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/horse_names.h"
#include "database/race_horses.h"
#include "database/sire_line_tree.h"
#include "database/world_tables.h"
#include "person_tables.h"
#include "platform/platform.h"
#include "support/framework_fixture.h"

namespace {

std::vector<std::string> g_names;

void FixtureSource(TakenNameSink add)
{
    for (const std::string& name : g_names) add(name.c_str());
}

// Name k of a run of distinct three-katakana names.
std::string KatakanaName(uint32_t k)
{
    const uint8_t code[4] = {uint8_t(1 + k % 86), uint8_t(1 + k / 86 % 86), uint8_t(1 + k / (86 * 86) % 86), 0};
    char text[8];
    DecodeNameText(code, text, sizeof text);
    return text;
}

// The sorts of a build pump messages: the framework runs headless, with a work pool.
class NameIndexTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        ASSERT_TRUE(g_WorkPool.bAlloc(kPoolSize));
        static const TakenNameSource sources[] = {FixtureSource};
        UseNameIndexSources(sources, 1);
    }
    void TearDown() override
    {
        UseNameIndexSources(nullptr, 0);
        g_names.clear();
        FrameworkTest::TearDown();
    }
    static constexpr uint32_t kPoolSize = 4 * 1024 * 1024;
};

TEST_F(NameIndexTest, NamesOfTheSourcesAndNamesAddedAreDuplicatesAndNothingElse)
{
    g_names = {"アイ", "スター", "", "漢字", "スター", "ムーンＡ"};  // an empty name and one without code
    EXPECT_FALSE(IsDuplicateName("アイ"));  // no index yet
    AddNameToIndex("ウエ");                  // nor a place for it
    BuildNameIndex();
    EXPECT_TRUE(IsNameIndexBuilt());
    EXPECT_EQ(GetNameIndexCount(), 4u);
    AddNameToIndex("ウエ");
    AddNameToIndex("");
    EXPECT_EQ(GetNameIndexCount(), 5u);
    struct Case {
        const char* name;
        bool duplicate;
    } cases[] = {
        {"アイ", true},  {"イア", false},  // the same sum
        {"スター", true}, {"スタ", false}, {"スターー", false},
        {"ウエ", true},  {"エウ", false},  // the same sum, added
        {"ムーン", true},                  // the letter had no code
        {"", false},     {"漢字", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDuplicateName(c.name), c.duplicate) << c.name;
    const uint8_t code[] = {2, 4, 0};  // アイ
    EXPECT_TRUE(IsDuplicateNameCode(code));

    FreeNameIndex();
    EXPECT_FALSE(IsNameIndexBuilt());
    EXPECT_FALSE(IsDuplicateName("アイ"));
    EXPECT_EQ(GetNameIndexCount(), 0u);
}

TEST_F(NameIndexTest, AFullWorldHoldsItsNamesAndOnesPastItAreKeptToo)
{
    for (uint32_t total : {kNameIndexWorldNames, kNameIndexWorldNames + 70}) {
        SCOPED_TRACE(total);
        g_names.clear();
        for (uint32_t k = 0; k < total; ++k) g_names.push_back(KatakanaName(k));
        BuildNameIndex();
        EXPECT_EQ(GetNameIndexCount(), total);
        for (uint32_t k : {0u, 1u, 12345u, kNameIndexWorldNames - 1, total - 1})
            EXPECT_TRUE(IsDuplicateName(g_names[k].c_str())) << k;
        EXPECT_FALSE(IsDuplicateName(KatakanaName(total).c_str()));
    }
}

// The headless clock moves with every pump, so a build pumps as the merge sort of its names
// would, once after each of its merges (one fewer than the names), whatever order they come in.
TEST_F(NameIndexTest, ABuildPumpsOnceAfterEachMergeOfItsNames)
{
    struct Case {
        uint32_t names;
        bool reversed;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}, Case{1000, true},
                         Case{1001, false}}) {
        SCOPED_TRACE(c.names);
        g_names.clear();
        for (uint32_t k = 0; k < c.names; ++k) g_names.push_back(KatakanaName(c.reversed ? c.names - 1 - k : k));
        const uint64_t before = plat::PumpMark();
        BuildNameIndex();
        EXPECT_EQ(plat::PumpMark() - before, c.names > 1 ? c.names - 1 : 0);
        for (uint32_t k = 0; k < c.names; ++k) ASSERT_TRUE(IsDuplicateName(KatakanaName(k).c_str())) << k;
        EXPECT_FALSE(IsDuplicateName(KatakanaName(c.names).c_str()));
    }
}

TEST_F(NameIndexTest, PastTheExtraAreaAddedNamesStillCount)
{
    g_names = {KatakanaName(0)};
    BuildNameIndex();
    const uint32_t added = kNameIndexExtraNames + 1000;
    for (uint32_t k = 1; k <= added; ++k) AddNameToIndex(KatakanaName(k).c_str());
    EXPECT_EQ(GetNameIndexCount(), added + 1);
    for (uint32_t k : {0u, 1u, kNameIndexExtraNames, kNameIndexExtraNames + 1, added})
        EXPECT_TRUE(IsDuplicateName(KatakanaName(k).c_str())) << k;
    EXPECT_FALSE(IsDuplicateName(KatakanaName(added + 1).c_str()));
}

TEST_F(NameIndexTest, ItsAreasGoBackToTheWorkPool)
{
    void* probe = g_WorkPool.Alloc(16);
    g_WorkPool.Free(probe);
    // Each build frees the one before: four of them would not fit the pool together.
    for (int i = 0; i < 4; ++i) BuildNameIndex();
    FreeNameIndex();
    EXPECT_EQ(g_WorkPool.Alloc(16), probe);
}

TEST_F(NameIndexTest, ThePoolThatCannotHoldItEndsTheProgram)
{
    g_WorkPool.Free();
    ASSERT_TRUE(g_WorkPool.bAlloc(1024 * 1024));
    EXPECT_EQ(ExitCodeOf(BuildNameIndex), 0);
    ASSERT_EQ(plat::headless::Boxes().size(), 1u);
    EXPECT_EQ(plat::headless::Boxes()[0].text, plat::Cp932ToUtf8("必要なメモリを確保できません。ゲームを終了します。"));
    EXPECT_FALSE(IsNameIndexBuilt());
}

TEST_F(NameIndexTest, TheTablesSourcesGiveTheUsedRaceHorsesAndTheDamsOfShortHorses)
{
    PersonTables tables;
    AllocSireLineTree();  // an empty tree names nothing
    // Detailed horse 3 and short horse 4600 are used (ability records 0, 1); the named horse 5
    // holds no record, so its slot is free and its name no horse's.
    const uint32_t horses[] = {3, 4600, 5};
    const char* names[] = {"アイ", "ウエ", "オカ"};
    for (uint32_t k = 0; k < 3; ++k) SetRaceHorseNamePart(horses[k], 0, AddUserName(names[k]));
    SetRaceHorseAbilityId(3, 0);
    SetRaceHorseAbilityId(4600, 1);
    SetAbilitySpeed(0, 40);
    SetAbilitySpeed(1, 40);
    SetRaceHorseSubDamNamePart(100, 0, AddUserName("キク"));
    SetRaceHorseSubDamNamePart(101, 0, AddUserName("ケコ"));  // the dam of an unused short id

    UseNameIndexSources(nullptr, 0);
    BuildNameIndex();
    EXPECT_EQ(GetNameIndexCount(), 3u);
    for (const char* taken : {"アイ", "ウエ", "キク"}) EXPECT_TRUE(IsDuplicateName(taken)) << taken;
    for (const char* free : {"オカ", "ケコ"}) EXPECT_FALSE(IsDuplicateName(free)) << free;
    FreeNameIndex();
    FreeSireLineTree();
}

}  // namespace
