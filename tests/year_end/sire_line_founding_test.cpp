// Sire lines founded at the year change on a new game's world: which branch head founds a line,
// what the new line inherits (flags, type, nicks), the famous-horse register when none founds one,
// and how branch ids pass down to the sons and daughters of a stallion.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "database/broodmares.h"
#include "database/game_state.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "year_end/sire_line_branches.h"
#include "year_end/sire_line_founding.h"
#include "year_end/year_change_steps.h"

namespace {

// Fixture that flattens the new game's world, so a test finds only the candidates it builds
// itself. The base set-up has to run first, because the loops go over the slots it fills.
class FoundingWorld : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        // The scenes are played elsewhere.
        SetAutoAdvanceWeeks(1);
        // No branch anywhere, no prize money, no racing offspring, no famous candidate: each case
        // builds what it measures.
        for (uint32_t p = 0; p < kPedigreeCount; ++p)
            if (!IsPedigreeFree(p)) SetPedigreeBranch(p, 0);
        for (uint32_t l = 0; l < 100; ++l) SetSireLineValue(l, 0, 0);
        // The earnings, runner and sons-at-stud counts of used slots go to zero whether or not the
        // stallion is active. Only those with stud status 0 standing in Japan are collected, in
        // slot order, so domestic[0] is the lowest slot.
        for (uint32_t s = 0; s < kStallionCount; ++s) {
            if (IsStallionSlotFree(s)) continue;
            SetStallionDomesticEarnings(s, 0);
            SetStallionActiveRunners(s, 0);
            SetStallionSiresAtStud(s, 0);
            if (GetStallionStudStatus(s) == 0 && IsStallionDomestic(s)) domestic.push_back(s);
        }
        // The famous-mare test needs a best progeny class of 3, so a zero here rules out the
        // world's own mares.
        for (uint32_t m = 0; m < kBroodmareCount; ++m)
            if (!IsBroodmareSlotFree(m)) SetBroodmareBestProgenyClass(m, 0);
        // A fatal failure in SetUp skips the test body, so the cases can index the first entries
        // of domestic without checking again.
        ASSERT_GE(domestic.size(), 20u);
    }

    // A used entry of its own (named after entry `like`), sired by `sire`.
    static uint32_t NewEntry(uint32_t sire, uint32_t line, uint32_t like = 0)
    {
        // The entry has to count as used by the time this returns, or the next call would hand out
        // the same id. Callers build whole families this way, passing kPedigreeNone as sire for an
        // ancestor without a known father.
        const uint32_t p = FindFreePedigreeId();
        ResetPedigree(p);
        SetPedigreeNamePart(p, 0, GetPedigreeNamePart(like, 0));
        SetPedigreeNamePart(p, 1, GetPedigreeNamePart(like, 1));
        SetPedigreeSire(p, sire);
        SetPedigreeLine(p, line);
        return p;
    }

    // A snapshot taken in SetUp: a stallion pensioned later by a test stays in the list.
    std::vector<uint32_t> domestic;  // active domestic stallions
};

