// The stallion and broodmare windows played headless on a new game: the home browser's paging
// and the sire-rank page and back; the mating view of each stallion beside the mare with the
// switch to the full window and back on the same stallion, and a book-full stallion refused; the
// broodmare window with its ticker and a hook that runs once on a one-mare list. Frames go to
// test-output/info/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "breeding/mating_screen.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/memory_block.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "framework/draw_trace.h"
#include "framework/glyphs.h"
#include "framework/image_cache.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/pedigree_chart.h"
#include "screens/info/stallion_window.h"
#include "support/dialogue_recorder.h"
#include "support/window_step_player.h"
#include "ui/buttons.h"
#include "ui/font_table.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "year_end/player_stud.h"

namespace hl = plat::headless;

namespace {

constexpr uint16_t kStudWindowIds[] = {206, 218, 231};

// The shown stallion, broodmare or pair window, or null.
Window* ShownStudWindow()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
        if (Window* window = w->AsWindow(); window && (window->style & kStyleShown))
            for (uint16_t id : kStudWindowIds)
                if ((window->id & 0x0FFF) == id) return window;
    return nullptr;
}
uint16_t ShownStudWindowId() { return ShownStudWindow() ? uint16_t(ShownStudWindow()->id & 0x0FFF) : 0; }

// The shown window's child of the id (the first one), or null.
Panel* StudPanel(uint16_t id)
{
    Window* w = ShownStudWindow();
    for (HotSpot* c = w ? w->firstChild : nullptr; c; c = c->link2)
        if ((c->id & 0x0FFF) == id) return dynamic_cast<Panel*>(c);
    return nullptr;
}
// Whether the panel's surface shows every drawn pixel of the image at (x, y).
bool PanelShowsImage(const Panel& panel, int32_t image, int32_t x, int32_t y)
{
    int32_t w = 0, h = 0;
    if (!g_ImageCache.GetImageSize(image, &w, &h) || !panel.dib.pixels) return false;
    std::vector<uint16_t> pixels(size_t(w) * size_t(h));
    g_ImageCache.CopyImagePixels(image, pixels.data());
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c)
            if (const uint16_t p = pixels[size_t(r) * size_t(w) + size_t(c)]; p && *panel.dib.At(x + c, y + r) != p) return false;
    return true;
}
// Whether the panel leaves the part of the screen rectangle it covers clear (its pixels there
// transparent), so that what lies below shows through.
bool PanelLeavesClear(const Panel& panel, Rect screen)
{
    const Rect at = panel.ScreenRect();
    screen.Intersect(at);
    if (screen.IsEmpty() || !panel.dib.pixels) return screen.IsEmpty();
    for (int32_t y = screen.y; y < screen.y + screen.h; ++y)
        for (int32_t x = screen.x; x < screen.x + screen.w; ++x)
            if (*panel.dib.At(x - at.x, y - at.y) != 0) return false;
    return true;
}
uint16_t StudEntity(uint16_t panel)
{
    const auto* p = dynamic_cast<InfoPanel*>(StudPanel(panel));
    return p ? p->entity : 0xFFFF;
}

// Whether the button of the id on the shown window's panel is enabled (false when absent).
bool StudButtonEnabled(uint16_t panel, uint16_t button)
{
    const Panel* p = StudPanel(panel);
    for (HotSpot* c = p ? p->firstChild : nullptr; c; c = c->link2)
        if ((c->id & 0x0FFF) == button)
            if (const Control* b = dynamic_cast<const Control*>(c)) return (b->flags & kControlEnabled) != 0;
    return false;
}

struct StudStep {
    std::string frame;
    std::function<void()> check;
    hl::Script input;
};

hl::Script StudClick(int x, int y, int button = 1)
{
    hl::Script s;
    s.MoveTo(x, y).Wait(40).Press(x, y, button).Wait(80).Release(x, y, button);
    return s;
}

