// The young horse's card and the stallion, broodmare and young-horse lists on a new game's
// world: the card's icon row, back-icon looks, value fields, owner dashes and remark lines; the
// card's browse loop driven by its hook as one table; each family's cells, keys and grey rows;
// the sorts' first and second clicks and the two passes; the lists' shared browse with stubbed
// windows; the farm summary's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "framework/formatted_print.h"
#include "platform/headless/headless.h"
#include "screens/info/farm_summary.h"
#include "screens/info/foal_card.h"
#include "screens/lists/breeding_lists.h"
#include "ui/list_texts.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/multi_select.h"

namespace hl = plat::headless;

namespace {

class BreedingListsTest : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        g_StallionListState = ListViewState{};
        g_BroodmareListState = ListViewState{};
        g_FoalListState = ListViewState{};
    }
    // The first `n` used ids below `limit` that `keep` accepts, ended by `limit`.
    template <typename Used>
    static std::vector<uint16_t> BreedingIds(uint32_t limit, uint32_t n, Used used)
    {
        std::vector<uint16_t> ids;
        for (uint32_t id = 0; id < limit && ids.size() < n; ++id)
            if (used(id)) ids.push_back(uint16_t(id));
        ids.push_back(uint16_t(limit));
        return ids;
    }
    static std::vector<uint16_t> Foals(uint32_t n)
    {
        return BreedingIds(kFoalListEnd, n, [](uint32_t f) { return !IsFoalIdFree(f) && GetFoalDam(f) < 2310; });
    }
    static std::vector<uint16_t> Stallions(uint32_t n)
    {
        return BreedingIds(kStallionListEnd, n, [](uint32_t s) { return GetStallionPedigree(s) < 20000; });
    }
    static std::vector<uint16_t> Mares(uint32_t n)
    {
        return BreedingIds(kBroodmareListEnd, n, [](uint32_t m) { return !IsBroodmareSlotFree(m); });
    }
    static ListSetup Setup(int32_t sort, uint32_t marks = 3)
    {
        ListSetup setup;
        setup.flags = kListShowCancel;
        setup.maximumMarks = marks;
        setup.initialSortColumn = sort;
        return setup;
    }
    template <typename View>
    static std::vector<uint16_t> Shown(const View& view)
    {
        return std::vector<uint16_t>(view.ids, view.ids + view.view.rowCount);
    }
};

// ---- The card's rules --------------------------------------------------------------------------------