TEST_F(FoundingWorld, TheOldestQualifyingHeadFoundsAndAHeadWhoseSireSharesTheBranchNever)
{
    // A (20) and B (16) head branches 901 and 902; C (22) stands in branch 903 below its sire.
    const uint32_t a = domestic[0], b = domestic[1];
    uint32_t c = kStallionNone;
    // C needs a sire with a real pedigree entry, since branch 903 is written to that entry below.
    // The scan starts at 2 to keep C apart from A and B.
    for (uint32_t i = 2; i < domestic.size() && c == kStallionNone; ++i)
        if (GetPedigreeSire(GetStallionPedigree(domestic[i])) < kPedigreeNone) c = domestic[i];
    ASSERT_LT(c, kStallionNone);
    struct Member {
        uint32_t s, age, branch;
    };
    for (Member m : {Member{a, 20, 901}, Member{b, 16, 902}, Member{c, 22, 903}}) {
        SetStallionAge(m.s, m.age);
        SetPedigreeBranch(GetStallionPedigree(m.s), m.branch);
    }
    // With his sire in the same branch C is no head, though at 22 he is the oldest of the three
    // and can be the richest.
    SetPedigreeBranch(GetPedigreeSire(GetStallionPedigree(c)), 903);
    // The rest of the active domestic stallions are held to 15, one year below B, so none of them
    // can win the choice by age.
    for (uint32_t s : domestic)
        if (s != a && s != b && s != c) SetStallionAge(s, std::min<uint32_t>(GetStallionAge(s), 15));

    // richA, richB and richC are domestic earnings. pensionedInB is how many pensioned stallions
    // join B in branch 902, and expected is a stallion slot, or kStallionNone when no head
    // qualifies.
    struct Case {
        const char* what;
        uint32_t richA, richB, richC, pensionedInB;
        uint32_t expected;
    };
    const Case cases[] = {
        {"both heads qualify: the older", 999'999, 999'999, 0, 0, a},
        {"only the younger qualifies", 0, 999'999, 0, 0, b},
        {"the richest is no head", 0, 0, 999'999, 0, kStallionNone},
        {"ten members, pensioned ones counted, qualify without money", 0, 0, 0, 9, b},
        {"nine members do not", 0, 0, 0, 8, kStallionNone},
    };
    // Pensioned stallions of the world to stand in branch 902.
    std::vector<uint32_t> pensioned;
    // B's own sire is left out: placed in branch 902 he would share it with his son, and B would
    // stop being its head.
    for (uint32_t s = 0; s < kStallionCount && pensioned.size() < 9; ++s)
        if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) != 0 &&
            GetStallionPedigree(s) != GetPedigreeSire(GetStallionPedigree(b)))
            pensioned.push_back(s);
    ASSERT_EQ(pensioned.size(), 9u);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetStallionDomesticEarnings(a, k.richA);
        SetStallionDomesticEarnings(b, k.richB);
        SetStallionDomesticEarnings(c, k.richC);
        // The first pensionedInB stallions go into branch 902 and the others back to none, which
        // also undoes the previous case. With 9 of them the branch has ten members counting B
        // himself, with 8 it has nine.
        for (uint32_t i = 0; i < pensioned.size(); ++i)
            SetPedigreeBranch(GetStallionPedigree(pensioned[i]), i < k.pensionedInB ? 902 : 0);
        EXPECT_EQ(FindSireLineCandidate(), k.expected);
    }
}

