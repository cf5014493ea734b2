// The newspaper reached from the running game (pictures under test-output/newspaper/): in a new
// game's first week the ticker's paper shows the new-year notices and answers only tabs 0, 1 and
// 8; in the second week the front page's headlines, hovered and clicked, lead to their pages with
// the menu slot lit, the guide page is shown, and right clicks go back and out to the home screen.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "database/calendar.h"
#include "database/game_state.h"
#include "framework/cursor_manager.h"
#include "game/home_panels.h"
#include "game/home_screen.h"
#include "newspaper/news_ticker.h"
#include "newspaper/newspaper_viewer.h"
#include "play/home_play.h"
#include "support/framework_fixture.h"
#include "support/screen_balance.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

const std::string kPaperPlayOut = FURLONGA_TEST_OUTPUT_DIR "/newspaper/";
// The ticker's paper icon on the home screen.
constexpr int kTickerX = 437, kTickerY = 543;

// The paper's own loop waits for the player (not a pump of its sorts inside a screen update).
bool PaperWaits() { return g_OpenNewspaper && Top() == g_OpenNewspaper && hl::ScriptDone() && g_Screen.nesting == 0; }

hl::Script ClickAt(const Rect& r, int button = 1) { return Click(r.x + r.w / 2, r.y + r.h / 2, button); }

// The home screen's ticker runs the week's news lines.
void ExpectTickerOfTheWeek(const std::string& png)
{
    ASSERT_NE(g_HomeScreen.ticker, nullptr);
    char lines[9][kNewsLineSize] = {};
    const int32_t n = BuildNewsTicker(lines);
    ASSERT_EQ(g_HomeScreen.ticker->lineCount, n);
    for (int32_t i = 0; i < n; ++i) EXPECT_STREQ(g_HomeScreen.ticker->lines[i], lines[i]) << i;
    hl::WriteFrontBufferPng(kPaperPlayOut + png);
}

}  // namespace

