// The window transitions on the virtual clock: how long each takes, what it leaves, and a frame
// of each half-way for a person to look at.
#include "ui/transitions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/image_cache.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

// A window of one colour with a picture on it.
class Card : public Window {
public:
    // The window is created and painted here but not shown. A test calls Show itself, or leaves
    // the card hidden so that the transition has to show it.
    Card(uint16_t windowId, const Rect& r, uint16_t fill, int32_t picture) : fill_(fill), picture_(picture)
    {
        Create(g_MainWindowHandle, windowId, 0xA000, r.x, r.y, r.w, r.h, 0);
        Draw();
    }
    void Draw() override
    {
        // The fill covers the whole window, so it has to come before the picture.
        FillRect(0, 0, w, h, 0, 0, fill_);
        g_ImageCache.DrawImage(picture_, 8, 8, 4, this, 1);
    }

private:
    uint16_t fill_;
    int32_t picture_;
};

}  // namespace

class TransitionsTest : public WidgetTest {
protected:
    // Runs the transition; the frame `ms` after its start is saved as <name>; the time it took.
    uint32_t Timed(const std::string& name, uint32_t ms, const std::function<void()>& run,
                   const std::function<void()>& look = nullptr)
    {
        const uint32_t start = hl::Now();
        bool saved = false;
        hl::SetPumpHook([&] {
            if (look) look();
            // The frame is taken at the first pump at or after `ms`. A transition that ends sooner
            // leaves `saved` false and fails the check below.
            if (!saved && hl::Now() - start >= ms) {
                saved = true;
                SaveFrame(name);
            }
        });
        run();
        // The hook holds references to this call's locals, so it must be gone before they are.
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(saved) << name;
        return hl::Now() - start;
    }
};

TEST_F(TransitionsTest, BlockWipeTakesSixteenStepsAndLeavesEveryPixelZero)
{
    Backdrop back(0x1234);
    Card card(0x700, Rect(100, 100, 400, 300), 0x7C00, 3746);
    card.Show();
    // 16 steps of 50 ms make the 800. Across these tests a step lasts five times the last number
    // passed: 10 gives 50 ms, 20 gives 100 ms.
    EXPECT_EQ(Timed("transition_block_wipe_half", 400, [&] { BlockWipe(card, 10); }), 800u);
    EXPECT_EQ(card.CompositionMode(), 4);
    // The card was filled with 0x7C00, so a zero can only come from the wipe. ASSERT stops at the
    // first bad pixel instead of reporting up to 120000 of them.
    for (int32_t y = 0; y < card.h; ++y)
        for (int32_t x = 0; x < card.w; ++x) ASSERT_EQ(*card.dib.At(x, y), 0) << x << "," << y;
    EXPECT_EQ(ScreenPixel(300, 250), 0x1234);  // the backdrop shows through
}

TEST_F(TransitionsTest, FadeInWalksTheLevelsUpToNinetyPercent)
{
    Backdrop back(0x0000);
    Card card(0x700, Rect(200, 150, 400, 300), 0x7FFF, 3748);
    std::vector<int32_t> levels;
    hl::SetPumpHook([&] {
        // A level is noted only when it changes and only while the card is shown, so one held over
        // several pumps counts once.
        if (card.style & kStyleShown && (levels.empty() || levels.back() != card.blendLevel)) levels.push_back(card.blendLevel);
    });
    const uint32_t start = hl::Now();
    FadeWindow(card, 1, 20);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(hl::Now() - start, 900u);
    EXPECT_TRUE(card.style & kStyleShown);  // a hidden window is shown on the first step
    EXPECT_EQ(card.blendLevel, 3);
    // The order matters as well as the values: 1 comes between 7 and 6. Nine levels in 900 ms give
    // 100 ms each.
    EXPECT_EQ(levels, (std::vector<int32_t>{10, 9, 8, 7, 1, 6, 5, 4, 3}));
    // Fading out takes it down again.
    EXPECT_EQ(Timed("transition_fade_out_half", 225, [&] { FadeWindow(card, 0, 10); }), 450u);
    EXPECT_EQ(card.blendLevel, 10);
    EXPECT_EQ(card.CompositionMode(), 5);
}

TEST_F(TransitionsTest, SlideCrossFadeMovesBothWindowsInEighteenSteps)
{
    Backdrop back(0x2D6B);
    Card leaving(0x700, Rect(420, 100, 384, 192), 0x001F, 3755);
    Card entering(0x701, Rect(816, 100, 384, 192), 0x7C00, 3757);
    Card third(0x702, Rect(40, 320, 300, 200), 0x03E0, 3746);
    leaving.Show();
    third.Show();
    int32_t moves = 0, lastX = leaving.position.x;
    auto countMoves = [&] {
        // The comma keeps both updates under the if. Moves are seen only at pumps, so two steps
        // without a pump between them would count as one.
        if (leaving.position.x != lastX) ++moves, lastX = leaving.position.x;
    };
    EXPECT_EQ(Timed("transition_slide_cross_fade_half", 450, [&] { SlideCrossFade(leaving, entering, -22, 10, &third); },
                    countMoves),
              900u);
    EXPECT_EQ(moves, 18);
    // 18 steps of -22 make -396. The leaving card goes from 420 to 24 and the entering one from
    // 816 to 420, exactly where the other began.
    EXPECT_EQ(leaving.position.x, 420 - 396);
    EXPECT_EQ(entering.position.x, 816 - 396);
    EXPECT_TRUE(entering.style & kStyleShown);
    EXPECT_EQ(leaving.blendLevel, 10);
    EXPECT_EQ(third.blendLevel, 10);
    EXPECT_EQ(entering.blendLevel, 3);
    EXPECT_EQ(entering.CompositionMode(), 6);
    EXPECT_EQ(third.CompositionMode(), 5);
}

TEST_F(TransitionsTest, CrossDissolveTakesNineSteps)
{
    Backdrop back(0x0000);
    Card oldCard(0x700, Rect(100, 100, 600, 400), 0x001F, 3755);
    Card newCard(0x701, Rect(100, 100, 600, 400), 0x7E00, 3757);
    oldCard.Show();
    EXPECT_EQ(Timed("transition_cross_dissolve_half", 450, [&] { CrossDissolve(newCard, oldCard, 20); }), 900u);
    // The new card ends at the level a fade-in leaves, the old one at that of a fade-out.
    EXPECT_EQ(newCard.blendLevel, 3);
    EXPECT_EQ(oldCard.blendLevel, 10);
    EXPECT_TRUE(newCard.style & kStyleShown);
}

TEST_F(TransitionsTest, WaitUntilTickPumpsUntilTheTime)
{
    const uint32_t start = hl::Now();
    WaitUntilTick(start + 1234);
    EXPECT_EQ(hl::Now(), start + 1234);
    // A time already reached must return without moving the clock.
    WaitUntilTick(start);  // already past
    EXPECT_EQ(hl::Now(), start + 1234);
}
