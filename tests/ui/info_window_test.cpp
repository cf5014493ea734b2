// What the information windows share: the browse loop over a list of ids, the choose button's
// looks, the command bar's placement, the money amount, and the line graph's drawing.
#include "screens/info/info_window.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/image_cache.h"
#include "screens/info/race_horse_window.h"
#include "ui/font_table.h"
#include "ui/info_panel_controls.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/widget_fixture.h"

namespace {

// A window that answers its modal loops from a script and counts what the loop asks of it.
class ScriptedBrowseWindow : public BrowsedWindow {
public:
    // Answers for RunModal, taken from the front, one for each modal run. Each test case loads its
    // own copy, because playing the script empties it.
    std::deque<int32_t> results;
    // Ids in the order they were shown, repeats included. A horse shown again after a mark or a
    // refusal adds a second entry, so the list also tells how often the loop went round.
    std::vector<uint16_t> shown;
    bool open = false;
    int closes = 0, slides = 0, modals = 0;

    void ShowEntity(uint16_t id, int32_t, int32_t) override
    {
        shown.push_back(id);
        open = true;
    }
    bool IsOpen() const override { return open; }
    void FinishSlides() override { ++slides; }
    int32_t RunModal() override
    {
        ++modals;
        // A script that has run dry answers with a close, so a loop that asks more often than
        // expected ends instead of hanging the test.
        if (results.empty()) return kInfoClose;
        const int32_t r = results.front();
        results.pop_front();
        return r;
    }
    // Counts without looking at open, so closing twice shows up as 2 in closes.
    void CloseWindow() override
    {
        open = false;
        ++closes;
    }
};

// The callbacks are plain functions that receive just an id, so what they record or answer has to
// live at namespace scope. The test resets both variables before each case.
std::vector<uint32_t> g_BrowseUnmarked;
int32_t g_BrowseHookAnswer = 0;
int32_t RefuseEveryHorse(uint32_t) { return 0; }
// Zero refuses the horse and nonzero allows it: id 2 gives 0, ids 1 and 3 give 1.
int32_t RefuseHorse2(uint32_t id) { return id != 2; }
void NoteUnmark(uint32_t id) { g_BrowseUnmarked.push_back(id); }
int32_t AnswerFromHook(uint32_t) { return g_BrowseHookAnswer; }

// Results that end the loop. The array is passed as a bare pointer, so the leavingCount of 4 set
// in both tests must change along with it.
const int32_t kBrowseLeaving[] = {3, 4, 5, 10};

struct BrowseCase {
    const char* what;
    std::vector<uint16_t> ids;  // the list, its count the ids before a trailing none
    int32_t count;
    int32_t start;
    // With 0 or 1, result 2 chooses the current horse and leaves. With 3, it toggles that horse's
    // mark and the loop goes on.
    int32_t markLimit;
    BrowseCanMark canMark;
    BrowseHook hook;
    int32_t hookAnswer;
    std::vector<int32_t> results;
    // Expected:
    int32_t result;
    // Index in ids after the loop, written back through the request's pointer. Paging past either
    // end wraps: from 0, result 0 leads to 2 in a list of three.
    int32_t position;
    std::vector<uint16_t> shown;
    // Marks go by list position, not by id. In the case with three marks the script sets slot 0,
    // pages on, sets slot 1, pages back and clears slot 0, which leaves {0, 1, 0}.
    std::vector<uint16_t> marks;  // g_ListMarks of the first entries
    int32_t markCount;
    // Ids, not positions, passed to the unmark callback: clearing slot 0 of {1, 2, 3} reports id
    // 1.
    std::vector<uint32_t> unmarked;
    // One if a horse was shown, and zero if the loop gave up before showing any, as with a start
    // at the count or a none id in first place.
    int closes;
};

}  // namespace

