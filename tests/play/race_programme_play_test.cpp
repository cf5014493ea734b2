// The race programme and the race detail played headless on a game a few weeks into its first
// season: the programme opens on the player's home-side meeting, a hovered card is framed and
// its popup names the player's horse planned for it, the this-week label blinks, pad and tabs
// move, a card opens its detail; a race run weeks ago opens on its results with the toggle lit,
// the entries page comes with the other toggle and a row browses the horses; with a planner
// open the plan command hands the race to its plan panel (a refusal keeps the detail open). Frames go to
// build/test-output/programme/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/draw_trace.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/screen_surface.h"
#include "platform/headless/headless.h"
#include "management/rotation_planner.h"
#include "screens/lists/list_screens.h"
#include "screens/lists/race_detail.h"
#include "screens/lists/race_programme.h"
#include "screens/lists/race_programme_layout.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/pump_steps.h"
#include "support/simulate_years.h"
#include "support/window_step_player.h"
#include "ui/buttons.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

namespace hl = plat::headless;

namespace {

const std::string kProgrammeOut = FURLONGA_TEST_OUTPUT_DIR "/programme";
constexpr uint16_t kHorseWindowIdOfPlay = 194;

hl::Script ProgrammeClick(int x, int y, int button = 1)
{
    return hl::Script().Wait(100).MoveTo(x, y).Wait(40).Press(x, y, button).Wait(60).Release(x, y, button);
}

template <typename T>
bool IdleOn(uint16_t id)
{
    T* top = answering::TopAs<T>();
    return top && InnermostModalWindowId() == (id & 0x0FFF) && hl::ScriptDone() && g_Screen.nesting == 0 &&
           !Panel::IsAnyChildSliding(*top);
}
bool ProgrammeIdle() { return IdleOn<RaceProgrammeScreen>(kRaceProgrammeScreenId); }
bool DetailIdle() { return IdleOn<RaceDetailScreen>(kRaceDetailScreenId); }
RaceProgrammeScreen& Programme() { return *answering::TopAs<RaceProgrammeScreen>(); }
RaceDetailScreen& Detail() { return *answering::TopAs<RaceDetailScreen>(); }

void Frame(const std::string& name) { hl::WriteFrontBufferPng(kProgrammeOut + "/" + name + ".png"); }

Point CardCentre(const ProgrammeCardSlot& c) { return Point(c.x + c.w / 2, c.y + c.h / 2); }

// A central race already run this season, with the largest field.
uint16_t RunRaceOfTheSeason()
{
    uint16_t best = kRaceCodeNone;
    uint32_t most = 0;
    for (uint32_t w = 0; w < GetCurrentPeriod() * 4 + GetCurrentWeek(); ++w)
        for (uint32_t day = 0; day < 2; ++day)
            for (uint32_t number = 0; number <= 10; ++number) {
                const uint16_t code = MakeOpenRaceCode(0, w / 4, w % 4, day, number);
                if (code == kRaceCodeNone || IsResultEmpty(code, 0)) continue;
                const uint32_t runners = GetResultRunnerCount(code, 0);
                if (runners > most) most = runners, best = code;
            }
    return best;
}

class RaceProgrammePlay : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_ActiveRotationPlanner = nullptr;
        ResetFramework();
    }
};

}  // namespace

