// Windows and hot spots: hit testing, the child list, press tracking, dragging, nested
// updates and what a destroyed window leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class WindowTest : public FrameworkTest {};

// A control that draws nothing and notes each pressed state it is asked to show, so a test can
// read back the order of looks.
struct PressLook : Control {
    std::vector<int> looks;
    int DrawPressed(int pressed) override {
        looks.push_back(pressed);
        return 0;
    }
};

// Hands a button press straight to the window's handler, without the input queue. Returns the id
// the handler left in the event, or -1 when it did not take the press; the ids used here are
// positive, so the two cannot be confused.
int Press(Window& w, int x, int y) {
    Event e;
    e.type = EventButton1;
    e.x = x;
    e.y = y;
    int r = w.OnButton1(e);
    return r ? e.result : -1;
}

}  // namespace

TEST_F(WindowTest, HitTestingAtTheEdges) {
    Window w;
    w.Create(g_MainWindowHandle, 5, 0, 100, 50, 40, 30, 0xFFFF);
    struct Case {
        int x, y;
        bool inside;
    };
    // Left and top edges belong to the window, right and bottom do not: 100 + 40 makes 139 the
    // last column, 50 + 30 makes 79 the last row. Events carry display coordinates.
    for (Case c : {Case{100, 50, true}, Case{139, 79, true}, Case{140, 60, false}, Case{120, 80, false},
                   Case{99, 60, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(Press(w, c.x, c.y), c.inside ? static_cast<int>(w.id) : -1);
    }
    // A hot spot answers a hit test without any owner, putting its id in the event.
    HotSpot spot;
    spot.HotSpotWithBounds(9, 0, 0, 10, 10, 0);
    Event e;
    e.x = 9;
    e.y = 9;
    EXPECT_EQ(spot.HitTest(e), 1);
    EXPECT_EQ(e.result, 9);
    e.x = 10;
    EXPECT_EQ(spot.HitTest(e), 0);
}

TEST_F(WindowTest, ChildrenSortedByKeyAndLaterOneOfferedFirst) {
    Window w;
    w.Create(g_MainWindowHandle, 1, 0, 0, 0, 200, 200, 0xFFFF);
    HotSpot a, b, c;
    // The last argument is the sort key. The child with key 2 is added last yet goes to the head,
    // and of the two with key 5 the later one goes behind the earlier.
    a.HotSpotWithBounds(11, 0, 0, 50, 50, 5);
    b.HotSpotWithBounds(12, 0, 0, 50, 50, 5);
    c.HotSpotWithBounds(13, 0, 0, 50, 50, 2);
    w.AddChild(&a);
    w.AddChild(&b);
    w.AddChild(&c);
    std::vector<uint16_t> order;
    // link2 leads from the head to the tail; presses are offered the other way round, so the tail
    // counts as topmost.
    for (HotSpot* h = w.firstChild; h; h = h->link2) order.push_back(h->id);
    EXPECT_EQ(order, (std::vector<uint16_t>{13, 11, 12}));
    EXPECT_EQ(Press(w, 10, 10), 12);  // same key: the later one is on top
    EXPECT_EQ(Press(w, 100, 100), w.id);  // no child: the window itself

    w.RemoveChild(&b);
    EXPECT_EQ(Press(w, 10, 10), 11);
    EXPECT_EQ(b.owner, nullptr);
    w.RemoveChild(&b);  // not in the list: only its links are cleared
    // Raising the key from 2 to 9 moves the child from the head to behind the one with key 5.
    w.SetChildOrder(&c, 9);
    order.clear();
    for (HotSpot* h = w.firstChild; h; h = h->link2) order.push_back(h->id);
    EXPECT_EQ(order, (std::vector<uint16_t>{11, 13}));
    w.RemoveChild(&a);
    w.RemoveChild(&c);
}

TEST_F(WindowTest, PressTrackingReleasedInsideAndOutside) {
    Window w;
    w.Create(g_MainWindowHandle, 1, 0, 0, 0, 400, 400, 0xFFFF);
    w.Show();
    PressLook button;
    button.HotSpotWithBounds(20, 10, 10, 50, 20, 0);
    w.AddChild(&button);
    button.SetArea(Rect(10, 10, 50, 20));

    struct Case {
        const char* name;
        hl::Script script;
        int clicked;
    };
    // The button covers x 10 to 59 and y 10 to 29, so (200, 200) is outside and (30, 20) inside.
    // Where the release happens decides the click, not whether the pointer left in between.
    std::vector<Case> cases = {
        {"released inside", hl::Script().Press(20, 15).Wait(100).Release(20, 15), 1},
        {"released outside", hl::Script().Press(20, 15).Wait(50).MoveTo(200, 200).Wait(50).Release(200, 200), 0},
        {"moved out and back in", hl::Script().Press(20, 15).Wait(50).MoveTo(200, 200).Wait(50).MoveTo(30, 20).Wait(50).Release(30, 20), 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The button serves all the cases, so looks from the one before must go.
        button.looks.clear();
        hl::Play(c.script);
        // The press has to be in before TrackPress starts; the rest of the script plays out while
        // it tracks.
        Pump(5);  // the press arrives
        Event e;
        e.x = 20;
        e.y = 15;
        w.SelectForDrawing();
        EXPECT_EQ(button.TrackPress(e), c.clicked);
        if (c.clicked) {
            EXPECT_EQ(e.result, 20);
        }
        ASSERT_FALSE(button.looks.empty());
        // Only the first and last looks are fixed: pressed at the start, released at the end, even
        // when the click is lost. How often it is redrawn in between is left open.
        EXPECT_EQ(button.looks.front(), 1);
        EXPECT_EQ(button.looks.back(), 0);
        EXPECT_EQ(button.flags & 1, 0);
    }
    w.RemoveChild(&button);
    w.Close();
}

TEST_F(WindowTest, NestedUpdatesFlushOnce) {
    Window w;
    w.Create(g_MainWindowHandle, 1, 0, 100, 100, 200, 200, 0xFFFF);
    w.Show();
    // The count is taken after Show, so whatever that presented does not matter.
    int presents = hl::PresentCount();
    // This outer bracket holds back the display. The window's own nesting reaches 0 before it
    // ends, and still nothing may be presented until EndScreenUpdate.
    g_App.BeginScreenUpdate(g_MainWindowHandle);
    // 1 goes a level in and 0 a level out; the new depth is returned.
    EXPECT_EQ(w.UpdateNesting(1), 1u);
    EXPECT_EQ(w.UpdateNesting(1), 2u);
    w.FillRect(0, 0, 10, 10, 0, 0, 0x001F);
    EXPECT_EQ(w.UpdateNesting(0), 1u);
    w.FillRect(50, 50, 10, 10, 0, 0, 0x001F);
    EXPECT_EQ(w.UpdateNesting(0), 0u);
    EXPECT_EQ(w.UpdateNesting(0), 0u);  // at depth 0: nothing
    EXPECT_EQ(hl::PresentCount(), presents);
    g_App.EndScreenUpdate(g_MainWindowHandle);
    EXPECT_EQ(hl::PresentCount(), presents + 1);
    // The single present covers both fills. In the window they span 0 to 59 each way, which at its
    // position (100, 100) makes a 60 x 60 box from there.
    hl::PresentRect r = hl::LastPresent();
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 100);
    EXPECT_EQ(r.width, 60);
    EXPECT_EQ(r.height, 60);
    // Display pixel (155, 155) in rows of 800 is window point (55, 55), inside the second fill.
    EXPECT_EQ(plat::headless::FrontBuffer().top[155 * 800 + 155], 0x001F);
}

TEST_F(WindowTest, DragStopsAtTheDisplayEdgeAndComesBack) {
    Window w;
    w.Create(g_MainWindowHandle, 1, 0, 100, 100, 200, 100, 0xFFFF);
    w.Show();
    // Every position the window takes while it is dragged.
    std::vector<std::pair<int, int>> seen;
    // Repeated positions are dropped, so the list holds moves and not pump rounds.
    hl::SetPumpHook([&] {
        std::pair<int, int> p(w.position.x, w.position.y);
        if (seen.empty() || seen.back() != p) seen.push_back(p);
    });
    hl::Inject(hl::Script().Press(110, 110));
    w.SelectForDrawing();  // the dispatcher does this before the handler runs
    hl::Play(hl::Script().Wait(20).MoveTo(500, 110).Wait(20).MoveTo(799, 599).Wait(20).Release(799, 599));
    w.DragMove();
    EXPECT_EQ(w.position.x, 600);  // 800 - 200
    EXPECT_EQ(w.position.y, 500);  // 600 - 100
    // The press was 10 pixels in from the window's corner and that distance is kept: pointer x 500
    // puts the window at 490. Pointer (799, 599) would put it at (789, 589), which the display
    // edge cuts to (600, 500).
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{100, 100}, {490, 100}, {600, 500}}));

    seen.clear();
    hl::Inject(hl::Script().Press(610, 510));
    w.SelectForDrawing();
    hl::Play(hl::Script().Wait(20).MoveTo(300, 300).Wait(20).MoveTo(610, 510).Wait(20).Release(610, 510));
    w.DragMove();
    EXPECT_EQ(w.position.x, 600);
    EXPECT_EQ(w.position.y, 500);
    // It did move away before it came back to where the drag began.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{600, 500}, {290, 290}, {600, 500}}));
    // The hook holds references to this test's window and list, so it must be off before they go
    // out of scope.
    hl::SetPumpHook(nullptr);
    w.Close();
}