TEST(BrowseLoop, MovesChoosesMarksAndLeaves)
{
    const std::vector<uint16_t> three = {1, 2, 3, 10000};
    // Results 0 and 1 page back and forward, 2 chooses or marks, and the values in kBrowseLeaving
    // end the loop. When paging lands on a none id, the loop returns the paging result itself: {1,
    // 10000, 2} with result 1 ends with 1 at position 1.
    const BrowseCase cases[] = {
        {"previous wraps to the last", three, 3, 0, 0, nullptr, nullptr, 0, {0, 10}, 10, 2, {1, 3}, {0, 0, 0}, 0, {}, 1},
        {"next wraps to the first", three, 3, 2, 0, nullptr, nullptr, 0, {1, 10}, 10, 0, {3, 1}, {0, 0, 0}, 0, {}, 1},
        {"choose with no limit", three, 3, 1, 0, nullptr, nullptr, 0, {2}, 2, 1, {2}, {0, 0, 0}, 0, {}, 1},
        {"choose with a limit of one", three, 3, 1, 1, nullptr, nullptr, 0, {2}, 2, 1, {2}, {0, 0, 0}, 0, {}, 1},
        {"marks up to three, the unmark noticed", three, 3, 0, 3, nullptr, nullptr, 0, {2, 1, 2, 0, 2, 10}, 10, 0,
         {1, 1, 2, 2, 1, 1}, {0, 1, 0}, 1, {1}, 1},
        {"a refused single choice stays", three, 3, 1, 1, RefuseHorse2, nullptr, 0, {2, 1, 2}, 2, 2, {2, 2, 3},
         {0, 0, 0}, 0, {}, 1},
        {"a refused mark is not set", three, 3, 0, 3, RefuseEveryHorse, nullptr, 0, {2, 10}, 10, 0, {1, 1}, {0, 0, 0},
         0, {}, 1},
        {"results 3, 4 and 5 leave", three, 3, 1, 0, nullptr, nullptr, 0, {1, 4}, 4, 2, {2, 3}, {0, 0, 0}, 0, {}, 1},
        {"other results show the horse again", three, 3, 1, 0, nullptr, nullptr, 0, {7, 11, 5}, 5, 1, {2, 2, 2},
         {0, 0, 0}, 0, {}, 1},
        {"a start at the count", three, 3, 3, 0, nullptr, nullptr, 0, {}, 10, 3, {}, {0, 0, 0}, 0, {}, 0},
        {"a none id after a horse closes the window", {1, 10000, 2}, 3, 0, 0, nullptr, nullptr, 0, {1}, 1, 1, {1},
         {0, 0, 0}, 0, {}, 1},
        {"a none id first shows nothing", {10000, 1}, 2, 0, 0, nullptr, nullptr, 0, {}, 10, 0, {}, {0, 0}, 0, {}, 0},
        {"one horse pages to itself", {5, 10000}, 1, 0, 0, nullptr, nullptr, 0, {0, 1, 10}, 10, 0, {5, 5, 5}, {0}, 0,
         {}, 1},
        {"a hook's 6 runs the window", three, 3, 0, 0, nullptr, AnswerFromHook, 6, {10}, 10, 0, {1}, {0, 0, 0}, 0, {},
         1},
        {"a hook's answer leaves without the window's loop", three, 3, 0, 0, nullptr, AnswerFromHook, 3, {}, 3, 0, {1},
         {0, 0, 0}, 0, {}, 1},
    };
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The marks are global and outlive a run, so a mark left by one case would turn the next
        // case's marking into an unmarking.
        for (uint16_t& m : g_ListMarks) m = 0;
        g_BrowseUnmarked.clear();
        g_BrowseHookAnswer = c.hookAnswer;
        ScriptedBrowseWindow window;
        window.results.assign(c.results.begin(), c.results.end());
        int32_t position = c.start, marks = 0;
        BrowseRequest r;
        r.count = c.count;
        r.position = &position;
        r.ids = c.ids.data();
        r.noneId = 10000;
        r.hook = c.hook;
        r.markLimit = c.markLimit;
        r.markCount = &marks;
        r.canMark = c.canMark;
        r.unmark = NoteUnmark;
        r.leaving = kBrowseLeaving;
        r.leavingCount = 4;
        EXPECT_EQ(RunBrowseLoop(r, window), c.result);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(window.shown, c.shown);
        // Compares just the slots the case lists, since g_ListMarks may be longer than the list.
        for (size_t i = 0; i < c.marks.size(); ++i) EXPECT_EQ(g_ListMarks[i], c.marks[i]) << i;
        EXPECT_EQ(marks, c.markCount);
        EXPECT_EQ(g_BrowseUnmarked, c.unmarked);
        EXPECT_EQ(window.closes, c.closes);
        EXPECT_FALSE(window.open);
        // The loop must have used the whole script. Leaving one step too early could otherwise
        // still give the expected result and position.
        EXPECT_TRUE(window.results.empty());
        // With a hook, slides are finished once for each horse shown. Cases without a hook make no
        // demand on the count.
        if (c.hook) {
            EXPECT_EQ(window.slides, int(c.shown.size()));
        }
    }
    // Leaves the shared marks cleared for whichever test runs next.
    for (uint16_t& m : g_ListMarks) m = 0;
}

