// The race-horse window played headless on a new game whose player owns horses: paging,
// the pages and their switches, the factor marks, the command menu and the memo card on the
// player's horses; another owner's horse with its two-button switch; the overlay over another
// screen; a caller's question asked over the window. Frames go to test-output/info/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "database/managed_horses.h"
#include "database/broodmares.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/game_state.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/info/pedigree_chart.h"
#include "screens/info/race_horse_window.h"
#include "screens/info/race_schedule_panel.h"
#include "support/dialogue_recorder.h"
#include "support/screen_balance.h"
#include "support/window_step_player.h"
#include "ui/info_panel_controls.h"
#include "ui/message_window.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/scroll_bar.h"
#include "ui/panel.h"

namespace hl = plat::headless;

namespace {

constexpr uint16_t kHorseWindowIdInPlay = 194;

// The shown window of the id (the race-horse window unless told), or null.
Window* ShownHorseWindow(uint16_t id = kHorseWindowIdInPlay)
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
        if (Window* window = w->AsWindow(); window && (window->id & 0x0FFF) == id && (window->style & kStyleShown))
            return window;
    return nullptr;
}

// The window's child panel of the id, or null.
Panel* HorseWindowPanel(uint16_t id)
{
    Window* w = ShownHorseWindow();
    for (HotSpot* c = w ? w->firstChild : nullptr; c; c = c->link2)
        if ((c->id & 0x0FFF) == id) return dynamic_cast<Panel*>(c);
    return nullptr;
}

// One step played on the window once it stands idle with its own loop running: the check of
// what the previous step left, a frame, then the input.
struct HorseWindowStep {
    std::string frame;
    std::function<void()> check;
    hl::Script input;
};

hl::Script HorseWindowClick(int x, int y, int button = 1)
{
    hl::Script s;
    s.MoveTo(x, y).Wait(40).Press(x, y, button).Wait(80).Release(x, y, button);
    return s;
}
hl::Script HorseWindowKey(int key)
{
    hl::Script s;
    s.Key(key);
    return s;
}

// Plays the steps in turn on the window, with the responder answering what the commands ask.
class HorseWindowPlayer {
public:
    explicit HorseWindowPlayer(std::vector<HorseWindowStep> steps) : steps_(std::move(steps))
    {
        dir_ = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/info";
        std::filesystem::create_directories(dir_);
        responder_.servesRaceHorseWindow = false;
        responder_.answers.assign(8, 1);
        responder_.rightClickWindows = {230};
        responder_.onPump = [this] { Look(); };
    }
    size_t Done() const { return next_; }
    DialogueRecorder& Responder() { return responder_; }

private:
    void Look()
    {
        const uint32_t now = hl::Now();
        const bool idle = ShownHorseWindow() && InnermostModalWindowId() == kHorseWindowIdInPlay && !g_MessageWindow.IsShown() &&
                          hl::ScriptDone() && !Panel::IsAnyChildSliding(*ShownHorseWindow());
        if (!idle) {
            idleSince_ = 0;
            return;
        }
        if (idleSince_ == 0) idleSince_ = now;
        // Long enough for a pressed button's animation, which pumps before it reports.
        if (now - idleSince_ < 1000 || next_ >= steps_.size()) return;
        idleSince_ = 0;
        HorseWindowStep& step = steps_[next_++];
        if (step.check) step.check();
        if (!step.frame.empty()) hl::WriteFrontBufferPng(dir_ + "/" + step.frame + ".png");
        hl::Play(step.input);
    }

    std::vector<HorseWindowStep> steps_;
    size_t next_ = 0;
    uint32_t idleSince_ = 0;
    std::string dir_;
    DialogueRecorder responder_;
};

// The page switch's buttons: its button count and which is lit (-1 none).
std::pair<int32_t, int32_t> HorseWindowSwitch()
{
    auto* pages = dynamic_cast<PageSelectPanel*>(HorseWindowPanel(205));
    if (!pages) return {0, -1};
    int32_t lit = -1;
    for (int32_t i = 0; i < pages->buttonCount; ++i)
        if (pages->buttons[i]->IsOn()) lit = i;
    return {pages->buttonCount, lit};
}

// Screen points of the controls.
constexpr int kHorseWindowArrowY = 4 + 225 + 32;
const Point kHorseWindowPrevious{360 + 342 + 21, kHorseWindowArrowY}, kHorseWindowNext{360 + 384 + 21, kHorseWindowArrowY};
Point HorseWindowSwitchButton(int32_t y) { return Point{696 + 23 + 32, 287 + y + 28}; }
const Point kHorseWindowFactorArea{8 + 624 + 27, 256 + 142 + 8};

