// The stallions' career remarks: the run's choice, keep and draw rules on fixture stallions with
// a text source of the test's own, the rule ladders as rows of facts, the table's shape, and the
// texts of the built message file on the generated world.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/game_state.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "platform/headless/headless.h"
#include "screens/info/stallion_remark_panel.h"
#include "ui/panel_drawing.h"
#include "framework/random.h"
#include "support/live_checks.h"
#include "ui/message_engine.h"
#include "year_end/career_remarks.h"
#include "year_end/year_change.h"

namespace {

// The texts the run measures: a short one for every rule unless a case says otherwise.
std::map<uint32_t, std::string> g_RemarkTexts;
std::vector<uint32_t> g_RemarkTextAsks;

const char* CareerRemarkTestText(uint32_t rule)
{
    g_RemarkTextAsks.push_back(rule);
    const auto it = g_RemarkTexts.find(rule);
    return it == g_RemarkTexts.end() ? "本馬の評" : it->second.c_str();
}

class CareerRemarks : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(4);  // the year changes here ask the player nothing
        g_RemarkTexts.clear();
        g_RemarkTextAsks.clear();
        SetRemarkTextSource(CareerRemarkTestText);
    }
    void TearDown() override
    {
        SetRemarkTextSource(nullptr);
        NewGame::TearDown();
    }

    // Domestic active stallions of one line with at least two stallions in the region, so that
    // none of them is alone in its line.
    std::vector<uint32_t> Ordinary(uint32_t count)
    {
        RecomputeSireLineStats();
        std::vector<uint32_t> out;
        for (uint32_t s = 0; s < kStallionCount && out.size() < count; ++s)
            if (!IsStallionSlotFree(s) && !IsStallionRetiredFromStud(s) && IsStallionDomestic(s) &&
                GetSireLineStallionCount(0, GetStallionSireLine(s)) >= 3 && GetStallionSire(s) < kPedigreeNone &&
                GetStallionDam(s) < kPedigreeNone)
                out.push_back(s);
        ClearSireLineStats();
        EXPECT_EQ(out.size(), count);
        return out;
    }
    // Only these stand at stud: every other stallion is pensioned (and still counts for its line).
    static void StandOnly(const std::vector<uint32_t>& ids)
    {
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s))
                SetStallionStudStatus(s, std::find(ids.begin(), ids.end(), s) != ids.end() ? 0 : 1);
    }
    // A plain stallion: three years at stud, twenty starts and five wins without a G1, no main
    // win, no ranking, average traits, a mile, turf; its own and its parents' factors 0. It takes
    // rule 514 (no G1 win) unless a case gives it more.
    static void Plain(uint32_t s)
    {
        SetStallionStudYears(s, 3);
        SetStallionLocalStudYears(s, 3);
        SetStallionAge(s, 10);
        SetStallionStarts(s, 20);
        SetStallionWins(s, 5);
        SetStallionG1Wins(s, 0);
        for (uint32_t k = 0; k < 4; ++k) {
            SetStallionBigWin(s, k, 0xFFFF);
            SetStallionNotableOffspringRace(s, k, 0xFFFF);
        }
        SetStallionProgenyG1Wins(s, 0);
        SetStallionProgenyGradedWins(s, 0);
        SetStallionSiresAtStud(s, 0);
        ClearStallionRankHistory(s);
        SetStallionBodySize(s, 1);
        SetStallionRemarkId(s, kNoCareerRemark);
        const uint32_t a = GetStallionAbilityIndex(s);
        SetAbilityCoatColour(a, 0);
        SetAbilityBirthCountry(a, 0);
        SetAbilitySpeed(a, 40);
        SetAbilityDistanceCode(a, 3);  // 1600
        SetAbilitySurfaceAptitude(a, 0);
        SetAbilityTemperament(a, 2);
        SetAbilityTemperament2(a, 1);
        SetAbilityGrowthType(a, 1);
        SetAbilityGrowthTrait(a, 1);
        SetAbilityHealth(a, 1);
        SetAbilityHealth2(a, 1);
        SetAbilityGuts(a, 1);
        SetAbilityGuts2(a, 1);
        SetAbilityFlexibility2(a, 1);
        SetAbilitySpreadCode(a, 0);
        SetAbilityHeritableFlag(a, 1);
        for (const uint32_t p : {GetStallionPedigree(s), GetStallionSire(s), GetStallionDam(s)}) {
            SetPedigreeShortDistFactor(p, 0);
            SetPedigreeLongDistFactor(p, 0);
            SetPedigreeFlexibilityFactor(p, 0);
        }
    }
    static void NewStallion(uint32_t s)
    {
        SetStallionStudYears(s, 0);
        SetStallionLocalStudYears(s, 0);
    }
    static void Record(uint32_t s, uint32_t starts, uint32_t wins, uint32_t g1)
    {
        SetStallionStarts(s, starts);
        SetStallionWins(s, wins);
        SetStallionG1Wins(s, g1);
    }
    static void Ranks(uint32_t s, std::initializer_list<uint32_t> ranks)
    {
        uint32_t k = 0;
        for (const uint32_t r : ranks) SetStallionRankHistory(s, k++, r);
    }
};

