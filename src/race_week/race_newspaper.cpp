// The race day without its newspaper: every race of the day set up, run and followed by its
// news, in the day's order. The pages and the betting come with the race-week newspaper itself;
// until then the races watched are those of the rule below.
#include "race_week/race_newspaper.h"

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_entries.h"
#include "race/race_news.h"
#include "race/runner_field.h"

namespace {

// Kinds 0..2 are the weekend's three central meetings of 11 races; 3 and 4 the races abroad
// (up to 15), 5 the regional race (one).
constexpr uint32_t kCentralRaces = 11, kOverseasRaces = 15;
constexpr uint32_t kMainRaceNumber = 9;

// Standing in for the player's choice on the newspaper's pages: the races in which the player's
// horse runs and Sunday's main race of the first central meeting are watched, unless
// auto-advance runs.
int WatchesRace(uint32_t kind, uint32_t number)
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t day = GetWeekPhase() == 2 ? 1 : 0;
    if (day == 1 && kind == kRaceKindKanto && number == kMainRaceNumber) return 1;
    const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), day, number);
    return code != kRaceCodeNone && HasPlayerRaceEntry(code);
}

// A slot without a race this week is passed over: there is nothing to set up, run or settle.
void RunOneRace(uint32_t kind, uint32_t number)
{
    if (!SetupWeekRace(kind, number, WatchesRace(kind, number))) return;
    RunRace(g_GameRaceDescriptor, g_GameRunnerField);
    ShowRaceNews();
}

}  // namespace

void RunRaceNewspaper()
{
    CountAilingHorses();
    if (GetWeekPhase() == 1) {
        // Saturday first runs the races abroad and at the regional tracks.
        for (uint32_t kind = kRaceKindAmerican; kind <= kRaceKindRegional; ++kind)
            for (uint32_t number = 0; number < (kind == kRaceKindRegional ? 1 : kOverseasRaces); ++number) RunOneRace(kind, number);
    }
    const uint32_t lastKind = HasRacesOfKind(kRaceKindLocal, GetCurrentPeriod(), GetCurrentWeek()) ? kRaceKindLocal : kRaceKindKansai;
    for (uint32_t number = 0; number < kCentralRaces; ++number)
        for (uint32_t kind = kRaceKindKanto; kind <= lastKind; ++kind) RunOneRace(kind, number);
}