class RaceHorseWindowPlay : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        own = TakeOverPlayerHorses(3);
        ASSERT_EQ(own.size(), 3u);
        for (uint32_t h = 0; h < 10000 && other.size() < 2; ++h)
            if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && !IsPlayerHorse(h) && GetRaceHorseStartCount(h) > 0)
                other.push_back(uint16_t(h));
        ASSERT_EQ(other.size(), 2u);
        g_PedigreeFactorsHidden = 1;
        g_PedigreeNameMode = 0;
    }
    std::vector<uint16_t> own, other;
};

}  // namespace

TEST_F(RaceHorseWindowPlay, ThePlayersHorsePagesAndCommands)
{
    const uint16_t ids[4] = {own[0], own[1], own[2], 10000};
    std::vector<uint16_t> shownIds;
    HorseWindowPlayer* playing = nullptr;
    auto shown = [&] {
        auto* name = HorseWindowPanel(196);
        ASSERT_NE(name, nullptr);
        shownIds.push_back(static_cast<InfoPanel*>(name)->entity);
    };
    HorseWindowPlayer player({
        {"own-record-page", [&] {
             shown();
             EXPECT_EQ(HorseWindowSwitch(), (std::pair<int32_t, int32_t>{3, 1}));
             EXPECT_NE(HorseWindowPanel(197), nullptr);
         }, HorseWindowClick(kHorseWindowNext.x, kHorseWindowNext.y)},
        {"own-next", shown, HorseWindowKey(plat::vk::Left)},
        {"own-next-previous", shown, HorseWindowKey(plat::vk::Left)},
        {"own-wrapped-to-last", [&] {
             shown();
         }, HorseWindowClick(HorseWindowSwitchButton(30).x, HorseWindowSwitchButton(30).y)},
        {"own-pedigree-page", [&] {
             EXPECT_EQ(HorseWindowSwitch(), (std::pair<int32_t, int32_t>{3, 0}));
             EXPECT_NE(HorseWindowPanel(183), nullptr);
             EXPECT_NE(HorseWindowPanel(188), nullptr);
         }, HorseWindowClick(kHorseWindowFactorArea.x, kHorseWindowFactorArea.y)},
        {"own-pedigree-factor-marks", [&] {
             EXPECT_EQ(g_PedigreeFactorsHidden, 0);
             Panel* strip = HorseWindowPanel(186);
             ASSERT_NE(strip, nullptr);
             EXPECT_EQ(HorseWindowPanel(188), nullptr);
             // The strip stands in its place and shows its legend, not a blank surface.
             EXPECT_EQ(strip->position.y, 544);
             int32_t inked = 0;
             for (int32_t y = 0; y < strip->h; ++y)
                 for (int32_t x = 0; x < strip->w; ++x)
                     if (const uint16_t* p = strip->dib.At(x, y); p && *p) ++inked;
             EXPECT_GT(inked, strip->w * strip->h / 2);
         }, HorseWindowClick(HorseWindowSwitchButton(30).x, HorseWindowSwitchButton(30).y)},
        {"", [&] {
             // The lit button takes no press: still page 0.
             EXPECT_EQ(HorseWindowSwitch(), (std::pair<int32_t, int32_t>{3, 0}));
         }, HorseWindowClick(HorseWindowSwitchButton(86).x, HorseWindowSwitchButton(86).y)},
        {"own-condition-page", [&] {
             EXPECT_EQ(HorseWindowSwitch(), (std::pair<int32_t, int32_t>{3, 2}));
             EXPECT_NE(HorseWindowPanel(203), nullptr);
             EXPECT_EQ(HorseWindowPanel(183), nullptr);
             EXPECT_EQ(HorseWindowPanel(186), nullptr);
             EXPECT_NE(HorseWindowPanel(188), nullptr);
         }, HorseWindowClick(486 + 32, 528 + 36)},
        {"own-menu-closed", [&] {
             // The memo icon opened the horse's card (closed by the right button).
             EXPECT_EQ(playing->Responder().memoCards, (std::vector<uint32_t>{own[2]}));
         },
         HorseWindowClick(562 + 32, 528 + 36)},
        {"own-menu-open", [&] {
             Panel* menu = HorseWindowPanel(202);
             ASSERT_NE(menu, nullptr);
             EXPECT_EQ(menu->state, kPanelHiddenA);
         }, HorseWindowClick(400, 300, 2)},
        {"own-menu-closed-by-right-button", [&] {
             EXPECT_EQ(HorseWindowPanel(202)->state, kPanelShown);  // the right button only closed the menu
         }, HorseWindowClick(562 + 32, 528 + 36)},
        {"own-menu-open-again", {}, HorseWindowClick(496 + 125 + 28, 392 + 149 + 28)},
    });
    playing = &player;
    int32_t position = 0;
    const int32_t result = BrowseRaceHorseWindows(3, position, ids, kHorseOwnFlags, 0, 0);
    EXPECT_EQ(player.Done(), 12u);
    EXPECT_EQ(shownIds, (std::vector<uint16_t>{own[0], own[1], own[0], own[2]}));
    // The retirement left the browse with 5 on the last horse.
    EXPECT_EQ(result, kHorseRetired);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(ShownHorseWindow(), nullptr);
    g_PedigreeFactorsHidden = 1;
}

