// The race card page's sheet: its geometry (the cells and their hit test, the popup's size and
// place, the odds texts, the style and build marks) and, on a race of the generated world with a
// past race planted for its first runner, the cell table, the popup's finishers and the sheet
// written as a PNG.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/organizations.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "platform/png_writer.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race_view_fixture.h"
#include "race_week/graded_features.h"
#include "race_week/race_abbreviations.h"
#include "race_week/paddock_page.h"
#include "race_week/race_card_page.h"
#include "race_week/race_day_state.h"
#include "race_week/odds_page.h"
#include "race_week/race_day_page.h"
#include "race_week/sheet_scroller.h"
#include "support/answering.h"
#include "support/quick_click_sweep.h"
#include "ui/modal_loop.h"
#include "ui/message_window.h"
#include "ui/panel.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "framework/display_context.h"
#include "platform/headless/headless.h"

namespace hl = plat::headless;

namespace {

const std::string kCardPageOut = FURLONGA_TEST_OUTPUT_DIR "/race_week/";

TEST(RaceCardGeometry, ColumnsCellsAndTheirHitTest)
{
    EXPECT_EQ(RaceCardColumnLeft(0, 12), 8 + 40 * 11);
    EXPECT_EQ(RaceCardColumnLeft(11, 12), 8);
    struct Hit {
        int32_t x, y;
        bool hit;
        uint32_t runner, row;
    };
    // A field of 12: x 8 and 488 are outside, column 0 (from the left) is runner 11.
    const Hit hits[] = {
        {8, 500, false, 0, 0},  {9, 500, true, 11, 0},  {47, 500, true, 11, 0}, {48, 500, true, 10, 0},
        {487, 500, true, 0, 0}, {488, 500, false, 0, 0}, {100, 487, false, 0, 0}, {100, 488, true, 9, 0},
        {100, 583, true, 9, 0}, {100, 584, true, 9, 1},  {100, 679, true, 9, 1},  {100, 680, false, 0, 0},
    };
    for (const Hit& h : hits) {
        uint32_t runner = 99, row = 99;
        EXPECT_EQ(RaceCardCellAt(Point(h.x, h.y), 12, &runner, &row), h.hit) << h.x << "," << h.y;
        if (!h.hit) continue;
        EXPECT_EQ(runner, h.runner) << h.x << "," << h.y;
        EXPECT_EQ(row, h.row) << h.x << "," << h.y;
        const Rect r = RaceCardCellRect(runner, row, 12);
        EXPECT_TRUE(PointInRect(Point(h.x, h.y), r) || h.x == r.x + 40) << h.x << "," << h.y;
    }
}

TEST(RaceCardGeometry, PopupHeightAndPlaceStayOnScreen)
{
    for (auto [k, height] : {std::pair{0u, 120}, {1u, 120}, {2u, 136}, {3u, 152}, {18u, 392}})
        EXPECT_EQ(PastRacePopupHeight(k), height) << k;
    struct Place {
        Point mouse;
        int32_t height;
        Point at;
    };
    const Place places[] = {
        {{400, 300}, 120, {204, 240}}, {{10, 10}, 136, {0, 0}}, {{790, 590}, 392, {408, 208}}, {{300, 580}, 120, {104, 480}},
    };
    for (const Place& p : places) {
        const Point at = PlacePastRacePopup(p.mouse, p.height);
        EXPECT_EQ(at.x, p.at.x) << p.mouse.x;
        EXPECT_EQ(at.y, p.at.y) << p.mouse.y;
    }
}

TEST(RaceCardGeometry, OddsTexts)
{
    for (auto [odds, text] : {std::pair{0u, "0.0"}, {99u, "9.9"}, {999u, "99.9"}, {1000u, "100"}, {9999u, "999"}}) {
        char out[16];
        FormatRaceCardOdds(out, sizeof out, odds);
        EXPECT_STREQ(out, text) << odds;
    }
}

TEST(RaceCardGraded, OddsTextsGuestsAndQuinellaWidth)
{
    char out[16];
    for (auto [odds, text] : {std::pair{10u, "   1.0"}, {9998u, " 999.8"}, {9999u, " 999.9"}, {10000u, " 999.9"}}) {
        FormatBracketBoxOdds(out, sizeof out, odds);
        EXPECT_STREQ(out, text) << odds;
    }
    for (auto [odds, text] : {std::pair{0u, ""}, {15u, "  1.5"}, {999u, " 99.9"}, {1000u, "  100"}, {12345u, " 1234"}}) {
        FormatQuinellaBoxOdds(out, sizeof out, odds);
        EXPECT_STREQ(out, text) << odds;
    }
    for (auto [n, w] : {std::pair{9u, 128}, {12u, 256}, {18u, 512}}) EXPECT_EQ(QuinellaBoxWidth(n), w) << n;
    for (uint32_t g = 0; g < kGuestTipsters; ++g) {
        EXPECT_GT(std::strlen(GetGuestTipsterName(g)), 0u);
        EXPECT_LE(std::strlen(GetGuestTipsterName(g)), 18u) << g;
        EXPECT_LE(std::strlen(GetGuestTipsterProfession(g)), 16u) << g;
    }
}

// The bracket quinella box's entries: pairs a <= b in order, those without odds skipped, and no
// further first bracket started once 24 entries stand (the last one started is listed whole).
TEST(RaceCardGraded, BracketBoxSkipsPairsWithoutOddsAndStopsAtAFirstBracket)
{
    const RaceOdds kept = g_RaceOdds;
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, uint32_t>> unoffered;
        uint32_t count, lastFirst;
    };
    std::vector<std::pair<uint32_t, uint32_t>> belowSix;
    for (uint32_t a = 0; a < 6; ++a)
        for (uint32_t b = a; b < 8; ++b) belowSix.push_back({a, b});
    const Case cases[] = {
        // 8 + 7 + 6 = 21 before bracket 3, whose 5 make 26.
        {"every pair offered", {}, 26, 3},
        // 7 + 6 + 5 + 5 = 23 before bracket 4, whose 4 make 27.
        {"no pair within brackets 0..2", {{0, 0}, {1, 1}, {2, 2}}, 27, 4},
        // 21 + 3 = 24 exactly: bracket 4 is not started.
        {"exactly 24 after bracket 3", {{3, 3}, {3, 4}}, 24, 3},
        {"only the last brackets", belowSix, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_RaceOdds.QuinellaPool = 60000;
        for (uint32_t a = 0; a < 8; ++a)
            for (uint32_t b = a; b < 8; ++b) g_RaceOdds.SetBracketPairSupport(a, b, 100 + 8 * a + b);
        for (auto [a, b] : c.unoffered) g_RaceOdds.SetBracketPairSupport(a, b, 0);
        BracketBoxEntry entries[36];
        const uint32_t count = ListBracketBoxEntries(entries);
        ASSERT_EQ(count, c.count);
        EXPECT_EQ(entries[count - 1].a, c.lastFirst);
        for (uint32_t i = 0; i < count; ++i) {
            const BracketBoxEntry& e = entries[i];
            EXPECT_LE(e.a, e.b) << i;
            EXPECT_NE(e.odds, 0u) << i;
            EXPECT_EQ(e.odds, g_RaceOdds.GetBracketQuinellaOdds(e.a, e.b)) << i;
            if (i > 0) {
                EXPECT_LT(entries[i - 1].a * 8 + entries[i - 1].b, e.a * 8u + e.b) << i;
            }
        }
    }
    g_RaceOdds = kept;
}

class RaceCardSheets : public RaceViewTest {
protected:
    void SetUp() override
    {
        RaceViewTest::SetUp();
        std::filesystem::create_directories(kCardPageOut);
    }
    // A covered Sunday race of this week with at least `size` eligible horses, graded or not.
    static uint16_t FindRace(uint32_t size, bool graded)
    {
        for (uint32_t kind = 0; kind < 3; ++kind)
            for (uint32_t number = 0; number < 11; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), 1, number);
                if (code == kRaceCodeNone) continue;
                const uint32_t id = RaceCodeToIndex(code);
                if ((GetRaceGrade(id) > 5) != graded || GetRaceFieldSize(id) < size) continue;
                uint32_t eligible = 0;
                for (uint32_t h = 0; h < kRaceHorseNone; ++h) eligible += IsHorseEligibleForRace(code, h, 1) != 0;
                if (eligible >= size) return code;
            }
        return kRaceCodeNone;
    }
    static void PointDayAt(uint16_t code)
    {
        RaceDayState& s = g_RaceDayState;
        s.Reset(1);
        s.SetKind(GetRaceCodeKind(code));
        s.SetRaceNumber(GetRaceCodeNumber(code));
        s.SetTrack(s.GetRaceTrack());
    }
    static bool WriteCard(RaceCardData& data, const std::string& path)
    {
        const RaceCardSheetParameters p =
            GetRaceCardSheetParameters(RunnerField::data.RunnerCount, GetRaceGrade(RaceDescriptor::conditions.RaceIndex) > 5);
        Window sheet;
        sheet.Create(g_MainWindowHandle, kRaceCardSheetId, 0, 0, 0, p.sheetW, p.sheetH, 0xFFFF);
        DrawRaceCardSheet(&sheet, data);
        plat::PixelView view{sheet.dib.At(0, 0), sheet.dib.Stride(), sheet.dib.width, sheet.dib.height};
        const bool written = plat::WritePng(path, view);
        g_Screen.ReleaseWindowDib(sheet.dib);
        return written;
    }
};

