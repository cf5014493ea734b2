// The newspaper on a world run into its second year (week index 8; each test loads it afresh
// from a save slot): the front page and its headlines where the page puts them, the hit areas
// and scrolling, the new-year notices, the featured winner of crafted results, the rankings'
// ties and week rules, the milestone walk, and that reading the paper changes nothing (two
// openings give the same work block and frame, the generator and a save as they were, every
// pool and stack balanced after ten openings). Pictures under test-output/newspaper/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/save_slots.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "framework/draw_trace.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "newspaper/front_page.h"
#include "newspaper/newspaper.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/race_coverage_lists.h"
#include "newspaper/weekly_features.h"
#include "platform/headless/headless.h"
#include "support/registration_player.h"
#include "support/framework_fixture.h"
#include "support/window_notices.h"
#include "support/screen_balance.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/scroll_bar.h"

namespace hl = plat::headless;

namespace {

const std::string kPaperOut = FURLONGA_TEST_OUTPUT_DIR "/newspaper/";
constexpr uint32_t kWorldWeeks = 60;  // into the second year: week index 8
constexpr uint32_t kSlot = 0;

void SetWeekIndexTo(uint32_t w)
{
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
}

class NewspaperWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(kPaperOut);
        worldRan_ = SaveWeeksOfNewGame(kWorldWeeks, kSlot);
    }
    // The framework put back before the process's globals go.
    static void TearDownTestSuite() { ResetFramework(); }
    void SetUp() override
    {
        ASSERT_TRUE(worldRan_);
        ASSERT_EQ(StartNewGameToLoadOver(), 1);
        ASSERT_EQ(LoadGame(kSlot), 1);
        SetJustLoaded(1);
        HideBackdropWindow();
        ResetGameStart();
        ASSERT_EQ(GetGameYearCounter(), 1u);
        ASSERT_EQ(GetCurrentWeekIndex(), 8u);
        g_ModalResult = -1;
    }
    void TearDown() override { SetDrawTrace(false); }

    // A left (1) or right (2) press at the viewer's point as the display context hands it on.
    static void Press(NewspaperViewer& v, int32_t x, int32_t y, int type = EventButton1)
    {
        NotifyWindow(v, v.id, x, y, type);
    }
    static void Wheel(NewspaperViewer& v, int16_t steps)
    {
        Event e;
        e.type = EventWheel;
        e.x = 300;
        e.y = 300;
        e.wheelSteps = steps;
        v.OnWheel(e);
    }
    static void SavePng(const std::string& name) { EXPECT_TRUE(hl::WriteFrontBufferPng(kPaperOut + name + ".png")); }
    // The traced texts on the page window, in order, with their places.
    static std::vector<std::string> PageTexts(int32_t x)
    {
        std::vector<std::string> out;
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Text && e.windowId == kNewspaperPageId && e.x == x)
                out.push_back(std::to_string(e.y) + " " + e.text);
        return out;
    }
    static bool Traced(DrawTraceKind kind, uint16_t window, int32_t x, int32_t y, int32_t number)
    {
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == kind && e.windowId == window && e.x == x && e.y == y && e.number == number) return true;
        return false;
    }
    static std::vector<uint8_t> CacheBytes(const NewspaperViewer& v)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(v.cache);
        return std::vector<uint8_t>(p, p + sizeof(NewspaperCache));
    }
    static std::vector<uint16_t> Frame()
    {
        const plat::PixelView view = g_Screen.View();
        std::vector<uint16_t> out;
        for (int y = 0; y < view.height; ++y)
            out.insert(out.end(), view.top + y * view.stride, view.top + y * view.stride + view.width);
        return out;
    }

    static inline bool worldRan_ = false;
};

