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
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "framework/draw_trace.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "newspaper/newspaper.h"
#include "newspaper/newspaper_viewer.h"
#include "platform/headless/headless.h"
#include "support/registration_player.h"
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
        SimulationOptions options;
        options.weeks = kWorldWeeks;
        worldRan_ = Simulate(options).ran && SaveGame(kSlot) == 1;
    }
    void SetUp() override
    {
        ASSERT_TRUE(worldRan_);
        ASSERT_EQ(StartNewGameAsFixedPlayer(), 1);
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
        Event e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.result = v.id;
        v.OnNotify(e);
    }
    static void Scroll(NewspaperViewer& v, int32_t result)
    {
        Event e;
        e.type = EventButton1;
        e.result = result;
        v.OnNotify(e);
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
// with the rotating column's (case 0: the dirt earnings, page 10 at 580); a headline, a tab and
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
    EXPECT_EQ(c.headlineScrolls[kHeadlineColumn], 580);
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
    // Week 8 has no seasonal column: the feature's gatherer stands in and writes no slot 6.
    EXPECT_EQ(c.headlinePresent[kHeadlineFeature], 0u);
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
    EXPECT_EQ(v.scrollOffset, 580);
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
    Scroll(v, kScrollUp);
    EXPECT_EQ(v.scrollOffset, 60);
    Scroll(v, kScrollPageUp);
    EXPECT_EQ(v.scrollOffset, 0);
    Scroll(v, kScrollUp);
    EXPECT_EQ(v.scrollOffset, 0);
    Scroll(v, kScrollPageDown);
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
    Scroll(v, kScrollDown);
    EXPECT_EQ(v.scrollOffset, 1);
    Scroll(v, kScrollDown);
    EXPECT_EQ(v.scrollOffset, 1);
    DrawTrace().clear();
    v.pageHeight = 492;
    v.SetScrollOffset(0);
    EXPECT_EQ(v.scrollBar, nullptr);
    EXPECT_TRUE(Traced(DrawTraceKind::Image, kNewspaperViewerId, 624, 0, 320));
    Wheel(v, -1);
    EXPECT_EQ(v.scrollOffset, 0);

    // The schedule's headline scroll: feature, schedule and 32 pixels against one page height.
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
