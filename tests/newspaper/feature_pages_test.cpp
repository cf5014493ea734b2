// The weekly feature of page 2: the section layouts and their text box, the schedule of the year,
// what each page family makes of its record (per block the message, every slot it sets and the
// picture), the derived subjects, and the pages drawn on a world run into its second year and on
// fixture records, each week's page pictured under test-output/newspaper/ with the pools and
// windows balanced after each opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/save_slots.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/canvas.h"
#include "framework/draw_trace.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "newspaper/feature_layout.h"
#include "newspaper/feature_pages.h"
#include "newspaper/news_ticker.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/picture_cards.h"
#include "newspaper/race_coverage_lists.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/quick_click_sweep.h"
#include "support/screen_balance.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/text_box.h"

namespace hl = plat::headless;

namespace {

using FK = FeatureSubjectKind;
using FP = FeaturePicture;

const std::string kFeatureOut = FURLONGA_TEST_OUTPUT_DIR "/newspaper/";
constexpr uint32_t kFeatureSlot = 3;

// ---- Layout ---------------------------------------------------------------------------------------

TEST(FeatureSectionLayout, HeightsPicturesAndTextBoxesByKind)
{
    struct Case {
        uint32_t kind;
        int32_t height;
        Rect picture0, picture1;
        bool text1;
    };
    const Rect none(0, 0, 0, 0);
    const Case cases[] = {
        {0, 224, {16, 156, 136, 104}, none, false},
        {1, 392, {16, 156, 136, 104}, {336, 324, 136, 104}, true},
        {2, 224, {24, 156, 120, 120}, none, false},
        {3, 392, {24, 156, 120, 120}, {344, 324, 120, 120}, true},
        {4, 392, {24, 156, 120, 120}, {336, 324, 136, 104}, true},
        {5, 224, none, none, false},
        {6, 448, {16, 156, 136, 104}, none, false},
        {7, 448, {16, 156, 136, 104}, none, false},
        {8, 368, none, none, false},
        {9, 224, {16, 156, 136, 104}, none, false},
        // A kind past the table counts as the text-only kind.
        {10, 224, none, none, false},
        {0xFFFFFFFF, 224, none, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        EXPECT_EQ(GetFeatureSectionHeight(c.kind), c.height);
        Rect r;
        const Rect& p0 = GetFeaturePictureRect(r, 100, c.kind, 0);
        EXPECT_EQ(std::tie(p0.x, p0.y, p0.w, p0.h), std::tie(c.picture0.x, c.picture0.y, c.picture0.w, c.picture0.h));
        const Rect p1 = GetFeaturePictureRect(r, 100, c.kind, 1);
        EXPECT_EQ(std::tie(p1.x, p1.y, p1.w, p1.h), std::tie(c.picture1.x, c.picture1.y, c.picture1.w, c.picture1.h));
        EXPECT_EQ(GetFeatureTextBox(100, c.kind, 1).w > 0, c.text1);
        EXPECT_GT(GetFeatureTextBox(100, c.kind, 0).w, 0);
    }
    // The box holds 52 letters' bytes a line (76 in the wide kinds) and ten 16-pixel lines.
    const Rect right = GetFeatureTextBox(4, 1, 0), left = GetFeatureTextBox(4, 1, 1), wide = GetFeatureTextBox(4, 8, 0);
    EXPECT_EQ(std::tie(right.x, right.y, right.w, right.h), std::make_tuple(160, 60, 432, 168));
    EXPECT_EQ(std::tie(left.x, left.y, left.w, left.h), std::make_tuple(16, 228, 432, 168));
    EXPECT_EQ(std::tie(wide.x, wide.y, wide.w, wide.h), std::make_tuple(16, 60, 624, 168));
    EXPECT_EQ(WrapColumns(right.w), 52);
    EXPECT_EQ(WrapColumns(wide.w), 76);
    EXPECT_EQ(LineLimit(right.h, 16), 160);
}

// Two joined texts fill at most 1,023 bytes, cut between characters.
TEST(FeatureSectionLayout, TwoTextBodiesJoinBounded)
{
    struct Case {
        std::string first, second;
        size_t length;
    };
    std::string a300, i300;
    for (int k = 0; k < 300; ++k) {
        a300 += "\x82\xa0";  // あ
        i300 += "\x82\xa2";  // い
    }
    const Case cases[] = {
        {"ab", "cd", 4},
        {"a" + a300, i300, 1023},       // 601 + 422
        {"ab" + a300, i300, 1022},      // 602 + 420: the last character does not fit whole
        {a300 + a300, i300, 1022},      // the first alone is cut
    };
    for (const Case& c : cases) {
        char out[kFeatureJoinedBodySize];
        std::memset(out, 'x', sizeof out);
        JoinFeatureTexts(out, sizeof out, c.first.c_str(), c.second.c_str());
        const std::string joined(out);
        EXPECT_EQ(joined.size(), c.length);
        EXPECT_EQ(joined, (c.first + c.second).substr(0, c.length));
    }
}

TEST(FeatureDerivedSubjects, RacesPlacesAndHundreds)
{
    EXPECT_EQ(FeatureMainWinOf(0), 0u);
    EXPECT_EQ(FeatureMainWinOf(2384), 2384u);
    EXPECT_EQ(FeatureMainWinOf(2385), 0xFFFFu);
    EXPECT_EQ(FeatureMainWinOf(0xFFFF), 0xFFFFu);
    EXPECT_EQ(FeatureNextRaceOf(0xFFFF), 0xFFFFu);
    EXPECT_EQ(FeatureNextRaceOf(0x3A68), uint32_t(RaceCodeToIndex(0x3A68)));
    EXPECT_EQ(FeatureShownPlace(0), 1u);
    EXPECT_EQ(FeatureShownPlace(4), 5u);
    EXPECT_EQ(FeatureShownResultPlace(0), 1u);
    EXPECT_EQ(FeatureShownResultPlace(17), 18u);
    EXPECT_EQ(FeatureShownResultPlace(18), 0u);
    const uint32_t hundreds[][2] = {{0, 100}, {99, 100}, {250, 300}, {300, 400}, {1234, 1300}};
    for (const auto& h : hundreds) EXPECT_EQ(FeatureNextHundred(h[0]), h[1]) << h[0];
    EXPECT_EQ(FeatureNextHundred(1234) - 1234, 66u);
}

// ---- The schedule ---------------------------------------------------------------------------------

TEST(FeatureSchedule, OneRowAWeek)
{
    using F = FeatureFamily;
    struct Expect {
        F family;
        uint32_t title0, title1;
    };
    const Expect weeks[52] = {
        {F::Jockeys, 26000, 0}, {F::Jockeys, 26000, 0}, {F::Sires, 26009, 0}, {F::Owners, 26014, 0},
        {F::Breeders, 26020, 0}, {F::ValentineVote, 26025, 0}, {F::StallionCareer, 26029, 26030},
        {F::BroodmareCareer, 26037, 26038}, {F::HorseTrio, 26043, 26044}, {F::HorsePairs, 26051, 0},
        {F::HorsePairs, 26059, 0}, {F::HorsePairs, 26064, 0}, {F::SeasonalColumn, 0, 0}, {F::FoalPairs, 27000, 0},
        {F::FoalPairs, 27010, 0}, {F::FoalPairs, 27021, 0}, {F::FoalPairs, 27029, 0}, {F::Matings, 27039, 27040},
        {F::Matings, 27052, 0}, {F::Matings, 27058, 0}, {F::FanVote, 27073, 0}, {F::SeasonalColumn, 0, 0},
        {F::Earner, 27078, 0}, {F::FanVote, 27082, 0}, {F::ClassicDouble, 27092, 27093},
        {F::ClassicDouble, 27122, 27123}, {F::PrizeMoney, 28000, 0}, {F::JockeyTrainer, 28003, 0},
        {F::YearlingCatalogue, 28006, 0}, {F::YearlingCatalogue, 28009, 0}, {F::YearlingTopPrice, 28012, 0},
        {F::YearlingTopPrice, 28014, 0}, {F::HorsePairs, 28016, 0}, {F::HorsePairs, 28020, 0},
        {F::SeasonalColumn, 0, 0}, {F::HorseSpotlight, 28023, 28024}, {F::HorseSpotlight, 28031, 28032},
        {F::OverseasEntrants, 28039, 28040}, {F::BroodmareSale, 28050, 0}, {F::Milestones, 29000, 0},
        {F::FarmHorses, 29008, 0}, {F::FarmHorses, 29015, 0}, {F::HorsePairs, 29019, 0}, {F::SeasonalColumn, 0, 0},
        {F::HorseRecordPairs, 29026, 0}, {F::ForeignRunners, 29034, 0}, {F::ForeignRunners, 29042, 0},
        {F::FanVote, 29045, 0}, {F::TrainingSale, 29050, 0}, {F::FanVote, 29053, 0},
        {F::TrainingSaleTopPrice, 29063, 0}, {F::InternationalPoints, 29065, 0},
    };
    for (uint32_t w = 0; w < 52; ++w) {
        const FeatureWeekRow& row = GetFeatureWeekRow(w);
        EXPECT_EQ(row.family, weeks[w].family) << w;
        EXPECT_EQ(row.titles[0], weeks[w].title0) << w;
        EXPECT_EQ(row.titles[1], weeks[w].title1) << w;
        EXPECT_EQ(row.titleX, w <= 2 ? 24 : 16) << w;
    }
}

// The seasonal column by week and year: its title and the two body texts joined, text only.
TEST(FeatureSchedule, SeasonalColumnByWeekAndYear)
{
    struct Case {
        uint32_t week, year, title;
    };
    const Case cases[] = {{12, 0, 30000}, {12, 4, 30012}, {12, 5, 30024}, {21, 3, 30003}, {21, 1, 30015},
                          {34, 3, 30006}, {34, 2, 30030}, {43, 1, 30021}, {43, 2, 30033}};
    const WeeklyFeatureRecord empty{};
    for (const Case& c : cases) {
        const FeaturePagePlan p = PlanWeeklyFeature(empty, c.week, c.year);
        EXPECT_EQ(p.title.message, c.title) << c.week << " " << c.year;
        ASSERT_EQ(p.blockCount, 1u);
        EXPECT_EQ(p.blocks[0].text.message, c.title + 1);
        EXPECT_EQ(p.blocks[0].text.second, c.title + 2);
        EXPECT_EQ(p.blocks[0].picture, FP::None);
        EXPECT_EQ(p.kind, 5u);
    }
}

// ---- Page families on fixture records -------------------------------------------------------------

// The subjects a text leaves set, slot by slot.
using SubjectMap = std::map<std::pair<int, int>, uint32_t>;
SubjectMap FeatureSubjectMap(const FeatureSubjects& s)
{
    SubjectMap m;
    for (uint32_t i = 0; i < s.count; ++i) m[{int(s.items[i].kind), s.items[i].slot}] = s.items[i].value;
    return m;
}
struct ExpectedSlot {
    FK kind;
    int slot;
    uint32_t value;
};
SubjectMap ExpectedSubjects(std::initializer_list<ExpectedSlot> slots)
{
    SubjectMap m;
    for (const ExpectedSlot& s : slots) m[{int(s.kind), s.slot}] = s.value;
    return m;
}

uint32_t HorseMainWinShown(uint32_t h) { return GetFeatureMainWin(h); }
uint32_t HorseNextRaceShown(uint32_t h) { return GetFeatureNextRace(h); }
uint32_t HorseStartsShown(uint32_t h) { return GetRaceHorseFinishCounts(h); }
uint32_t HorseWinsShown(uint32_t h)
{
    uint32_t c[kRaceHorseFinishKinds] = {};
    GetRaceHorseFinishCounts(h, c);
    return c[0];
}

class FeaturePagesWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(kFeatureOut);
        worldRan_ = SaveWeeksOfNewGame(60, kFeatureSlot);
    }
    static void TearDownTestSuite() { ResetFramework(); }
    void SetUp() override
    {
        ASSERT_TRUE(worldRan_);
        ASSERT_EQ(StartNewGameToLoadOver(), 1);
        ASSERT_EQ(LoadGame(kFeatureSlot), 1);
        SetJustLoaded(1);
        HideBackdropWindow();
        ResetGameStart();
        g_ModalResult = -1;
        horses_.resize(10001);
        horses_.resize(ListRaceHorses(0xB0000000, horses_.data()));
        ASSERT_GE(horses_.size(), 8u);
    }
    void TearDown() override { SetDrawTrace(false); }

