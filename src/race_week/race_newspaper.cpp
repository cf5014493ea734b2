// The race day without its newspaper: every race of the day set up, run unwatched and followed
// by its news, in the day's order. The pages, the betting and the watching come with the
// race-week newspaper itself.
#include "race_week/race_newspaper.h"

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_news.h"
#include "race/runner_field.h"

namespace {

// Kinds 0..2 are the weekend's three central meetings of 11 races; 3 and 4 the races abroad
// (up to 15), 5 the regional race (one).
constexpr uint32_t kCentralRaces = 11, kOverseasRaces = 15;

// A slot without a race this week is passed over: there is nothing to set up, run or settle.
void RunOneRace(uint32_t kind, uint32_t number)
{
    if (!SetupWeekRace(kind, number, 0)) return;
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