TEST_F(WindowTest, ClickOnAChildWindowDoesNotTouchTheStack) {
    Window parent;
    parent.Create(g_MainWindowHandle, 1, 0, 0, 0, 400, 400, 0xFFFF);
    parent.Show();
    Window child;
    child.Create(g_MainWindowHandle, 2, 0, 10, 10, 100, 100, 0xFFFF);  // no 0x8000: would be raised
    parent.AddChild(&child);
    HotSpot sibling;
    sibling.HotSpotWithBounds(30, 200, 200, 10, 10, 0);
    parent.AddChild(&sibling);
    Event e;
    e.type = EventButton1;
    e.x = 20;
    e.y = 20;
    ASSERT_EQ(parent.OnButton1(e), 1);
    EXPECT_EQ(e.result, child.id);
    // The window stack and a child list run through the same link1 and link2. Raising the clicked
    // child would put it on the stack and overwrite its links to its sibling, so the stack and the
    // list are both checked for change.
    EXPECT_EQ(Context().top, &parent);
    EXPECT_EQ(parent.link1, nullptr);
    EXPECT_EQ(parent.link2, nullptr);
    EXPECT_EQ(parent.firstChild, &child);
    EXPECT_EQ(parent.lastChild, &sibling);
    EXPECT_EQ(child.link2, &sibling);
    parent.RemoveChild(&sibling);
    parent.RemoveChild(&child);
    parent.Close();
}

