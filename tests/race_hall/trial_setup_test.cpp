// The trial ladder: each level's conditions and bosses as a table, the track choice with scripted
// draws over a course table of the test's own (strict candidates, twist scores, ties, the other
// surface and the fallbacks), the generated opponents on the built world and the prepared field.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "database/horse_names.h"
#include "database/owners.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race/weight_rules.h"
#include "race_hall/trial_opponents.h"
#include "race_hall/trial_progress.h"
#include "race_hall/trial_setup.h"
#include "race_hall_fixture.h"

namespace {

// Tracks 0..9 offer turf 1200, 1600, 2000, 2400 and 3200 m and dirt 1200 and 1600 m; tracks
// 10..50 turf 1000, 1200, 1400, 1600, 1800, 2000, 2200 and 2400 m and dirt 1200, 1600 and 2000 m;
// 51..66 nothing. Even ids turn left, ids divisible by 3 have a slope, by 5 are tight.
int LadderOffers(uint32_t t, uint32_t s, uint32_t d)
{
    static const std::set<uint32_t> home[2] = {{2, 7, 13, 17, 24}, {2, 7}};
    static const std::set<uint32_t> mid[2] = {{0, 2, 4, 7, 9, 13, 15, 17}, {2, 7, 13}};
    if (t <= 9) return home[s].count(d) ? 1 : 0;
    if (t <= 50) return mid[s].count(d) ? 1 : 0;
    return 0;
}
int LadderLeft(uint32_t t, uint32_t) { return t % 2 == 0; }
int LadderSlope(uint32_t t, uint32_t) { return t % 3 == 0; }
int LadderTight(uint32_t t) { return t % 5 == 0; }
const TrialTrackSource kLadderTracks = {LadderOffers, LadderLeft, LadderSlope, LadderTight};

// Only track 60, and only dirt 2,700 m.
int LoneOffers(uint32_t t, uint32_t s, uint32_t d) { return t == 60 && s == 1 && d == 20; }
const TrialTrackSource kLoneTrack = {LoneOffers, LadderLeft, LadderSlope, LadderTight};

class TrialLadder : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        UseTrialTrackSource(&kLadderTracks);
        ClearHallEntrantList(list);
        list.count = 1;
    }
    void TearDown() override
    {
        UseTrialTrackSource(nullptr);
        EndTestDraws();
        FrameworkTest::TearDown();
    }
    HallEntrantList list;
};

// Levels 1..50 (indices 0..49): the surface, the distance, whether the tracks are chosen strictly
// with a twist, the going, and the boss's chances.
TEST_F(TrialLadder, EachLevelFollowsItsBand)
{
    struct Row {
        uint32_t from, to;
        const char* surface;   // own, other, drawn
        const char* distance;  // home, band, drawn
        bool strict, twist;
        const char* going;     // firm, twist, drawn
    } const rows[] = {
        {0, 4, "own", "home", true, false, "firm"},      {5, 8, "own", "home", true, true, "twist"},
        {9, 9, "own", "home", true, false, "firm"},      {10, 13, "own", "band", false, false, "drawn"},
        {14, 14, "own", "home", true, false, "firm"},    {15, 18, "other", "band", false, false, "drawn"},
        {19, 19, "own", "home", true, false, "firm"},    {20, 20, "own", "drawn", false, false, "drawn"},
        {21, 49, "drawn", "drawn", false, false, "drawn"},
    };
    for (const Row& row : rows)
        for (uint32_t level = row.from; level <= row.to; ++level)
            for (TrialCourseClass c = 0; c < kTrialCourseClasses; ++c) {
                SCOPED_TRACE(testing::Message() << "level " << level << " class " << c);
                const uint32_t own = c < 5 ? 0 : 1;
                // Every draw answers 1 (the second choice).
                std::vector<uint16_t> ones(8, 1);
                UseTestDraws(ones.data(), uint32_t(ones.size()));
                const uint32_t s = ChooseTrialSurface(level, c);
                const uint32_t d = ChooseTrialDistance(level, c);
                EndTestDraws();
                const uint32_t wantSurface = !std::strcmp(row.surface, "own") ? own : !std::strcmp(row.surface, "other") ? 1 - own : 1;
                EXPECT_EQ(s, wantSurface);
                const uint32_t home[8] = {2, 7, 13, 17, 24, 2, 7, 13};
                if (!std::strcmp(row.distance, "home")) {
                    EXPECT_EQ(d, home[c]);
                } else if (!std::strcmp(row.distance, "drawn")) {
                    EXPECT_EQ(d, 1u);
                }
                // Heavy going only from a twist (2 or 3); firm on the strict levels; else drawn.
                const bool twist = !std::strcmp(row.going, "twist");
                uint16_t goingDraw = twist ? 1 : 3;
                UseTestDraws(&goingDraw, 1);
                const uint32_t going = ChooseTrialGoing(level, 1);
                const bool used = EndTestDraws();
                EXPECT_EQ(going, !std::strcmp(row.going, "firm") ? 0u : 3u);
                EXPECT_EQ(used, std::strcmp(row.going, "firm") != 0);
                if (twist) {
                    UseTestDraws(nullptr, 0);
                    EXPECT_EQ(ChooseTrialGoing(level, 0), 0u);
                    EXPECT_TRUE(EndTestDraws());
                }
            }
    // The band rows as the table gives them: level 11 class 3 takes 13, 15 or 19; level 16
    // class 3 only 13 or 14 (a row of two).
    for (uint16_t k : {0, 1, 2}) {
        UseTestDraws(&k, 1);
        const uint32_t band0[3] = {13, 15, 19};
        EXPECT_EQ(ChooseTrialDistance(11, 3), band0[k]);
        EXPECT_TRUE(EndTestDraws());
    }
    uint16_t two = 1;
    UseTestDraws(&two, 1);
    EXPECT_EQ(ChooseTrialDistance(16, 3), 14u);
    EXPECT_TRUE(EndTestDraws());
}

