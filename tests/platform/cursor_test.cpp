// The cursor pictures and the shown cursor under the headless backend, with the animated
// ones stepped by the pump.
#include <gtest/gtest.h>

#include "platform/cursor.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace hl = plat::headless;
using plat::CursorShape;

namespace {

// Checks the built-in cursor pictures as data, then the shown cursor as state. The picture test
// needs no backend, while the fixture's tests install the headless one and start with no cursor
// set. Animation advances only as messages are pumped, so those tests pump for a picture's
// duration and read the frame number.
TEST(CursorPictures, EveryShapeOfOurOwnHasVisiblePicturesWithTheHotSpotOnThem) {
    struct Case {
        CursorShape shape;
        size_t frames;
    };
    const Case cases[] = {
        {CursorShape::Hand, 1}, {CursorShape::PressedHand, 1}, {CursorShape::MousePrompt, 2}, {CursorShape::Wait, 6}};
    for (const Case& c : cases) {
        const auto& pictures = plat::CursorPictures(c.shape);
        // Fatal on a mismatch, because pictures[0] and pictures[1] are indexed below.
        ASSERT_EQ(pictures.size(), c.frames) << static_cast<int>(c.shape);
        for (const plat::CursorPicture& p : pictures) {
            ASSERT_EQ(p.argb.size(), static_cast<size_t>(p.width * p.height));
            ASSERT_GE(p.hotX, 0);
            ASSERT_LT(p.hotX, p.width);
            ASSERT_GE(p.hotY, 0);
            ASSERT_LT(p.hotY, p.height);
            // The pointer's point is drawn, not a transparent pixel.
            EXPECT_NE(p.argb[static_cast<size_t>(p.hotY * p.width + p.hotX)] >> 24, 0u);
            size_t opaque = 0;
            for (uint32_t px : p.argb) opaque += (px >> 24) != 0;
            EXPECT_GT(opaque, 60u);
            if (c.frames > 1) {
                EXPECT_GT(p.ms, 0u);
            }
        }
        if (c.frames > 1) {
            EXPECT_NE(pictures[0].argb, pictures[1].argb);
        }
    }
    EXPECT_TRUE(plat::CursorPictures(CursorShape::Arrow).empty());  // the system's own
}

class Cursor : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Install();
        plat::SetCursor(nullptr);
    }
    void PumpFor(uint32_t ms) {
        uint32_t start = plat::GetTickCount();
        plat::Message m;
        while (plat::GetTickCount() - start < ms) plat::PeekMessage(m);
    }
};

TEST_F(Cursor, ShownCursorIsRecordedAndNullHidesIt) {
    plat::CursorHandle hand = plat::LoadCursor(CursorShape::Hand);
    plat::CursorHandle arrow = plat::LoadCursor(CursorShape::Arrow);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(hand, arrow);
    // Loading a shape again gives the same handle, so handles can be compared to tell shapes
    // apart.
    EXPECT_EQ(plat::LoadCursor(CursorShape::Hand), hand);
    plat::SetCursor(hand);
    EXPECT_EQ(plat::GetCursor(), hand);
    plat::SetCursor(nullptr);
    EXPECT_EQ(plat::GetCursor(), nullptr);
}

TEST_F(Cursor, AnimatedCursorStepsWithThePumpAndIsNotRestartedBySettingItAgain) {
    plat::CursorHandle wait = plat::LoadCursor(CursorShape::Wait);
    const auto& pictures = plat::CursorPictures(CursorShape::Wait);
    plat::SetCursor(wait);
    EXPECT_EQ(plat::GetCursorFrame(), 0);
    // The extra 5 ms steps clear of the boundary between two pictures.
    PumpFor(pictures[0].ms + 5);
    EXPECT_EQ(plat::GetCursorFrame(), 1);
    plat::SetCursor(wait);  // every mouse move sets the cursor again
    EXPECT_EQ(plat::GetCursorFrame(), 1);
    // Five more durations pass pictures 1 to 5, which relies on them lasting about equally long.
    // At 100 ms each, the time would be 105 + 500 = 605, just after the wrap at 600.
    PumpFor(pictures[1].ms * 5);
    EXPECT_EQ(plat::GetCursorFrame(), 0);  // round the six pictures and back to the first

    // A still cursor has one picture whatever the time.
    plat::SetCursor(plat::LoadCursor(CursorShape::Hand));
    PumpFor(2000);
    EXPECT_EQ(plat::GetCursorFrame(), 0);
}

}  // namespace
