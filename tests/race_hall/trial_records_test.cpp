// The trial records screen: tied ranks, the three tabs' rows, paging and the wheel within range,
// an empty hall's words and each list's ground up to its bar, and the screen opened from page 4's
// records button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_records.h"
#include "support/dialogue_recorder.h"
#include "support/window_notices.h"
#include "ui/modal_loop.h"
#include "race_hall_fixture.h"

namespace {

namespace hl = plat::headless;

const std::string kRecordsOut = [] {
    std::filesystem::create_directories(FURLONGA_TEST_OUTPUT_DIR "/race_hall/");
    return std::string(FURLONGA_TEST_OUTPUT_DIR "/race_hall/");
}();

TEST(TrialRecordsRanks, EqualKeysShareTheRankBefore)
{
    struct Case {
        std::vector<uint32_t> keys, ranks;
    } const cases[] = {
        {{}, {}},
        {{9}, {0}},
        {{9, 7, 7, 5}, {0, 1, 1, 3}},
        {{8, 8, 8}, {0, 0, 0}},
        {{9, 9, 4, 4, 1}, {0, 0, 2, 2, 4}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> ranks(c.keys.size());
        AssignTiedRanks(c.keys.data(), uint32_t(c.keys.size()), ranks.data());
        EXPECT_EQ(ranks, c.ranks);
    }
}

class TrialRecordsPlay : public HallPageTest {};

TEST_F(TrialRecordsPlay, TabsRowsPagingAndWheel)
{
    TrialProgress p;
    HallEntrantRecord e;
    const char* names[] = {"ハヤテ", "サクラチヨノオー", "ダイチノカゼ", "ミ"};
    const uint32_t prizes[] = {900, 700, 700, 500};
    for (uint32_t i = 0; i < 4; ++i) {
        e.card.SetHorseName(names[i]);
        p.AddRecord(prizes[i], e, 9, 1);
    }
    p.SetTitleEarned(20);
    p.SetAchievement(0);
    p.SetAchievement(22);
    TrialRecordsScreen screen;
    screen.Open(p);
    screen.Show();
    EXPECT_EQ(screen.tab, 0u);
    EXPECT_EQ(screen.rowCount, 4u);
    EXPECT_EQ(std::vector<uint32_t>(screen.ranks, screen.ranks + 4), (std::vector<uint32_t>{0, 1, 1, 3}));
    EXPECT_FALSE(screen.tabs[0]->enabled);
    EXPECT_TRUE(screen.tabs[1]->enabled);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kRecordsOut + "trial_records_hall.png"));
    // Fewer than 17 rows: paging and the wheel leave the first row at 0.
    screen.PageDown();
    EXPECT_EQ(screen.firstRow, 0u);
    Event wheel;
    wheel.type = EventWheel;
    wheel.wheelSteps = -3;
    screen.OnWheel(wheel);
    EXPECT_EQ(screen.firstRow, 0u);

    NotifyWindow(screen, kTrialRecordsFirstTab + 1);
    EXPECT_EQ(screen.tab, 1u);
    EXPECT_EQ(screen.rowCount, 28u);
    EXPECT_EQ(screen.scrollBar->maximum, 28);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kRecordsOut + "trial_records_titles.png"));
    screen.PageDown();
    EXPECT_EQ(screen.firstRow, 11u);
    screen.ScrollDown();
    EXPECT_EQ(screen.firstRow, 11u);
    wheel.wheelSteps = 2;
    screen.OnWheel(wheel);
    EXPECT_EQ(screen.firstRow, 5u);
    wheel.wheelSteps = 5;
    screen.OnWheel(wheel);
    EXPECT_EQ(screen.firstRow, 0u);
    screen.ScrollUp();
    EXPECT_EQ(screen.firstRow, 0u);
    // The same tab again changes nothing.
    screen.ScrollDown();
    NotifyWindow(screen, kTrialRecordsFirstTab + 1);
    EXPECT_EQ(screen.firstRow, 1u);

    NotifyWindow(screen, kTrialRecordsFirstTab + 2);
    EXPECT_EQ(screen.rowCount, 25u);
    EXPECT_EQ(screen.firstRow, 0u);
    EXPECT_EQ(screen.scrollBar->x, 664);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kRecordsOut + "trial_records_achievements.png"));
    screen.Destroy();
}

// The pixels of a colour in a rectangle of a window's own picture.
int CountColour(const Window& w, const Rect& r, uint16_t colour)
{
    int n = 0;
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x) n += *w.dib.At(x, y) == colour;
    return n;
}

// With no run recorded the records tab says so in its list, and what enters it; with one it
// shows the rows alone. Each tab's list stands on a ground that reaches its scroll bar.
TEST_F(TrialRecordsPlay, AnEmptyHallSaysSoAndTheListReachesItsBar)
{
    constexpr uint16_t kText = 0x0421, kGround = 0x6F7B;
    TrialProgress p;
    TrialRecordsScreen empty;
    empty.Open(p);
    empty.Show();
    EXPECT_EQ(empty.rowCount, 0u);
    const Rect list(0, 0, empty.list.w, empty.list.h);
    EXPECT_GT(CountColour(empty.list, list, kText), 200);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kRecordsOut + "trial_records_none_yet.png"));
    // The ground beside the list: left of it under the header's end, and right of it up to the
    // bar, on every tab.
    const struct {
        uint32_t tab;
        int32_t listLeft, listRight, barX;
    } grounds[] = {{0, 208, 536, 552}, {1, 48, 736, 752}, {2, 136, 648, 664}};
    for (const auto& g : grounds) {
        NotifyWindow(empty, uint16_t(kTrialRecordsFirstTab + g.tab));
        ASSERT_EQ(empty.tab, g.tab);
        EXPECT_EQ(CountColour(empty, Rect(g.listRight, 72, g.barX - g.listRight, 416), kGround), 16 * 416) << g.tab;
        EXPECT_EQ(CountColour(empty, Rect(g.listLeft - 16, 72, 16, 416), kGround), 16 * 416) << g.tab;
    }
    empty.Destroy();

    HallEntrantRecord e;
    e.card.SetHorseName("ハヤテ");
    p.AddRecord(30, e, 1, 0);
    TrialRecordsScreen one;
    one.Open(p);
    one.Show();
    EXPECT_EQ(one.rowCount, 1u);
    // The row alone: nothing below its line.
    EXPECT_GT(CountColour(one.list, Rect(0, 0, list.w, 24), kText), 0);
    EXPECT_EQ(CountColour(one.list, Rect(0, 24, list.w, list.h - 24), kText), 0);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kRecordsOut + "trial_records_one.png"));
    one.Destroy();
}

TEST_F(TrialRecordsPlay, EmptyHallFromPageFour)
{
    RaceHallScreen hall;
    hall.Init();
    hall.ShowPage(4);
    DialogueRecorder r;
    r.rightClickWindows = {uint16_t(kTrialRecordsScreenId & 0x0FFF)};
    r.closedFrame = kRecordsOut + "trial_records_empty.png";
    NotifyWindow(hall, kHallRecordsButton);
    EXPECT_EQ(r.rightClicked, 1);
    EXPECT_EQ(hall.page, 4u);
    hall.ClosePage();
}

}  // namespace