TEST_F(BreedingListsTest, TheCardsIconRowByFlagsAndOwner)
{
    struct Case {
        int32_t flags;
        bool own;
        int32_t look;
        // close, talk, rename, memo, register, back: x and enabled.
        int32_t x[kFoalIconCount];
        bool enabled[kFoalIconCount];
    };
    const Case cases[] = {
        {0x6BF, true, 3, {714, 638, 562, 486, 410, 410}, {true, true, true, true, false, false}},
        {0x6BF, false, 3, {714, 638, 562, 486, 410, 410}, {true, true, false, false, false, false}},
        {0x50F, false, 0, {714, 638, 562, 562, 562, 562}, {true, true, false, false, false, true}},
        {0x447, false, 3, {714, 638, 638, 638, 638, 638}, {true, false, false, false, false, false}},
        {0x407, true, 3, {714, 638, 638, 638, 638, 638}, {true, false, false, false, false, false}},
        {0xA00, true, 3, {714, 714, 714, 714, 638, 562}, {false, false, false, true, true, false}},
        {0xA00, false, 3, {714, 714, 714, 714, 638, 562}, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        FoalIconPlace places[kFoalIconCount];
        FoalCardIconRow(c.flags, c.own, c.look, places);
        for (int32_t i = 0; i < kFoalIconCount; ++i) {
            EXPECT_EQ(places[i].x, c.x[i]) << std::hex << c.flags << " own " << c.own << " icon " << i;
            EXPECT_EQ(places[i].enabled, c.enabled[i]) << std::hex << c.flags << " own " << c.own << " icon " << i;
        }
    }
}

TEST_F(BreedingListsTest, TheBackIconsLooksValueFieldsAndOwnerDashes)
{
    // Outside choose mode hidden; a single choice chooses; then mark, unmark, full.
    EXPECT_EQ(FoalChooseButtonLook(0x00F, 3, 0, false), 3);
    EXPECT_EQ(FoalChooseButtonLook(0x10F, 1, 0, false), 0);
    EXPECT_EQ(FoalChooseButtonLook(0x10F, 3, 2, false), 1);
    EXPECT_EQ(FoalChooseButtonLook(0x10F, 3, 3, true), 2);
    EXPECT_EQ(FoalChooseButtonLook(0x10F, 3, 3, false), 3);

    struct ValueCase {
        uint32_t value;
        const char* oku;
        const char* man;
    };
    for (const ValueCase& c : {ValueCase{0, "", ""}, ValueCase{9999, "", "9999"}, ValueCase{10000, " 1", ""},
                               ValueCase{12345, " 1", "2345"}}) {
        char oku[16], man[16];
        FormatPriceFields(c.value, oku, man, sizeof oku);
        EXPECT_STREQ(oku, c.oku) << c.value;
        EXPECT_STREQ(man, c.man) << c.value;
    }

    const uint16_t f = Foals(1)[0];
    for (uint32_t owner : {58u, 238u}) {
        SetFoalOwner(f, owner);
        EXPECT_STREQ(FoalOwnerText(f), "－－－－－－－－") << owner;
        EXPECT_STREQ(GetFoalOwnerSortText(f), "") << owner;
    }
    SetFoalOwner(f, 7);
    EXPECT_STREQ(FoalOwnerText(f), GetOwnerDisplayName(7));
}

// The card's price plate and the list's value panel show what the player paid for a young horse
// he bought (won at a sale above its value, or at its farm's gate); a horse given for nothing, one
// bred at home, another owner's and a sale's lot show the value, the price a lot opens at.
TEST_F(BreedingListsTest, ThePriceShownIsWhatThePlayerPaid)
{
    const uint16_t f = Foals(1)[0];
    SetFoalValueCode(f, 33);  // 3,300 (units of 10,000 yen)
    const struct {
        uint32_t owner, acquisition, paid, shown;
    } cases[] = {
        {kPlayerOwner, 3, 4000, 4000}, {kPlayerOwner, 2, 2800, 2800}, {kPlayerOwner, 2, 0, 3300},
        {kPlayerOwner, 1, 0, 3300},    {7, 3, 4000, 3300},           {kSaleConsignmentOwner, 0, 0, 3300},
    };
    for (const auto& c : cases) {
        SetFoalOwner(f, c.owner);
        SetFoalAcquisition(f, c.acquisition);
        SetFoalPurchasePrice(f, c.paid);
        EXPECT_EQ(FoalCardPrice(f), c.shown) << c.owner << " " << c.acquisition << " " << c.paid;
    }
    // Both panels draw it: bought at 4000 they look as for a home-bred horse valued at 4000.
    auto drawn = [f](bool card) {
        std::unique_ptr<InfoPanel> panel;
        if (card) panel = std::make_unique<FoalPicturePanel>(f, kFoalValue, 0);
        else panel = std::make_unique<FoalValuePanel>(f);
        panel->Draw();
        return std::vector<uint16_t>(panel->dib.pixels, panel->dib.pixels + panel->dib.width * panel->dib.height);
    };
    for (const bool card : {true, false}) {
        SetFoalOwner(f, kPlayerOwner);
        SetFoalValueCode(f, 33);
        SetFoalAcquisition(f, 3);
        SetFoalPurchasePrice(f, 4000);
        const std::vector<uint16_t> bought = drawn(card);
        SetFoalValueCode(f, 40);
        SetFoalAcquisition(f, 1);
        SetFoalPurchasePrice(f, 0);
        EXPECT_TRUE(bought == drawn(card)) << (card ? "the card's plate" : "the list's value panel");
    }
    // The row under those panels says the same, in the home screen's list and the sale's, and
    // sorts by it; a lot shows its value.
    std::vector<uint16_t> ids = Foals(2);
    const uint16_t lot = ids[1];
    SetFoalOwner(f, kPlayerOwner);
    SetFoalValueCode(f, 33);
    SetFoalAcquisition(f, 3);
    SetFoalPurchasePrice(f, 4000);
    SetFoalOwner(lot, kSaleConsignmentOwner);
    SetFoalAcquisition(lot, 0);
    SetFoalValueCode(lot, 35);
    char shown[32];
    FormatToBuffer(shown, sizeof shown, "%9k円", 4000);
    for (const int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        FoalListView view;
        view.Init(Setup(-1), ids.data(), 2, mode, nullptr);
        EXPECT_STREQ(view.Text(2, f), shown);
        EXPECT_EQ(view.Key(2, f), 4000u);
        EXPECT_EQ(view.Key(2, lot), 3500u);
    }
}

TEST_F(BreedingListsTest, TheRemarkLineByAcquisition)
{
    const uint16_t f = Foals(1)[0];
    SetFoalPriceCode(f, 25);  // 2,500 (units of 10,000 yen)
    SetFoalValueCode(f, 31);
    struct Case {
        uint32_t acquisition;
        uint32_t message;
        uint32_t number;
    };
    for (const Case& c : {Case{0, msg::kFoalRemarkNotAcquired, 3100}, Case{1, msg::kFoalRemarkHomeBred, 2500},
                          Case{2, msg::kFoalRemarkFarmGate, 2500}, Case{3, msg::kFoalRemarkAtSale, 2500}}) {
        SetFoalAcquisition(f, c.acquisition);
        char line[kTickerLineSize];
        MakeFoalRemarkLine(f, line, sizeof line);
        g_MessageEngine.SetNumber(c.number, 0);
        EXPECT_STREQ(line, g_MessageEngine.GetMessageText(c.message)) << c.acquisition;
        EXPECT_LE(std::strlen(line), 54u);
    }
}

// ---- The card's browse ----------------------------------------------------------------------------------

// The hook plays the window's part: each call returns the next scripted result.
std::vector<int32_t> g_CardScript;
std::vector<uint16_t> g_CardShown;
bool g_CardRefuses = false;
bool g_CardClosedByTheCard = false;
int32_t CardScriptHook(uint32_t foal)
{
    g_CardShown.push_back(uint16_t(foal));
    if (g_CardScript.empty()) return kInfoClose;
    const int32_t r = g_CardScript.front();
    g_CardScript.erase(g_CardScript.begin());
    if (r == kInfoRunModal || g_CardClosedByTheCard) {
        // The card is the player's: a right click closes it.
        hl::Script s;
        s.Wait(300).MoveTo(400, 300).Press(400, 300, 2).Wait(60).Release(400, 300, 2);
        hl::Play(s);
    }
    return r;
}
int32_t CardCanMark(uint32_t) { return g_CardRefuses ? 0 : 1; }

TEST_F(BreedingListsTest, TheCardsBrowseAsOneTable)
{
    const std::vector<uint16_t> ids = Foals(3);
    struct Case {
        const char* what;
        int32_t count, start, flags, markLimit;
        bool refuses, closedByTheCard;
        std::vector<int32_t> script;
        int32_t result, position, hookCalls, marks;
    };
    const Case cases[] = {
        {"8 redisplays, 10 leaves", 3, 0, 0x6BF, 0, false, false, {8, 10}, kInfoClose, 0, 2, 0},
        {"previous wraps, 5 leaves", 3, 0, 0x6BF, 0, false, false, {0, 5}, kFoalDealt, 2, 2, 0},
        {"3, 4, 7, 9 and 11 redisplay", 3, 1, 0x6BF, 0, false, false, {3, 4, 7, 9, 11, 10}, kInfoClose, 1, 6, 0},
        {"a single choice the test refuses stays", 3, 0, 0x50F, 1, true, false, {2, 10}, kInfoClose, 0, 2, 0},
        {"a single choice the test allows leaves", 3, 1, 0x50F, 1, false, false, {2}, kInfoChoose, 1, 1, 0},
        {"marks and unmarks up to the limit of 3", 3, 0, 0x50F, 3, false, false, {2, 1, 2, 1, 2, 2, 10}, kInfoClose,
         2, 7, 2},
        {"a start beyond the list shows nothing", 3, 3, 0x6BF, 0, false, false, {5}, kInfoClose, 3, 0, 0},
        {"one entry: the hook once, then the card itself", 1, 0, 0x6BF, 0, false, true, {8}, kInfoClose, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        g_CardScript = c.script;
        g_CardShown.clear();
        g_CardRefuses = c.refuses;
        g_CardClosedByTheCard = c.closedByTheCard;
        int32_t position = c.start, marks = 0;
        const int32_t result = BrowseFoalCards(c.count, position, ids.data(), c.flags, 1, 0, CardScriptHook,
                                               c.markLimit, &marks, CardCanMark);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(int32_t(g_CardShown.size()), c.hookCalls);
        EXPECT_EQ(marks, c.marks);
    }
    g_CardClosedByTheCard = false;
}

// ---- The families' cells, keys and colours -------------------------------------------------------------

TEST_F(BreedingListsTest, StallionCellsBookFullNickInbreedingAndFarm)
{
    std::vector<uint16_t> ids = Stallions(6);
    const uint16_t full = ids[0], noFarm = ids[1];
    uint16_t mares[kBroodmareListEnd + 1];
    ASSERT_GT(ListBroodmares(0x80000000, mares), 0u);
    const uint16_t mare = mares[0];
    SetStallionBookFull(full, 1);
    SetStallionFarm(noFarm, 98);
    // The mare's line nicks with the first stallion's only.
    for (uint16_t s : ids)
        if (s < kStallionListEnd) {
            SetSireLineNick(GetStallionSireLine(s), GetBroodmareSireLine(mare), 0);
            SetSireLineNickKnown(GetStallionSireLine(s), GetBroodmareSireLine(mare), 0);
        }
    SetSireLineNick(GetStallionSireLine(ids[2]), GetBroodmareSireLine(mare), 1);
    SetSireLineNickKnown(GetStallionSireLine(ids[2]), GetBroodmareSireLine(mare), 1);
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        StallionListView view;
        view.Init(Setup(-1), ids.data(), 6, mode, nullptr, mare);
        char fee[32];
        FormatToBuffer(fee, sizeof fee, "%6k円", int32_t(GetStallionStudFee(full)));
        EXPECT_STREQ(view.Text(2, full), mode == 1 ? "BOOKFULL" : fee);
        EXPECT_EQ(view.Key(2, full), mode == 1 ? 0u : GetStallionStudFee(full));
        const int32_t row = int32_t(std::find(view.ids, view.ids + 6, full) - view.ids);
        EXPECT_EQ(view.RowColour(1, row), mode == 1 ? 0x5AD6 : 0x6800) << "grey even when marked";
        EXPECT_STREQ(view.Text(5, noFarm), "－－－－－－－－－－");
        EXPECT_STREQ(GetStallionFarmSortText(noFarm), "－－－－－－－－－－");
        EXPECT_EQ(view.ColumnCount(1), mode == 1 ? 8 : 6);
        EXPECT_EQ(view.ColumnAt(1, 1), 5);
    }
    // The first click on the nick column lists the nicking stallion first; on inbreeding the
    // highest value first.
    StallionListView view;
    view.Init(Setup(10), ids.data(), 6, 1, nullptr, mare);
    EXPECT_EQ(view.Key(10, view.ids[0]), 1u);
    EXPECT_STREQ(view.Text(10, view.ids[0]), "○");
    EXPECT_EQ(view.Key(10, view.ids[5]), 0u);
    view.SortBy(11);
    for (int32_t i = 1; i < 6; ++i) EXPECT_GE(view.Key(11, view.ids[i - 1]), view.Key(11, view.ids[i]));
    // Mode 2 shows the valuation where the farm stood.
    StallionListView valuation;
    valuation.Init(Setup(-1), ids.data(), 6, 2, nullptr, kBroodmareListEnd);
    EXPECT_EQ(valuation.ColumnAt(1, 1), 12);
    EXPECT_EQ(valuation.view.sortColumn, 2);
}

TEST_F(BreedingListsTest, BroodmareCellsMatesGreyRowsAndValuePage)
{
    std::vector<uint16_t> ids = Mares(6);
    const uint16_t inFoal = ids[0], empty = ids[1];
    SetBroodmarePregnancy(inFoal, 1);
    SetBroodmareMate(inFoal, Stallions(1)[0]);
    SetBroodmarePregnancy(empty, 0);
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        BroodmareListView view;
        view.Init(Setup(-1), ids.data(), 6, mode, nullptr);
        EXPECT_STREQ(view.Text(6, empty), "なし");
        EXPECT_STREQ(view.Text(6, inFoal), GetStallionName(GetBroodmareMate(inFoal)));
        const int32_t row = int32_t(std::find(view.ids, view.ids + 6, inFoal) - view.ids);
        EXPECT_EQ(view.RowColour(1, row), mode == 2 ? 0x5AD6 : 0x6800);
        EXPECT_EQ(view.ColumnAt(2, 1), mode == 1 ? 12 : 7) << "page 3 starts with the value in mode 1";
        EXPECT_EQ(view.view.pageCount, 3);
    }
    // The mate column's first click lists "なし" (the empty key) first.
    BroodmareListView view;
    view.Init(Setup(6), ids.data(), 6, 0, nullptr);
    EXPECT_STREQ(view.Text(6, view.ids[0]), "なし");
}

