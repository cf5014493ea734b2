// The race hall from the title's third choice, the whole program running headless: without a
// usable save slot the custom race is refused with its message and the menu stays; with a saved
// game a custom race is entered by typed codes and world horses, too few entrants are refused,
// the conditions page takes a course by a race of the programme and moves the course and
// distance, the race is run and the entrants are back
// as they were; leaving returns to the title. Pictures go to build/test-output/race_hall/.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "database/horse_names.h"
#include "database/initial_world.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/save_slots.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "platform/platform.h"
#include "race/race_descriptor.h"
#include "race/runner_card.h"
#include "race_hall/custom_race.h"
#include "race_hall/entrant_pages.h"
#include "race_hall/replays.h"
#include "race_hall/versus_files.h"
#include "support/race_fixtures.h"
#include "ui/file_dialog.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_progress.h"
#include "race_hall/trial_races.h"
#include "race_hall/trial_records.h"
#include "race_hall/trial_runner_page.h"
#include "race_hall/trial_titles.h"
#include "race_hall/versus_code.h"
#include "screens/lists/race_programme.h"
#include "support/answering.h"
#include "support/file_bytes.h"
#include "support/framework_fixture.h"
#include "support/pump_steps.h"
#include "support/simulate_years.h"
#include "ui/list_box.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/name_entry_dialogs.h"
#include "ui/popup_box.h"

namespace hl = plat::headless;