// Plays the steps on the windows once one stands idle with its own loop running; the responder
// answers the talks.
class StudWindowPlayer {
public:
    explicit StudWindowPlayer(std::vector<StudStep> steps) : steps_(std::move(steps))
    {
        dir_ = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/info";
        std::filesystem::create_directories(dir_);
        responder_.servesRaceHorseWindow = false;
        responder_.answers.assign(8, 1);
        responder_.onPump = [this] { Look(); };
    }
    size_t Done() const { return next_; }
    DialogueRecorder& Responder() { return responder_; }

private:
    void Look()
    {
        const uint32_t now = hl::Now();
        const uint16_t id = ShownStudWindowId();
        const bool idle = id && InnermostModalWindowId() == id && !g_MessageWindow.IsShown() && hl::ScriptDone() &&
                          !Panel::IsAnyChildSliding(*ShownStudWindow());
        if (!idle) {
            idleSince_ = 0;
            return;
        }
        if (idleSince_ == 0) idleSince_ = now;
        if (now - idleSince_ < 1000 || next_ >= steps_.size()) return;
        idleSince_ = 0;
        StudStep& step = steps_[next_++];
        if (step.check) step.check();
        if (!step.frame.empty()) hl::WriteFrontBufferPng(dir_ + "/" + step.frame + ".png");
        hl::Play(step.input);
    }

    std::vector<StudStep> steps_;
    size_t next_ = 0;
    uint32_t idleSince_ = 0;
    std::string dir_;
    DialogueRecorder responder_;
};

// Whether the switch button whose top left is at the page point shows its on look (amber) rather
// than its off look (blue), read low in its face where no label is.
bool SwitchLooksOn(const Point& topLeft)
{
    const plat::PixelView front = hl::FrontBuffer();
    const uint16_t p = front.top[(topLeft.y + 46) * front.stride + topLeft.x + 8];
    return ((p >> 10) & 31) > (p & 31);
}

constexpr int kArrowY = 4 + 225 + 32;
const Point kPictureNext{360 + 384 + 21, kArrowY};
Point SwitchButton(int32_t y) { return Point{696 + 23 + 32, 287 + y + 28}; }
const Point kIcon165{562 + 32, 528 + 36};

class StudWindowPlay : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        g_PedigreeFactorsHidden = 1;
        for (uint32_t s = 0; s < kStallionCount && stallions.size() < 3; ++s)
            if (!IsStallionSlotFree(s) && IsStallionDomestic(s) && !IsStallionRetiredFromStud(s))
                stallions.push_back(uint16_t(s));
        ASSERT_EQ(stallions.size(), 3u);
        // A mare of the player's farm, open.
        for (uint32_t m = 0; m < kBroodmareCount && mare == kNoMare; ++m)
            if (!IsBroodmareSlotFree(m) && IsBroodmareOnDomesticFarm(m) && GetBroodmareAge(m) <= 12) mare = uint16_t(m);
        ASSERT_LT(mare, kNoMare);
        SetBroodmareFarm(mare, kPlayerFarm);
        SetBroodmarePregnancy(mare, 0);
    }
    std::vector<uint16_t> stallions;
    uint16_t mare = kNoMare;
};

}  // namespace

