// The cursor by region over the main window: the start-up table, pushed cursors and region
// tables, the mouse moves through the window procedure, and the ten-deep stack with the
// pushes beyond it.
#include "framework/cursor_manager.h"

#include <gtest/gtest.h>

#include "platform/cursor.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

class CursorManagerTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        InitCursors();
        // The pointer over the window: outside it no region holds it and the arrow shows.
        MoveTo(400, 300);
    }
    void TearDown() override
    {
        while (g_Cursor.Depth() > 0)
            g_Cursor.PopCursor();
        FrameworkTest::TearDown();
    }
    // The index of the cursor shown, -1 for none of the five.
    static int Shown()
    {
        for (int i = 0; i < CursorManager::kCursorCount; ++i)
            if (plat::GetCursor() == g_Cursor.cursors[i])
                return i;
        return -1;
    }
    // The player moves the mouse; the window procedure hears of it.
    void MoveTo(int x, int y)
    {
        hl::Inject(hl::Script().MoveTo(x, y));
        Pump(5);
    }
};

TEST_F(CursorManagerTest, StartShowsTheArrowOverTheWholeClientArea)
{
    EXPECT_EQ(g_Cursor.Depth(), 0);
    for (plat::CursorHandle h : g_Cursor.cursors)
        EXPECT_NE(h, nullptr);
    EXPECT_EQ(Shown(), 0);
    ASSERT_EQ(g_Cursor.current.count, 1);
    EXPECT_EQ(g_Cursor.current.indexes[0], 0);
    EXPECT_TRUE(RectEquals(g_Cursor.current.rects[0], Rect(0, 0, 800, 600)));
    MoveTo(400, 300);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(CursorManagerTest, APushedCursorCoversEverythingUntilItIsPopped)
{
    MoveTo(10, 10);
    g_Cursor.PushCursor(3);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(g_Cursor.Depth(), 1);
    MoveTo(790, 590);
    EXPECT_EQ(Shown(), 3);
    g_Cursor.PopCursor();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(g_Cursor.Depth(), 0);
}

TEST_F(CursorManagerTest, WithThePointerOutsideTheWindowThePushedTableShowsTheArrow)
{
    hl::Inject(hl::Script().Leave());
    Pump(5);
    g_Cursor.PushCursor(3);
    EXPECT_EQ(Shown(), 0);
    MoveTo(5, 5);
    EXPECT_EQ(Shown(), 3);
}

TEST_F(CursorManagerTest, PushingACursorThatDoesNotExistDoesNothing)
{
    for (int i : {5, -1, 100}) {
        g_Cursor.PushCursor(i);
        EXPECT_EQ(g_Cursor.Depth(), 0) << i;
        EXPECT_EQ(Shown(), 0) << i;
    }
}

TEST_F(CursorManagerTest, PopWithNothingPushedOnlyShowsTheCursorForTheMouse)
{
    g_Cursor.SetCursorIndex(2);
    g_Cursor.PopCursor();
    EXPECT_EQ(g_Cursor.Depth(), 0);
    EXPECT_EQ(Shown(), 0);
    ASSERT_EQ(g_Cursor.current.count, 1);
}

TEST_F(CursorManagerTest, TheFirstRegionThatHoldsThePointerDecides)
{
    const int32_t indexes[] = {1, 2};
    const Rect rects[] = {Rect(100, 100, 200, 200), Rect(200, 200, 200, 200)};
    MoveTo(150, 150);
    g_Cursor.PushRegions(2, indexes, rects);
    EXPECT_EQ(Shown(), 1);  // shown at once for where the mouse is
    struct Case {
        int x, y, cursor;
    };
    const Case cases[] = {
        {150, 150, 1}, {250, 250, 1}, {299, 299, 1}, {300, 300, 2}, {399, 399, 2},
        {400, 400, 0}, {50, 50, 0},   {99, 150, 0},  {350, 210, 2}, {210, 350, 2},
    };
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        EXPECT_EQ(Shown(), c.cursor) << c.x << "," << c.y;
        UpdateCursorAt(c.x, c.y);
        EXPECT_EQ(Shown(), c.cursor) << c.x << "," << c.y;
    }
    g_Cursor.PopCursor();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(CursorManagerTest, PushesBeyondTenDoNothingAndTheirPopsOnlyTakeThemBack)
{
    // Ten tables, each with its own cursor.
    auto cursorOf = [](int push) { return push % 4 + 1; };
    for (int k = 0; k < 10; ++k)
        g_Cursor.PushCursor(cursorOf(k));
    ASSERT_EQ(g_Cursor.depth, 10);
    EXPECT_EQ(Shown(), cursorOf(9));
    const int32_t* tenth = g_Cursor.current.indexes;

    // The eleventh and twelfth are not built, not saved and not shown.
    g_Cursor.PushCursor(0);
    const int32_t index = 3;
    const Rect whole(0, 0, 800, 600);
    g_Cursor.PushRegions(1, &index, &whole);
    EXPECT_EQ(g_Cursor.depth, 10);
    EXPECT_EQ(g_Cursor.Depth(), 12);
    EXPECT_EQ(g_Cursor.current.indexes, tenth);
    EXPECT_EQ(Shown(), cursorOf(9));

    // Their pops take back only those pushes: the tenth table stays.
    g_Cursor.PopCursor();
    g_Cursor.PopCursor();
    EXPECT_EQ(g_Cursor.Depth(), 10);
    EXPECT_EQ(g_Cursor.current.indexes, tenth);
    EXPECT_EQ(Shown(), cursorOf(9));

    // From here each pop goes back one table.
    for (int k = 9; k > 0; --k) {
        g_Cursor.PopCursor();
        EXPECT_EQ(g_Cursor.Depth(), k);
        EXPECT_EQ(Shown(), cursorOf(k - 1));
    }
    g_Cursor.PopCursor();
    EXPECT_EQ(g_Cursor.Depth(), 0);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(CursorManagerTest, ACallerPoppingBackToTheDepthItFoundUndoesItsOwnPushesOnly)
{
    for (int k = 0; k < 9; ++k)
        g_Cursor.PushCursor(1);
    g_Cursor.PushCursor(2);
    const int start = g_Cursor.Depth();  // 10: the stack is full
    g_Cursor.PushCursor(3);
    g_Cursor.PushCursor(4);
    while (g_Cursor.Depth() > start)
        g_Cursor.PopCursor();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(g_Cursor.depth, 10);
}

TEST_F(CursorManagerTest, ResetEmptiesTheStackAndShowsTheArrow)
{
    g_Cursor.PushCursor(1);
    g_Cursor.PushCursor(2);
    g_Cursor.Reset();
    EXPECT_EQ(g_Cursor.Depth(), 0);
    EXPECT_EQ(Shown(), 0);
    // The stack is usable again.
    g_Cursor.PushCursor(4);
    EXPECT_EQ(Shown(), 4);
    g_Cursor.PopCursor();
    EXPECT_EQ(g_Cursor.Depth(), 0);
}

TEST_F(CursorManagerTest, TheAnimatedPromptStepsWhileItIsShown)
{
    g_Cursor.PushCursor(3);
    EXPECT_EQ(plat::GetCursorFrame(), 0);
    const auto& pictures = plat::CursorPictures(plat::CursorShape::MousePrompt);
    Pump(pictures[0].ms + 10);
    EXPECT_EQ(plat::GetCursorFrame(), 1);
    MoveTo(20, 20);  // a move sets the same cursor again; the animation goes on
    EXPECT_EQ(plat::GetCursorFrame(), 1);
    g_Cursor.PopCursor();
    EXPECT_EQ(plat::GetCursorFrame(), 0);
}

}  // namespace