TEST_F(RaceHorseWindowPlay, AnotherOwnersHorseHasTheTwoButtonSwitchAndNoMenu)
{
    const uint16_t ids[3] = {own[0], other[0], 10000};
    HorseWindowPlayer* playing = nullptr;
    HorseWindowPlayer player({
        {"", {}, HorseWindowClick(HorseWindowSwitchButton(86).x, HorseWindowSwitchButton(86).y)},
        {"", [&] { EXPECT_EQ(HorseWindowSwitch(), (std::pair<int32_t, int32_t>{3, 2})); },
         HorseWindowClick(kHorseWindowNext.x, kHorseWindowNext.y)},
        {"other-from-condition-page", [&] {
             // Page 2 became page 1 with the two-button switch.
             EXPECT_EQ(HorseWindowSwitch(), (std::pair<int32_t, int32_t>{2, 1}));
             EXPECT_EQ(HorseWindowPanel(203), nullptr);
             EXPECT_NE(HorseWindowPanel(197), nullptr);
             EXPECT_NE(HorseWindowPanel(201), nullptr);
         }, HorseWindowClick(562 + 32, 528 + 36)},
        {"", [&] {
             // The menu's place is inert for another owner's horse.
             Panel* menu = HorseWindowPanel(202);
             ASSERT_NE(menu, nullptr);
             EXPECT_NE(menu->state, kPanelHiddenA);
         }, HorseWindowClick(HorseWindowSwitchButton(86).x, HorseWindowSwitchButton(86).y)},
        {"other-pedigree-page", [&] { EXPECT_EQ(HorseWindowSwitch(), (std::pair<int32_t, int32_t>{2, 0})); },
         HorseWindowClick(486 + 32, 528 + 36)},
        {"", [&] {
             // The memo icon is disabled for another owner's horse: its place takes no click.
             EXPECT_TRUE(playing->Responder().memoCards.empty());
         }, HorseWindowClick(400, 300, 2)},
    });
    playing = &player;
    int32_t position = 0;
    EXPECT_EQ(BrowseRaceHorseWindows(2, position, ids, kHorseOwnFlags, 0, 0), kInfoClose);
    EXPECT_EQ(player.Done(), 6u);
    EXPECT_EQ(position, 1);
}

// A double click on 指 (presses and releases together, as xdotool's click --repeat 2 --delay
// 200, 330 or 420 makes them) opens the command menu at its first press; the second lands on
// 主戦, which the menu brought up under the pointer, and chooses nothing. A click there after the
// double-click time starts the main jockey's talk at the first click.
TEST_F(RaceHorseWindowPlay, ADoubleClickOnTheCommandIconChoosesNothingInItsMenu)
{
    const uint16_t ids[2] = {own[0], 10000};
    const Point icon(562 + 32, 528 + 36);
    for (const uint32_t gap : {200u, 330u, 420u}) {
        SCOPED_TRACE(gap);
        size_t before = 0;
        HorseWindowPlayer* playing = nullptr;
        hl::Script doubleClick;
        doubleClick.MoveTo(icon.x, icon.y).Wait(600).Press(icon.x, icon.y).Release(icon.x, icon.y);
        doubleClick.Wait(gap).Press(icon.x, icon.y).Release(icon.x, icon.y);
        hl::Script click;
        click.Press(icon.x, icon.y).Release(icon.x, icon.y);
        HorseWindowPlayer player({
            {"", [&] { before = playing->Responder().Messages().size(); }, doubleClick},
            {gap == 200 ? "own-menu-after-a-double-click" : "", [&] {
                 Panel* menu = HorseWindowPanel(202);
                 ASSERT_NE(menu, nullptr);
                 EXPECT_EQ(menu->state, kPanelHiddenA) << "the menu closed";
                 EXPECT_EQ(playing->Responder().Messages().size(), before) << "a command was chosen";
             }, click},
            // A quiet step: the talk's clicks play out before the window is closed.
            {"", {}, hl::Script{}},
            {"", [&] { EXPECT_GT(playing->Responder().Messages().size(), before) << "the click was lost"; },
             HorseWindowClick(400, 300, 2)},
        });
        playing = &player;
        int32_t position = 0;
        BrowseRaceHorseWindows(1, position, ids, kHorseOwnFlags, 0, 0);
        EXPECT_EQ(player.Done(), 4u);
    }
}

