// The ticker: lines that fit and lines that do not, line counts, the sprite set by kind and
// season, and one line's cycle step by step: run-in, run-and-reveal, halt and finish, 134 steps
// (94 for the first line), with the text uncovered column by column under the running sprite;
// and the command icon's attention.
#include "screens/info/ticker_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "framework/image_cache.h"
#include "screens/info/command_icons.h"
#include "ui/screen_update.h"
#include "ui/widget_fixture.h"

namespace {

const std::string k54(54, 'a');
const std::string k55(55, 'b');

// A ticker over a plain screen.
class TickerTest : public WidgetTest {
protected:
    Backdrop screen;
    TickerPanel ticker;

    void SetUp() override
    {
        WidgetTest::SetUp();
        ticker.Create(0);
        screen.Show();
        screen.AddChild(&ticker);
    }
    void TearDown() override
    {
        screen.RemoveChild(&ticker);
        ticker.ReleaseWindows();
        screen.Close();
        WidgetTest::TearDown();
    }
    // One animation step: two ticks.
    void Step()
    {
        Event e;
        e.type = EventTick;
        ticker.OnTick(e);
        ticker.OnTick(e);
    }
};

}  // namespace

TEST_F(TickerTest, LinesThatFitAndLinesThatDoNot)
{
    const char* nine[9] = {"1", "2", "3", "4", "5", "6", "7", "8", k55.c_str()};
    const char* ten[10] = {"x", "x", "x", "x", "x", "x", "x", "x", "x", "x"};
    ticker.SetLines(9, nine);
    EXPECT_EQ(ticker.lineCount, 9);
    EXPECT_STREQ(ticker.lines[7], "8");
    EXPECT_STREQ(ticker.lines[8], "");  // too long: stored empty
    ticker.SetLines(10, ten);
    EXPECT_EQ(ticker.lineCount, 9);
    EXPECT_STREQ(ticker.lines[0], "1");

    ticker.SetLine(3, k55.c_str());
    EXPECT_STREQ(ticker.lines[3], "4");
    ticker.SetLine(3, k54.c_str());
    EXPECT_EQ(ticker.lines[3], k54);
    ticker.SetLine(9, "z");  // no line 9

    // A text too long empties line 0 and does not restart the animation.
    for (int i = 0; i < 10; ++i) Step();
    const int32_t x = ticker.spriteX;
    ticker.SetText(k55.c_str());
    EXPECT_STREQ(ticker.lines[0], "");
    EXPECT_EQ(ticker.spriteX, x);
    EXPECT_EQ(ticker.lineCount, 9);
    ticker.SetText(k54.c_str());
    EXPECT_EQ(ticker.lines[0], k54);
    EXPECT_EQ(ticker.lineCount, 1);
    EXPECT_EQ(ticker.spriteX, -136);
    EXPECT_EQ(ticker.tickerState, kTickerRunIn);
}

TEST_F(TickerTest, LineCounts)
{
    ticker.SetLineCount(5);
    ticker.ShowNextLine();
    ticker.ShowNextLine();
    EXPECT_EQ(ticker.lineIndex, 2);
    ticker.SetLineCount(10);
    EXPECT_EQ(ticker.lineCount, 1);
    EXPECT_EQ(ticker.lineIndex, 2);
    // No line: line 0 is shown again and again.
    ticker.SetLineCount(0);
    EXPECT_EQ(ticker.lineIndex, 0);
    ticker.ShowNextLine();
    EXPECT_EQ(ticker.lineIndex, 0);
}

TEST_F(TickerTest, SpriteSetsByKindAndSeason)
{
    struct Case {
        int32_t kind;
        uint32_t period;  // 0..1 winter (months 0 and 1), 3 spring
        int32_t expected;
    };
    for (const Case& c : {Case{0, 3, 0}, Case{1, 3, 1}, Case{2, 0, 2}, Case{3, 3, 3}, Case{4, 0, 1}, Case{4, 3, 0}}) {
        SetCurrentPeriod(c.period);
        SetCurrentWeek(0);
        TickerPanel t;
        t.Create(c.kind);
        EXPECT_EQ(t.kind, c.expected) << c.kind << " " << c.period;
    }
    EXPECT_EQ(TickerPanel::RunningFrame(0, 7), 708);
    EXPECT_EQ(TickerPanel::HaltFrame(1, 3), 726);
    EXPECT_EQ(TickerPanel::HaltFrame(2, 0), 693);
    EXPECT_EQ(TickerPanel::RunningFrame(3, 5), 702);
}