TEST_F(TrialLadder, BossTiersByLevel)
{
    struct Case {
        uint32_t level;
        std::vector<uint16_t> draws;
        int32_t tier;  // 3 the phoenix, -1 none
    } const cases[] = {
        {3, {}, -1},          {4, {19}, 0},           {4, {20}, -1},         {9, {69}, 0},
        {9, {70}, -1},        {14, {19}, 1},          {14, {20, 69}, 0},     {14, {20, 70}, -1},
        {19, {69}, 1},        {19, {70}, 0},          {24, {9}, 1},          {24, {10, 39}, 0},
        {24, {10, 40}, -1},   {29, {0}, 3},           {29, {1, 19}, 1},      {29, {1, 20, 70}, -1},
        {34, {2}, 3},         {34, {3, 9}, 2},        {34, {3, 10, 69}, 1},  {34, {3, 10, 70}, 0},
        {39, {4}, 3},         {39, {5, 69}, 2},       {39, {5, 70}, 1},      {44, {14}, 3},
        {44, {15}, 2},        {49, {49}, 3},          {49, {50}, -1},        {48, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " first draw " << (c.draws.empty() ? -1 : c.draws[0]));
        UseTestDraws(c.draws.data(), uint32_t(c.draws.size()));
        EXPECT_EQ(DrawTrialBossTier(c.level), c.tier);
        EXPECT_TRUE(EndTestDraws());
    }
    // Boss families by surface and distance; the names of the table.
    const struct {
        uint32_t surface, distance, family;
    } families[] = {{0, 1399, 0}, {0, 1400, 1}, {0, 1799, 1}, {0, 1800, 2}, {0, 2200, 3}, {0, 2600, 4},
                    {0, 4000, 4}, {1, 1000, 5}, {1, 1400, 6}, {1, 1800, 7}, {1, 3000, 7}};
    for (const auto& f : families) EXPECT_EQ(TrialBossFamily(f.surface, f.distance), f.family) << f.distance;
    EXPECT_STREQ(GetTrialBossName(0), "スプリンスパロー");
    EXPECT_STREQ(GetTrialBossName(23), "ミドラダイーグル");
    EXPECT_STREQ(GetTrialBossName(24), "オーランフェニクス");
    EXPECT_STREQ(GetTrialBossName(25), "");
}