// The trainer-opinion icon, lit on the player's own horses, has the horse's trainer talk about
// it over the window, which stays.
TEST_F(RaceHorseWindowPlay, TheOpinionIconHasTheTrainerTalk)
{
    const uint16_t ids[2] = {own[0], 10000};
    size_t before = 0;
    HorseWindowPlayer* playing = nullptr;
    HorseWindowPlayer player({
        {"", [&] { before = playing->Responder().Messages().size(); }, HorseWindowClick(kCloseIconX - kIconStep + 32, 528 + 36)},
        // A quiet step: the talk's clicks play out before the window is closed.
        {"", {}, hl::Script{}},
        {"own-after-opinion", [&] {
             EXPECT_GT(playing->Responder().Messages().size(), before);
             EXPECT_NE(ShownHorseWindow(), nullptr);
         }, HorseWindowClick(400, 300, 2)},
    });
    playing = &player;
    int32_t position = 0;
    EXPECT_EQ(BrowseRaceHorseWindows(1, position, ids, kHorseOwnFlags, 0, 0), kInfoClose);
    EXPECT_EQ(player.Done(), 3u);
}

// A click on the name of an ancestor who raced, on the pedigree page, opens its summary card
// over the window, in its own place and style. While it is open it takes every press: a click
// on the window's close icon beside it does nothing (it would end the card's loop with the
// window's command). The right button closes it and the window stays. Its frame is kept.
TEST_F(RaceHorseWindowPlay, AnAncestorsNameOpensItsSummaryCard)
{
    constexpr uint16_t kSummaryId = 230;
    const uint16_t horse = other[0];
    uint16_t ancestors[30];
    std::fill(std::begin(ancestors), std::end(ancestors), uint16_t(kNoPedigree));
    PedigreeAncestors(GetStallionPedigree(GetRaceHorseSire(horse)), GetBroodmarePedigree(GetRaceHorseDam(horse)), ancestors, 1);
    // The first that won a big race when one did (its card lists the races), else the first that raced.
    Point name{-1, -1};
    bool bigWinner = false;
    for (int32_t i = 0; i < 30 && !bigWinner; ++i) {
        const Point at = PedigreeEntryPlace(i, 1);
        if (PedigreeNameRect(at.x, at.y, ancestors[i]).w == 0) continue;
        bigWinner = GetCareerBigWin(GetPedigreeCareer(ancestors[i]), 0) < 2385;
        if (name.x < 0 || bigWinner) name = Point{8 + at.x + 4, 256 + at.y + 9};
    }
    ASSERT_GE(name.x, 0) << "an ancestor of the horse raced";
    const uint16_t ids[2] = {horse, 10000};
    HorseWindowPlayer player({
        {"", {}, HorseWindowClick(HorseWindowSwitchButton(86).x, HorseWindowSwitchButton(86).y)},
        {"", {}, HorseWindowClick(name.x, name.y)},
        {"", [&] { EXPECT_NE(ShownHorseWindow(), nullptr); }, HorseWindowClick(400, 300, 2)},
    });
    // The card is played here: looked at once it has stood a moment, clicked beside, closed.
    DialogueRecorder& r = player.Responder();
    r.rightClickWindows.clear();
    int cardStep = 0;
    uint32_t since = 0;
    auto look = r.onPump;
    r.onPump = [&] {
        Window* card = ShownHorseWindow(kSummaryId);
        if (card && hl::ScriptDone() && since == 0) since = hl::Now();
        if (card && since && hl::Now() - since >= 300) {
            since = 0;
            if (cardStep == 0) {
                EXPECT_EQ(card->style & ~kStyleShown & ~1, 0x8088);
                EXPECT_EQ(card->position.x, 156);
                EXPECT_EQ(card->position.y, 137);
                hl::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/info/pedigree-summary.png");
                hl::Play(HorseWindowClick(kCloseIconX + 32, 528 + 36));
            } else if (cardStep == 1) {
                hl::Play(HorseWindowClick(400, 300, 2));
            }
            ++cardStep;
        }
        look();
    };
    int32_t position = 0;
    EXPECT_EQ(BrowseRaceHorseWindows(1, position, ids, kHorseOwnFlags, 0, 0), kInfoClose);
    EXPECT_EQ(player.Done(), 3u);
    EXPECT_EQ(cardStep, 2) << "the card stood through the click beside it";
}

TEST_F(RaceHorseWindowPlay, OverlayIsTranslucentAndDoesNotSlide)
{
    bool checked = false;
    HorseWindowPlayer player({
        {"other-overlay", [&] {
             Window* w = ShownHorseWindow();
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->CompositionMode(), 5);
             checked = true;
         }, HorseWindowClick(400, 300, 2)},
    });
    // It stands at once: no frame reaches the screen while one of its panels is on its way.
    int slidingFrames = 0, looks = 0;
    int lastPresent = hl::PresentCount();
    DialogueRecorder& r = player.Responder();
    auto look = r.onPump;
    r.onPump = [&] {
        if (Window* w = ShownHorseWindow()) {
            ++looks;
            if (hl::PresentCount() != lastPresent && Panel::IsAnyChildSliding(*w)) ++slidingFrames;
        }
        lastPresent = hl::PresentCount();
        look();
    };
    EXPECT_EQ(ShowRaceHorseWindow(other[0], kHorseViewFlags, 1, 1, nullptr), kInfoClose);
    EXPECT_TRUE(checked);
    EXPECT_GT(looks, 0);
    EXPECT_EQ(slidingFrames, 0);
}