    static void SetWeek(uint32_t w)
    {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
    }
    // The i-th domestic horse that has won a graded race, else the i-th domestic horse.
    uint16_t Horse(size_t i) const { return horses_[i % horses_.size()]; }

    static inline bool worldRan_ = false;
    std::vector<uint16_t> horses_;
};

// The horse pages of the spring: who is pictured, and which horse's best win fills race slot 1.
TEST_F(FeaturePagesWorld, SpringHorsePairs)
{
    WeeklyFeatureRecord r{};
    const uint16_t h1 = Horse(0), h2 = Horse(1), h3 = Horse(2), h4 = Horse(3);
    for (DistancePairsFeature* g : {&r.week9, &r.week10, &r.week11}) *g = DistancePairsFeature{{h1, h2}, {h3, h4}, 1};
    for (uint32_t week : {9u, 10u, 11u}) {
        SCOPED_TRACE("week " + std::to_string(week));
        const FeaturePagePlan p = PlanWeeklyFeature(r, week, GetGameYear());
        ASSERT_EQ(p.blockCount, 2u);
        EXPECT_EQ(p.kind, 1u);
        EXPECT_EQ(FeatureSubjectMap(p.title.subjects), ExpectedSubjects({{FK::RaceHorse, 0, h1}}));
        const auto pair = [](uint32_t a, uint32_t b, uint32_t win) {
            return ExpectedSubjects({{FK::RaceHorse, 0, a}, {FK::RaceHorse, 1, b}, {FK::Stallion, 0, GetRaceHorseSire(a)},
                             {FK::Stallion, 1, GetRaceHorseSire(b)}, {FK::Owner, 0, GetRaceHorseOwner(a)},
                             {FK::Owner, 1, GetRaceHorseOwner(b)}, {FK::Race, 0, HorseNextRaceShown(a)}, {FK::Race, 1, HorseMainWinShown(win)},
                             {FK::Race, 2, HorseNextRaceShown(b)}, {FK::Trainer, 0, GetRaceHorseTrainer(a)},
                             {FK::Trainer, 1, GetRaceHorseTrainer(b)}});
        };
        SubjectMap b0 = pair(h1, h2, week == 9 ? h2 : h1), b1 = pair(h3, h4, h3);
        if (week == 9) b0[{int(FK::Number), 0}] = GetOwnerG1Wins(GetRaceHorseOwner(h1)) + 1;
        if (week == 10) b1[{int(FK::Number), 0}] = GetOwnerG1Wins(GetRaceHorseOwner(h3)) + 1;
        EXPECT_EQ(FeatureSubjectMap(p.blocks[0].text.subjects), b0);
        EXPECT_EQ(FeatureSubjectMap(p.blocks[1].text.subjects), b1);
        EXPECT_EQ(std::tie(p.blocks[0].picture, p.blocks[0].pictureId), std::make_tuple(FP::RaceHorse, uint32_t(h1)));
        EXPECT_EQ(std::tie(p.blocks[1].picture, p.blocks[1].pictureId), std::make_tuple(FP::RaceHorse, uint32_t(h3)));
    }
}

// Every block's picture shows the first subject its text tells of: the foal pages, the overseas
// entrants, the record pairs and the foreign runners.
TEST_F(FeaturePagesWorld, EachBlockPicturesItsFirstSubject)
{
    std::vector<uint16_t> foals(2401);
    foals.resize(ListFoals(0x80000000, foals.data()));
    ASSERT_GE(foals.size(), 4u);
    WeeklyFeatureRecord r{};
    r.week13 = YearlingFourFeature{{foals[0], foals[1], foals[2], foals[3]}, 1};
    const FeaturePagePlan foal = PlanWeeklyFeature(r, 13, GetGameYear());
    EXPECT_EQ(foal.blocks[0].pictureId, foals[0]);
    EXPECT_EQ(foal.blocks[1].pictureId, foals[2]);
    EXPECT_EQ(foal.blocks[1].picture, FP::Foal);
    const uint32_t dam3 = GetFoalDam(foals[2]);
    EXPECT_EQ(FeatureSubjectMap(foal.blocks[1].text.subjects),
              ExpectedSubjects({{FK::Foal, 0, foals[2]}, {FK::Foal, 1, foals[3]}, {FK::Farm, 0, GetFoalFarm(foals[2])},
                        {FK::Farm, 1, GetFoalFarm(foals[3])}, {FK::Manager, 0, GetFarmManager(GetFoalFarm(foals[2]))},
                        {FK::Manager, 1, GetFarmManager(GetFoalFarm(foals[3]))}, {FK::Mare, 0, dam3},
                        {FK::Mare, 1, GetFoalDam(foals[3])}, {FK::Race, 0, GetBroodmareBestWin(dam3)},
                        {FK::Race, 1, GetBroodmareBestWin(GetFoalDam(foals[3]))}, {FK::Stallion, 0, GetFoalSire(foals[2])},
                        {FK::Stallion, 1, GetFoalSire(foals[3])}}));

    const uint16_t h[4] = {Horse(0), Horse(1), Horse(2), Horse(3)};
    r.week44 = HorseFourFeature{{h[0], h[1], h[2], h[3]}, 1};
    r.abroadPreview = r.week44;
    for (uint32_t week : {44u, 45u, 46u}) {
        const FeaturePagePlan p = PlanWeeklyFeature(r, week, GetGameYear());
        EXPECT_EQ(p.blocks[0].pictureId, h[0]) << week;
        EXPECT_EQ(p.blocks[1].pictureId, h[2]) << week;
        EXPECT_EQ(p.blocks[1].picture, week == 44 ? FP::RaceHorse : FP::ForeignHorse) << week;
        const SubjectMap b1 = FeatureSubjectMap(p.blocks[1].text.subjects);
        EXPECT_EQ(b1.at({int(FK::RaceHorse), 0}), h[2]);
        EXPECT_EQ(b1.at({int(FK::Number), 2}), HorseStartsShown(h[3]));
        EXPECT_EQ(b1.at({int(FK::Number), 3}), HorseWinsShown(h[3]));
        // The foreign runners name their sires, the record pairs their owners.
        EXPECT_EQ(b1.count({int(FK::Stallion), 1}), week == 44 ? 0u : 1u);
        EXPECT_EQ(b1.count({int(FK::Owner), 1}), week == 44 ? 1u : 0u);
    }
    r.week42 = r.week44;
    const FeaturePagePlan dirt = PlanWeeklyFeature(r, 42, GetGameYear());
    EXPECT_EQ(dirt.blocks[1].pictureId, h[2]);
    EXPECT_EQ(FeatureSubjectMap(dirt.blocks[1].text.subjects).at({int(FK::Trainer), 1}), GetRaceHorseTrainer(h[3]));
}

