// The rotation planner played headless on a new game: the race-horse window of a four-year-old
// opens it; races come in through the race programme and its race detail (one crowded, one in the
// same week as a planned race replacing it after the trainer's question, one abroad, the horse's
// first); a rest of two months follows the race abroad; a step is removed; a saved preset is
// loaded; the plan is saved under a new name, saved plan 3 moved to 0, renamed and the new one
// deleted; deciding writes the plan to the horse and the window's schedule shows it. Then a
// committed plan runs through the weeks' entries, and the saved plans survive a save and a load.
// Frames go to build/test-output/management/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
#include "events/new_game.h"
#include "framework/screen_surface.h"
#include "management/rotation_planner.h"
#include "platform/headless/headless.h"
#include "screens/info/race_horse_window.h"
#include "screens/lists/race_detail.h"
#include "screens/lists/race_programme.h"
#include "screens/lists/race_programme_layout.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/pump_steps.h"
#include "support/simulate_years.h"
#include "support/window_step_player.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

namespace hl = plat::headless;

namespace {

const std::string kPlannerOut = FURLONGA_TEST_OUTPUT_DIR "/management";

// A click, and time for a button's press animation to end and its command to start.
hl::Script PlannerClick(int x, int y, int button = 1)
{
    return hl::Script().Wait(100).MoveTo(x, y).Wait(60).Press(x, y, button).Wait(60).Release(x, y, button).Wait(600);
}

template <typename T>
bool PlannerIdleOn(uint16_t id)
{
    T* top = answering::TopAs<T>();
    return top && InnermostModalWindowId() == (id & 0x0FFF) && hl::ScriptDone() && g_Screen.nesting == 0 && !g_MessageWindow.IsShown() &&
           !Panel::IsAnyChildSliding(*top);
}
bool PlannerIdle() { return PlannerIdleOn<RotationPlannerScreen>(kPlannerScreenId); }
bool PlannerProgrammeIdle() { return PlannerIdleOn<RaceProgrammeScreen>(kRaceProgrammeScreenId); }
bool PlannerDetailIdle() { return PlannerIdleOn<RaceDetailScreen>(kRaceDetailScreenId); }
RotationPlannerScreen& Planner() { return *answering::TopAs<RotationPlannerScreen>(); }

void PlannerFrame(const std::string& name) { hl::WriteFrontBufferPng(kPlannerOut + "/" + name + ".png"); }

// Screen points of the planner's commands.
const Point kPlannerRaceButton(333 + 162 + 32, 25 + 314 + 32);
const Point kPlannerRestButton(333 + 226 + 32, 25 + 314 + 32);
const Point kPlannerDecideButton(333 + 290 + 32, 25 + 314 + 32);
Point PlannerRemoveButton(int32_t k) { return Point(333 + 413 + 24, 25 + 80 + 24 * k + 12); }
Point SavedPlanRow(int32_t r) { return Point(6 + 150, 54 + 51 + 24 * r + 12); }
const Point kRaceHorsePlannerButton(360 + 276 + 32, 4 + 228 + 32);

class RotationPlannerPlay : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        std::filesystem::create_directories(kPlannerOut);
        for (uint16_t h : TakeOverPlayerHorses(4))
            if (GetRaceHorseAge(h) == 4 && horse >= 10000) horse = h;
        ASSERT_LT(horse, 10000u);
        // An open-class graded winner, so that races abroad are open to it; an empty plan to
        // start from.
        SetRaceHorseClass(horse, 6);
        SetRaceHorseClassEarnings(horse, 6000);
        SetRaceHorseTurfFinishes(horse, 0, 3);
        SetRaceHorseBestClassOlder(horse, 1);
        RotationPlan().Commit(horse);
        for (uint32_t k = 0; k < 128; ++k) SetHelpShown(k);
    }
    uint16_t Aged(uint16_t code) const
    {
        SetRaceCodeAge(code, GetRaceHorseAge(horse) + (IsRaceCodeBeforeNow(code) ? 1 : 0));
        return code;
    }
    // The n-th race at home in week w of the year the horse may run; 0xFFFF none.
    uint16_t HomeRaceIn(uint32_t w, uint32_t skip = 0) const
    {
        for (uint32_t kind = 0; kind < 2; ++kind)
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t n = 0; n <= 10; ++n) {
                    const uint16_t code = Aged(MakeRaceCode(w / 4, w % 4, day, kind, 10 - n, 3));
                    const uint16_t race = RaceCodeToIndex(code);
                    if (race >= kRaceCount || GetRaceGrade(race) == 0 || !IsHorseEligibleForRace(code, horse, 0)) continue;
                    if (skip-- == 0) return code;
                }
        return 0xFFFF;
    }
    uint16_t AbroadRaceIn(uint32_t w) const
    {
        for (uint32_t kind = 3; kind <= 4; ++kind)
            for (uint32_t number = 0; number <= 14; ++number) {
                const uint16_t race = GetOpenRaceId(kind, w / 4, w % 4, 0, number);
                if (race > 2384) break;
                const uint16_t code = Aged(GetRaceCode(race));
                if (IsHorseEligibleForRace(code, horse, 0) && GetRaceAgeCondition(race) != 0) return code;
            }
        return 0xFFFF;
    }
    // Shows the programme's view holding the race and clicks its card.
    static void PickInProgramme(uint16_t code)
    {
        RaceProgrammeScreen& p = *answering::TopAs<RaceProgrammeScreen>();
        const uint32_t period = GetRaceCodePeriod(code), week = GetRaceCodeWeek(code);
        if (IsRaceCodeOverseas(code)) {
            p.view = 1;
            p.selectedPage = int32_t(GetRaceCodeKind(code) == 3 ? period : 13 + period);
        } else {
            const uint32_t kind = GetRaceCodeKind(code);
            p.view = 0;
            p.selectedMeeting = MeetingIndexOf(GetMeetingTrack(kind, period, week, 0, 0), GetMeetingOrdinal(kind, period, week));
        }
        p.RedrawView();
        for (int32_t i = 0; i < p.cardCount; ++i)
            if (IsSameRace(p.cards[i].code, code)) {
                const ProgrammeCardSlot& c = p.cards[i];
                hl::Play(PlannerClick(c.x + c.w / 2, c.y + c.h / 2));
                return;
            }
        ADD_FAILURE() << "no card of race " << std::hex << code;
        hl::Play(PlannerClick(400, 300, 2));
    }

    uint32_t horse = 10000;
};

}  // namespace