namespace {
bool g_HorseWindowAsked = false;
int32_t AskWhileHorseWindowShown(uint32_t)
{
    g_HorseWindowAsked = ShownHorseWindow() != nullptr && !Panel::IsAnyChildSliding(*ShownHorseWindow());
    hl::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/info/asked-over-window.png");
    return 4;
}
}  // namespace

TEST_F(RaceHorseWindowPlay, ACallersQuestionIsAskedOverTheWindow)
{
    std::filesystem::create_directories(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/info");
    g_HorseWindowAsked = false;
    EXPECT_EQ(AskOverRaceHorseWindow(other[1], kHorseViewFlags, AskWhileHorseWindowShown), 4);
    EXPECT_TRUE(g_HorseWindowAsked);
    EXPECT_EQ(ShownHorseWindow(), nullptr);
}

TEST_F(RaceHorseWindowPlay, TheWorldsHorsesSayHowTheyWereAcquired)
{
    // Every detailed horse of the world: the home-bred say so, the bought ones name their price
    // (written as money is, with 億 and 万), and every remark fits the ticker's line.
    uint32_t homeBred = 0, bought = 0;
    for (uint32_t h = 0; h < 10000; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h)) continue;
        char remark[kTickerLineSize];
        GetHorseRemark(0, h, remark);
        const uint32_t kind = GetRaceHorseAcquisition(h);
        if (kind == 1) {
            ++homeBred;
            EXPECT_STREQ(remark, g_MessageEngine.GetMessageText(msg::kRemarkHomeBred)) << h;
        } else if (kind == 2 || kind == 3) {
            ++bought;
            char price[24];
            FormatToBuffer(price, sizeof price, "%k円", GetRaceHorsePrice(h));
            EXPECT_NE(std::strstr(remark, price), nullptr) << h << " " << remark;
        }
        for (int32_t k = 1; k < 5; ++k) {
            GetHorseRemark(k, h, remark);
            EXPECT_LE(std::strlen(remark), 54u);
        }
    }
    EXPECT_GT(homeBred, 100u);
    EXPECT_GT(bought, 100u);
}

namespace {

// Valid race codes of the calendar, in the table's order.
std::vector<uint16_t> SomeRaceCodes(size_t n)
{
    std::vector<uint16_t> codes;
    for (uint32_t id = 0; id < 2385 && codes.size() < n; ++id)
        if (IsRaceCodeValid(GetRaceCode(id))) codes.push_back(GetRaceCode(id));
    return codes;
}

}  // namespace

