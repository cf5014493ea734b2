// The breeding stock at the year change on a new game's world: the sire-line tree's edits, the
// branch share and numbering, the ranking, the count of new stallions, the pedigree's say on a
// new horse's abilities, and the aging of mares and stallions.
#include <gtest/gtest.h>

#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/competition_ranking.h"
#include "database/farms.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "database/pedigrees.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "ui/message_ids.h"
#include "year_end/sire_line_branches.h"
#include "year_end/sire_line_founders.h"
#include "year_end/sire_line_tree_edit.h"
#include "year_end/stud_year.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

namespace {

// The world is used as the new game leaves it. Tests look for slots that suit them or overwrite
// the few fields they need.
class StudYear : public NewGame {};

// A cell of tree 0 by hand.
void Cell(uint32_t r, uint32_t c, const char* name, uint32_t connector, uint32_t state = 2)
{
    // Cleared first, so a cell built without a name keeps nothing from an earlier one.
    ClearSireLineTreeCell(0, r, c);
    if (name) SetSireLineTreeName(0, r, c, name);
    // Connectors as used here: 0 no child, 1 a single child to the right, 5 the first of several
    // children, 4 a middle child, 3 the last child, 2 a vertical line passing through.
    SetSireLineTreeConnector(0, r, c, connector);
    // State 0 marks the player's horse, 2 an active one and 3 a pensioned one.
    SetSireLineTreeState(0, r, c, state);
}

void ClearTree(uint32_t t)
{
    for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
        for (uint32_t c = 0; c < kSireLineTreeColumns; ++c) ClearSireLineTreeCell(t, r, c);
}

// The tree's last row holds nothing: a new row opens without pruning.
bool TreeHasRoom(uint32_t t)
{
    for (uint32_t c = 0; c < kSireLineTreeColumns; ++c)
        if (!IsSireLineTreeCellEmpty(t, kSireLineTreeRows - 1, c)) return false;
    return true;
}

// The stallion whose node stands in a tree with room for a row, with the node; 450 when none
// does. A full tree prunes before it adds, which moves the rows the draws are checked at.
uint32_t StallionInTree(SireLineTreeNode* at, bool leaf)
{
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const uint32_t p = GetStallionPedigree(s);
        // Nodes are found by name and line, not by pedigree id. The search overwrites at for each
        // stallion tried, so it describes the result only when a stallion is returned.
        if (!FindSireLine(GetPedigreeName(p), GetPedigreeLine(p), at)) continue;
        // A node in the last column has no cell to its right for a son.
        if (at->column >= kSireLineTreeColumns - 1 || !TreeHasRoom(at->founder)) continue;
        // A connector of 0 means no child has been drawn yet, which is what makes the node a leaf.
        if ((GetSireLineTreeConnector(at->founder, at->row, at->column) == 0) == leaf) return s;
    }
    return kStallionNone;
}

// A used pedigree entry with a name of its own that stands in no tree, made a son of sire.
uint32_t SonOf(uint32_t sirePedigree, uint32_t skip = kPedigreeNone)
{
    for (uint32_t p = 0; p < kPedigreeCount; ++p) {
        if (IsPedigreeFree(p) || p == sirePedigree || p == skip) continue;
        SireLineTreeNode at;
        // The line is set before the lookup, since the lookup goes by name and line together. An
        // entry passed over at this point keeps the new line.
        SetPedigreeLine(p, GetPedigreeLine(sirePedigree));
        if (FindSireLine(GetPedigreeName(p), GetPedigreeLine(p), &at) || !*GetPedigreeName(p)) continue;
        // The sire is written only to the entry that is returned, so entries passed over keep
        // their own.
        SetPedigreeSire(p, sirePedigree);
        return p;
    }
    return kPedigreeNone;
}

