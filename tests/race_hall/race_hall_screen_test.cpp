// The hall screen's dispatch: the right button and the back button go back on every page but
// the trial runner page; next leaves the pages without a condition at once; a click on the page
// itself does nothing. The four kinds of hall buttons by state, the panel store's strips and the
// button tables by kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "database/world_tables.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "race_hall/entrant_pages.h"
#include "race_hall/race_hall.h"
#include "support/contrast.h"
#include "support/framework_fixture.h"
#include "ui/modal_loop.h"

namespace {

class HallDispatch : public FrameworkTest {};

TEST_F(HallDispatch, BackAndNextByPage)
{
    RaceHallScreen screen;
    struct Case {
        uint32_t page;
        int32_t type;
        int32_t button;
        int32_t cancel, result;
    } const cases[] = {
        {0, EventButton2, 0xFFFF, 1, -1}, {2, EventButton2, 0xFFFF, 1, -1}, {4, EventButton2, 0xFFFF, 1, -1},
        {5, EventButton2, 0xFFFF, 0, -1}, {3, EventButton1, kHallBackButton, 1, -1},
        {5, EventButton1, kHallBackButton, 0, -1}, {2, EventButton1, kHallNextButton, 0, kHallNextButton},
        {3, EventButton1, kHallNextButton, 0, kHallNextButton}, {3, EventButton1, 0x0E00, 0, -1},
    };
    screen.id = 0x0E00;
    for (const Case& c : cases) {
        screen.page = c.page;
        g_ModalCancel = 0;
        g_ModalResult = -1;
        Event e;
        e.type = c.type;
        e.result = c.button;
        screen.OnNotify(e);
        EXPECT_EQ(g_ModalCancel, c.cancel) << "page " << c.page << " button " << c.button;
        EXPECT_EQ(g_ModalResult, c.result) << "page " << c.page << " button " << c.button;
    }
    g_ModalCancel = 0;
    g_ModalResult = -1;
}

}  // namespace

// ---- The button kinds and the panel store, drawn on the game's images ----

namespace {

class HallLooks : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        RunStartupSequence();
    }
};

// A record the size of its normal image.
HallButtonRecord At(uint16_t id, int16_t x, int16_t y, int32_t normal, int32_t pressed, int32_t third = -1)
{
    int32_t w = 0, h = 0;
    g_ImageCache.GetImageSize(normal, &w, &h);
    return HallButtonRecord{x, y, int16_t(w), int16_t(h), 0, id, normal, pressed, third};
}

struct PlainScreen : Window {
    PlainScreen() { Create(g_MainWindowHandle, 0x0E01, 0, 0, 0, 800, 600, 0xFFFF); }
    ~PlainScreen() override
    {
        if (style & kStyleShown) Close();
    }
    void Draw() override { FillRect(0, 0, 800, 600, 0, 0, 0x2D6B); }
};

}  // namespace

// A selected picture button shows its selection image over the normal one, or its pressed
// picture when it has none; a disabled one keeps its place; a highlight button is blended while
// pressed; a marker shows its image only when set.
TEST_F(HallLooks, TheFourKindsDrawByState)
{
    PlainScreen screen;
    HallPictureButton plain(At(1, 20, 20, 927, 1023));
    HallPictureButton marked(At(2, 100, 20, 1263, 1264, 1325));
    HallHighlightButton highlight(At(3, 180, 20, 1229, 1230));
    HallMarkerButton marker(At(4, 260, 20, 1297, 1298, 1325));
    for (Control* c : std::initializer_list<Control*>{&plain, &marked, &highlight, &marker}) screen.AddChild(c);
    screen.Show();
    EXPECT_TRUE(WindowShowsImage(screen, 927, 20, 20, false));
    plain.enabled = 0;
    plain.DrawState(0);
    EXPECT_FALSE(WindowShowsImage(screen, 927, 20, 20, false)) << "disabled, the picture is darkened";
    plain.enabled = 1;
    plain.SetSelected(1);
    EXPECT_TRUE(WindowShowsImage(screen, 1023, 20, 20, false));
    marked.SetSelected(1);
    EXPECT_TRUE(WindowShowsImage(screen, 1325, 100, 20, true));
    marked.SetSelected(0);
    EXPECT_TRUE(WindowShowsImage(screen, 1263, 100, 20, false));

    highlight.DrawState(0);
    EXPECT_TRUE(WindowShowsImage(screen, 1229, 180, 20, false));
    highlight.DrawState(1);
    EXPECT_FALSE(WindowShowsImage(screen, 1230, 180, 20, false)) << "pressed, the picture is blended";

    marker.SetMarked(1);
    EXPECT_TRUE(WindowShowsImage(screen, 1325, 260, 20, true));
    marker.SetMarked(0);
    EXPECT_FALSE(WindowShowsImage(screen, 1297, 260, 20, false)) << "clear, the marker shows its dashes over its picture";
    for (Control* c : std::initializer_list<Control*>{&plain, &marked, &highlight, &marker}) screen.RemoveChild(c);
}

