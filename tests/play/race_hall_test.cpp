// The race hall from the title's third choice, the whole program running headless: without a
// usable save slot the custom race is refused with its message and the menu stays; with a saved
// game a custom race is entered by typed codes and world horses, too few entrants are refused,
// the conditions page takes a course by a race of the programme and moves the course and
// distance, the race is run and the entrants are back
// as they were; leaving returns to the title. Pictures go to build/test-output/race_hall/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/initial_world.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/save_slots.h"
#include "database/stand_ins.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "platform/platform.h"
#include "race/race_descriptor.h"
#include "race/runner_card.h"
#include "race_hall/custom_race.h"
#include "race_hall/race_hall.h"
#include "race_hall/versus_code.h"
#include "support/answering.h"
#include "support/framework_fixture.h"
#include "support/pump_steps.h"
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

// The start-up gives the message engine its own output: listening starts at the title.
struct HallTexts : answering::RenderedTexts {
    using RenderedTexts::Listen;
    using RenderedTexts::Take;
};

using HallSteps = PumpSteps;

// The program from its entry with the steps, the message window's and a race board's prompts
// clicked away and a yes/no box answered no.
int RunHall(HallSteps& s, HallTexts& texts)
{
    uint32_t lastClick = 0;
    return RunProgramFromEntry(hl::Script(), [&] {
        texts.Take();
        if (answering::TopAs<MessageBox>() && hl::ScriptDone()) {
            hl::Play(hl::Script().Wait(100).Key(plat::vk::Escape));
            return;
        }
        const bool prompt = g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
        if ((g_MessageWindow.IsShown() || prompt) && hl::ScriptDone() && hl::Now() - lastClick > 700) {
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
    // The popup drawn and shown before it is pictured.
    s.Add([] { return answering::TopAs<ListBox>() != nullptr; }, [] { hl::Play(hl::Script().Wait(300)); });
    s.Add([] { return answering::TopAs<ListBox>() != nullptr; }, [&] {
        std::vector<uint16_t> races(kGradedRaceCount + 1);
        ASSERT_GT(QueryPlanRaces(1u << 31 | 1u << 27 | 1u << 26 | 1u << 25, nullptr, races.data()), 3u);
        picked = FindRaceIdByCode(races[3]);
        hl::WriteFrontBufferPng(kHallOut + "/programme.png");
        hl::Script pick;
        ASSERT_TRUE(answering::ClickPopupRow(pick, *answering::TopAs<ListBox>(), 4));
        hl::Play(pick);
    });
    s.Add([] { return HallOn(2) && !answering::TopAs<ListBox>(); }, [] { hl::Play(hl::Script().Wait(300)); });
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