// Week 37 by its count of home entrants: titles, bodies and pictures.
TEST_F(FeaturePagesWorld, OverseasEntrantsByHomeCount)
{
    const uint16_t h[4] = {Horse(0), Horse(1), Horse(2), Horse(3)};
    struct Case {
        uint32_t n, title, body0, body1, picture1;
        bool owners0;
    };
    const Case cases[] = {
        {0, 28040, 28043, 28046, h[1], false},
        {1, 28039, 28042, 28045, h[1], true},
        {2, 28039, 28041, 28044, h[2], true},
        // More than two: the record holds three horses from abroad, told as when none is home.
        {3, 28039, 28043, 28046, h[1], false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n));
        WeeklyFeatureRecord r{};
        r.week37 = EntrantsFeature{c.n, {h[0], h[1], h[2], h[3]}, 1};
        const FeaturePagePlan p = PlanWeeklyFeatureWithHeadline(r, 37, GetGameYear(), "headline");
        EXPECT_EQ(p.title.message, c.title);
        EXPECT_EQ(p.titleFromHeadline, c.n >= 3);
        EXPECT_EQ(FeatureSubjectMap(p.title.subjects).count({int(FK::RaceHorse), 0}), c.n == 1 || c.n == 2 ? 1u : 0u);
        ASSERT_EQ(p.blockCount, 2u);
        EXPECT_EQ(p.blocks[0].text.message, c.body0);
        EXPECT_EQ(p.blocks[1].text.message, c.body1);
        EXPECT_EQ(p.blocks[0].pictureId, h[0]);
        EXPECT_EQ(p.blocks[1].pictureId, c.picture1);
        const SubjectMap b0 = FeatureSubjectMap(p.blocks[0].text.subjects);
        EXPECT_EQ(b0.count({int(FK::Owner), 0}), c.owners0 ? 1u : 0u);
        EXPECT_EQ(b0.at({int(FK::Number), 0}), HorseStartsShown(h[0]));
        EXPECT_EQ(b0.at({int(FK::Number), 1}), HorseWinsShown(h[0]));
        EXPECT_EQ(b0.at({int(FK::Race), 0}), HorseMainWinShown(h[0]));
    }
}

// The text-only variants: weeks 6, 7, 17 (modes), 35 and 36 without a subject; week 8 without a
// home entrant; week 17 with one and two sires.
TEST_F(FeaturePagesWorld, VariantsWithAndWithoutSubjects)
{
    std::vector<uint16_t> stallions(451);
    stallions.resize(ListStallions(0x80000000, stallions.data()));
    ASSERT_GE(stallions.size(), 3u);
    const uint16_t s1 = stallions[0], s2 = stallions[1];
    WeeklyFeatureRecord r{};
    struct Case {
        const char* name;
        uint32_t week;
        std::function<void(WeeklyFeatureRecord&)> set;
        uint32_t title, kind, blocks, body0, second0;
    };
    const Case cases[] = {
        {"stallion", 6, [&](WeeklyFeatureRecord& x) { x.week6 = {s1, 0}; }, 26029, 0, 1, 26031, 0},
        {"no stallion", 6, [](WeeklyFeatureRecord& x) { x.week6 = {450, 5}; }, 26030, 5, 1, 26035, 26036},
        {"no mare", 7, [](WeeklyFeatureRecord& x) { x.week7 = {2310, 5}; }, 26038, 5, 1, 26041, 26042},
        {"home entrant", 8, [&](WeeklyFeatureRecord& x) { x.week8 = {Horse(0), {Horse(1), Horse(2)}, 3, 0}; }, 26043, 0, 1, 26045, 0},
        {"no home entrant", 8, [&](WeeklyFeatureRecord& x) { x.week8 = {10000, {Horse(1), Horse(2)}, 0, 0}; }, 26044, 0, 1, 26050, 0},
        {"two new sires", 17, [&](WeeklyFeatureRecord& x) { x.week17 = {{s1, s2}, {1, 2}, {3, 4}, 1}; }, 27039, 1, 2, 27041, 0},
        {"one new sire", 17, [&](WeeklyFeatureRecord& x) { x.week17 = {{s1, 450}, {1, 2}, {2310, 2310}, 0}; }, 27039, 0, 1, 27049, 0},
        {"no new sire", 17, [](WeeklyFeatureRecord& x) { x.week17 = {{450, 450}, {2310, 2310}, {2310, 2310}, 5}; }, 27040, 5, 1, 27050, 27051},
        {"summer riser", 35, [&](WeeklyFeatureRecord& x) { x.week35 = {{Horse(0), 10000, 10000}, 0, 1}; }, 28023, 0, 1, 28025, 0},
        {"no summer riser", 35, [](WeeklyFeatureRecord& x) { x.week35 = {{10000, 10000, 10000}, 5, 0}; }, 28024, 5, 1, 28029, 28030},
        {"no autumn hope", 36, [](WeeklyFeatureRecord& x) { x.week36 = {{10000, 10000, 10000}, 5, 0}; }, 28032, 5, 1, 28037, 28038},
        {"no farm", 40, [](WeeklyFeatureRecord& x) { x.week40 = {98, {10000, 10000}, 0, 5}; }, 29008, 5, 1, 29009, 0},
        // A layout kind past the table draws as the text-only kind.
        {"kind 10", 4, [](WeeklyFeatureRecord& x) { x.week4 = {{0, 1, 2}, {10000, 10000}, {10000, 10000}, 10}; }, 26020, 5, 1, 26021, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r = WeeklyFeatureRecord{};
        c.set(r);
        const FeaturePagePlan p = PlanWeeklyFeature(r, c.week, GetGameYear());
        EXPECT_EQ(p.title.message, c.title);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.blockCount, c.blocks);
        EXPECT_EQ(p.blocks[0].text.message, c.body0);
        EXPECT_EQ(p.blocks[0].text.second, c.second0);
        if (c.second0) {
            EXPECT_EQ(p.blocks[0].picture, FP::None);
        }
    }
    // Week 8's home entrant and its rank, and the horse it meets.
    r.week8 = {Horse(0), {Horse(1), Horse(2)}, 3, 0};
    const FeaturePagePlan trio = PlanWeeklyFeature(r, 8, GetGameYear());
    EXPECT_EQ(FeatureSubjectMap(trio.title.subjects), ExpectedSubjects({{FK::RaceHorse, 0, Horse(0)}, {FK::Number, 0, 4}}));
    EXPECT_EQ(FeatureSubjectMap(trio.blocks[0].text.subjects),
              ExpectedSubjects({{FK::RaceHorse, 0, Horse(0)}, {FK::Owner, 0, GetRaceHorseOwner(Horse(0))},
                        {FK::Trainer, 0, GetRaceHorseTrainer(Horse(0))}, {FK::Number, 0, HorseStartsShown(Horse(0))},
                        {FK::Number, 1, HorseWinsShown(Horse(0))}, {FK::Race, 0, HorseMainWinShown(Horse(0))}, {FK::RaceHorse, 1, Horse(1)},
                        {FK::Number, 2, HorseStartsShown(Horse(1))}, {FK::Number, 3, HorseWinsShown(Horse(1))}, {FK::Race, 1, HorseMainWinShown(Horse(1))},
                        {FK::RaceHorse, 2, Horse(2)}, {FK::Race, 2, HorseMainWinShown(Horse(2))}, {FK::Number, 4, 4}}));
    // Week 17's first sire with its farm, its manager and its matings.
    r.week17 = {{s1, s2}, {1, 2}, {3, 4}, 1};
    const FeaturePagePlan sires = PlanWeeklyFeature(r, 17, GetGameYear());
    EXPECT_EQ(FeatureSubjectMap(sires.blocks[1].text.subjects),
              ExpectedSubjects({{FK::Stallion, 0, s2}, {FK::Number, 0, GetStallionMatingsThisSeason(s2)}, {FK::Farm, 0, GetStallionFarm(s2)},
                        {FK::Manager, 0, GetFarmManager(GetStallionFarm(s2))}, {FK::Mare, 0, 3}, {FK::Mare, 1, 4}}));
    EXPECT_EQ(sires.blocks[1].pictureId, s2);
}