// A text button's label moves one pixel right and down when pressed and takes the second colour.
TEST_F(HallLooks, TextButtonLabel)
{
    PlainScreen screen;
    HallButtonRecord r = At(73, 20, 20, 1279, 1280);
    r.flag = 0x001F;
    HallTextButton going(r);
    screen.AddChild(&going);
    screen.Show();
    auto firstOf = [&](uint16_t colour) {
        for (int32_t y = 20; y < 20 + r.h; ++y)
            for (int32_t x = 20; x < 20 + r.w; ++x)
                if (*screen.dib.At(x, y) == colour) return Point(x, y);
        return Point(-1, -1);
    };
    going.textColour = 0x7C1F;
    going.SetLabel("ランダム");
    const Point normal = firstOf(0x7C1F);
    ASSERT_GE(normal.x, 0) << "the label is drawn";
    going.DrawState(1);
    EXPECT_EQ(firstOf(0x7C1F).x, -1) << "pressed, the second colour";
    const Point pressed = firstOf(0x001F);
    EXPECT_EQ(pressed.x, normal.x + 1);
    EXPECT_EQ(pressed.y, normal.y + 1);
    screen.RemoveChild(&going);
}

// The strips of a page are saved as the page is drawn and restored anywhere; strips of other
// pages are not saved, so restoring them draws nothing.
TEST_F(HallLooks, PanelStoreSavesThePageStrips)
{
    PlainScreen screen;
    screen.Show();
    HallPanelStore store;
    ASSERT_EQ(store.Allocate(), 1);
    const Rect row = HallPanelStore::StripRect(kStripEntrantRow);
    for (int32_t x = 0; x < row.w; ++x) screen.SetPixel(row.x + x, row.y + 3, x & 0x7FFF);
    store.SaveStrips(screen, 1);
    screen.FillRect(0, 0, 800, 600, 0, 0, 0x1234);
    store.Restore(screen, kStripEntrantRow, row.x, row.y + 48);
    for (int32_t x = 0; x < row.w; ++x) ASSERT_EQ(*screen.dib.At(row.x + x, row.y + 48 + 3), x & 0x7FFF) << x;
    EXPECT_EQ(*screen.dib.At(row.x, row.y + 48 + row.h), 0x1234) << "the strip's height only";
    store.Restore(screen, kStripRunnerChoices, 0, 0);
    EXPECT_EQ(*screen.dib.At(0, 0), 0x1234) << "a strip of page 5 was not saved on page 1";
    EXPECT_TRUE(HallPanelStore::StripOnPage(kStripCandidateRow, 4));
    EXPECT_FALSE(HallPanelStore::StripOnPage(kStripCandidateRow, 2));
    store.Free();
}

