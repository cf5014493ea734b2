// The lists played headless on a new game: the race-horse list's tabs, header sorts and a
// browse into the race-horse window and back on the same page; the young horses sorted by owner
// and one sold from its card, one bought from its farm; the stallions and broodmares on every
// page and into their windows, the mating choice's stallions; the farm summary pictures; the
// starting horses' list and selection window with its pedigree page and the farm manager's
// advice, a "no" that keeps the window and a "yes" that chooses; the memo card's stars, choices
// and comment stored on OK only. Frames go to test-output/lists/ and test-output/info/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "database/memo_card.h"
#include "database/race_horses.h"
#include "events/new_game.h"
#include "events/opening_events.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "database/world_tables.h"
#include "platform/headless/headless.h"
#include "game/title_flow.h"
#include "screens/info/farm_summary.h"
#include "screens/info/foal_card.h"
#include "screens/info/memo_card_editor.h"
#include "screens/info/selection_window.h"
#include "screens/lists/breeding_lists.h"
#include "screens/lists/race_horse_list.h"
#include "screens/lists/selection_list.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/window_step_player.h"
#include "ui/list_texts.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel.h"

namespace hl = plat::headless;

namespace {

hl::Script ListPlayClick(int x, int y, int button = 1) { return StepClick(x, y, button); }

// One step: once the window of the id stands idle on top with its own loop, the check, a frame
// (when named), then the input.
using ListPlayStep = WindowStep;

// The memo card's text field may stand above the card of a step.
struct ListPlayer : WindowStepPlayer {
    ListPlayer(std::vector<ListPlayStep> steps, const std::string& folder)
        : WindowStepPlayer(std::move(steps), folder, [] { return answering::OnStack<MemoCardEditor>(true); })
    {
        responder.servesRaceHorseWindow = false;
        responder.keepsMemoCards = true;
    }
};

constexpr uint16_t kListPlayListId = 240, kListPlayHorseWindowId = 194;
constexpr int kListPlayTop = 248;
int ListPlayRowY(int row) { return kListPlayTop + 64 + 12 + 24 * row; }
Point ListPlayTab(int i) { return Point(689 + 28 * i + 11, kListPlayTop + 13 + 9); }
Point ListPlayHeader(int x, int w) { return Point(x + w / 2, kListPlayTop + 38 + 12); }

// The selection window's own backdrop where none of its panels stands (its left edge, beside
// its picture and below it): the list below it, or a message window closed over it, does not
// show there.
void ExpectSelectionBackdrop()
{
    const plat::PixelView shown = hl::FrontBuffer();
    for (const Point p : {Point(4, 470), Point(4, 300)})
        EXPECT_EQ(shown.top[p.y * shown.stride + p.x], 0x0842) << "at (" << p.x << ", " << p.y << ")";
}

// The attached child panel of the id of the shown window of the id, or null.
const Panel* ShownPanel(uint16_t windowId, uint16_t panelId)
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
        if (Window* window = w->AsWindow(); window && (window->id & 0x0FFF) == windowId && (window->style & kStyleShown))
            for (HotSpot* c = window->firstChild; c; c = c->link2)
                if ((c->id & 0x0FFF) == panelId) return dynamic_cast<const Panel*>(c);
    return nullptr;
}

class ListsPlay : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
    }
};

}  // namespace