// Weeks 24 and 25: a double and two winners, with the places of the horses in the two races (a
// horse missing from a result shows 0).
TEST_F(FeaturePagesWorld, ClassicDoubleAndSplitClassics)
{
    for (uint32_t week : {24u, 25u}) {
        const uint16_t raceA = week == 24 ? 0x3A68 : 0x3E60, raceB = week == 24 ? 0x5260 : 0x5660;
        const uint16_t h[5] = {Horse(0), Horse(1), Horse(2), Horse(3), Horse(4)};
        const uint32_t base = week == 24 ? 27092 : 27122;
        for (bool twice : {true, false}) {
            SCOPED_TRACE(std::to_string(week) + (twice ? " double" : " split"));
            ClearResultRecord(raceA, 0);
            ClearResultRecord(raceB, 0);
            // Race A: h0, h1, h2; race B: the double's winner or h1, then h2, h3 (h0 unplaced when split).
            SetResultHorse(raceA, 0, 0, h[0]);
            SetResultHorse(raceA, 1, 0, twice ? h[1] : h[2]);
            SetResultHorse(raceA, 2, 0, twice ? h[2] : h[4]);
            SetResultHorse(raceB, 0, 0, twice ? h[0] : h[1]);
            SetResultHorse(raceB, 1, 0, h[2]);
            SetResultHorse(raceB, 2, 0, h[3]);
            WeeklyFeatureRecord r{};
            TwoRaceFeature g = twice ? TwoRaceFeature{{h[0], h[1], h[2], 10000}, 1, 1} : TwoRaceFeature{{h[0], h[1], h[2], h[3]}, 0, 1};
            (week == 24 ? r.week24 : r.week25) = g;
            const FeaturePagePlan p = PlanWeeklyFeature(r, week, GetGameYear());
            ASSERT_EQ(p.blockCount, 2u);
            EXPECT_EQ(p.title.message, twice ? base : base + 1);
            EXPECT_EQ(p.blocks[0].text.message, twice ? base + 2 : base + 9);
            EXPECT_EQ(p.blocks[1].text.message, twice ? base + 16 : base + 22);
            EXPECT_EQ(p.blocks[0].pictureId, h[0]);
            EXPECT_EQ(p.blocks[1].pictureId, twice ? h[1] : h[2]);
            const SubjectMap b0 = FeatureSubjectMap(p.blocks[0].text.subjects), b1 = FeatureSubjectMap(p.blocks[1].text.subjects);
            if (twice) {
                EXPECT_EQ(b0, ExpectedSubjects({{FK::RaceHorse, 0, h[0]}, {FK::Owner, 0, GetRaceHorseOwner(h[0])},
                                        {FK::Farm, 0, GetRaceHorseFarm(h[0])}, {FK::Race, 0, HorseNextRaceShown(h[0])},
                                        {FK::Trainer, 0, GetRaceHorseTrainer(h[0])}}));
                EXPECT_EQ(b1.at({int(FK::Number), 0}), 2u);  // h1 second in race A
                EXPECT_EQ(b1.at({int(FK::Number), 1}), 2u);  // h2 second in race B
            } else {
                EXPECT_EQ(FeatureSubjectMap(p.title.subjects), ExpectedSubjects({{FK::RaceHorse, 0, h[0]}, {FK::RaceHorse, 1, h[1]}}));
                EXPECT_EQ(b0.at({int(FK::Number), 0}), 0u);  // h0 missing from race B
                EXPECT_EQ(b0.at({int(FK::Number), 1}), 1u);
                EXPECT_EQ(b1.at({int(FK::Number), 0}), 2u);  // h2 second in race A
                EXPECT_EQ(b1.at({int(FK::Number), 1}), 3u);  // h3 third in race B
            }
        }
    }
}

// Week 39's hundreds, and week 51's leaders, a foreign one pictured without owner.
TEST_F(FeaturePagesWorld, MilestonesAndPoints)
{
    std::vector<uint16_t> owners(239), jockeys(401);
    owners.resize(ListOwners(0xB0000000, owners.data()));
    jockeys.resize(ListJockeys(0xB0000000, jockeys.data()));
    ASSERT_GE(owners.size(), 2u);
    ASSERT_GE(jockeys.size(), 2u);
    SetOwnerWins(owners[0], 300);
    SetJockeyCareerWins(jockeys[0], 1234);
    WeeklyFeatureRecord r{};
    r.week39 = RoundWinsFeature{{owners[0], owners[1]}, {Horse(0), Horse(1)}, {jockeys[0], jockeys[1]}, {Horse(2), Horse(3)}, 3};
    const FeaturePagePlan m = PlanWeeklyFeature(r, 39, GetGameYear());
    EXPECT_EQ(FeatureSubjectMap(m.title.subjects), ExpectedSubjects({{FK::Owner, 0, owners[0]}, {FK::Number, 0, 400}}));
    const SubjectMap b0 = FeatureSubjectMap(m.blocks[0].text.subjects), b1 = FeatureSubjectMap(m.blocks[1].text.subjects);
    EXPECT_EQ(b0.at({int(FK::Number), 0}), 400u);
    EXPECT_EQ(b0.at({int(FK::Number), 1}), 300u);
    EXPECT_EQ(b0.at({int(FK::Number), 2}), GetOwnerG1Wins(owners[0]));
    EXPECT_EQ(b0.at({int(FK::Number), 3}), FeatureNextHundred(GetOwnerWins(owners[1])));
    EXPECT_EQ(b1.at({int(FK::Number), 0}), 1300u);
    EXPECT_EQ(b1.at({int(FK::Number), 1}), 66u);
    EXPECT_EQ(std::tie(m.blocks[1].picture, m.blocks[1].pictureId), std::make_tuple(FP::Jockey, uint32_t(jockeys[0])));

    std::vector<uint16_t> foreign(10001);
    foreign.resize(ListRaceHorses(0x0F000000, foreign.data()));
    ASSERT_FALSE(foreign.empty());
    r.week51 = RacePointsFeature{{foreign[0], Horse(0), Horse(1)}, {30, 20, 10}, {5, 6, 7}, 1};
    const FeaturePagePlan pts = PlanWeeklyFeature(r, 51, GetGameYear());
    EXPECT_EQ(FeatureSubjectMap(pts.blocks[0].text.subjects), ExpectedSubjects({{FK::RaceHorse, 0, foreign[0]}, {FK::Number, 0, 30}, {FK::Race, 0, 5}}));
    EXPECT_EQ(FeatureSubjectMap(pts.blocks[1].text.subjects),
              ExpectedSubjects({{FK::RaceHorse, 0, Horse(0)}, {FK::RaceHorse, 1, Horse(1)}, {FK::Number, 0, 20}, {FK::Number, 1, 10}, {FK::Race, 0, 6}}));
    EXPECT_EQ(pts.blocks[0].picture, FP::HorseByOrigin);
}

// ---- Pages drawn ----------------------------------------------------------------------------------

struct DrawnFeature {
    int32_t height = 0;
    std::vector<DrawTraceEntry> trace;
};

