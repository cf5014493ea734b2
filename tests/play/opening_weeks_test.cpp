// A new game's opening weeks from the program's entry: played through with the tests' answers,
// and played by clicks: the farm's manager, who came with the farm, is introduced in the second
// week (his standing rises); the facilities menu, its button locked the week before, opens when
// the button comes in February's third week, and the automatic advance dialog, locked in June's
// last week, when its button comes in July's first week. A new game's options cover only the
// player's own races: no race day page opens and no race is shown while none of his horses runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/opening_events.h"
#include "game/auto_advance.h"
#include "game/home_screen.h"
#include "play/home_play.h"
#include "race/race_descriptor.h"
#include "race_week/race_day_page.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

std::vector<uint32_t> g_Said;
uint32_t g_SaidAt = 0;  // when the last text was fetched

// The system drawer's facilities and automatic-advance buttons (the drawer opened first).
constexpr int kFacilitiesX = 524 + 13 + 28, kAutoAdvanceX = 524 + 69 + 28, kSecondRowY = 392 + 149 + 28;

hl::Script SystemDrawerButton(int x)
{
    return Click(kSystemTabX, kTabY).Wait(900).MoveTo(x, kSecondRowY).Wait(300).Press(x, kSecondRowY).Wait(60).Release(x, kSecondRowY);
}

bool Saw(uint32_t message)
{
    for (uint32_t m : g_Said)
        if (m == message) return true;
    return false;
}

}  // namespace

