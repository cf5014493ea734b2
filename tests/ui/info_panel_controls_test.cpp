// The weekly chart panel's check boxes and lines, and the page column's two toggle buttons.
#include "ui/info_panel_controls.h"

#include <gtest/gtest.h>

#include <memory>

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/picture_archive.h"
#include "support/contrast.h"
#include "ui/font_table.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

// Drives the chart panel and the page buttons through the events that a screen would send, then
// reads flags, played sounds and pixels. A test puts a panel on the backdrop with SlideIn, presses
// at screen points through Press, and takes the panel off again before it is destroyed. The date
// and the three line flags are global state, so SetUp sets them anew for each test.
class InfoPanelControlsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        FontTable();
        ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
        ASSERT_EQ(g_PictureArchive6.Open("DAVARUV6.FRL"), 1);
        AllocRaceHorseTable();
        AllocRaceTables();
        SetCurrentPeriod(5);
        SetCurrentWeek(2);
        // The flags outlive a panel, and the check box test leaves two of them at 0. Without this
        // loop, a test that runs later would start with lines hidden.
        for (int32_t& f : g_WeeklyChartLineShown) f = 1;
        back_ = std::make_unique<Backdrop>(0x2D6B);
        back_->Redraw();
    }
    void TearDown() override
    {
        // The backdrop goes first, while the tables, archive and strip pool that were set up
        // before it still exist. The rest is released in the reverse of the order in SetUp.
        back_.reset();
        FreeRaceTables();
        FreeRaceHorseTable();
        g_PictureArchive6.Close();
        g_StripPool.Free();
        WidgetTest::TearDown();
    }

    // A press of the button at the screen point, as the display context gives it to the screen.
    int Press(int32_t x, int32_t y, int32_t type = EventButton1)
    {
        // The coordinates are screen points, so callers add the panel's ScreenRect origin to a
        // position inside the panel. Any type other than EventButton1 goes to the second button's
        // handler.
        Event e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.result = 0xFFFF;
        return type == EventButton1 ? back_->OnButton1(e) : back_->OnButton2(e);
    }
    // The panel in place on the backdrop.
    template <typename P>
    void SlideIn(P& panel)
    {
        // The backdrop gets only a pointer and the test keeps the panel, so the test must call
        // RemoveChild before the panel goes out of scope or is reset. ShowAllChildPanels then
        // brings the panel from its start at x 800 to its shown position.
        back_->AddChild(&panel);
        panel.Redraw();
        Panel::ShowAllChildPanels(*back_, 1, 0);
    }

    std::unique_ptr<Backdrop> back_;
};

TEST_F(InfoPanelControlsTest, TheChartPanelIsBuiltEmpty)
{
    ConditionGraphPanel chart(12);
    EXPECT_EQ(chart.horse, 12);
    // The mask drops the top four bits of the id and compares only the low twelve with the panel's
    // number.
    EXPECT_EQ(chart.id & 0x0FFF, kConditionGraphPanelId);
    EXPECT_EQ(chart.position.x, 800);
    EXPECT_EQ(chart.shownPosition.x, 8);
    EXPECT_FALSE(chart.style & kStyleShown);
    for (const GraphSeries& s : chart.series)
        for (int32_t v : s.values) EXPECT_EQ(v, kChartNoPoint);
    EXPECT_EQ(chart.series[0].scale, 5);
    EXPECT_EQ(chart.series[2].colour, 0x6800);
    for (uint16_t code : chart.weeklyRaceCodes) EXPECT_EQ(code, 0xFFFF);
    ASSERT_NE(chart.overlay, nullptr);
    EXPECT_EQ(chart.overlay->owner, &chart);
}