// A window that offers its choose command whatever the marks (the trainer window): marks stop
// at the limit, and a limit of 0 chooses nothing.
TEST(BrowseLoop, CappedMarksStopAtTheLimit)
{
    const std::vector<uint16_t> three = {1, 2, 3, 10000};
    struct Capped {
        const char* what;
        int32_t markLimit;
        std::vector<int32_t> results;
        int32_t result;
        std::vector<uint16_t> marks;
        int32_t markCount;
        // Each showing is answered by one scripted result, so this equals the length of the
        // script. A refused mark counts too, because the horse is shown again.
        size_t shown;
    } cases[] = {
        {"the third mark of two is refused", 2, {2, 1, 2, 1, 2, 10}, 10, {1, 1, 0}, 2, 6},
        {"a full list still unmarks", 2, {2, 1, 2, 0, 2, 1, 1, 2, 10}, 10, {0, 1, 1}, 2, 9},
        {"a limit of one chooses", 1, {1, 2}, 2, {0, 0, 0}, 0, 2},
        {"a limit of none chooses nothing", 0, {2, 10}, 10, {0, 0, 0}, 0, 2},
    };
    for (const Capped& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint16_t& m : g_ListMarks) m = 0;
        ScriptedBrowseWindow window;
        window.results.assign(c.results.begin(), c.results.end());
        int32_t position = 0, marks = 0;
        BrowseRequest r;
        r.count = 3;
        r.position = &position;
        r.ids = three.data();
        r.noneId = 10000;
        r.markLimit = c.markLimit;
        r.markCount = &marks;
        // This switch sets the test apart from the one above: a limit of 0 now refuses the choice
        // where it chose at once before, and a further mark is refused once the count reaches the
        // limit.
        r.capMarks = 1;
        r.leaving = kBrowseLeaving;
        r.leavingCount = 4;
        EXPECT_EQ(RunBrowseLoop(r, window), c.result);
        for (size_t i = 0; i < c.marks.size(); ++i) EXPECT_EQ(g_ListMarks[i], c.marks[i]) << i;
        EXPECT_EQ(marks, c.markCount);
        EXPECT_EQ(window.shown.size(), c.shown);
        EXPECT_FALSE(window.open);
    }
    for (uint16_t& m : g_ListMarks) m = 0;
}

TEST(RaceHorseWindowRules, TheChooseButtonsLook)
{
    // The looks are 0 choose, 1 mark, 2 unmark and 3 hidden. A limit of 0 or 1 gives look 0 even
    // when the count has reached it; the count and the mark matter from larger limits on.
    struct Case {
        int32_t flags, limit, count;
        bool marked;
        int32_t look;
    } cases[] = {
        {0x5B, 3, 0, false, 3},        // outside choose mode: not shown
        {0x10000, 0, 0, false, 0},     // single choice
        {0x10000, 1, 1, true, 0},
        {0x10000, 3, 3, true, 2},      // full, but this one is marked: unmark
        {0x10000, 3, 3, false, 3},     // full: not shown
        {0x10000, 3, 2, false, 1},     // mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseButtonLook(c.flags, c.limit, c.count, c.marked), c.look) << c.flags << " " << c.limit;
}

TEST(RaceHorseWindowRules, TheCommandBarLeavesOutHiddenIcons)
{
    // Slots: leave, trainer's opinion, icon 14, the menu, the memo, the choose button.
    struct Case {
        bool shown[6];
        // The row fills from x 714 leftward, 76 pixels for each shown icon. A hidden icon gets the
        // next free place without using it up: in the first case slot 2 is hidden and shares 562
        // with slot 3.
        int32_t x[6];
    } cases[] = {
        {{true, true, false, true, true, true}, {714, 638, 562, 562, 486, 410}},
        {{false, true, false, false, false, true}, {714, 714, 638, 638, 638, 638}},
        {{true, false, true, true, false, true}, {714, 638, 638, 562, 486, 486}},
        {{false, false, false, false, false, true}, {714, 714, 714, 714, 714, 714}},
    };
    for (const Case& c : cases) {
        int32_t x[6];
        PlaceIconRow(c.shown, 6, x);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(x[i], c.x[i]) << i;
    }
}

namespace {

class InfoDrawingTest : public WidgetTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the canvas exists only while the
        // base's state does.
        WidgetTest::SetUp();
        FontTable();
        canvas_ = std::make_unique<Backdrop>(0);
        canvas_->Redraw();
    }
    void TearDown() override
    {
        canvas_.reset();
        WidgetTest::TearDown();
    }
    std::unique_ptr<Backdrop> canvas_;
};

}  // namespace