// The front page of week index 8: the present headlines listed in slot order at 20-pixel steps
// with the rotating column's (case 0: the dirt earnings, page 10 at its foot); a headline, a tab and
// a menu slot clicked; the guide page scrolled; right clicks back and out.
TEST_F(NewspaperWorld, TheFrontPageItsHeadlinesAndTheWayToOtherPages)
{
    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    ASSERT_TRUE(v.IsCreated());
    SavePng("front_page");
    NewspaperCache& c = *v.cache;
    ASSERT_EQ(c.headlinePresent[kHeadlineColumn], 1u);
    EXPECT_EQ(c.headlinePages[kHeadlineColumn], 10u);
    // The foot of page 10: 580 when the four tables are full.
    int32_t tables = 0;
    for (const HorseTopTen& t : c.rankings.topTens) tables += GetRankingTableHeight(t.count);
    const int32_t columnScroll = std::max(0, 48 + tables - kPageAreaH);
    EXPECT_EQ(c.headlineScrolls[kHeadlineColumn], columnScroll);
    EXPECT_EQ(std::string(c.headlineTexts[kHeadlineColumn]).find('%'), std::string::npos);
    std::vector<std::string> expected;
    int32_t k = 0;
    for (int32_t slot = 0; slot < kHeadlineSlots; ++slot)
        if (c.headlinePresent[slot]) expected.push_back(std::to_string(36 + 20 * k++) + " ◆" + c.headlineTexts[slot]);
    std::vector<std::string> lines = PageTexts(16);
    lines.resize(std::min(lines.size(), expected.size()));
    EXPECT_EQ(lines, expected);
    // The list's headline: a horse and its next race, its page one of the horse lists.
    ASSERT_EQ(c.headlinePresent[kHeadlineList], 1u);
    EXPECT_GE(c.headlinePages[kHeadlineList], 6u);
    EXPECT_LE(c.headlinePages[kHeadlineList], 9u);
    // Week 8's feature: its title in slot 6, for page 2 at the top.
    EXPECT_EQ(c.headlinePresent[kHeadlineFeature], 1u);
    EXPECT_EQ(c.headlinePages[kHeadlineFeature], 2u);
    EXPECT_EQ(c.headlineScrolls[kHeadlineFeature], 0);
    const int32_t h = 20 * k;
    EXPECT_TRUE(Traced(DrawTraceKind::Image, kNewspaperPageId, 8, h + 64, 247));
    EXPECT_TRUE(Traced(DrawTraceKind::Image, kNewspaperPageId, 8, h + 204, 248));
    EXPECT_TRUE(Traced(DrawTraceKind::Image, kNewspaperPageId, 328, h + 236, (c.front.featuredHorse & 1) ? 252 : 250));
    if (c.front.featuredHorse < 10000) {
        EXPECT_FALSE(PageTexts(24).empty());
        EXPECT_NE(c.front.featuredMessage, 0u);
    }
    EXPECT_EQ(v.pageHeight, std::max(h + 340, kPageAreaH));

    // The column's headline: page 10 at its scroll value, the ranking section's first slot lit.
    int32_t columnRow = 0;
    for (int32_t slot = 0; slot < kHeadlineColumn; ++slot) columnRow += c.headlinePresent[slot] ? 1 : 0;
    const Rect line = GetHeadlineRect(columnRow, int32_t(c.headlineWidths[kHeadlineColumn]), 0);
    DrawTrace().clear();
    Press(v, line.x + 2, line.y + 8);
    EXPECT_EQ(v.section, 5);
    EXPECT_EQ(v.pageType, 10);
    EXPECT_EQ(v.scrollOffset, columnScroll);
    EXPECT_TRUE(Traced(DrawTraceKind::Image, kNewspaperViewerId, 104 - 44, 156, 1128));
    EXPECT_TRUE(Traced(DrawTraceKind::Image, kNewspaperViewerId, 104, 156, 1129));
    SavePng("headline_to_rankings");
    // Slot 6 of section 5 (key 13) opens page 15; slot 4 is empty and takes nothing.
    int32_t keys[kMenuSlots];
    GetSectionMenuKeys(5, keys);
    const Rect empty(104 - 44, 156 + 4 * 32, 44, 20);
    Press(v, empty.x + 4, empty.y + 4);
    EXPECT_EQ(v.pageType, 10);
    const Rect slot6 = GetMenuSlotRect(keys, 6);
    Press(v, slot6.x + 4, slot6.y + 4);
    EXPECT_EQ(v.pageType, 15);
    EXPECT_EQ(v.scrollOffset, 0);

    // The guide: 568 high, so a scroll bar of 568; the wheel moves 32 whatever its steps.
    const Rect guide = GetTabRect(1);
    Press(v, guide.x + 1, guide.y + 1);
    EXPECT_EQ(v.pageType, 1);
    EXPECT_EQ(v.pageHeight, 568);
    ASSERT_NE(v.scrollBar, nullptr);
    EXPECT_EQ(v.scrollBar->maximum, 568);
    EXPECT_EQ(v.scrollBar->pageSize, 492);
    Wheel(v, -3);
    EXPECT_EQ(v.scrollOffset, 32);
    Wheel(v, -1);
    Wheel(v, -1);
    EXPECT_EQ(v.scrollOffset, 76);
    Wheel(v, -1);
    EXPECT_EQ(v.scrollOffset, 76);
    NotifyWindow(v, kScrollUp);
    EXPECT_EQ(v.scrollOffset, 60);
    NotifyWindow(v, kScrollPageUp);
    EXPECT_EQ(v.scrollOffset, 0);
    NotifyWindow(v, kScrollUp);
    EXPECT_EQ(v.scrollOffset, 0);
    NotifyWindow(v, kScrollPageDown);
    EXPECT_EQ(v.scrollOffset, 76);
    SavePng("guide_page");
    // Choosing the shown tab again draws nothing again.
    DrawTrace().clear();
    Press(v, guide.x + 1, guide.y + 1);
    EXPECT_TRUE(PageTexts(16).empty());
    EXPECT_EQ(v.scrollOffset, 76);

    // Right clicks: back to the front page at the top, then out.
    Press(v, 400, 300, EventButton2);
    EXPECT_EQ(v.pageType, 0);
    EXPECT_EQ(v.section, 0);
    EXPECT_EQ(v.scrollOffset, 0);
    EXPECT_EQ(g_ModalResult, -1);
    Press(v, 400, 300, EventButton2);
    EXPECT_EQ(g_ModalResult, 1);
    g_ModalResult = -1;
    // Tab 8 closes too.
    const Rect close = GetTabRect(8);
    Press(v, close.x + 1, close.y + 1);
    EXPECT_EQ(g_ModalResult, 1);
    g_ModalResult = -1;
    v.Close();
}