TEST_F(ListsPlay, TheRaceHorseListPagesSortsAndComesBackFromAWindow)
{
    std::vector<uint16_t> ids;
    for (uint32_t h = 0; h < 2900 && ids.size() < 24; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h)) ids.push_back(uint16_t(h));
    ASSERT_EQ(ids.size(), 24u);
    ids.push_back(kRaceHorseListEnd);
    ListPlayer player(
        {
            {kListPlayListId, "race_horse_list_by_class", [&] {
                 // A fresh opening sorts by class, the highest first.
                 RaceHorseListView keys;
                 for (size_t i = 1; i < 24; ++i) EXPECT_GE(keys.Key(2, ids[i - 1]), keys.Key(2, ids[i])) << i;
             }, ListPlayClick(ListPlayHeader(327, 56).x, ListPlayHeader(327, 56).y)},
            {kListPlayListId, "race_horse_list_class_reversed", {}, ListPlayClick(ListPlayTab(1).x, ListPlayTab(1).y)},
            {kListPlayListId, "race_horse_list_page2", {}, ListPlayClick(ListPlayHeader(314, 40).x, ListPlayHeader(314, 40).y)},
            {kListPlayListId, "race_horse_list_by_next_race", {}, ListPlayClick(ListPlayTab(2).x, ListPlayTab(2).y)},
            {kListPlayListId, "race_horse_list_page3", {}, ListPlayClick(ListPlayHeader(72, 72).x, ListPlayHeader(72, 72).y)},
            {kListPlayListId, "race_horse_list_by_name", {}, ListPlayClick(776, kListPlayTop + 36 + 268 - 8)},
            {kListPlayListId, "race_horse_list_scrolled", {}, ListPlayClick(200, ListPlayRowY(2))},
            {kListPlayHorseWindowId, "race_horse_list_window", {}, ListPlayClick(400, 300, 2)},
            {kListPlayListId, "race_horse_list_back", [&] {
                 // Back on the same page, sort and scroll position.
                 EXPECT_EQ(g_RaceHorseListState.page, 2);
                 EXPECT_EQ(g_RaceHorseListState.sortColumn, 0);
                 EXPECT_EQ(g_RaceHorseListState.topRow, 1);
             }, ListPlayClick(400, 300, 2)},
        },
        "lists");
    g_RaceHorseListState = ListViewState{};
    ListSetup setup;
    const int32_t result = BrowseHorseListSingle(ids.data(), 0, setup, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(player.Done(), 9u);
    EXPECT_EQ(result, -1);
    // The caller's ids are in the order last shown: by name.
    for (size_t i = 1; i < 24; ++i)
        EXPECT_LE(std::string(ListRaceHorseName(ids[i - 1])), std::string(ListRaceHorseName(ids[i]))) << i;
    EXPECT_EQ(ids.back(), kRaceHorseListEnd);
}

TEST_F(ListsPlay, TheStartingHorseIsChosenInTheSelectionWindowAfterAdvice)
{
    std::vector<uint16_t> ids;
    for (uint32_t h = 0; h < 2900 && ids.size() < 4; ++h)
        if (IsStartingHorseCandidate(h) && GetRaceHorseAge(h) == 3) ids.push_back(uint16_t(h));
    ASSERT_EQ(ids.size(), 4u);
    ids.push_back(kRaceHorseListEnd);
    uint16_t shown = kRaceHorseListEnd;
    const Point advice{kCloseIconX - kIconStep + 32, 528 + 36};
    const Point choose{kCloseIconX - 2 * kIconStep + 32, 528 + 36};
    const Point pedigreePage{696 + 23 + 32, 287 + 86 + 28};
    ListPlayer player(
        {
            // The list screen is opaque around its panels: nothing of the screen below shows
            // (a line of it stood under the name banner at the top left).
            {kListPlayListId, "selection_list", [] {
                 Window* w = TopWindowOnMain();
                 ASSERT_NE(w, nullptr);
                 for (const Point p : {Point(2, 4), Point(4, 200), Point(790, 240)}) EXPECT_NE(*w->dib.At(p.x, p.y), 0) << p.x << "," << p.y;
             }, ListPlayClick(200, ListPlayRowY(1))},
            {kListPlayHorseWindowId, "selection_window", [&] {
                 shown = ids[1];
                 ExpectSelectionBackdrop();
             }, ListPlayClick(advice.x, advice.y)},
            {kListPlayHorseWindowId, "selection_after_advice", ExpectSelectionBackdrop, ListPlayClick(pedigreePage.x, pedigreePage.y)},
            {kListPlayHorseWindowId, "selection_pedigree_page", [&] {
                 // The chart came in drawn, not as an empty panel.
                 const Panel* chart = ShownPanel(kListPlayHorseWindowId, 183);
                 ASSERT_NE(chart, nullptr);
                 int32_t inked = 0;
                 for (int32_t y = 0; y < chart->h; ++y)
                     for (int32_t x = 0; x < chart->w; ++x) inked += *chart->dib.At(x, y) != 0;
                 EXPECT_GT(inked, chart->w * chart->h / 2);
             }, ListPlayClick(choose.x, choose.y)},
            {kListPlayHorseWindowId, "selection_after_no", ExpectSelectionBackdrop, ListPlayClick(choose.x, choose.y)},
        },
        "info");
    player.responder.answers = {0, 1};  // "no" to the first question, "yes" to the second
    player.responder.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Box && player.responder.boxes == 1)
            player.responder.SaveFrameSoon(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/info/selection_question.png", 300);
    };
    g_SelectionListState = ListViewState{};
    HorseSelectionSetup setup;
    setup.flags = kListShowCancel;
    const uint32_t chosen = ChooseRaceHorse(ids.data(), kSelectionPrevious | kSelectionNext | kSelectionAdvice | kSelectionClose,
                                            setup, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(player.Done(), 5u);
    EXPECT_EQ(chosen, shown);
    const std::vector<uint32_t> heard = player.responder.Messages();
    const std::vector<uint32_t> questions = {msg::kSelectionHorseAsk, msg::kSelectionHorseTakeTime,
                                             msg::kSelectionHorseAsk};
    ASSERT_GE(heard.size(), 4u);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](uint32_t m) {
        return m >= msg::kSelectionAdviceFragile && m <= msg::kSelectionAdviceNothing;
    })) << "the farm manager's advice";
    EXPECT_EQ(std::vector<uint32_t>(heard.end() - 3, heard.end()), questions);
    // The candidate is shown under its provisional name and named only later: the question
    // does not name it by the registered name, which the player has never seen.
    ASSERT_FALSE(player.responder.texts.empty());
    EXPECT_FALSE(player.responder.Saw(GetRaceHorseName(shown, 0))) << player.responder.All();
}