TEST_F(CareerRemarks, TheTableHasOneRowPerRuleInRunsOfGroupsAndTwoComplementaryGenericGroups)
{
    uint32_t disabled = 0;
    for (uint32_t i = 0; i < kCareerRemarkRules; ++i) {
        SCOPED_TRACE(i);
        const uint32_t g = g_CareerRemarkGroups[i];
        EXPECT_LE(g, i);
        EXPECT_EQ(g_CareerRemarkGroups[g], g);  // the group is the first rule of its run
        if (i > 0) {
            EXPECT_GE(g, g_CareerRemarkGroups[i - 1]);
        }
        if (g != i) {
            EXPECT_EQ(g_CareerRemarkGroups[i - 1], g);
        }
        disabled += !IsRemarkRuleEnabled(i);
    }
    EXPECT_EQ(disabled, 74u);
    EXPECT_EQ(g_CareerRemarkGroups[569], 562);
    EXPECT_EQ(g_CareerRemarkGroups[572], 570);
    EXPECT_EQ(g_CareerRemarkGroups[281], 280);
    EXPECT_EQ(g_CareerRemarkGroups[52], 52);
    EXPECT_EQ(g_CareerRemarkGroups[107], 105);
    EXPECT_EQ(IsGenericRemarkRule(561), 0u);
    EXPECT_EQ(IsGenericRemarkRule(562), 1u);
    EXPECT_EQ(IsGenericRemarkRule(572), 1u);
    EXPECT_EQ(IsGenericRemarkRule(573), 0u);

    // Every stallion meets exactly one generic group, whatever its first main win.
    const uint16_t wins[] = {0, 751, 1307, 1311, 2384, 2385, 3000, 0xFFFF};
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        g_RemarkStallion = s;
        SetStallionBigWin(s, 0, wins[s % std::size(wins)]);
        EXPECT_EQ(EvaluateRemarkRule(562) + EvaluateRemarkRule(570), 1u) << "stallion " << s;
        EXPECT_EQ(EvaluateRemarkRule(562), GetStallionBigWin(s, 0) < 2385 ? 1u : 0u);
    }
}

TEST_F(CareerRemarks, TheFitTestMeasuresTheFirstTwoLinesByteByByte)
{
    const std::string a45(45, 'a'), a46(46, 'a');
    const std::string lead = "\x83\x0A";  // a double-byte character whose second byte is a line feed
    const struct {
        std::string text;
        bool fits;
    } cases[] = {
        {"", true},
        {a45, true},
        {a46, false},
        {a45 + "\n" + a45, true},
        {a45 + "\n" + a46, false},
        {"x\n" + a45 + "\n" + a46 + a46, true},  // the third line is not measured
        {std::string(44, 'a') + lead + "\n" + a45, false},  // 46: the 0x0A ends no line
        {std::string(43, 'a') + lead + "\n" + a45, true},
        {std::string(22, 'a') + lead + std::string(21, 'a') + "\n" + "b", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RemarkTextFits(c.text.c_str()), c.fits);
    }
    EXPECT_EQ(CareerRemarkMessage(0), 40000u);
    EXPECT_EQ(CareerRemarkMessage(574), 40574u);
    EXPECT_EQ(CareerRemarkMessage(575), 41000u);
    EXPECT_EQ(CareerRemarkMessage(730), 41155u);
    EXPECT_EQ(CareerRemarkMessage(731), 0u);
    EXPECT_EQ(CareerRemarkMessage(kNoCareerRemark), 0u);
}