// A runner ran once (second behind another of today's runners): one cell and one crossed cell; its popup lists the
// two horses of today's field; a horse without races shows none.
TEST_F(RaceCardSheets, OnePastRaceItsCellsAndItsPopup)
{
    for (bool graded : {true, false}) {
        const uint16_t race = FindRace(12, graded);
        ASSERT_NE(race, kRaceCodeNone) << graded;
        const uint32_t n = SetUpRace(race, 1, 12);
        ASSERT_EQ(n, 12u);
        PointDayAt(race);
        // The first runner of the detailed table, and another.
        uint32_t j0 = 0;
        while (j0 < n && g_GameRunnerField.GetHorseId(j0) >= 2900) ++j0;
        ASSERT_LT(j0, n);
        uint32_t j1 = j0 + 1;
        while (j1 < n && g_GameRunnerField.GetHorseId(j1) >= 2900) ++j1;
        ASSERT_LT(j1, n);
        const uint32_t h0 = g_GameRunnerField.GetHorseId(j0), h1 = g_GameRunnerField.GetHorseId(j1);
        // A race of the first week of the year, at the horse's present age (this year).
        uint16_t past = MakeOpenRaceCode(0, 0, 0, 0, 5);
        ASSERT_NE(past, kRaceCodeNone);
        ASSERT_TRUE(SetRaceCodeAge(past, GetRaceHorseAge(h0)));
        ClearResultRecord(past, 0);
        SetResultRunnerCount(past, 0, 12);
        SetResultHorse(past, 0, 0, h1);
        SetResultHorse(past, 1, 0, h0);
        SetResultPrevRace(past, 1, 0, kRaceCodeNone);
        SetResultPopularity(past, 1, 0, 3);
        SetResultBodyWeight(past, 1, 0, 480);
        ASSERT_TRUE(SetRaceHorseLastRace(h0, past));

        RaceCardData data;
        g_RaceDayState.SetRaceCardMarked(0);
        PrepareRaceCardData(data);
        EXPECT_EQ(data.Cells[j0][0].code, past);
        EXPECT_EQ(data.Cells[j0][0].yearsAgo, 0u);
        EXPECT_EQ(data.Cells[j0][1].code, 0xFFFFu);
        // Runner j is column n - 1 - j from the left: its bit of the lower row only.
        EXPECT_TRUE(data.CellMasks[1] & (1u << (n - 1 - j0)));
        EXPECT_FALSE(data.CellMasks[0] & (1u << (n - 1 - j0)));
        for (uint32_t j = 0; j < n; ++j) {
            const bool any = data.Cells[j][0].code != 0xFFFF;
            EXPECT_EQ((data.CellMasks[1] >> (n - 1 - j)) & 1u, any ? 1u : 0u) << j;
        }

        EXPECT_EQ(CountPopupFinishers(past, 0, h0), 2u);
        EXPECT_EQ(PastRacePopupHeight(CountPopupFinishers(past, 0, h0)), 136);
        // A race in which only the clicked horse of today's field ran.
        SetResultHorse(past, 0, 0, 9999);
        EXPECT_EQ(CountPopupFinishers(past, 0, h0), 1u);
        EXPECT_EQ(PastRacePopupHeight(1), 120);
        SetResultHorse(past, 0, 0, h1);

        // Style and build only from grade 2, for horses that have run (and 9350..9999).
        EXPECT_TRUE(ShowsStyleAndBuild(h0, 2));
        EXPECT_FALSE(ShowsStyleAndBuild(h0, 1));
        EXPECT_TRUE(ShowsStyleAndBuild(9400, 2));
        SetRaceHorseLastRace(h1, kRaceCodeNone);
        EXPECT_FALSE(ShowsStyleAndBuild(h1, 8));
        EXPECT_TRUE(ShowsPedigreeNote(h1));
        EXPECT_FALSE(ShowsPedigreeNote(h0));

        g_RaceDayState.SetRaceCardMarked(0);
        PrepareRaceCardData(data);
        EXPECT_EQ(data.Cells[j1][0].code, 0xFFFFu);
        EXPECT_TRUE(WriteCard(data, kCardPageOut + "race_card_12" + (graded ? "_graded" : "") + ".png"));
    }
}