TEST(OpeningWeeks, TheFarmManagerTheFacilitiesAndAutomaticAdvanceComeAtTheirDates)
{
    SetMessageTextHook([](MessageId id) {
        g_Said.push_back(id);
        g_SaidAt = hl::Now();
    });
    HomePlayer player;
    const auto date = [](uint32_t month, uint32_t week) {
        return [month, week] { return GetCurrentMonth() == month && GetCurrentWeekOfMonth() == week && !IsAutoAdvanceActive(); };
    };
    const auto then = [&](std::function<bool()> when, std::function<void()> act) { player.actions.push_back({when, act}); };
    const auto endWeek = [&] { player.EndWeekByQuestion(); };
    // The weeks between pass in automatic advance, as the first years' tests pass them: set
    // without its dialog, which waits for July.
    const auto advanceTo = [&](uint32_t month, uint32_t week) {
        SetAutoAdvanceWeeks(MonthWeekToWeekIndex(month, week) - GetCurrentWeekIndex());
        endWeek();
    };
    // The home screen waits again, the last text clicked away and what the click brought gone.
    const auto settled = [&] {
        return HomeWaits() && !answering::IsClickPrompt() && !g_MessageWindow.IsShown() && player.lastClick > g_SaidAt &&
               hl::Now() - player.lastClick > 1000;
    };
    uint32_t pressedAt = 0;
    const auto press = [&](int x) {
        g_Said.clear();
        pressedAt = hl::Now();
        hl::Play(SystemDrawerButton(x));
    };
    // A locked button: a while after the press the home screen waits again, and nothing was said.
    const auto locked = [&] { return hl::Now() > pressedAt + 4000 && settled(); };
    uint32_t manager = kFarmManagerNone, standing = 0;
    bool dialogSeen = false;

    // January, week 1: the manager of the farm's district, not introduced yet.
    then(date(0, 0), [&] {
        manager = GetFarmManager(kPlayerFarm);
        EXPECT_EQ(manager, PlayerFarmManagerOfLocation(GetFarmLocation(kPlayerFarm)));
        standing = GetFarmManagerStanding(manager);
        endWeek();
    });
    // Week 2: introduced, he stands 50 higher with the player.
    then(date(0, 1), [&] {
        EXPECT_EQ(GetFarmManager(kPlayerFarm), manager);
        EXPECT_EQ(GetFarmManagerStanding(manager), std::min(standing + 50, 100u));
        advanceTo(1, 1);
    });
    // February, week 2: the facilities button is still locked.
    then(date(1, 1), [&] { press(kFacilitiesX); });
    then(locked, [&] {
        EXPECT_TRUE(g_Said.empty());
        EXPECT_FALSE(Saw(msg::kFacilitiesToScreen));
        endWeek();
    });
    // Week 3: the facilities button comes, and the menu answers with the screen: the work the
    // farm's founding ordered was done in February's first week.
    then(date(1, 2), [&] { press(kFacilitiesX); });
    const auto facilitiesAnswered = [&] {
        return Saw(msg::kFacilitiesToScreen) || Saw(msg::kFacilitiesWork) || Saw(msg::kHomeFacilitiesNotYet);
    };
    then([&] { return facilitiesAnswered() && settled(); }, [&] {
        EXPECT_FALSE(Saw(msg::kHomeFacilitiesNotYet));
        EXPECT_TRUE(Saw(msg::kFacilitiesToScreen));
        EXPECT_EQ(GetFarmScale(kPlayerFarm), 1u);
        advanceTo(5, 3);
    });
    // June's last week: the automatic advance button is still locked.
    then(date(5, 3), [&] { press(kAutoAdvanceX); });
    then(locked, [&] {
        EXPECT_TRUE(g_Said.empty());
        EXPECT_FALSE(dialogSeen);
        endWeek();
    });
    // July, week 1: the first summer has been told, the automatic advance button comes, and its
    // dialog opens (and is cancelled).
    then(date(6, 0), [&] {
        EXPECT_EQ(g_EventManager.IsEventDone(1, 14), 1);
        EXPECT_EQ(GetFarmManager(kPlayerFarm), manager);
        press(kAutoAdvanceX);
    });
    then([&] { return (dialogSeen || Saw(msg::kHomeAutoAdvanceNotYet)) && settled(); }, [&] {
        EXPECT_FALSE(Saw(msg::kHomeAutoAdvanceNotYet));
        EXPECT_TRUE(dialogSeen);
        player.Quit();
    });
    // Every other week ends by the question.
    const auto planned = [] {
        const uint32_t m = GetCurrentMonth(), w = GetCurrentWeekOfMonth();
        return (m == 0 && w <= 1) || (m == 1 && (w == 1 || w == 2)) || (m == 5 && w == 3) || (m == 6 && w == 0);
    };
    uint32_t endedWeek = ~0u;
    bool racePageSeen = false, raceWatched = false;

    const int code = RunProgramFromEntry(hl::Script(), [&] {
        racePageSeen = racePageSeen || TopAs<RaceDayPage>() != nullptr;
        raceWatched = raceWatched || g_GameRaceDescriptor.watched != 0;
        if (!hl::ScriptDone()) return;
        const uint32_t now = hl::Now();
        if (player.AnswerTitle(now)) return;
        // The automatic advance dialog: seen, then cancelled.
        AutoAdvanceDialog* dialog = nullptr;
        for (HotSpot* c = Top() ? Top()->firstChild : nullptr; c && !dialog; c = c->link2) dialog = dynamic_cast<AutoAdvanceDialog*>(c);
        if (dialog && !dialogSeen) {
            dialogSeen = true;
            player.lastClick = now;
            hl::Play(hl::Script().Wait(300).Click(144 + 464, 104 + 382));
            return;
        }
        if (now - player.lastClick < 300 || player.AnswerDialogs(now) || player.Act(now)) return;
        if (HomeWaits() && !planned() && endedWeek != GetCurrentWeekIndex()) {
            endedWeek = GetCurrentWeekIndex();
            player.lastClick = now;
            endWeek();
        }
    });
    SetMessageTextHook(nullptr);
    EXPECT_EQ(player.next, player.actions.size());
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(player.titleSeen);
    EXPECT_FALSE(racePageSeen);
    EXPECT_FALSE(raceWatched);
    EXPECT_EQ(code, 1);
    ResetFramework();
}