namespace {

const std::string kHallOut = FURLONGA_TEST_OUTPUT_DIR "/race_hall";

hl::Script HallClick(const Point& p)
{
    return hl::Script().Wait(200).MoveTo(p.x, p.y).Wait(20).Press(p.x, p.y).Wait(40).Release(p.x, p.y);
}

// Clicks on the points one after the other: the first as HallClick clicks, each further one
// straight after its move.
hl::Script HallClicks(const std::vector<Point>& points)
{
    hl::Script s = HallClick(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        s.Wait(200).MoveTo(points[i].x, points[i].y).Press(points[i].x, points[i].y).Wait(40).Release(points[i].x, points[i].y);
    return s;
}

Point HallTitleButton(uint32_t k)
{
    return Point(kTitleButtonTable[k].x + kTitleButtonWidth / 2, kTitleButtonTable[k].y + kTitleButtonHeight / 2);
}
Point HallMenuSpot(uint32_t k) { return Point(416, 212 + 64 * int32_t(k)); }
const Point kHallNext(594, 576), kHallBack(722, 576), kHallCodeSpot(720, 528), kHallProgrammeSpot(429, 55);
Point HallAreaSpot(uint32_t i) { return Point(96 + 48 * int32_t(i), 92); }
Point HallCourseSpot(uint32_t i) { return Point(168 + 192 * int32_t(i % 2), 124 + 24 * int32_t(i / 2)); }
Point HallDistanceSpot(uint32_t i) { return Point(104 + 64 * int32_t(i % 6), 444 + 24 * int32_t(i / 6)); }

bool HallTitleShown() { return answering::TopAs<TitleMenuScreen>() != nullptr; }
// The page shown and idle: not inside a nested pump of a drawing (loading a course pumps).
bool HallOn(uint32_t page)
{
    RaceHallScreen* s = GetRaceHallScreen();
    return s && answering::TopAs<RaceHallScreen>() == s && s->page == page && g_ModalDepth > 0 && g_Screen.nesting == 0;
}

// The page shown, no message over it and the last script played out.
bool HallPrompt() { return g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3; }
bool HallIdle(uint32_t page)
{
    return HallOn(page) && g_ModalDepth == 1 && !g_MessageWindow.IsShown() && !HallPrompt() && hl::ScriptDone();
}

// The last file asked for would ask before overwriting as the hall asks: its speaker, its yes/no pair.
void ExpectAskedAsTheHall(const ScriptedFileDialogs& dialogs)
{
    ASSERT_FALSE(dialogs.requests.empty());
    const FileDialogRequest& r = dialogs.requests.back();
    EXPECT_EQ(r.mode, FileDialogMode::Save);
    EXPECT_EQ(r.asker, PersonId(GetHallSpeaker()));
    EXPECT_EQ(r.askStyle, 5);
}

// The start-up gives the message engine its own output: listening starts at the title.
struct HallTexts : answering::RenderedTexts {
    using RenderedTexts::Listen;
    using RenderedTexts::Take;
    using RenderedTexts::LastText;
};

using HallSteps = PumpSteps;

// A yes/no box is answered yes while this is set, else no.
bool g_HallSayYes = false;
// Rows to click in the list popups that come, in order (the cancel row is row 0).
std::deque<int32_t> g_HallPopupRows;
// Told of each message window before it is clicked away.
std::function<void()> g_HallBeforeMessageClick;

// The program from its entry with the steps, the message window's and a race board's prompts
// clicked away and a yes/no box answered no.
int RunHall(HallSteps& s, HallTexts& texts)
{
    uint32_t lastClick = 0;
    return RunProgramFromEntry(hl::Script(), [&] {
        texts.Take();
        if (answering::TopAs<MessageBox>() && hl::ScriptDone()) {
            hl::Play(hl::Script().Wait(100).Key(g_HallSayYes ? plat::vk::Return : plat::vk::Escape));
            return;
        }
        if (ListBox* popup = answering::TopAs<ListBox>(); popup && hl::ScriptDone() && !g_HallPopupRows.empty() &&
                                                         hl::Now() - lastClick > 700) {
            lastClick = hl::Now();
            hl::Script pick;
            answering::ClickPopupRow(pick, *popup, g_HallPopupRows.front());
            g_HallPopupRows.pop_front();
            hl::Play(pick);
            return;
        }
        const bool prompt = g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
        if ((g_MessageWindow.IsShown() || prompt) && hl::ScriptDone() && hl::Now() - lastClick > 700) {
            if (g_HallBeforeMessageClick && g_MessageWindow.IsShown()) g_HallBeforeMessageClick();
            lastClick = hl::Now();
            hl::Play(HallClick(Point(400, 300)));
            return;
        }
        s.Pump();
    });
}



}  // namespace

TEST(RaceHall, WithoutASaveSlotTheCustomRaceIsRefusedAndTheMenuStays)
{
    std::filesystem::create_directories(kHallOut);
    HallTexts texts;
    HallSteps s;
    s.Add(HallTitleShown, [&] {
        texts.Listen();
        hl::Play(HallClick(HallTitleButton(2)));
    });
    s.Add([] { return HallOn(0); }, [] {
        hl::WriteFrontBufferPng(kHallOut + "/menu.png");
        hl::Play(HallClick(HallMenuSpot(0)));
    });
    s.Add([&] { return HallOn(0) && texts.Saw("使えるセーブデータが見つかりませんでした"); }, [&] {
        EXPECT_EQ(GetHallLoadedSlot(), kHallNoSlot);
        hl::Play(HallClick(HallMenuSpot(3)));
    });
    s.Add(HallTitleShown, [] { hl::Play(HallClick(HallTitleButton(3))); });
    RunHall(s, texts);
    EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
    ResetFramework();
}

// A double click on タイトルへ戻る (presses and releases together, as xdotool's click --repeat 2
// --delay 200, 330 or 420 makes them) leaves the hall at its first press; its second lands where
// the title's 終了 now stands, and the title stays. A click on 終了 after the double-click time
// ends the program at once.
TEST(RaceHall, ADoubleClickOnBackToTheTitleLeavesTheTitleStanding)
{
    const Point back = HallMenuSpot(3);
    const TitleButtonEntry& quit = kTitleButtonTable[3];
    ASSERT_TRUE(PointInRect(back, Rect(quit.x, quit.y, kTitleButtonWidth, kTitleButtonHeight)));
    HallTexts texts;
    HallSteps s;
    for (const uint32_t gap : {200u, 330u, 420u}) {
        s.Add(HallTitleShown, [] { hl::Play(HallClick(HallTitleButton(2))); });
        s.Add([] { return HallIdle(0); }, [back, gap] {
            hl::Play(hl::Script().Wait(600).MoveTo(back.x, back.y).Wait(20).Press(back.x, back.y).Release(back.x, back.y)
                         .Wait(gap).Press(back.x, back.y).Release(back.x, back.y).Wait(1500));
        });
        s.Add([] { return true; }, [gap] { EXPECT_TRUE(HallTitleShown()) << "presses " << gap << " ms apart"; });
    }
    s.Add(HallTitleShown, [quit] {
        hl::Play(hl::Script().Wait(600).MoveTo(quit.x + 20, quit.y + 20).Wait(20).Press(quit.x + 20, quit.y + 20)
                     .Release(quit.x + 20, quit.y + 20));
    });
    RunHall(s, texts);
    EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
    ResetFramework();
}

TEST(RaceHall, CustomRaceFromCodesAndWorldHorsesRunsAndComesBack)
{
    std::filesystem::create_directories(kHallOut);
    HallTexts texts;
    HallSteps s;
    std::vector<std::string> codes;
    HallEntrantList before;
    uint32_t dirtless = kHallCourseNone, dirtlessArea = 0, movedDistance = 0;
    uint16_t picked = kRaceIdNone;
    int racesRun = 0;

    // A saved game, and two horses of it as codes a friend would send.
    s.Add(HallTitleShown, [&] {
        texts.Listen();
        LoadInitialWorld();
        ASSERT_EQ(SaveGame(0), 1);
        LoadVersusCodeTables();
        for (uint32_t horse : {3u, 40u}) {
            char code[kVersusCodeBufferSize];
            GetHorseVersusCode(horse, code);
            codes.push_back(code);
        }
        hl::Play(HallClick(HallTitleButton(2)));
    });
    s.Add([] { return HallOn(0); }, [] { hl::Play(HallClick(HallMenuSpot(0))); });
    // No entrants yet: next is refused.
    s.Add([] { return HallOn(1); }, [] { hl::Play(HallClick(kHallNext)); });
    s.Add([&] { return HallOn(1) && texts.Saw("まだ１頭も登録されていません"); }, [&] {
        hl::SetClipboard(plat::Cp932ToUtf8(codes[0]));
        hl::Play(HallClick(kHallCodeSpot));
    });
    for (size_t k = 0; k < 2; ++k) {
        s.Add([] { return answering::TopAs<VersusCodeDialog>() != nullptr; },
              [] { hl::Play(hl::Script().Wait(100).Chord(plat::vk::Control, 'V').Wait(200).Key(plat::vk::Return)); });
        s.Add([k] { return HallOn(1) && g_HallEntrants.count == k + 1; }, [&, k] {
            if (k == 0) {
                hl::SetClipboard(plat::Cp932ToUtf8(codes[1]));
                hl::Play(HallClick(kHallCodeSpot));
                return;
            }
            // The seam of the candidate list: two horses of the loaded world. Four are too few.
            ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 120), 1);
            ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 250), 1);
            GetRaceHallScreen()->Draw();
            hl::Play(HallClick(kHallNext));
        });
    }
    s.Add([&] { return HallOn(1) && texts.Saw("出走馬が足りません"); }, [&] {
        ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 333), 1);
        g_HallEntrants.records[1].requestedGate = 0;
        g_HallEntrants.records[3].carriedWeight = 60;
        GetRaceHallScreen()->Draw();
        hl::WriteFrontBufferPng(kHallOut + "/entrants.png");
        before = g_HallEntrants;
        hl::Play(HallClick(kHallNext));
    });
    // The conditions: a course by a race of the programme; then another area, a course there
    // without dirt, a distance moved.
    s.Add([] { return HallOn(2); }, [] { hl::Play(HallClick(kHallProgrammeSpot)); });
    // The programme in the hall's own look opens on the year's first meeting; a card of the third
    // week picks its race.
    // Drawn whole: not inside a pump of its pictures' loading.
    const auto programmeIdle = [] { return answering::TopAs<RaceProgrammeScreen>() && g_Screen.nesting == 0; };
    s.Add(programmeIdle, [] { hl::Play(hl::Script().Wait(600)); });
    s.Add(programmeIdle, [&] {
        RaceProgrammeScreen& p = *answering::TopAs<RaceProgrammeScreen>();
        EXPECT_EQ(p.mode, 1);
        EXPECT_EQ(p.view, 0);
        EXPECT_EQ(p.selectedMeeting, 5);
        EXPECT_EQ(p.cancel != nullptr, true);
        EXPECT_EQ(p.commandIcon, nullptr);
        int32_t card = -1;
        for (int32_t i = 0; i < p.cardCount && card < 0; ++i)
            if (p.cards[i].x >= 80 + 176 * 2 && IsRaceCodeRegular(p.cards[i].code)) card = i;
        hl::WriteFrontBufferPng(kHallOut + "/programme.png");
        ASSERT_GE(card, 0) << p.cardCount;
        picked = RaceCodeToIndex(p.cards[card].code);
        hl::Play(HallClick(Point(p.cards[card].x + 40, p.cards[card].y + p.cards[card].h / 2)));
    });
    s.Add([] { return HallOn(2) && !answering::TopAs<RaceProgrammeScreen>(); }, [] { hl::Play(hl::Script().Wait(300)); });
    s.Add([] { return HallOn(2); }, [&] {
        const CustomRaceChoice& c = GetRaceHallScreen()->choice;
        EXPECT_EQ(GetHallCourseId(c.area, c.courseIndex), GetRaceTrack(picked));
        EXPECT_EQ(c.surface, GetRaceSurface(picked));
        EXPECT_EQ(c.distanceIndex, GetRaceDistanceIndex(picked));
        EXPECT_EQ(static_cast<HallPictureButton*>(GetRaceHallScreen()->FindButton(kHallFirstAreaButton + c.area))->selected, 1);
        hl::WriteFrontBufferPng(kHallOut + "/conditions_by_race.png");
    });
    s.Add([] { return HallOn(2); }, [&] {
        for (uint32_t a = 1; a < kHallAreas && dirtless == kHallCourseNone; ++a)
            for (uint32_t i = 0; i < kHallAreaCourses[a] && dirtless == kHallCourseNone; ++i)
                if (FirstAvailableDistance(GetHallCourseId(a, i), 1) == kHallNoDistance) dirtlessArea = a, dirtless = i;
        ASSERT_NE(dirtless, kHallCourseNone) << "every course of areas 1..4 has a dirt start";
        hl::Play(HallClick(HallAreaSpot(dirtlessArea)));
    });
    s.Add([&] { return HallOn(2) && GetRaceHallScreen()->choice.area == dirtlessArea; },
          [&] { hl::Play(HallClick(HallCourseSpot(dirtless))); });
    s.Add([&] { return HallOn(2) && GetRaceHallScreen()->choice.courseIndex == dirtless; }, [&] {
        const CustomRaceChoice& c = GetRaceHallScreen()->choice;
        EXPECT_EQ(c.surface, 0u);
        const uint32_t course = GetHallCourseId(dirtlessArea, dirtless);
        for (uint32_t d = kHallDistances; d-- > 0;)
            if (d != c.distanceIndex && IsHallCourseDistanceAvailable(course, 0, d)) {
                movedDistance = d;
                break;
            }
        hl::Play(HallClick(HallDistanceSpot(movedDistance)));
    });
    s.Add([&] { return HallOn(2) && GetRaceHallScreen()->choice.distanceIndex == movedDistance; }, [] {
        hl::WriteFrontBufferPng(kHallOut + "/conditions.png");
        hl::Play(HallClick(kHallNext));
    });
    s.Add([] { return HallOn(3); }, [] {
        hl::WriteFrontBufferPng(kHallOut + "/details.png");
        hl::Play(HallClick(kHallNext));
    });
    // The race is run; then page 1 again with the same entrants, gates and weights.
    s.Add([&] { return HallOn(1) && RaceDescriptor::conditions.Mode == kRaceModeHall; }, [&] {
        ++racesRun;
        const RaceConditions& c = RaceDescriptor::conditions;
        EXPECT_EQ(c.Track, GetHallCourseId(dirtlessArea, dirtless));
        EXPECT_EQ(c.TrackSurface, 0);
        EXPECT_EQ(c.DistanceIndex, movedDistance);
        ASSERT_EQ(g_HallEntrants.count, before.count);
        for (uint32_t i = 0; i < before.count; ++i) {
            EXPECT_STREQ(g_HallEntrants.records[i].card.HorseName, before.records[i].card.HorseName) << i;
            EXPECT_EQ(g_HallEntrants.records[i].requestedGate, before.records[i].requestedGate) << i;
            EXPECT_EQ(g_HallEntrants.records[i].carriedWeight, before.records[i].carriedWeight) << i;
        }
        EXPECT_EQ(g_HallEntrants.records[1].assignedGate, 0);
        RunnerCard fromCode;
        ASSERT_EQ(UnpackVersusCode(&fromCode, codes[0].c_str()), 1);
        EXPECT_STREQ(g_HallEntrants.records[0].card.HorseName, fromCode.HorseName);
        hl::WriteFrontBufferPng(kHallOut + "/after_race.png");
        hl::Play(HallClick(kHallBack));
    });
    s.Add([] { return HallOn(0); }, [] { hl::Play(HallClick(HallMenuSpot(3))); });
    s.Add(HallTitleShown, [] { hl::Play(HallClick(HallTitleButton(3))); });
    RunHall(s, texts);
    EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
    EXPECT_EQ(racesRun, 1);
    ResetFramework();
}