TEST_F(RaceHorseWindowPlay, TheScheduleListsThePlanFurthestFirst)
{
    uint32_t horse = 10000;
    for (uint16_t h : own)
        if (!IsRaceHorseAtPasture(h) && !IsRaceHorseBeforeStableEntry(h)) horse = h;
    ASSERT_LT(horse, 10000u);
    const uint32_t slot = ManagedHorseSlot(horse);
    SetRaceHorseLastRace(horse, kRaceCodeNone);
    // Races from the second half of the year, ahead of the new game's first week.
    std::vector<uint16_t> codes;
    for (uint16_t code : SomeRaceCodes(2385))
        if (GetRaceCodePeriod(code) >= 6 && codes.size() < 10) {
            SetRaceCodeAge(code, GetRaceHorseAge(horse));
            codes.push_back(code);
        }
    ASSERT_EQ(codes.size(), 10u);
    auto plan = [&](std::vector<uint32_t> steps) {
        ClearPlannedRaces(slot);
        SetManagedHorsePlannedRace(slot, 0, kRaceCodeNone);
        for (uint32_t k : steps) SetManagedHorsePlannedRace(slot, k, codes[k]);
    };
    auto same = [](uint16_t a, uint16_t b) { return ClearRaceCodeAge(a) == ClearRaceCodeAge(b); };
    struct Case {
        const char* what;
        std::vector<uint32_t> steps;
        std::vector<uint32_t> rowsFromSteps;  // the rows' steps in order; empty: one none row
        bool scrollBar;
    } cases[] = {
        {"an empty plan", {}, {}, false},
        {"steps 1, 3 and 5 and the next race", {0, 1, 3, 5}, {5, 3, 1, 0}, false},
        {"seven rows", {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, false},
        {"eight rows", {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plan(c.steps);
        RaceSchedulePanel panel(uint16_t(horse), 0);
        if (c.rowsFromSteps.empty()) {
            ASSERT_EQ(panel.RowCount(), 1);
            EXPECT_EQ(panel.planned[0], kRaceCodeNone);
        } else {
            ASSERT_EQ(panel.RowCount(), int32_t(c.rowsFromSteps.size()));
            for (size_t i = 0; i < c.rowsFromSteps.size(); ++i)
                EXPECT_TRUE(same(panel.planned[i], codes[c.rowsFromSteps[i]])) << i;
        }
        EXPECT_EQ(panel.scrollBar != nullptr, c.scrollBar);
        EXPECT_EQ(panel.MarkerY(), -16);  // no past races: no marker
        if (c.scrollBar) {
            panel.ScrollTo(panel.firstRow + kScheduleVisibleRows);
            EXPECT_EQ(panel.firstRow, 1);
        }
    }
    // Two-digit years wrap.
    EXPECT_EQ(ScheduleYear(0, 3, 6), 98u);
    EXPECT_EQ(ScheduleYear(0, 5, 5), 1u);  // the first year of a game reads 01
    EXPECT_EQ(ScheduleYear(99, 6, 4), 2u);
}

namespace {
std::vector<uint16_t> ScheduleRowPixels(const RaceSchedulePanel& panel)
{
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < panel.rows->h; ++y)
        for (int32_t x = 0; x < panel.rows->w; ++x)
            if (const uint16_t* p = panel.rows->dib.At(x, y)) pixels.push_back(*p);
    return pixels;
}
}  // namespace

// A scroll by one row moves the rows that stay and draws the new one: the rows then read as a
// whole page drawn afresh at that row. The marker between future and past moves with the rows.
TEST_F(RaceHorseWindowPlay, TheScheduleScrollsByOneRowAsAFreshPageReads)
{
    uint32_t horse = 10000;
    for (uint32_t h = 0; h < 10000 && horse == 10000; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && !IsPlayerHorse(h) && GetRaceHorseStartCount(h) >= 12)
            horse = h;
    ASSERT_LT(horse, 10000u);
    RaceSchedulePanel panel(uint16_t(horse), 0);
    ASSERT_GT(panel.RowCount(), kScheduleVisibleRows + 1);
    ASSERT_EQ(panel.plannedCount, 1);
    ASSERT_NE(panel.rows, nullptr);
    ASSERT_NE(panel.marker, nullptr);
    EXPECT_NE(panel.scrollBar, nullptr);
    panel.DrawAllRows();
    EXPECT_EQ(panel.marker->position.y, 3 * 24);  // below the one planned row
    // Each past row's finishing place is a glyph in its place's colour (a win, second, third,
    // the others), readable on the row: none of its ink is left white.
    {
        const uint16_t kPlaceColours[4] = {0x4843, 0x5980, 0x4620, 0x0421};
        for (int32_t row = 1; row < kScheduleVisibleRows; ++row) {
            SCOPED_TRACE(row);
            const uint16_t code = panel.past[row - 1];
            const uint32_t place = FindResultPlace(code, horse, panel.pastYearsAgo[row - 1]);
            ASSERT_LT(place, 18u);
            std::set<uint16_t> ink;
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 16; ++x)
                    if (const uint16_t* p = panel.rows->dib.At(380 + x, 60 + 24 * row + y)) ink.insert(*p);
            EXPECT_EQ(ink.count(kPlaceColours[std::min<uint32_t>(place, 3)]), 1u) << place;
            EXPECT_EQ(ink.count(0x7FFF), 0u) << place;
        }
    }
    struct Step {
        const char* what;
        int32_t to;
        int32_t markerY;
    } steps[] = {{"one row down", 1, -16}, {"one more", 2, -16}, {"one row up", 1, -16}, {"back to the top", 0, 72}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        panel.ScrollTo(step.to);
        ASSERT_EQ(panel.firstRow, step.to);
        EXPECT_EQ(panel.scrollBar->position, step.to);
        EXPECT_EQ(panel.marker->position.y, step.markerY);
        const std::vector<uint16_t> scrolled = ScheduleRowPixels(panel);
        panel.DrawAllRows();
        EXPECT_TRUE(scrolled == ScheduleRowPixels(panel));
    }
    // View only: the rows still scroll, the frame stays off.
    RaceSchedulePanel viewOnly(uint16_t(horse), 1);
    EXPECT_EQ(viewOnly.highlight.active, 0);
    viewOnly.ScrollTo(3);
    EXPECT_EQ(viewOnly.firstRow, 3);
}

TEST_F(RaceHorseWindowPlay, TheConditionGraphFillsTheRecordedWeeks)
{
    const uint32_t horse = own[0], slot = ManagedHorseSlot(horse);
    ClearHistory(slot);
    for (uint32_t k = 1; k <= 3; ++k) {
        SetHistoryEntryUsed(slot, k, 1);
        SetHistoryCondition(slot, k, k == 2 ? 0 : 20 + k);
        SetHistoryFatigue(slot, k, 10 * k);
    }
    // A race run this week.
    uint16_t thisWeek = kRaceCodeNone;
    for (uint16_t code : SomeRaceCodes(2385))
        if (GetRaceCodePeriod(code) == GetCurrentPeriod() && GetRaceCodeWeek(code) == GetCurrentWeek()) thisWeek = code;
    ASSERT_NE(thisWeek, kRaceCodeNone);
    SetRaceCodeAge(thisWeek, GetRaceHorseAge(horse));
    SetRaceHorseLastRace(horse, thisWeek);
    ConditionGraphPanel graph{uint16_t(horse)};
    graph.SetHorse(uint16_t(horse));
    // Slots 21..24 carry the four recorded weeks (the current one last); the rest has none.
    for (int32_t j = 0; j < kChartPoints; ++j)
        for (const GraphSeries& s : graph.series) EXPECT_EQ(s.values[j] != kChartNoPoint, j >= 21) << j;
    EXPECT_EQ(graph.series[0].values[22], 2);  // a condition below 2 shows as 2
    EXPECT_EQ(graph.series[1].values[21], 33);  // fatigue 30 three weeks ago, + 3
    EXPECT_TRUE(ClearRaceCodeAge(graph.weeklyRaceCodes[0]) == ClearRaceCodeAge(thisWeek));
    for (int32_t k = 1; k < kChartPoints; ++k) EXPECT_EQ(graph.weeklyRaceCodes[k], 0xFFFF) << k;
}

TEST_F(RaceHorseWindowPlay, PedigreeRepeatsLinksAndDisplayOnlyCharts)
{
    // Repeated ancestors count among the entries of the chart's size only.
    uint16_t a[30];
    for (int i = 0; i < 30; ++i) a[i] = uint16_t(100 + i);
    a[20] = a[3];
    a[9] = a[12];
    EXPECT_EQ(IsRepeatedAncestor(a, 3, 30), 1);
    EXPECT_EQ(IsRepeatedAncestor(a, 3, 14), 0);
    EXPECT_EQ(IsRepeatedAncestor(a, 9, 14), 1);
    EXPECT_EQ(IsRepeatedAncestor(a, 0, 30), 0);
    // Name rectangles: 8 n + 2 wide, n halved above 18 bytes; none without a career record.
    uint32_t shortName = 20000, longName = 20000, noCareer = 20000;
    for (uint32_t p = 0; p < 20000; ++p) {
        const size_t n = std::strlen(GetPedigreeName(p));
        if (GetPedigreeCareer(p) < 1000) {
            if (n > 0 && n <= 18 && shortName == 20000) shortName = p;
            if (n > 18 && longName == 20000) longName = p;
        } else if (n > 0 && noCareer == 20000) {
            noCareer = p;
        }
    }
    ASSERT_LT(shortName, 20000u);
    ASSERT_LT(noCareer, 20000u);
    const int32_t n = int32_t(std::strlen(GetPedigreeName(shortName)));
    EXPECT_EQ(PedigreeNameRect(10, 20, shortName).w, 8 * n + 2);
    EXPECT_EQ(PedigreeNameRect(10, 20, shortName).h, 18);
    if (longName < 20000) {
        const int32_t m = int32_t(std::strlen(GetPedigreeName(longName)));
        EXPECT_EQ(PedigreeNameRect(10, 20, longName).w, 8 * (m / 2) + 2);
    }
    EXPECT_EQ(PedigreeNameRect(10, 20, noCareer).w, 0);
    EXPECT_EQ(PedigreeNameRect(10, 20, 20000).w, 0);
}

// Factor marks never stand over a name: under it only in the columns whose next name lies 40
// pixels or more below, else beside it, the name fitted to end before the leftmost mark (its
// katakana halved once it is longer than the room, then cut on a character).
TEST_F(RaceHorseWindowPlay, FactorMarksStandClearOfTheNames)
{
    struct Fit {
        const char* text;
        int32_t pixels;
        const char* shown;
    };
    const Fit fits[] = {
        {"Prologue Parrot", 200, "Prologue Parrot"}, {"Prologue Parrot", 98, "Prologue Par"},
        {"ビープルサルミ", 112, "ビープルサルミ"},     {"ビープルサルミス", 112, "ビープルサルミス"},
        {"大東京", 40, "大東"},                       {"", 34, ""},
    };
    for (const Fit& f : fits) EXPECT_EQ(FitPedigreeName(f.text, f.pixels), f.shown) << f.text << " " << f.pixels;
    for (int32_t four : {0, 1})
        for (int32_t i = 0; i < (four ? 30 : 14); ++i) {
            if (!PedigreeMarksBelow(i)) continue;
            const Point at = PedigreeEntryPlace(i, four);
            for (int32_t j = 0; j < (four ? 30 : 14); ++j) {
                const Point next = PedigreeEntryPlace(j, four);
                if (next.x == at.x && next.y > at.y) {
                    EXPECT_GE(next.y - at.y, 40) << four << " " << i << " " << j;
                }
            }
        }
}

// While a panel is on its way the window takes no command: a page button and the close icon
// pressed during a slide change nothing, and the switch keeps showing the page. Once every panel
// stands again the same page button works.
TEST_F(RaceHorseWindowPlay, CommandsWaitWhileAPanelSlides)
{
    const uint16_t ids[2] = {own[0], 10000};
    const Point pedigreeButton = HorseWindowSwitchButton(30);
    Panel* connections = nullptr;
    int32_t stepB = 0;
    auto slowSlideOut = [&] {
        connections = HorseWindowPanel(201);
        ASSERT_NE(connections, nullptr);
        // Slow, so that the presses below land while it moves.
        stepB = connections->stepB;
        connections->stepB = 8;
        connections->SlideOutToB(0);
        ASSERT_TRUE(Panel::IsAnyChildSliding(*ShownHorseWindow()));
    };
    hl::Script pressesWhileSliding = HorseWindowClick(pedigreeButton.x, pedigreeButton.y);
    pressesWhileSliding.Wait(100);
    pressesWhileSliding.MoveTo(kCloseIconX + 32, 528 + 36).Wait(40).Press(kCloseIconX + 32, 528 + 36).Wait(80).Release(
        kCloseIconX + 32, 528 + 36);
    std::vector<std::pair<int32_t, int32_t>> switchSeen;
    bool slidWhilePressed = false;
    HorseWindowPlayer player({
        {"", [&] {
             slowSlideOut();
             slidWhilePressed = true;
         }, pressesWhileSliding},
        {"commands-ignored-while-sliding", [&] {
             // Still the record page and its switch; the close icon did not end the window.
             switchSeen.push_back(HorseWindowSwitch());
             EXPECT_NE(HorseWindowPanel(197), nullptr);
             EXPECT_EQ(HorseWindowPanel(183), nullptr);
             EXPECT_EQ(connections->state, kPanelHiddenB);
             connections->stepB = stepB;
         }, HorseWindowClick(340, 220)},
        {"", [&] {
             // A press beside the panels brought the slid-out panel back.
             EXPECT_EQ(connections->state, kPanelShown);
         }, HorseWindowClick(pedigreeButton.x, pedigreeButton.y)},
        {"", [&] {
             switchSeen.push_back(HorseWindowSwitch());
             EXPECT_NE(HorseWindowPanel(183), nullptr);
         }, HorseWindowClick(400, 300, 2)},
    });
    int32_t position = 0;
    EXPECT_EQ(BrowseRaceHorseWindows(1, position, ids, kHorseOwnFlags, 0, 0), kInfoClose);
    EXPECT_EQ(player.Done(), 4u);
    EXPECT_TRUE(slidWhilePressed);
    EXPECT_EQ(switchSeen, (std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {3, 0}}));
}