// The page area at 492 and 493: no bar and the side panel over its column, then a bar of 493.
TEST_F(NewspaperWorld, AScrollBarOnlyForAPageTallerThanTheArea)
{
    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    ASSERT_TRUE(v.IsCreated());
    v.pageHeight = 493;
    v.SetScrollOffset(0);
    ASSERT_NE(v.scrollBar, nullptr);
    EXPECT_EQ(v.scrollBar->maximum, 493);
    NotifyWindow(v, kScrollDown);
    EXPECT_EQ(v.scrollOffset, 1);
    NotifyWindow(v, kScrollDown);
    EXPECT_EQ(v.scrollOffset, 1);
    DrawTrace().clear();
    v.pageHeight = 492;
    v.SetScrollOffset(0);
    EXPECT_EQ(v.scrollBar, nullptr);
    EXPECT_TRUE(Traced(DrawTraceKind::Image, kNewspaperViewerId, 624, 0, 320));
    Wheel(v, -1);
    EXPECT_EQ(v.scrollOffset, 0);

    // The schedule's headline scroll: feature, schedule and 32 pixels against one page height. In
    // week index 6 (a feature of one band, no young-horse preview), without a win milestone.
    SetCurrentPeriod(1);
    SetCurrentWeek(2);
    for (uint32_t o = 0; o < 238; ++o) ClearOwnerWinMilestone(o);
    for (uint32_t j = 0; j < 400; ++j) ClearJockeyWinMilestone(j);
    for (auto [schedule, scroll] : {std::pair{236, 0}, {237, 1}, {0, 0}}) {
        v.cache->headlineScrolls[kHeadlineSchedule] = 0;
        v.featureHeight = 224;
        v.scheduleHeight = schedule;
        v.GatherWeeklyFeature();
        EXPECT_EQ(v.cache->headlineScrolls[kHeadlineSchedule], scroll) << schedule;
    }
    v.Close();
}

