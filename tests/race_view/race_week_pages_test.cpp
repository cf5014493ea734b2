// The race-week newspaper played by clicks on the headless screen: every covered race opens its
// first page with the command bar sliding in (the running-style icon disabled without a runner
// of the player); a tab opens the race card page and the next race opens there; the watch icon
// with a yes shows the race, the skip icon with a yes runs it unseen. Pictures under
// test-output/race_week/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/cursor_manager.h"
#include "framework/picture_archive.h"
#include "game/title_flow.h"
#include "platform/headless/headless.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view_fixture.h"
#include "race_week/bet_payout.h"
#include "race_week/bet_tickets.h"
#include "race_week/race_day_page.h"
#include "race_week/race_day_state.h"
#include "race_week/race_newspaper.h"
#include "screens/info/command_icons.h"
#include "support/answering.h"
#include "support/race_fixtures.h"
#include "ui/message_window.h"
#include "race_week/track_location_card.h"
#include "ui/list_box.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/screen_update.h"

namespace hl = plat::headless;

namespace {

const std::string kPagesOut = FURLONGA_TEST_OUTPUT_DIR "/race_week/";

hl::Script ClickPoint(int x, int y) { return hl::Script().Wait(150).MoveTo(x, y).Wait(60).Press(x, y).Wait(60).Release(x, y); }
// The command icons (64 x 72 at y 528) and the tabs of the tab bar at (696, 229).
hl::Script ClickIcon(uint32_t command) { return ClickPoint(486 + 76 * int(command - kStyleCommand) + 32, 528 + 36); }
hl::Script ClickTab(uint32_t page) { return ClickPoint(696 + 21 + 32, 229 + 55 + 56 * int(page) + 28); }

// The pictures' folder made first: a picture that cannot be written would leave the plays waiting
// for clicks that never come.
class RaceWeekPages : public RaceViewTest {
protected:
    void SetUp() override
    {
        RaceViewTest::SetUp();
        std::filesystem::create_directories(kPagesOut);
    }
};

// The payout board (window 252) on the screen's stack, if it is.
Window* PayoutBoardOnStack()
{
    DisplayContext* dc = answering::MainContext();
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
        if ((w->id & 0x0FFF) == 252) return w->AsWindow();
    return nullptr;
}
bool PayoutBoardShown() { return PayoutBoardOnStack() != nullptr; }

TEST_F(RaceWeekPages, ThePagesTheirTabsAndTheWatchAndSkipCommands)
{
    ClearRaceEntries();
    const std::vector<uint16_t> races = FillRaceDay();
    SetOtherRaceCoverage(0);
    SetOwnRaceCoverage(0);
    SetAutoAdvanceWeeks(0);
    boxKey = plat::vk::Return;  // yes to the watch and skip questions

    struct Seen {
        uint16_t race;
        uint32_t page;
        int iconEnabled;
    };
    std::vector<Seen> seen;
    std::vector<uint16_t> shown;
    RunWithHook([] { RunRaceNewspaper(); }, [&] {
        RaceDayPage* page = answering::TopAs<RaceDayPage>();
        // The page waits for the player: its bars in place, the introduction read.
        if (!page || !hl::ScriptDone() || g_Cursor.Depth() > 0 || g_MessageWindow.IsShown() || g_ModalDepth == 0 || !page->TabBar ||
            page->TabBar->state != kPanelShown || Panel::IsAnyChildSliding(*page))
            return;
        const uint16_t race = g_GameRaceDescriptor.GetRaceCode();
        // Each page of each race is acted on once.
        for (const Seen& s : seen)
            if (s.race == race && s.page == page->PageIndex()) return;
        seen.push_back({race, page->PageIndex(), page->CommandIcons[0] ? page->CommandIcons[0]->enabled : -1});
        // The first race: its first page, then the race card page, then watched; the second
        // opens on the race card page and is let run unseen; the rest are let run unseen.
        if (seen.size() == 1) {
            EXPECT_TRUE(hl::WriteFrontBufferPng(kPagesOut + "first_race_page.png"));
            hl::Play(ClickTab(2));
        } else if (seen.size() == 2) {
            EXPECT_TRUE(hl::WriteFrontBufferPng(kPagesOut + "race_card_page.png"));
            hl::Play(ClickIcon(kWatchCommand));
        } else {
            if (seen.size() == 3) {
                EXPECT_TRUE(hl::WriteFrontBufferPng(kPagesOut + "second_race_opens_on_race_card.png"));
            }
            hl::Play(ClickIcon(kSkipCommand));
        }
    }, [&] {
        if (g_MessageWindow.IsShown()) return;
        shown.push_back(g_GameRaceDescriptor.GetRaceCode());
    });
    boxKey = 0;
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].page, 0u);
    EXPECT_EQ(seen[0].iconEnabled, 0);  // no runner of the player
    EXPECT_EQ(seen[1].page, 2u);
    EXPECT_EQ(seen[1].race, seen[0].race);
    EXPECT_EQ(seen[2].page, 2u);
    EXPECT_NE(seen[2].race, seen[0].race);
    // Only the watched race was shown; every race of five or more has its result.
    EXPECT_EQ(shown, std::vector<uint16_t>{seen[0].race});
    for (uint16_t code : races)
        EXPECT_EQ(IsResultEmpty(code, 0), GetRaceEntryList(GetRaceEntrySlot(code, 1), nullptr, nullptr) < kMinRunnersToRun) << code;
    SetOtherRaceCoverage(3);
}