TEST_F(BreedingListsTest, FoalCellsAgeTimeAndTheOwnersTwoPasses)
{
    std::vector<uint16_t> ids = Foals(8);
    const uint16_t fast = ids[0], yearling = ids[1], consigned = ids[2], mine = ids[3], club = ids[4];
    SetFoalSpeed(fast, 80);
    SetFoalDevelopment(fast, 50);
    SetFoalAgeField(yearling, 1);
    SetFoalAgeField(fast, 0);
    SetFoalOwner(consigned, 58);
    SetFoalOwner(mine, kPlayerOwner);
    SetFoalOwner(club, kPlayerClubOwner);
    FoalListView view;
    view.Init(Setup(-1), ids.data(), 8, 0, nullptr);
    EXPECT_STREQ(view.Text(10, fast), "10.8");
    EXPECT_EQ(std::string(view.Text(1, fast)).rfind("当", 0), 0u);
    EXPECT_EQ(std::string(view.Text(1, yearling)).rfind("２", 0), 0u);
    EXPECT_STREQ(view.Text(5, consigned), "－－－－－－－－");
    // Time: the first click lists the smallest figure (the fastest) first; the second reverses.
    view.SortBy(10);
    for (int32_t i = 1; i < 8; ++i) EXPECT_LE(GetFoalTimeRating(view.ids[i - 1]), GetFoalTimeRating(view.ids[i]));
    view.SortBy(10);
    for (int32_t i = 1; i < 8; ++i) EXPECT_GE(GetFoalTimeRating(view.ids[i - 1]), GetFoalTimeRating(view.ids[i]));
    // Owner: the player's, the club's, then the others by reading; the second click reverses both.
    view.SortBy(5);
    EXPECT_EQ(view.ids[0], mine);
    EXPECT_EQ(view.ids[1], club);
    for (int32_t i = 3; i < 8; ++i)
        EXPECT_LE(std::string(GetFoalOwnerSortText(view.ids[i - 1])), std::string(GetFoalOwnerSortText(view.ids[i])));
    view.SortBy(5);
    EXPECT_EQ(view.ids[7], mine);
    EXPECT_EQ(view.ids[6], club);
    // A name column: ascending bytes first, reversed on the second click.
    view.SortBy(0);
    for (int32_t i = 1; i < 8; ++i) EXPECT_LE(std::string(ListFoalName(view.ids[i - 1])), std::string(ListFoalName(view.ids[i])));
    // Mode 1: two pages, the time on the first.
    FoalListView sale;
    sale.Init(Setup(-1), ids.data(), 8, 1, nullptr);
    EXPECT_EQ(sale.view.pageCount, 2);
    EXPECT_EQ(sale.ColumnAt(0, 3), 10);
    Rect header;
    EXPECT_EQ(sale.HeaderPicture(0, 0, header, 1), 5447);
    EXPECT_EQ(header.x, 80);
    EXPECT_EQ(header.w, 56);
}