// The page as a player drives it on a graded race of twelve: the sheet dragged up to the past
// races, a cell hovered and clicked, the popup with the race's horses of today dragged and
// closed, the mini-map clicked, another page shown and the card again with the same picks and
// layout (this race's card is prepared once).
TEST_F(RaceCardSheets, ThePageHoveredClickedDraggedAndSwitchedLikeAPlayer)
{
    const uint16_t race = FindRace(12, true);
    ASSERT_NE(race, kRaceCodeNone);
    const uint32_t n = SetUpRace(race, 1, 12);
    ASSERT_EQ(n, 12u);
    PointDayAt(race);
    g_RaceDayState.SetRaceCardMarked(0);
    const RaceCardSheetParameters sheet = GetRaceCardSheetParameters(n, true);
    // Two horses of the detailed table whose columns stand whole in the frame, the first having
    // run once with the second in the race.
    const auto seen = [&](uint32_t j) {
        const int32_t left = RaceCardColumnLeft(j, n) - sheet.sx;
        return left >= sheet.frame.x && left + 41 <= sheet.frame.x + sheet.frame.w;
    };
    uint32_t j0 = 0;
    while (j0 < n && (g_GameRunnerField.GetHorseId(j0) >= 2900 || !seen(j0))) ++j0;
    ASSERT_LT(j0, n);
    uint32_t j1 = 0;
    while (j1 < n && (j1 == j0 || g_GameRunnerField.GetHorseId(j1) >= kRaceHorseNone)) ++j1;
    ASSERT_LT(j1, n);
    const uint32_t h0 = g_GameRunnerField.GetHorseId(j0), h1 = g_GameRunnerField.GetHorseId(j1);
    const uint16_t past = MakeOpenRaceCode(0, 0, 0, 0, 5);
    ASSERT_NE(past, kRaceCodeNone);
    uint16_t aged = past;
    ASSERT_TRUE(SetRaceCodeAge(aged, GetRaceHorseAge(h0)));
    ClearResultRecord(aged, 0);
    SetResultRunnerCount(aged, 0, 12);
    SetResultHorse(aged, 0, 0, h1);
    SetResultHorse(aged, 1, 0, h0);
    SetResultPrevRace(aged, 1, 0, kRaceCodeNone);
    ASSERT_TRUE(SetRaceHorseLastRace(h0, aged));
    SetMoney(2000000);

    FirstRacePage page0;
    PaddockPage page1;
    RaceCardPage page2;
    OddsPage page3;
    RaceDayPage* const pages[kRaceDayPages] = {&page0, &page1, &page2, &page3};
    const auto shownWindow = [](uint16_t id) -> Window* {
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        Window* w = dc && dc->top ? dc->top->AsWindow() : nullptr;
        return w && (w->id & 0x0FFF) == id && (w->style & kStyleShown) ? w : nullptr;
    };
    const auto press = [](int x, int y) { return hl::Script().Wait(150).MoveTo(x, y).Wait(80).Press(x, y).Wait(60).Release(x, y); };
    const auto drag = [](int x, int y, int toX, int toY) {
        hl::Script s;
        s.Wait(150).MoveTo(x, y).Wait(80).Press(x, y);
        for (int k = 1; k <= 6; ++k) s.Wait(60).MoveTo(x + (toX - x) * k / 6, y + (toY - y) * k / 6);
        return s.Wait(80).Release(toX, toY);
    };
    const auto tab = [](uint32_t i) { return Point(696 + 53, 229 + 55 + 56 * int32_t(i) + 28); };
    const auto save = [](const std::string& name) { EXPECT_TRUE(hl::WriteFrontBufferPng(kCardPageOut + name + ".png")); };

    // A cell's centre on the page, from the sheet's offsets now.
    const auto cellCentre = [&](uint32_t runner, uint32_t row) {
        const Rect r = RaceCardCellRect(runner, row, n);
        return Point(r.x + 20 - page2.Scroller().Sx, r.y + 48 - page2.Scroller().Sy);
    };
    RaceCardData kept;
    int32_t sx = 0, sy = 0;
    Point popupAt, popupMove;
    int32_t popupHeight = 0;
    std::vector<std::function<void()>> steps;
    std::function<bool()> until;
    steps.push_back([&] {
        ASSERT_TRUE(page2.IsOnScreen());
        kept = page2.CardData();
        EXPECT_EQ(kept.Cells[j0][0].code, aged);
        save("race_card_page_12_graded");
        sx = page2.Scroller().Sx;
        sy = page2.Scroller().Sy;
        // Up by 300: the past races come into the frame.
        hl::Play(drag(300, 450, 300, 150));
    });
    steps.push_back([&] {
        EXPECT_EQ(page2.Scroller().Sx, sx);
        EXPECT_EQ(page2.Scroller().Sy, sy + 300);
        const Point c = cellCentre(j0, 1);
        ASSERT_TRUE(PointInRect(c, page2.Scroller().Frame));
        hl::Play(hl::Script().Wait(100).MoveTo(c.x, c.y).Wait(300));
    });
    steps.push_back([&] {
        EXPECT_EQ(page2.HoverRunner(), j0);
        EXPECT_EQ(page2.HoverRow(), 1u);
        save("race_card_hover");
        const Point c = cellCentre(j0, 1);
        hl::Play(hl::Script().Wait(60).Press(c.x, c.y).Wait(60).Release(c.x, c.y));
        until = [&] { return shownWindow(kPastRacePopupId) != nullptr; };
    });
    // The popup: the race's two horses of today, 136 high; dragged by its title.
    steps.push_back([&] {
        Window* popup = shownWindow(kPastRacePopupId);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(page2.LastPopupFinishers(), 2u);
        EXPECT_EQ(page2.LastPopupHeight(), 136);
        EXPECT_EQ(popup->h, 136);
        EXPECT_EQ(page2.HoverRunner(), j0);
        save("race_card_popup");
        popupAt = popup->position;
        popupHeight = popup->h;
        // Moved within the screen, whichever way there is room.
        popupMove = Point(popupAt.x + 60 + kPastRacePopupWidth <= 800 ? 60 : -60, popupAt.y + 50 + popupHeight <= 600 ? 50 : -50);
        hl::Play(drag(popupAt.x + 200, popupAt.y + 20, popupAt.x + 200 + popupMove.x, popupAt.y + 20 + popupMove.y));
    });
    steps.push_back([&] {
        Window* popup = shownWindow(kPastRacePopupId);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->position.x, popupAt.x + popupMove.x);
        EXPECT_EQ(popup->position.y, popupAt.y + popupMove.y);
        save("race_card_popup_dragged");
        popupAt = popup->position;
        hl::Play(press(popupAt.x + 334 + 24, popupAt.y + popupHeight - 23 + 8).MoveTo(640, 400).Wait(200));
        until = [&] { return shownWindow(kPastRacePopupId) == nullptr; };
    });
    // Closed: the highlight erased (the mouse now off the sheet); the mini-map moves the sheet.
    steps.push_back([&] {
        EXPECT_EQ(page2.HoverRunner(), kNoCardCell);
        save("race_card_popup_closed");
        const Rect map = page2.Scroller().MapRect();
        sx = page2.Scroller().Sx;
        sy = page2.Scroller().Sy;
        hl::Play(press(map.x + 2, map.y + 2));
    });
    steps.push_back([&] {
        EXPECT_TRUE(page2.Scroller().Sx != sx || page2.Scroller().Sy != sy);
        EXPECT_LT(page2.Scroller().Sy, sy);
        save("race_card_minimap");
        hl::Play(press(tab(0).x, tab(0).y));
    });
    steps.push_back([&] { hl::Play(press(tab(2).x, tab(2).y)); });
    // Back on the card: the same picks, layout and cells; still this race's prepared card.
    steps.push_back([&] {
        ASSERT_TRUE(page2.IsOnScreen());
        EXPECT_TRUE(g_RaceDayState.IsRaceCardMarked());
        EXPECT_EQ(std::memcmp(&page2.CardData().Picks, &kept.Picks, sizeof kept.Picks), 0);
        EXPECT_EQ(std::memcmp(page2.CardData().Graded, kept.Graded, sizeof kept.Graded), 0);
        EXPECT_EQ(page2.CardData().Cells[j0][0].code, aged);
        save("race_card_page_again");
        boxKey = plat::vk::Return;
        hl::Play(press(714 + 32, 528 + 36));  // run unseen, yes
    });

    size_t next = 0;
    uint32_t last = 0;
    uint32_t index = 2;
    int32_t result = -1;
    RunWithHook([&] {
        while (result != kSkipResult && result != kWatchResult) {
            RaceDayPage* page = pages[index];
            {
                ScreenUpdate update;
                page->SetRequestedPage(uint8_t(index));
                page->FirstShow = 0;
                page->Show();
            }
            result = ModalLoop::Run(g_MainWindowHandle);
            page->Close();
            index = page->GetRequestedPage() % kRaceDayPages;
        }
    }, [&] {
        if (until && !until()) return;
        until = nullptr;
        const uint32_t now = hl::Now();
        if (!hl::ScriptDone() || g_Cursor.Depth() > 0 || g_MessageWindow.IsShown() || g_ModalDepth == 0 || now - last < 400) return;
        if (answering::TopAs<MessageBox>()) return;
        if (RaceDayPage* page = answering::TopAs<RaceDayPage>(); page && (!page->TabBar || Panel::IsAnyChildSliding(*page))) return;
        if (next >= steps.size()) return;
        // Each step on the page it expects: the card, or page 0 for the tab back.
        if (!shownWindow(kPastRacePopupId) && !answering::TopAs<RaceDayPage>()) return;
        last = now;
        steps[next++]();
    });
    boxKey = 0;
    EXPECT_EQ(next, steps.size());
    EXPECT_EQ(result, kSkipResult);
}