// The viewer of the current week opened and its feature page shown; `fixture`, when given, replaces
// the week's record before the page is drawn.
DrawnFeature DrawFeatureWeek(uint32_t week, const std::string& png, const std::function<void(WeeklyFeatureRecord&)>& fixture = {},
                      const std::function<void()>& afterDraw = {})
{
    SetCurrentPeriod(week / 4);
    SetCurrentWeek(week % 4);
    DrawnFeature out;
    const ScreenBalance before = ScreenBalance::Take();
    {
        NewspaperViewer v;
        v.Show();
        EXPECT_TRUE(v.IsCreated());
        if (!v.IsCreated()) return out;
        if (fixture) fixture(v.cache->feature);
        SetDrawTrace(true);
        DrawTrace().clear();
        v.OpenPage(PageTypeToSection(2), 2, 0, 0, 1);
        EXPECT_EQ(v.pageType, 2);
        out.trace = DrawTrace();
        // The section's height as the frame shows it: the frame's last row on the page.
        int32_t bottom = 0;
        // The feature's own frame only: the sections below it begin after a gap.
        for (int32_t y = 4 + 27; y < 4 + 460; ++y) {
            uint16_t px = 0;
            v.PageCanvas()->ReadPixels(8, y, 1, 1, &px);
            if (px == kFeatureFrameColour) bottom = y;
            else if (bottom) break;
        }
        out.height = bottom ? bottom + 1 - 4 : 0;
        if (!png.empty()) {
            EXPECT_TRUE(hl::WriteFrontBufferPng(kFeatureOut + png + ".png"));
        }
        if (afterDraw) afterDraw();
        SetDrawTrace(false);
        v.Close();
    }
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
    return out;
}

std::string FeatureTextAt(const DrawnFeature& d, int32_t x, int32_t y)
{
    for (const DrawTraceEntry& e : d.trace)
        if (e.kind == DrawTraceKind::Text && e.windowId == kNewspaperPageId && e.x == x && e.y == y) return e.text;
    return "";
}
bool FeatureHasText(const DrawnFeature& d, const std::string& text)
{
    for (const DrawTraceEntry& e : d.trace)
        if (e.kind == DrawTraceKind::Text && e.text == text) return true;
    return false;
}
// A horse card's name line under its picture (x, y, 136 x 104): the pictures are scaled without a
// trace of their own, their captions show where they went.
bool FeaturePictureAt(const DrawnFeature& d, int32_t x, int32_t y) { return !FeatureTextAt(d, x, y + 104 + 4).empty(); }

// Every week of the year on the world: the week's page with its title at its place (the front
// page's headline), its frame as tall as its layout, the schedule section placed below it.
TEST_F(FeaturePagesWorld, EveryWeeksPageOnTheWorld)
{
    static const uint32_t kPictured[] = {1, 2, 6, 8, 12, 17, 22, 24, 26, 27, 37, 39, 40, 44, 45, 51, 5, 20,
                                         23, 28, 29, 30, 31, 38, 47, 48, 49, 50};
    for (uint32_t w = 1; w <= 51; ++w) {
        SCOPED_TRACE("week " + std::to_string(w));
        bool picture = false;
        for (uint32_t p : kPictured) picture = picture || p == w;
        std::string headline;
        int32_t stored = 0;
        const DrawnFeature d = DrawFeatureWeek(w, picture ? "feature_week" + std::to_string(w) : "", [&](WeeklyFeatureRecord&) {
            headline = g_OpenNewspaper->cache->headlineTexts[kHeadlineFeature];
            stored = g_OpenNewspaper->featureHeight;
        });
        const int32_t x = w <= 2 ? 24 : 16;
        EXPECT_EQ(FeatureTextAt(d, x, 36), headline);
        EXPECT_EQ(d.height, stored);
        // The young-horse preview, when the week has one, right below the feature.
        for (const DrawTraceEntry& e : d.trace)
            if (e.kind == DrawTraceKind::Image && e.number == 255) {
                EXPECT_TRUE(HasYoungHorsePreview(w + 1));
                EXPECT_EQ(e.x, 8);
                EXPECT_EQ(e.y, stored + 20);
            }
    }
}

// Fixture records drawn: the body texts as the messages give them, the pictures at their places
// with their name lines; the foreign leader of week 51 with its country instead of the owner; a
// none id without a picture; week 0 with nobody named.
TEST_F(FeaturePagesWorld, FixtureRecordsDrawn)
{
    std::vector<uint16_t> foreign(10001);
    foreign.resize(ListRaceHorses(0x0F000000, foreign.data()));
    ASSERT_FALSE(foreign.empty());
    const uint16_t f = foreign[0], h1 = Horse(0), h2 = Horse(1);
    const DrawnFeature d = DrawFeatureWeek(51, "feature_week51_foreign_leader", [&](WeeklyFeatureRecord& r) {
        r.week51 = RacePointsFeature{{f, h1, h2}, {30, 20, 10}, {0xFFFF, 0xFFFF, 0xFFFF}, 1};
    });
    EXPECT_EQ(d.height, 392);
    // Block 0's picture at (16, 4 + 56) with the foreign horse's name and country, no owner line.
    EXPECT_TRUE(FeaturePictureAt(d, 16, 60));
    EXPECT_EQ(std::string(GetRaceHorseName(f, 0)).rfind(FeatureTextAt(d, 16, 60 + 104 + 4), 0), 0u);
    const std::string country = GetCountryName(int32_t(RegionToCountry(GetRaceHorseRegion(f))));
    EXPECT_EQ(FeatureTextAt(d, 16, 60 + 104 + 20), country);
    // Block 1's domestic horse with its owner line.
    EXPECT_TRUE(FeaturePictureAt(d, 336, 228));
    EXPECT_NE(FeatureTextAt(d, 336, 228 + 104 + 20).find("所有"), std::string::npos);
    g_MessageEngine.SetRaceHorseSubject(f, 0);
    g_MessageEngine.SetNumber(30, 0);
    g_MessageEngine.SetRaceSubject(0xFFFF, 0);
    EXPECT_TRUE(FeatureHasText(d, GetMessageText(msg::kFeaturePointsBody)));

    // Week 6 without a stallion: the joined body, no picture, one band.
    const DrawnFeature none = DrawFeatureWeek(6, "feature_week6_no_stallion", [](WeeklyFeatureRecord& r) { r.week6 = {450, 5}; });
    EXPECT_EQ(none.height, 224);
    std::string joined = GetMessageText(msg::kFeatureNewStallionNoneBody);
    joined += GetMessageText(msg::kFeatureNewStallionNoneMore);
    EXPECT_TRUE(FeatureHasText(none, joined));
    EXPECT_FALSE(FeaturePictureAt(none, 16, 60));

    // Week 37 with one home entrant whose partner places are empty: none ids draw no picture.
    const DrawnFeature one = DrawFeatureWeek(37, "feature_week37_one_entrant", [&](WeeklyFeatureRecord& r) {
        r.week37 = EntrantsFeature{1, {h1, 10000, 10000, 10000}, 1};
    });
    EXPECT_TRUE(FeaturePictureAt(one, 16, 60));
    EXPECT_FALSE(FeaturePictureAt(one, 336, 228));
    EXPECT_EQ(one.height, 392);

    // Week 17 in mode 0: one block of kind 0.
    const DrawnFeature mode0 = DrawFeatureWeek(17, "feature_week17_mode0", [](WeeklyFeatureRecord& r) {
        r.week17 = NewSireFeature{{0, 450}, {2310, 2310}, {2310, 2310}, 0};
    });
    EXPECT_EQ(mode0.height, 224);
    EXPECT_TRUE(FeaturePictureAt(mode0, 16, 60));

    // Week 0: the jockeys' page tells of nobody.
    const DrawnFeature first = DrawFeatureWeek(0, "feature_week0", [](WeeklyFeatureRecord&) {});
    EXPECT_EQ(first.height, 392);
    EXPECT_TRUE(FeatureTextAt(first, 24, 60 + 124).empty());
    g_MessageEngine.SetJockeySubject(400, 0);
    EXPECT_EQ(FeatureTextAt(first, 24, 36), GetMessageText(msg::kFeatureJockeyTitle));
}