TEST_F(ListsPlay, TheMemoCardIsStoredOnOkOnly)
{
    const std::vector<uint16_t> own = TakeOverPlayerHorses(1);
    ASSERT_EQ(own.size(), 1u);
    const uint32_t slot = ManagedHorseSlot(own[0]);
    ASSERT_LT(slot, kManagedHorseCount);
    MemoCard before = *GetManagedHorseMemo(slot);
    // Star 3 of row 1 (at 256 + 32, 132), the third cell of choice row 2 (256 + 144, 324).
    auto edits = [] {
        hl::Script s = ListPlayClick(256 + 40, 140);
        s.Wait(200);
        hl::Script c = ListPlayClick(256 + 144 + 20, 332);
        return std::make_pair(s, c);
    };
    const auto [star, cell] = edits();
    {
        ListPlayer player({{240, "memo_card_edited", {}, star}, {240, "", {}, cell},
                           {240, "memo_card_before_cancel", {}, ListPlayClick(534 + 30, 492 + 10)}},
                          "info");
        EditManagedHorseMemoCard(slot, 0);
        EXPECT_EQ(player.Done(), 3u);
    }
    EXPECT_EQ(std::memcmp(GetManagedHorseMemo(slot)->bytes, before.bytes, 87), 0) << "cancel keeps the card";
    {
        ListPlayer player({{240, "", {}, star}, {240, "", {}, cell},
                           {240, "memo_card_before_ok", {}, ListPlayClick(484 + 20, 492 + 10)}},
                          "info");
        EditManagedHorseMemoCard(slot, 0);
        EXPECT_EQ(player.Done(), 3u);
    }
    EXPECT_EQ(GetMemoCardField(GetManagedHorseMemo(slot), kMemoStarRow1), 3u);
    EXPECT_EQ(GetMemoCardField(GetManagedHorseMemo(slot), kMemoChoiceRow2), 2u);
}

// Ten openings of each list and of the memo card leave the cursors, the window stack and the
// work pool as they found them.
TEST_F(ListsPlay, TenOpeningsOfEachLeaveNothingBehind)
{
    const std::vector<uint16_t> own = TakeOverPlayerHorses(1);
    ASSERT_EQ(own.size(), 1u);
    std::vector<uint16_t> ids;
    for (uint32_t h = 0; h < 2900 && ids.size() < 12; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h)) ids.push_back(uint16_t(h));
    ids.push_back(kRaceHorseListEnd);
    auto windowsShown = [] {
        size_t n = 0;
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) ++n;
        return n;
    };
    const int32_t cursors = g_Cursor.Depth();
    const size_t windows = windowsShown();
    std::vector<ListPlayStep> steps(30, ListPlayStep{kListPlayListId, "", {}, ListPlayClick(400, 300, 2)});
    ListPlayer player(steps, "lists");
    for (int i = 0; i < 10; ++i) {
        ListSetup setup;
        setup.flags = kListShowCancel;
        setup.instant = 1;
        EXPECT_EQ(RunRaceHorseList(ids.data(), setup, i % 2, nullptr), -1);
        HorseSelectionSetup selection;
        selection.flags = kListShowCancel;
        selection.overlay = 1;
        EXPECT_EQ(ChooseRaceHorse(ids.data(), 0, selection, 0, nullptr, nullptr, nullptr, nullptr), 10000u);
        EditManagedHorseMemoCard(ManagedHorseSlot(own[0]), 0);
    }
    EXPECT_EQ(player.Done(), 30u);
    EXPECT_EQ(g_Cursor.Depth(), cursors);
    EXPECT_EQ(windowsShown(), windows);
    EXPECT_TRUE(g_WorkPool.IsEmpty());
}

