// Scroll bars: the pixel conversions with their clamps, the layout of a short thumb, paging,
// the arrows' auto-repeat on the virtual clock, dragging the thumb, paging by a held press on
// the track, the horizontal results, and a picture of the seven kinds.
#include "ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/modal_loop.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

struct Notice {
    int32_t type, result, position;
    uint32_t time;
};

// A window holding a vertical bar at (100, 50, 16, 192) (track 160) and a horizontal one at
// (200, 400, 192, 16); it records what the bars tell it. Escape ends the loop.
class ScrollScreen : public Window {
public:
    VScrollBar v;
    HScrollBar hbar;
    std::vector<Notice> notices;
    ScrollScreen() {
        Create(g_MainWindowHandle, 0x70, 0, 0, 0, 800, 600, 0xFFFF);
        AddChild(&v);
        AddChild(&hbar);
        Set(v, 0, 100, 10, 45, Rect(100, 50, 16, 192));
        Set(hbar, 0, 100, 10, 45, Rect(200, 400, 192, 16));
    }
    ~ScrollScreen() override {
        RemoveChild(&v);
        RemoveChild(&hbar);
        if (style & kStyleShown) Close();
    }
    static void Set(ScrollBarWithParts& bar, int32_t min, int32_t max, int32_t page, int32_t pos, const Rect& r) {
        bar.minimum = min;
        bar.maximum = max;
        bar.pageSize = page;
        bar.position = pos;
        bar.SetKind(bar.IsVertical() ? 0 : 4);
        bar.Place(r);
    }
    void Draw() override { FillRect(0, 0, 800, 600, 0, 0, 0x2D6B); }
    void OnNotify(Event& e) override {
        if (e.type == EventKey && e.result == plat::vk::Escape) g_ModalResult = 0;
        if (e.type == EventButton1 || e.type == 0) {
            const ScrollBar& bar = (e.result == kScrollLeft || e.result == kScrollRight || e.result == kScrollThumbH ||
                                    e.result == kScrollPageLeft || e.result == kScrollPageRight)
                                       ? static_cast<ScrollBar&>(hbar)
                                       : static_cast<ScrollBar&>(v);
            notices.push_back({e.type, e.result, bar.position, hl::Now()});
        }
    }
    std::vector<int32_t> Results() const {
        std::vector<int32_t> r;
        for (const Notice& n : notices) r.push_back(n.result);
        return r;
    }
    // The position after each notice of one result, and the times of those notices.
    std::vector<int32_t> PositionsOf(int32_t result) const {
        std::vector<int32_t> r;
        for (const Notice& n : notices)
            if (n.result == result) r.push_back(n.position);
        return r;
    }
    std::vector<uint32_t> TimesOf(int32_t result) const {
        std::vector<uint32_t> r;
        for (const Notice& n : notices)
            if (n.result == result) r.push_back(n.time);
        return r;
    }
};

class ScrollBarTest : public WidgetTest {
protected:
    void RunScript(hl::Script script) {
        hl::Play(script.Wait(200).Key(plat::vk::Escape));
        ModalLoop::Run(g_MainWindowHandle);
    }
};

// A rectangle as text, to compare and to show.
std::string Str(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// A bar without parts for the arithmetic.
ScrollBar Bar(int32_t min, int32_t max, int32_t page, int32_t pos) {
    ScrollBar b(1);
    b.minimum = min;
    b.maximum = max;
    b.pageSize = page;
    b.position = pos;
    return b;
}

}  // namespace

