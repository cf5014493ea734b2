/*
 * Sets up and runs one race of the race day and holds small lookups that the race screens share.
 * SetupWeekRace fills the global descriptor and then builds the field from it. RunRace takes a
 * race already set up, shows it with its result and settles it if it belongs to the weekly game.
 * The runner count and the race mode come from static data, not from the arguments, so that data
 * must belong to the race passed in.
 */
#include "race/race_day.h"

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "events/event_manager.h"
#include "framework/geometry.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "race/race_descriptor.h"
#include "race/race_records.h"
#include "race/race_settlement.h"
#include "race/runner_field.h"
#include "race_view/race_screen.h"
#include "race_week/race_day_state.h"
#include "ui/screen_base.h"

namespace {

// The big races in their presentation order, each with the race code of its previous running
// (where a defending champion is found).
constexpr struct {
    uint16_t race, lastYearCode;
} kFeatureRaces[21] = {{654, 15968},  {751, 22112},  {1009, 43624}, {643, 14952},  {742, 21088}, {1026, 46696},
                       {725, 19040},  {975, 42600},  {690, 18024},  {990, 44640},  {1123, 52832}, {828, 26216},
                       {1059, 48736}, {762, 23136},  {1043, 47720}, {1108, 40544}, {735, 12912}, {1590, 7776},
                       {1095, 50784}, {1082, 49768}, {2010, 48704}};

}  // namespace

int SetupWeekRace(uint32_t kind, uint32_t number, int watched)
{
    // Phase 2 gives day 1, every other phase day 0.
    const uint32_t day = GetWeekPhase() == 2 ? 1 : 0;
    const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), day, number);
    // Leaves before descriptor and field are touched, so both still hold the previous race.
    if (code == kRaceCodeNone) return 0;
    g_GameRaceDescriptor.SetupGameRace(code, watched);
    g_GameRaceDescriptor.racecourse = uint8_t(MinUInt(g_RaceDayState.GetTrack(), kTrackCount));
    // Comes last because the field is built from the finished descriptor.
    g_GameRunnerField.BuildField(g_GameRaceDescriptor);
    return 1;
}

void RunRace(const RaceDescriptor& descriptor, RunnerField& field)
{
    const bool run = RunnerField::data.RunnerCount >= kMinRunnersToRun;
    if (run) {
        // Has to precede the race screen, where the race is simulated.
        field.AdjustAbilityByJockey(descriptor);
        ShowRaceScreen(descriptor, field);
        ShowResultBoard(descriptor, field);
    }
    if (RaceDescriptor::conditions.Mode != kRaceModeGame) return;
    SettleRace();
    // A field too small to run sets no flags, although it has been settled.
    if (run && descriptor.IsGraded() && field.HasPlayerHorse()) {
        g_EventManager.SetEventDone(kRaceFlagGroup, kPlayerRanGraded, 1);
        if (descriptor.IsTopGrade()) g_EventManager.SetEventDone(kRaceFlagGroup, kPlayerRanTopGrade, 1);
    }
}

uint32_t GetFeatureRaceIndex(uint32_t raceId)
{
    // The bound is also the answer for "not found", so it must equal the length of the list.
    for (uint32_t k = 0; k < 21; ++k)
        if (kFeatureRaces[k].race == raceId) return k;
    return 21;
}

uint16_t GetFeatureRaceLastYearCode(uint32_t raceId)
{
    const uint32_t k = GetFeatureRaceIndex(raceId);
    return k < 21 ? kFeatureRaces[k].lastYearCode : kRaceCodeNone;
}

int32_t GetAdvisorMessageState() { return g_AdvisorMessageState; }

void RefreshBackdrop()
{
    g_Screen.BeginEndUpdate(0);
    ShowBackdropWindow();
    g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    g_Screen.BeginEndUpdate(1);
}