TEST_F(FoundingWorld, WithEveryLineInUseNothingIsFoundedOrRecorded)
{
    const uint32_t a = domestic[0];
    SetPedigreeBranch(GetStallionPedigree(a), 901);
    SetStallionDomesticEarnings(a, 999'999);
    // A famous candidate too.
    const uint32_t f = domestic[1];
    // These values meet the famous-horse limits of 3 sons, reputation 90 and fee level 40, with
    // five years as leading sire. If a missing free line let the search go on to famous horses,
    // this stallion would be recorded.
    SetStallionSiresAtStud(f, 3);
    SetStallionReputation(f, 95);
    SetStallionFeeLevel(f, 40);
    ClearStallionRankHistory(f);
    for (uint32_t k = 0; k < 5; ++k) PushStallionRankHistory(f, 0);
    ASSERT_EQ(FindSireLineCandidate(), a);
    // The lowest free career id is remembered. If it is still the free one after the attempt, no
    // career was written for either stallion.
    const uint32_t career = FindFreeCareerId();
    // Naming a line puts it in use. The search for a free line then returns 100, one past the last
    // valid line.
    for (uint32_t l = 0; l < 100; ++l)
        if (IsSireLineUnused(l)) SetSireLineName(l, "ア");
    ASSERT_EQ(FindFreeSireLine(), 100u);
    const uint32_t line = GetPedigreeLine(GetStallionPedigree(a));
    // The branch candidate still stands but has no line to take, so his line and branch stay as
    // they were and the famous horse is not recorded in his place.
    TryFoundSireLine();
    EXPECT_EQ(GetPedigreeLine(GetStallionPedigree(a)), line);
    EXPECT_EQ(GetPedigreeBranch(GetStallionPedigree(a)), 901u);
    EXPECT_EQ(FindFreeCareerId(), career);
    EXPECT_EQ(GetPedigreeCareer(GetStallionPedigree(f)), uint32_t(kCareerNone));

    // One line free again: the branch founds it.
    SetSireLineName(99, "");
    ASSERT_EQ(FindFreeSireLine(), 99u);
    TryFoundSireLine();
    EXPECT_FALSE(IsSireLineUnused(99));
    // The head himself moves into the line he founds, and his career takes the id that the failed
    // attempt left free.
    EXPECT_EQ(GetPedigreeLine(GetStallionPedigree(a)), 99u);
    EXPECT_EQ(GetPedigreeCareer(GetStallionPedigree(a)), career);
}

TEST_F(FoundingWorld, TheNewLinesFlagsAndTypeComeFromTheHeadAndItsParents)
{
    const uint32_t h = domestic[0], free = FindFreeSireLine();
    ASSERT_LT(free, 100u);
    const uint32_t line = GetPedigreeLine(GetStallionPedigree(h));
    // The dam's line has to be in use and differ from the sire's. On one shared line the second
    // strength flag written below would overwrite the first.
    uint32_t damLine = 0;
    while (damLine < 100 && (IsSireLineUnused(damLine) || damLine == line)) ++damLine;
    ASSERT_LT(damLine, 100u);

    // sireStrong and damStrong are the first flags of the parents' lines; flag1, flag2 and type
    // are what the new line must end up with. shortF and longF replace the head's two distance
    // factors after headFactors has been applied.
    struct Case {
        const char* what;
        uint32_t sireStrong, damStrong;
        uint32_t headFactors, damFactors;  // every one of the five at this level
        uint32_t shortF, longF;
        uint32_t flag1, flag2, type;
    };
    // A short factor of 2 against a long one of 0 gives type 1, the reverse gives type 2, and 1
    // against 1 cancels out to type 0. The second flag is lost only in the last row, where the dam
    // carries factors of 2 and the head's side has none.
    const Case cases[] = {
        {"both parents of strong lines", 1, 1, 0, 0, 0, 0, 1, 1, 0},
        {"only the sire's line strong", 1, 0, 0, 0, 0, 0, 0, 1, 0},
        {"a head of many factors, a sprinter", 0, 0, 2, 0, 2, 0, 1, 1, 1},
        {"a stayer", 0, 0, 0, 0, 0, 2, 0, 1, 2},
        {"a little of both distances", 0, 0, 0, 0, 1, 1, 0, 1, 0},
        {"the dam's side outweighs the sire's", 0, 0, 0, 2, 0, 0, 0, 0, 0},
    };
    const auto setFactors = [](uint32_t p, uint32_t level) {
        SetPedigreeShortDistFactor(p, level);
        SetPedigreeLongDistFactor(p, level);
        SetPedigreeHealthFactor(p, level);
        SetPedigreeFlexibilityFactor(p, level);
        SetPedigreeGutsFactor(p, level);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The previous case named this line, so it is emptied before being founded again.
        SetSireLineName(free, "");
        // Fresh parents per case keep factors from carrying over. They have no sires themselves,
        // so nothing further up the pedigree bears on the result.
        const uint32_t sire = NewEntry(kPedigreeNone, line), dam = NewEntry(kPedigreeNone, damLine);
        const uint32_t head = NewEntry(sire, line, GetStallionPedigree(h));
        SetPedigreeDam(head, dam);
        SetPedigreeBranch(head, 901);
        setFactors(head, k.headFactors);
        setFactors(dam, k.damFactors);
        // The distance factors have to follow setFactors, which writes them too. In the sprinter's
        // row the head ends with short 2, long 0 and 2 in health, flexibility and guts.
        SetPedigreeShortDistFactor(head, k.shortF);
        SetPedigreeLongDistFactor(head, k.longF);
        if (k.headFactors) {
            // Checks the case's own premise: the head's factor score has to exceed 14 for him to
            // count as a head of many factors. Only the row with nonzero headFactors gets here.
            ASSERT_GT(GetPedigreeFactorScore(head, 1), 14u);
        }
        SetStallionPedigree(h, head);
        SetSireLineFlag1(line, k.sireStrong);
        SetSireLineFlag1(damLine, k.damStrong);
        // Called directly with a head and a free line, so neither the candidate search nor its
        // earnings and age rules take part.
        FoundSireLine(h, free);
        // The new line keeps the root of the line it splits from and takes the head's own name.
        EXPECT_EQ(GetSireLineRoot(free), GetSireLineRoot(line));
        EXPECT_STREQ(GetSireLineName(free), GetPedigreeName(head));
        EXPECT_EQ(GetSireLineFlag1(free), k.flag1);
        EXPECT_EQ(GetSireLineFlag2(free), k.flag2);
        EXPECT_EQ(GetSireLineLeaning(free), k.type);
        EXPECT_EQ(GetPedigreeLine(head), free);
    }
}

TEST_F(FoundingWorld, NicksFromTheBranchsDamLinesOrThreeDrawnOnes)
{
    const uint32_t h = domestic[0], d = FindFreeSireLine();
    ASSERT_LT(d, 100u);
    const uint32_t head = GetStallionPedigree(h), c = GetPedigreeLine(head), root = GetSireLineRoot(c);
    SetPedigreeBranch(head, 901);
    std::vector<uint32_t> lines;
    // The head's line and its root are left out, since the nicks are expected from other lines.
    // Line d is still unused here and drops out as well. The list runs in ascending line order,
    // which the last check relies on.
    for (uint32_t l = 0; l < 100; ++l)
        if (!IsSireLineUnused(l) && l != c && l != root) lines.push_back(l);
    // The set-up below reaches up to lines[13].
    ASSERT_GE(lines.size(), 14u);
    // Mares of the branch with a G1 win (15 each) out of dams of the candidate lines.
    std::vector<uint32_t> mares;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareRetirement(m) == 0) mares.push_back(m);
    // Two mares for each of twelve lines take 24 of them.
    ASSERT_GE(mares.size(), 40u);
    uint32_t next = 0;
    // Takes the next unused mare, puts her in the head's branch and gives her a new dam of the
    // wanted line. What counts towards a nick is the line of the mare's dam, so her own line is
    // left alone.
    const auto branchMare = [&](uint32_t damLine, uint32_t g1, uint32_t bestWin) {
        const uint32_t m = mares[next++], p = GetBroodmarePedigree(m);
        SetPedigreeBranch(p, 901);
        SetPedigreeDam(p, NewEntry(kPedigreeNone, damLine));
        SetBroodmareG1Wins(m, g1);
        SetBroodmareBestWin(m, bestWin);
    };
    // Collects the nicks of d and checks that each is entered from both sides. EXPECT is used
    // because ASSERT does not compile in a lambda that returns a value.
    const auto nicksOfD = [&] {
        std::set<uint32_t> out;
        for (uint32_t l = 0; l < 100; ++l)
            if (IsSireLineNick(d, l)) {
                EXPECT_TRUE(IsSireLineNick(l, d)) << l;
                out.insert(l);
            }
        return out;
    };
    for (uint32_t l = 0; l < 100; ++l) SetSireLineNick(d, l, 0), SetSireLineNick(l, d, 0);

    // Twelve lines at 30 (two G1 mares each); the first of them already has ten nicks.
    for (uint32_t i = 0; i <= 12; ++i)
        for (uint32_t l = 0; l < 100; ++l) SetSireLineNick(lines[i], l, 0);
    // lines[0] gets nicks with lines[13] down to lines[4]. They are entered from its side only, so
    // the other lines do not come nearer to their own limit of ten.
    for (uint32_t k = 0; k < 10; ++k) SetSireLineNick(lines[0], lines[13 - k], 1);
    for (uint32_t i = 0; i < 12; ++i) branchMare(lines[i], 1, 0), branchMare(lines[i], 1, 0);
    FoundSireLine(h, d);
    std::set<uint32_t> got = nicksOfD();
    // Twelve lines reach 30, the full lines[0] drops out, and eleven remain for ten places. The
    // places go in line order, so lines[1] to lines[10] get in and lines[11] is left over.
    EXPECT_EQ(got.size(), 10u);
    EXPECT_EQ(got.count(lines[0]), 0u);
    for (uint32_t i = 1; i <= 10; ++i) EXPECT_EQ(got.count(lines[i]), 1u) << i;
}