// ---- The shared browse ------------------------------------------------------------------------------

struct StubBrowse {
    std::vector<int32_t> listResults;  // what each run of the list returns
    std::vector<int32_t> windowResults;
    std::vector<uint32_t> runFlags;     // the setup's flags at each run
    std::vector<int32_t> browseFlags;   // the flags each browse got
    std::vector<int32_t> positions;
};

int32_t StubRun(void* c, const ListSetup& setup)
{
    auto* s = static_cast<StubBrowse*>(c);
    s->runFlags.push_back(setup.flags);
    if (s->listResults.empty()) return -1;
    const int32_t r = s->listResults.front();
    s->listResults.erase(s->listResults.begin());
    // A click marks its row.
    if (r >= 0) g_ListMarks[r] = 1;
    return r;
}

int32_t StubWindow(void* c, int32_t& position, int32_t flags, int32_t*)
{
    auto* s = static_cast<StubBrowse*>(c);
    s->browseFlags.push_back(flags);
    s->positions.push_back(position);
    const int32_t r = s->windowResults.empty() ? kInfoClose : s->windowResults.front();
    if (!s->windowResults.empty()) s->windowResults.erase(s->windowResults.begin());
    if (r == kInfoNext) ++position;
    return r == kInfoNext ? kInfoChoose : r;
}