TEST_F(InfoDrawingTest, MoneyAmountsShareTheTenThousandsColumn)
{
    // A piece of the amount and its offset from the left edge at x 100.
    struct MoneyField {
        int32_t dx;
        const char* text;
    };
    struct Case {
        // Counted in units of 万, with 10000 of them making one 億: 123456 splits into 12 and 3456.
        // The lower part is padded with spaces when it stands alone and with zeros after an 億
        // part, so its digits start at offset 32 either way.
        uint32_t amount;
        std::vector<MoneyField> fields;
    } cases[] = {
        {50, {{32, "  50万円"}}},
        {9999, {{32, "9999万円"}}},
        {10000, {{0, " 1"}, {16, "億"}, {32, "0000万円"}}},
        {123456, {{0, "12"}, {16, "億"}, {32, "3456万円"}}},
    };
    // The reference is drawn piece by piece with the same glyph routine, so the comparison tests
    // splitting, padding and placement rather than the shapes of the glyphs.
    Backdrop expected(0);
    expected.Redraw();
    for (const Case& c : cases) {
        canvas_->FillRect(0, 0, 800, 600, 0, 0, 0);
        expected.FillRect(0, 0, 800, 600, 0, 0, 0);
        DrawMoneyAmount(canvas_.get(), 100, 100, c.amount);
        for (const MoneyField& p : c.fields) DrawMoneyGlyphText(&expected, 100 + p.dx, 100, p.text);
        int differing = 0, ink = 0;
        for (int32_t y = 90; y < 140; ++y)
            for (int32_t x = 90; x < 260; ++x) {
                differing += *canvas_->dib.At(x, y) != *expected.dib.At(x, y);
                // Guards against a hollow pass: two blank canvases would also show no difference.
                ink += *canvas_->dib.At(x, y) != 0;
            }
        EXPECT_EQ(differing, 0) << c.amount;
        EXPECT_GT(ink, 0) << c.amount;
    }
    SaveFrame("money_amount");
}

namespace {

// The pixels of colour 1 on a 32 x 32 canvas as rows of '#' and '.'.
std::vector<std::string> PixelRows(const Window& w)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < 32; ++y) {
        std::string row;
        for (int32_t x = 0; x < 32; ++x) row += *w.dib.At(x, y) == 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The pixels within the rows and columns given.
std::vector<std::string> Crop(const std::vector<std::string>& rows, int32_t x, int32_t y, int32_t w, int32_t h)
{
    std::vector<std::string> out;
    // The rows asked for must exist, as the index is not checked. A width that runs past the end
    // of a row is cut short by substr, without an error.
    for (int32_t r = y; r < y + h; ++r) out.push_back(rows[size_t(r)].substr(size_t(x), size_t(w)));
    return out;
}

}  // namespace