TEST_F(FoundingWorld, NoCounterAtThirtyGivesExactlyThreeDrawnNicks)
{
    const uint32_t h = domestic[0], d = FindFreeSireLine();
    ASSERT_LT(d, 100u);
    const uint32_t head = GetStallionPedigree(h), c = GetPedigreeLine(head), root = GetSireLineRoot(c);
    SetPedigreeBranch(head, 901);
    for (uint32_t l = 0; l < 100; ++l) SetSireLineNick(d, l, 0), SetSireLineNick(l, d, 0);
    // One mare of a G1 win and one of a plain win: 25 for the line, below 30.
    uint32_t line = 0;
    while (IsSireLineUnused(line) || line == c || line == root) ++line;
    uint32_t given = 0;
    for (uint32_t m = 0; m < kBroodmareCount && given < 2; ++m) {
        if (IsBroodmareSlotFree(m) || GetBroodmareRetirement(m) != 0) continue;
        const uint32_t p = GetBroodmarePedigree(m);
        SetPedigreeBranch(p, 901);
        SetPedigreeDam(p, NewEntry(kPedigreeNone, line));
        // The G1 winner brings 15 and the plain winner 10, which makes 25 and stays under the 30 a
        // line needs. That leaves the new line to the drawn nicks.
        SetBroodmareG1Wins(m, given == 0 ? 1 : 0);
        SetBroodmareBestWin(m, 100);
        ++given;
    }
    FoundSireLine(h, d);
    uint32_t nicks = 0;
    for (uint32_t l = 0; l < 100; ++l) {
        EXPECT_EQ(IsSireLineNick(d, l), IsSireLineNick(l, d)) << l;
        if (IsSireLineNick(d, l)) {
            ++nicks;
            // A draw may not give the new line itself, the head's line or its root. The lines
            // drawn vary, so only their number and these exclusions are checked.
            EXPECT_FALSE(l == d || l == c || l == root) << l;
        }
    }
    EXPECT_EQ(nicks, 3u);
}