// Page 1 by the mouse: a sort, two candidates ticked and added, the automatic fill with fillies
// and mares and then with any to a full gate, an entrant removed, a horse's .VS written and its
// code copied from the code window; page 3: a gate, a weight, a marker, the going and a jockey
// from the chooser; the race run with a replay saved, and the replay menu playing that file to
// the same outcome with every jockey given back its values.
TEST(RaceHall, EntrantPagesAndAReplayOfTheRace)
{
    std::filesystem::create_directories(kHallOut);
    const std::filesystem::path files = std::filesystem::path(kHallOut) / "files";
    std::filesystem::remove_all(files);
    std::filesystem::create_directories(files);
    const std::string vsPath = (files / "horse.VS").string(), vtrPath = (files / "race.VTR").string();
    HallTexts texts;
    HallSteps s;
    ScriptedFileDialogs dialogs;
    uint64_t liveHash = 0, replayHash = 0;
    uint32_t abilityBefore = 0;
    uint16_t chosenJockey = 0;
    std::string copied;
    auto screen = [] { return GetRaceHallScreen(); };
    const Point kFill(476, 160), kAdd(476, 240), kRemove(476, 320), kWriteFile(216, 528), kShowCode(344, 528);
    auto candidateRow = [](uint32_t r) { return Point(132, 80 + 24 * int32_t(r)); };

    s.Add(HallTitleShown, [&] {
        texts.Listen();
        g_HallSayYes = false;
        LoadInitialWorld();
        ASSERT_EQ(SaveGame(0), 1);
        ASSERT_EQ(SaveGame(1), 1);
        hl::Play(HallClick(HallTitleButton(2)));
    });
    s.Add([] { return HallIdle(0); }, [] { hl::Play(HallClick(HallMenuSpot(0))); });
    s.Add([] { return HallIdle(1); }, [&] {
        ASSERT_GT(screen()->candidates.size(), 20u);
        EXPECT_EQ(screen()->sortKey, 3u);
        EXPECT_FALSE(screen()->FindButton(kHallAddButton)->enabled) << "nothing ticked";
        hl::WriteFrontBufferPng(kHallOut + "/page1.png");
        hl::Play(HallClick(Point(296, 56)));  // by prize money
    });
    s.Add([&] { return HallIdle(1) && screen()->sortKey == 2; }, [&] {
        for (size_t i = 1; i < screen()->candidates.size(); ++i)
            EXPECT_GE(CandidateKey(screen()->candidates[i - 1], 2), CandidateKey(screen()->candidates[i], 2));
        hl::Script tick = HallClick(candidateRow(0));
        tick.Wait(100).MoveTo(candidateRow(2).x, candidateRow(2).y).Press(candidateRow(2).x, candidateRow(2).y).Wait(40)
            .Release(candidateRow(2).x, candidateRow(2).y);
        hl::Play(tick);
    });
    s.Add([&] { return HallIdle(1) && screen()->tickedCount == 2; }, [&] {
        EXPECT_TRUE(screen()->FindButton(kHallAddButton)->enabled);
        EXPECT_FALSE(screen()->FindButton(kHallWriteFileButton)->enabled) << "two ticked";
        hl::WriteFrontBufferPng(kHallOut + "/page1_ticked.png");
        hl::Play(HallClick(kAdd));
    });
    s.Add([&] { return HallIdle(1) && g_HallEntrants.count == 2; }, [&] {
        EXPECT_EQ(screen()->tickedCount, 0u);
        hl::Play(HallClick(kFill));
    });
    // The filter: fillies and mares, then OK.
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown(); }, [&] {
        hl::Play(hl::Script().Wait(300));
    });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown() && hl::ScriptDone(); }, [&] {
        hl::WriteFrontBufferPng(kHallOut + "/fill_filter.png");
        // Clicks beside the dialog on the page's next button and a candidate row are not the
        // page's (it stays on page 1 with nothing ticked); then G1 winners only, fillies and
        // mares, OK.
        hl::Play(HallClicks({kHallNext, candidateRow(3), Point(392, 236), Point(448, 332), Point(436, 364)}));
    });
    s.Add([&] { return HallIdle(1) && g_HallEntrants.count > 2; }, [&] {
        EXPECT_EQ(screen()->tickedCount, 0u) << "a click beside the filter dialog ticked a candidate";
        EXPECT_LT(g_HallEntrants.count, kHallEntrantCapacity);
        for (uint32_t i = 2; i < g_HallEntrants.count; ++i) EXPECT_EQ(g_HallEntrants.records[i].card.Sex, 1) << i;
        hl::WriteFrontBufferPng(kHallOut + "/page1_fillies.png");
        hl::Play(HallClick(kFill));
    });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown(); }, [&] { hl::Play(hl::Script().Wait(300)); });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown() && hl::ScriptDone(); }, [&] {
        hl::Play(HallClick(Point(436, 364)));
    });
    s.Add([&] { return HallIdle(1) && g_HallEntrants.count == kHallEntrantCapacity; }, [&] {
        EXPECT_FALSE(screen()->FindButton(kHallFillButton)->enabled);
        EXPECT_FALSE(screen()->FindButton(kHallCodeButton)->enabled);
        hl::WriteFrontBufferPng(kHallOut + "/page1_full.png");
        // The last entrant ticked and removed.
        hl::Play(HallClicks({Point(652, 80 + 24 * 17), kRemove}));
    });
    s.Add([&] { return HallIdle(1) && g_HallEntrants.count == kHallEntrantCapacity - 1; }, [&] {
        // One candidate ticked: its versus file written.
        dialogs.Choose({vsPath});
        hl::Play(HallClicks({candidateRow(1), kWriteFile}));
    });
    s.Add([&] { return HallPrompt() && texts.Saw("書き出しました"); }, [] {});
    s.Add([&] { return HallIdle(1) && std::filesystem::exists(vsPath); }, [&] {
        EXPECT_EQ(std::filesystem::file_size(vsPath), kVersusFileSize);
        ExpectAskedAsTheHall(dialogs);
        EXPECT_TRUE(screen()->FindButton(kHallShowCodeButton)->enabled);
        hl::Play(HallClick(kShowCode));
    });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown(); }, [&] { hl::Play(hl::Script().Wait(300)); });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown() && hl::ScriptDone(); }, [&] {
        hl::WriteFrontBufferPng(kHallOut + "/code_window.png");
        hl::Play(HallClick(Point(490, 344)));
    });
    s.Add([&] { return HallIdle(1) && !hl::Clipboard().empty(); }, [&] {
        copied = plat::Utf8ToCp932(hl::Clipboard());
        const int32_t horse = screen()->SingleTickedCandidate();
        ASSERT_GE(horse, 0);
        char code[kVersusCodeBufferSize];
        GetHorseVersusCode(uint32_t(horse), code);
        EXPECT_NE(copied.find(std::string(code, 10)), std::string::npos) << copied;
        hl::Play(HallClick(kHallNext));
    });
    s.Add([] { return HallIdle(2); }, [] { hl::Play(HallClick(kHallNext)); });
    s.Add([] { return HallIdle(3); }, [&] {
        hl::WriteFrontBufferPng(kHallOut + "/page3.png");
        // Gate of entrant 0 up (from drawn to 0), weight of entrant 1 down, marker of 2, going.
        hl::Play(HallClicks({Point(104, 152), Point(392, 176), Point(474, 200), Point(372, 84)}));
    });
    s.Add([&] { return HallIdle(3) && hl::ScriptDone() && screen()->choice.goingOption == 0; }, [&] {
        EXPECT_EQ(g_HallEntrants.records[0].requestedGate, 0);
        EXPECT_EQ(g_HallEntrants.records[2].flags & kHallEntrantMarked, kHallEntrantMarked);
        hl::Play(HallClick(Point(332, 152)));  // the jockey of entrant 0
    });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown(); }, [&] { hl::Play(hl::Script().Wait(300)); });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown() && hl::ScriptDone(); }, [&] {
        hl::WriteFrontBufferPng(kHallOut + "/jockeys.png");
        hl::Play(HallClick(Point(348, 204 + 24)));  // the second row: a jockey of the world
    });
    s.Add([] { return HallIdle(3) && g_HallEntrants.records[0].jockeyId != kPlaceholderJockey; }, [&] {
        chosenJockey = g_HallEntrants.records[0].jockeyId;
        abilityBefore = GetJockeyAbility(chosenJockey, 0);
        hl::WriteFrontBufferPng(kHallOut + "/page3_set.png");
        g_HallSayYes = true;
        dialogs.Choose({vtrPath});
        hl::Play(HallClick(kHallNext));
    });
    s.Add([&] { return HallIdle(1) && std::filesystem::exists(vtrPath); }, [&] {
        liveHash = HashRace();
        EXPECT_EQ(std::filesystem::file_size(vtrPath), kReplayFileSize);
        ExpectAskedAsTheHall(dialogs);
        hl::Play(HallClick(kHallBack));
    });
    s.Add([] { return HallIdle(0); }, [&] {
        dialogs.Choose({vtrPath});
        hl::Play(HallClick(HallMenuSpot(2)));
    });
    s.Add([&] { return HallIdle(0) && dialogs.answers.empty() && hl::ScriptDone() && g_ModalDepth == 1; }, [&] {
        replayHash = HashRace();
        EXPECT_EQ(replayHash, liveHash);
        EXPECT_EQ(GetJockeyAbility(chosenJockey, 0), abilityBefore);
        g_HallSayYes = false;
        hl::WriteFrontBufferPng(kHallOut + "/after_replay.png");
        hl::Play(HallClick(HallMenuSpot(3)));
    });
    s.Add(HallTitleShown, [] { hl::Play(HallClick(HallTitleButton(3))); });
    try {
        RunHall(s, texts);
    } catch (...) {
        g_HallSayYes = false;
        ResetFramework();
        FAIL() << "stopped before step " << s.next << ": " << texts.All();
    }
    g_HallSayYes = false;
    EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;
    EXPECT_NE(liveHash, 0u);
    ResetFramework();
}