// The first week of the year: only tabs 0, 1 and 8 answer; the notices of a later year show.
// Tab 7 waits for its event.
TEST_F(NewspaperWorld, TheNewYearsWeekAndTheAbilityTab)
{
    SetWeekIndexTo(0);
    SetDrawTrace(true);
    {
        NewspaperViewer v;
        v.Show();
        ASSERT_TRUE(v.IsCreated());
        SavePng("new_year");
        EXPECT_EQ(std::vector<uint8_t>(v.tabDisabled, v.tabDisabled + 9), (std::vector<uint8_t>{0, 0, 1, 1, 1, 1, 1, 1, 0}));
        EXPECT_EQ(v.pageBuilt, 0u);
        const std::string notice = GetMessageText(msg::kNewYearNotice);
        bool shown = false;
        for (const DrawTraceEntry& e : DrawTrace()) shown |= e.windowId == kNewspaperPageId && e.text == notice && e.x == 16 && e.y == 36;
        EXPECT_TRUE(shown);
        for (int32_t t = 2; t <= 7; ++t) {
            const Rect r = GetTabRect(t);
            Press(v, r.x + 1, r.y + 1);
            EXPECT_EQ(v.pageType, 0) << t;
        }
        const Rect guide = GetTabRect(1);
        Press(v, guide.x + 1, guide.y + 1);
        EXPECT_EQ(v.pageType, 1);
        v.Close();
    }
    SetWeekIndexTo(8);
    for (int done : {0, 1}) {
        g_EventManager.SetEventDone(8, 3, done);
        NewspaperViewer v;
        v.Show();
        EXPECT_EQ(v.tabDisabled[7], done ? 0 : 1);
        v.Close();
    }
}