// Facts on one plain stallion, and the rule it is given.
TEST_F(CareerRemarks, TheLaddersGiveTheRuleOfTheFacts)
{
    const std::vector<uint32_t> two = Ordinary(2);
    // S is the stallion; p stands abroad, out of the run, and becomes S's sire where a case
    // gives it S's sire's pedigree entry.
    const uint32_t s = two[0], p = two[1];
    const uint32_t ownEntry = GetStallionPedigree(p);
    const struct {
        const char* name;
        std::function<void()> facts;
        uint32_t rule;
    } cases[] = {
        {"plain", [] {}, 514},
        {"grey new with 12 G1", [&] { NewStallion(s); Record(s, 20, 15, 12); SetAbilityCoatColour(GetStallionAbilityIndex(s), 7); }, 9},
        {"white new unbeaten in 10 with 5 G1", [&] { NewStallion(s); Record(s, 10, 10, 5); SetAbilityCoatColour(GetStallionAbilityIndex(s), 9); }, 2},
        {"black new unbeaten in 10 with 5 G1", [&] { NewStallion(s); Record(s, 10, 10, 5); SetAbilityCoatColour(GetStallionAbilityIndex(s), 5); }, 3},
        {"new unbeaten in 30 with 10 G1", [&] { NewStallion(s); Record(s, 30, 30, 10); }, 0},
        {"new with 10 G1 whose first main win is race 52", [&] { NewStallion(s); Record(s, 20, 15, 10); SetStallionBigWin(s, 0, 52); }, 11},
        {"an import is never new", [&] { SetStallionLocalStudYears(s, 0); Record(s, 30, 30, 10); SetStallionProgenyG1Wins(s, 1); }, 44},
        {"no ranking, 10 stud years, 5 here", [&] { SetStallionStudYears(s, 10); SetStallionLocalStudYears(s, 5); }, 190},
        {"a tied leader counts as leading", [&] { SetStallionStudYears(s, 10); Ranks(s, {0, 3, 3, 3, 3}); }, 151},
        {"a new leader after three years", [&] { Ranks(s, {0, 3, 3, 3, 3}); }, 129},
        {"140 offspring G1 born abroad", [&] {
             SetStallionLocalStudYears(s, 6); SetStallionStudYears(s, 8); SetStallionAge(s, 22);
             Ranks(s, {0, 0, 0, 0, 0}); SetStallionProgenyG1Wins(s, 140);
             SetAbilityBirthCountry(GetStallionAbilityIndex(s), 1); }, 53},
        {"140 offspring G1 born here", [&] {
             SetStallionLocalStudYears(s, 6); SetStallionStudYears(s, 8); SetStallionAge(s, 22);
             Ranks(s, {0, 0, 0, 0, 0}); SetStallionProgenyG1Wins(s, 140); }, 50},
        {"speed 85 at 1200", [&] { SetAbilitySpeed(GetStallionAbilityIndex(s), 85); SetAbilityDistanceCode(GetStallionAbilityIndex(s), 1); }, 195},
        {"grey, speed 72 at 1000", [&] {
             const uint32_t a = GetStallionAbilityIndex(s);
             SetAbilitySpeed(a, 72); SetAbilityDistanceCode(a, 0); SetAbilityCoatColour(a, 6); }, 256},
        {"5 G1, 40 starts, 18 wins", [&] { Record(s, 40, 18, 5); }, 304},
        {"5 G1, 40 starts, 20 wins", [&] { Record(s, 40, 20, 5); }, 304},
        {"5 G1, 40 starts, 21 wins", [&] { Record(s, 40, 21, 5); }, 339},  // 525: the mile's rule
        {"speed 59 at a mile", [&] { SetAbilitySpeed(GetStallionAbilityIndex(s), 59); }, 514},
        {"speed 60 at a mile on dirt", [&] {
             SetAbilitySpeed(GetStallionAbilityIndex(s), 60); SetAbilitySurfaceAptitude(GetStallionAbilityIndex(s), 2); }, 364},
        {"a sire abroad with 6 sons", [&] { NewStallion(s); SetStallionPedigree(p, GetStallionSire(s)); SetStallionSiresAtStud(p, 6); }, 41},
        {"a long stayer at 2800", [&] { SetStallionG1Wins(s, 1); SetAbilityDistanceCode(GetStallionAbilityIndex(s), 9); }, 542},
        {"a pensioned sire is none", [&] {
             NewStallion(s); SetStallionPedigree(p, GetStallionSire(s)); SetStallionSiresAtStud(p, 6); SetStallionStudStatus(p, 1); }, 514},
        {"notable sire, no G1", [&] { SetStallionPedigree(p, GetStallionSire(s)); SetStallionG1Wins(p, 5); SetStallionSiresAtStud(p, 0); }, 248},
        {"a sire with 4 G1 and 5 sons is not notable", [&] {
             SetStallionPedigree(p, GetStallionSire(s)); SetStallionG1Wins(p, 4); SetStallionSiresAtStud(p, 5); }, 514},
    };
    SetStallionFarm(p, 42);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetStallionPedigree(p, ownEntry);
        Plain(s);
        Plain(p);
        StandOnly({s, p});
        c.facts();
        ChooseCareerRemarks();
        EXPECT_EQ(GetStallionRemarkId(s), c.rule);
        EXPECT_EQ(LastCareerRemarkRun().noCandidate, 0u);
    }
}