// The trial races from the menu: page 4 takes one of the player's horses and the course class
// (turf middle), the intro declined; the fresh stock's six titles are marked and taken (five
// carried, one left over), four go back, and the records screen opens on the titles tab. Page 5
// refuses next without a runner; the own horse is chosen there with the front-runner style, three
// levels are passed with the result panel and the menu, then "中断" leaves with the run in
// FRLTRDAT.FRL; entering again resumes at level 4 without page 4, where a carried title runs as
// the substitute, and "終了" puts the run into the hall of records and the carried titles into the
// stock. A progress file with a flipped byte is
// kept as FRLTRDAT.BAK with one word of the special person, the mode starts afresh, and a custom
// race's entrants are as they were after the visit.
TEST(RaceHall, TrialRacesRunSuspendResumeAndEnd)
{
    std::filesystem::create_directories(kHallOut);
    HallTexts texts;
    HallSteps s;
    struct IdleDrawsKept {
        int was = GetIdleRandomFlag();
        ~IdleDrawsKept() { IdleRandomFlag(was); }
    } idleDraws;
    auto screen = [] { return GetRaceHallScreen(); };
    const Point kAdd4(476, 120), kDirt(624, 216), kTurf(576, 216), kMileItem(648, 248), kMiddleItem(712, 248);
    const Point kRunnerNext(720, 576);
    const Point kTakeTitles(484, 396), kReturnTitles(484, 436), kRecordsButton(484, 532);
    const Point kTitlesTab(592, 576), kRecordsClose(740, 528);
    auto pickerRow = [](uint32_t r) { return Point(260, 360 + 24 * int32_t(r)); };
    auto heldRow = [](int32_t i) { return Point(640, 360 + 24 * i); };
    int32_t leftOver = kTrialNoTitle, kept = kTrialNoTitle;
    auto candidateRow = [](uint32_t r) { return Point(132, 80 + 24 * int32_t(r)); };
    std::vector<uint16_t> mine;
    std::string chosen;
    int32_t prizeAtSuspend = 0;
    std::vector<uint8_t> damaged;
    HallEntrantList customField;
    uint32_t panels = 0;
    auto fileBytes = [](const char* name) {
        return ReadFileBytes(plat::ResolvePath(name));
    };
    // The runner page of a level, and its race run: the own horse's row (or a carried title's)
    // and the confirm button, then the front-runner mark (the style is free on these levels),
    // then next.
    const Point kConfirmRunner(396, 200), kFrontMark(392, 368);
    std::vector<int32_t> heldAfterChoice;
    int32_t stockBefore[kTrialTitles] = {};
    std::string substituteRan;
    auto runLevel = [&](int32_t level, std::vector<int32_t> menu, bool yes, int32_t row = 0) {
        s.Add([=] { return HallIdle(5) && screen()->trial.level == level; }, [=] {
            EXPECT_EQ(screen()->trial.runnerMode, 0);
            EXPECT_EQ(std::string(RaceDescriptor::conditions.Name), "トライアルLV" + std::to_string(level + 1));
            const Point at(200, 172 + 24 * row);
            hl::Play(HallClicks({at, kConfirmRunner}));
        });
        s.Add([=] { return HallIdle(5) && screen()->trial.runnerMode == (row ? 2 : 1); }, [=, &heldAfterChoice, &stockBefore] {
            EXPECT_EQ(screen()->trial.styleSelectable, 1);
            EXPECT_TRUE(screen()->FindButton(kHallResetRunnerButton)->enabled);
            const TrialRun& run = screen()->trial;
            heldAfterChoice.assign(run.heldTitles, run.heldTitles + run.heldCount);
            for (uint32_t t = 0; t < kTrialTitles; ++t) stockBefore[t] = run.titleStock[t];
            hl::Play(HallClick(kFrontMark));
        });
        s.Add([=] { return HallIdle(5) && screen()->trial.runningStyle == 0; }, [=] {
            hl::WriteFrontBufferPng(kHallOut + "/trial_runner_level" + std::to_string(level + 1) + ".png");
            for (int32_t r : menu) g_HallPopupRows.push_back(r);
            g_HallSayYes = yes;
            hl::Play(HallClick(kRunnerNext));
        });
    };
    auto timesSaid = [&](const std::string& words) {
        uint32_t n = 0;
        for (const std::string& t : texts.texts) n += t.find(words) != std::string::npos;
        return n;
    };
    uint32_t noHorseSaid = 0;

    // The result panel with the runner's place, under the special person's words.
    g_HallBeforeMessageClick = [&] {
        const std::string& last = texts.LastText();
        if (last.find("着でした") == std::string::npos || !GetRaceHallScreen()) return;
        const int32_t level = GetRaceHallScreen()->trial.level;
        if (uint32_t(level + 1) <= panels) return;
        ++panels;
        if (level == 3) substituteRan = g_HallEntrants.records[0].card.HorseName;
        hl::WriteFrontBufferPng(kHallOut + "/trial_result_level" + std::to_string(level + 1) + ".png");
    };
    s.Add(HallTitleShown, [&] {
        texts.Listen();
        g_HallSayYes = false;
        g_HallPopupRows.clear();
        LoadInitialWorld();
        // The draws follow the game's own steps, not the polls of the clicks' timing: the races of
        // the run come out the same whatever ran before in the process.
        IdleRandomFlag(0);
        mine = TakeOverPlayerHorses(4);
        ASSERT_EQ(mine.size(), 4u);
        ASSERT_EQ(SaveGame(0), 1);
        hl::Play(HallClick(HallTitleButton(2)));
    });
    s.Add([] { return HallIdle(0); }, [] { hl::Play(HallClick(HallMenuSpot(1))); });
    // The intro question is declined (a box answered no); page 4.
    s.Add([] { return HallIdle(4); }, [&] {
        EXPECT_TRUE(texts.Saw("説明を聞いていきますか")) << texts.All();
        EXPECT_EQ(screen()->trialProgress.IsHintShown(11), 1);
        EXPECT_EQ(screen()->visibleRows, 8u);
        ASSERT_EQ(screen()->candidates.size(), mine.size());
        for (uint16_t h : screen()->candidates) {
            EXPECT_TRUE(IsPlayerHorse(h)) << h;
            EXPECT_GE(GetRaceHorseAge(h), 4u) << h;
        }
        EXPECT_EQ(screen()->FindButton(kHallFillButton), nullptr);
        EXPECT_TRUE(screen()->FindButton(kHallFirstClassItem + 4)->enabled) << "the turf group has five items";
        hl::WriteFrontBufferPng(kHallOut + "/page4.png");
        hl::Play(HallClick(kHallNext));
    });
    s.Add([&] { return HallIdle(4) && texts.Saw("まだ馬が選ばれていません"); }, [&] {
        hl::Play(HallClicks({candidateRow(0), kAdd4}));
    });
    s.Add([&] { return HallIdle(4) && g_HallEntrants.count == 1; }, [&] {
        EXPECT_STREQ(g_HallEntrants.records[0].card.HorseName, GetRaceHorseName(screen()->candidates[0], 0));
        // A second horse: the page asks before it replaces the first, and a click ticks one only.
        g_HallSayYes = true;
        hl::Play(HallClicks({candidateRow(2), candidateRow(1), kAdd4}));
    });
    s.Add([&] {
        return HallIdle(4) && g_HallEntrants.count == 1 &&
               std::string(g_HallEntrants.records[0].card.HorseName) == GetRaceHorseName(screen()->candidates[1], 0);
    }, [&] {
        EXPECT_TRUE(texts.Saw("入れ替えますか")) << texts.All();
        g_HallSayYes = false;
        hl::Play(HallClicks({kDirt, kMileItem}));
    });
    s.Add([&] { return HallIdle(4) && screen()->trial.courseClass == 6; }, [&] {
        EXPECT_FALSE(screen()->FindButton(kHallFirstClassItem + 3)->enabled);
        EXPECT_EQ(static_cast<HallPictureButton*>(screen()->FindButton(kHallFirstClassItem + 1))->selected, 1);
        hl::Play(HallClicks({kTurf, kMiddleItem}));
    });
    s.Add([&] { return HallIdle(4) && screen()->trial.courseClass == 2; }, [&] {
        EXPECT_EQ(static_cast<HallPictureButton*>(screen()->FindButton(kHallFirstClassItem + 2))->selected, 1);
        hl::WriteFrontBufferPng(kHallOut + "/page4_set.png");
        // A fresh stock: titles 0..5, one each, all six marked and taken.
        TrialTitlePicker* picker = GetTrialTitlePicker();
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->rowCount, 6u);
        for (uint32_t r = 0; r < 6; ++r) {
            EXPECT_EQ(picker->counts[picker->GetRowTitle(r)], 1) << r;
            EXPECT_LT(picker->GetRowTitle(r), 6) << r;
        }
        std::vector<Point> take;
        for (uint32_t r = 0; r < 6; ++r) take.push_back(pickerRow(r));
        take.push_back(kTakeTitles);
        hl::Play(HallClicks(take));
    });
    // Five carried and one left over, said; four of the five marked and returned.
    s.Add([&] { return HallIdle(4) && screen()->trial.heldCount == 5; }, [&] {
        EXPECT_TRUE(texts.Saw("１件は入りきりませんでした")) << texts.All();
        TrialTitlePicker* picker = GetTrialTitlePicker();
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->rowCount, 1u);
        leftOver = picker->GetRowTitle(0);
        for (int32_t i = 0; i < 5; ++i) EXPECT_NE(screen()->trial.heldTitles[i], leftOver) << i;
        kept = screen()->trial.heldTitles[0];
        EXPECT_EQ(screen()->trial.GetTitleStock(uint32_t(kept)), 0);
        hl::WriteFrontBufferPng(kHallOut + "/page4_titles_taken.png");
        hl::Play(HallClicks({heldRow(1), heldRow(2), heldRow(3), heldRow(4), kReturnTitles}));
    });
    s.Add([&] { return HallIdle(4) && screen()->trial.heldCount == 1; }, [&] {
        EXPECT_EQ(screen()->trial.heldTitles[0], kept);
        EXPECT_EQ(GetTrialTitlePicker()->rowCount, 5u);
        hl::WriteFrontBufferPng(kHallOut + "/page4_titles_returned.png");
        hl::Play(HallClick(kRecordsButton));
    });
    // The records from page 4: no record yet, the titles tab with none earned.
    s.Add([] { return answering::TopAs<TrialRecordsScreen>() && hl::ScriptDone(); }, [&] {
        EXPECT_EQ(answering::TopAs<TrialRecordsScreen>()->rowCount, 0u);
        hl::Play(HallClick(kTitlesTab));
    });
    s.Add([] {
        TrialRecordsScreen* r = answering::TopAs<TrialRecordsScreen>();
        return r && r->tab == 1 && hl::ScriptDone();
    }, [&] {
        EXPECT_EQ(answering::TopAs<TrialRecordsScreen>()->rowCount, kTrialTitles);
        hl::Play(hl::Script().Wait(300));
    });
    s.Add([] { return answering::TopAs<TrialRecordsScreen>() && hl::ScriptDone() && g_Screen.nesting == 0; }, [&] {
        hl::WriteFrontBufferPng(kHallOut + "/trial_records_from_page4.png");
        hl::Play(HallClick(kRecordsClose));
    });
    s.Add([] { return HallIdle(4); }, [&] {
        // The seam: a horse that passes the first levels, a front runner at its best.
        RunnerCard& card = g_HallEntrants.records[0].card;
        card.SetSpeed(100);
        card.SetStamina(100);
        card.SetDevelopment(100);
        card.SetExperience(100);
        card.SetCondition(105);
        card.SetGuts(3);
        card.SetBuildType(0);
        card.SetFlexibility2(0);
        card.SetTemperament(3);
        chosen = g_HallEntrants.records[0].card.HorseName;
        hl::Play(HallClick(kHallNext));
    });
    // Next before a runner is chosen: the page says so and stays.
    s.Add([&] { return HallIdle(5) && screen()->trial.level == 0; }, [&] {
        noHorseSaid = timesSaid("まだ馬が選ばれていません");
        EXPECT_FALSE(screen()->FindButton(kHallConfirmRunnerButton)->enabled);
        hl::Play(HallClick(kRunnerNext));
    });
    s.Add([&] { return HallIdle(5) && timesSaid("まだ馬が選ばれていません") > noHorseSaid; }, [] {});
    // Level 1: continue; level 2: suspend answered no, the menu again, continue; level 3: the
    // menu cancelled, which asks the suspend question, answered yes.
    runLevel(0, {1}, false);
    runLevel(1, {2, 1}, false);
    runLevel(2, {0}, true);
    s.Add([] { return HallIdle(0); }, [&] {
        g_HallSayYes = false;
        EXPECT_TRUE(texts.Saw("次に来たときは")) << texts.All();
        EXPECT_EQ(fileBytes(kTrialProgressFileName).size(), kTrialProgressFileBytes);
        TrialProgress p;
        ASSERT_EQ(p.Load(), TrialProgressLoad::kRead);
        EXPECT_EQ(p.IsInProgress(), 1);
        EXPECT_EQ(p.GetLevel(), 2u);
        EXPECT_EQ(p.GetCourseClass(), 2u);
        prizeAtSuspend = int32_t(p.GetPrizeTotal());
        EXPECT_GE(prizeAtSuspend, 60);
        EXPECT_EQ(g_HallEntrants.count, 0u) << "the custom race's empty field restored";
        hl::Play(HallClick(HallMenuSpot(1)));
    });
    // Resumed at level 4 without page 4: the horse, class and prize total kept; then "終了".
    s.Add([&] { return HallIdle(5); }, [&] {
        EXPECT_EQ(screen()->trial.level, 3);
        EXPECT_EQ(screen()->trial.courseClass, 2u);
        EXPECT_EQ(screen()->trial.prizeTotal, prizeAtSuspend);
        EXPECT_STREQ(screen()->trial.horse.card.HorseName, chosen.c_str());
        EXPECT_EQ(screen()->trial.horse.card.Speed, 100);
    });
    // Level 4 run by the first carried title as a substitute, then "終了".
    runLevel(3, {3}, true, 1);
    s.Add([] { return HallIdle(0); }, [&] {
        g_HallSayYes = false;
        TrialProgress p;
        ASSERT_EQ(p.Load(), TrialProgressLoad::kRead);
        EXPECT_EQ(p.IsInProgress(), 0);
        EXPECT_STREQ(p.GetRecordName(0), chosen.c_str());
        EXPECT_EQ(p.GetRecordLevel(0), 3u);
        EXPECT_EQ(p.GetRecordSubstitutes(0), 1u);
        // The substitute ran under its title's name, for half the prize and no title; the titles
        // still carried went into the stock, the spent one did not.
        EXPECT_EQ(substituteRan, GetTrialTitleText(kept));
        const int32_t place = screen()->trial.place;
        EXPECT_LE(place, 2);
        EXPECT_EQ(int32_t(p.GetRecordPrize(0)) - prizeAtSuspend, TrialPrize(place, 3, 2));
        for (uint32_t t = 0; t < kTrialTitles; ++t) {
            int32_t carried = 0;
            for (int32_t h : heldAfterChoice) carried += h == int32_t(t);
            EXPECT_EQ(int32_t(p.GetTitleStock(t)), stockBefore[t] + carried) << t;
        }
        EXPECT_EQ(p.HasAchievement(0), 0);
        // A byte of the file flipped; a custom race's field set up before the visit.
        std::vector<uint8_t> bytes = fileBytes(kTrialProgressFileName);
        ASSERT_EQ(bytes.size(), kTrialProgressFileBytes);
        bytes[300] ^= 0x04;
        damaged = bytes;
        std::ofstream(plat::ResolvePath(kTrialProgressFileName), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 120), 1);
        ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 250), 1);
        g_HallEntrants.records[1].carriedWeight = 60;
        customField = g_HallEntrants;
        hl::Play(HallClick(HallMenuSpot(1)));
    });
    // One word of the file kept aside; the mode as on a first visit (the intro asked again).
    s.Add([] { return HallIdle(4); }, [&] {
        uint32_t said = 0;
        for (const std::string& t : texts.texts) said += t.find("記録ファイルが読めませんでした") != std::string::npos;
        EXPECT_EQ(said, 1u);
        EXPECT_EQ(fileBytes(kTrialProgressBackupName), damaged);
        EXPECT_EQ(screen()->trialProgress.GetRecordName(0)[0], 0);
        EXPECT_EQ(g_HallEntrants.count, 0u);
        hl::WriteFrontBufferPng(kHallOut + "/page4_fresh.png");
        hl::Play(HallClick(kHallBack));
    });
    s.Add([] { return HallIdle(0); }, [&] {
        ASSERT_EQ(g_HallEntrants.count, customField.count);
        for (uint32_t i = 0; i < customField.count; ++i) {
            EXPECT_STREQ(g_HallEntrants.records[i].card.HorseName, customField.records[i].card.HorseName) << i;
            EXPECT_EQ(g_HallEntrants.records[i].carriedWeight, customField.records[i].carriedWeight) << i;
        }
        hl::Play(HallClick(HallMenuSpot(3)));
    });
    s.Add(HallTitleShown, [] { hl::Play(HallClick(HallTitleButton(3))); });
    try {
        RunHall(s, texts);
    } catch (const plat::ProcessExit& e) {
        g_HallSayYes = false;
        g_HallBeforeMessageClick = nullptr;
        ResetFramework();
        FAIL() << "the program ended with " << e.code << " before step " << s.next << ": " << texts.All();
    } catch (const std::exception& e) {
        g_HallSayYes = false;
        g_HallBeforeMessageClick = nullptr;
        ResetFramework();
        FAIL() << e.what() << " before step " << s.next << ": " << texts.All();
    } catch (...) {
        g_HallSayYes = false;
        g_HallBeforeMessageClick = nullptr;
        ResetFramework();
        FAIL() << "stopped before step " << s.next << ": " << texts.All();
    }
    g_HallSayYes = false;
    g_HallPopupRows.clear();
    g_HallBeforeMessageClick = nullptr;
    EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next << ": " << texts.All();
    EXPECT_EQ(panels, 4u);
    ResetFramework();
}