TEST_F(StudYear, SonsAreDrawnUnderTheirSireAndAFurtherSonBelowTheFamily)
{
    SireLineTreeNode at;
    const uint32_t s = StallionInTree(&at, true);
    ASSERT_LT(s, kStallionNone);
    const uint32_t sire = GetStallionPedigree(s);
    const uint32_t t = at.founder, r = at.row, c = at.column;
    const uint32_t first = SonOf(sire);
    // The flag marks the son as the player's, which gives his cell state 0 where the second son
    // gets 2.
    ASSERT_TRUE(AddToSireLineTree(first, true));
    EXPECT_EQ(GetSireLineTreeConnector(t, r, c), 1u);
    EXPECT_STREQ(GetSireLineTreeName(t, r, c + 1), GetPedigreeName(first));
    EXPECT_EQ(GetSireLineTreeState(t, r, c + 1), 0u);  // the player's

    const uint32_t second = SonOf(sire, first);
    ASSERT_TRUE(AddToSireLineTree(second, false));
    // The first son stays on his sire's row. The second needs a new row, so the sire's connector
    // turns from 1 into 5 and the cell below it closes the family with 3.
    EXPECT_EQ(GetSireLineTreeConnector(t, r, c), 5u);
    EXPECT_EQ(GetSireLineTreeConnector(t, r + 1, c), 3u);
    EXPECT_STREQ(GetSireLineTreeName(t, r + 1, c + 1), GetPedigreeName(second));
    EXPECT_EQ(GetSireLineTreeState(t, r + 1, c + 1), 2u);

    // A sire in no tree: nothing is added.
    const uint32_t orphan = SonOf(kPedigreeNone - 1);
    SetPedigreeSire(orphan, kPedigreeNone);
    EXPECT_FALSE(AddToSireLineTree(orphan, false));
}