// The variants of the year drawn on fixture records, each pictured: its title message and its
// height; the foreign runners with their countries.
TEST_F(FeaturePagesWorld, VariantsDrawn)
{
    std::vector<uint16_t> foreign(10001), stallions(451);
    foreign.resize(ListRaceHorses(0x0F000000, foreign.data()));
    stallions.resize(ListStallions(0x80000000, stallions.data()));
    ASSERT_GE(foreign.size(), 4u);
    ASSERT_GE(stallions.size(), 2u);
    const uint16_t h0 = Horse(0), h1 = Horse(1), h2 = Horse(2), h3 = Horse(3);
    struct Case {
        const char* name;
        uint32_t week;
        std::function<void(WeeklyFeatureRecord&)> set;
        int32_t height;
    };
    const Case cases[] = {
        {"week8_no_home_entrant", 8, [&](WeeklyFeatureRecord& r) { r.week8 = {10000, {foreign[0], foreign[1]}, 0, 0}; }, 224},
        {"week17_mode1", 17, [&](WeeklyFeatureRecord& r) { r.week17 = {{stallions[0], stallions[1]}, {0, 1}, {2, 3}, 1}; }, 392},
        {"week17_mode5", 17, [](WeeklyFeatureRecord& r) { r.week17 = {{450, 450}, {2310, 2310}, {2310, 2310}, 5}; }, 224},
        {"week25_split", 25, [&](WeeklyFeatureRecord& r) { r.week25 = {{h0, h1, h2, h3}, 0, 1}; }, 392},
        {"week37_no_entrant", 37, [&](WeeklyFeatureRecord& r) { r.week37 = {0, {foreign[0], foreign[1], foreign[2], 10000}, 1}; }, 392},
        {"week37_two_entrants", 37, [&](WeeklyFeatureRecord& r) { r.week37 = {2, {h0, h1, foreign[0], foreign[1]}, 1}; }, 392},
        {"week45_foreign", 45, [&](WeeklyFeatureRecord& r) { r.abroadPreview = {{foreign[0], foreign[1], foreign[2], foreign[3]}, 1}; }, 392},
        {"week24_double", 24, [&](WeeklyFeatureRecord& r) { r.week24 = {{h0, h1, h2, 10000}, 1, 1}; }, 392},
    };
    // Week 24's races won by one horse, week 25's by two.
    for (uint16_t race : {0x3A68, 0x5260, 0x3E60, 0x5660}) {
        ClearResultRecord(race, 0);
        SetResultHorse(race, 0, 0, race == 0x5660 ? h1 : h0);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeeklyFeatureRecord planned{};
        const DrawnFeature d = DrawFeatureWeek(c.week, std::string("feature_") + c.name, [&](WeeklyFeatureRecord& r) {
            c.set(r);
            planned = r;
        });
        EXPECT_EQ(d.height, c.height);
        const FeaturePagePlan p = PlanWeeklyFeature(planned, c.week, GetGameYear());
        ApplyFeatureSubjects(p.title.subjects);
        if (!p.titleFromHeadline) {
            EXPECT_EQ(FeatureTextAt(d, 16, 36), GetMessageText(p.title.message));
        }
    }
    const DrawnFeature abroad = DrawFeatureWeek(45, "", [&](WeeklyFeatureRecord& r) {
        r.abroadPreview = {{foreign[0], foreign[1], foreign[2], foreign[3]}, 1};
    });
    for (auto [x, y, h] : {std::tuple{16, 60, foreign[0]}, std::tuple{336, 228, foreign[2]}}) {
        EXPECT_EQ(FeatureTextAt(abroad, x, y + 104 + 20), GetCountryName(int32_t(RegionToCountry(GetRaceHorseRegion(h)))));
        EXPECT_TRUE(FeaturePictureAt(abroad, x, y));
    }
}

// Without a block of the work pool for two texts, the first text alone is printed.
TEST_F(FeaturePagesWorld, JoinedBodyWithoutAPoolBlock)
{
    std::vector<void*> taken;
    const DrawnFeature d = DrawFeatureWeek(
        6, "", [&](WeeklyFeatureRecord& r) {
            r.week6 = {450, 5};
            for (uint32_t size : {1u << 20, 1u << 16, 1u << 12, 1024u})
                while (void* p = g_WorkPool.Alloc(size)) taken.push_back(p);
        },
        [&] {
            for (void* p : taken) g_WorkPool.Free(p);
        });
    ASSERT_FALSE(taken.empty());
    EXPECT_TRUE(FeatureHasText(d, GetMessageText(msg::kFeatureNewStallionNoneBody)));
    std::string joined = GetMessageText(msg::kFeatureNewStallionNoneBody);
    joined += GetMessageText(msg::kFeatureNewStallionNoneMore);
    EXPECT_FALSE(FeatureHasText(d, joined));
    EXPECT_EQ(d.height, 224);
}

// A text longer than the box: ten lines of 52 bytes (76 in the wide kind) and nothing more.
TEST_F(FeaturePagesWorld, TextCutAfterTheTenthLine)
{
    std::string text;
    for (int line = 0; line < 12; ++line) {
        for (int k = 0; k < 40; ++k) text += "\x81\xa1";  // ■, 40 to a line: each wraps after 26 or 38
        text += "\n";
    }
    SetWeek(1);
    NewspaperViewer v;
    v.Show();
    ASSERT_TRUE(v.IsCreated());
    Canvas* page = v.PageCanvas();
    constexpr int32_t kTop = 1200;
    struct Case {
        uint32_t kind;
        int32_t x, width;
    };
    for (const Case& c : {Case{1, 160, 52 / 2 * 12}, Case{8, 16, 76 / 2 * 12}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        page->FillRect(0, kTop, 488, 400, 0, 0, 0x7FFF);
        DrawFeatureText(page, kTop, c.kind, 0, text.c_str());
        int32_t right = 0, bottom = 0;
        std::vector<uint16_t> row(488);
        for (int32_t y = kTop; y < kTop + 400; ++y) {
            page->ReadPixels(0, y, 488, 1, row.data());
            for (int32_t x = 0; x < 488; ++x)
                if (row[x] == kFeatureTextColour) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        }
        EXPECT_GT(right, c.x + c.width - 12);
        EXPECT_LT(right, c.x + c.width);
        // Ten lines of 16 pixels from the box's top at kTop + 56.
        EXPECT_GT(bottom, kTop + 56 + 9 * 16);
        EXPECT_LT(bottom, kTop + 56 + 10 * 16);
    }
    v.Close();
}

// The seasonal column over three years in its four weeks.
TEST_F(FeaturePagesWorld, SeasonalColumnsOverThreeYears)
{
    const uint32_t year = GetGameYearCounter();
    for (uint32_t y = 0; y < 3; ++y) {
        SetGameYearCounter(year + y);
        for (uint32_t w : {12u, 21u, 34u, 43u}) {
            const uint32_t title = GetSeasonalColumnMessage(w, GetGameYear());
            const DrawnFeature d = DrawFeatureWeek(w, y == 0 || w == 12 ? "feature_column_w" + std::to_string(w) + "_y" + std::to_string(y) : "");
            EXPECT_EQ(FeatureTextAt(d, 16, 36), GetMessageText(title)) << w << " " << y;
            std::string body = GetMessageText(title + 1);
            body += GetMessageText(title + 2);
            EXPECT_TRUE(FeatureHasText(d, body)) << w << " " << y;
            EXPECT_EQ(d.height, 224);
        }
    }
    SetGameYearCounter(year);
}


// ---- The vote and market pages: the article's subjects and the ten-row tables ---------------------

constexpr int32_t kVoteTableTop = 4;
int32_t VoteTableRowY(uint32_t i) { return kVoteTableTop + 276 + 16 * int32_t(i); }
template <typename... Args>
std::string VoteTableText(const char* format, const Args&... args)
{
    char text[128];
    FormatToBuffer(text, format, args...);
    return text;
}

// A short fan-vote list: the interim figures, the ranks, the statuses, dashes for a horse without a
// main win, and the rows past the list empty; the final page's leaders with their true places.
TEST_F(FeaturePagesWorld, FanVoteTablesAndLeaders)
{
    std::vector<uint16_t> all(10001);
    all.resize(ListRaceHorses(0x80000000, all.data()));
    uint16_t noWin = 10000, winner = 10000;
    for (uint16_t h : all) {
        if (h >= 2900) continue;
        if (GetFeatureMainWin(h) == 0xFFFF) {
            if (noWin == 10000) noWin = h;
        } else if (winner == 10000) {
            winner = h;
        }
    }
    ASSERT_LT(noWin, 10000);
    ASSERT_LT(winner, 10000);
    const uint16_t h0 = winner, h1 = Horse(1), h2 = Horse(2);
    FanVoteFeature g{};
    const uint16_t leaders[3] = {h0, h2, noWin};
    const uint16_t ids[4] = {h0, h1, h2, noWin};
    const uint32_t votes[4] = {600, 540, 480, 12};
    const uint8_t states[4] = {1, 0, 2, 1};
    for (uint32_t i = 0; i < 3; ++i) {
        g.leaders[i] = leaders[i];
        g.leaderVotes[i] = votes[i == 0 ? 0 : i + 1];
        g.leaderPositions[i] = i == 0 ? 0 : i + 1;
    }
    for (uint32_t i = 0; i < 10; ++i) {
        g.ids[i] = i < 4 ? ids[i] : 10000;
        g.votes[i] = i < 4 ? votes[i] : 0;
        g.states[i] = i < 4 ? states[i] : 0;
        g.wins[i] = 0xFFFF;
    }
    g.layout = 6;

    const DrawnFeature d = DrawFeatureWeek(20, "feature_fan_vote_short", [&](WeeklyFeatureRecord& r) { r.firstFanVote = g; });
    EXPECT_EQ(d.height, 448);
    EXPECT_EQ(FeatureTextAt(d, 124, kVoteTableTop + 232), "宝塚記念ファン投票　中間発表");
    static const char* const kStatus[] = {"回避", "出走", "未定"};
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int32_t y = VoteTableRowY(i);
        EXPECT_EQ(FeatureTextAt(d, 60, y), VoteTableText("%y位", i + 1));
        EXPECT_EQ(FeatureTextAt(d, 92, y), VoteTableText("%6d票", int32_t(votes[i])));
        EXPECT_EQ(std::string(GetRaceHorseName(ids[i], 0)).rfind(FeatureTextAt(d, 160, y), 0), 0u);
        EXPECT_EQ(FeatureTextAt(d, 400, y), kStatus[states[i]]);
    }
    EXPECT_EQ(FeatureTextAt(d, 308, VoteTableRowY(3)), "－－－－－－－");
    EXPECT_NE(FeatureTextAt(d, 308, VoteTableRowY(0)), "－－－－－－－");
    EXPECT_EQ(FeatureTextAt(d, 92, VoteTableRowY(0)), "   600票");
    for (uint32_t i = 4; i < 10; ++i)
        for (int32_t x : {60, 92, 160, 276, 308, 400}) EXPECT_TRUE(FeatureTextAt(d, x, VoteTableRowY(i)).empty()) << i << " " << x;

    // The final page: the second leader stands third (the second of the standings withdrew).
    WeeklyFeatureRecord r{};
    r.firstFanVote = g;
    const FeaturePagePlan interim = PlanWeeklyFeature(r, 20, GetGameYear());
    const FeaturePagePlan final = PlanWeeklyFeature(r, 23, GetGameYear());
    ASSERT_EQ(final.blockCount, 1u);
    EXPECT_EQ(final.blocks[0].text.message, msg::kFeatureFirstFanVoteFinalBody);
    EXPECT_EQ(final.blocks[0].picture, FP::RaceHorse);
    EXPECT_EQ(final.blocks[0].pictureId, h0);
    EXPECT_EQ(final.blocks[0].text.subjects.Find(FK::Number, 1), 3);
    EXPECT_EQ(final.blocks[0].text.subjects.Find(FK::Trainer, 0), int64_t(GetRaceHorseTrainer(h0)));
    EXPECT_EQ(interim.blocks[0].text.subjects.Find(FK::Number, 1), 480);
    EXPECT_EQ(interim.blocks[0].text.subjects.Find(FK::Trainer, 0), -1);
    const DrawnFeature f = DrawFeatureWeek(49, "feature_fan_vote_final", [&](WeeklyFeatureRecord& rec) { rec.secondFanVote = g; });
    EXPECT_EQ(FeatureTextAt(f, 124, kVoteTableTop + 232), "有馬記念ファン投票　結果");
    EXPECT_EQ(f.height, 448);
}

