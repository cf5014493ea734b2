// Standing in until the race day's state exists: the racecourse followed is that of the player's
// first central race of the day, else that of Sunday's main race; 67 (none) when neither is run.
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "race/race_entries.h"
#include "race_week/race_newspaper.h"

namespace {
constexpr uint32_t kCentralRaces = 11, kMainRaceNumber = 9, kNoTrack = 67;
}

uint32_t GetNewspaperRaceTrack()
{
    const uint32_t day = GetWeekPhase() == 2 ? 1 : 0;
    for (uint32_t number = 0; number < kCentralRaces; ++number)
        for (uint32_t kind = kRaceKindKanto; kind <= kRaceKindLocal; ++kind) {
            const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), day, number);
            if (code != kRaceCodeNone && HasPlayerRaceEntry(code)) return GetRaceTrack(RaceCodeToIndex(code));
        }
    const uint16_t main = MakeOpenRaceCode(kRaceKindKanto, GetCurrentPeriod(), GetCurrentWeek(), 1, kMainRaceNumber);
    return main != kRaceCodeNone ? GetRaceTrack(RaceCodeToIndex(main)) : kNoTrack;
}