// The track of a level, with scripted draws over the course table: the strict candidates, the
// twist's scores and a tie among the best, the other surface, and the fallbacks when nothing
// offers the race.
TEST_F(TrialLadder, TracksByTwistScoreAndFallbacks)
{
    struct Case {
        const char* what;
        uint32_t level;
        TrialCourseClass c;
        uint8_t horseFlags;
        std::vector<uint16_t> draws;
        uint32_t track, surface, distance, going;
        const TrialTrackSource* tracks = &kLadderTracks;
    } const cases[] = {
        // Level 1, turf mile: tracks 0..9; the best score (111: liked turn, no slope, not tight)
        // is shared by 1, 2, 4, 7, 8: the third of them.
        {"no twist", 0, 1, 0, {2, 0}, 4, 0, 7, 0},
        // Twist 0: only tracks 10..50; 11 is the first of the best.
        {"twist 0", 5, 0, 0, {0, 0, 0}, 11, 0, 2, 0},
        // Twist 1 with a horse that dislikes left turns: the left-handed tracks 2, 4, 8 score
        // best (0 is tight and has a slope, 6 has a slope).
        {"twist 1", 6, 0, kDislikesDirectionSet, {1, 1, 0}, 4, 0, 2, 0},
        // Twist 2: a slope is sought: 3, 6 and 9 (not tight, liked turn) score 111.
        {"twist 2", 7, 0, 0, {2, 2, 0}, 9, 0, 2, 0},
        // Twist 4: heavy going, the draw of 2 adding to 2.
        {"twist 4", 8, 0, 0, {4, 0, 1, 0}, 1, 0, 2, 3},
        // Level 16, turf classic: the other surface (dirt), band 2's row {13, 14}: 13 on dirt is
        // offered by 10..50 only, any of them (not strict).
        {"band on dirt", 15, 3, 0, {0, 5, 2, 0}, 15, 1, 13, 2},
        // Dirt 14 is offered nowhere, turf 14 neither: the class's own race (turf 2,400 m) on any
        // track that offers it.
        {"home distance fallback", 15, 3, 0, {1, 3, 1, 0}, 3, 0, 17, 1},
        // Nothing offers even that: the first distance any track offers, in id order.
        {"first offered fallback", 0, 0, 0, {0}, 60, 1, 20, 0, &kLoneTrack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseTrialTrackSource(c.tracks);
        TrialRun run;
        run.level = int32_t(c.level);
        run.courseClass = c.c;
        list.records[0].card.RunnerFlags = c.horseFlags;
        UseTestDraws(c.draws.data(), uint32_t(c.draws.size()));
        SetupTrialRace(run, list);
        EXPECT_TRUE(EndTestDraws());
        const RaceConditions& r = RaceDescriptor::conditions;
        EXPECT_EQ(r.Track, c.track);
        EXPECT_EQ(r.TrackSurface, c.surface);
        EXPECT_EQ(r.DistanceIndex, c.distance);
        EXPECT_EQ(r.Going, c.going);
        EXPECT_EQ(r.Mode, kRaceModeTrial);
        EXPECT_EQ(r.RaceIndex, 0xFFFF);
        EXPECT_EQ(std::string(r.Name), "トライアルLV" + std::to_string(c.level + 1));
    }
    // A single candidate is taken without a draw, strict or not; none gives 67.
    UseTrialTrackSource(&kLoneTrack);
    int heavy = 0;
    for (uint32_t level : {0u, 20u}) {
        UseTestDraws(nullptr, 0);
        EXPECT_EQ(ChooseTrialTrack(level, 1, 20, list, &heavy), 60u) << level;
        EXPECT_TRUE(EndTestDraws()) << level;
    }
    EXPECT_EQ(ChooseTrialTrack(0, 0, 20, list, &heavy), kTrialNoTrack);
    EXPECT_EQ(heavy, 0);
}

// ---- The generated opponents and the field, on the built world -----------------------------------

class TrialOpponents : public HallWorldTest {
protected:
    void SetUp() override
    {
        HallWorldTest::SetUp();
        ClearHallEntrantList(list);
        list.count = 1;
        list.records[0].card.SetHorseName("ハヤテ");
    }
    void TearDown() override
    {
        EndTestDraws();
        UseTrialTrackSource(nullptr);
        HallWorldTest::TearDown();
    }
    static void SetRace(uint32_t surface, uint32_t distanceIndex)
    {
        RaceDescriptor::SetSurface(surface);
        RaceDescriptor::SetDistanceIndex(distanceIndex);
    }
    static RunnerCard CardOf(const char* name, uint32_t level, uint32_t prefix)
    {
        HallEntrantRecord r;
        r.card.SetHorseName(name);
        // Whatever the slot held before does not matter.
        r.card.Guts2 = 3;
        r.card.CourseQuirk = 1;
        GenerateOpponentCard(r, level, prefix);
        return r.card;
    }
    HallEntrantList list;
};

std::string OpponentSummary(const RunnerCard& c)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "age %u sex %u spd %u sta %u best %u/%u tem %u hea %u flex %u/%u guts %u/%u tem2 %u apt %u coat %u "
                  "wt %u/%u exp %u cond %u build %u gear %08X silks %06X grade %u trainer %u",
                  c.Age, c.Sex, c.Speed, c.Stamina, c.BestDistance, c.DistanceSpread, c.Temperament, c.Health,
                  c.Flexibility, c.Flexibility2, c.Guts, c.Guts2, c.Temperament2, c.SurfaceAptitude, c.CoatGroup,
                  c.BaseBodyWeight, c.BodyWeight, c.Experience, c.Condition, c.BuildType, c.GearWord, c.SilksWord,
                  c.BuildGrade, c.Trainer);
    return text;
}