TEST_F(RaceProgrammePlay, ProgrammeAndDetailOnASeason)
{
    std::filesystem::create_directories(kProgrammeOut);
    SimulationOptions options;
    options.weeks = 4;
    options.playerHorses = 2;
    const SimulationResult sim = Simulate(options);
    ASSERT_TRUE(sim.ran);
    ASSERT_FALSE(sim.playerHorses.empty());
    const uint16_t own = sim.playerHorses[0];

    DialogueRecorder responder;
    PumpSteps s;
    responder.onPump = [&] { s.Pump(); };

    // ---- The programme from the home screen's toggle ----
    const uint32_t kind = GetOwnerRegion(kPlayerOwner) ? 1 : 0;
    const int32_t home = MeetingIndexOf(GetMeetingTrack(kind, GetCurrentPeriod(), GetCurrentWeek(), 0, 0),
                                        GetMeetingOrdinal(kind, GetCurrentPeriod(), GetCurrentWeek()));
    int32_t hovered = -1;
    uint16_t hoveredCode = kRaceCodeNone;
    uint32_t lastBlink = 0;
    s.Add(ProgrammeIdle, [&] { hl::Play(hl::Script().Wait(300)); });
    s.Add(ProgrammeIdle, [&] {
        RaceProgrammeScreen& p = Programme();
        EXPECT_EQ(p.mode, 0);
        EXPECT_EQ(p.view, 0);
        EXPECT_EQ(p.selectedMeeting, home);
        ASSERT_GT(p.cardCount, 0);
        EXPECT_TRUE(p.thisWeek.shown);
        Frame("meeting");
        // The player's horse planned for a card's race (the horse's age in the code).
        for (int32_t i = 0; i < p.cardCount && hovered < 0; ++i)
            if (IsRaceCodeRegular(p.cards[i].code) && !IsRaceCodeBeforeNow(p.cards[i].code)) hovered = i;
        ASSERT_GE(hovered, 0);
        hoveredCode = p.cards[hovered].code;
        SetRaceHorseNextRace(own, hoveredCode, 1);
        const Point c = CardCentre(p.cards[hovered]);
        lastBlink = p.thisWeek.lastBlink;
        hl::Play(hl::Script().MoveTo(c.x, c.y).Wait(700).MoveTo(c.x + 1, c.y));
    });
    s.Add(ProgrammeIdle, [&] {
        RaceProgrammeScreen& p = Programme();
        EXPECT_EQ(p.hoveredCard, hovered);
        EXPECT_EQ(p.highlightDrawn, 1);
        ASSERT_NE(p.popup, nullptr);
        EXPECT_EQ(p.popup->matchCount, 1u);
        EXPECT_EQ(p.popup->matched[0], own);
        const ProgrammeCardSlot& c = p.cards[hovered];
        EXPECT_EQ(p.popup->position.x, std::min(c.x + c.w, 800 - kPopupWidth));
        EXPECT_NE(p.thisWeek.lastBlink, lastBlink);  // the label blinked meanwhile
        Frame("hover");
        hl::Play(ProgrammeClick(712, 528));  // pad down
    });
    s.Add(ProgrammeIdle, [&] {
        EXPECT_EQ(Programme().selectedMeeting, MoveMeeting(home, kPadDown, home));
        EXPECT_EQ(Programme().hoveredCard, -1);
        Frame("pad-down");
        hl::Play(ProgrammeClick(632, 488 + 24 + 12));  // overseas tab
    });
    s.Add(ProgrammeIdle, [&] {
        EXPECT_EQ(Programme().view, 1);
        EXPECT_EQ(Programme().selectedPage, int32_t(GetCurrentPeriod()));
        Frame("overseas");
        hl::Play(ProgrammeClick(24 + 44 * 3 + 22, 500 + 20 + 10));  // Europe's page 3
    });
    s.Add(ProgrammeIdle, [&] {
        EXPECT_EQ(Programme().selectedPage, 16);
        EXPECT_EQ(Programme().overseasKind, 4);
        Frame("overseas-europe");
        hl::Play(ProgrammeClick(632, 488 + 48 + 12));  // regional tab
    });
    s.Add(ProgrammeIdle, [&] {
        RaceProgrammeScreen& p = Programme();
        EXPECT_EQ(p.view, 2);
        EXPECT_EQ(p.pad[0]->flags & kControlEnabled, 0);
        Frame("regional");
        // The hidden pad does nothing; then the meetings' tab.
        hl::Script both = ProgrammeClick(712, 520 + 8);
        both.Wait(100).MoveTo(632, 500).Wait(40).Press(632, 500).Wait(60).Release(632, 500);
        hl::Play(both);
    });
    s.Add(ProgrammeIdle, [&] {
        RaceProgrammeScreen& p = Programme();
        EXPECT_EQ(p.view, 0);
        EXPECT_EQ(p.selectedMeeting, MoveMeeting(home, kPadDown, home));
        hl::Play(ProgrammeClick(712, 512));  // centre: back home
    });
    s.Add(ProgrammeIdle, [&] {
        EXPECT_EQ(Programme().selectedMeeting, home);
        const Point c = CardCentre(Programme().cards[hovered]);
        hl::Play(ProgrammeClick(c.x, c.y));
    });
    s.Add(DetailIdle, [&] {
        RaceDetailScreen& d = Detail();
        EXPECT_EQ(d.mode, kDetailFromProgramme);
        EXPECT_EQ(d.raceCode, ClearRaceCodeAge(hoveredCode));
        EXPECT_EQ(g_RaceDetailPage, 0);
        EXPECT_EQ(d.panel, nullptr);
        EXPECT_GE(d.rowCount, 1u);
        Frame("detail-entries");
        hl::Play(ProgrammeClick(400, 300, 2));
    });
    s.Add(ProgrammeIdle, [&] { hl::Play(ProgrammeClick(400, 300, 2)); });
    EXPECT_EQ(RunRaceProgramme(10000, 0), kRaceProgrammeNoPick);
    EXPECT_TRUE(s.Done()) << "stopped before step " << s.next;

    // ---- A race run weeks ago: its results, the entries page, a row browsed ----
    const uint16_t past = RunRaceOfTheSeason();
    ASSERT_NE(past, kRaceCodeNone);
    PumpSteps d;
    responder.onPump = [&] { d.Pump(); };
    responder.servesRaceHorseWindow = false;
    responder.rightClickWindows = {kHorseWindowIdOfPlay};
    d.Add(DetailIdle, [&] {
        RaceDetailScreen& r = Detail();
        EXPECT_EQ(g_RaceDetailPage, 1);
        ASSERT_NE(r.panel, nullptr);
        EXPECT_TRUE(r.panel->toggles[1]->IsOn());
        EXPECT_FALSE(r.panel->toggles[0]->IsOn());
        EXPECT_EQ(r.rowCount, GetResultRunnerCount(past, 0));
        EXPECT_EQ(r.barShown, r.rowCount >= 15 ? 1 : 0);
        Frame("detail-results");
        // The lit toggle takes no press.
        hl::Play(ProgrammeClick(696 + 23 + 32, 287 + 142 + 28).Wait(200));
    });
    d.Add(DetailIdle, [&] {
        EXPECT_EQ(g_RaceDetailPage, 1);
        hl::Play(ProgrammeClick(696 + 23 + 32, 287 + 86 + 28));
    });
    d.Add(DetailIdle, [&] {
        RaceDetailScreen& r = Detail();
        EXPECT_EQ(g_RaceDetailPage, 0);
        EXPECT_TRUE(r.panel->toggles[0]->IsOn());
        // No horse plans a race already run: its entries are the field as it ran, by number.
        EXPECT_EQ(r.fieldAsRun, 1);
        ASSERT_EQ(r.rowCount, GetResultRunnerCount(past, 0));
        for (uint32_t i = 0; i < r.rowCount; ++i) {
            const uint32_t place = FindResultPlace(past, r.RowHorse(i), 0);
            ASSERT_LT(place, 18u) << i;
            EXPECT_EQ(GetResultHorseNumber(past, place, 0), i) << i;
        }
        Frame("detail-past-entries");
        // Back to the results, and a runner's row.
        hl::Play(ProgrammeClick(696 + 23 + 32, 287 + 142 + 28));
    });
    d.Add(DetailIdle, [&] {
        ASSERT_EQ(g_RaceDetailPage, 1);
        int32_t row = -1;
        for (int32_t i = 0; i < 14 && row < 0; ++i)
            if (Detail().RowHorse(uint32_t(i)) < 4500) row = i;
        ASSERT_GE(row, 0);
        hl::Play(hl::Script().MoveTo(300, 248 + 24 * row + 12).Wait(300).Press(300, 248 + 24 * row + 12).Wait(60)
                     .Release(300, 248 + 24 * row + 12));
    });
    d.Add([] { return InnermostModalWindowId() == kHorseWindowIdOfPlay && hl::ScriptDone(); },
          [&] { hl::Play(hl::Script().Wait(200)); Frame("detail-browse"); });
    d.Add(DetailIdle, [&] { hl::Play(ProgrammeClick(746, 564)); });
    EXPECT_EQ(ShowRaceDetail(past, kDetailFromProgramme, 10000), 0);
    EXPECT_TRUE(d.Done()) << "stopped before step " << d.next;

    // ---- From a horse's schedule: a race of an earlier year, its result from the archive ----
    ASSERT_FALSE(IsResultEmpty(past, 1)) << "last year's running of the race";
    PumpSteps y;
    responder.onPump = [&] { y.Pump(); };
    responder.rightClickWindows.clear();
    y.Add(DetailIdle, [&] {
        RaceDetailScreen& r = Detail();
        EXPECT_EQ(g_RaceDetailPage, 1);
        EXPECT_EQ(r.yearsAgo, 1u);
        EXPECT_EQ(r.rowCount, GetResultRunnerCount(past, 1));
        EXPECT_EQ(r.RowHorse(0), GetResultHorse(past, 0, 1));
        EXPECT_EQ(r.panel, nullptr);
        // Every row names its runner, or, where the id has gone to a younger horse since, dashes.
        for (uint32_t i = 0; i < std::min(r.rowCount, 14u); ++i) {
            std::string name;
            for (const DrawTraceEntry& e : DrawTrace())
                if (e.kind == DrawTraceKind::Text && e.windowId == 0x0B29 && e.x == 42 && e.y == int32_t(24 * i + 4)) name = e.text;
            const uint32_t h = r.RowHorse(i);
            const bool known = !IsRaceHorseSlotFree(h) && GetRaceHorseAge(h) >= 4;
            EXPECT_EQ(name, known ? std::string(GetRaceHorseName(h, 0)).substr(0, 18) : "－－－－－－") << i;
        }
        SetDrawTrace(false);
        Frame("detail-earlier-year");
        hl::Play(ProgrammeClick(300, 300));  // rows do not browse from a schedule
    });
    y.Add(DetailIdle, [&] { hl::Play(ProgrammeClick(400, 300, 2)); });
    uint16_t earlier = past;
    ASSERT_GE(GetRaceHorseAge(own), 4u);
    SetRaceCodeAge(earlier, GetRaceHorseAge(own) - 1);
    SetDrawTrace(true);
    DrawTrace().clear();
    EXPECT_EQ(ShowRaceDetail(earlier, kDetailPastRace, own), 0);
    EXPECT_TRUE(y.Done()) << "stopped before step " << y.next;

    // ---- With a planner: a refusal keeps the detail open, an addition ends the programme ----
    PlanPanel planner;
    planner.horse = own;
    planner.slot = ManagedHorseSlot(own);
    planner.current.LoadFromSlot(planner.slot);
    g_ActiveRotationPlanner = &planner;
    responder.rightClickWindows.clear();
    uint16_t chosen = kRaceCodeNone;
    PumpSteps q;
    responder.onPump = [&] { q.Pump(); };
    auto refused = [&] {
        const std::vector<uint32_t> said = responder.Messages();
        return std::find(said.begin(), said.end(), msg::kPlanAlreadyIn) != said.end();
    };
    q.Add(ProgrammeIdle, [&] {
        RaceProgrammeScreen& p = Programme();
        EXPECT_EQ(p.horse, own);
        for (int32_t i = 0; i < p.cardCount && chosen == kRaceCodeNone; ++i)
            if (IsRaceCodeRegular(p.cards[i].code) && !IsRaceCodeOverseas(p.cards[i].code) &&
                IsHorseEligibleForRace(p.cards[i].code, own, 0)) {
                chosen = p.cards[i].code;
                // Already planned: the planner's trainer refuses it the first time.
                planner.current.Clear(0);
                uint16_t aged = chosen;
                SetRaceCodeAge(aged, GetRaceHorseAge(own));
                planner.current.AddRace(aged);
                const Point c = CardCentre(p.cards[i]);
                hl::Play(ProgrammeClick(c.x, c.y));
            }
        if (chosen == kRaceCodeNone) {
            Frame("planner-nothing-eligible");
            hl::Play(ProgrammeClick(400, 300, 2));
        }
    });
    q.Add(DetailIdle, [&] {
        EXPECT_EQ(Detail().mode, kDetailForPlanner);
        EXPECT_NE(Detail().planIcon, nullptr);
        Frame("detail-planner");
        hl::Play(ProgrammeClick(670, 564));
    });
    q.Add([&] { return DetailIdle() && refused(); }, [&] {
        planner.current.Clear(0);
        hl::Play(ProgrammeClick(670, 564));
    });
    const uint16_t result = RunRaceProgramme(own, 0);
    g_ActiveRotationPlanner = nullptr;
    ASSERT_NE(chosen, kRaceCodeNone);
    EXPECT_TRUE(q.Done()) << "stopped before step " << q.next;
    EXPECT_TRUE(refused());
    EXPECT_EQ(planner.added, 1);
    EXPECT_TRUE(planner.current.ContainsRace(chosen));
    EXPECT_EQ(result, chosen);
    EXPECT_EQ(GetRaceCodeAge(result), GetRaceHorseAge(own));
}

// The cards' grade badges keep to their left 12 pixels: a meeting card's race name of ten
// columns starts at 15, 13 pixels right of the badge's place (x + 2), and the next card's badge
// stands clear of a name of fourteen columns, which ends 4 pixels before that card.
TEST_F(RaceProgrammePlay, GradeBadgesKeepClearOfTheRaceNames)
{
    ASSERT_TRUE(StartSimulationWorld());
    std::vector<uint16_t> pixels(16 * 16);
    for (int32_t image = 1; image <= 9; ++image) {
        ASSERT_EQ(g_ImageCache.CopyImagePixels(image, pixels.data()), uint32_t(pixels.size() * 2)) << image;
        int32_t right = -1;
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i]) right = std::max(right, int32_t(i % 16));
        EXPECT_GE(right, 0) << image;
        EXPECT_LT(right, 12) << image;
    }
}