TEST_F(InfoPanelControlsTest, CheckBoxesSwitchTheLinesForTheWholeRun)
{
    const uint32_t horse = 5;
    uint16_t code = 0xFFFF;
    // Takes the first valid race code. If none of the 2385 ids has one, the code stays invalid and
    // the assertion below stops the test.
    for (uint32_t id = 0; id < 2385 && !IsRaceCodeValid(code); ++id) code = GetRaceCode(id);
    ASSERT_TRUE(IsRaceCodeValid(code));
    auto chart = std::make_unique<ConditionGraphPanel>(uint16_t(horse));
    // The first line runs without gaps from 20 to 42. The second leaves out every sixth point,
    // starting at 3, so a line with breaks is drawn as well.
    for (int32_t j = 0; j < kChartPoints; ++j) {
        chart->series[0].values[j] = 20 + (j * 7) % 23;
        chart->series[1].values[j] = j % 6 == 3 ? kChartNoPoint : 40 + (j * 5) % 50;
    }
    chart->series[2].values[12] = 30;  // one point alone: a dot
    chart->weeklyRaceCodes[0] = code;
    chart->weeklyRaceCodes[5] = code;
    SlideIn(*chart);
    const Rect s = chart->ScreenRect();
    EXPECT_EQ(s.x, 8);
    // The lines and marks are on the overlay.
    const Point p0 = chart->chart.PointAt(chart->series[0], 4);
    EXPECT_EQ(*chart->overlay->dib.At(p0.x, p0.y), 0x1979);
    // The lone point has index 12 and value 30. It is expected at x 45 + 19 x 12 = 273 and y 282 -
    // 90 = 192, which is three pixels for each unit of value.
    EXPECT_EQ(*chart->overlay->dib.At(45 + 19 * 12, 282 - 90), 0x6800);
    EXPECT_TRUE(ShowsImage(*chart->overlay, kChartCheckImage, 584, 136, true));
    SaveFrame("weekly_chart_before");

    // The rows run in order on one panel and the flags carry over, so each row lists the state
    // after all presses so far. The edges are tested in pairs: y 151 hits box 0 and 152 misses, x
    // 641 hits box 2 and 642 misses. A press that misses must change no flag and play no sound.
    struct Case {
        const char* what;
        int32_t x, y, type;
        int32_t flags[3];
        bool sound;
    } cases[] = {
        {"box 0 top-left", 584, 151, EventButton1, {0, 1, 1}, true},
        {"below box 0", 584, 152, EventButton1, {0, 1, 1}, false},
        {"box 2 right edge", 641, 184, EventButton1, {0, 1, 0}, true},
        {"right of box 2", 642, 184, EventButton1, {0, 1, 0}, false},
        {"right button", 600, 165, EventButton2, {0, 1, 0}, false},
        {"box 1", 600, 165, EventButton1, {0, 0, 0}, true},
        {"box 1 again", 620, 170, EventButton1, {0, 1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSounds();
        Press(s.x + c.x, s.y + c.y, c.type);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g_WeeklyChartLineShown[i], c.flags[i]) << i;
        EXPECT_EQ(PlayedSounds() == std::vector<int>{34}, c.sound);
    }
    // The mark and the line went at once with the press.
    EXPECT_FALSE(ShowsImage(*chart->overlay, kChartCheckImage, 584, 136, true));
    EXPECT_NE(*chart->overlay->dib.At(p0.x, p0.y), 0x1979);
    EXPECT_TRUE(ShowsImage(*chart->overlay, kChartCheckImage, 584, 160, true));
    SaveFrame("weekly_chart_after");
    // Removed from the backdrop before it is deleted, so that the backdrop keeps no pointer to a
    // dead panel.
    back_->RemoveChild(chart.get());
    chart.reset();
    // The next panel starts with the flags as they were left.
    ConditionGraphPanel next{uint16_t(horse)};
    next.series[0].values[3] = 10;
    SlideIn(next);
    EXPECT_EQ(g_WeeklyChartLineShown[0], 0);
    EXPECT_FALSE(ShowsImage(*next.overlay, kChartCheckImage, 584, 136, true));
    back_->RemoveChild(&next);
}

TEST_F(InfoPanelControlsTest, TheNextRaceLine)
{
    // Text pixels of the top line in the text colour.
    auto textPixels = [](const Window& overlay, int32_t x0, int32_t x1) {
        int n = 0;
        for (int32_t y = 4; y < 24; ++y)
            for (int32_t x = x0; x < x1; ++x) n += *overlay.dib.At(x, y) == 0x0421;
        return n;
    };
    ConditionGraphPanel chart(7);
    SlideIn(chart);
    EXPECT_GT(textPixels(*chart.overlay, 20, 300), 0);  // the message that no race is planned
    SaveFrame("weekly_chart_no_next_race");
    uint16_t code = 0xFFFF;
    // The current period is 5, so a race after period 6 is still to come and the line has weeks to
    // count.
    for (uint32_t id = 0; id < 2385; ++id) {
        const uint16_t c = GetRaceCode(id);
        if (IsRaceCodeValid(c) && GetRaceCodePeriod(c) > 6) {
            code = c;
            break;
        }
    }
    ASSERT_TRUE(IsRaceCodeValid(code));
    SetRaceHorseNextRace(7, code, 1);
    ASSERT_EQ(GetRaceHorseNextRace(7), code);
    // The panel is already on show, so it has to be redrawn before the overlay takes in the race
    // that was just planned.
    chart.Redraw();
    EXPECT_GT(textPixels(*chart.overlay, 20, 80), 0);   // weeks to go
    EXPECT_GT(textPixels(*chart.overlay, 84, 300), 0);  // the race's name and "planned"
    // The panel's picture under each pixel of the line is light enough to read the near-black
    // text on (a contrast of at least 4.5 to 1).
    int under = 0;
    // The text is on the overlay and the picture beneath it in the panel's own bitmap, at the same
    // coordinates. Each text pixel is looked up in both, and the count afterwards makes sure that
    // the loop found text to check.
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < kChartWidth; ++x)
            if (*chart.overlay->dib.At(x, y) == 0x0421) {
                ++under;
                ASSERT_GE(ContrastRatio(*chart.dib.At(x, y), 0x0421), 4.5) << x << "," << y;
            }
    EXPECT_GT(under, 50);
    SaveFrame("weekly_chart_next_race");
    back_->RemoveChild(&chart);
}