TEST_F(StudWindowPlay, TheHomeBrowserPagesAndShowsTheRankPageAndBack)
{
    // Ranks for the graph: five years at stud, last year 3rd.
    SetStallionStudYears(stallions[1], 5);
    for (uint32_t k = 0; k < 5; ++k) SetStallionRankHistory(stallions[1], k, 2 + 12 * k);
    SetCurrentPeriod(4);
    const uint16_t ids[4] = {stallions[0], stallions[1], stallions[2], kNoStallion};
    char lines[6][kTickerLineSize];
    StudWindowPlayer player({
        {"stallion-window", [&] {
             EXPECT_EQ(ShownStudWindowId(), 206);
             EXPECT_EQ(StudEntity(208), stallions[0]);
             EXPECT_NE(StudPanel(215), nullptr) << "the page switch of the stallion view";
             EXPECT_NE(StudPanel(183), nullptr);
             // Its record reads "%2d戦%2d勝" in the record glyphs: the 戦 after two digit cells.
             const Panel* record = StudPanel(212);
             ASSERT_NE(record, nullptr);
             EXPECT_TRUE(PanelShowsImage(*record, 5757, 84 + 32, 90));
             auto* ticker = dynamic_cast<TickerPanel*>(StudPanel(188));
             ASSERT_NE(ticker, nullptr);
             EXPECT_EQ(ticker->lineCount, MakeStallionTickerLines(stallions[0], lines));
             // The sell button only for a stallion of the player's farm, whatever the flags.
             EXPECT_EQ(StudButtonEnabled(207, 264), IsPlayerFarm(GetStallionFarm(stallions[0])));
             EXPECT_TRUE(StudButtonEnabled(207, 258));
         }, StudClick(kPictureNext.x, kPictureNext.y)},
        {"stallion-next", [&] { EXPECT_EQ(StudEntity(208), stallions[1]); },
         StudClick(SwitchButton(142).x, SwitchButton(142).y)},
        {"stallion-rank-page", [&] {
             // The page switch shows the graph's button on and the pedigree's off.
             EXPECT_TRUE(SwitchLooksOn(Point(696 + 23, 287 + 142)));
             EXPECT_FALSE(SwitchLooksOn(Point(696 + 23, 287 + 86)));
             ASSERT_NE(StudPanel(216), nullptr);
             EXPECT_EQ(StudPanel(212), nullptr) << "the record gives way to the graph";
             // The graph leaves the picture panel's stud-fee plate (at (48, 220) in it) to be read.
             ASSERT_NE(StudPanel(207), nullptr);
             const Rect picture = StudPanel(207)->ScreenRect();
             EXPECT_TRUE(PanelLeavesClear(*StudPanel(216), Rect(picture.x + 48, picture.y + 220, 212, 44)));
             EXPECT_EQ(StudPanel(183), nullptr);
             EXPECT_EQ(StallionBadgeRank(stallions[1]), 3);
         }, hl::Script().Key(plat::vk::Left)},
        {"stallion-rank-page-previous", [&] {
             EXPECT_EQ(StudEntity(208), stallions[0]);
             EXPECT_NE(StudPanel(216), nullptr) << "the page is kept";
         }, StudClick(SwitchButton(86).x, SwitchButton(86).y)},
        {"stallion-pedigree-again", [&] {
             EXPECT_TRUE(SwitchLooksOn(Point(696 + 23, 287 + 86)));
             EXPECT_FALSE(SwitchLooksOn(Point(696 + 23, 287 + 142)));
             EXPECT_NE(StudPanel(183), nullptr);
             EXPECT_NE(StudPanel(212), nullptr);
             EXPECT_EQ(StudPanel(216), nullptr);
         }, StudClick(400, 300, 2)},
    });
    int32_t position = 0;
    EXPECT_EQ(BrowseStallionWindows(3, position, ids, 0x1F, 0, 0), kInfoClose);
    EXPECT_EQ(player.Done(), 5u);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(ShownStudWindow(), nullptr);
}

TEST_F(StudWindowPlay, TheMatingViewSwitchesOnTheSameStallionAndRefusesAFullBook)
{
    SetMatingScreenMare(mare);
    SetStallionBookFull(stallions[1], 1);
    const uint16_t ids[3] = {stallions[0], stallions[1], kNoStallion};
    size_t said = 0;
    StudWindowPlayer* playing = nullptr;
    StudWindowPlayer player({
        {"pair-view", [&] {
             EXPECT_EQ(ShownStudWindowId(), 231);
             EXPECT_EQ(StudEntity(232), stallions[0]);
             EXPECT_NE(StudPanel(183), nullptr) << "the would-be foal's pedigree";
             EXPECT_NE(StudPanel(214), nullptr);
         }, StudClick(SwitchButton(86).x, SwitchButton(86).y)},
        {"pair-switched-to-stallion", [&] {
             EXPECT_EQ(ShownStudWindowId(), 206);
             EXPECT_EQ(StudEntity(208), stallions[0]);
             EXPECT_NE(StudPanel(214), nullptr);
             EXPECT_EQ(StudPanel(215), nullptr) << "no page switch beside a mare";
         }, StudClick(SwitchButton(142).x, SwitchButton(142).y)},
        {"pair-again", [&] {
             EXPECT_EQ(ShownStudWindowId(), 231);
             EXPECT_EQ(StudEntity(232), stallions[0]);
         }, StudClick(736 + 21, 255 + 32)},
        {"pair-book-full", [&] {
             EXPECT_EQ(StudEntity(232), stallions[1]);
             said = playing->Responder().Messages().size();
         }, StudClick(kIcon165.x, kIcon165.y)},
        {"", [&] {
             const std::vector<uint32_t> m = playing->Responder().Messages();
             ASSERT_GT(m.size(), said);
             EXPECT_EQ(m[said], uint32_t(msg::kMatingBookFull));
             EXPECT_EQ(ShownStudWindowId(), 231) << "refused: the browse goes on";
         }, StudClick(400, 300, 2)},
    });
    playing = &player;
    int32_t position = 0;
    EXPECT_EQ(BrowseStallionWindows(2, position, ids, 0x6F, 1, 0, mare, 1), kInfoClose);
    EXPECT_EQ(player.Done(), 5u);
    EXPECT_EQ(position, 1);
    // Each pair shown had the manager's word: the opinion, or the full book's refusal.
    const std::vector<uint32_t> m = player.Responder().Messages();
    EXPECT_NE(std::find(m.begin(), m.end(), uint32_t(msg::kMatingOpinionHead)), m.end());
    SetMatingScreenMare(kNoMare);
}