TEST_F(WindowTest, DestroyedWindowLeavesNothingBehind) {
    Window parent;
    parent.Create(g_MainWindowHandle, 1, 0, 0, 0, 400, 400, 0xFFFF);
    parent.Show();
    HotSpot survivor;
    survivor.HotSpotWithBounds(40, 0, 0, 5, 5, 0);
    {
        // Neither window is closed or removed by hand: the end of the scope destroys the child
        // first, then the shown one, and their destructors have to undo everything.
        auto shown = std::make_unique<Window>();
        shown->Create(g_MainWindowHandle, 2, 0, 0, 0, 50, 50, 0xFFFF);
        shown->Show();
        auto child = std::make_unique<Window>();
        child->Create(g_MainWindowHandle, 3, 0, 0, 0, 50, 50, 0xFFFF);
        parent.AddChild(child.get());
        // The hot spot outlives this owner, so its owner pointer would dangle if the destructor
        // did not clear it.
        child->AddChild(&survivor);
        EXPECT_EQ(Context().top, shown.get());
    }
    EXPECT_EQ(Context().top, &parent);  // the shown one was closed on destruction
    // Taking the top window away makes the one below active again.
    EXPECT_TRUE(parent.style & kStyleActive);
    EXPECT_EQ(parent.firstChild, nullptr);  // the child left its owner's list
    EXPECT_EQ(survivor.owner, nullptr);     // and its own child no longer points at it
    int records = 0;
    for (WindowDib* r = g_Screen.head; r; r = r->next) ++records;
    EXPECT_EQ(records, 1);  // only the parent's surface is left
    parent.Close();
}

TEST_F(WindowTest, ShowRequiresCreationAndASurface) {
    Window never;
    never.Show();
    EXPECT_EQ(Context().top, nullptr);
    // Created, but 0 x 0 without kStyleNoSurface: Show leaves it off the stack. The next window
    // has the same size and that style, and is accepted.
    Window empty;
    empty.Create(g_MainWindowHandle, 1, 0, 0, 0, 0, 0, 0xFFFF);
    empty.Show();
    EXPECT_EQ(Context().top, nullptr);
    Window bare;
    bare.Create(g_MainWindowHandle, 2, kStyleNoSurface, 0, 0, 0, 0, 0xFFFF);
    bare.Show();
    EXPECT_EQ(Context().top, &bare);
    bare.Close();
}