TEST_F(FoundingWorld, TheFamousHorseIsDrawnFromTheQualifyingStallionsAndMares)
{
    const uint32_t s = domestic[0];
    // Puts the stallion exactly on the limits: 3 sons at stud, reputation 90, fee level 40 and
    // third place, stored as 2, in five seasons. One step down in a single value then has to
    // disqualify him.
    const auto qualify = [s] {
        SetStallionSiresAtStud(s, 3);
        SetStallionReputation(s, 90);
        SetStallionFeeLevel(s, 40);
        ClearStallionRankHistory(s);
        for (uint32_t k = 0; k < 5; ++k) PushStallionRankHistory(s, 2);
    };
    struct Miss {
        const char* what;
        void (*spoil)(uint32_t);
    };
    // Each entry breaks one condition and leaves the others met. A fee level is worth 50, so 39 is
    // 1,950 and the passing 40 is 2,000.
    const Miss misses[] = {
        {"two sons at stud", [](uint32_t x) { SetStallionSiresAtStud(x, 2); }},
        {"reputation 89", [](uint32_t x) { SetStallionReputation(x, 89); }},
        {"a fee of 1,950", [](uint32_t x) { SetStallionFeeLevel(x, 39); }},
        {"fourth once", [](uint32_t x) { SetStallionRankHistory(x, 4, 3); }},
        {"pensioned", [](uint32_t x) { SetStallionStudStatus(x, 1); }},
    };
    for (const Miss& k : misses) {
        SCOPED_TRACE(k.what);
        qualify();
        // qualify does not touch the stud status, so a pensioned stallion has to be put back here,
        // and once more after the loop.
        SetStallionStudStatus(s, 0);
        k.spoil(s);
        EXPECT_FALSE(RecordFamousHorse());
    }
    SetStallionStudStatus(s, 0);
    qualify();

    // A mare that qualifies, and one for each way to miss.
    std::vector<uint32_t> mares;
    for (uint32_t m = 0; m < kBroodmareCount && mares.size() < 5; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareRetirement(m) == 0) mares.push_back(m);
    for (uint32_t i = 0; i < mares.size(); ++i) {
        const uint32_t m = mares[i];
        // Mare 0 meets the limits exactly: class 3, price 300, quality 90 and 5 foals. Mares 1 to
        // 4 each miss one of them by a single step.
        SetBroodmareBestProgenyClass(m, i == 1 ? 2 : 3);
        SetBroodmarePrice(m, i == 2 ? 299 : 300);
        SetBroodmareQuality(m, i == 3 ? 89 : 90);
        SetBroodmareFoalCount(m, i == 4 ? 4 : 5);
    }
    // Drawn again and again on copies of the world: only the two that qualify, both in turn.
    std::set<uint32_t> drawn;
    const uint32_t career = FindFreeCareerId();
    for (uint32_t round = 0; round < 12; ++round) {
        // Undoes the last recording in place: the horses lose their career and the id is freed
        // again. Without this a recorded horse would drop out of later rounds and the comparisons
        // with career would fail.
        SetPedigreeCareer(GetStallionPedigree(s), kCareerNone);
        for (uint32_t m : mares) SetPedigreeCareer(GetBroodmarePedigree(m), kCareerNone);
        SetCareerFree(career, 1);
        ASSERT_TRUE(RecordFamousHorse());
        // The offset of 1000 keeps stallion s apart from a mare with the same slot number in the
        // shared set.
        if (GetPedigreeCareer(GetStallionPedigree(s)) == career) drawn.insert(1000 + s);
        for (uint32_t m : mares)
            if (GetPedigreeCareer(GetBroodmarePedigree(m)) == career) drawn.insert(m);
    }
    EXPECT_EQ(drawn, (std::set<uint32_t>{mares[0], 1000 + s}));
    // A horse already recorded is no candidate again.
    SetPedigreeCareer(GetBroodmarePedigree(mares[0]), career);
    SetPedigreeCareer(GetStallionPedigree(s), career);
    EXPECT_FALSE(RecordFamousHorse());
}

