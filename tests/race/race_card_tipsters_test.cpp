// The race card's tipsters on hand-built fields: the pick counts and lists (with the draws
// given), the counts of marks, the short verdicts, the paper's pairs, the race outlook's
// decisions and rules, the article's sentences by rule, and the vertical printer's layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "engine_fixture.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_week/race_outlook.h"
#include "race_week/tipster_picks.h"

namespace {

constexpr uint32_t kTipsterFirstHorse = 200;
constexpr uint32_t kHandicapRace = 330;

class RaceCardTipsters : public EngineTest {
protected:
    void AddRaces() override
    {
        EngineTest::AddRaces();
        AddTodayRace(kHandicapRace, kRaceKindKanto, 3, 6);
        calendar.races.Set(kHandicapRace, kRaceWeightRule, 2);
    }
    // A field of n: runner i is horse 200 + i, ability scores falling with the index (runner
    // 0 the best), predicted in runner order, every runner a stalker, 56 kg.
    static void Field(uint32_t n)
    {
        RunnerFieldData& d = RunnerField::data;
        d = RunnerFieldData{};
        g_GameRunnerField.SetRunnerCount(n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t h = kTipsterFirstHorse + i;
            MakeHorse(h, 4);
            SetRaceHorseTrainer(h, 150);
            g_GameRunnerField.HorseIds[i] = uint16_t(h);
            d.AbilityScores[i] = uint16_t(300 - 10 * i);
            d.PredictedOrder[i] = uint8_t(i);
            d.PopularityRanks[i] = uint8_t(i);
            d.DefaultStyles[i] = 1;
            d.CarriedWeights[i] = 56;
            d.Brackets[i] = uint8_t(i);
            d.EffectiveSpeeds[i] = 50;
            RunnerField::Card(i).Speed = 50;
            RunnerField::Card(i).Stamina = 50;
        }
        RaceDescriptor::conditions.RaceIndex = 0xFFFF;
    }
    // Lists of runner indices, the rest empty.
    static TipsterPicks Picks(std::initializer_list<std::vector<uint8_t>> lists)
    {
        TipsterPicks p;
        std::memset(&p, kNoPick, sizeof p);
        uint32_t t = 0;
        for (const std::vector<uint8_t>& l : lists) {
            for (uint32_t k = 0; k < l.size() && k < kPickPositions; ++k) p.Lists[t][k] = l[k];
            ++t;
        }
        return p;
    }
    static std::vector<uint8_t> List(const TipsterPicks& p, uint32_t t)
    {
        std::vector<uint8_t> v;
        for (uint32_t k = 0; k < kPickPositions && p.Lists[t][k] != kNoPick; ++k) v.push_back(p.Lists[t][k]);
        return v;
    }
};

TEST_F(RaceCardTipsters, PickCountsFollowTheFieldSize)
{
    const uint32_t a[] = {3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6};
    const uint32_t b[] = {2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4};
    for (uint32_t n = 5; n <= 18; ++n) {
        EXPECT_EQ(GetPickCountA(n), a[n - 5]) << n;
        EXPECT_EQ(GetPickCountB(n), b[n - 5]) << n;
    }
}

// Six runners: three picks a tipster, two in list 2, which holds the best and the third-best by
// development times speed; ties keep the lower index; list 4 is the best three by ability in the
// order of their trip; list 3 and the pairs take the draws given, the pairs lower index first.
TEST_F(RaceCardTipsters, TheListsTheirSwapTheirTiesAndTheDraws)
{
    Field(6);
    RunnerFieldData& d = RunnerField::data;
    // List 1 ties runners 2 and 4 at the top; list 2's key: 5 best, then 3, then 0.
    const uint8_t conditions[6] = {80, 70, 90, 60, 90, 70};
    const uint8_t development[6] = {70, 10, 20, 80, 30, 90};
    for (uint32_t i = 0; i < 6; ++i) {
        RunnerField::Card(i).Condition = conditions[i];
        RunnerField::Card(i).Experience = 0;
        RunnerField::Card(i).Development = development[i];
        RunnerField::Card(i).Flexibility2 = 0;
        RunnerField::Card(i).Guts = 0;
    }
    // The paper's three best by ability (0, 1, 2) by the trip: runner 2 first, 0 and 1 tie.
    SetAbilityDistanceCode((kTipsterFirstHorse + 2) % 1000, 5);
    RunnerField::Card(0).Guts = 1;
    SetAbilityDistanceCode((kTipsterFirstHorse + 1) % 1000, 1);
    // Runner 3 would top the trip's key, but it is not among the best three.
    SetAbilityDistanceCode((kTipsterFirstHorse + 3) % 1000, 9);

    // List 3: six draws below 50; the pairs: six draws below 100 and the shuffle's twenty.
    const uint16_t draws[] = {5, 40, 40, 10, 0, 20,            // list 3
                              10, 90, 50, 70, 5, 60,           // pairs' key: order 1 3 5 2 0 4
                              0, 9, 1, 8, 2, 7, 3, 6, 4, 5,    // the shuffle: 0<->9, 1<->8, ...
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    UseTestDraws(draws, sizeof draws / sizeof draws[0]);
    TipsterPicks p;
    BuildTipsterPicks(p, 1);
    EXPECT_TRUE(EndTestDraws());

    EXPECT_EQ(List(p, 0), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(List(p, 1), (std::vector<uint8_t>{2, 4, 0}));
    EXPECT_EQ(List(p, 2), (std::vector<uint8_t>{5, 0}));  // 5, 3, 0 with 3 and 0 exchanged
    EXPECT_EQ(List(p, 3), (std::vector<uint8_t>{1, 2, 5}));
    EXPECT_EQ(List(p, 4), (std::vector<uint8_t>{2, 0, 1}));
    // The first five by the pairs' key: 1 3 5 2 0. Shuffled indices 9 8 7 6 5 4: the pairs
    // (4th,5th) (3rd,5th) (3rd,4th) (2nd,5th) (2nd,4th) (2nd,3rd).
    const uint32_t expected[6][2] = {{0, 2}, {0, 5}, {2, 5}, {0, 3}, {2, 3}, {3, 5}};
    for (uint32_t k = 0; k < 6; ++k) {
        uint32_t a = 0, b = 0;
        GetComputerPair(p, k, &a, &b);
        EXPECT_EQ(a, expected[k][0]) << k;
        EXPECT_EQ(b, expected[k][1]) << k;
    }
    // The remaining positions are empty; a race that is not graded has no pairs.
    EXPECT_EQ(GetPickedRunner(p, 0, 3), kNoPick);
    EXPECT_EQ(GetPickPosition(p, 2, 3), kPickAbsent);
    d.EffectiveSpeeds[0] = 1;  // RandomBelow(1) draws nothing
    const uint16_t fewer[] = {1, 1, 1, 1, 1};
    UseTestDraws(fewer, 5);
    BuildTipsterPicks(p, 0);
    EXPECT_TRUE(EndTestDraws());
    uint32_t a = 0, b = 0;
    GetComputerPair(p, 0, &a, &b);
    EXPECT_EQ(a, kNoPick);
}

TEST_F(RaceCardTipsters, CountPicksAtCountsTheListsAtThePosition)
{
    Field(8);
    const TipsterPicks p = Picks({{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {0, 3}, {2, 0, 1, 4}});
    EXPECT_EQ(CountPicksAt(p, 0, 0), 3u);
    EXPECT_EQ(CountPicksAt(p, 0, 1), 2u);
    EXPECT_EQ(CountPicksAt(p, 2, 2), 2u);
    EXPECT_EQ(CountPicksAt(p, 4, 3), 1u);
    EXPECT_EQ(CountPicksAt(p, 5, 0), 0u);
    EXPECT_EQ(CountPicksAt(p, 0, 6), 0u);
}

// The words of the three best by ability by the counts of their marks; the others' from four
// lists in runner order, each list's last word repeating.
TEST_F(RaceCardTipsters, VerdictWords)
{
    struct Case {
        uint32_t rank;
        uint32_t c0, c1, c2;
        const char* word;
    };
    const Case cases[] = {
        {0, 5, 0, 0, "敵なし"}, {0, 4, 1, 0, "独壇場"}, {0, 4, 0, 0, "中心"},   {0, 3, 2, 0, "不動"},
        {0, 3, 1, 0, "上位"},   {0, 2, 2, 0, "安定"},   {0, 2, 1, 0, "有力"},   {0, 1, 3, 0, "有力"},
        {0, 0, 0, 0, "有力"},   {1, 3, 0, 0, "互角"},   {1, 2, 1, 0, "一発有"}, {1, 2, 2, 0, "差なし"},
        {1, 1, 2, 0, "逆転も"}, {1, 1, 1, 0, "叶うか"}, {1, 0, 3, 0, "一矢報"}, {1, 0, 4, 0, "二番手"},
        {1, 0, 5, 0, "二番手"}, {2, 2, 0, 0, "脅威"},   {2, 1, 0, 0, "要注意"}, {2, 1, 2, 0, "手強い"},
        {2, 0, 1, 0, "悔れず"}, {2, 0, 0, 2, "連下か"}, {2, 0, 0, 3, "来るか"}, {2, 0, 0, 4, "単穴"},
    };
    Field(8);
    for (const Case& c : cases) {
        // The runner of the rank gets c0 top, c1 second and c2 third picks.
        const uint8_t r = uint8_t(c.rank);
        TipsterPicks p = Picks({{}, {}, {}, {}, {}});
        uint32_t t = 0;
        for (uint32_t k = 0; k < c.c0; ++k) p.Lists[t++][0] = r;
        for (uint32_t k = 0; k < c.c1; ++k) p.Lists[t++][1] = r;
        for (uint32_t k = 0; k < c.c2; ++k) p.Lists[t++][2] = r;
        const char* words[18];
        GetVerdictWords(p, words);
        EXPECT_STREQ(words[r], c.word) << c.rank << " " << c.c0 << c.c1 << c.c2;
    }
    // Runners rated fourth or lower, by their marks: each list in turn.
    Field(12);
    const TipsterPicks p = Picks({{3, 4, 5, 6, 7}, {8, 9, 3}, {}, {}, {}});
    const char* words[18];
    GetVerdictWords(p, words);
    EXPECT_STREQ(words[3], "買い");    // a top pick
    EXPECT_STREQ(words[4], "惑星");    // a second pick
    EXPECT_STREQ(words[5], "怖い");    // a third pick
    EXPECT_STREQ(words[6], "連下");    // position 3
    EXPECT_STREQ(words[7], "ヒモで");  // position 4
    EXPECT_STREQ(words[8], "駆けろ");
    EXPECT_STREQ(words[9], "実力有");
    EXPECT_STREQ(words[10], "無理だ");  // no mark
    EXPECT_STREQ(words[11], "敵強し");
}

TEST_F(RaceCardTipsters, EighteenUnmarkedRunnersTakeTheLastListInOrder)
{
    Field(18);
    const char* words[18];
    GetVerdictWords(Picks({}), words);
    const char* expected[] = {"無理だ", "敵強し", "見送り", "厳しい", "うーん", "今二つ", "ダメだ",
                              "お疲れ", "わろし", "果して", "来ない", "・・・", "分悪い", "足らず", "足らず"};
    EXPECT_STREQ(words[0], "有力");
    EXPECT_STREQ(words[1], "叶うか");
    EXPECT_STREQ(words[2], "連下か");
    for (uint32_t i = 3; i < 18; ++i) EXPECT_STREQ(words[i], expected[i - 3]) << i;
    // A second drawing hands the words out from the start again.
    GetVerdictWords(Picks({}), words);
    EXPECT_STREQ(words[3], "無理だ");
}

// The paper's pairs from list 4: (0,1) (0,2) (0,3) (1,2) (1,3) as far as count A reaches, the
// bracket pairs of the first two (count A below 4) or four, without repeats.
TEST_F(RaceCardTipsters, ThePapersPairs)
{
    struct Case {
        uint32_t n;
        std::vector<uint8_t> list;
        std::vector<uint8_t> brackets;  // of the runners, when not their own
        std::vector<PaperPair> runners, bracketPairs;
    };
    const Case cases[] = {
        // Five runners, count A 3: the third pair's position 3 is empty; two bracket pairs.
        {5, {2, 0, 4}, {}, {{1, 3}, {3, 5}}, {{1, 3}, {3, 5}}},
        // Eight runners (count A 4), each its own bracket: four bracket pairs.
        {8, {7, 1, 2, 3}, {}, {{2, 8}, {3, 8}, {4, 8}, {2, 3}}, {{2, 8}, {3, 8}, {4, 8}, {2, 3}}},
        // Eighteen: five runner pairs; runners 16, 17 and 18 share bracket 8, so the repeated
        // bracket pair (8, 8) stands once.
        {18, {16, 17, 15, 0, 1, 2}, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7},
         {{17, 18}, {16, 17}, {1, 17}, {16, 18}, {1, 18}}, {{8, 8}, {1, 8}}},
    };
    for (const Case& c : cases) {
        Field(c.n);
        for (uint32_t i = 0; i < c.brackets.size(); ++i) RunnerField::data.Brackets[i] = c.brackets[i];
        PaperPair runners[5], brackets[5];
        uint32_t nr = 0, nb = 0;
        GetPaperPairs(Picks({{}, {}, {}, {}, c.list}), runners, &nr, brackets, &nb);
        ASSERT_EQ(nr, c.runners.size()) << c.n;
        for (uint32_t k = 0; k < nr; ++k) {
            EXPECT_EQ(runners[k].first, c.runners[k].first) << c.n << " " << k;
            EXPECT_EQ(runners[k].second, c.runners[k].second) << c.n << " " << k;
        }
        ASSERT_EQ(nb, c.bracketPairs.size()) << c.n;
        for (uint32_t k = 0; k < nb; ++k) {
            EXPECT_EQ(brackets[k].first, c.bracketPairs[k].first) << c.n << " " << k;
            EXPECT_EQ(brackets[k].second, c.bracketPairs[k].second) << c.n << " " << k;
        }
    }
}

// Each decision of the runners' reading and each rule after it, on fields of ten (runner 0 the
// best by ability, predicted in runner order, stalkers unless the case says otherwise).
TEST_F(RaceCardTipsters, TheOutlookOfEachDecisionAndRule)
{
    struct Case {
        const char* what;
        uint32_t outlook;
        std::vector<std::vector<uint8_t>> lists;
        std::vector<uint8_t> styles = {};   // per runner; the rest stalkers
        std::vector<uint8_t> predicted = {}; // the first of the predicted order
        uint32_t best = 0;                  // the runner rated first by ability
        bool handicap = false;
        bool placedLastTime = false;        // runner 9 finished second in its last race
    };
    const Case cases[] = {
        {"five tops on the best, the next two well marked", 0, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}}},
        {"four tops and all five, the next two well marked", 1, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}}},
        {"four tops, the next two middling, an even runner", 2, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 5, 2}, {3, 0, 2}}},
        {"the same on an odd runner", 3, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 5, 3}, {4, 1, 3}}, {}, {1, 2, 3}, 1},
        {"four tops, the next two hardly marked", 4, {{0, 5, 6}, {0, 5, 6}, {0, 5, 6}, {0, 5, 6}, {7, 0, 8}}},
        {"the same on an odd runner", 5, {{1, 5, 6}, {1, 5, 6}, {1, 5, 6}, {1, 5, 6}, {7, 1, 8}}, {}, {1, 2, 3}, 1},
        {"banker and a heavy lone top in a handicap", 6, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {5, 7, 8}, {9, 3, 4}}, {}, {}, 0, true},
        {"banker and lone top, eight marked", 7, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {5, 7, 8}, {9, 3}}},
        {"banker and lone top, nine marked", 8, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {5, 7, 8}, {9, 3, 4}}},
        {"banker and lone top, five marked", 9, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {5, 6}, {0, 2}}},
        {"stalking banker, stalking contender, more behind", 10, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}},
         {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"closing banker and contender, more forward", 11, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}}, {2, 2}},
        {"deep closers, one marked front runner alone", 12, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}},
         {3, 3, 0, 3, 3, 3, 3, 3, 3, 3}},
        {"deep closers, a marked stalker", 13, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}},
         {3, 3, 1, 3, 3, 3, 3, 3, 0, 0}},
        {"front-running banker and contender, a marked closer", 14, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}},
         {0, 0, 2}},
        {"a banker of all five lists, six marked", 15, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2, 5, 6}, {1, 0, 2, 7}}},
        {"banker and contender, eight marked", 16, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 2, 3, 4, 5, 6}, {1, 0, 2, 7}}},
        {"banker and contender, seven marked", 17, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 2, 3, 4, 5, 6}, {1, 0, 2}}},
        {"banker and contender, six marked", 18, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 2, 3, 4, 5}, {1, 0, 2}}},
        {"banker and contender, five marked", 19, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {1, 2, 3, 4}, {1, 0, 2}}},
        {"a banker alone, eight marked", 20, {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {0, 4, 5, 6}, {1, 2, 3, 7}}},
        {"a banker alone, six marked", 21, {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {0, 4, 5}, {1, 2, 3}}},
        {"a banker alone, four marked", 22, {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {0, 3, 2}, {1, 2, 3}}},
        {"three-way", 23, {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}, {1, 2, 0}}},
        {"no runner on every list", 24, {{0, 1, 2}, {1, 3, 4}, {2, 0, 3}, {3, 4, 0}, {4, 1, 2}}},
        {"all five on one, none placed last time", 25, {{0, 1, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 1}, {4, 0, 2}}},
        {"seven marked, a runner placed last time", 26, {{0, 1, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 5}, {4, 0, 6}}, {}, {}, 0, false, true},
        {"six marked, a runner placed last time", 27, {{0, 1, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 1}, {4, 0, 5}}, {}, {}, 0, false, true},
        {"five marked, a runner placed last time", 28, {{0, 1, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 1}, {4, 0, 2}}, {}, {}, 0, false, true},
        {"four marked", 29, {{0, 1, 2, 4}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}, {1, 2, 0}}, {}, {0, 1, 3}},
        {"three marked", 30, {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}, {1, 2, 0}}, {}, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        Field(10);
        RunnerFieldData& d = RunnerField::data;
        for (uint32_t i = 0; i < c.styles.size(); ++i) d.DefaultStyles[i] = c.styles[i];
        for (uint32_t k = 0; k < c.predicted.size(); ++k) d.PredictedOrder[k] = c.predicted[k];
        if (c.best) std::swap(d.AbilityScores[0], d.AbilityScores[c.best]);
        if (c.handicap) RaceDescriptor::conditions.RaceIndex = kHandicapRace;
        if (c.placedLastTime) Ran(kTipsterFirstHorse + 9, maiden, 4, 1);
        TipsterPicks p;
        std::memset(&p, kNoPick, sizeof p);
        for (uint32_t t = 0; t < c.lists.size(); ++t)
            for (uint32_t k = 0; k < c.lists[t].size(); ++k) p.Lists[t][k] = c.lists[t][k];
        EXPECT_EQ(ClassifyRaceOutlook(p), c.outlook) << c.what;
        SetRaceHorseLastRace(kTipsterFirstHorse + 9, kRaceCodeNone);
    }
    EXPECT_STREQ(GetOutlookPhrase(0), "中心不動");
    EXPECT_STREQ(GetOutlookPhrase(30), "主力対等");
    EXPECT_STREQ(GetOutlookPhrase(31), "");
}