// The Valentine table heads its figures "ﾎﾟｲﾝﾄ" and prints them as votes; its owner column the
// company name when there is one.
TEST_F(FeaturePagesWorld, ValentineTable)
{
    const uint16_t h0 = Horse(0), h1 = Horse(1);
    AppealFeature g{};
    for (uint32_t i = 0; i < 10; ++i) g.horses[i] = 10000;
    g.horses[0] = h0;
    g.horses[1] = h1;
    g.scores[0] = 1234;
    g.scores[1] = 99;
    g.layout = 7;
    const DrawnFeature d = DrawFeatureWeek(5, "feature_valentine_short", [&](WeeklyFeatureRecord& r) { r.week5 = g; });
    EXPECT_EQ(d.height, 448);
    EXPECT_EQ(FeatureTextAt(d, 168, kVoteTableTop + 256), "ﾎﾟｲﾝﾄ");
    EXPECT_EQ(FeatureTextAt(d, 158, VoteTableRowY(0)), "  1234票");
    EXPECT_EQ(FeatureTextAt(d, 158, VoteTableRowY(1)), "    99票");
    const uint32_t owner = GetRaceHorseOwner(h0);
    EXPECT_EQ(FeatureTextAt(d, 332, VoteTableRowY(0)), HasOwnerCompanyName(owner) ? GetOwnerCompanyName(owner) : GetOwnerFullName(owner));
    EXPECT_TRUE(FeatureTextAt(d, 158, VoteTableRowY(2)).empty());
    EXPECT_TRUE(FeatureTextAt(d, 36, VoteTableRowY(9)).empty());
}

// The market pages: the owner with or without a company name, figures in units of 10,000 yen,
// the broodmare sale in the gatherer's order with each mare's own price, empty rows past the list.
TEST_F(FeaturePagesWorld, MarketTables)
{
    std::vector<uint16_t> foals(2401), mares(2311);
    foals.resize(ListFoals(0x80000000, foals.data()));
    mares.resize(ListBroodmares(0x80000000, mares.data()));
    ASSERT_GE(mares.size(), 2u);
    uint16_t a = 2400, b = 2400;
    for (uint16_t f : foals) {
        if (a == 2400) a = f;
        else if (GetFoalOwner(f) != GetFoalOwner(a)) { b = f; break; }
    }
    ASSERT_LT(b, 2400);
    ASSERT_EQ(SetOwnerCompanyName(GetFoalOwner(a), "北斗商事"), 1);
    ASSERT_EQ(SetOwnerCompanyName(GetFoalOwner(b), ""), 1);
    ASSERT_TRUE(HasOwnerCompanyName(GetFoalOwner(a)));
    ASSERT_FALSE(HasOwnerCompanyName(GetFoalOwner(b)));
    YoungTenFeature g{};
    for (uint32_t i = 0; i < 10; ++i) g.youngHorses[i] = 2400;
    g.youngHorses[0] = a;
    g.youngHorses[1] = b;
    g.layout = 7;
    for (uint32_t week : {30u, 31u}) {
        const DrawnFeature d = DrawFeatureWeek(week, "feature_sale_price_w" + std::to_string(week), [&](WeeklyFeatureRecord& r) {
            (week == 30 ? r.week30 : r.week31) = g;
        });
        EXPECT_EQ(d.height, 448);
        EXPECT_EQ(FeatureTextAt(d, 124, kVoteTableTop + 232),
                  week == 30 ? "幼駒セール高額取引馬（当歳牡馬）" : "幼駒セール高額取引馬（当歳牝馬）");
        EXPECT_EQ(FeatureTextAt(d, 168, kVoteTableTop + 256), "売買額");
        EXPECT_EQ(FeatureTextAt(d, 332, VoteTableRowY(0)), "北斗商事");
        EXPECT_EQ(FeatureTextAt(d, 332, VoteTableRowY(1)), std::string(GetOwnerFullName(GetFoalOwner(b))) + "氏");
        EXPECT_EQ(FeatureTextAt(d, 158, VoteTableRowY(0)), VoteTableText("%6d万", int32_t(GetFoalPurchasePrice(a))));
        EXPECT_TRUE(FeatureTextAt(d, 158, VoteTableRowY(2)).empty());
        EXPECT_TRUE(FeatureTextAt(d, 332, VoteTableRowY(9)).empty());
    }
    // The catalogue: the appraised value and the farm; the filly page differs only in its title and messages.
    WeeklyFeatureRecord r{};
    r.week28 = r.week29 = g;
    const FeaturePagePlan colts = PlanWeeklyFeature(r, 28, GetGameYear()), fillies = PlanWeeklyFeature(r, 29, GetGameYear());
    EXPECT_EQ(colts.blocks[0].text.message, msg::kFeatureSmallOwnerColtBody);
    EXPECT_EQ(fillies.blocks[0].text.message, msg::kFeatureSmallOwnerFillyBody);
    EXPECT_EQ(FeatureSubjectMap(colts.blocks[0].text.subjects), FeatureSubjectMap(fillies.blocks[0].text.subjects));
    EXPECT_EQ(colts.blocks[0].text.subjects.Find(FK::Mare, 0), int64_t(GetFoalDam(a)));
    const DrawnFeature cat = DrawFeatureWeek(29, "feature_catalogue_fillies", [&](WeeklyFeatureRecord& rec) { rec.week29 = g; });
    EXPECT_EQ(FeatureTextAt(cat, 158, VoteTableRowY(1)), VoteTableText("%6d万", int32_t(GetFoalValue(b))));
    EXPECT_EQ(FeatureTextAt(cat, 332, VoteTableRowY(0)), GetFarmNameWithAbbrevSuffix(GetFoalFarm(a)));

    // The broodmare sale: a mare of the list with her price, and her sire line.
    MareSaleFeature m{};
    for (uint32_t i = 0; i < 10; ++i) m.mares[i] = 2310;
    m.mares[0] = mares[0];
    m.prices[0] = 3000;
    m.mares[1] = mares[1];
    m.prices[1] = 1000;
    m.layout = 7;
    const DrawnFeature sale = DrawFeatureWeek(38, "feature_mare_sale_short", [&](WeeklyFeatureRecord& rec) { rec.week38 = m; });
    EXPECT_EQ(sale.height, 448);
    EXPECT_EQ(FeatureTextAt(sale, 258, kVoteTableTop + 256), "父馬名");
    EXPECT_EQ(FeatureTextAt(sale, 158, VoteTableRowY(0)), "  3000万");
    EXPECT_EQ(FeatureTextAt(sale, 158, VoteTableRowY(1)), "  1000万");
    EXPECT_EQ(FeatureTextAt(sale, 332, VoteTableRowY(1)), GetSireLineName(GetBroodmareSireLine(mares[1])));
    EXPECT_TRUE(FeatureTextAt(sale, 158, VoteTableRowY(2)).empty());
    r.week38 = m;
    const FeaturePagePlan plan = PlanWeeklyFeature(r, 38, GetGameYear());
    EXPECT_EQ(plan.blocks[0].picture, FP::Mare);
    EXPECT_EQ(plan.blocks[0].text.subjects.Find(FK::Pedigree, 1), int64_t(GetBroodmareSire(mares[1])));
    EXPECT_EQ(plan.blocks[0].text.subjects.Find(FK::Mare, 2), 2310);
}