TEST(ScrollBarMath, ValueToPixels) {
    struct Case {
        int32_t min, max, value, length, pixels;
    };
    const Case cases[] = {
        {0, 100, 45, 160, 72},  {0, 100, 55, 160, 88},  {0, 100, 0, 160, 0},
        {0, 100, 100, 160, 160}, {0, 100, 150, 162, 160}, {0, 100, 1, 160, 0},    {5, 5, 5, 160, 0},
        {0, 100, 50, 0, 0},     {10, 20, 15, 100, 48},   {0, 30, 10, 160, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        EXPECT_EQ(Bar(c.min, c.max, 10, 0).ValueToPixels(c.value, c.length), c.pixels);
    }
}

// The value never passes the last page's start, nor the minimum when the range is shorter
// than a page; a bar with a thumb widened to 16 pixels counts that much less track.
TEST(ScrollBarMath, PixelsToValue) {
    struct Case {
        int32_t min, max, page, pixels, length;
        bool thumb;
        int32_t value;
    };
    const Case cases[] = {
        {0, 100, 10, 0, 160, false, 0},    {0, 100, 10, 80, 160, false, 50},  {0, 100, 10, 160, 160, false, 90},
        {0, 100, 10, 150, 160, false, 90}, {0, 100, 10, 72, 160, false, 45},  {0, 5, 10, 40, 160, false, 0},
        {3, 5, 10, 200, 160, false, 3},    {0, 100, 10, 80, 0, false, 0},     {0, 400, 10, 72, 160, true, 195},
        {0, 400, 10, 148, 160, true, 390}, {0, 100, 10, 72, 160, true, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " of " + std::to_string(c.length));
        ScrollBar b = Bar(c.min, c.max, c.page, 0);
        ScrollThumb thumb;
        if (c.thumb) b.SetThumb(&thumb);
        EXPECT_EQ(b.PixelsToValue(c.pixels, c.length), c.value);
    }
}

TEST_F(ScrollBarTest, LayoutOfTheParts) {
    ScrollScreen screen;
    VScrollBar& v = screen.v;
    EXPECT_EQ(Str(v.arrowFirst), Str(Rect(100, 50, 16, 16)));
    EXPECT_EQ(Str(v.arrowSecond), Str(Rect(100, 226, 16, 16)));
    EXPECT_EQ(Str(v.trackPart), Str(Rect(100, 66, 16, 160)));
    EXPECT_EQ(Str(v.thumbPart), Str(Rect(100, 66 + 72, 16, 16)));  // 72..88
    struct Case {
        int32_t max, page, pos;
        Rect thumb;
    };
    const Case cases[] = {
        {400, 10, 195, Rect(100, 66 + 70, 16, 16)},  // 76..80: widened about its place
        {400, 10, 0, Rect(100, 66, 16, 16)},         // and kept on the track
        {400, 10, 390, Rect(100, 66 + 144, 16, 16)},
        {100, 50, 25, Rect(100, 66 + 40, 16, 80)},
        {5, 10, 0, Rect(100, 66, 16, 160)},          // everything in one page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        ScrollScreen::Set(v, 0, c.max, c.page, c.pos, Rect(100, 50, 16, 192));
        EXPECT_EQ(Str(v.thumbPart), Str(c.thumb));
    }
    HScrollBar& h = screen.hbar;
    EXPECT_EQ(Str(h.arrowSecond), Str(Rect(376, 400, 16, 16)));
    EXPECT_EQ(Str(h.thumbPart), Str(Rect(216 + 72, 400, 16, 16)));
}

TEST_F(ScrollBarTest, PagesAndArrowsAtTheEnds) {
    ScrollScreen screen;
    screen.Show();
    struct Case {
        const char* name;
        int32_t max, page, pos;
        int32_t result;  // the change asked for
        int32_t after;
    };
    const Case cases[] = {
        {"page down at 85 stops at the last page", 100, 10, 85, kScrollPageDown, 90},
        {"page down", 100, 10, 40, kScrollPageDown, 50},
        {"page up at 5", 100, 10, 5, kScrollPageUp, 0},
        {"page down in a range shorter than a page", 5, 10, 0, kScrollPageDown, 0},
        {"up at the minimum", 100, 10, 0, kScrollUp, 0},
        {"down at the last page", 100, 10, 90, kScrollDown, 90},
        {"down", 100, 10, 45, kScrollDown, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollScreen::Set(screen.v, 0, c.max, c.page, c.pos, Rect(100, 50, 16, 192));
        screen.notices.clear();
        Event e;
        e.type = EventButton1;
        e.result = c.result;
        if (c.result == kScrollPageUp || c.result == kScrollPageDown)
            screen.v.ScrollBar::OnTrack(e);
        else
            screen.v.ScrollBar::OnArrow(e);
        EXPECT_EQ(screen.v.position, c.after);
        // The owner is told even when nothing changed; the event's result is cleared.
        ASSERT_EQ(screen.notices.size(), 1u);
        EXPECT_EQ(screen.notices[0].result, c.result);
        EXPECT_EQ(screen.notices[0].position, c.after);
        EXPECT_EQ(e.result, kScrollNothing);
    }
}

// An arrow held down moves once at the press, after 500 ms and then every 50 ms; off the arrow
// the repeat pauses without ending the press. The release leaves 0xE00F in the event.
TEST_F(ScrollBarTest, ArrowAutoRepeat) {
    ScrollScreen screen;
    screen.Show();
    ScrollScreen::Set(screen.v, 0, 100, 10, 45, Rect(100, 50, 16, 192));
    RunScript(hl::Script().MoveTo(108, 234).Wait(20).Press(108, 234).Wait(640).MoveTo(300, 300).Wait(300).MoveTo(108, 234)
                  .Wait(120).Release(108, 234));
    const std::vector<uint32_t> times = screen.TimesOf(kScrollDown);
    // At 0, 500, 550, 600 (then off the arrow from 620 to 920), back at 920: 920, 970, 1020.
    ASSERT_EQ(times.size(), 7u);
    const uint32_t expected[] = {0, 500, 550, 600, 920, 970, 1020};
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[0], expected[i]) << i;
        EXPECT_LE(times[i] - times[0], expected[i] + 20) << i;
    }
    EXPECT_EQ(screen.v.position, 52);
    EXPECT_EQ(screen.notices.back().result, kScrollReleased);
    EXPECT_EQ(screen.v.arrowSecond.pressed, 0);
    EXPECT_EQ(screen.v.arrowSecond.repeatCount, 0);
}