// Section 4's lists by the week: the colts' until 43, the fillies' until 42, the three-year-olds'
// from 24.
TEST_F(NewspaperWorld, TheHorseListsOfferedByTheWeek)
{
    struct Case {
        uint32_t week;
        std::vector<int> offered;
    };
    const Case cases[] = {{23, {1, 1, 1, 0, 1, 1, 1, 1}}, {24, {1, 1, 1, 1, 1, 1, 1, 1}}, {41, {1, 1, 1, 1, 1, 1, 1, 1}},
                          {42, {1, 1, 0, 1, 1, 1, 1, 1}}, {43, {1, 0, 0, 1, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
        SetWeekIndexTo(c.week);
        std::vector<int> offered;
        for (int32_t s = 0; s < kMenuSlots; ++s) offered.push_back(IsFeatureMenuKeyOffered(s));
        EXPECT_EQ(offered, c.offered) << c.week;
        EXPECT_EQ(IsFeatureMenuKeyOffered(8), 0);
    }
}

// Opening twice in a week builds the same news into the same block and the same frame; the
// game's generator and what a save would write stay as they were; ten openings leave the pools,
// the updates, the cursors, the windows and the surfaces as they found them.
TEST_F(NewspaperWorld, ReadingThePaperChangesNothing)
{
    const uint32_t seed = RandomGetSeed();
    const uint64_t saved = HashSavePayloads();
    const ScreenBalance before = ScreenBalance::Take();
    std::vector<uint8_t> firstCache;
    std::vector<uint16_t> firstFrame;
    for (int opening = 0; opening < 10; ++opening) {
        NewspaperViewer v;
        v.Show();
        ASSERT_TRUE(v.IsCreated());
        v.BuildSireRanking();
        v.BuildOwnerRanking();
        v.BuildBreederRanking();
        v.BuildJockeyRanking();
        v.BuildTrainerRanking();
        EXPECT_LT(FindBestNewStallion(), 451u);
        EXPECT_LT(FindBestNewBroodmare(), 2311u);
        if (opening == 0) {
            firstCache = CacheBytes(v);
            firstFrame = Frame();
        } else if (opening == 1) {
            EXPECT_TRUE(CacheBytes(v) == firstCache);
            EXPECT_TRUE(Frame() == firstFrame);
        }
        v.Close();
    }
    EXPECT_EQ(RandomGetSeed(), seed);
    EXPECT_EQ(HashSavePayloads(), saved);
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}

// Last week's central race codes that have a result, in the order of the week.
std::vector<uint16_t> LastWeekResults()
{
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(-1, &period, &week);
    std::vector<uint16_t> codes;
    for (uint32_t day = 0; day < 2; ++day)
        for (uint32_t kind = 0; kind < 3; ++kind)
            for (uint32_t number = 0; number < 11; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, period, week, day, number);
                if (code != 0xFFFF && GetResultRunnerCount(code, 0) > 0) codes.push_back(code);
            }
    return codes;
}

// The owners' horses of the detailed table given to another owner: they own none then.
void TakeHorsesAway(const std::vector<uint32_t>& owners, uint32_t to)
{
    for (uint32_t h = 0; h < 4500; ++h)
        for (uint32_t o : owners)
            if (!IsRaceHorseSlotFree(h) && GetRaceHorseOwner(h) == o) SetRaceHorseOwner(h, to);
}

// Racing domestic horses of the detailed table that are not the player's, from `first` on.
std::vector<uint16_t> RacingHorses(uint32_t n, uint32_t first)
{
    std::vector<uint16_t> out;
    for (uint32_t h = first; h < 2900 && out.size() < n; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && !IsRaceHorseRetiring(h) && !IsPlayerHorse(h))
            out.push_back(uint16_t(h));
    return out;
}

// Equal prize money shares a rank and the next keeps its index (1, 2, 2, 4); the owners' leading
// horses by the standing key, where an age of 10 counts nothing; a lone horse has no second.
// Jockeys of equal wins and seconds go by thirds, then fewer unplaced, and share a rank only on
// four equal counts; the position lookups see the whole population.
TEST_F(NewspaperWorld, RankingTiesAndLeadingHorses)
{
    std::vector<uint16_t> owners(239);
    owners.resize(ListOwners(0xB0000000, owners.data()));
    ASSERT_GE(owners.size(), 6u);
    for (uint32_t o = 0; o < 238; ++o) SetOwnerPrizeMoney(o, 0);
    const uint32_t prizes[4] = {500, 400, 400, 300};
    for (uint32_t i = 0; i < 4; ++i) SetOwnerPrizeMoney(owners[i], prizes[i]);
    const std::vector<uint32_t> idle = {owners[4], owners[5]};
    TakeHorsesAway(idle, owners[0]);
    SetOwnerPrizeMoney(idle[0], 200);
    SetOwnerPrizeMoney(idle[1], 100);
    // One idle owner gets an old champion and a young earner, the other one horse.
    const std::vector<uint16_t> horses = RacingHorses(3, 100);
    ASSERT_EQ(horses.size(), 3u);
    SetRaceHorseOwner(horses[0], idle[0]);
    SetRaceHorseAgeField(horses[0], 7);
    SetRaceHorseTotalEarnings(horses[0], 90000);
    SetRaceHorseOwner(horses[1], idle[0]);
    SetRaceHorseAgeField(horses[1], 1);
    SetRaceHorseTotalEarnings(horses[1], 1);
    SetRaceHorseOwner(horses[2], idle[1]);

    std::vector<uint16_t> jockeys(401);
    jockeys.resize(ListJockeys(0xB0000000, jockeys.data()));
    ASSERT_GE(jockeys.size(), 4u);
    for (uint32_t j = 0; j < 400; ++j)
        for (uint32_t k = 0; k < 4; ++k) SetJockeyFinishCount(j, k, 0);
    const uint32_t counts[4][4] = {{5, 2, 1, 9}, {5, 2, 3, 9}, {5, 2, 3, 4}, {5, 2, 3, 4}};
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t k = 0; k < 4; ++k) SetJockeyFinishCount(jockeys[i], k, counts[i][k]);

    NewspaperViewer v;
    v.Show();
    ASSERT_TRUE(v.IsCreated());
    v.BuildOwnerRanking();
    const auto& o = v.cache->rankings.owners;
    ASSERT_GE(o.count, 5);
    EXPECT_EQ(std::vector<uint16_t>(o.ids, o.ids + 4), std::vector<uint16_t>(owners.begin(), owners.begin() + 4));
    EXPECT_EQ(std::vector<uint8_t>(o.positions, o.positions + 5), (std::vector<uint8_t>{0, 1, 1, 3, 4}));
    EXPECT_EQ(o.ids[4], idle[0]);
    EXPECT_EQ(GetOwnerRankPosition(owners[2]), 1);
    EXPECT_EQ(GetOwnerRankPosition(100), -1);
    for (uint32_t i = 0; i < o.count; ++i) {
        if (o.ids[i] == idle[0]) {
            EXPECT_EQ(o.representatives[i][0], horses[1]);
            EXPECT_EQ(o.representatives[i][1], horses[0]);
        }
        if (o.ids[i] == idle[1]) {
            EXPECT_EQ(o.representatives[i][0], horses[2]);
            EXPECT_EQ(o.representatives[i][1], 10000);
        }
    }
    v.BuildJockeyRanking();
    const auto& j = v.cache->rankings.jockeys;
    ASSERT_GE(j.count, 4);
    EXPECT_EQ(std::vector<uint16_t>(j.ids, j.ids + 4), (std::vector<uint16_t>{jockeys[2], jockeys[3], jockeys[1], jockeys[0]}));
    EXPECT_EQ(std::vector<uint8_t>(j.positions, j.positions + 4), (std::vector<uint8_t>{0, 0, 2, 3}));
    EXPECT_EQ(GetJockeyRankPosition(jockeys[3]), 0);
    EXPECT_EQ(GetJockeyRankPosition(jockeys[0]), 3);
    EXPECT_EQ(GetJockeyRankPosition(399), -1);
    v.Close();
}