// Ten windows opened, browsed and closed leave the pools, the screen updates, the cursor, the
// window stack and the compositor's surfaces as they were.
TEST_F(RaceHorseWindowPlay, TenWindowsLeaveTheScreenAsTheyFoundIt)
{
    const uint16_t ids[5] = {own[0], own[1], own[2], other[0], 10000};
    auto browseOnce = [&](int32_t start, int32_t overlay, bool scheduleScroll) {
        std::vector<HorseWindowStep> steps;
        steps.push_back({"", {}, HorseWindowClick(kHorseWindowNext.x, kHorseWindowNext.y)});
        if (scheduleScroll) {
            steps.push_back({"", [] {
                                 auto* schedule = dynamic_cast<RaceSchedulePanel*>(HorseWindowPanel(197));
                                 ASSERT_NE(schedule, nullptr);
                                 schedule->ScrollTo(schedule->firstRow + 1);
                             }, HorseWindowClick(HorseWindowSwitchButton(30).x, HorseWindowSwitchButton(30).y)});
        }
        steps.push_back({"", {}, HorseWindowClick(400, 300, 2)});
        const size_t count = steps.size();
        HorseWindowPlayer player(std::move(steps));
        int32_t position = start;
        BrowseRaceHorseWindows(4, position, ids, kHorseOwnFlags, 0, overlay);
        EXPECT_EQ(player.Done(), count);
        EXPECT_EQ(ShownHorseWindow(), nullptr);
    };
    // A first window fills what lives for the whole run (pictures, fonts).
    browseOnce(0, 0, false);
    const ScreenBalance before = ScreenBalance::Take();
    for (int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        browseOnce(i % 4, i % 3 == 2, i % 2 == 1);
    }
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}