TEST_F(BreedingListsTest, TheListsBrowseDoneButtonsAndReopenings)
{
    std::vector<uint16_t> ids = {4, 5, 6, 7, 2400};
    struct Case {
        const char* what;
        uint32_t flags, maximumMarks;
        std::vector<int32_t> list, window;
        int32_t result;
        uint32_t firstRunFlags, lastRunFlags;
        int32_t browseFlags;
        std::vector<uint16_t> marks;  // of the four rows at the end
    };
    const Case cases[] = {
        {"multiple marks: the done button and choose mode", 0, 3, {1, kListDoneResult}, {kInfoClose}, 0,
         kListShowDone, kListShowDone | kListKeepMarks, 8 | kFoalChooseMode, {0, 0, 0, 0}},
        {"with 0xA01: no done button, no choose mode", kListShowCancel2, 3, {2, kListDoneResult}, {kInfoClose}, 0,
         kListShowCancel2, kListShowCancel2 | kListKeepMarks, 8, {0, 0, 0, 0}},
        {"one mark: the done button removed, the choice marks the final position", 0, 1, {2}, {kInfoNext}, 1,
         kListShowCancel2, kListShowCancel2, 8 | kFoalChooseMode, {0, 0, 0, 1}},
        {"cancelled after a window", kListShowCancel, 3, {0, -1}, {kInfoClose}, -1, kListShowCancel | kListShowDone,
         kListShowCancel | kListShowDone | kListKeepMarks, 8 | kFoalChooseMode, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        StubBrowse stub{c.list, c.window, {}, {}, {}};
        ListSetup setup;
        setup.flags = c.flags;
        setup.maximumMarks = c.maximumMarks;
        // The breeding lists' browse: the shared one, with the second cancel button as the way out.
        const int32_t r = BrowseFamilyList(
            ids.data(), 2400, 8, kFoalChooseMode, kListShowCancel2, setup,
            [&](const ListSetup& s) { return StubRun(&stub, s); },
            [&](int32_t, int32_t& position, int32_t flags, int32_t* marked) {
                return StubWindow(&stub, position, flags, marked);
            });
        EXPECT_EQ(r, c.result);
        ASSERT_FALSE(stub.runFlags.empty());
        EXPECT_EQ(stub.runFlags.front(), c.firstRunFlags);
        EXPECT_EQ(stub.runFlags.back(), c.lastRunFlags);
        ASSERT_FALSE(stub.browseFlags.empty());
        EXPECT_EQ(stub.browseFlags.front(), c.browseFlags);
        // The window opens at the clicked row, whose mark the click set and the browse took back.
        EXPECT_EQ(stub.positions.front(), c.list.front());
        EXPECT_EQ(std::vector<uint16_t>(g_ListMarks, g_ListMarks + 4), c.marks);
    }
}

// ---- The farm summary -----------------------------------------------------------------------------------

TEST_F(BreedingListsTest, TheFarmSummarysOrder)
{
    // A farm with stallions: ranked by their offspring's earnings, equal keys in id order.
    uint32_t farm = 0;
    uint16_t stallions[kStallionListEnd + 1], mares[kBroodmareListEnd + 1];
    for (; farm < 48; ++farm)
        if (ListStallionsAtFarm(0, farm, stallions) >= 2 && ListBroodmaresAtFarm(0, farm, mares) >= 2) break;
    ASSERT_LT(farm, 48u);
    const FarmSummaryHorses horses = ListFarmSummaryHorses(farm, stallions, mares);
    ASSERT_GE(horses.stallionCount, 2u);
    for (uint32_t i = 1; i < horses.stallionCount; ++i) {
        const uint32_t a = GetStallionRankingEarnings(stallions[i - 1]) + GetStallionDomesticEarnings(stallions[i - 1]);
        const uint32_t b = GetStallionRankingEarnings(stallions[i]) + GetStallionDomesticEarnings(stallions[i]);
        EXPECT_TRUE(a > b || (a == b && stallions[i - 1] < stallions[i])) << i;
    }
    for (uint32_t i = 1; i < horses.mareCount; ++i) {
        const uint32_t a = GetBroodmarePrice(mares[i - 1]), b = GetBroodmarePrice(mares[i]);
        EXPECT_TRUE(a > b || (a == b && mares[i - 1] < mares[i])) << i;
    }
}

}  // namespace