TEST_F(StudYear, TheTreeOpensRowsAndPrunesLeavesWithTheirConnectorsMended)
{
    // The steps are plain function pointers, so the lambdas capture nothing and work on tree 0.
    // act returns true when the edit went as expected, which is why the cases without room negate
    // the result.
    struct Case {
        const char* what;
        void (*build)();
        bool (*act)();
        void (*expect)();
    };
    const Case cases[] = {
        {"an inserted row carries the vertical lines",
         [] {
             Cell(0, 0, "ア", 5);
             Cell(0, 1, "イ", 0);
             Cell(1, 0, nullptr, 3);
             Cell(1, 1, "ウ", 0);
         },
         [] { return InsertSireLineTreeRow(0, 1); },
         [] {
             // The new row cuts between the first child and the last. It gets a vertical line in
             // column 0, and the old row 1 moves to row 2 with its closing connector.
             EXPECT_EQ(GetSireLineTreeConnector(0, 1, 0), 2u);
             EXPECT_EQ(GetSireLineTreeConnector(0, 2, 0), 3u);
             EXPECT_STREQ(GetSireLineTreeName(0, 2, 1), "ウ");
         }},
        {"row 63 in use: no row opens",
         [] {
             // A row in use at the bottom would be pushed out of the tree by an insertion, so the
             // call refuses and leaves it alone.
             Cell(0, 0, "ア", 0);
             Cell(63, 0, "イ", 0);
         },
         [] { return !InsertSireLineTreeRow(0, 0); }, [] { EXPECT_STREQ(GetSireLineTreeName(0, 63, 0), "イ"); }},
        {"an empty row goes first",
         [] {
             for (uint32_t r = 0; r < 64; ++r)
                 if (r != 10) Cell(r, 0, "ア", 0);
         },
         [] { return MakeRoom(0); },
         [] {
             // The rows below the gap move up by one: row 10 now holds what stood in row 11, and
             // the free row is at the bottom.
             EXPECT_TRUE(IsSireLineTreeCellEmpty(0, 63, 0));
             EXPECT_FALSE(IsSireLineTreeCellEmpty(0, 10, 0));
         }},
        {"a pensioned leaf of the left column before an active one; a column-0 leaf takes its row",
         [] {
             for (uint32_t r = 0; r < 64; ++r) Cell(r, 0, r == 40 ? "イ" : "ア", 0, r == 40 ? 3 : 2);
         },
         [] { return MakeRoom(0); },
         [] {
             EXPECT_TRUE(IsSireLineTreeCellEmpty(0, 63, 0));
             // Only row 40 carried the other name, so finding the same name in rows 0 to 62 shows
             // that this leaf went, not an earlier active one.
             for (uint32_t r = 0; r < 63; ++r) EXPECT_STREQ(GetSireLineTreeName(0, r, 0), "ア") << r;
         }},
        {"the last child pruned: the line up to it goes, the middle child becomes the last",
         [] {
             // The filler rows end in active leaves in the same column as the family below. The
             // pensioned leaf in row 63 is therefore taken by its state, not by its position.
             for (uint32_t r = 0; r < 60; ++r) Cell(r, 0, "ア", 1), Cell(r, 1, "イ", 1), Cell(r, 2, "カ", 0);
             Cell(60, 0, "ア", 1);
             Cell(60, 1, "イ", 5);
             Cell(60, 2, "ウ", 0);
             Cell(61, 1, nullptr, 4);
             Cell(61, 2, "エ", 0);
             Cell(62, 1, nullptr, 2);
             Cell(63, 1, nullptr, 3);
             Cell(63, 2, "オ", 0, 3);
         },
         [] { return MakeRoom(0); },
         [] {
             EXPECT_TRUE(IsSireLineTreeCellEmpty(0, 63, 2));
             // The last child hung on the line through row 62, so the connectors of rows 63 and 62
             // both go. Row 61 changes from 4 to 3 because its child is now the last.
             EXPECT_EQ(GetSireLineTreeConnector(0, 63, 1), 0u);
             EXPECT_EQ(GetSireLineTreeConnector(0, 62, 1), 0u);
             EXPECT_EQ(GetSireLineTreeConnector(0, 61, 1), 3u);
         }},
        {"the first child pruned: the next one moves up into its row",
         [] {
             for (uint32_t r = 0; r < 62; ++r) Cell(r, 0, "ア", 1), Cell(r, 1, "イ", 1), Cell(r, 2, "カ", 0);
             Cell(62, 0, "ア", 1);
             Cell(62, 1, "イ", 5);
             Cell(62, 2, "ウ", 0, 3);
             Cell(63, 1, nullptr, 3);
             Cell(63, 2, "エ", 0);
         },
         [] { return MakeRoom(0); },
         [] {
             // With one child left the parent's connector falls from 5 to 1. The parent keeps its
             // row and the remaining child comes up beside it.
             EXPECT_EQ(GetSireLineTreeConnector(0, 62, 1), 1u);
             EXPECT_STREQ(GetSireLineTreeName(0, 62, 1), "イ");
             EXPECT_STREQ(GetSireLineTreeName(0, 62, 2), "エ");
             EXPECT_TRUE(IsSireLineTreeCellEmpty(0, 63, 1));
         }},
        {"a middle child pruned leaves the line running down to the next sibling",
         [] {
             // The filler families go one column further right, so the leaves in column 2 are the
             // three children below and the left-column rule reaches them before the fillers.
             for (uint32_t r = 0; r < 61; ++r)
                 Cell(r, 0, "ア", 1), Cell(r, 1, "イ", 1), Cell(r, 2, "カ", 1), Cell(r, 3, "キ", 0);
             Cell(61, 0, "ア", 1);
             Cell(61, 1, "イ", 5);
             Cell(61, 2, "ウ", 0);
             Cell(62, 1, nullptr, 4);
             // Taking this pensioned child leaves its row holding a vertical line, so the row is
             // not empty and the last row stays in use. MakeRoom has to prune a second leaf before
             // it is done.
             Cell(62, 2, "エ", 0, 3);
             Cell(63, 1, nullptr, 3);
             Cell(63, 2, "オ", 0);
         },
         [] { return MakeRoom(0); },
         [] {
             // The middle one first (pensioned); then the first leaf of the column, the first
             // child, whose next sibling moves up past the line left running.
             EXPECT_STREQ(GetSireLineTreeName(0, 61, 2), "オ");
             EXPECT_EQ(GetSireLineTreeConnector(0, 61, 1), 1u);
             EXPECT_TRUE(IsSireLineTreeCellEmpty(0, 63, 1));
         }},
        {"no leaf anywhere: no room",
         [] {
             // Bare vertical lines fill the whole tree. There is neither an empty row nor a named
             // leaf to take, so MakeRoom has to give up.
             for (uint32_t r = 0; r < 64; ++r)
                 for (uint32_t c = 0; c < 12; ++c) Cell(r, c, nullptr, 2);
         },
         [] { return !MakeRoom(0); }, [] {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases share tree 0, so what the previous one left is wiped first.
        ClearTree(0);
        k.build();
        EXPECT_TRUE(k.act());
        k.expect();
    }
}

TEST(BranchShare, RoundsPerMilleHalfUpAndHoldsLargeBranches)
{
    // 1 stallion (46) against 1000 x 46: 46 per mille; 334 and 335 per mille.
    EXPECT_EQ(GetBranchShare(0, 0, 1000, 0, 0, 334, 0), 33u);
    // 335 of 1,000 is 33.5 percent and goes up to 34, while 334 stays at 33.
    EXPECT_EQ(GetBranchShare(0, 0, 1000, 0, 0, 335, 0), 34u);
    // Empty totals give a share of 0 instead of a division by zero.
    EXPECT_EQ(GetBranchShare(0, 0, 0, 0, 0, 0, 0), 0u);
    // Prize money past 4,294,967 would overflow x 1000 in 32 bits.
    EXPECT_EQ(GetBranchShare(0, 4'000'000'000u, 0, 0, 3'000'000'000u, 0, 0), 75u);
    // A first argument of 1 compares another pair: 5 against a total of 10 makes 50.
    EXPECT_EQ(GetBranchShare(1, 0, 0, 10, 0, 0, 5), 50u);
}

TEST(CompetitionRanking, EqualKeysShareARankAndTheNextCountsThemAll)
{
    uint32_t keys[] = {5, 9, 9, 1, 7};
    uint16_t ids[] = {0, 1, 2, 3, 4};
    uint8_t ranks[5];
    RankByKeyDescending(keys, ids, ranks, 5);
    // The ids are sorted along with the keys, and the two nines keep their order, 1 before 2.
    EXPECT_EQ(std::vector<uint16_t>(ids, ids + 5), (std::vector<uint16_t>{1, 2, 4, 0, 3}));
    // Ranks follow the sorted order, not the ids. The two nines share rank 0, and the 7 behind
    // them gets 2 because two entries stand ahead of it.
    EXPECT_EQ(std::vector<uint8_t>(ranks, ranks + 5), (std::vector<uint8_t>{0, 0, 2, 3, 4}));
}

TEST(NewStallions, TheCountFollowsTheRegionsStallions)
{
    struct Case {
        uint32_t group, active, expected;
    };
    // For group 0 the results fit a tenth of what is missing to 200, held to 15: 140 gives 6,
    // while an empty region would give 20 and is cut. The other groups run out sooner, with group
    // 1 at 0 from 90 stallions.
    for (const Case& k : {Case{0, 140, 6}, Case{0, 200, 0}, Case{0, 100, 10}, Case{0, 0, 15}, Case{0, 150, 5},
                          Case{1, 30, 10}, Case{2, 60, 5}, Case{1, 90, 0}, Case{2, 59, 5}})
        EXPECT_EQ(NewStallionCount(k.group, k.active), k.expected) << k.group << " " << k.active;
}

TEST_F(StudYear, AbilitiesMoveTowardTheMiddleByPedigree)
{
    // A blank entry without parents, so no ancestor's line or factors take part. The abilities
    // changed are those of stallion 0, which need not belong to this entry.
    const uint32_t p = FindFreePedigreeId();
    ResetPedigree(p);
    const uint32_t b = GetStallionAbilityIndex(0);
    struct Case {
        uint32_t speed, stamina, speedAfter, staminaAfter;
    };
    // No parents: both lines' type 0; stamina of 60 or more loses 5, of 40 or less gains 5.
    for (const Case& k : {Case{100, 60, 85, 55}, Case{0, 40, 15, 45}, Case{50, 50, 50, 50}, Case{84, 0, 81, 5}}) {
        SetAbilitySpeed(b, k.speed);
        SetAbilityStamina(b, k.stamina);
        AdjustAbilityByPedigree(p, b);
        EXPECT_EQ(GetAbilitySpeed(b), k.speedAfter) << k.speed;
        EXPECT_EQ(GetAbilityStamina(b), k.staminaAfter) << k.stamina;
    }
}

TEST_F(StudYear, MaresAndStallionsLeaveBreedingAndTheWorldByAge)
{
    const uint32_t m17 = 0, m24 = 1, s24 = 0, s32 = 1;
    // The test works on fixed slots 0 and 1, so it first makes sure that they hold horses.
    ASSERT_FALSE(IsBroodmareSlotFree(m17) || IsBroodmareSlotFree(m24) || IsStallionSlotFree(s24) || IsStallionSlotFree(s32));
    SetBroodmareAge(m17, 17);
    SetBroodmareAge(m24, 24);
    SetBroodmareStudYears(m17, 5);
    SetStallionAge(s24, 24);
    SetStallionStudStatus(s24, 0);
    SetStallionStudYears(s24, 9);
    SetStallionAge(s32, 32);
    // Both lists are filled by the aging calls with the horses that leave the world, so they need
    // the full size the calls expect.
    std::vector<uint16_t> mares(kDepartingMareListSize), stallions(kDepartingStallionListSize);
    AgeBroodmares(mares.data());
    AgeStallions(stallions.data());
    EXPECT_EQ(mares[0], m24);
    // At 17 the mare stops breeding but does not leave the world, so she is not the first on the
    // list. The 2 is an interim state that the price update below turns into 1.
    EXPECT_EQ(GetBroodmareRetirement(m17), 2u);
    EXPECT_EQ(GetBroodmareStudYears(m17), 0u);
    EXPECT_EQ(stallions[0], s32);
    // The same split for stallions: at 24 he is pensioned and his stud years restart from 0, while
    // at 32 he goes on the departing list.
    EXPECT_EQ(GetStallionStudStatus(s24), 2u);
    EXPECT_EQ(GetStallionStudYears(s24), 0u);
    // The price update of the same change retires her for good.
    UpdateBroodmarePrices();
    EXPECT_EQ(GetBroodmareRetirement(m17), 1u);
}

TEST_F(StudYear, NewBroodmaresKeysAndFarms)
{
    // A filly of the European range whose owner has no farm and whose home is no European
    // country would stand nowhere: she goes to the European farm with the most room.
    uint32_t h = 3700, owner = 0, trainer = 0;
    while (h < 4500 && IsRaceHorseSlotFree(h)) ++h;
    while (owner < kOwnerCount && HasOwnerFarm(owner)) ++owner;
    while (trainer < kTrainerNone && (IsTrainerSlotFree(trainer) || (GetTrainerRegion(trainer) >= 3 && GetTrainerRegion(trainer) <= 5)))
        ++trainer;
    ASSERT_LT(h, 4500u);
    ASSERT_LT(owner, uint32_t(kOwnerCount));
    ASSERT_LT(trainer, uint32_t(kTrainerNone));
    // A filly marked as already chosen for breeding, so she can be turned into a broodmare
    // directly without the yearly selection.
    SetRaceHorseSex(h, 1);
    SetRaceHorseOwner(h, owner);
    SetRaceHorseTrainer(h, trainer);
    SetRaceHorseRetireState(h, 2);
    // The free slot is looked up before the call, because that is the slot the new mare will take.
    const uint32_t mare = FindFreeBroodmare();
    CreateBroodmareFromRaceHorse(h, false);
    ASSERT_FALSE(IsBroodmareSlotFree(mare));
    // Farms 45 to 47 are the European ones. Which of them she gets depends on the room left in the
    // world, so only the range is checked.
    EXPECT_GE(GetBroodmareFarm(mare), 45u);
    EXPECT_LE(GetBroodmareFarm(mare), 47u);
    // A new broodmare stands in the branch of her sire.
    EXPECT_EQ(GetPedigreeBranch(GetBroodmarePedigree(mare)), GetPedigreeBranch(GetStallionPedigree(GetRaceHorseSire(h))));

    // The player's filly comes first in her group.
    const uint32_t key = GetNewBroodmareScore(h);
    SetRaceHorseOwner(h, kPlayerOwner);
    EXPECT_EQ(GetNewBroodmareScore(h), key + 500);
}

TEST_F(StudYear, TheFarmManagersCommentLadders)
{
    const uint32_t s = 0, m = 0;
    // localYears is compared with years: a stallion with 2 local years out of 5 has stood
    // elsewhere before.
    struct StudCase {
        uint32_t localYears, years, g1, feeLevel;
        std::vector<uint32_t> ranks;  // pushed oldest first
        uint32_t expected;
    };
    // The rows go from the first rung down. A fee level of 10 lifts a new stallion above the plain
    // comment. Ranks 4 and then 10 are a fifth place followed by an eleventh, so the last season
    // is outside the top ten but an older one is not. A rank of 255 is no placing.
    const StudCase stud[] = {
        {2, 5, 0, 1, {}, msg::kStallionStudElsewhere},     {0, 0, 3, 1, {}, msg::kStallionStudG1Champion},
        {2, 0, 1, 1, {}, msg::kStallionStudG1Winner},      {0, 0, 0, 9, {}, msg::kStallionStudNewPlain},
        {0, 0, 0, 10, {}, msg::kStallionStudNewValued},    {3, 3, 0, 1, {0}, msg::kStallionStudLeadingSire},
        {3, 3, 0, 1, {9}, msg::kStallionStudTopTen},       {3, 3, 0, 1, {4, 10}, msg::kStallionStudPastForm},
        {3, 3, 0, 1, {255}, msg::kStallionStudQuiet},
    };
    for (const StudCase& k : stud) {
        SetStallionLocalStudYears(s, k.localYears);
        SetStallionStudYears(s, k.years);
        SetStallionG1Wins(s, k.g1);
        SetStallionFeeLevel(s, k.feeLevel);
        // Cleared first, or the ranks pushed by an earlier row would still count as past form.
        ClearStallionRankHistory(s);
        for (uint32_t r : k.ranks) PushStallionRankHistory(s, r);
        EXPECT_EQ(StallionStudCommentId(s), k.expected) << k.localYears << " " << k.g1 << " " << k.feeLevel;
    }
    struct MareCase {
        uint32_t withOwner, studYears, g1, price, bestClass, expected;
    };
    // The first row has differing year counts, the next four are new mares with 0 years, and the
    // last four have 3 years of both. A price of 30 separates the valued newcomer from the plain
    // one at 29, and the best progeny class then picks the comment from 3 down to 0.
    const MareCase mares[] = {
        {2, 1, 0, 10, 0, msg::kMareRecordStudElsewhere}, {0, 0, 3, 10, 0, msg::kMareRecordG1Champion},
        {0, 0, 2, 10, 0, msg::kMareRecordG1Winner},      {0, 0, 0, 29, 0, msg::kMareRecordUnproven},
        {0, 0, 0, 30, 0, msg::kMareRecordUnprovenValued}, {3, 3, 0, 10, 3, msg::kMareRecordG1Foal},
        {3, 3, 0, 10, 2, msg::kMareRecordGradedFoal},    {3, 3, 0, 10, 1, msg::kMareRecordWinningFoals},
        {3, 3, 0, 10, 0, msg::kMareRecordNoWinners},
    };
    for (const MareCase& k : mares) {
        // The five inputs are written for each row, so no comment depends on what an earlier row
        // left on the mare.
        SetBroodmareYearsWithOwner(m, k.withOwner);
        SetBroodmareStudYears(m, k.studYears);
        SetBroodmareG1Wins(m, k.g1);
        SetBroodmarePrice(m, k.price);
        SetBroodmareBestProgenyClass(m, k.bestClass);
        EXPECT_EQ(MareCareerCommentId(m), k.expected) << k.withOwner << " " << k.g1 << " " << k.price;
    }
}

}  // namespace