TEST(NewspaperPlay, TheTickersPaperInTheFirstAndSecondWeek)
{
    std::filesystem::create_directories(kPaperPlayOut);
    HomePlayer player;
    auto& actions = player.actions;
    const auto week = [](uint32_t w) { return [w] { return GetCurrentWeekIndex() == w && !IsAutoAdvanceActive(); }; };
    // What is done while the paper waits, step by step.
    std::deque<std::function<void()>> inPaper;
    uint32_t openings = 0;
    ScreenBalance before;
    int32_t headlineSlot = -1;
    Point hover;

    actions.push_back({week(0), [&] {
        ExpectTickerOfTheWeek("play_home_ticker_week0.png");
        before = ScreenBalance::Take();
        hl::Play(Click(kTickerX, kTickerY));
    }});
    inPaper.push_back([&] {
        ++openings;
        EXPECT_EQ(g_OpenNewspaper->tabDisabled[2], 1);
        EXPECT_EQ(g_OpenNewspaper->tabDisabled[8], 0);
        hl::WriteFrontBufferPng(kPaperPlayOut + "play_first_week.png");
        hl::Play(ClickAt(GetTabRect(3)));
    });
    inPaper.push_back([&] {
        EXPECT_EQ(g_OpenNewspaper->pageType, 0);
        hl::Play(ClickAt(GetTabRect(1)));
    });
    inPaper.push_back([&] {
        EXPECT_EQ(g_OpenNewspaper->pageType, 1);
        hl::WriteFrontBufferPng(kPaperPlayOut + "play_first_week_guide.png");
        hl::Play(Click(400, 300, 2));
    });
    inPaper.push_back([&] {
        EXPECT_EQ(g_OpenNewspaper->pageType, 0);
        hl::Play(Click(400, 300, 2));
    });
    actions.push_back({[&] { return openings == 1 && HomeWaits(); }, [&] {
        const ScreenBalance after = ScreenBalance::Take();
        EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
        player.EndWeekByQuestion();
    }});

    actions.push_back({week(1), [&] {
        ExpectTickerOfTheWeek("play_home_ticker_week1.png");
        hl::Play(Click(kTickerX, kTickerY));
    }});
    inPaper.push_back([&] {
        ++openings;
        const NewspaperCache& c = *g_OpenNewspaper->cache;
        EXPECT_EQ(c.headlinePresent[kHeadlineColumn], 1u);
        hl::WriteFrontBufferPng(kPaperPlayOut + "play_front_page.png");
        // The mouse over the last present headline: it is lit and the hand shows.
        int32_t k = 0;
        for (int32_t slot = 0; slot < kHeadlineSlots; ++slot)
            if (c.headlinePresent[slot]) headlineSlot = slot, ++k;
        const Rect r = GetHeadlineRect(k - 1, int32_t(c.headlineWidths[headlineSlot]), 0);
        hover = Point(r.x + 4, r.y + 8);
        hl::Play(hl::Script().MoveTo(hover.x, hover.y).Wait(200));
    });
    inPaper.push_back([&] {
        EXPECT_EQ(g_OpenNewspaper->hoveredHeadline, headlineSlot);
        EXPECT_EQ(g_OpenNewspaper->cursorState, 1);
        hl::WriteFrontBufferPng(kPaperPlayOut + "play_headline_hover.png");
        hl::Play(hl::Script().Press(hover.x, hover.y, 1).Wait(60).Release(hover.x, hover.y, 1).Wait(100));
    });
    inPaper.push_back([&] {
        const NewspaperViewer& v = *g_OpenNewspaper;
        const NewspaperCache& c = *v.cache;
        EXPECT_EQ(v.pageType, int32_t(c.headlinePages[headlineSlot]));
        EXPECT_EQ(v.section, PageTypeToSection(v.pageType));
        EXPECT_EQ(v.scrollOffset, c.headlineScrolls[headlineSlot]);
        hl::WriteFrontBufferPng(kPaperPlayOut + "play_headline_page.png");
        hl::Play(ClickAt(GetTabRect(1)));
    });
    inPaper.push_back([&] {
        EXPECT_EQ(g_OpenNewspaper->pageType, 1);
        // The guide is taller than the area: one wheel notch moves it 32 pixels.
        hl::Play(hl::Script().MoveTo(400, 300).Wait(60).Wheel(-120).Wait(100));
    });
    inPaper.push_back([&] {
        EXPECT_EQ(g_OpenNewspaper->scrollOffset, 32);
        hl::WriteFrontBufferPng(kPaperPlayOut + "play_guide_scrolled.png");
        hl::Play(Click(400, 300, 2));
    });
    // The calendar, list, ranking, share and records pages through the tabs and menus.
    const auto slotRect = [](int32_t slot) { return GetMenuSlotRect(g_OpenNewspaper->menuKeys, slot); };
    inPaper.push_back([&] {
        EXPECT_EQ(g_OpenNewspaper->pageType, 0);
        hl::Play(ClickAt(GetTabRect(3)));
    });
    inPaper.push_back([&] {
        EXPECT_EQ(g_OpenNewspaper->pageType, 3);
        hl::Play(ClickAt(slotRect(1)));
    });
    const std::pair<int32_t, Rect (*)()> pageSteps[] = {
        {4, [] { return GetTabRect(4); }},
        {6, [] { return GetTabRect(5); }},
        {10, [] { return GetMenuSlotRect(g_OpenNewspaper->menuKeys, 5); }},
        {14, [] { return GetTabRect(6); }},
        {16, [] { return GetTabRect(8); }},
    };
    for (const auto& [page, next] : pageSteps)
        inPaper.push_back([page, next] {
            EXPECT_EQ(g_OpenNewspaper->pageType, page);
            hl::WriteFrontBufferPng(kPaperPlayOut + "play_page_" + std::to_string(page) + ".png");
            hl::Play(ClickAt(next()));
        });
    actions.push_back({[&] { return openings == 2 && HomeWaits(); }, [&] {
        EXPECT_TRUE(g_HomeScreen.IsOnScreen());
        hl::WriteFrontBufferPng(kPaperPlayOut + "play_back_home.png");
        player.Quit();
    }});

    const int code = RunProgramFromEntry(hl::Script(), [&] {
        if (!hl::ScriptDone()) return;
        const uint32_t now = hl::Now();
        if (PaperWaits()) {
            if (now - player.lastClick < 300 || inPaper.empty()) return;
            player.lastClick = now;
            std::function<void()> step = std::move(inPaper.front());
            inPaper.pop_front();
            step();
            return;
        }
        if (player.AnswerTitle(now)) return;
        if (now - player.lastClick < 300 || player.AnswerDialogs(now)) return;
        player.Act(now);
    });
    EXPECT_TRUE(inPaper.empty());
    EXPECT_EQ(openings, 2u);
    EXPECT_EQ(player.next, actions.size());
    EXPECT_EQ(code, 1);
    ResetFramework();
}