// The thumb follows the mouse; the position follows the thumb (0xE006), and the press ends with
// the thumb's id.
TEST_F(ScrollBarTest, DraggingTheThumb) {
    ScrollScreen screen;
    screen.Show();
    ScrollScreen::Set(screen.v, 0, 100, 10, 0, Rect(100, 50, 16, 192));
    RunScript(hl::Script().MoveTo(108, 70).Wait(20).Press(108, 70).Wait(50).MoveTo(108, 150).Wait(50).MoveTo(140, 400)
                  .Wait(50).Release(140, 400));
    const std::vector<int32_t> positions = screen.PositionsOf(kScrollThumbV);
    ASSERT_GE(positions.size(), 2u);
    EXPECT_EQ(positions[0], 50);   // 80 pixels down a track of 160
    EXPECT_EQ(positions.back(), 90);  // dragged past the end: the last page
    EXPECT_EQ(screen.v.position, 90);
    EXPECT_EQ(screen.notices.back().result, kScrollThumbId);
    EXPECT_EQ(screen.v.thumbPart.y, 66 + 144);
}

// A press held on the track pages towards it, at once, after 500 ms and then every 50 ms,
// until the thumb reaches the mouse.
TEST_F(ScrollBarTest, PagingByAHeldPressOnTheTrack) {
    ScrollScreen screen;
    screen.Show();
    ScrollScreen::Set(screen.v, 0, 100, 10, 0, Rect(100, 50, 16, 192));
    RunScript(hl::Script().MoveTo(108, 200).Wait(20).Press(108, 200).Wait(1000).Release(108, 200));
    // 200 is 134 pixels down the track: pages until the thumb's end passes it.
    EXPECT_EQ(screen.PositionsOf(kScrollPageDown), (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(screen.notices.back().result, kScrollReleased);
}

// A quick click that the desktop hands over whole (its press and release in one pump, before the
// program looks at the button) still moves an arrow once and pages the track once.
TEST_F(ScrollBarTest, AClickDeliveredWholeStillScrolls) {
    struct Case {
        const char* name;
        Point at;
        int32_t result, after;
    };
    const Case cases[] = {
        {"down arrow", Point(108, 234), kScrollDown, 46},
        {"up arrow", Point(108, 58), kScrollUp, 44},
        {"track below the thumb", Point(108, 200), kScrollPageDown, 55},
        {"track above the thumb", Point(108, 80), kScrollPageUp, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollScreen screen;
        screen.Show();
        ScrollScreen::Set(screen.v, 0, 100, 10, 45, Rect(100, 50, 16, 192));
        RunScript(hl::Script().MoveTo(c.at.x, c.at.y).Wait(100).Press(c.at.x, c.at.y).Release(c.at.x, c.at.y));
        EXPECT_EQ(screen.PositionsOf(c.result), std::vector<int32_t>{c.after});
        EXPECT_EQ(screen.v.position, c.after);
        ASSERT_FALSE(screen.notices.empty());
        EXPECT_EQ(screen.notices.back().result, kScrollReleased);
    }
}

TEST_F(ScrollBarTest, HorizontalResults) {
    ScrollScreen screen;
    screen.Show();
    RunScript(hl::Script().MoveTo(205, 408).Wait(20).Press(205, 408).Wait(60).Release(205, 408).Wait(100).MoveTo(386, 408)
                  .Wait(20).Press(386, 408).Wait(60).Release(386, 408).Wait(100).MoveTo(370, 408).Wait(20).Press(370, 408)
                  .Wait(60).Release(370, 408));
    const std::vector<int32_t> expected = {kScrollLeft, kScrollReleased, kScrollRight, kScrollReleased, kScrollPageRight,
                                           kScrollReleased};
    EXPECT_EQ(screen.Results(), expected);
    EXPECT_EQ(screen.hbar.position, 55);
}

// The seven kinds of scroll bar, for a person to look at.
TEST_F(ScrollBarTest, EveryKindPicture) {
    ScrollScreen screen;
    std::vector<std::unique_ptr<ScrollBarWithParts>> bars;
    for (int kind = 0; kind < 7; ++kind) {
        bars.push_back(kind < 4 ? std::unique_ptr<ScrollBarWithParts>(new VScrollBar)
                                : std::unique_ptr<ScrollBarWithParts>(new HScrollBar));
        ScrollBarWithParts& b = *bars.back();
        screen.AddChild(&b);
        const Rect r = kind < 4 ? Rect(500 + 40 * kind, 40, 16, 220) : Rect(440, 300 + 40 * (kind - 4), 300, 16);
        ScrollScreen::Set(b, 0, 100, 10 + 15 * kind, 20 + 7 * kind, r);
        b.SetKind(kind);
    }
    bars[1]->arrowFirst.pressed = 1;
    bars[5]->arrowSecond.pressed = 1;
    screen.Show();
    SaveFrame("scroll_bars");
    // Each kind's arrows are drawn in a look of its own (compared at an unpressed arrow); the
    // pressed arrows look pressed.
    auto pixels = [](const Rect& r) {
        std::vector<uint16_t> p;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x) p.push_back(ScreenPixel(x, y));
        return p;
    };
    auto arrowLook = [&](int kind, bool second) {
        const bool vertical = kind < 4;
        const Rect bar = vertical ? Rect(500 + 40 * kind, 40, 16, 220) : Rect(440, 300 + 40 * (kind - 4), 300, 16);
        const int32_t at = second ? (vertical ? bar.h : bar.w) - 16 : 0;
        return pixels(vertical ? Rect(bar.x, bar.y + at, 16, 16) : Rect(bar.x + at, bar.y, 16, 16));
    };
    std::vector<std::vector<uint16_t>> looks;
    for (int kind = 0; kind < 7; ++kind) {
        SCOPED_TRACE(kind);
        const std::vector<uint16_t> arrow = arrowLook(kind, kind == 1);
        EXPECT_LE(std::count(arrow.begin(), arrow.end(), uint16_t(0x2D6B)), 16);  // at most the rounded corners
        looks.push_back(arrow);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(looks[a], looks[b]) << a << " " << b;
    for (int a = 4; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b) EXPECT_NE(looks[a], looks[b]) << a << " " << b;
    const std::vector<uint16_t> pressed1 = arrowLook(1, false), pressed5 = arrowLook(5, true);
    bars[1]->arrowFirst.pressed = 0;
    bars[5]->arrowSecond.pressed = 0;
    bars[1]->Redraw();
    bars[5]->Redraw();
    EXPECT_NE(arrowLook(1, false), pressed1);
    EXPECT_NE(arrowLook(5, true), pressed5);
    for (auto& b : bars) screen.RemoveChild(b.get());
}