// Nothing ranked is no table of zeros all tied first: horses without prize money this year,
// owners without any and persons without a finish stay out of their rankings; a table left
// empty says so in one row, and the front page's column names no leader of an empty ranking.
TEST_F(NewspaperWorld, ARankingWithNothingInItSaysSo)
{
    // Nobody has run this year: every history is empty.
    for (uint32_t h = 0; h < 2900; ++h) SetRaceHorseLastRace(h, 0xFFFF);
    std::vector<uint16_t> owners(239);
    owners.resize(ListOwners(0xB0000000, owners.data()));
    ASSERT_GE(owners.size(), 2u);
    for (uint32_t o = 0; o < 238; ++o) SetOwnerPrizeMoney(o, 0);
    SetOwnerPrizeMoney(owners[1], 300);
    SetOwnerPrizeMoney(owners[0], 100);
    std::vector<uint16_t> jockeys(401);
    jockeys.resize(ListJockeys(0xB0000000, jockeys.data()));
    ASSERT_GE(jockeys.size(), 1u);
    for (uint32_t j = 0; j < 400; ++j)
        for (uint32_t k = 0; k < 4; ++k) SetJockeyFinishCount(j, k, 0);
    // Two rides, both out of the places: a finish, so a rank, though no win.
    SetJockeyFinishCount(jockeys[0], 3, 2);
    for (uint32_t t = 0; t < 222; ++t)
        for (uint32_t k = 0; k < 4; ++k) SetTrainerFinishCount(t, k, 0);

    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    ASSERT_TRUE(v.IsCreated());
    // Week index 8 quotes the dirt ranking, empty here.
    EXPECT_EQ(v.cache->headlinePresent[kHeadlineColumn], 0u);
    const RankingRegion& r = v.cache->rankings;
    DrawTrace().clear();
    v.OpenPage(5, 10, 0, 0, 1);
    for (const HorseTopTen& t : r.topTens) EXPECT_EQ(t.count, 0);
    auto notices = [] {
        int n = 0;
        for (const DrawTraceEntry& e : DrawTrace())
            n += e.windowId == kNewspaperPageId && e.text == "ランキングの対象となる成績はまだありません";
        return n;
    };
    EXPECT_EQ(notices(), 4);
    v.OpenPage(5, 11, 1, 0, 1);
    EXPECT_EQ(std::vector<uint16_t>(r.owners.ids, r.owners.ids + r.owners.count), (std::vector<uint16_t>{owners[1], owners[0]}));
    EXPECT_EQ(std::vector<uint8_t>(r.owners.positions, r.owners.positions + r.owners.count), (std::vector<uint8_t>{0, 1}));
    DrawTrace().clear();
    v.OpenPage(5, 13, 3, 0, 1);
    EXPECT_EQ(std::vector<uint16_t>(r.jockeys.ids, r.jockeys.ids + r.jockeys.count), (std::vector<uint16_t>{jockeys[0]}));
    EXPECT_EQ(r.trainers.count, 0);
    EXPECT_EQ(notices(), 1);
    SavePng("rankings_nothing_yet");
    v.Close();
}