TEST_F(CareerRemarks, StallionsMeetingOneTestTakeTheRulesOfItsGroupInIdOrder)
{
    const std::vector<uint32_t> four = Ordinary(4);
    for (const uint32_t s : four) {
        Plain(s);
        NewStallion(s);
        Record(s, 20, 10, 7);
    }
    StandOnly(four);
    ChooseCareerRemarks();
    // Two take the group of 17, the third falls to rule 34 (five G1 wins), the fourth to 35.
    EXPECT_EQ(GetStallionRemarkId(four[0]), 17u);
    EXPECT_EQ(GetStallionRemarkId(four[1]), 18u);
    EXPECT_EQ(GetStallionRemarkId(four[2]), 34u);
    EXPECT_EQ(GetStallionRemarkId(four[3]), 35u);

    // Unbeaten in 30 with 10 G1: the first takes rule 0, the second, as rule 0 has gone, rule 1.
    for (const uint32_t s : four) Plain(s);
    for (const uint32_t s : {four[0], four[1]}) {
        NewStallion(s);
        Record(s, 30, 30, 10);
    }
    ChooseCareerRemarks();
    EXPECT_EQ(GetStallionRemarkId(four[0]), 0u);
    EXPECT_EQ(GetStallionRemarkId(four[1]), 1u);

    // The grid: three cells' texts for three stallions, the fourth past the grid.
    for (const uint32_t s : four) {
        Plain(s);
        SetAbilitySpeed(GetStallionAbilityIndex(s), 62);
        SetAbilityDistanceCode(GetStallionAbilityIndex(s), 5);  // 2000: middle
        SetAbilitySurfaceAptitude(GetStallionAbilityIndex(s), 1);
    }
    ChooseCareerRemarks();
    EXPECT_EQ(GetStallionRemarkId(four[0]), 376u);
    EXPECT_EQ(GetStallionRemarkId(four[1]), 377u);
    EXPECT_EQ(GetStallionRemarkId(four[2]), 378u);
    EXPECT_EQ(GetStallionRemarkId(four[3]), 514u);
}

