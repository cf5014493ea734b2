// The hall's entrants: the list is full at 18 by every way in, entrants from codes carry their
// standard weight, ticked ones leave without disturbing the order, a cleared list keeps its
// cards, the name and gate questions, and the placeholder jockey.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/jockeys.h"
#include "framework/random.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/versus_code.h"
#include "race/weight_rules.h"
#include "race_hall_fixture.h"
#include "support/versus_tables.h"

namespace {

// Tests of the hall's entrant list. The fixture gives each test small versus tables and an emptied
// list; entrants then mostly arrive by packing a card into a code and adding that code, so packing
// and reading back are both exercised on the way in. The tests then set flags, gates or jockeys
// directly in the records and check what the list functions keep or reset. A second fixture at the
// end runs on the built world, for entrants taken from horses and for the placeholder jockey.
class HallEntrants : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseVersusCodeTables(HallTestTables());
        ClearHallEntrantList(list);
    }
    // Seeding first keeps earlier draws from altering the code a card gets. The local buffer is
    // copied into the returned string, which callers must keep alive while they use its c_str().
    static std::string CodeOf(const RunnerCard& card)
    {
        RandomSeed(3);
        char code[kVersusCodeBufferSize];
        PackVersusCode(card, code);
        return code;
    }
    static RunnerCard Named(const char* name, uint32_t age = 4, uint32_t sex = 0)
    {
        RunnerCard c = SampleRunnerCard();
        c.SetHorseName(name);
        c.SetAge(age);
        c.SetSex(sex);
        return c;
    }
    HallEntrantList list;
};

// Eighteen different names, exactly enough to fill the list; tests that need fewer take them from
// the front, so a name also tells the order of entry.
const char* const kNames[] = {"アカ", "イチ", "ウミ", "エダ", "オカ", "カゼ", "キリ", "クモ", "ケヤキ",
                              "コマ", "サト", "シオ", "スナ", "セミ", "ソラ", "タキ", "チセ", "ツル"};

TEST_F(HallEntrants, ANineteenthEntrantIsRefusedEachWay)
{
    for (const char* name : kNames) ASSERT_EQ(AddHallEntrantFromCode(list, CodeOf(Named(name)).c_str()), 1);
    ASSERT_EQ(list.count, 18u);
    const HallEntrantList before = list;
    HallEntrantRecord extra;
    // This name is not among the eighteen, so a name clash cannot be what refuses it.
    extra.card = Named("ヨブン");
    EXPECT_EQ(AddHallEntrantFromCode(list, CodeOf(extra.card).c_str()), 0);
    EXPECT_EQ(AddHallEntrantCopy(list, extra), 0);
    EXPECT_EQ(AddHallEntrantFromHorse(list, 7), 0);
    // The whole list is compared, so a refused add may not touch the count or any record.
    EXPECT_EQ(std::memcmp(&before, &list, sizeof list), 0);
}

TEST_F(HallEntrants, EntrantsFromCodesCarryTheirStandardWeight)
{
    // Age and sex both matter: at age 5, sex 0 carries 57 and sex 1 carries 55.
    struct Case {
        uint32_t age, sex, weight;
    } const cases[] = {{4, 1, 53}, {5, 0, 57}, {6, 2, 56}, {3, 0, 56}, {5, 1, 55}};
    for (const Case& c : cases) {
        ClearHallEntrantList(list);
        ASSERT_EQ(AddHallEntrantFromCode(list, CodeOf(Named("ハヤテ", c.age, c.sex)).c_str()), 1);
        EXPECT_EQ(list.records[0].carriedWeight, c.weight) << c.age << "/" << c.sex;
        EXPECT_EQ(list.records[0].requestedGate, kHallGateDrawn);
        EXPECT_EQ(list.records[0].jockeyId, kPlaceholderJockey);
    }
    // A refused code adds nothing.
    EXPECT_EQ(AddHallEntrantFromCode(list, "アイウ"), 0);
    // The one entrant left is from the loop's last case.
    EXPECT_EQ(list.count, 1u);
}