// Clicks handed over as the desktop hands a quick click to the program (press and release in one
// pump), at every pump of a race-week page's tick cycle: every one acts, whatever the page's tick
// was doing when it came. On the race card and on the odds page a click on the mini-map jumps the
// viewport there and the frame shows the sheet's new part (also at the map's ends, where the
// fifths are rounded up and the frame must stay on the sheet); on the paddock page a click on a
// runner's row (where a hint follows the pointer) shows that runner.
TEST_F(RaceCardSheets, AQuickClickActsAtAnyMomentOfTheRaceWeekPagesTick)
{
    const uint16_t race = FindRace(12, true);
    ASSERT_NE(race, kRaceCodeNone);
    ASSERT_EQ(SetUpRace(race, 1, 12), 12u);
    PointDayAt(race);
    g_RaceDayState.SetRaceCardMarked(0);

    // The page shown until the sweep is done; the clicks that did nothing.
    const auto sweep = [&](RaceDayPage& page, uint8_t index, QuickClickSweep& clicks) {
        // Sixteen clicks land at every pump of these pages' tick cycle (about seven) twice over;
        // each one waits for a whole page to settle, so no more than that.
        clicks.clicks = 16;
        page.SetRequestedPage(index);
        clicks.ready = [&] {
            return g_ModalDepth > 0 && answering::TopAs<RaceDayPage>() == &page && page.TabBar && !Panel::IsAnyChildSliding(page) &&
                   !g_MessageWindow.IsShown() && g_Cursor.Depth() == 0;
        };
        clicks.finish = [] { g_ModalResult = kSkipResult; };
        RunWithHook([&] {
            { page.FirstShow = 0; page.Show(); }
            ModalLoop::Run(g_MainWindowHandle);
            page.Close();
        }, [&] { clicks.Pump(); });
        EXPECT_TRUE(clicks.Done());
        return clicks.Lost();
    };
    // The frame's pixels as shown.
    const auto shown = [](const Rect& r) {
        const plat::PixelView front = hl::FrontBuffer();
        std::vector<uint16_t> pixels;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            pixels.insert(pixels.end(), front.top + y * front.stride + r.x, front.top + y * front.stride + r.x + r.w);
        return pixels;
    };
    const auto mapSweep = [&](auto& page, uint8_t index) {
        SheetScroller expected;
        std::vector<uint16_t> before;
        QuickClickSweep clicks;
        clicks.aim = [&](int32_t) {
            // The other end of the map from the viewport: each click moves the sheet.
            const SheetScroller& s = page.Scroller();
            const Rect map = s.MapRect();
            const Point at(map.x + map.w / 2, s.View.y == map.y ? map.y + map.h - 3 : map.y + 2);
            expected = s;
            expected.JumpViewport(at);
            before = shown(s.Frame);
            return at;
        };
        clicks.acted = [&](int32_t k) {
            const SheetScroller& s = page.Scroller();
            EXPECT_LE(s.VisibleOrigin().y + s.Frame.h, s.SheetH) << k;
            EXPECT_GE(s.VisibleOrigin().y, 0) << k;
            return s.Sx == expected.Sx && s.Sy == expected.Sy && s.View.y == expected.View.y && shown(s.Frame) != before;
        };
        return sweep(page, index, clicks);
    };
    RaceCardPage card;
    EXPECT_EQ(mapSweep(card, 2), std::vector<int32_t>{}) << "the race card's clicks lost";
    OddsPage odds;
    EXPECT_EQ(mapSweep(odds, 3), std::vector<int32_t>{}) << "the odds page's clicks lost";

    PaddockPage paddock;
    QuickClickSweep rows;
    uint32_t runner = 0;
    rows.aim = [&](int32_t) {
        // The other of the first two runners: each click shows another.
        runner = paddock.CurrentRunner() == 0 ? 1 : 0;
        const Rect r = PaddockPage::RunnerRow(runner);
        return Point(r.x + 25, r.y + 8);
    };
    rows.acted = [&](int32_t) { return paddock.CurrentRunner() == runner; };
    EXPECT_EQ(sweep(paddock, 1, rows), std::vector<int32_t>{}) << "the paddock's clicks lost";
}