TEST_F(CareerRemarks, AKeptRemarkAFixedOneAndAFreshChoice)
{
    const std::vector<uint32_t> three = Ordinary(3);
    for (const uint32_t s : three) Plain(s);
    StandOnly(three);
    // A fixed remark is kept and its turn marks nothing: the next plain stallion takes rule 514.
    SetStallionRemarkId(three[0], 600);
    SetStallionRemarkId(three[1], 731);  // out of the table: a fresh choice
    ChooseCareerRemarks();
    EXPECT_EQ(GetStallionRemarkId(three[0]), 600u);
    EXPECT_EQ(GetStallionRemarkId(three[1]), 514u);
    EXPECT_EQ(GetStallionRemarkId(three[2]), 536u);  // 514 has gone: its mile
    EXPECT_EQ(LastCareerRemarkRun().stallions, 3u);

    // A remark of the group its first candidate heads is kept, even another rule of the group;
    // a stallion without one takes the group's first free rule, which the keeps did not mark.
    for (const uint32_t s : three) {
        Plain(s);
        SetAbilityFlexibility2(GetStallionAbilityIndex(s), 3);
        SetAbilityGuts(GetStallionAbilityIndex(s), 2);
        SetAbilityDistanceCode(GetStallionAbilityIndex(s), 6);  // 2200: past rule 499
        SetStallionG1Wins(s, 1);                                // and 514
    }
    SetStallionRemarkId(three[0], 518);
    SetStallionRemarkId(three[1], 516);
    UseTestDraws(nullptr, 0);
    ChooseCareerRemarks();
    EXPECT_TRUE(EndTestDraws());  // one candidate each: nothing drawn
    EXPECT_EQ(GetStallionRemarkId(three[0]), 518u);
    EXPECT_EQ(GetStallionRemarkId(three[1]), 516u);
    EXPECT_EQ(GetStallionRemarkId(three[2]), 515u);

    // The group's first rule gone to a lower id: the second rule is given afresh (here the same).
    SetStallionRemarkId(three[0], kNoCareerRemark);
    SetStallionRemarkId(three[1], 516);
    SetStallionRemarkId(three[2], 519);
    ChooseCareerRemarks();
    EXPECT_EQ(GetStallionRemarkId(three[0]), 515u);
    EXPECT_EQ(GetStallionRemarkId(three[1]), 516u);
    EXPECT_EQ(GetStallionRemarkId(three[2]), 518u);  // 517 wants a main win
}

TEST_F(CareerRemarks, RulesOfOneTestInTwoGroupsAreNotKeptAcross)
{
    const std::vector<uint32_t> two = Ordinary(2);
    for (const uint32_t s : two) {
        Plain(s);
        SetStallionLocalStudYears(s, 6);
        SetStallionStudYears(s, 8);
        SetStallionAge(s, 23);
        Ranks(s, {0, 0, 0, 0, 0});
        SetStallionProgenyG1Wins(s, 120);
    }
    StandOnly(two);
    ChooseCareerRemarks();
    EXPECT_EQ(GetStallionRemarkId(two[0]), 51u);
    EXPECT_EQ(GetStallionRemarkId(two[1]), 52u);
    // The second alone: its first candidate is 51, whose group is not that of 52.
    SetStallionStudStatus(two[0], 1);
    ChooseCareerRemarks();
    EXPECT_EQ(GetStallionRemarkId(two[1]), 51u);
}

TEST_F(CareerRemarks, GenericRemarksAreDrawnKeptAndDrawnAgain)
{
    // At 2200 without a G1 win the first takes 514 and the second 539 (its distance); the third
    // has no specific rule left.
    const std::vector<uint32_t> three = Ordinary(3);
    for (const uint32_t s : three) {
        Plain(s);
        SetAbilityDistanceCode(GetStallionAbilityIndex(s), 6);
    }
    StandOnly(three);
    const uint32_t g = three[2];
    SetStallionBigWin(g, 0, 600);  // a graded win that was not a G1
    const uint16_t five[] = {5};
    UseTestDraws(five, 1);
    ChooseCareerRemarks();
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetStallionRemarkId(three[0]), 514u);
    EXPECT_EQ(GetStallionRemarkId(three[1]), 539u);
    EXPECT_EQ(GetStallionRemarkId(g), 567u);

    // Rule 562 still its first candidate: kept without a draw.
    UseTestDraws(nullptr, 0);
    ChooseCareerRemarks();
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetStallionRemarkId(g), 567u);

    // Rule 562's text too long for it now: drawn afresh among 563..569.
    g_RemarkTexts[562] = std::string(46, 'a');
    const uint16_t zero[] = {0};
    UseTestDraws(zero, 1);
    ChooseCareerRemarks();
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetStallionRemarkId(g), 563u);

    // Without a main win: one of 570..572, in rule order.
    SetStallionBigWin(g, 0, 0xFFFF);
    const uint16_t two[] = {2};
    UseTestDraws(two, 1);
    ChooseCareerRemarks();
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetStallionRemarkId(g), 572u);
    EXPECT_EQ(LastCareerRemarkRun().noCandidate, 0u);
}