TEST_F(InfoPanelControlsTest, ThePageButtons)
{
    // Starts on index 1. Button 0 sits at y 86 and button 1 at y 142; at rest they show 3746 and
    // 3748 when on, and 3755 and 3757 when off.
    PageSelectPanel pages(9, 1);
    EXPECT_EQ(pages.horse, 9);
    EXPECT_EQ(pages.buttons[0]->id & 0x0FFF, 278);
    EXPECT_EQ(pages.buttons[1]->id & 0x0FFF, 280);
    EXPECT_TRUE(pages.buttons[1]->IsOn());
    EXPECT_FALSE(pages.buttons[0]->IsOn());
    EXPECT_EQ(pages.buttons[0]->frameIndex, -1);  // no animation at the start
    SlideIn(pages);
    EXPECT_EQ(pages.position.x, 696);
    EXPECT_TRUE(ShowsImage(pages, 3748, 23, 142, true));
    EXPECT_TRUE(ShowsImage(pages, 3755, 23, 86, true));

    const Rect s = pages.ScreenRect();
    ClearSounds();
    Press(s.x + 23 + 32, s.y + 86 + 28);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{30});
    EXPECT_TRUE(pages.buttons[0]->IsOn());
    EXPECT_FALSE(pages.buttons[1]->IsOn());
    // Frame index -1 means that no animation is running, and a press starts both buttons at frame
    // 0, the one going on and the one going off. Three ticks catch them on the way, and ten more
    // are enough to bring both to their resting pictures.
    EXPECT_EQ(pages.buttons[0]->frameIndex, 0);
    EXPECT_EQ(pages.buttons[1]->frameIndex, 0);
    Event tick;
    tick.type = EventTick;
    for (int i = 0; i < 3; ++i) pages.OnTick(tick);
    EXPECT_GT(pages.buttons[0]->frameIndex, 0);
    EXPECT_GT(pages.buttons[1]->frameIndex, 0);
    SaveFrame("page_select_mid_animation");
    for (int i = 0; i < 10; ++i) pages.OnTick(tick);
    EXPECT_TRUE(ShowsImage(pages, 3746, 23, 86, true));
    EXPECT_TRUE(ShowsImage(pages, 3757, 23, 142, true));
    // The button that is on takes no click.
    ClearSounds();
    Press(s.x + 23 + 32, s.y + 86 + 28);
    EXPECT_TRUE(PlayedSounds().empty());
    EXPECT_TRUE(pages.buttons[0]->IsOn());
    EXPECT_EQ(pages.buttons[0]->frameIndex, -1);
    back_->RemoveChild(&pages);
}

TEST_F(InfoPanelControlsTest, AnIndexOutsideTheTwoButtonsStartsOnTheFirst)
{
    // The values lie just below the range, just above it and well beyond it. The panels are never
    // put on the backdrop, so there is nothing to remove.
    for (int32_t index : {-1, 2, 7}) {
        PageSelectPanel pages(0, index);
        EXPECT_TRUE(pages.buttons[0]->IsOn()) << index;
        EXPECT_FALSE(pages.buttons[1]->IsOn()) << index;
    }
}