// The world's race table names the races of the fixed abbreviations: each exists and is listed
// beside its long name for a reader to compare.
TEST_F(RaceCardSheets, EveryFixedAbbreviationNamesARaceOfTheWorld)
{
    std::ofstream list(kCardPageOut + "race_abbreviations.txt", std::ios::binary);
    for (uint32_t i = 0; i < kRaceAbbreviationCount; ++i) {
        const uint32_t id = GetFixedAbbreviationRace(i);
        EXPECT_TRUE(IsRaceRecordUsed(id)) << id;
        EXPECT_NE(std::string(GetRaceName(id)), "") << id;
        list << id << "\t" << FindFixedRaceAbbreviation(id) << "\t" << GetRaceName(id) << "\n";
    }
}

// The layout with the draws given: the box order and offsets, both bottom placements (a field
// below nine always the first), the tipsters, the guest and the picture with their exclusions.
TEST_F(RaceCardSheets, TheGradedLayoutFromItsDraws)
{
    struct Case {
        uint32_t runners, club, relation;
        std::vector<uint16_t> draws;
        std::array<int32_t, 10> layout;
    };
    // c = 40n + 104: 424 for 8 runners, 584 for 12.
    const Case cases[] = {
        {8, 0, 0, {0, 0, 10, 8}, {0, 176, 432, 168, -40, 0, 1, 2, 10, 8}},
        // One swap of boxes 0 and 2; no chance drawn below nine runners; tipsters 2 and 0 swapped.
        {8, 1, 1, {1, 0, 2, 1, 2, 0, 9, 7}, {512, 256, 0, 168, -40, 2, 1, 0, 9, 7}},
        {12, 0, 0, {0, 49, 0, 3, 4}, {0, 176, 432, 328, 120, 0, 1, 2, 3, 4}},
        {12, 0, 0, {0, 50, 0, 3, 4}, {0, 176, 432, 120, 376, 0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SetClubOrganization(c.club);
        SetOrganizationRelation(2, c.relation);
        int32_t layout[10] = {};
        UseTestDraws(c.draws.data(), uint32_t(c.draws.size()));
        ChooseGradedLayout(layout, c.runners);
        EXPECT_TRUE(EndTestDraws()) << c.runners << " " << c.draws.size();
        for (uint32_t k = 0; k < 10; ++k) EXPECT_EQ(layout[k], c.layout[k]) << c.runners << " value " << k;
    }
    SetClubOrganization(0);
    SetOrganizationRelation(2, 0);
}

}  // namespace