TEST_F(FoundingWorld, BranchesPassDownDepthFirstAndActiveSonsOfNoBranchHeadNewOnes)
{
    // Head p with, in id order: a daughter, an active son s1 (with a daughter of his own), a
    // pensioned son, an active son s2.
    const uint32_t line = GetPedigreeLine(GetStallionPedigree(domestic[0]));
    // The order of creation matters: the sons' new branch numbers are handed out by id, so s1 has
    // to come before s2.
    const uint32_t p = NewEntry(kPedigreeNone, line);
    const uint32_t daughter = NewEntry(p, line);
    const uint32_t s1 = NewEntry(p, line);
    const uint32_t pensionedSon = NewEntry(p, line);
    const uint32_t s2 = NewEntry(p, line);
    const uint32_t granddaughter = NewEntry(s1, line);
    // A son counts as active or pensioned through the stallion slot that points to his entry. The
    // daughters have no slot.
    SetStallionPedigree(domestic[1], s1);
    SetStallionPedigree(domestic[2], s2);
    SetStallionPedigree(domestic[3], pensionedSon);
    SetStallionStudStatus(domestic[3], 1);
    for (uint32_t e : {daughter, s1, pensionedSon, s2, granddaughter}) SetPedigreeBranch(e, 77);

    // Under a head of a branch: everyone takes it.
    SetPedigreeBranch(p, 40);
    // The tables are built once the family and its branches are set, used for the walk down from
    // p, and freed afterwards. The second part changes branches, so it builds them anew.
    BuildBranchTables();
    PropagateBranch(p);
    FreeBranchTables();
    for (uint32_t e : {daughter, s1, pensionedSon, s2, granddaughter}) EXPECT_EQ(GetPedigreeBranch(e), 40u) << e;

    // The head's branch dissolved: the active sons head new branches in id order, the rest none.
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s)) SetPedigreeBranch(GetStallionPedigree(s), 0);
    // With the stallions' branches cleared, number 1 is given to an outsider. The first number
    // free for a new branch is then 2.
    SetPedigreeBranch(GetStallionPedigree(domestic[4]), 1);
    BuildBranchTables();
    ResetBranchFrom(p);
    FreeBranchTables();
    EXPECT_EQ(GetPedigreeBranch(p), 0u);
    EXPECT_EQ(GetPedigreeBranch(daughter), 0u);
    EXPECT_EQ(GetPedigreeBranch(s1), 2u);
    // She takes the 2 of her sire s1, while s2 gets 3. The daughter and the pensioned son directly
    // under p fall back to 0 with him.
    EXPECT_EQ(GetPedigreeBranch(granddaughter), 2u);
    EXPECT_EQ(GetPedigreeBranch(pensionedSon), 0u);
    EXPECT_EQ(GetPedigreeBranch(s2), 3u);
}

}  // namespace