namespace {

const Point kHallWriteFile(216, 528), kHallShowCode(344, 528), kHallReadFiles(592, 528), kHallAdd(476, 240),
    kHallAddOnPage4(476, 120), kHallCopyCode(490, 344);
Point HallCandidateRow(uint32_t r) { return Point(132, 80 + 24 * int32_t(r)); }

// The row of the candidate list (from its top) that shows the horse; -1 when none.
int32_t HallCandidateRowOf(uint16_t horse)
{
    const RaceHallScreen* s = GetRaceHallScreen();
    for (size_t i = 0; s && i < s->candidates.size(); ++i)
        if (s->candidates[i] == horse && i >= s->scrollTop && i < s->scrollTop + s->visibleRows)
            return int32_t(i - s->scrollTop);
    return -1;
}

// The hall run to its end, the globals of the answers put back whatever happens.
void RunHallToEnd(HallSteps& s, HallTexts& texts)
{
    try {
        RunHall(s, texts);
    } catch (...) {
        g_HallSayYes = false;
        g_HallPopupRows.clear();
        ResetFramework();
        FAIL() << "stopped before step " << s.next << ": " << texts.All();
    }
    g_HallSayYes = false;
    EXPECT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next << ": " << texts.All();
}

}  // namespace

// The way to a versus file and a code, as a player finds it: the greyed buttons say, when
// clicked, that one horse of the list on the left must be chosen (with none and with two); with
// one chosen its file is written and its code copied; the file read back by button 7 and the
// code pasted into the code dialog by button 8 each bring that horse in as an entrant.
TEST(RaceHall, AVersusFileAndACodeMadeFromTheHallReadBack)
{
    std::filesystem::create_directories(kHallOut);
    const std::filesystem::path files = std::filesystem::path(kHallOut) / "versus";
    std::filesystem::remove_all(files);
    std::filesystem::create_directories(files);
    const std::string vsPath = (files / "horse.VS").string();
    HallTexts texts;
    HallSteps s;
    ScriptedFileDialogs dialogs;
    auto screen = [] { return GetRaceHallScreen(); };
    uint16_t horse = 0;
    RunnerCard expected;

    s.Add(HallTitleShown, [&] {
        texts.Listen();
        LoadInitialWorld();
        ASSERT_EQ(SaveGame(0), 1);
        hl::Play(HallClick(HallTitleButton(2)));
    });
    s.Add([] { return HallIdle(0); }, [] { hl::Play(HallClick(HallMenuSpot(0))); });
    s.Add([] { return HallIdle(1); }, [&] {
        EXPECT_FALSE(screen()->FindButton(kHallWriteFileButton)->enabled);
        EXPECT_FALSE(screen()->FindButton(kHallShowCodeButton)->enabled);
        hl::Play(HallClick(kHallWriteFile));
    });
    s.Add([&] { return HallIdle(1) && texts.Saw("一覧の馬をクリックして、１頭だけ選んでください"); }, [&] {
        EXPECT_TRUE(dialogs.requests.empty());
        hl::Play(HallClicks({HallCandidateRow(0), HallCandidateRow(1), kHallShowCode}));
    });
    s.Add([&] { return HallIdle(1) && texts.Saw("いま２頭が選ばれています"); }, [&] {
        hl::WriteFrontBufferPng(kHallOut + "/versus_two_ticked.png");
        dialogs.Choose({vsPath});
        hl::Play(HallClicks({HallCandidateRow(1), kHallWriteFile}));
    });
    s.Add([&] { return HallIdle(1) && texts.Saw("書き出しました"); }, [&] {
        horse = uint16_t(screen()->SingleTickedCandidate());
        HallEntrantRecord r;
        FillHallEntrantFromHorse(r, horse);
        expected = r.card;
        EXPECT_EQ(std::filesystem::file_size(vsPath), kVersusFileSize);
        hl::Play(HallClick(kHallShowCode));
    });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown() && hl::ScriptDone(); }, [&] {
        hl::Play(hl::Script().Wait(300));
    });
    s.Add([] { return g_ModalDepth > 1 && !g_MessageWindow.IsShown() && hl::ScriptDone(); }, [&] {
        hl::WriteFrontBufferPng(kHallOut + "/versus_code_window.png");
        hl::SetClipboard("");
        hl::Play(HallClick(kHallCopyCode));
    });
    // The file read back.
    s.Add([&] { return HallIdle(1) && !hl::Clipboard().empty(); }, [&] {
        dialogs.Choose({vsPath});
        hl::Play(HallClick(kHallReadFiles));
    });
    // The code pasted into the code dialog.
    s.Add([] { return HallIdle(1) && g_HallEntrants.count == 1; }, [&] {
        EXPECT_STREQ(g_HallEntrants.records[0].card.HorseName, expected.HorseName);
        EXPECT_EQ(g_HallEntrants.records[0].card.Speed, expected.Speed);
        EXPECT_EQ(g_HallEntrants.records[0].card.Stamina, expected.Stamina);
        hl::Play(HallClick(kHallCodeSpot));
    });
    s.Add([] { return answering::TopAs<VersusCodeDialog>() != nullptr; },
          [] { hl::Play(hl::Script().Wait(100).Chord(plat::vk::Control, 'V').Wait(200).Key(plat::vk::Return)); });
    s.Add([] { return HallIdle(1) && g_HallEntrants.count == 2; }, [&] {
        EXPECT_STREQ(g_HallEntrants.records[1].card.HorseName, expected.HorseName);
        EXPECT_EQ(g_HallEntrants.records[1].card.Speed, expected.Speed);
        EXPECT_EQ(g_HallEntrants.records[1].card.BodyWeight, expected.BodyWeight);
        hl::WriteFrontBufferPng(kHallOut + "/versus_read_back.png");
        hl::Play(HallClick(kHallBack));
    });
    s.Add([] { return HallIdle(0); }, [] { hl::Play(HallClick(HallMenuSpot(3))); });
    s.Add(HallTitleShown, [] { hl::Play(HallClick(HallTitleButton(3))); });
    RunHallToEnd(s, texts);
    EXPECT_TRUE(dialogs.answers.empty());
    ResetFramework();
}