// The class-earnings lists by the week index: the fillies' closes at 42 and the colts' at 43,
// each moving into the overall list then; the three-year-olds' opens at 24. A closed list keeps
// its bit clear.
TEST_F(NewspaperWorld, TheClassListsFollowTheWeek)
{
    // The overall list worked out afresh: open-class racers by current class earnings.
    const auto expectedOverall = [] {
        const uint32_t w = GetCurrentWeekIndex();
        std::vector<std::pair<uint32_t, uint16_t>> all;
        for (uint32_t h = 0; h < 2900; ++h) {
            if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h) || IsRaceHorseRetiring(h) || GetRaceHorseClass(h) != 6) continue;
            const uint32_t age = GetRaceHorseAge(h), sex = GetRaceHorseSex(h);
            if (age >= 5 || (age == 4 && sex == 1 && w >= 42) || (age == 4 && sex == 0 && w >= 43))
                all.push_back({GetRaceHorseCurrentClassEarnings(h), uint16_t(h)});
        }
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<uint16_t> ids;
        for (size_t i = 0; i < all.size() && i < 50; ++i) ids.push_back(all[i].second);
        return ids;
    };
    struct Case {
        uint32_t week;
        bool colts, fillies, age3;
    };
    for (const Case& c : {Case{23, true, true, false}, Case{24, true, true, true}, Case{41, true, true, true},
                          Case{42, true, false, true}, Case{43, false, false, true}}) {
        SetWeekIndexTo(c.week);
        NewspaperViewer v;
        v.Show();
        ASSERT_TRUE(v.IsCreated());
        v.BuildOverallClassEarningsList();
        v.BuildAge4ColtClassEarningsList();
        v.BuildAge4FillyClassEarningsList();
        v.BuildAge3ClassEarningsList();
        const RankingRegion& r = v.cache->rankings;
        const ClassEarningsList& overall = r.classLists[kClassListOverall];
        EXPECT_EQ(std::vector<uint16_t>(overall.horses, overall.horses + overall.count), expectedOverall()) << c.week;
        EXPECT_EQ(r.classLists[kClassListAge4Colts].count > 0, c.colts) << c.week;
        EXPECT_EQ(v.IsListBuilt(kListBitClassAge4Colts), c.colts) << c.week;
        EXPECT_EQ(r.classLists[kClassListAge4Fillies].count > 0, c.fillies) << c.week;
        EXPECT_EQ(v.IsListBuilt(kListBitClassAge4Fillies), c.fillies) << c.week;
        // The season's three-year-olds are not yet of the open class: only the week's rule shows.
        if (!c.age3) {
            EXPECT_EQ(r.classLists[kClassListAge3].count, 0) << c.week;
        }
        EXPECT_EQ(v.IsListBuilt(kListBitClassAge3), c.age3) << c.week;
        for (uint32_t i = 0; i < r.classLists[kClassListAge4Fillies].count; ++i)
            EXPECT_EQ(GetRaceHorseSex(r.classLists[kClassListAge4Fillies].horses[i]), 1u);
        v.Close();
    }
}

// An owner at 101 wins whose horses won twice last Sunday: the walk from the latest race meets
// the later win first (101) and stores the earlier one (100).
TEST_F(NewspaperWorld, TheMilestoneWalkStoresTheHundredthWin)
{
    std::vector<uint16_t> owners(239);
    owners.resize(ListOwners(0xB0000000, owners.data()));
    ASSERT_GE(owners.size(), 2u);
    const uint32_t owner = owners[1];
    TakeHorsesAway({owner}, owners[0]);
    std::vector<uint16_t> sunday;
    for (uint16_t code : LastWeekResults())
        if (GetRaceCodeDay(code) == 1 && GetRaceCodeKind(code) == 0) sunday.push_back(code);
    ASSERT_GE(sunday.size(), 2u);
    // Two horses that won nothing else last week, so that the walk meets only the two wins set here.
    std::vector<uint16_t> horses;
    for (uint16_t h : RacingHorses(40, 300)) {
        bool wonElsewhere = false;
        for (uint16_t code : LastWeekResults()) wonElsewhere = wonElsewhere || GetResultHorse(code, 0, 0) == h;
        if (!wonElsewhere && horses.size() < 2) horses.push_back(h);
    }
    ASSERT_EQ(horses.size(), 2u);
    const uint16_t earlier = sunday[0], later = sunday[1];
    for (uint32_t i = 0; i < 2; ++i) SetRaceHorseOwner(horses[i], owner);
    SetResultHorse(earlier, 0, 0, horses[0]);
    SetResultHorse(later, 0, 0, horses[1]);
    SetOwnerWins(owner, 101);
    NewspaperViewer v;
    v.Show();
    ASSERT_TRUE(v.IsCreated());
    MilestoneBlock& m = v.cache->feature.milestone;
    m.owner = uint16_t(owner);
    m.jockey = 400;
    v.FindMilestoneWin();
    EXPECT_EQ(m.race, earlier);
    EXPECT_TRUE(v.IsListBuilt(kListBitMilestone));
    // Once an opening: a second call changes nothing.
    m.race = 0;
    v.FindMilestoneWin();
    EXPECT_EQ(m.race, 0);
    v.Close();
}