// ---- The breeding lists -------------------------------------------------------------------------------

namespace {

constexpr uint16_t kListPlayFoalCardId = 225, kListPlayStallionWindowId = 206, kListPlayMareWindowId = 218;

// The home screen's loop over a breeding list: the list, the window from the chosen row, the
// list again on its page and sort until the window ends with 5 or the list is left.
template <typename RunList, typename Browse>
int32_t ListPlayHomeLoop(RunList list, Browse browse)
{
    ListSetup setup;
    setup.flags = kListShowCancel2;
    setup.maximumMarks = 1;
    setup.initialSortColumn = 2;
    for (;;) {
        int32_t position = list(setup);
        if (position < 0) return -1;
        if (browse(position) == kFoalDealt) return 5;
        setup.flags |= kListKeepMarks;
    }
}

std::vector<uint16_t> ListPlayDomesticFoals(uint32_t n)
{
    uint16_t all[kFoalListEnd + 1];
    const uint32_t count = ListFoals(0x80000000, all);
    std::vector<uint16_t> ids;
    for (uint32_t i = 0; i < count && ids.size() < n; ++i)
        if (GetFoalOwner(all[i]) != kPlayerOwner && GetFoalFarm(all[i]) < 48) ids.push_back(all[i]);
    return ids;
}

}  // namespace

// The player's young horses among others: by value, page 2 by owner (the player's first), a card
// opened from its row, closed, and the list back on its page and sort. (Selling and buying
// through the card's buttons are played in the dealings' tests.)
TEST_F(ListsPlay, YoungHorsesSortedByOwnerAndACardFromTheirList)
{
    std::vector<uint16_t> ids = ListPlayDomesticFoals(12);
    ASSERT_EQ(ids.size(), 12u);
    for (size_t i : {3u, 7u, 9u}) {
        SetFoalOwner(ids[i], kPlayerOwner);
        ASSERT_LT(AcquireFoalSlot(ids[i]), kFoalSlotCount);
    }
    ids.push_back(kFoalListEnd);
    uint16_t opened = kFoalListEnd;
    ListPlayer player(
        {
            {kListPlayListId, "young_list_by_value", {}, ListPlayClick(ListPlayTab(1).x, ListPlayTab(1).y)},
            {kListPlayListId, "young_list_page2", {}, ListPlayClick(ListPlayHeader(256, 40).x, ListPlayHeader(256, 40).y)},
            {kListPlayListId, "young_list_by_owner", [&] {
                 for (int i = 0; i < 3; ++i) EXPECT_EQ(GetFoalOwner(ids[i]), kPlayerOwner) << i;
                 opened = ids[1];
             }, ListPlayClick(200, ListPlayRowY(1))},
            {kListPlayFoalCardId, "young_card_own", {}, ListPlayClick(400, 300, 2)},
            {kListPlayListId, "young_list_back", [&] {
                 EXPECT_EQ(g_FoalListState.page, 1);
                 EXPECT_EQ(g_FoalListState.sortColumn, 5);
             }, ListPlayClick(400, 300, 2)},
        },
        "lists");
    const int32_t result = ListPlayHomeLoop(
        [&](ListSetup& setup) { return RunFoalList(ids.data(), setup, 0, nullptr); },
        [&](int32_t& position) { return BrowseFoalCards(12, position, ids.data(), 0x6BF, 0, 0); });
    EXPECT_EQ(player.Done(), 5u);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(GetFoalOwner(opened), kPlayerOwner);
}