// A new game from the title played through its opening with the tests' scripted answers (the
// first of each list, yes to each question, the proposed names, the broodmare offer's buy): the
// weeks from January's first to February's third play the seven opening events, each week ended
// by its question (July's first summer is the test above's). A frame of each event is written
// under test-output/events/.
TEST(OpeningWeeks, TheOpeningPlayedFromTheTitlesNewGame)
{
    namespace fs = std::filesystem;
    const std::string out = FURLONGA_TEST_OUTPUT_DIR "/events/";
    fs::create_directories(out);
    HomePlayer player;
    // Made once the program has started (its start-up sets up the message engine it listens to).
    std::unique_ptr<DialogueRecorder> responder;
    std::set<int32_t> framed;
    const auto listen = [&] {
        responder = std::make_unique<DialogueRecorder>(DialogueRecorder::Mode::Default, DialogueRecorder::PumpHook::Caller);
        responder->onScreen = [&](const std::string&, Shown what) {
            const int32_t event = g_EventManager.RunningEvent();
            if (event < 1000 || event >= 2000 || framed.count(event)) return;
            // A list slides in for a while; a text is on the screen at once.
            framed.insert(event);
            responder->SaveFrameSoon(out + "opening_event_" + std::to_string(event % 1000) + ".png",
                                     what == Shown::List ? 1500 : 30);
        };
    };
    uint32_t farmManager = kFarmManagerNone, neighbourRating = 0, neighbour = kFarmNone;
    uint32_t endedWeek = ~0u;
    bool quitting = false;

    // What the opening left, looked at in February's fourth week before the game is quit (its
    // tables go with it).
    const auto checkOpening = [&] {
        // Weeks 1/1 to 2/3 played their seven events; the first summer waits for July.
        for (int32_t slot = 7; slot <= 13; ++slot) EXPECT_EQ(g_EventManager.IsEventDone(1, slot), 1) << slot;
        EXPECT_EQ(g_EventManager.IsEventDone(1, 14), 0);
        for (int32_t slot = 7; slot <= 13; ++slot) EXPECT_TRUE(framed.count(1000 + slot)) << slot;
        // The neighbour rated, the farm's manager in charge.
        ASSERT_LT(neighbour, kFarmNone);
        EXPECT_GT(GetFarmRating(neighbour), neighbourRating);
        EXPECT_LT(farmManager, kFarmManagerNone);
        EXPECT_EQ(GetFarmManager(kPlayerFarm), farmManager);
        // Two horses named, trained and in managed slots, a 4- and a 3-year-old.
        uint32_t horses = 0, ages = 0;
        for (uint32_t h = 0; h < 2900; ++h) {
            if (GetRaceHorseOwner(h) != kPlayerOwner) continue;
            ++horses;
            ages += GetRaceHorseAge(h);
            EXPECT_GE(GetRaceHorseNamePart(h, 0), 15000u) << h;
            EXPECT_LT(GetRaceHorseTrainer(h), kTrainerNone) << h;
            EXPECT_LT(ManagedHorseSlot(h), kManagedHorseCount) << h;
        }
        EXPECT_EQ(horses, 2u);
        EXPECT_EQ(ages, 7u);
        // A broodmare bought stands at the player's farm.
        uint16_t mares[2311];
        EXPECT_GE(QueryBroodmaresAtFarm(kPlayerFarm, nullptr, mares), 1u);
    };
    const int code = RunProgramFromEntry(hl::Script(), [&] {
        const uint32_t now = hl::Now();
        if (player.AnswerTitle(now)) return;
        if (!responder) listen();
        // The race days' questions are declined (the weeks pass at once) and the quit is the
        // player's; the rest of the opening is the responder's.
        if (GetWeekPhase() != 0 || quitting) {
            if (hl::ScriptDone() && now - player.lastClick >= 300) player.AnswerDialogs(now);
        } else {
            responder->Pump();
        }
        if (!hl::ScriptDone() || now - player.lastClick < 300 || !HomeWaits() || endedWeek == GetCurrentWeekIndex()) return;
        if (g_MessageWindow.IsShown() || answering::IsClickPrompt()) return;
        const uint32_t week = GetCurrentWeekIndex();
        endedWeek = week;
        player.lastClick = now;
        if (week == 0 && neighbour == kFarmNone) {
            neighbour = FindNeighbourFarm();
            neighbourRating = neighbour < kFarmNone ? GetFarmRating(neighbour) : 0;
        }
        if (week == 1) farmManager = GetFarmManager(kPlayerFarm);
        if (week < WeekIndexOf(PlayerDate{2, 4})) {
            player.EndWeekByQuestion();
        } else {
            checkOpening();
            quitting = true;
            player.Quit();
        }
    });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(player.titleSeen);
    EXPECT_TRUE(quitting);
    for (const std::string& f : responder->Failures()) ADD_FAILURE() << f;
    responder.reset();
    ResetFramework();
}