// Stakes booked while the newspaper of a race of seven is open: after the race the payout board
// (no third place: "発売なし", the balance in 万円) and the advisor's word, the payout credited
// once.
TEST_F(RaceWeekPages, StakesBookedOnARaceOfSevenArePaidOutOnce)
{
    ClearRaceEntries();
    // The day's races of seven or more at home: the first seven of each; their results decide
    // the balance, so the races are run in turn until one's balance is a one-digit gain.
    std::vector<std::pair<uint16_t, std::vector<uint16_t>>> candidates;
    for (uint16_t code : FillRaceDay()) {
        if (GetRaceCodeKind(code) > 2) continue;
        const uint32_t slot = GetRaceEntrySlot(code, 1);
        uint16_t list[18];
        if (GetRaceEntryList(slot, list, nullptr) < 7) continue;
        candidates.push_back({code, std::vector<uint16_t>(list, list + 7)});
    }
    ASSERT_FALSE(candidates.empty());
    uint32_t pages = 0;
    BetPayout expected;
    uint32_t moneyAtBoard = 0, boards = 0;
    int32_t unitInk = 0;
    Rect sheet;
    bool frameWhole = false;
    for (const auto& [race, horses] : candidates) {
        ClearRaceEntries();
        for (uint16_t h : horses) AddRaceEntryHorse(GetRaceEntrySlot(race, 1), h, GetRaceHorseJockey(h));
        SetOtherRaceCoverage(0);
        SetAutoAdvanceWeeks(0);
        SetMoney(5000);
        pages = boards = moneyAtBoard = 0;
        unitInk = 0;
        g_RaceDayPageSeam = [&](RaceDayPage&, int32_t& result) {
            ++pages;
            // A win and a place ticket on every runner, paid as the purchase screen pays.
            for (uint32_t r = 0; r < 7; ++r) AddWinBet(r, 1), AddPlaceBet(r, 1);
            SubMoney(14);
            result = kSkipResult;
            return true;
        };
        RunWithHook([] { RunRaceNewspaper(); }, [] {}, [&] {
            if (!PayoutBoardShown() || boards > 0) return;
            ++boards;
            expected = ComputeBetPayout(CurrentBetPayoutRace());
            moneyAtBoard = GetMoney();
            EXPECT_TRUE(hl::WriteFrontBufferPng(kPagesOut + "payout_board_seven_runners.png"));
            // The balance, in units of 10,000 yen, reads 「n万円」: 万 in the text colour fills the
            // two cells before the board's 円 (the board at (128, 32), the mark at (229, 304)),
            // where a one-digit sum leaves the first of them empty.
            const plat::PixelView front = hl::FrontBuffer();
            int32_t ink = 0;
            for (int32_t y = 32 + 305; y < 32 + 321; ++y)
                for (int32_t x = 128 + 212; x < 128 + 220; ++x) ink += front.top[y * front.stride + x] == 0x0421;
            unitInk = ink;
            // The column headings are whole: the sheet reaches above its first row of figures
            // (at 32 + 10) far enough for a line of them, and no heading cuts into its top edge.
            sheet = PayoutBoardOnStack()->ScreenRect();
            frameWhole = true;
            for (int32_t y = sheet.y; y < sheet.y + 2; ++y)
                for (int32_t x = sheet.x + 4; x < sheet.x + sheet.w - 4; ++x)
                    frameWhole = frameWhole && front.top[y * front.stride + x] == front.top[sheet.y * front.stride + sheet.x + 4];
        });
        g_RaceDayPageSeam = nullptr;
        SetOtherRaceCoverage(3);
        if (expected.Net >= 1 && expected.Net <= 9) break;
    }
    EXPECT_EQ(pages, 1u);
    EXPECT_EQ(boards, 1u);
    EXPECT_EQ(expected.TotalStake, 14);
    EXPECT_EQ(expected.Placings[2], kPayoutNoRunner);
    EXPECT_GT(expected.TotalPayout, 0);  // every runner's win and place held
    ASSERT_GE(expected.Net, 1);
    ASSERT_LE(expected.Net, 9);
    EXPECT_GT(unitInk, 8);
    EXPECT_LE(sheet.y, 32 + 10 - 16) << "no room for the headings above the first row";
    EXPECT_TRUE(frameWhole) << "a heading cuts into the sheet's top edge";
    EXPECT_EQ(moneyAtBoard, 5000u - 14u);
    EXPECT_EQ(GetMoney(), moneyAtBoard + uint32_t(expected.TotalPayout));
}