TEST_F(RaceCardTipsters, TheGroupsOfTheClassesAndTheArticlesTipsters)
{
    const uint32_t groups[kOutlookClasses] = {0, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                                              3, 3, 3, 3, 3, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6};
    for (uint32_t k = 0; k < kOutlookClasses; ++k) EXPECT_EQ(GetOutlookGroup(k), groups[k]) << k;
    EXPECT_EQ(GetArticleTipster(0), 0u);
    EXPECT_EQ(GetArticleTipster(2), 2u);
    EXPECT_EQ(GetArticleTipster(3), 4u);  // no variant has tipster 3
    EXPECT_EQ(GetHeadlineMessage(23), 52261u);
}

// The sentences of an article by the first rule that holds, for the tipster of the variant
// (the paper for variant 3): its first pick in sentences 1..3, its second in 4 and 5. Every
// runner of a case has the same record, so each variant meets the case's rule.
TEST_F(RaceCardTipsters, TheArticlesSentencesByRule)
{
    enum Record { None, Unbeaten, RunOfTwo, WonRecently, G1Winner };
    struct Case {
        const char* what;
        Record record;
        uint32_t race;
        uint32_t second, third, fifth;  // the messages of variant 0
    };
    const Case cases[] = {
        {"nothing, outside the calendar", None, 0xFFFF, 52044, 52168, 52248},
        {"unbeaten in three", Unbeaten, 0xFFFF, 52028, 52168, 52232},
        {"a run of two wins", RunOfTwo, 0xFFFF, 52032, 52168, 52236},
        {"won six weeks ago", WonRecently, 0xFFFF, 52036, 52168, 52240},
        {"a GI winner", G1Winner, 0xFFFF, 52040, 52168, 52244},
        {"nothing, in a GI", None, kG1Turf1600, 52048, 52076, 52224},
        {"nothing, in a GII", None, kG2, 52048, 52080, 52228},
        {"nothing, in race 1095", None, 1095, 52044, 52084, 52248},
    };
    uint32_t first = 300;
    for (const Case& c : cases) {
        Field(8);
        // A record read from the results archive is given to runners 0 and 1 only, each in races
        // of its own (a race has one winner); every tipster then picks those two.
        const bool fromResults = c.record == RunOfTwo || c.record == WonRecently;
        for (uint32_t i = 0; i < 8; ++i) {
            const uint32_t h = first + i;
            MakeHorse(h, 4);
            g_GameRunnerField.HorseIds[i] = uint16_t(h);
            switch (c.record) {
            case Unbeaten:
                for (uint32_t k = 0; k < 3; ++k) IncRaceHorseTurfFinishes(h, 0);
                break;
            case RunOfTwo:
                if (i > 1) break;
                Ran(h, g2, 3, 4 + i);
                Ran(h, i == 0 ? g3 : g1, 4, 0);
                Ran(h, i == 0 ? open : maiden, 4, 0);
                IncRaceHorseTurfFinishes(h, 0);
                IncRaceHorseTurfFinishes(h, 0);
                IncRaceHorseTurfFinishes(h, 3);
                break;
            case WonRecently:
                if (i > 1) break;
                Ran(h, i == 0 ? open : g3, 4, 0);
                IncRaceHorseTurfFinishes(h, 0);
                IncRaceHorseTurfFinishes(h, 3);
                break;
            case G1Winner: SetRaceHorseBestClassOlder(h, 3); break;
            case None: break;
            }
        }
        first += 10;
        RaceDescriptor::conditions.RaceIndex = uint16_t(c.race);
        g_GameRaceDescriptor.raceCode = MakeOpenRaceCode(kRaceKindKanto, GetCurrentPeriod(), GetCurrentWeek(), 0, 3);
        const TipsterPicks p = fromResults ? Picks({{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}})
                                           : Picks({{0, 1}, {2, 3}, {4, 5}, {6, 7}, {1, 0}});
        for (uint32_t v = 0; v < kArticleVariants; ++v) {
            for (uint32_t outlook : {0u, 23u, 30u}) {
                ArticleSentence s[kArticleSentences];
                ChooseArticleSentences(p, outlook, v, s);
                const uint32_t g = GetOutlookGroup(outlook), tipster = GetArticleTipster(v);
                const uint32_t expected[kArticleSentences] = {52000 + 4 * g + v, c.second + v, c.third + v, 52172 + 4 * g + v,
                                                              c.fifth + v};
                for (uint32_t k = 0; k < kArticleSentences; ++k) {
                    EXPECT_EQ(s[k].message, expected[k]) << c.what << ": variant " << v << ", sentence " << k + 1;
                    EXPECT_EQ(s[k].runner, GetPickedRunner(p, tipster, k < 3 ? 0 : 1)) << c.what << " " << v << " " << k;
                }
                if (c.record == RunOfTwo) {
                    EXPECT_EQ(s[1].number1, 2u);
                }
                if (c.record == WonRecently) {
                    EXPECT_EQ(s[1].race1, uint32_t(kOpenTurf1100));
                }
            }
        }
    }
}