// Last week's winners from the short table are never featured: no horse, no race, no story, the
// even column; a 10th favourite of the detailed table that won by half a second is the upset.
TEST_F(NewspaperWorld, TheFeaturedWinnerOfLastWeek)
{
    // Last week's G1 winner would be featured before any list is looked at: its result goes.
    uint32_t g1Count = 0;
    uint16_t g1[2] = {};
    ListLastWeekGradedRaces(&g1Count, g1, nullptr, nullptr);
    for (uint32_t i = 0; i < g1Count; ++i) ClearResultRecord(g1[i], 0);
    const std::vector<uint16_t> codes = LastWeekResults();
    ASSERT_GE(codes.size(), 2u);
    for (size_t i = 0; i < codes.size(); ++i) SetResultHorse(codes[i], 0, 0, uint32_t(4500 + i));
    {
        SetDrawTrace(true);
        NewspaperViewer v;
        v.Show();
        ASSERT_TRUE(v.IsCreated());
        const FrontPageData& f = v.cache->front;
        EXPECT_EQ(f.featuredHorse, 10000);
        EXPECT_EQ(f.featuredRace, 0xFFFF);
        EXPECT_EQ(f.featuredMessage, 0u);
        int32_t k = 0;
        for (int32_t slot = 0; slot < kHeadlineSlots; ++slot) k += v.cache->headlinePresent[slot] ? 1 : 0;
        EXPECT_TRUE(Traced(DrawTraceKind::Image, kNewspaperPageId, 328, 20 * k + 236, 250));
        SavePng("no_featured_winner");
        v.Close();
    }
    uint32_t winner = 10000;
    for (uint16_t h : RacingHorses(200, 0)) {
        uint32_t streak = 0;
        if (!CountWinStreak(h, &streak) && streak == 0 && !IsPlayerHorse(h)) {
            winner = h;
            break;
        }
    }
    ASSERT_LT(winner, 10000u);
    const uint16_t code = codes[1];
    SetResultHorse(code, 0, 0, winner);
    SetResultPopularity(code, 0, 0, 9);
    SetResultTimeOffset(code, 0, 0, 20);
    SetResultTimeOffset(code, 1, 0, 25);
    NewspaperViewer v;
    v.Show();
    ASSERT_TRUE(v.IsCreated());
    const FrontPageData& f = v.cache->front;
    EXPECT_EQ(f.featuredHorse, winner);
    EXPECT_EQ(f.featuredMessage, msg::kFeaturedUpset);
    EXPECT_EQ(f.featuredValue, 10u);
    EXPECT_EQ(f.featuredRace, RaceCodeToIndex(code));
    SavePng("featured_upset");
    v.Close();
}

// A race belongs to a meeting of its track when its week lies in the meeting's four weeks; a
// meeting the track does not hold (255) has no race, nor has another track's meeting.
TEST_F(NewspaperWorld, TheRacesOfATracksMeeting)
{
    uint32_t inside = 0;
    for (uint32_t w = 0; w < 52; ++w)
        for (uint32_t kind = 0; kind < 3; ++kind)
            for (uint32_t number = 0; number < 11; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, w / 4, w % 4, 0, number);
                if (code == 0xFFFF || GetRaceCodeTrack(code) != 2) continue;
                // Track 2 holds meetings from weeks 31 and 35 only.
                const int first = w >= 31 && w < 35, second = w >= 35 && w < 39;
                EXPECT_EQ(IsRaceInMeeting(code, 2, 0), first) << w;
                EXPECT_EQ(IsRaceInMeeting(code, 2, 1), second) << w;
                for (uint32_t m = 2; m < 5; ++m) EXPECT_EQ(IsRaceInMeeting(code, 2, m), 0) << w << " " << m;
                EXPECT_EQ(IsRaceInMeeting(code, 3, 0), 0);
                inside += first + second;
            }
    EXPECT_GT(inside, 0u);
}

// Without its work block the paper does not open and leaves nothing behind.
TEST_F(NewspaperWorld, WithoutItsWorkBlockThePaperStaysShut)
{
    const ScreenBalance before = ScreenBalance::Take();
    std::vector<void*> held;
    for (uint32_t size : {1u << 20, 1u << 12, 64u})
        while (void* p = g_WorkPool.Alloc(size)) held.push_back(p);
    NewspaperViewer v;
    v.Show();
    EXPECT_FALSE(v.IsCreated());
    v.Close();
    for (void* p : held) g_WorkPool.Free(p);
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}

}  // namespace