// The player's horses run at two meetings: the day follows the meeting of the earlier race. The
// scene after the race at the other meeting (its news, its payout, a win's words) is headed by
// that race's own course, over the sky of its weather: dry where the day is followed, rain there.
TEST_F(RaceWeekPages, AfterARaceAtAnotherMeetingTheBackdropNamesThatRacesCourse)
{
    ClearRaceEntries();
    FillRaceDay();
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek(), day = GetWeekPhase() - 1;
    // Each meeting's first race of five or more with a runner made the player's: race numbers
    // differ by meeting, so the earlier race's meeting is the one followed.
    uint16_t playerRace[2] = {kRaceCodeNone, kRaceCodeNone};
    for (uint32_t kind = 0; kind < 2; ++kind)
        for (uint32_t number = kind * 6; number < 11 && playerRace[kind] == kRaceCodeNone; ++number) {
            const uint16_t code = MakeOpenRaceCode(kind, period, week, day, number);
            uint16_t list[18];
            if (code == kRaceCodeNone || GetRaceEntryList(GetRaceEntrySlot(code, 1), list, nullptr) < 5) continue;
            SetRaceHorseOwner(list[0], 56);
            playerRace[kind] = code;
        }
    ASSERT_NE(playerRace[0], kRaceCodeNone);
    ASSERT_NE(playerRace[1], kRaceCodeNone);
    const uint32_t followed = GetMeetingTrack(0, period, week, day, 0), other = GetRaceCodeTrack(playerRace[1]);
    ASSERT_NE(followed, other);
    SetAreaWeather(GetTrackWeatherArea(followed), GetWeekPhase(), 0);
    SetAreaWeather(GetTrackWeatherArea(other), GetWeekPhase(), 3);
    SetOwnRaceCoverage(0);
    SetOtherRaceCoverage(3);
    SetAutoAdvanceWeeks(0);

    // The top of the screen after the race (the date line and the sky), and as the backdrop
    // would be with the date line and the weather of each track.
    const Rect top(0, 0, 800, 96);
    auto grab = [&] {
        const plat::PixelView front = hl::FrontBuffer();
        std::vector<uint16_t> pixels;
        for (int32_t y = top.y; y < top.y + top.h; ++y)
            pixels.insert(pixels.end(), front.top + y * front.stride + top.x, front.top + y * front.stride + top.x + top.w);
        return pixels;
    };
    auto backdropOf = [&](uint32_t track) {
        {
            ScreenUpdate update;
            g_PictureArchive6.DrawPicture(GetDayPicture(track), 0, 0, 0, &g_BackdropWindow);
            DrawRaceDayDateLine(&g_BackdropWindow, track);
            g_BackdropWindow.AddDirty(top);
        }
        return grab();
    };
    std::vector<uint16_t> afterRace, ofRaceCourse, ofFollowed;
    uint32_t pages = 0;
    g_RaceDayPageSeam = [&](RaceDayPage&, int32_t& result) {
        ++pages;
        result = kSkipResult;
        return true;
    };
    g_RaceFinishedSeam = [&] {
        if (g_GameRaceDescriptor.GetRaceCode() != playerRace[1] || !afterRace.empty()) return;
        afterRace = grab();
        EXPECT_TRUE(hl::WriteFrontBufferPng(kPagesOut + "after_race_at_another_meeting.png"));
        ofRaceCourse = backdropOf(other);
        ofFollowed = backdropOf(followed);
    };
    RunWithHook([] { RunRaceNewspaper(); }, [] {});
    g_RaceDayPageSeam = nullptr;
    g_RaceFinishedSeam = nullptr;
    EXPECT_EQ(pages, 2u);
    EXPECT_EQ(g_RaceDayState.GetTrack(), followed);
    ASSERT_FALSE(afterRace.empty());
    EXPECT_NE(ofRaceCourse, ofFollowed);
    EXPECT_TRUE(afterRace == ofRaceCourse) << "the scene after the race is not headed by its course over its weather";
}