// A horse named with a kana the code table has no room for (ハヤヱテ, as the horse-name dialog
// allows): its versus file and its code are refused with the character named and nothing
// written or shown; a replay of a race it runs is refused once, said why, and the race runs
// without it (no question to try again); the trial page will not take it.
TEST(RaceHall, AHorseWhoseNameACodeCannotCarryIsRefusedWithTheReason)
{
    std::filesystem::create_directories(kHallOut);
    HallTexts texts;
    HallSteps s;
    ScriptedFileDialogs dialogs;
    uint16_t horse = 0;
    std::vector<uint16_t> others;
    int racesRun = 0;
    const char* const kNotForCodes = "対戦コードに使えない文字";
    // After the code button: the words that came (prompts), and whether any other window did.
    uint32_t prompts = 0, shownAt = 0;
    bool prompting = false, otherWindow = false;

    s.Add(HallTitleShown, [&] {
        texts.Listen();
        g_HallSayYes = false;
        LoadInitialWorld();
        const std::vector<uint16_t> mine = TakeOverPlayerHorses(6);
        for (uint16_t h : mine)
            if (GetRaceHorseAge(h) >= 4 && !horse) horse = h;
            else others.push_back(h);
        ASSERT_NE(horse, 0);
        SetRaceHorseNamePart(horse, 0, AddUserName("ハヤヱテ"));
        SetRaceHorseNamePart(horse, 1, kNoNameId);
        ASSERT_STREQ(GetRaceHorseName(horse, 0), "ハヤヱテ");
        ASSERT_EQ(SaveGame(0), 1);
        hl::Play(HallClick(HallTitleButton(2)));
    });
    s.Add([] { return HallIdle(0); }, [] { hl::Play(HallClick(HallMenuSpot(0))); });
    s.Add([&] { return HallIdle(1); }, [&] {
        const int32_t row = HallCandidateRowOf(horse);
        ASSERT_GE(row, 0);
        hl::Play(HallClicks({HallCandidateRow(uint32_t(row)), kHallWriteFile}));
    });
    s.Add([&] { return HallIdle(1) && texts.Saw(kNotForCodes); }, [&] {
        EXPECT_TRUE(dialogs.requests.empty()) << "a file was asked for";
        shownAt = hl::Now();
        hl::Play(HallClick(kHallShowCode));
    });
    s.Add([&] {
        prompts += HallPrompt() && !prompting;
        prompting = HallPrompt();
        otherWindow = otherWindow || (g_ModalDepth > 1 && !prompting);
        return HallIdle(1) && hl::Now() > shownAt + 3000;
    }, [&] {
        EXPECT_EQ(prompts, 1u) << "the code's refusal, said once";
        EXPECT_FALSE(otherWindow) << "the code window opened";
        // Four more horses entered by the seam of the list, then this one by the add button.
        ASSERT_GE(others.size(), 4u);
        for (size_t k = 0; k < 4; ++k) ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, others[k]), 1);
        GetRaceHallScreen()->Draw();
        hl::Play(HallClick(kHallAdd));
    });
    s.Add([] { return HallIdle(1) && g_HallEntrants.count == 5; }, [] { hl::Play(HallClick(kHallNext)); });
    s.Add([] { return HallIdle(2); }, [] { hl::Play(HallClick(kHallNext)); });
    s.Add([] { return HallIdle(3); }, [&] {
        g_HallSayYes = true;  // keep it as a replay: yes
        hl::Play(HallClick(kHallNext));
    });
    s.Add([&] { return HallIdle(1) && RaceDescriptor::conditions.Mode == kRaceModeHall; }, [&] {
        ++racesRun;
        g_HallSayYes = false;
        EXPECT_TRUE(texts.Saw("リプレイに記録できない文字")) << texts.All();
        EXPECT_FALSE(texts.Saw("もう一度保存してみますか")) << texts.All();
        EXPECT_FALSE(texts.Saw("リプレイを保存しました"));
        EXPECT_TRUE(dialogs.requests.empty()) << "a replay file was asked for";
        hl::Play(HallClick(kHallBack));
    });
    // The trial page: the horse is refused, the list stays empty.
    s.Add([] { return HallIdle(0); }, [] { hl::Play(HallClick(HallMenuSpot(1))); });
    s.Add([&] { return HallIdle(4); }, [&] {
        const int32_t row = HallCandidateRowOf(horse);
        ASSERT_GE(row, 0);
        hl::Play(HallClicks({HallCandidateRow(uint32_t(row)), kHallAddOnPage4}));
    });
    s.Add([&] { return HallIdle(4) && texts.Saw("この馬では挑戦できません"); }, [&] {
        EXPECT_EQ(g_HallEntrants.count, 0u);
        hl::WriteFrontBufferPng(kHallOut + "/trial_name_refused.png");
        hl::Play(HallClick(kHallBack));
    });
    s.Add([] { return HallIdle(0); }, [] { hl::Play(HallClick(HallMenuSpot(3))); });
    s.Add(HallTitleShown, [] { hl::Play(HallClick(HallTitleButton(3))); });
    RunHallToEnd(s, texts);
    EXPECT_EQ(racesRun, 1);
    ResetFramework();
}