// The record panels name the farm the horse stands at wherever that is: a farm of the short table
// (where most of the world's breeding farms are) as well as a detailed one; but not the holding
// farm where the year change's offers wait for a buyer.
TEST_F(StudWindowPlay, TheRecordPanelsNameTheFarmTheHorseStandsAt)
{
    uint32_t shortFarm = kFarmNone;
    for (uint32_t f = kOfferFarm + 1; f < 96 && shortFarm == kFarmNone; ++f)
        if (!IsFarmSlotFree(f) && GetFarmSuffixKind(f) <= 2) shortFarm = f;
    ASSERT_NE(shortFarm, kFarmNone);
    const struct {
        uint32_t farm;
        bool named;
    } cases[] = {{3, true}, {shortFarm, true}, {kOfferFarm, false}};
    for (const auto& c : cases) {
        SetBroodmareFarm(mare, c.farm);
        SetStallionFarm(stallions[0], c.farm);
        for (const bool stallion : {false, true}) {
            SCOPED_TRACE(testing::Message() << "farm " << c.farm << (stallion ? ", the stallion" : ", the mare"));
            SetDrawTrace(true);
            DrawTrace().clear();
            StudWindowPlayer player({{"", {}, StudClick(400, 300, 2)}});
            if (stallion) ShowStallionWindow(stallions[0], 0x107, 1, 0);
            else ShowMareWindow(mare, 0x107, 1, 0);
            const uint16_t record = stallion ? 212 : 223;
            std::vector<std::string> farms;
            for (const DrawTraceEntry& t : DrawTrace())
                if (t.kind == DrawTraceKind::Text && t.windowId == record && t.y == 36 && t.x < 100) farms.push_back(t.text);
            SetDrawTrace(false);
            EXPECT_EQ(player.Done(), 1u);
            EXPECT_EQ(!farms.empty(), c.named);
            for (const std::string& name : farms) EXPECT_EQ(name, GetFarmNameWithSuffix(c.farm));
        }
    }
}

namespace {
int g_StudHookRuns = 0;
int32_t CountStudHook(uint32_t)
{
    ++g_StudHookRuns;
    return kInfoRunModal;
}
}  // namespace

TEST_F(StudWindowPlay, TheBroodmareWindowRunsItsHookOnceOnOneMare)
{
    g_StudHookRuns = 0;
    char lines[kTickerLines][kTickerLineSize];
    StudWindowPlayer player({
        {"broodmare-window", [&] {
             EXPECT_EQ(ShownStudWindowId(), 218);
             EXPECT_EQ(StudEntity(220), mare);
             auto* ticker = dynamic_cast<TickerPanel*>(StudPanel(188));
             ASSERT_NE(ticker, nullptr);
             EXPECT_EQ(ticker->lineCount, MakeMareTickerLines(mare, lines));
             // Her record reads "%2d戦%2d勝" in the record glyphs: the 戦 after two digit cells.
             const Panel* record = StudPanel(223);
             ASSERT_NE(record, nullptr);
             EXPECT_TRUE(PanelShowsImage(*record, 5757, 84 + 32, 90));
             // Her own farm's mare: the sell button only; a one-mare list does not page.
             EXPECT_TRUE(StudButtonEnabled(219, 270));
             EXPECT_FALSE(StudButtonEnabled(219, 271));
             EXPECT_FALSE(StudButtonEnabled(219, 258));
         }, hl::Script().Key(plat::vk::Right)},
        {"", [&] { EXPECT_EQ(g_StudHookRuns, 1); }, StudClick(400, 300, 2)},
    });
    EXPECT_EQ(ShowMareWindow(mare, 0x13F, 1, 0, CountStudHook), kInfoClose);
    EXPECT_EQ(player.Done(), 2u);
    EXPECT_EQ(g_StudHookRuns, 1);
}