TEST_F(RotationPlannerPlay, PlanningARotationFromTheHorseWindow)
{
    const uint32_t slot = ManagedHorseSlot(horse);
    const uint32_t now = GetCurrentPeriod() * 4 + GetCurrentWeek();
    // Races: a, b two weeks later (crowded), c in b's week, d abroad two months on.
    uint16_t a = 0xFFFF, b = 0xFFFF, c = 0xFFFF, d = 0xFFFF;
    for (uint32_t w = now + 6; w < 40 && d == 0xFFFF; ++w) {
        a = HomeRaceIn(w), b = HomeRaceIn(w + 2), c = HomeRaceIn(w + 2, 1);
        if (a == 0xFFFF || b == 0xFFFF || c == 0xFFFF) continue;
        for (uint32_t v = w + 7; v < w + 20 && d == 0xFFFF; ++v) d = AbroadRaceIn(v);
    }
    ASSERT_NE(d, 0xFFFF) << "no weeks with the races the play needs";
    // The preset to load: the first that gives this horse a plan.
    int32_t preset = -1;
    {
        PlanPanel scratch;
        scratch.horse = horse;
        scratch.slot = slot;
        scratch.current.LoadFromSlot(slot);
        for (uint32_t k = 0; k < 9 && preset < 0; ++k) {
            scratch.current.Clear(0);
            scratch.FillFromSavedPlan(horse, k);
            if (scratch.current.count > 0) preset = int32_t(k);
        }
    }
    ASSERT_GE(preset, 0);
    ASSERT_LT(preset, 10);
    const std::string name3 = GetRotationPlanName(3), name0 = GetRotationPlanName(0);

    DialogueRecorder responder;
    responder.infoClicks = {kRaceHorsePlannerButton};
    // The rest after the race abroad for two months, then load, save, move to 0, rename, delete.
    responder.popups = {2, 1, 0, 1, 2, 0, 3, 4};
    PumpSteps s;
    responder.onPump = [&] { s.Pump(); };
    auto heard = [&](uint32_t m) {
        const std::vector<uint32_t> said = responder.Messages();
        return size_t(std::count(said.begin(), said.end(), m));
    };
    // The planner idle once the command before it has said its last word.
    auto after = [&](uint32_t m, size_t times) { return [&, m, times] { return PlannerIdle() && heard(m) >= times; }; };
    std::vector<std::vector<uint16_t>> plans;
    auto keep = [&] {
        const RotationPlan& p = Planner().panel->current;
        plans.push_back(std::vector<uint16_t>(p.steps, p.steps + p.count));
    };
    auto addThrough = [&](std::function<bool()> when, uint16_t code, const char* frame) {
        s.Add(when, [&, frame] {
            PlannerFrame(frame);
            keep();
            hl::Play(PlannerClick(kPlannerRaceButton.x, kPlannerRaceButton.y));
        });
        s.Add(PlannerProgrammeIdle, [code] { PickInProgramme(code); });
        s.Add(PlannerDetailIdle, [frame] {
            if (std::string(frame) == "planner-open") PlannerFrame("detail-for-planner");
            hl::Play(PlannerClick(670, 564));
        });
    };
    addThrough(PlannerIdle, a, "planner-open");
    addThrough(after(msg::kPlanRaceAdded, 1), b, "plan-one-race");
    addThrough(after(msg::kPlanRaceAdded, 2), c, "plan-crowded");
    addThrough(after(msg::kPlanRaceAdded, 3), d, "plan-same-week-replaced");
    s.Add(after(msg::kPlanAbroadFirstTime, 1), [&] {
        PlannerFrame("plan-abroad");
        keep();
        hl::Play(PlannerClick(kPlannerRestButton.x, kPlannerRestButton.y));
    });
    s.Add(after(msg::kRestAdded, 1), [&] {
        PlannerFrame("plan-rest");
        keep();
        const Point p = PlannerRemoveButton(0);
        hl::Play(PlannerClick(p.x, p.y));
    });
    s.Add(after(msg::kRemoveRaceDone, 1), [&] {
        PlannerFrame("plan-step-removed");
        keep();
        hl::Play(PlannerClick(SavedPlanRow(preset).x, SavedPlanRow(preset).y));
    });
    s.Add([&] { return PlannerIdle() && Planner().panel->current.count > 0 && plans.back() != std::vector<uint16_t>(Planner().panel->current.steps, Planner().panel->current.steps + Planner().panel->current.count); },
          [&] {
              PlannerFrame("plan-preset-loaded");
              keep();
              hl::Play(PlannerClick(SavedPlanRow(9).x, SavedPlanRow(9).y));
          });
    s.Add([&] { return PlannerIdle() && std::string(GetRotationPlanName(9)) != "未登録"; }, [&] {
        PlannerFrame("saved-as-9");
        hl::Play(PlannerClick(SavedPlanRow(3).x, SavedPlanRow(3).y));
    });
    s.Add([&] { return PlannerIdle() && std::string(GetRotationPlanName(0)) == name3; }, [&] {
        PlannerFrame("saved-3-moved-to-0");
        hl::Play(PlannerClick(SavedPlanRow(0).x, SavedPlanRow(0).y));
    });
    s.Add([&] { return PlannerIdle() && std::string(GetRotationPlanName(0)) != name3; },
          [&] { hl::Play(PlannerClick(SavedPlanRow(9).x, SavedPlanRow(9).y)); });
    s.Add([&] { return PlannerIdle() && std::string(GetRotationPlanName(9)) == "未登録"; }, [&] {
        PlannerFrame("saved-9-deleted");
        keep();
        hl::Play(PlannerClick(kPlannerDecideButton.x, kPlannerDecideButton.y));
    });
    // Back in the race-horse window, its schedule drawn again with the plan.
    s.Add([&] { return !answering::OnStack<RotationPlannerScreen>() && heard(msg::kPlannerDecided) > 0 && !g_MessageWindow.IsShown(); },
          [&] { PlannerFrame("horse-window-after"); });

    uint16_t ids[2] = {uint16_t(horse), 10000};
    int32_t position = 0;
    try {
        BrowseRaceHorseWindows(1, position, ids, kHorseOwnFlags, 0, 0);
    } catch (...) {
        ADD_FAILURE() << "stopped before step " << s.next << " with " << plans.size() << " plans kept";
        throw;
    }
    ASSERT_TRUE(s.Done()) << "stopped before step " << s.next;
    ASSERT_EQ(plans.size(), 9u);

    const std::vector<uint32_t> said = responder.Messages();
    auto saw = [&](uint32_t m) { return std::count(said.begin(), said.end(), m); };
    EXPECT_EQ(saw(msg::kPlanRaceAdded), 3);
    EXPECT_GE(saw(msg::kPlanRaceCrowded), 1);
    EXPECT_EQ(saw(msg::kPlanSameWeekAsk), 1);
    EXPECT_EQ(saw(msg::kPlanAbroadFirstTime), 1);
    EXPECT_EQ(saw(msg::kRestAdded), 1);
    EXPECT_EQ(saw(msg::kRemoveRaceDone), 1);
    EXPECT_EQ(saw(msg::kPlannerDecided), 1);
    // The plans as they stood before each command.
    EXPECT_EQ(plans[0], std::vector<uint16_t>{});
    EXPECT_EQ(plans[1], std::vector<uint16_t>{a});
    EXPECT_EQ(plans[2], (std::vector<uint16_t>{a, b}));
    EXPECT_EQ(plans[3], (std::vector<uint16_t>{a, c}));
    EXPECT_EQ(plans[4], (std::vector<uint16_t>{a, c, d}));
    EXPECT_EQ(plans[5], (std::vector<uint16_t>{a, c, d, MakeRestRaceCode(8)}));
    EXPECT_EQ(plans[6], (std::vector<uint16_t>{c, d, MakeRestRaceCode(8)}));
    EXPECT_FALSE(plans[7].empty());
    EXPECT_EQ(plans[8], plans[7]);
    // Saved: plan 3 first (renamed: the name typed before the old one), its old place taken by
    // the one before; the new plan deleted again.
    EXPECT_EQ(std::string(GetRotationPlanName(0)).rfind("山田", 0), 0u);
    EXPECT_NE(std::string(GetRotationPlanName(0)), name3);
    EXPECT_EQ(std::string(GetRotationPlanName(1)), name0);
    EXPECT_EQ(std::string(GetRotationPlanName(9)), "未登録");
    EXPECT_EQ(GetRotationPlanStep(9, 0), 0xFFFFu);
    // The decided plan is the horse's: its next race is step 0, the rest in its slot.
    const RotationPlan stored(slot);
    EXPECT_EQ(std::vector<uint16_t>(stored.steps, stored.steps + stored.count), plans[8]);
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(horse)), plans[8][0]));
}

