// Race days of a new game started from the title and played by clicks. The weeks pass in
// automatic advance to the week before the first Saturday with a race abroad, where the player's
// horse is planned for it; that weekend, with a new game's options (only the player's races) and
// the newspaper mode 1, no race is covered and the advisor says the day runs on. Then both
// options are set to every race, as the settings screen sets them. On the Saturday abroad the
// advisor's announcement is accepted: the track's card, the trainer's question on the running
// style and the race shown; then every covered race of the day opens its first page (the
// running-style icon shown but disabled) and is let run unseen. On Sunday the first race's page
// opens the ticket purchase from the command bar, where a win ticket is bought, turns to the race
// card, and the race is watched; its payout board settles the ticket, credited once; the next
// race opens on the race card page. Pictures under test-output/race_week/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/cursor_manager.h"
#include "game/auto_advance.h"
#include "play/home_play.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_week/bet_payout.h"
#include "race_week/bet_purchase.h"
#include "race_week/bet_tickets.h"
#include "race_week/paddock_page.h"
#include "race_week/race_day_page.h"
#include "race_week/race_day_state.h"
#include "screens/info/command_icons.h"
#include "screens/info/memo_card_editor.h"
#include "support/framework_fixture.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/popup_box.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

const std::string kRaceDayPlayOut = FURLONGA_TEST_OUTPUT_DIR "/race_week/";
constexpr uint32_t kLastRaceIdOfTable = 2384;
constexpr uint16_t kTrackCardWindow = 255, kPayoutBoardWindow = 252;

// The command icons (64 x 72 at y 528) and the tabs of the tab bar at (696, 229).
hl::Script ClickRaceDayIcon(uint32_t command) { return Click(486 + 76 * int(command - kStyleCommand) + 32, 528 + 36); }
hl::Script ClickRaceDayTab(uint32_t page) { return Click(696 + 21 + 32, 229 + 55 + 56 * int(page) + 28); }

// The first week from `from` whose Saturday holds a race abroad open to horses of four and up
// of either sex: its week index and race code.
struct SaturdayAbroad {
    uint32_t week = 52;
    uint16_t code = 0xFFFF;
};

SaturdayAbroad FindSaturdayAbroad(uint32_t from)
{
    for (uint32_t w = from; w < 52; ++w)
        for (uint32_t kind : {3u, 4u})
            for (uint32_t n = 0; n < 15; ++n) {
                const uint16_t race = GetOpenRaceId(kind, w / 4, w % 4, 0, n);
                if (race > kLastRaceIdOfTable || GetRaceAgeCondition(race) != 2 || GetRaceSexCondition(race) != 0) continue;
                return {w, MakeOpenRaceCode(kind, w / 4, w % 4, 0, n)};
            }
    return {};
}

// A domestic horse of five of nobody's stable made the player's, in its stable, nothing planned.
uint16_t GiveThePlayerAHorse()
{
    for (uint32_t h = 300; h < 2900; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h) || GetRaceHorseOwner(h) == kPlayerOwner ||
            GetRaceHorseTrainer(h) >= 222)
            continue;
        SetRaceHorseOwner(h, kPlayerOwner);
        AcquireManagedHorseSlot(h);
        SetRaceHorseAgeField(h, 2);
        ClearRaceHorseNextRace(h);
        SetRaceHorsePlace(h, 0);
        SetRaceHorseEnteredStable(h, 1);
        return uint16_t(h);
    }
    return 10000;
}

// The window of that id is on the screen's stack.
bool WindowOnStack(uint16_t id)
{
    for (HotSpot* w = Context() ? Context()->top : nullptr; w; w = w->link2)
        if ((w->id & 0x0FFF) == id) return true;
    return false;
}

// A race-day page waits for the player: its bars in place, nothing said over it.
RaceDayPage* WaitingRaceDayPage()
{
    RaceDayPage* page = TopAs<RaceDayPage>();
    if (!page || !hl::ScriptDone() || g_Cursor.Depth() > 0 || g_MessageWindow.IsShown() || g_ModalDepth == 0 || !page->TabBar ||
        page->TabBar->state != kPanelShown || Panel::IsAnyChildSliding(*page))
        return nullptr;
    return page;
}