// ---- The race page's race lists ----------------------------------------------------------------------

// The plan's codes of the categories that match, ascending: what a list must hold, before its cap.
std::vector<uint16_t> CoverageExpected(uint32_t flags, const std::function<bool(uint16_t)>& keep)
{
    std::vector<uint16_t> all(700);
    all.resize(QueryPlanRaces(flags, nullptr, all.data()));
    std::vector<uint16_t> out;
    for (uint16_t c : all)
        if (keep(c)) out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
}

// Last week's lists across a month of the world: ascending codes, the results of last week only,
// the first ones kept when there are more than the record holds.
TEST_F(FeaturePagesWorld, RaceListsAcrossAMonth)
{
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek();
    uint32_t sawG1 = 0, sawGraded = 0;
    for (uint32_t w = 1; w <= 5; ++w) {
        SCOPED_TRACE("week " + std::to_string(w));
        SetWeek(w);
        uint32_t lp = 0, lw = 0;
        AddWeeksToCurrentDate(-1, &lp, &lw);
        const auto lastWeek = [&](uint16_t c) {
            return GetRaceCodePeriod(c) == lp && GetRaceCodeWeek(c) == lw && !IsResultEmpty(c, 0);
        };
        struct ListCase {
            const char* name;
            std::vector<uint16_t> got;
            std::vector<uint16_t> expected;
            uint32_t cap;
        };
        uint32_t g1Count = 99, gradedCount = 99;
        uint16_t g1[2] = {0xEEEE, 0xEEEE}, graded[4] = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE}, top[2] = {}, abroad[30] = {};
        ListLastWeekGradedRaces(&g1Count, g1, &gradedCount, graded);
        const uint32_t topCount = ListLastWeekTopRaces(top);
        const uint32_t abroadCount = ListLastWeekRacesAbroad(abroad);
        const ListCase cases[] = {
            {"G1", {g1, g1 + g1Count}, CoverageExpected(0x88000000u, lastWeek), 2},
            {"G2/G3", {graded, graded + gradedCount}, CoverageExpected(0x86000000u, lastWeek), 4},
            {"top", {top, top + topCount}, CoverageExpected(0x8E000000u, lastWeek), 2},
            {"abroad", {abroad, abroad + abroadCount}, CoverageExpected(0x6E000000u, lastWeek), 30},
        };
        for (const ListCase& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<uint16_t> want = c.expected;
            if (want.size() > c.cap) want.resize(c.cap);
            EXPECT_EQ(c.got, want);
        }
        // Slots past the count stay as they were: the record's own room is never overrun.
        for (uint32_t i = g1Count; i < 2; ++i) EXPECT_EQ(g1[i], 0xEEEE);
        for (uint32_t i = gradedCount; i < 4; ++i) EXPECT_EQ(graded[i], 0xEEEE);
        sawG1 += g1Count;
        sawGraded += gradedCount;
        const std::vector<uint16_t> regional = CoverageExpected(0x1E000000u, lastWeek);
        std::vector<uint16_t> plan(700);
        plan.resize(QueryPlanRaces(0x1E000000u, nullptr, plan.data()));
        uint16_t firstInPlan = 0xFFFF;
        for (uint16_t c : plan)
            if (lastWeek(c)) { firstInPlan = c; break; }
        EXPECT_EQ(FindLastWeekRegionalRace(), firstInPlan);
    }
    EXPECT_GT(sawG1 + sawGraded, 0u);
    SetCurrentPeriod(period);
    SetCurrentWeek(week);
}

// This week's covered races: graded, at least three entries each, ascending, at most two.
TEST_F(FeaturePagesWorld, WeekCoveredRacesHaveAField)
{
    uint16_t codes[2] = {0xEEEE, 0xEEEE};
    const uint32_t n = ListWeekCoveredRaces(codes);
    ASSERT_LE(n, 2u);
    if (n == 2) {
        EXPECT_LT(codes[0], codes[1]);
    }
    for (uint32_t i = 0; i < n; ++i) {
        uint16_t horses[18];
        EXPECT_GE(GetRaceEntryList(GetRaceEntrySlot(codes[i], 1), horses, nullptr), 3u);
        EXPECT_EQ(GetRaceCodePeriod(codes[i]), GetCurrentPeriod());
        EXPECT_EQ(GetRaceCodeWeek(codes[i]), GetCurrentWeek());
    }
    for (uint32_t i = n; i < 2; ++i) EXPECT_EQ(codes[i], 0xEEEE);
}


// The entries of each covered race ranked by their prediction for its distance, best first, equal
// scores in entry order; as many as the race holds.
TEST_F(FeaturePagesWorld, RankedEntriesOfTheWeek)
{
    std::vector<uint16_t> all(700);
    all.resize(QueryPlanRaces(0x8E000000u, nullptr, all.data()));
    uint32_t ranked = 0;
    for (uint16_t code : all) {
        const uint32_t slot = GetRaceEntrySlot(code, 1);
        if (!IsRaceEntrySlot(slot)) continue;
        uint16_t entered[18], ids[18];
        const uint32_t runners = GetRaceEntryList(slot, entered, nullptr);
        const uint32_t n = RankRaceEntries(code, ids);
        EXPECT_EQ(n, std::min(runners, GetRaceEntryCapacity(slot)));
        const uint32_t distance = GetRaceDistance(RaceCodeToIndex(code));
        for (uint32_t i = 1; i < n; ++i) {
            const uint32_t a = GetRacePredictionScore(ids[i - 1], distance), b = GetRacePredictionScore(ids[i], distance);
            EXPECT_GE(a, b);
            if (a == b) {
                const auto pa = std::find(entered, entered + runners, ids[i - 1]), pb = std::find(entered, entered + runners, ids[i]);
                EXPECT_LT(pa, pb);
            }
        }
        std::vector<uint16_t> sortedIds(ids, ids + n), sortedEntered(entered, entered + n);
        std::sort(sortedIds.begin(), sortedIds.end());
        std::sort(sortedEntered.begin(), sortedEntered.end());
        EXPECT_EQ(sortedIds, sortedEntered);
        ranked += n > 1;
    }
    EXPECT_GT(ranked, 0u);
}

// Clicks on the tabs handed over as the desktop hands a quick click to the program (press and
// release in one pump), at every pump of the paper's tick cycle: every one opens its page,
// whatever the paper's tick was doing when it came.
TEST_F(FeaturePagesWorld, AQuickClickOnATabOpensItsPageAtAnyMomentOfATick)
{
    SetWeek(20);
    NewspaperViewer v;
    v.Show();
    ASSERT_TRUE(v.IsCreated());
    QuickClickSweep clicks;
    int32_t tab = 0;
    clicks.ready = [&] { return g_ModalDepth > 0 && g_Screen.nesting == 0 && g_OpenNewspaper == &v; };
    clicks.aim = [&](int32_t k) {
        // The results and the rankings by turns: each click opens another page.
        tab = k % 2 ? 1 : 3;
        const Rect r = GetTabRect(tab);
        return Point(r.x + r.w / 2, r.y + r.h / 2);
    };
    clicks.acted = [&](int32_t) { return v.pageType == TabToPageType(tab); };
    clicks.finish = [] { g_ModalResult = 1; };
    hl::SetPumpHook([&] { clicks.Pump(); });
    ModalLoop::Run(g_MainWindowHandle);
    hl::SetPumpHook(nullptr);
    v.Close();
    EXPECT_TRUE(clicks.Done());
    EXPECT_EQ(clicks.Lost(), std::vector<int32_t>{}) << "clicks lost";
}

}  // namespace
