// The odds page and the ticket purchase on races of the generated world: the number formats of
// the cells, the sheet's layout for fields of 5 to 18, the bet card's size and place, the
// draggable sheet's scroller, and both screens played by clicks on a race of 18 and one of 7
// (pictures under test-output/race_week/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/race_codes.h"
#include "framework/cursor_manager.h"
#include "platform/headless/headless.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race_view_fixture.h"
#include "race_week/bet_purchase.h"
#include "race_week/bet_tickets.h"
#include "race_week/odds_page.h"
#include "race_week/race_day_state.h"
#include "race_week/sheet_scroller.h"
#include "support/answering.h"
#include "ui/message_window.h"
#include "ui/message_engine.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/popup_box.h"

namespace hl = plat::headless;

namespace {

// Rectangles and points compared as their fields.
std::string OddsText(const Rect& r) { return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h); }
std::string OddsText(const Point& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
#define EXPECT_SAME_PLACE(a, b) EXPECT_EQ(OddsText(a), OddsText(b))

const std::string kOddsOut = FURLONGA_TEST_OUTPUT_DIR "/race_week/";

TEST(OddsSheetFormats, EachCellKindAtItsEnds)
{
    struct Case {
        uint32_t odds;
        const char *win, *quinella, *bracket, *rangeEnd;
    };
    const Case cases[] = {
        {0, "---.-", "---.-", "", "0.0"},
        {9, "  0.9", "  0.9", "   0.9", "0.9"},
        {99, "  9.9", "  9.9", "   9.9", "9.9"},
        {100, " 10.0", " 10.0", "  10.0", " 10"},
        {999, " 99.9", " 99.9", "  99.9", " 99"},
        {1000, "  100", "  100", " 100.0", "100"},
        {9999, "  999", "  999", " 999.9", "999"},
        {10000, " 1000", " 1000", " 999.9", "1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWinOddsCell(c.odds), c.win) << c.odds;
        EXPECT_EQ(FormatQuinellaOddsCell(c.odds), c.quinella) << c.odds;
        EXPECT_EQ(FormatBracketOddsCell(c.odds), c.bracket) << c.odds;
        if (c.odds) {
            EXPECT_EQ(FormatRangeEnd(c.odds), c.rangeEnd) << c.odds;
        }
    }
    // A place range without odds shows dashes at both ends; a wide end stops at 999.9.
    std::string high;
    EXPECT_EQ(FormatPlaceRange(0, 0, &high), "---.-");
    EXPECT_EQ(high, "---.-");
    EXPECT_EQ(FormatPlaceRange(12, 100, &high), "1.2");
    EXPECT_EQ(high, " 10");
    EXPECT_EQ(ClampWideEnd(12345), 9999u);
    EXPECT_EQ(FormatRangeEnd(ClampWideEnd(99999)), "999");
}

TEST(OddsSheetLayout, TheBetCardsSizeAndPlace)
{
    // Heights by bet type and the brackets' horses.
    EXPECT_EQ(OddsBetCardHeight(kBetWin, 0, 0, false), 32);
    EXPECT_EQ(OddsBetCardHeight(kBetPlace, 0, 0, false), 32);
    EXPECT_EQ(OddsBetCardHeight(kBetQuinella, 0, 0, false), 64);
    EXPECT_EQ(OddsBetCardHeight(kBetWide, 0, 0, false), 64);
    EXPECT_EQ(OddsBetCardHeight(kBetBracketQuinella, 3, 0, true), 80);
    EXPECT_EQ(OddsBetCardHeight(kBetBracketQuinella, 2, 0, true), 64);
    EXPECT_EQ(OddsBetCardHeight(kBetBracketQuinella, 1, 1, false), 64);
    EXPECT_EQ(OddsBetCardHeight(kBetBracketQuinella, 2, 3, false), 132);
    // Right of the cell and 16 below its top; at the right edge left of it; at the bottom
    // moved up to end at 600.
    const OddsCell win{Rect(62, 96, 34, 16), kBetWin, 0, 0};
    EXPECT_SAME_PLACE(PlaceOddsBetCard(win, 0, 200, 32), Rect(62 + 136 + 32, 96 + 80 + 16, 200, 32));
    const OddsCell wide{Rect(295, 1400, 58, 16), kBetWide, 3, 9};
    const Rect left = PlaceOddsBetCard(wide, 1000, 320, 64);
    EXPECT_EQ(left.x, 295 + 136 - 320 - 40);
    EXPECT_EQ(left.y, 1400 + 80 - 1000 + 16);
    const OddsCell low{Rect(62, 500, 34, 16), kBetPlace, 0, 0};
    EXPECT_EQ(PlaceOddsBetCard(low, 0, 100, 64).y, 600 - 64);
}

TEST(SheetScrollerTest, StepsViewportJumpAndClicks)
{
    SheetScroller s;
    // The odds page's frame over a sheet of 1000.
    s.Setup(Rect(136, 80, 380, 440), 380, 1000, Point(536, 72), -136, -80);
    EXPECT_SAME_PLACE(s.MapRect(), Rect(536, 72, 76, 200));
    EXPECT_SAME_PLACE(s.ViewportRect(), Rect(536, 72, 76, 88));
    // A step too large on one axis is dropped while the other moves.
    s.Dx = 5, s.Dy = 100;
    EXPECT_TRUE(s.ApplyStep());
    EXPECT_EQ(s.Sx, -136);
    EXPECT_EQ(s.Sy, 20);
    s.Dy = 1000 - 440 - 100 + 1;  // one past the end
    EXPECT_FALSE(s.ApplyStep());
    EXPECT_EQ(s.Sy, 20);
    s.Dy = 1000 - 440 - 100;
    EXPECT_TRUE(s.ApplyStep());
    EXPECT_EQ(s.VisibleOrigin().y, 560);
    // The viewport from the scroll (a fifth), and the scroll back from the viewport.
    EXPECT_SAME_PLACE(s.ViewportForScroll(), Point(536, 72 + 112));
    s.View = Point(536, 72 + 40);
    s.ScrollTo(Point((s.MapOrigin.x - s.View.x) * 5 + s.Frame.x, (s.MapOrigin.y - s.View.y) * 5 + s.Frame.y));
    EXPECT_SAME_PLACE(s.VisibleOrigin(), Point(0, 200));
    // A jump centres the viewport on the point, kept inside the map.
    s.JumpViewport(Point(560, 150));
    EXPECT_SAME_PLACE(s.View, Point(536, 150 - 44));
    s.JumpViewport(Point(560, 270));
    EXPECT_SAME_PLACE(s.View, Point(536, 72 + 200 - 88));
    EXPECT_EQ(s.VisibleOrigin().y, 560);
    Point p(0, 0);
    EXPECT_FALSE(s.ClampViewport(p));
    EXPECT_SAME_PLACE(p, Point(536, 72));
    // Press and release at one point: a click; any movement between: a drag.
    s.Setup(Rect(136, 80, 380, 440), 380, 1000, Point(536, 72), -136, -80);
    s.DragSheet(Point(300, 300));
    s.DragSheet(Point(300, 300));
    EXPECT_TRUE(s.Release(Point(300, 300)));
    s.DragSheet(Point(300, 300));
    s.DragSheet(Point(300, 290));
    EXPECT_EQ(s.VisibleOrigin().y, 10);
    s.DragSheet(Point(300, 300));
    EXPECT_FALSE(s.Release(Point(300, 300)));
    EXPECT_FALSE(s.AnchorSet);
    // A race card of 11 runners that is not graded fits its frame: it never scrolls sideways.
    const RaceCardSheetParameters card = GetRaceCardSheetParameters(11, false);
    EXPECT_EQ(card.frame.w, card.sheetW);
    s.Setup(card.frame, card.sheetW, card.sheetH, Point(kRaceCardMapX, kRaceCardMapY), card.sx, 0);
    s.Dx = 0, s.Dy = -card.frame.y;
    EXPECT_TRUE(s.ApplyStep());
    EXPECT_SAME_PLACE(s.VisibleOrigin(), Point(0, 0));
    for (int32_t dx : {-40, -1, 1, 40}) {
        s.Dx = dx, s.Dy = 8;
        EXPECT_TRUE(s.ApplyStep()) << dx;
        EXPECT_EQ(s.VisibleOrigin().x, 0) << dx;
    }
    // Eighteen runners of a graded race start at the sheet's right end.
    const RaceCardSheetParameters wide = GetRaceCardSheetParameters(18, true);
    EXPECT_EQ(wide.frame.x + wide.sx + wide.frame.w, 40 * 18 + 120);
    EXPECT_LE(wide.frame.x + wide.sx + wide.frame.w, wide.sheetW);
    // Its height (792) is no multiple of 5: the map's bottom end takes the frame to the sheet's
    // last row, not past it.
    s.Setup(wide.frame, wide.sheetW, wide.sheetH, Point(kRaceCardMapX, kRaceCardMapY), wide.sx, -wide.frame.y);
    s.JumpViewport(Point(kRaceCardMapX + 10, kRaceCardMapY + s.MapRect().h));
    EXPECT_EQ(s.View.y + s.ViewportRect().h, kRaceCardMapY + s.MapRect().h);
    EXPECT_EQ(s.VisibleOrigin().y + s.Frame.h, wide.sheetH);
}

class OddsPageTest : public RaceViewTest {
protected:
    void SetUp() override
    {
        RaceViewTest::SetUp();
        std::filesystem::create_directories(kOddsOut);
    }
    // A race of the day set up with `runners`, the day's state as the driver leaves it.
    uint32_t Race(uint32_t runners)
    {
        const uint16_t code = PickRace(0, 18);
        if (code == 0xFFFF) return 0;
        const uint32_t n = SetUpRace(code, 1, runners);
        RaceDayState& s = g_RaceDayState;
        s.Reset(1);
        s.SetKind(GetRaceCodeKind(code));
        s.SetRaceNumber(RaceDescriptor::conditions.RaceNumber);
        s.SetBetNoticeShown(0);
        s.ComputeBetLimit();
        ClearBetTickets();
        return n;
    }
};

TEST_F(OddsPageTest, TheSheetsLayoutForFieldsOfFiveToEighteen)
{
    struct Case {
        uint32_t runners;
        int32_t bracketTop, quinellaTop;
        bool pairs;
    };
    const Case cases[] = {{5, 208, 384, false}, {7, 240, 416, false}, {8, 256, 432, false},
                          {9, 272, 448, true},  {12, 272, 448, true},  {18, 272, 448, true}};
    uint64_t hash18 = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(Race(c.runners), c.runners);
        const OddsSheetLayout L = BuildOddsSheetLayout(c.runners, g_RaceOdds);
        EXPECT_EQ(L.bracketTop, c.bracketTop) << c.runners;
        EXPECT_EQ(L.quinellaTop, c.quinellaTop) << c.runners;
        EXPECT_EQ(L.height % 5, 0) << c.runners;
        EXPECT_GE(L.height, 440) << c.runners;
        EXPECT_GE(L.height, L.end) << c.runners;
        EXPECT_LT(L.height - L.end, 5 + std::max(0, 440 - L.end)) << c.runners;
        EXPECT_EQ(OddsSheetPlacesPaid(c.runners), c.runners > 7 ? 3u : 2u);
        if (!c.pairs) {
            EXPECT_EQ(L.end, c.quinellaTop + 32);
        }
        // Every cell is found at its centre; the pairs without odds have none; the quinella and
        // wide cells only above eight runners.
        uint32_t byType[5] = {};
        for (size_t i = 0; i < L.cells.size(); ++i) {
            const OddsCell& cell = L.cells[i];
            ++byType[cell.type];
            EXPECT_EQ(L.CellAt(Point(cell.rect.x + cell.rect.w / 2, cell.rect.y + cell.rect.h / 2)), int32_t(i)) << c.runners << " " << i;
            if (cell.type == kBetBracketQuinella) {
                EXPECT_NE(g_RaceOdds.GetBracketQuinellaOdds(cell.first, cell.second), 0u);
            }
            if (cell.type == kBetQuinella) {
                EXPECT_NE(g_RaceOdds.GetQuinellaOdds(cell.first, cell.second), 0u);
            }
            if (c.runners == 18) hash18 = hash18 * 1000003 + uint64_t(cell.rect.x) * 7919 + uint64_t(cell.rect.y) * 31 + cell.type;
        }
        EXPECT_EQ(byType[kBetWin], c.runners);
        if (!c.pairs) {
            EXPECT_EQ(byType[kBetQuinella] + byType[kBetWide], 0u) << c.runners;
        } else {
            EXPECT_EQ(byType[kBetQuinella], c.runners * (c.runners - 1) / 2) << c.runners;
        }
        // A bracket of one runner paired with itself has no cell.
        for (uint32_t b = 0; b < 8; ++b) {
            uint32_t horses = 0;
            for (uint32_t i = 0; i < c.runners; ++i) horses += RunnerField::data.Brackets[i] == b;
            bool cell = false;
            for (const OddsCell& x : L.cells) cell = cell || (x.type == kBetBracketQuinella && x.first == b && x.second == b);
            EXPECT_EQ(cell, horses >= 2) << c.runners << " bracket " << b;
        }
    }
    // The table of cells of eighteen runners, pinned: its geometry does not move unnoticed.
    EXPECT_EQ(hash18, 13451455794890871844u);
}

// ---- The screens played by clicks ------------------------------------------------------------------

Window* OddsWindowOnStack(uint16_t id)
{
    DisplayContext* dc = answering::MainContext();
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
        if ((w->id & 0x0FFF) == id) return w->AsWindow();
    return nullptr;
}

hl::Script OddsClick(int x, int y) { return hl::Script().Wait(150).MoveTo(x, y).Wait(80).Press(x, y).Wait(60).Release(x, y); }
hl::Script OddsDrag(int x, int y, int toX, int toY)
{
    hl::Script s;
    s.Wait(150).MoveTo(x, y).Wait(80).Press(x, y);
    for (int k = 1; k <= 6; ++k) s.Wait(60).MoveTo(x + (toX - x) * k / 6, y + (toY - y) * k / 6);
    return s.Wait(80).Release(toX, toY);
}
// A mark of the purchase slip, and one of its command buttons (264..268).
hl::Script SlipMark(const Window& slip, uint32_t mode, uint32_t button)
{
    const Rect r = BetButtonHitArea(mode, button);
    return OddsClick(slip.position.x + r.x + r.w / 2, slip.position.y + r.y + r.h / 2);
}
hl::Script SlipCommand(const Window& slip, uint32_t id)
{
    const int32_t ys[5] = {206, 14, 60, 110, 158};
    return OddsClick(slip.position.x + 456 + 32, slip.position.y + ys[id - 264] + 16);
}

// Actions played one after another, each once the screen waits again (no script running, no
// word or notice out, a modal loop open); the test's checks come with them.
struct OddsPlayer {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    uint32_t last = 0;
    std::function<bool()> until;  // what the last step waits for before the next
    void Pump()
    {
        if (until && !until()) return;
        until = nullptr;
        const uint32_t now = hl::Now();
        if (!hl::ScriptDone() || g_Cursor.Depth() > 0 || g_MessageWindow.IsShown() || g_ModalDepth == 0 || now - last < 400) return;
        if (answering::TopAs<MessageBox>()) return;
        if (RaceDayPage* page = answering::TopAs<RaceDayPage>(); page && (!page->TabBar || Panel::IsAnyChildSliding(*page))) return;
        if (next >= steps.size()) return;
        last = now;
        steps[next++]();
    }
};

TEST_F(OddsPageTest, TheOddsTabScrollsHoversAndPresetsThePurchaseOnEighteenAndSevenRunners)
{
    SetMoney(2000000);
    for (const uint32_t runners : {18u, 7u}) {
        ASSERT_EQ(Race(runners), runners);
        // Runner 1 is the player's: its name in red on the card.
        RunnerField::data.Cards[0].RunnerFlags |= kIsPlayerRunner;
        OddsPage page;
        page.RequestedPage = 3;
        const std::string tag = std::to_string(runners);
        OddsPlayer player;
        int32_t presetCell = -1;
        uint32_t moneyBefore = 0;
        const auto scrollTo = [&](int32_t sheetY) {
            // The mini-map jumps with its viewport centred on the point.
            const int32_t mapY = std::min(kOddsMapY + sheetY / 5 + 44, kOddsMapY + page.Layout().height / 5 - 1);
            hl::Play(OddsClick(kOddsMapX + 30, mapY));
        };
        player.steps.push_back([&] {
            EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "odds_sheet_" + tag + ".png"));
            EXPECT_EQ(page.Scroll(), 0);
            hl::Play(hl::Script().MoveTo(300, 300).Wait(60).Wheel(120));  // away from the player: up
        });
        player.steps.push_back([&] {
            EXPECT_EQ(page.Scroll(), 0);  // already at the top
            hl::Play(hl::Script().MoveTo(300, 300).Wait(60).Wheel(-120));
        });
        if (runners == 7) {
            // The sheet is 10 pixels taller than the frame: a wheel step of 16 would pass its end
            // and is dropped whole.
            player.steps.push_back([&] {
                EXPECT_EQ(page.Scroll(), 0);
                EXPECT_EQ(page.Layout().height, 450);
                boxKey = plat::vk::Return;
                hl::Play(OddsClick(714 + 32, 528 + 36));  // run unseen, yes
            });
        } else {
            player.steps.push_back([&] {
                EXPECT_EQ(page.Scroll(), 16);
                hl::Play(OddsDrag(300, 400, 300, 100));
            });
            player.steps.push_back([&] {
                EXPECT_EQ(page.Scroll(), 316);
                scrollTo(page.Layout().height);  // the mini-map's bottom: the last whole frame
            });
            player.steps.push_back([&] {
                EXPECT_EQ(page.Scroll(), page.Layout().height - 440);
                hl::Play(hl::Script().MoveTo(300, 300).Wait(60).Wheel(-120));
            });
            player.steps.push_back([&] {
                EXPECT_EQ(page.Scroll(), page.Layout().height - 440);  // a step past the end is dropped
                EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "odds_sheet_18_end.png"));
                // A drag past the top stops at it.
                hl::Play(OddsDrag(300, 100, 300, 510));
            });
            player.steps.push_back([&] {
                EXPECT_GE(page.Scroll(), 0);
                // The quinella cell of runners 1 and 2 brought into the frame.
                for (size_t i = 0; i < page.Layout().cells.size() && presetCell < 0; ++i) {
                    const OddsCell& c = page.Layout().cells[i];
                    if (c.type == kBetQuinella && c.first == 0 && c.second == 1) presetCell = int32_t(i);
                }
                ASSERT_GE(presetCell, 0);
                scrollTo(page.Layout().cells[size_t(presetCell)].rect.y - 200);
            });
            player.steps.push_back([&] {
                const Rect r = page.Layout().cells[size_t(presetCell)].rect;
                const int32_t y = 80 + r.y + r.h / 2 - page.Scroll();
                ASSERT_GT(y, 80);
                ASSERT_LT(y, 520);
                hl::Play(hl::Script().Wait(100).MoveTo(136 + r.x + r.w / 2, y).Wait(300));
            });
            player.steps.push_back([&] {
                EXPECT_EQ(page.Hovered(), presetCell);
                ASSERT_NE(page.Card(), nullptr);
                EXPECT_EQ(page.CardRect().h, 64);
                EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "odds_hover_quinella.png"));
                moneyBefore = GetMoney();
                // The click: pressed and released where the mouse rests.
                const Rect r = page.Layout().cells[size_t(presetCell)].rect;
                hl::Play(OddsClick(136 + r.x + r.w / 2, 80 + r.y + r.h / 2 - page.Scroll()));
                // The purchase waits, drawn, a moment after it opened.
                player.until = [seen = uint32_t(0)]() mutable {
                    if (!OddsWindowOnStack(246) || g_MessageWindow.IsShown()) return false;
                    if (!seen) seen = hl::Now();
                    return hl::Now() - seen > 300;
                };
            });
            // The purchase opens with the quinella of 1 and 2 chosen: an amount and it is bought.
            player.steps.push_back([&] {
                Window* slip = OddsWindowOnStack(246);
                ASSERT_NE(slip, nullptr);
                EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "purchase_preset_quinella.png"));
                hl::Play(SlipMark(*slip, kBetModeNormal, 31));
            });
            player.steps.push_back([&] {
                if (Window* slip = OddsWindowOnStack(246)) hl::Play(SlipCommand(*slip, 268));
            });
            player.steps.push_back([&] {
                EXPECT_EQ(GetQuinellaStake(RunnerPairIndex(0, 1)), 1u);
                EXPECT_EQ(GetMoney(), moneyBefore - 1);
                if (Window* slip = OddsWindowOnStack(246)) hl::Play(SlipCommand(*slip, 264));
            });
            player.steps.push_back([&] {
                EXPECT_EQ(OddsWindowOnStack(246), nullptr);
                boxKey = plat::vk::Return;
                hl::Play(OddsClick(714 + 32, 528 + 36));  // run unseen, yes
            });
        }
        RunWithHook([&] {
            { page.FirstShow = 0; page.Show(); }
            ModalLoop::Run(g_MainWindowHandle);
            page.Close();
        }, [&] { player.Pump(); });
        boxKey = 0;
        EXPECT_EQ(player.next, player.steps.size()) << runners;
    }
}