// Saturday abroad with the player's horse: the track's card blinks for 4.5 s (a click ends it at
// once), then the trainer asks for the running style; the third style (a closer, below the
// cancel row and two others) is the horse's style for the race.
TEST_F(RaceWeekPages, TheTrackCardAndTheRunningStyleQuestionBeforeARaceAbroad)
{
    const uint32_t start = hl::Now();
    bool cardSaved = false;
    RunWithHook([] { ShowTrackLocationCard(20); }, [&] {
        if (!cardSaved && hl::Now() > start + 600) cardSaved = hl::WriteFrontBufferPng(kPagesOut + "track_location_card.png");
    });
    EXPECT_TRUE(cardSaved);
    EXPECT_GE(hl::Now() - start, kTrackCardMs);
    EXPECT_LT(hl::Now() - start, kTrackCardMs + 1000);

    const uint16_t code = PickRace(kRaceKindAmerican, 8);
    ASSERT_NE(code, kRaceCodeNone);
    SetUpRace(code, 1);
    // Runner 0 made the player's.
    RunnerFieldData& d = RunnerField::data;
    SetRaceHorseOwner(g_GameRunnerField.GetHorseId(0), 56);
    d.PlayerRunner = 0;
    d.RunningStyles[0] = 0;
    bool popupSaved = false, popupAnswered = false;
    int asked = -1;
    uint32_t popupSeenAt = 0;
    RunWithHook([&] { asked = AskRunningStyle(); }, [&] {
        ListBox* popup = answering::TopAs<ListBox>();
        if (!popup || popupAnswered || !hl::ScriptDone()) return;
        // Pictured once the popup has drawn its rows.
        if (!popupSeenAt) popupSeenAt = hl::Now();
        if (hl::Now() < popupSeenAt + 500) return;
        popupSaved = hl::WriteFrontBufferPng(kPagesOut + "running_style_question.png");
        // Answered once, the picture written or not: the rows are counted from the cancel row.
        popupAnswered = true;
        hl::Script script;
        answering::ClickPopupRow(script, *popup, 3);
        hl::Play(script);
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(popupSaved);
    EXPECT_EQ(d.RunningStyles[0], 2);
}

}  // namespace