// One line's cycle: 16 steps of run-in for the first line (56 after), 66 of run-and-reveal,
// 5 of halt and 7 of finish.
TEST_F(TickerTest, ALineTakes134StepsTheFirst94)
{
    const char* lines[2] = {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", "second"};
    ticker.SetLines(2, lines);
    {
        ScreenUpdate update;
        ticker.Draw();  // renders line 0
    }
    const auto stepsUntilNextLine = [&] {
        const int32_t index = ticker.lineIndex;
        int steps = 0;
        while (ticker.lineIndex == index && steps < 500) {
            Step();
            ++steps;
        }
        return steps;
    };
    // The first line: the run-in ends at x -40 after 16 steps.
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_EQ(ticker.tickerState, kTickerRunIn);
    Step();
    EXPECT_EQ(ticker.tickerState, kTickerReveal);
    EXPECT_EQ(ticker.spriteX, -40);
    // Each column uncovered lies under the sprite window.
    Step();
    EXPECT_EQ(ticker.revealOffset, 6);
    EXPECT_TRUE(PointInRect(Point(18, 60), Rect(ticker.spriteWindow->position.x - 6, 38, 136, 40)));
    const int rest = stepsUntilNextLine();
    EXPECT_EQ(16 + 1 + rest, 94);
    EXPECT_EQ(ticker.spriteX, -376);
    EXPECT_EQ(ticker.revealOffset, 0);
    // The text strip shows the whole first line.
    bool drawn = false;
    for (int32_t x = 300; x < 432 && !drawn; ++x)
        for (int32_t y = 0; y < 16 && !drawn; ++y) drawn = *ticker.textStrip->dib.At(x, y) != 0;
    EXPECT_TRUE(drawn);
    EXPECT_EQ(stepsUntilNextLine(), 134);
}

// The text is uncovered 58 pixels right of the sprite window's left edge: no running or halting
// frame of any kind draws left of that, so the horse never stands over what it has uncovered.
TEST_F(TickerTest, TheRunnerKeepsRightOfTheTextItUncovers)
{
    std::vector<uint16_t> pixels(136 * 40);
    for (int32_t kind = 0; kind < 4; ++kind) {
        std::vector<int32_t> frames;
        for (int32_t k = 0; k < 6; ++k) frames.push_back(TickerPanel::RunningFrame(kind, k));
        for (int32_t k = 0; k < 4; ++k) frames.push_back(TickerPanel::HaltFrame(kind, k));
        for (int32_t image : frames) {
            ASSERT_EQ(g_ImageCache.CopyImagePixels(image, pixels.data()), uint32_t(pixels.size() * 2)) << image;
            int32_t left = 136;
            for (size_t i = 0; i < pixels.size(); ++i)
                if (pixels[i]) left = std::min(left, int32_t(i % 136));
            EXPECT_GE(left, 58) << "frame " << image;
        }
    }
}

TEST_F(TickerTest, TheRevealAndTheLinesAreBounded)
{
    ticker.revealOffset = 438;
    ticker.RevealColumn();
    ticker.RenderLine(9);
    SUCCEED();
}

// An icon that calls for attention keeps its lit picture, also after the cursor left it.
TEST_F(TickerTest, ACommandIconsAttention)
{
    CommandIconButton icon(1, 486, 0);
    screen.AddChild(&icon);
    {
        ScreenUpdate update;
        icon.SetAttention(1);
    }
    EXPECT_TRUE(ShowsImage(icon, 3393, 0, 0, true));
    icon.SetAttention(0);
    EXPECT_TRUE(ShowsImage(icon, 3392, 0, 0, true));
    screen.RemoveChild(&icon);
}