// The stallions and broodmares on every page, a row browsed into its window and back on the same
// page; the mating choice's stallions for a mare, a full book grey.
TEST_F(ListsPlay, StallionsAndBroodmaresOnEveryPageAndIntoTheirWindows)
{
    uint16_t stallions[kStallionListEnd + 1], mares[kBroodmareListEnd + 1];
    const uint32_t ns = std::min<uint32_t>(ListStallions(0x80000000, stallions), 30);
    const uint32_t nm = std::min<uint32_t>(ListBroodmares(0x80000000, mares), 30);
    ASSERT_GT(ns, 12u);
    ASSERT_GT(nm, 12u);
    stallions[ns] = kStallionListEnd;
    mares[nm] = kBroodmareListEnd;
    {
        ListPlayer player(
            {
                {kListPlayListId, "stallion_list_page1", {}, ListPlayClick(ListPlayTab(1).x, ListPlayTab(1).y)},
                {kListPlayListId, "stallion_list_page2", {}, ListPlayClick(200, ListPlayRowY(1))},
                {kListPlayStallionWindowId, "stallion_window_from_list", {}, ListPlayClick(400, 300, 2)},
                {kListPlayListId, "", [&] { EXPECT_EQ(g_StallionListState.page, 1); }, ListPlayClick(400, 300, 2)},
            },
            "lists");
        ListSetup setup;
        setup.flags = kListShowCancel2;
        setup.maximumMarks = 1;
        EXPECT_EQ(BrowseStallionList(stallions, 0x1F, setup, 0, nullptr, nullptr, nullptr), -1);
        EXPECT_EQ(player.Done(), 4u);
    }
    {
        ListPlayer player(
            {
                {kListPlayListId, "broodmare_list_page1", {}, ListPlayClick(ListPlayTab(1).x, ListPlayTab(1).y)},
                {kListPlayListId, "broodmare_list_page2", {}, ListPlayClick(ListPlayTab(2).x, ListPlayTab(2).y)},
                {kListPlayListId, "broodmare_list_page3", {}, ListPlayClick(200, ListPlayRowY(0))},
                {kListPlayMareWindowId, "broodmare_window_from_list", {}, ListPlayClick(400, 300, 2)},
                {kListPlayListId, "", [&] { EXPECT_EQ(g_BroodmareListState.page, 2); }, ListPlayClick(400, 300, 2)},
            },
            "lists");
        ListSetup setup;
        setup.flags = kListShowCancel2;
        setup.maximumMarks = 1;
        EXPECT_EQ(BrowseBroodmareList(mares, 0x13F, setup, 0, nullptr, nullptr, nullptr), -1);
        EXPECT_EQ(player.Done(), 5u);
    }
    {
        // The mating choice: stallions for the first mare, the second stallion's book full.
        SetStallionBookFull(stallions[1], 1);
        ListPlayer player(
            {
                {kListPlayListId, "mating_stallion_list", {}, ListPlayClick(ListPlayTab(1).x, ListPlayTab(1).y)},
                {kListPlayListId, "mating_stallion_list_page2", {}, ListPlayClick(400, 300, 2)},
            },
            "lists");
        ListSetup setup;
        setup.flags = kListShowCancel;
        setup.windowArgument = 1;
        setup.instant = 1;
        EXPECT_EQ(RunStallionList(stallions, setup, 1, nullptr, mares[0]), -1);
        EXPECT_EQ(player.Done(), 2u);
    }
}

// The farm summary on the screen: a farm with stallions, one without, and a farm without a scene.
TEST_F(ListsPlay, TheFarmSummaryPictures)
{
    const std::string dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/info";
    std::filesystem::create_directories(dir);
    uint16_t stallions[kStallionListEnd + 1], mares[kBroodmareListEnd + 1];
    uint32_t withStallions = 98, without = 98;
    for (uint32_t farm = 0; farm < 48; ++farm) {
        const uint32_t s = ListStallionsAtFarm(0, farm, stallions);
        if (s >= 2 && withStallions == 98) withStallions = farm;
        if (s == 0 && ListBroodmaresAtFarm(0, farm, mares) > 0 && without == 98) without = farm;
    }
    ASSERT_LT(withStallions, 98u);
    ASSERT_LT(without, 98u);
    ShowBackdropWindow();
    for (const auto& [farm, name] : {std::pair{withStallions, "farm_summary_stallions"},
                                     std::pair{without, "farm_summary_no_stallion"}, std::pair{60u, "farm_summary_60"}}) {
        g_BackdropWindow.FillRect(0, 0, 800, 600, 0, 0, 0x0842);
        DrawFarmSummary(farm, &g_BackdropWindow);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
        g_App.WaitFrames(2);
        hl::WriteFrontBufferPng(dir + "/" + name + ".png");
    }
    HideBackdropWindow();
}