std::vector<uint32_t> g_OddsTestSaid;

// Buying in each mode from the purchase window alone: a win on number 3 at 1 x 10, a box of four
// quinella numbers (six tickets), a bracket-quinella wheel on bracket 8 with all partners (the
// axis bracket of three with itself too); the money taken at each purchase; the list folded out
// with its scroll bar. Without a million yen the secretary says so each time (15021); the
// race's limit is told once (15022).
TEST_F(OddsPageTest, BuyingInEachModeTheListAndTheOpeningNotices)
{
    std::vector<uint32_t>& said = g_OddsTestSaid;
    said.clear();
    SetMessageTextHook([](MessageId id) { g_OddsTestSaid.push_back(id); });
    const auto count = [&](uint32_t id) { return uint32_t(std::count(said.begin(), said.end(), id)); };
    SetMoney(50);
    ASSERT_EQ(Race(18), 18u);
    EXPECT_EQ(g_RaceDayState.BetLimit, 0u);
    for (int k = 0; k < 2; ++k) RunWithHook([] { RunBetPurchase(); }, [] {});
    EXPECT_EQ(count(15021), 2u);
    EXPECT_EQ(count(15022), 0u);

    SetMoney(2000000);
    ASSERT_EQ(Race(18), 18u);
    ASSERT_EQ(g_RaceDayState.BetLimit, 100u);
    said.clear();
    OddsPlayer player;
    uint32_t money = 0;
    const auto slip = [] { return OddsWindowOnStack(246); };
    const auto marks = [&](uint32_t mode, std::vector<uint32_t> buttons, uint32_t then) {
        hl::Script s;
        const Window* w = slip();
        for (uint32_t b : buttons) {
            const Rect r = BetButtonHitArea(mode, b);
            s.Wait(150).MoveTo(w->position.x + r.x + 4, w->position.y + r.y + 12).Wait(60).Press(w->position.x + r.x + 4, w->position.y + r.y + 12)
                .Wait(60).Release(w->position.x + r.x + 4, w->position.y + r.y + 12);
        }
        const int32_t ys[5] = {206, 14, 60, 110, 158};
        if (then) s.Wait(150).Click(w->position.x + 456 + 32, w->position.y + ys[then - 264] + 16);
        hl::Play(s);
    };
    // Normal: win (0), number 3 (7), amount 1 (31), x10 (32), buy.
    player.steps.push_back([&] {
        money = GetMoney();
        marks(kBetModeNormal, {0, 7, 31, 32}, 268);
    });
    player.steps.push_back([&] {
        EXPECT_EQ(GetWinStake(2), 10u);
        EXPECT_EQ(GetMoney(), money - 10);
        EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "purchase_normal_bought.png"));
        // The box: next mode, quinella (1), numbers 1..4 (3..6), amount 2 (27).
        marks(kBetModeNormal, {}, 266);
    });
    player.steps.push_back([&] { marks(kBetModeBox, {1, 3, 4, 5, 6, 27}, 0); });
    player.steps.push_back([&] {
        EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "purchase_box_of_four.png"));
        marks(kBetModeBox, {}, 268);
    });
    player.steps.push_back([&] {
        EXPECT_EQ(CountQuinellaBets(), 6u);
        EXPECT_EQ(SumQuinellaBets(), 12u);
        EXPECT_EQ(GetMoney(), money - 22);
        // The wheel: bracket quinella (0), axis 8 (10), all (39), amount 1 (47), buy.
        marks(kBetModeBox, {}, 266);
    });
    player.steps.push_back([&] { marks(kBetModeWheel, {0, 10, 39, 47}, 0); });
    player.steps.push_back([&] {
        EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "purchase_wheel_all.png"));
        marks(kBetModeWheel, {}, 268);
    });
    player.steps.push_back([&] {
        EXPECT_EQ(CountBracketQuinellaBets(), 8u);
        EXPECT_EQ(GetBracketQuinellaStake(BracketPairIndex(7, 7)), 1u);
        EXPECT_EQ(GetMoney(), money - 30);
        EXPECT_EQ(CountBetTickets(), 15u);
        // The list folded out: moved up to fit, its scroll bar for fifteen tickets.
        marks(kBetModeWheel, {}, 265);
    });
    player.steps.push_back([&] {
        const Window* w = slip();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->h, 448);
        EXPECT_EQ(w->position.y, 152);
        EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "purchase_list.png"));
        // A page down on the bar's track.
        hl::Play(OddsClick(w->position.x + 496 + 8, w->position.y + 312 + 100));
    });
    player.steps.push_back([&] {
        EXPECT_TRUE(hl::WriteFrontBufferPng(kOddsOut + "purchase_list_scrolled.png"));
        marks(kBetModeWheel, {}, 264);
    });
    RunWithHook([] { RunBetPurchase(); }, [&] { player.Pump(); });
    EXPECT_EQ(player.next, player.steps.size());
    // Opened again for the same race: the limit is not told twice.
    RunWithHook([] { RunBetPurchase(); }, [] {
        if (Window* w = OddsWindowOnStack(246); w && hl::ScriptDone() && g_ModalDepth > 0 && !g_MessageWindow.IsShown())
            hl::Play(hl::Script().Wait(200).Click(w->position.x + 10, w->position.y + 10, 2));
    });
    EXPECT_EQ(count(15022), 1u);
    EXPECT_EQ(count(15021), 0u);
    SetMessageTextHook(nullptr);
}

}  // namespace