TEST_F(CareerRemarks, WithNoTextThatFitsAStallionKeepsAValidRemarkAndIsCounted)
{
    const std::vector<uint32_t> two = Ordinary(2);
    for (const uint32_t s : two) Plain(s);
    StandOnly(two);
    for (uint32_t r = 0; r < kCareerRemarkRules; ++r) g_RemarkTexts[r] = std::string(50, 'a');
    SetStallionRemarkId(two[0], 222);
    SetStallionBigWin(two[1], 0, 600);
    ChooseCareerRemarks();
    EXPECT_EQ(GetStallionRemarkId(two[0]), 222u);
    EXPECT_EQ(GetStallionRemarkId(two[1]), 562u);
    EXPECT_EQ(LastCareerRemarkRun().noCandidate, 2u);
}

// The built texts: every reachable remark exists and fits with the longest names the checker
// assumes, and for every stallion of the generated world that meets its rule.
TEST_F(CareerRemarks, EveryReachableRemarkHasATextThatFitsForTheWorldsStallions)
{
    SetRemarkTextSource(nullptr);
    RecomputeSireLineStats();
    uint32_t checked = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s) || !IsStallionDomestic(s)) continue;
        g_RemarkStallion = s;
        for (uint32_t r = 0; r < kCareerRemarkRules; ++r) {
            if (!IsRemarkRuleEnabled(r)) continue;
            g_MessageEngine.SetStallionSubject(s, 0);
            const char* text = g_MessageEngine.GetMessageText(CareerRemarkMessage(r));
            ASSERT_NE(text, nullptr);
            EXPECT_NE(*text, 0) << "remark " << r << " has no text";
            EXPECT_EQ(std::count(text, text + std::strlen(text), '\n'), 1) << "remark " << r;
            EXPECT_TRUE(RemarkFits(r)) << "remark " << r << " for stallion " << s << ": " << text;
            ++checked;
        }
        if (checked > 499 * 40) break;  // forty stallions are plenty
    }
    ClearSireLineStats();
    EXPECT_GT(checked, 0u);
    for (uint32_t r = 0; r < kCareerRemarkRules; ++r)
        if (!IsRemarkRuleEnabled(r)) {
            EXPECT_EQ(*g_MessageEngine.GetMessageText(CareerRemarkMessage(r)), 0) << r;
        }
}

TEST_F(CareerRemarks, TheYearChangeGivesEveryDomesticStallionARemarkTheSameForTheSameWorld)
{
    SetRemarkTextSource(nullptr);
    RunYearChange();
    EXPECT_TRUE(RunWorldCheck("career remarks").empty());
    // Afresh twice from the same state: the same remarks.
    const uint32_t state = random_state::state;
    auto afresh = [] {
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s)) SetStallionRemarkId(s, kNoCareerRemark);
        ChooseCareerRemarks();
        std::vector<uint16_t> remarks;
        for (uint32_t s = 0; s < kStallionCount; ++s) remarks.push_back(uint16_t(GetStallionRemarkId(s)));
        return remarks;
    };
    const std::vector<uint16_t> first = afresh();
    random_state::state = state;
    EXPECT_EQ(afresh(), first);

    // The check fails on its faults: a stallion without a remark, a specific rule given twice.
    uint32_t a = 0, b = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && !IsStallionRetiredFromStud(s) && IsStallionDomestic(s)) (a ? b : a) = s;
    ASSERT_LT(a, b);
    const uint32_t kept = GetStallionRemarkId(a);
    SetStallionRemarkId(a, kNoCareerRemark);
    EXPECT_FALSE(RunWorldCheck("career remarks").empty());
    SetStallionRemarkId(a, 3);
    SetStallionRemarkId(b, 3);
    EXPECT_FALSE(RunWorldCheck("career remarks").empty());
    SetStallionRemarkId(a, kept);
}