TEST_F(TrialOpponents, CardsFollowFromNameLevelAndRace)
{
    struct Golden {
        const char* name;
        uint32_t level, prefix, surface, distance;
        const char* card;
    } const goldens[] = {
        {"テイセイサクラ", 0, 0, 0, 2,
         "age 7 sex 1 spd 49 sta 18 best 1200/0 tem 3 hea 3 flex 2/3 guts 2/2 tem2 2 apt 1 coat 3 wt 424/424 exp 72 "
         "cond 96 build 0 gear 0001E006 silks 030899 grade 3 trainer 222"},
        {"ダスクオーロラ", 19, 11, 1, 13,
         "age 6 sex 0 spd 69 sta 60 best 2000/0 tem 0 hea 2 flex 1/2 guts 2/2 tem2 2 apt 1 coat 1 wt 438/438 exp 97 "
         "cond 96 build 1 gear 00022500 silks 933477 grade 2 trainer 222"},
        {"リリーフカゼ", 35, 25, 0, 24,
         "age 5 sex 0 spd 64 sta 100 best 3000/600 tem 3 hea 3 flex 2/3 guts 1/1 tem2 1 apt 1 coat 3 wt 454/452 exp 94 "
         "cond 96 build 2 gear 00044002 silks 070355 grade 3 trainer 222"},
    };
    for (const Golden& g : goldens) {
        SetRace(g.surface, g.distance);
        const RunnerCard c = CardOf(g.name, g.level, g.prefix);
        EXPECT_EQ(OpponentSummary(c), g.card) << g.name;
        // The same name, level and race give the same horse.
        EXPECT_EQ(CardDifference(c, CardOf(g.name, g.level, g.prefix)), "") << g.name;
        EXPECT_STREQ(c.HorseName, g.name);
        EXPECT_EQ(c.Guts2, c.Guts);
        EXPECT_EQ(c.CourseQuirk, 0);
        EXPECT_EQ(c.Trainer, 222);
        // The silks of the prefix's owner, colour 2 twice.
        const uint32_t owner = GetOpponentPrefixOwner(g.prefix);
        EXPECT_EQ(c.GetSilksColour(2), GetOwnerSilksColour2(owner));
        EXPECT_EQ(c.GetSilksColour(3), GetOwnerSilksColour2(owner));
        EXPECT_EQ(c.GetSilksColour(0), GetOwnerSilksColour0(owner));
    }
    // Speed by tier, stamina and best distance by the race, over many names.
    std::set<uint32_t> speeds19, speeds20, staminas1000;
    for (uint32_t k = 0; k < 200; ++k) {
        const std::string name = std::string(GetOpponentPrefix(k % 26)) + std::to_string(k);
        SetRace(0, 2);
        speeds19.insert(CardOf(name.c_str(), 19, k % 26).Speed);
        speeds20.insert(CardOf(name.c_str(), 20, k % 26).Speed);
        SetRace(1, 0);
        const RunnerCard short1000 = CardOf(name.c_str(), 3, k % 26);
        staminas1000.insert(short1000.Stamina);
        EXPECT_EQ(short1000.BestDistance, 1000);
        EXPECT_EQ(short1000.DistanceSpread, 0);
        EXPECT_NE(short1000.SurfaceAptitude, 0);  // dirt race: all-round or dirt
        SetRace(0, 24);
        const RunnerCard long3200 = CardOf(name.c_str(), 3, k % 26);
        EXPECT_EQ(long3200.BestDistance, 3000);
        EXPECT_EQ(long3200.DistanceSpread, 600);
        EXPECT_NE(long3200.SurfaceAptitude, 2);
    }
    EXPECT_EQ(speeds19, (std::set<uint32_t>{66, 67, 68, 69}));
    EXPECT_EQ(speeds20, (std::set<uint32_t>{54, 55, 56, 57}));
    EXPECT_EQ(*staminas1000.begin(), 10u);
    EXPECT_EQ(*staminas1000.rbegin(), 20u);
    const uint32_t tiers[] = {0, 1, 2, 3, 4, 3, 3, 3, 3, 5, 3, 3, 3, 3, 5, 3, 3, 3, 3, 6, 7, 7};
    for (uint32_t l = 0; l < std::size(tiers); ++l) EXPECT_EQ(OpponentLevelTier(l), tiers[l]) << l;
}