// The sale's mare window: the reason icon (left of the manager's icon) hands the mare to the hook
// again, so the adviser's reason can be heard as often as the player asks; the window stays open.
// It wears its own picture, not the advice picture of the manager's icon beside it.
TEST_F(StudWindowPlay, TheReasonIconRunsTheHookAgainOnOneMare)
{
    g_StudHookRuns = 0;
    const Point reasonIcon{562 + 32, 528 + 36};
    StudWindowPlayer player({
        {"broodmare-window-reason-icon", [&] {
             EXPECT_EQ(g_StudHookRuns, 1);
             const Panel* reason = StudPanel(180);
             const Panel* advice = StudPanel(162);
             ASSERT_NE(reason, nullptr);
             ASSERT_NE(advice, nullptr);
             EXPECT_TRUE(PanelShowsImage(*advice, 3396, 0, 0) || PanelShowsImage(*advice, 3397, 0, 0));
             EXPECT_TRUE(PanelShowsImage(*reason, 3448, 0, 0) || PanelShowsImage(*reason, 3449, 0, 0));
             EXPECT_FALSE(PanelShowsImage(*reason, 3396, 0, 0) || PanelShowsImage(*reason, 3397, 0, 0));
         }, StudClick(reasonIcon.x, reasonIcon.y)},
        {"", [&] {
             EXPECT_EQ(g_StudHookRuns, 2);
             EXPECT_EQ(StudEntity(220), mare);
         }, StudClick(reasonIcon.x, reasonIcon.y)},
        {"", [&] { EXPECT_EQ(g_StudHookRuns, 3); }, StudClick(400, 300, 2)},
    });
    EXPECT_EQ(ShowMareWindow(mare, 0x10F | kMareHookCommand, 1, 0, CountStudHook), kInfoClose);
    EXPECT_EQ(player.Done(), 3u);
    EXPECT_EQ(g_StudHookRuns, 3);
    // Without the flag the icon is not there: the same click changes nothing.
    g_StudHookRuns = 0;
    StudWindowPlayer plain({
        {"", [&] { EXPECT_EQ(g_StudHookRuns, 1); }, StudClick(reasonIcon.x, reasonIcon.y)},
        {"", [&] { EXPECT_EQ(g_StudHookRuns, 1); }, StudClick(400, 300, 2)},
    });
    EXPECT_EQ(ShowMareWindow(mare, 0x10F, 1, 0, CountStudHook), kInfoClose);
    EXPECT_EQ(g_StudHookRuns, 1);
}

// Ten stallions and ten mares paged through: the windows give back the work memory and the
// blocks they took.
TEST_F(StudWindowPlay, TenWindowsOfEachKindGiveBackWhatTheyTook)
{
    std::vector<uint16_t> studs, mares;
    for (uint32_t s = 0; s < kStallionCount && studs.size() < 10; ++s)
        if (!IsStallionSlotFree(s)) studs.push_back(uint16_t(s));
    for (uint32_t m = 0; m < kBroodmareCount && mares.size() < 10; ++m)
        if (!IsBroodmareSlotFree(m)) mares.push_back(uint16_t(m));
    ASSERT_EQ(studs.size(), 10u);
    ASSERT_EQ(mares.size(), 10u);
    const auto pageTen = [] {
        std::vector<StudStep> steps(9, StudStep{"", {}, hl::Script().Key(plat::vk::Right)});
        steps.push_back({"", {}, StudClick(400, 300, 2)});
        return steps;
    };
    const MemoryPool::Use use = g_WorkPool.GetUse();
    const uint32_t blocks = MemoryBlock::BlockCount();
    {
        StudWindowPlayer player(pageTen());
        int32_t position = 0;
        EXPECT_EQ(BrowseStallionWindows(10, position, studs.data(), 0x1F, 0, 0), kInfoClose);
        EXPECT_EQ(position, 9);
    }
    EXPECT_EQ(g_WorkPool.GetUse(), use);
    EXPECT_EQ(MemoryBlock::BlockCount(), blocks);
    {
        StudWindowPlayer player(pageTen());
        int32_t position = 0;
        EXPECT_EQ(BrowseMareWindows(10, position, mares.data(), 0x13F, 0, 0), kInfoClose);
        EXPECT_EQ(position, 9);
    }
    EXPECT_EQ(g_WorkPool.GetUse(), use);
    EXPECT_EQ(MemoryBlock::BlockCount(), blocks);
}