// Thirty stallions of the world after a year change, each with its remark panel and what it is
// under it, as PNG frames for a person to read: each remark must be true of its stallion.
TEST_F(CareerRemarks, TheRemarkPanelShowsTheRemarkOnItsPlaqueForDomesticStallionsOnly)
{
    SetRemarkTextSource(nullptr);
    RunYearChange();
    const std::filesystem::path dir = std::filesystem::path(FURLONGA_TEST_OUTPUT_DIR) / "year_end";
    std::filesystem::create_directories(dir);
    constexpr uint16_t kBack = 0x0842;
    constexpr int32_t kX = 208, kY = 200;
    ShowBackdropWindow();
    uint32_t shown = 0, abroad = kStallionNone;
    for (uint32_t s = 0; s < kStallionCount && shown < 30; ++s) {
        if (IsStallionSlotFree(s) || IsStallionRetiredFromStud(s)) continue;
        if (!IsStallionDomestic(s)) {
            abroad = s;
            continue;
        }
        g_Screen.BeginEndUpdate(0);
        g_BackdropWindow.FillRect(0, 0, 800, 600, 0, 0, kBack);
        ASSERT_TRUE(DrawStallionRemarkPanel(&g_BackdropWindow, kX, kY, s));
        char facts[3][200];
        std::snprintf(facts[0], sizeof facts[0], "%s  remark %u  stud %u/%u  age %u", GetStallionName(s),
                      GetStallionRemarkId(s), GetStallionStudYears(s), GetStallionLocalStudYears(s), GetStallionAge(s));
        std::snprintf(facts[1], sizeof facts[1], "starts %u wins %u G1 %u  main %u  offspring G1 %u  sons %u",
                      GetStallionStarts(s), GetStallionWins(s), GetStallionG1Wins(s), GetStallionBigWin(s, 0),
                      GetStallionProgenyG1Wins(s), GetStallionSiresAtStud(s));
        std::snprintf(facts[2], sizeof facts[2], "speed %u  %um  surface %u  coat %u  ranks %u %u %u %u %u",
                      GetStallionSpeed(s), GetStallionBestDistance(s), GetStallionSurfaceAptitude(s),
                      GetStallionCoatColour(s), GetStallionRankHistory(s, 0), GetStallionRankHistory(s, 1),
                      GetStallionRankHistory(s, 2), GetStallionRankHistory(s, 3), GetStallionRankHistory(s, 4));
        for (int32_t k = 0; k < 3; ++k) DrawOutlinedShadowText(&g_BackdropWindow, 40, 320 + 24 * k, facts[k], 0x7FFF, 0x0421);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
        g_Screen.BeginEndUpdate(1);
        EXPECT_TRUE(plat::headless::WriteFrontBufferPng((dir / ("remark_" + std::to_string(shown) + ".png")).string()));
        // The plaque is drawn where the panel stands, and white text lies on it.
        uint32_t plaque = 0, text = 0;
        for (int32_t y = kY; y < kY + kStallionRemarkPanelHeight; ++y)
            for (int32_t x = kX; x < kX + kStallionRemarkPanelWidth; ++x) {
                const uint16_t c = *g_Screen.back.At(x, y);
                plaque += c != kBack;
                text += c == 0x7FFF;
            }
        EXPECT_GT(plaque, uint32_t(kStallionRemarkPanelWidth * kStallionRemarkPanelHeight * 9 / 10)) << s;
        EXPECT_GT(text, 100u) << "stallion " << s << " remark " << GetStallionRemarkId(s);
        ++shown;
    }
    EXPECT_EQ(shown, 30u);
    // Abroad: no panel at all.
    if (abroad < kStallionNone) {
        EXPECT_FALSE(DrawStallionRemarkPanel(&g_BackdropWindow, kX, kY, abroad));
    }
}

}  // namespace