// Names: a word that would make the horse's own name or more than 18 bytes is drawn again; each
// prefix has words enough in our dictionary; a dictionary of flagged words gives the fallback.
TEST_F(TrialOpponents, NamesAreRedrawnAndNeverLoop)
{
    const uint32_t count = GetDictionaryWordCount();
    ASSERT_GT(count, 0u);
    for (uint32_t p = 0; p < kOpponentPrefixes; ++p) {
        uint32_t fit = 0;
        for (uint32_t w = 0; w < count; ++w) {
            char text[kNameWordTextSize];
            GetNameWordText(w, text, 0);
            if (!IsNameWordFlagged(w) && std::strlen(GetOpponentPrefix(p)) + std::strlen(text) <= kOpponentNameBytes)
                ++fit;
        }
        EXPECT_GE(fit, 50u) << GetOpponentPrefix(p);
    }
    // Prefix 10 (プレイリー, 10 bytes): a word of more than 8 bytes is too long.
    const uint32_t prefix = 10;
    uint16_t longWord = 0xFFFF, sameWord = 0xFFFF, okWord = 0xFFFF;
    for (uint32_t w = 0; w < count && (longWord == 0xFFFF || sameWord == 0xFFFF || okWord == 0xFFFF); ++w) {
        if (IsNameWordFlagged(w)) continue;
        char text[kNameWordTextSize];
        GetNameWordText(w, text, 0);
        if (std::strlen(text) > 8 && longWord == 0xFFFF) longWord = uint16_t(w);
        else if (std::strlen(text) <= 8 && sameWord == 0xFFFF) sameWord = uint16_t(w);
        else if (std::strlen(text) <= 8 && okWord == 0xFFFF) okWord = uint16_t(w);
    }
    ASSERT_NE(longWord, 0xFFFF);
    ASSERT_NE(okWord, 0xFFFF);
    char same[kNameWordTextSize], ok[kNameWordTextSize];
    GetNameWordText(sameWord, same, 0);
    GetNameWordText(okWord, ok, 0);
    list.records[0].card.SetHorseName((std::string(GetOpponentPrefix(prefix)) + same).c_str());
    // A flagged word first, then the long one, the horse's own name, and one that fits.
    uint16_t flagged = 0xFFFF;
    for (uint32_t w = 0; w < count && flagged == 0xFFFF; ++w)
        if (IsNameWordFlagged(w)) flagged = uint16_t(w);
    std::vector<uint16_t> draws;
    if (flagged != 0xFFFF) draws.push_back(flagged);
    draws.insert(draws.end(), {longWord, sameWord, okWord});
    UseTestDraws(draws.data(), uint32_t(draws.size()));
    char name[32];
    MakeOpponentName(name, prefix, list, 4);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(std::string(name), std::string(GetOpponentPrefix(prefix)) + ok);

    // Every word flagged: after 1,000 draws the prefix and the slot in full-width digits.
    NameDictionary saved = CurrentNameDictionary();
    std::vector<uint8_t> allFlagged(2 * count, 0xFF);
    NameDictionary flaggedDictionary = saved;
    flaggedDictionary.flags = allFlagged.data();
    UseNameDictionary(flaggedDictionary);
    MakeOpponentName(name, 3, list, 17);
    UseNameDictionary(saved);
    EXPECT_STREQ(name, "ガバーン１７");
}