// A committed plan runs: the week's entries take the next race, after the race the plan moves on;
// the saved plans come back from a save.
TEST(RotationPlanInPlay, ThePlanRunsAndTheSavedPlansAreSaved)
{
    SimulationOptions options;
    options.weeks = 9;
    options.playerHorses = 2;
    uint32_t horse = 10000;
    uint16_t first = 0xFFFF, second = 0xFFFF;
    options.atStart = [&] {
        for (uint32_t slot = 0; slot < kManagedHorseCount && horse >= 10000; ++slot) {
            const uint32_t h = GetManagedHorseId(slot);
            if (h < 10000 && IsPlayerHorse(h) && GetRaceHorseAge(h) == 4 && !IsRaceHorseAtPasture(h)) horse = h;
        }
        if (horse >= 10000) return;
        const uint32_t now = GetCurrentPeriod() * 4 + GetCurrentWeek();
        auto raceIn = [&](uint32_t w) -> uint16_t {
            for (uint32_t kind = 0; kind < 2; ++kind)
                for (uint32_t day = 0; day < 2; ++day)
                    for (uint32_t n = 0; n <= 10; ++n) {
                        uint16_t code = MakeRaceCode(w / 4, w % 4, day, kind, 10 - n, 3);
                        SetRaceCodeAge(code, GetRaceHorseAge(horse));
                        const uint16_t race = RaceCodeToIndex(code);
                        if (race < kRaceCount && IsHorseEligibleForRace(code, horse, 0) && !IsRaceAboveHorseClass(horse, race))
                            return code;
                    }
            return 0xFFFF;
        };
        first = raceIn(now + 3);
        second = raceIn(now + 7);
        RotationPlan plan;
        plan.AddRace(first);
        plan.AddRace(second);
        plan.Commit(horse);
        SetRotationPlanName(12, "試験路線");
        SetRotationPlanStep(12, 0, first);
    };
    const SimulationResult sim = Simulate(options);
    ASSERT_TRUE(sim.ran);
    ASSERT_LT(horse, 10000u);
    ASSERT_NE(first, 0xFFFF);
    ASSERT_NE(second, 0xFFFF);
    // The first race was run (the entries took it) and the plan moved on to the second.
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseLastRace(horse)), first) || IsSameRace(uint16_t(GetRaceHorseLastRace(horse)), second));
    EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(horse)), first));
    ASSERT_TRUE(ReloadThroughSlot(0));
    EXPECT_STREQ(GetRotationPlanName(12), "試験路線");
    EXPECT_EQ(GetRotationPlanStep(12, 0), first);
    EXPECT_EQ(GetRotationPlanStep(12, 1), 0xFFFFu);
    ResetFramework();
}