// The purchase window (246) on the stack.
Window* PurchaseWindow()
{
    for (HotSpot* w = Context() ? Context()->top : nullptr; w; w = w->link2)
        if ((w->id & 0x0FFF) == 246) return w->AsWindow();
    return nullptr;
}

// A click on the middle of a mark of the normal slip, and on a command button (64 x 32 at x 456).
hl::Script ClickMark(const Window& slip, uint32_t button)
{
    const Rect r = BetButtonHitArea(kBetModeNormal, button);
    return Click(slip.position.x + r.x + r.w / 2, slip.position.y + r.y + r.h / 2);
}
hl::Script ClickCommand(const Window& slip, uint32_t id)
{
    const int32_t ys[5] = {206, 14, 60, 110, 158};
    return Click(slip.position.x + 456 + 32, slip.position.y + ys[id - 264] + 16);
}

std::vector<uint32_t> g_RaceDayPlaySaid;

struct PageSeen {
    uint32_t phase;
    uint16_t race;
    uint32_t page;
    int styleIconEnabled;
    bool styleIconDrawn;
};

}  // namespace

TEST(RaceDayPlay, ASaturdayAbroadAndASundayOfCoveredRacesFromTheTitlesNewGame)
{
    std::filesystem::create_directories(kRaceDayPlayOut);
    g_RaceDayPlaySaid.clear();
    SetMessageTextHook([](MessageId id) { g_RaceDayPlaySaid.push_back(id); });
    HomePlayer player;
    SaturdayAbroad abroad;
    uint16_t horse = 10000;
    uint32_t moneyBefore = 0;
    bool finished = false;
    // The first week: the options as the settings screen sets them, then automatic advance to
    // the week abroad.
    player.actions.push_back({[] { return true; }, [&] {
        abroad = FindSaturdayAbroad(GetCurrentWeekIndex() + 3);
        ASSERT_LT(abroad.week, 52u);
        SetAutoAdvanceWeeks(abroad.week - 1 - GetCurrentWeekIndex());
        player.EndWeekByQuestion();
    }});
    // The week before: the player's horse planned for next Saturday's race abroad, entered when
    // the week begins.
    player.actions.push_back({[&] { return GetCurrentWeekIndex() + 1 == abroad.week && !IsAutoAdvanceActive(); }, [&] {
        horse = GiveThePlayerAHorse();
        ASSERT_LT(horse, 10000);
        EXPECT_GE(SetRaceHorseNextRace(horse, abroad.code, 0), 1u);
        SetNewspaperMode(1);
        player.EndWeekByQuestion();
    }});
    bool dayRunsOnSaid = false;
    player.actions.push_back({[&] { return GetCurrentWeekIndex() == abroad.week && !IsAutoAdvanceActive(); }, [&] {
        // Last weekend nothing was covered in mode 1: the advisor said the day runs on.
        dayRunsOnSaid = std::count(g_RaceDayPlaySaid.begin(), g_RaceDayPlaySaid.end(), 15000u) > 0;
        SetOwnRaceCoverage(0);
        SetOtherRaceCoverage(0);
        moneyBefore = GetMoney();
        player.popupRows = {2};  // the third style, a closer
        player.EndWeekByQuestion();
    }});
    player.actions.push_back({[&] { return GetCurrentWeekIndex() == abroad.week + 1 && !IsAutoAdvanceActive(); }, [&] {
        finished = true;
        player.Quit();
    }});

    std::vector<PageSeen> seen;
    std::vector<uint16_t> watched;
    uint32_t cardSeenAt = 0, popupSeenAt = 0, boardFrames = 0;
    bool cardSaved = false, popupSaved = false, ticketsAsked = false, staked = false;
    uint16_t stakedRace = 0xFFFF;
    uint32_t purchaseStep = 0, moneyBeforePurchase = 0, paddockStep = 0;
    bool paddockRemarkSeen = false;
    BetPayout paid;
    uint32_t moneyAtBoard = 0, moneyAfterBoard = 0;

    const int code = RunProgramFromEntry(hl::Script(), [&] {
        const uint32_t now = hl::Now();
        // A race shown ends on its result board, which waits for a click under the prompt cursor;
        // one the player's horse ran ends on the debrief's memo card. (The paddock's remark waits
        // under the prompt as well.)
        if (paddockStep == 2 && answering::IsClickPrompt()) paddockRemarkSeen = true;
        if (GetWeekPhase() != 0 && !(paddockStep == 2 && answering::IsClickPrompt()) &&
            ((answering::IsClickPrompt() && !g_MessageWindow.IsShown()) || answering::OnStack<MemoCardEditor>(true)) &&
            (watched.empty() || watched.back() != g_GameRaceDescriptor.GetRaceCode()))
            watched.push_back(g_GameRaceDescriptor.GetRaceCode());
        if (!hl::ScriptDone()) return;
        if (player.AnswerTitle(now)) return;
        // The track's card blinks by itself; a picture of it once its marker has changed.
        if (TopId() == kTrackCardWindow) {
            if (!cardSeenAt) cardSeenAt = now;
            if (!cardSaved && now > cardSeenAt + 600) cardSaved = hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_track_location_card.png");
            return;
        }
        // The trainer's question: pictured once the list of styles is drawn.
        if (GetWeekPhase() == 1 && TopAs<ListBox>() && !popupSaved) {
            if (!popupSeenAt) popupSeenAt = now;
            if (now < popupSeenAt + 500) return;
            popupSaved = hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_running_style_question.png");
        }
        // The payout board: pictured while the advisor speaks over it.
        if (WindowOnStack(kPayoutBoardWindow) && g_MessageWindow.IsShown() && boardFrames == 0 && now - player.lastClick > 400) {
            ++boardFrames;
            paid = ComputeBetPayout(CurrentBetPayoutRace());
            moneyAtBoard = GetMoney();
            EXPECT_TRUE(hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_payout_board.png"));
        }
        // On race days every question is answered yes: the trip abroad, watching, running unseen.
        if (GetWeekPhase() != 0 && TopAs<MessageBox>() && !answering::IsClickPrompt()) {
            if (now - player.lastClick < 300) return;
            player.lastClick = now;
            hl::Script s;
            hl::Play(answering::AnswerBox(s.Wait(100), true));
            return;
        }
        // The advisor's words and the boards are clicked away at the screen's edge: a list popup
        // that opens at the click (the style question) is centred under (400, 300).
        if (GetWeekPhase() != 0 && !TopAs<ListBox>() && (g_MessageWindow.IsShown() || answering::IsClickPrompt())) {
            if (now - player.lastClick < 700) return;
            player.lastClick = now;
            hl::Play(Click(60, 560));
            return;
        }
        // The ticket purchase: a win ticket on number 1 for 5 (ten thousand yen), bought, then
        // the window closed.
        if (Window* slip = PurchaseWindow(); slip && g_ModalDepth > 0 && !g_MessageWindow.IsShown() && g_Cursor.Depth() == 0) {
            if (now - player.lastClick < 300) return;
            player.lastClick = now;
            static const int32_t kSteps[] = {0, 5, 27, -268, -264};
            if (purchaseStep == 0) moneyBeforePurchase = GetMoney();
            if (purchaseStep == 3) {
                EXPECT_TRUE(hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_ticket_purchase.png"));
            }
            if (purchaseStep >= 5) return;
            const int32_t step = kSteps[purchaseStep++];
            if (step >= 0) hl::Play(ClickMark(*slip, uint32_t(step)));
            else hl::Play(ClickCommand(*slip, uint32_t(-step)));
            return;
        }
        if (RaceDayPage* page = WaitingRaceDayPage()) {
            if (now - player.lastClick < 300) return;
            const uint16_t race = g_GameRaceDescriptor.GetRaceCode();
            const uint32_t phase = GetWeekPhase();
            const bool again = !seen.empty() && seen.back().race == race && seen.back().page == page->PageIndex() && seen.back().phase == phase;
            if (!again) {
                const CommandIconButton* icon = page->CommandIcons[0];
                seen.push_back({phase, race, page->PageIndex(), icon ? icon->enabled : -1,
                                icon && icon->position.y == kCommandBarY && icon->dib.pixels && *icon->dib.At(32, 36) != 0});
            }
            player.lastClick = now;
            const size_t onSunday = size_t(std::count_if(seen.begin(), seen.end(), [](const PageSeen& s) { return s.phase == 2; }));
            if (phase == 1) {
                if (seen.size() == 1 && !again) {
                    EXPECT_TRUE(hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_saturday_first_page.png"));
                }
                // The first race's paddock: a runner clicked for its remark, then back to the
                // first page for the rest of the day.
                if (paddockStep == 0 && page->PageIndex() == 0) {
                    paddockStep = 1;
                    hl::Play(ClickRaceDayTab(1));
                    return;
                }
                if (paddockStep == 1 && page->PageIndex() == 1) {
                    EXPECT_TRUE(hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_paddock_page.png"));
                    paddockStep = 2;
                    const Rect row = PaddockPage::RunnerRow(0);
                    hl::Play(Click(row.x + 25, row.y + 8));
                    return;
                }
                if (paddockStep == 2 && paddockRemarkSeen && page->PageIndex() == 1) {
                    paddockStep = 3;
                    hl::Play(ClickRaceDayTab(0));
                    return;
                }
                hl::Play(ClickRaceDayIcon(kSkipCommand));
                return;
            }
            // Sunday's first race: the tickets, then the stakes, the race card, and the race watched.
            if (onSunday == 1) {
                if (!ticketsAsked) {
                    EXPECT_TRUE(hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_sunday_first_page.png"));
                    ticketsAsked = true;
                    hl::Play(ClickRaceDayIcon(kTicketsCommand));
                    return;
                }
                if (!staked) {
                    staked = true;
                    stakedRace = race;
                }
                hl::Play(ClickRaceDayTab(2));
                return;
            }
            if (onSunday == 2) {
                EXPECT_TRUE(hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_sunday_race_card.png"));
                hl::Play(ClickRaceDayIcon(kWatchCommand));
                return;
            }
            if (onSunday == 3 && !again) {
                EXPECT_TRUE(hl::WriteFrontBufferPng(kRaceDayPlayOut + "play_sunday_next_race.png"));
                moneyAfterBoard = GetMoney();
            }
            hl::Play(ClickRaceDayIcon(kSkipCommand));
            return;
        }
        if (now - player.lastClick < 300 || player.AnswerDialogs(now) || player.Act(now)) return;
    });
    SetMessageTextHook(nullptr);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(player.titleSeen);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(dayRunsOnSaid);
    EXPECT_EQ(player.next, player.actions.size());
    // Saturday abroad: the card, the question, the race shown with the third style.
    EXPECT_TRUE(cardSaved);
    EXPECT_TRUE(popupSaved);
    ASSERT_FALSE(watched.empty());
    EXPECT_EQ(watched.front(), abroad.code);
    // Saturday's covered races opened their first pages, the style icon shown but disabled.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().phase, 1u);
    EXPECT_EQ(seen.front().page, 0u);
    EXPECT_EQ(seen.front().styleIconEnabled, 0);
    EXPECT_TRUE(seen.front().styleIconDrawn);
    // Its paddock: a runner's remark was said.
    EXPECT_EQ(paddockStep, 3u);
    EXPECT_TRUE(paddockRemarkSeen);
    EXPECT_TRUE(std::any_of(g_RaceDayPlaySaid.begin(), g_RaceDayPlaySaid.end(), [](uint32_t id) { return id >= 4000 && id <= 4127; }));
    // Sunday: page 0, the race card of the same race, the next race on the race card.
    std::vector<PageSeen> sunday;
    for (const PageSeen& s : seen)
        if (s.phase == 2) sunday.push_back(s);
    ASSERT_GE(sunday.size(), 3u);
    EXPECT_EQ(sunday[0].page, 0u);
    EXPECT_EQ(sunday[1].page, 2u);
    EXPECT_EQ(sunday[1].race, sunday[0].race);
    EXPECT_EQ(sunday[2].page, 2u);
    EXPECT_NE(sunday[2].race, sunday[0].race);
    EXPECT_EQ(purchaseStep, 5u);
    EXPECT_EQ(watched.size(), 2u);
    if (watched.size() >= 2) {
        EXPECT_EQ(watched[1], stakedRace);
    }
    // The board once, the payout credited once.
    EXPECT_EQ(boardFrames, 1u);
    EXPECT_EQ(paid.TotalStake, 5);
    EXPECT_EQ(moneyAtBoard, moneyBeforePurchase - 5);
    EXPECT_GT(moneyBefore, 0u);
    EXPECT_EQ(moneyAfterBoard, moneyAtBoard + uint32_t(paid.TotalPayout));
    ResetFramework();
}