TEST_F(HallEntrants, TickedEntrantsLeaveAndTheOthersKeepTheirOrder)
{
    for (int i = 0; i < 8; ++i) ASSERT_EQ(AddHallEntrantFromCode(list, CodeOf(Named(kNames[i])).c_str()), 1);
    list.records[2].flags |= kHallEntrantTicked;
    // Being marked as well does not keep a ticked entrant in the list.
    list.records[5].flags |= kHallEntrantTicked | kHallEntrantMarked;
    list.records[3].requestedGate = 4;
    EXPECT_EQ(CountTickedHallEntrants(list), 2u);
    RemoveTickedHallEntrants(list);
    ASSERT_EQ(list.count, 6u);
    const int kept[] = {0, 1, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(list.records[i].card.HorseName, kNames[kept[i]]) << i;
    // Entrant 3 has moved up to index 2 and its requested gate 4 came with it.
    EXPECT_EQ(list.records[2].requestedGate, 4);
    EXPECT_EQ(CountTickedHallEntrants(list), 0u);
}

TEST_F(HallEntrants, ClearedListKeepsItsCards)
{
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AddHallEntrantFromCode(list, CodeOf(Named(kNames[i])).c_str()), 1);
    list.records[1].requestedGate = 2;
    list.records[1].flags = kHallEntrantMarked | kHallEntrantTicked;
    list.records[1].jockeyId = 5;
    ClearHallEntrantList(list);
    EXPECT_EQ(list.count, 0u);
    // This covers all the records, including those never filled.
    for (const HallEntrantRecord& r : list.records) {
        EXPECT_EQ(r.requestedGate, kHallGateDrawn);
        EXPECT_EQ(r.jockeyId, kPlaceholderJockey);
        EXPECT_EQ(r.flags, 0);
        EXPECT_EQ(r.carriedWeight, 0);
    }
    EXPECT_STREQ(list.records[1].card.HorseName, kNames[1]);
}

TEST_F(HallEntrants, NamesGatesCopiesAndTicks)
{
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AddHallEntrantFromCode(list, CodeOf(Named(kNames[i])).c_str()), 1);
    list.records[0].requestedGate = 5;
    // The last argument is the index of an entrant to leave out: 18 leaves out nobody, while 1
    // skips the only holder of this name. The gate question takes its index the same way, before
    // the gate.
    EXPECT_EQ(IsHallEntrantNameTaken(list, kNames[1], 18), 1);
    EXPECT_EQ(IsHallEntrantNameTaken(list, kNames[1], 1), 0);
    EXPECT_EQ(IsHallEntrantNameTaken(list, "ナイ", 18), 0);
    EXPECT_EQ(IsHallGateTaken(list, 18, 5), 1);
    EXPECT_EQ(IsHallGateTaken(list, 0, 5), 0);
    EXPECT_EQ(IsHallGateTaken(list, 18, 18), 0);
    EXPECT_EQ(IsHallGateTaken(list, 18, 4), 0);

    HallEntrantRecord copy = list.records[0];
    copy.card.SetStartCount(12);
    copy.flags = kHallEntrantMarked;
    // A copy is accepted although its name and gate 5 are already in the list. Its starts drop
    // from 12 to 0, but its gate and flags are kept.
    ASSERT_EQ(AddHallEntrantCopy(list, copy), 1);
    EXPECT_EQ(list.records[3].card.GetStartCount(), 0u);
    EXPECT_EQ(list.records[3].requestedGate, 5);
    EXPECT_EQ(list.records[3].flags, kHallEntrantMarked);

    // Ticks go on every record, also those past the count of four.
    for (HallEntrantRecord& r : list.records) r.flags |= kHallEntrantTicked;
    UntickAllHallEntrants(list);
    EXPECT_EQ(CountTickedHallEntrants(list), 0u);
    // Unticking clears only the tick bit, so the marker stays.
    EXPECT_EQ(list.records[3].flags, kHallEntrantMarked);
    // Records read past the end read the last.
    EXPECT_EQ(&list.At(30), &list.records[17]);
}

class HallWorldEntrants : public HallWorldTest {};

TEST_F(HallWorldEntrants, HorsesComeInWithoutStartsAndThePlaceholderJockeyRides)
{
    HallEntrantList list;
    ClearHallEntrantList(list);
    ASSERT_EQ(AddHallEntrantFromHorse(list, 7), 1);
    EXPECT_EQ(list.records[0].card.GetStartCount(), 0u);
    EXPECT_STRNE(list.records[0].card.HorseName, "");
    EXPECT_EQ(list.records[0].carriedWeight, GetStandardWeight(list.records[0].card.Age, list.records[0].card.Sex));

    // One ability and the region are changed first, so that the reset has something to undo.
    SetJockeyAbility(kPlaceholderJockey, 1, 3);
    SetJockeyRegion(kPlaceholderJockey, 2);
    ResetPlaceholderJockey();
    EXPECT_EQ(GetJockeyRegion(kPlaceholderJockey), kPlaceholderJockeyRegion);
    EXPECT_STREQ(GetJockeyGivenName(kPlaceholderJockey), "万能君");
    EXPECT_STREQ(GetJockeyFamilyName(kPlaceholderJockey), "");
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) EXPECT_EQ(GetJockeyAbility(kPlaceholderJockey, k), 200u);
    for (uint32_t k = 0; k < kJockeySkills; ++k) EXPECT_TRUE(HasJockeySkill(kPlaceholderJockey, k)) << k;
}

}  // namespace