// Columns of 12 pixels from the right edge, cells of 12 pixels from the top: 24 bytes a column
// in a 176-pixel box.
TEST_F(RaceCardTipsters, TheVerticalPrintersLayout)
{
    struct Placed {
        int32_t x, y;
        std::string bytes;
    };
    auto layout = [](const std::string& text, const Rect& r, std::vector<Placed>* out) {
        return LayoutVerticalText(text.c_str(), r, [out](const VerticalCell& c) {
            out->push_back({c.x, c.y, std::string(c.bytes, c.count)});
        });
    };
    const Rect box(100, 50, 60, 176);
    // Twelve characters fill a column; a closing mark after them hangs below it.
    std::string twelve;
    for (int k = 0; k < 12; ++k) twelve += "あ";
    std::vector<Placed> cells;
    EXPECT_TRUE(layout(twelve + "。い", box, &cells));
    ASSERT_EQ(cells.size(), 14u);
    EXPECT_EQ(cells[11].x, 148);
    EXPECT_EQ(cells[11].y, 50 + 132);
    EXPECT_EQ(cells[12].x, 148);  // the mark hangs
    EXPECT_EQ(cells[12].y, 50 + 144);
    EXPECT_EQ(cells[13].x, 136);
    EXPECT_EQ(cells[13].y, 50);
    // A run of digits that does not fit in the rest of the column moves whole.
    cells.clear();
    std::string eleven;
    for (int k = 0; k < 11; ++k) eleven += "あ";
    EXPECT_TRUE(layout(eleven + "１２", box, &cells));
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_EQ(cells[11].x, 136);
    EXPECT_EQ(cells[11].y, 50);
    // Half-width characters pair in one cell.
    cells.clear();
    EXPECT_TRUE(layout("ab1", box, &cells));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].bytes, "ab");
    EXPECT_EQ(cells[1].bytes, "1");
    // A line feed starts the next column; on an empty column it is skipped.
    cells.clear();
    EXPECT_TRUE(layout("あ\n\nい\n", box, &cells));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].x, 136);
    // The left edge stops it: five columns, 60 characters; the sixty-first is cut.
    cells.clear();
    std::string sixty;
    for (int k = 0; k < 60; ++k) sixty += "あ";
    EXPECT_TRUE(layout(sixty, box, &cells));
    EXPECT_EQ(cells.back().x, 100);
    EXPECT_FALSE(layout(sixty + "い", box, &cells));
    // The paper's narrow box holds three columns of 29 characters.
    cells.clear();
    std::string many;
    for (int k = 0; k < 87; ++k) many += "あ";
    EXPECT_TRUE(layout(many, Rect(10, 0, 46, 380), &cells));
    EXPECT_EQ(cells.back().x, 20);
    EXPECT_FALSE(layout(many + "い", Rect(10, 0, 46, 380), &cells));
}

}  // namespace