// The field: seventeen opponents in entrants 1..17, the eighteen shuffled into the gates with
// their standard weights and the placeholder jockey, the player's horse marked and running in
// the style chosen; a boss at level 20 always.
TEST_F(TrialOpponents, TheFieldIsShuffledIntoTheGates)
{
    RandomSeed(99);
    TrialRun run;
    run.level = 19;
    run.courseClass = 1;
    run.runningStyle = 3;
    HallEntrantRecord horse;
    FillHallEntrantFromHorse(horse, 0);
    horse.card.SetRunnerFlag(kIsPlayerRunner, 1);
    horse.card.SetHorseName("ハヤテ");
    g_HallEntrants.count = 0;
    ASSERT_EQ(AddHallEntrantCopy(g_HallEntrants, horse), 1);
    SetupTrialRace(run, g_HallEntrants);
    PrepareTrialField(run, g_HallEntrants);
    ASSERT_EQ(g_HallEntrants.count, 18u);
    const RunnerFieldData& f = RunnerField::data;
    ASSERT_EQ(f.RunnerCount, 18u);
    std::set<uint32_t> gates, names;
    for (uint32_t e = 0; e < 18; ++e) {
        const HallEntrantRecord& r = g_HallEntrants.records[e];
        gates.insert(r.assignedGate);
        EXPECT_STREQ(f.Cards[r.assignedGate].HorseName, r.card.HorseName) << e;
        EXPECT_EQ(r.carriedWeight, GetStandardWeight(r.card.Age, r.card.Sex)) << e;
        EXPECT_EQ(f.CarriedWeights[r.assignedGate], r.carriedWeight) << e;
        EXPECT_EQ(f.JockeyIds[r.assignedGate], kPlaceholderJockey) << e;
        EXPECT_EQ(f.SpriteKinds[r.assignedGate], e == 0 ? kSpritePlayer : kSpriteOther) << e;
        EXPECT_EQ(r.flags & kHallEntrantMarked, e == 0 ? kHallEntrantMarked : 0) << e;
        if (e > 0) {
            EXPECT_STRNE(r.card.HorseName, "ハヤテ");
        }
    }
    EXPECT_EQ(gates.size(), 18u);
    EXPECT_EQ(f.RunningStyles[g_HallEntrants.records[0].assignedGate], 3);
    // The player's horse runs as it was entered: every field the race reads reaches its runner
    // card, the two earnings ratings (which no code carries) too.
    const RunnerCard& ran = f.Cards[g_HallEntrants.records[0].assignedGate];
    EXPECT_EQ(CardDifference(ran, horse.card), "");
    EXPECT_EQ(ran.ClassEarningsRating, horse.card.ClassEarningsRating);
    EXPECT_EQ(ran.LastPrizeRating, horse.card.LastPrizeRating);
    // Level 20 always has a boss of tier 0 or 1 in entrant 1, on the class's own surface at its
    // home distance.
    ASSERT_LT(run.boss, 25);
    EXPECT_TRUE(run.boss % 3 == 0 || run.boss % 3 == 1);
    EXPECT_EQ(uint32_t(run.boss) / 3, 1u);
    EXPECT_EQ(run.bossSlot, g_HallEntrants.records[1].assignedGate);
    const RunnerCard& boss = g_HallEntrants.records[1].card;
    EXPECT_STREQ(boss.HorseName, GetTrialBossName(uint32_t(run.boss)));
    EXPECT_EQ(boss.Speed, run.boss % 3 == 0 ? 69 : 73);
    EXPECT_EQ(boss.Stamina, 35);
    EXPECT_EQ(boss.Age, 5);
    EXPECT_EQ(boss.BodyWeight, 480);
    EXPECT_EQ(RaceDescriptor::conditions.DistanceIndex, 7);
    EXPECT_EQ(RaceDescriptor::conditions.TrackSurface, 0);
    EXPECT_EQ(RaceDescriptor::conditions.Going, 0);
}

}  // namespace