TEST_F(InfoDrawingTest, ThickLinesPixelByPixel)
{
    Window small;
    small.Create(g_MainWindowHandle, 0x7F0, 0x8080, 0, 0, 32, 32, 0xFFFF);
    LineGraph graph;
    graph.canvas.Attach(g_MainWindowHandle, &small);
    graph.canvas.SetArea(Rect(0, 0, 32, 32));
    struct Case {
        const char* what;
        // The ends are given in falling order in three of the cases, so drawing must not depend on
        // which end comes first.
        int32_t x1, y1, x2, y2;
        int32_t cx, cy, cw, ch;
        // The line is three pixels thick, with a one-pixel tip beyond each end. The upright one
        // from y 12 to 8 fills x 9 to 11 on those rows and adds single pixels at y 7 and 13. At
        // equal dx and dy the thickness runs sideways, as on a steep line.
        std::vector<std::string> rows;
    } cases[] = {
        {"upright", 10, 12, 10, 8, 8, 6, 5, 9,
         {".....", "..#..", ".###.", ".###.", ".###.", ".###.", ".###.", "..#..", "....."}},
        {"level", 12, 10, 8, 10, 6, 8, 9, 5,
         {".........", "..#####..", ".#######.", "..#####..", "........."}},
        {"flat slope (|dx| > |dy|)", 4, 4, 10, 6, 2, 2, 11, 7,
         {"...........", "..##.......", ".######....", "..#######..", "....######.", ".......##..",
          "..........."}},
        {"steep slope (|dx| = |dy|)", 20, 20, 17, 17, 15, 15, 7, 7,
         {".......", "..#....", ".###...", "..###..", "...###.", "....###", ".....#."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        small.FillRect(0, 0, 32, 32, 0, 0, 0);
        graph.DrawThickLine(c.x1, c.y1, c.x2, c.y2, 1);
        const std::vector<std::string> all = PixelRows(small);
        EXPECT_EQ(Crop(all, c.cx, c.cy, c.cw, c.ch), c.rows);
        // Nothing beyond the crop.
        int inside = 0, everywhere = 0;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                if (all[size_t(y)][size_t(x)] != '#') continue;
                ++everywhere;
                inside += x >= c.cx && x < c.cx + c.cw && y >= c.cy && y < c.cy + c.ch;
            }
        // Equal counts mean that no pixel was lit outside the compared crop.
        EXPECT_EQ(inside, everywhere);
    }
    small.Close();
}

TEST_F(InfoDrawingTest, SeriesPlotTheirValuesBridgingGaps)
{
    Window area;
    area.Create(g_MainWindowHandle, 0x7F1, 0x8080, 0, 0, 200, 100, 0xFFFF);
    LineGraph graph;
    graph.canvas.Attach(g_MainWindowHandle, &area);
    graph.canvas.SetArea(Rect(0, 0, 200, 100));
    // The last two arguments are width and height: 10 + 81 - 1 gives the bottom line, 90, where a
    // value of 0 is plotted.
    graph.plot = Rect(10, 10, 180, 81);  // bottom line 90
    graph.points = 5;
    // Puts the five slots at x 10, 50, 90, 130 and 170.
    graph.step = 40;
    auto ink = [&] {
        int n = 0;
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 200; ++x) n += *area.dib.At(x, y) == 0x6800;
        return n;
    };
    struct Case {
        const char* what;
        std::vector<int32_t> values;
        int32_t count;
        int expectedInk;  // -1: only that some is drawn
        // Points follow from slot and scale: value 10 in slot 2 at two pixels a unit lies at x 10
        // + 2 * 40 = 90, y 90 - 10 * 2 = 70. The marker reaches three pixels from there, so 87 is
        // lit and 86 dark, and its corners are cut, which leaves (93, 68) dark.
        std::vector<Point> lit, dark;
    } cases[] = {
        {"all none", {-1, -1, -1, -1, -1}, 5, 0, {}, {}},
        {"one value: the marker", {-1, -1, 10, -1, -1}, 5, 37, {{90, 70}, {87, 70}, {90, 67}}, {{86, 70}, {93, 68}}},
        {"a gap bridged", {10, -1, -1, -1, 10}, 5, -1, {{10, 70}, {90, 70}, {170, 70}}, {{10, 90}}},
        // Slots from the count on read 0, on the bottom line.
        {"beyond the count at the bottom", {10, 10, 10, 10, 10}, 3, -1, {{90, 70}, {130, 90}, {170, 90}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area.FillRect(0, 0, 200, 100, 0, 0, 0);
        GraphSeries s;
        s.Create(2, 0x6800);
        // While -1 means no value and is bridged, a slot past the count reads 0 and is plotted.
        // With a count of 3, the tens in slots 3 and 4 are ignored and the line drops to y 90.
        s.Set(c.count, 2, 0x6800, c.values.data());
        graph.PlotSeries(s);
        if (c.expectedInk >= 0)
            EXPECT_EQ(ink(), c.expectedInk);
        else
            EXPECT_GT(ink(), 0);
        for (const Point& p : c.lit) EXPECT_EQ(*area.dib.At(p.x, p.y), 0x6800) << p.x << "," << p.y;
        for (const Point& p : c.dark) EXPECT_EQ(*area.dib.At(p.x, p.y), 0) << p.x << "," << p.y;
    }
    area.Close();
}

TEST(GraphSeriesValues, ReadZeroAndIgnoreWritesBeyondTheCount)
{
    GraphSeries s;
    const int32_t values[3] = {4, -1, 7};
    s.Set(3, 5, 0x1979, values);
    EXPECT_EQ(s.GetValue(0), 4);
    // The -1 for no value comes back unchanged, distinct from the 0 read past the count.
    EXPECT_EQ(s.GetValue(1), -1);
    EXPECT_EQ(s.GetValue(3), 0);
    // Index 3 equals the count, the first one out of range, so the write is dropped and does not
    // lengthen the series.
    s.SetValue(3, 9);
    EXPECT_EQ(s.GetValue(3), 0);
    s.SetValue(2, 9);
    EXPECT_EQ(s.GetValue(2), 9);
    // A count above the capacity is cut to 25, and a null pointer is accepted in place of values.
    s.Set(40, 5, 0x1979, nullptr);
    EXPECT_EQ(s.count, 25);
}