// A horse's name reads on its row, ticked or not, the player's horse as well as another's, on
// both lists of the entrant page: the candidates' frame and the entrants' frame.
TEST_F(HallLooks, RowTextReadsOnPlainAndTickedRows)
{
    PlainScreen screen;
    screen.Show();
    g_ImageCache.DrawImage(1825, 16, 40, 4, &screen, 0);
    g_ImageCache.DrawImage(1826, 536, 40, 4, &screen, 0);
    struct Case {
        int32_t x, w;
        bool own, ticked;
    };
    int32_t y = 72;
    for (const Case& c : {Case{32, 352, false, false}, Case{32, 352, true, false}, Case{32, 352, false, true},
                          Case{32, 352, true, true}, Case{552, 216, false, true}, Case{552, 216, true, true}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << (c.own ? " own" : " other") << (c.ticked ? " ticked" : ""));
        if (c.ticked) DrawHallRowTick(screen, c.x, y, c.w);
        std::vector<uint16_t> under;
        for (int32_t r = 0; r < 16; ++r)
            for (int32_t x = 0; x < c.w; ++x) under.push_back(*screen.dib.At(c.x + x, y + r));
        const uint16_t ink = HallRowTextColour(c.own, c.ticked);
        screen.SetTextColour(4, ink, 0);
        screen.PrintText(c.x, y, "コトノハランス", 0xFFFF);
        uint32_t inked = 0;
        double worst = 21;
        for (int32_t r = 0; r < 16; ++r)
            for (int32_t x = 0; x < c.w; ++x) {
                if (*screen.dib.At(c.x + x, y + r) != ink) continue;
                ++inked;
                worst = std::min(worst, ContrastRatio(ink, under[size_t(r * c.w + x)]));
            }
        EXPECT_GT(inked, 100u) << "the name is drawn";
        EXPECT_GE(worst, 4.5);
        y += 24;
    }
}

// The trial's runner page: the race's lines in white on its top band, the runner rows (the
// player's horse in red, the titles dark, either light on the chosen row's blue), the chosen
// runner and the running style in dark text each read on the page's picture.
TEST_F(HallLooks, TrialRunnerPageTextReadsOnItsPicture)
{
    PlainScreen screen;
    screen.Show();
    g_PictureArchive6.DrawPicture(kTrialRunnerPagePicture, 136, 80, 0, &screen);
    struct Spot {
        const char* what;
        Rect area;
        uint16_t ink;
    };
    const Spot spots[] = {
        {"race line", Rect(184, 104, 400, 40), 0x7FFF},
        {"own runner", Rect(160, 168, 168, 16), HallRowTextColour(true, false)},
        {"title", Rect(176, 192, 152, 120), HallRowTextColour(false, false)},
        {"chosen runner", Rect(488, 236, 144, 16), 0x0421},
        {"running style", Rect(216, 360, 250, 16), 0x0421},
    };
    for (const Spot& s : spots) {
        double worst = 21;
        for (int32_t y = s.area.y; y < s.area.y + s.area.h; ++y)
            for (int32_t x = s.area.x; x < s.area.x + s.area.w; ++x)
                worst = std::min(worst, ContrastRatio(s.ink, *screen.dib.At(x, y)));
        EXPECT_GE(worst, 4.5) << s.what;
    }
    for (bool own : {true, false})
        EXPECT_GE(ContrastRatio(HallRowTextColour(own, true), 0x001F), 4.5) << (own ? "own" : "title") << " on the chosen row";
}

// Buttons of every kind are found by id and all go with the page.
TEST_F(HallLooks, ButtonTablesByKind)
{
    RaceHallScreen screen;
    screen.page = 3;
    screen.AddPictureButton(At(201, 0, 0, 1229, 1230));
    screen.AddHighlightButton(At(194, 0, 30, 1201, 1202));
    screen.AddTextButton(At(74, 0, 60, 1279, 1280));
    screen.AddMarkerButton(At(kHallFirstRowMarker + 2, 0, 90, 1297, 1298, 1325));
    for (uint16_t id : {201, 194, 74, kHallFirstRowMarker + 2}) EXPECT_NE(screen.FindButton(id), nullptr) << id;
    EXPECT_EQ(screen.FindButton(9), nullptr);
    EXPECT_EQ(screen.rowMarkers[2], screen.FindButton(kHallFirstRowMarker + 2));
    for (uint32_t i = 0; i < kHallButtonTableSize + 2; ++i) screen.AddPictureButton(At(uint16_t(300 + i), 0, 0, 1229, 1230));
    EXPECT_EQ(screen.pictureButtons.count, kHallButtonTableSize) << "a full table takes no more";
}