// A foreign sire's reading over its name, in the stallion's window and beside a mare: it stands
// whole beside the region badge (which is kept on top of the name panel and covers its left end)
// and on its tag, not across the window's top edge. The longest reading of a sire abroad is
// printed in half-width letters to fit; the badge carries a rank.
TEST_F(StudWindowPlay, AForeignSiresReadingStandsWholeOnItsTagBesideTheBadge)
{
    uint16_t sire = kNoStallion;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && !IsStallionDomestic(s) &&
            (sire == kNoStallion || std::strlen(GetStallionNameInForm(s, 0)) > std::strlen(GetStallionNameInForm(sire, 0))))
            sire = uint16_t(s);
    ASSERT_NE(sire, kNoStallion);
    ASSERT_GT(std::strlen(GetStallionNameInForm(sire, 0)), 18u);
    SetStallionStudYears(sire, 5);
    for (uint32_t k = 0; k < 5; ++k) SetStallionRankHistory(sire, k, 102);
    SetCurrentPeriod(4);

    // Where the reading was printed on the name panel (its trace), as a screen rectangle with its
    // outline, in the 12-pixel font.
    const auto readingRect = [&](uint16_t namePanel) {
        const Panel* panel = StudPanel(namePanel);
        Rect at;
        if (!panel) return at;
        for (const DrawTraceEntry& t : DrawTrace())
            if (t.kind == DrawTraceKind::Text && t.windowId == namePanel && t.text == GetStallionNameInForm(sire, 0)) {
                int32_t columns = 0, lines = 0;
                MeasureTextBlock(t.text.c_str(), &columns, &lines);
                SelectFont(2);
                at = Rect(panel->ScreenRect().x + t.x - 1, panel->ScreenRect().y + t.y - 1,
                          columns * GetGlyphWidth() / 2 + 2, GetGlyphHeight() + 2);
                RestoreDefaultFont();
            }
        return at;
    };
    const auto check = [&](uint16_t namePanel) {
        const Rect reading = readingRect(namePanel);
        ASSERT_FALSE(reading.IsEmpty()) << "the reading is printed";
        const Panel* badge = StudPanel(209);
        const Panel* name = StudPanel(namePanel);
        ASSERT_NE(badge, nullptr);
        EXPECT_GT(StallionBadgeRank(sire), 0);
        EXPECT_TRUE(PanelLeavesClear(*badge, reading)) << "the badge covers the reading's start";
        // On its tag: the name panel has a drawn pixel everywhere under the reading.
        const Rect at = name->ScreenRect();
        int32_t open = 0;
        for (int32_t y = reading.y; y < reading.y + reading.h; ++y)
            for (int32_t x = reading.x; x < reading.x + reading.w; ++x)
                if (*name->dib.At(x - at.x, y - at.y) == 0) ++open;
        EXPECT_EQ(open, 0) << "pixels of the reading over the window's edge, not on its tag";
    };
    SetDrawTrace(true);
    DrawTrace().clear();
    {
        StudWindowPlayer player({{"foreign-sire-reading", [&] { check(208); }, StudClick(400, 300, 2)}});
        ShowStallionWindow(sire, 0x07, 1, 0);
        EXPECT_EQ(player.Done(), 1u);
    }
    DrawTrace().clear();
    {
        SetMatingScreenMare(mare);
        StudWindowPlayer player({{"foreign-sire-reading-beside-mare", [&] { check(232); }, StudClick(400, 300, 2)}});
        const uint16_t ids[2] = {sire, kNoStallion};
        int32_t position = 0;
        BrowseStallionWindows(1, position, ids, 0x6F, 1, 0, mare, 1);
        EXPECT_EQ(player.Done(), 1u);
        SetMatingScreenMare(kNoMare);
    }
    SetDrawTrace(false);
}