TEST_F(WindowTest, ChildWindowsComposeThroughTheirOwner) {
    Window parent;
    parent.Create(g_MainWindowHandle, 1, 0, 100, 100, 300, 300, 0xFFFF);
    Window child;
    // A child's position counts from its owner: (20, 30) in a window at (100, 100) covers display
    // pixels (120, 130) to (169, 179). The child is never shown itself; it appears because its
    // owner is.
    child.Create(g_MainWindowHandle, 2, 0, 20, 30, 50, 50, 0xFFFF);
    parent.AddChild(&child);
    parent.FillRect(0, 0, 300, 300, 0, 0, 0x7C00);
    child.FillRect(0, 0, 50, 50, 0, 0, 0x03E0);
    parent.Show();
    g_Screen.Flush(Rect(0, 0, 800, 600));
    EXPECT_EQ(g_Screen.back.At(110, 110)[0], 0x7C00);
    EXPECT_EQ(g_Screen.back.At(125, 135)[0], 0x03E0);
    EXPECT_EQ(g_Screen.back.At(169, 179)[0], 0x03E0);
    // One pixel past the child's last corner, where the owner's colour must show again.
    EXPECT_EQ(g_Screen.back.At(170, 180)[0], 0x7C00);
    parent.RemoveChild(&child);
    parent.Close();
}

TEST_F(WindowTest, DestroyedElementsLeaveTheirLists) {
    Window parent;
    parent.Create(g_MainWindowHandle, 1, 0, 0, 0, 100, 100, 0xFFFF);
    HotSpot kept;
    kept.HotSpotWithBounds(7, 0, 0, 5, 5, 0);
    parent.AddChild(&kept);
    {
        // Both elements are still in the list when the scope ends, so their destructors must
        // unlink them and bring both ends of the list back to the one that is left.
        HotSpot gone;
        gone.HotSpotWithBounds(8, 0, 0, 5, 5, 0);
        parent.AddChild(&gone);
        Control control;
        parent.AddChild(&control);
    }
    EXPECT_EQ(parent.firstChild, &kept);
    EXPECT_EQ(parent.lastChild, &kept);
    EXPECT_EQ(kept.link2, nullptr);
    parent.RemoveChild(&kept);

    // A shown window created again loses its shown bit but not its place on the stack; its
    // destruction still takes it off.
    parent.Show();
    {
        auto again = std::make_unique<Window>();
        again->Create(g_MainWindowHandle, 2, 0, 0, 0, 50, 50, 0xFFFF);
        again->Show();
        again->Create(g_MainWindowHandle, 2, 0, 0, 0, 50, 50, 0xFFFF);
        EXPECT_EQ(Context().top, again.get());
    }
    EXPECT_EQ(Context().top, &parent);
    // The parent's link must be cleared too, or it would lead to the destroyed window.
    EXPECT_EQ(parent.link1, nullptr);
    parent.Close();
}

TEST_F(WindowTest, NothingCoversAWindowThatIsNotOnTheStack) {
    Window parent;
    parent.Create(g_MainWindowHandle, 1, 0, 0, 0, 400, 400, 0xFFFF);
    parent.Show();
    Window child;
    child.Create(g_MainWindowHandle, 2, 0, 10, 10, 100, 100, 0xFFFF);
    HotSpot sibling;
    // Covers the whole child, so taking it for a window above would trim the box.
    sibling.HotSpotWithBounds(30, 0, 0, 400, 400, 0);
    parent.AddChild(&sibling);
    parent.AddChild(&child);  // its link to the element before it leads to the hot spot
    // Without this link the check below would prove nothing.
    ASSERT_EQ(child.link1, &sibling);
    Box box = Box::FromRect(Rect(10, 10, 100, 100));
    // The child is on no stack, so 0 comes back and the box keeps its edges. They are inclusive:
    // 10 + 100 - 1 = 109.
    EXPECT_EQ(Context().TrimRectByWindowsAbove(&child, box), 0);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.bottom, 109);
    parent.RemoveChild(&sibling);
    parent.RemoveChild(&child);
    parent.Close();
}
