/*
 * Decides which of the day's races get the newspaper and stores the answer in g_RaceDayState.
 * SelectRaceCoverage walks the races of kinds 0 to 2, builds one bit mask per kind and picks the
 * meeting to show, using CountPlayerRunners to tell the player's races from the others.
 * HasPlayerRunner asks the same count for the state's current race, so kind, day and race number
 * must be set first.
 */
#include "race_week/race_coverage.h"

#include "database/game_state.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "race/runner_field.h"
#include "race_week/race_day_state.h"

namespace {

constexpr uint32_t kOptionAll = 0, kOptionTopGrade = 1, kOptionGraded = 2, kOptionNone = 3;
constexpr uint32_t kMinCoveredRunners = 5, kNoCoverageTrack = 10;

// Grade 6 passes under option 2 but not under option 1, which takes 8 alone; a value outside 0 to
// 2 covers nothing.
bool OptionCovers(uint32_t option, uint32_t grade)
{
    switch (option) {
    case kOptionAll: return true;
    case kOptionTopGrade: return grade == 8;
    case kOptionGraded: return grade > 5;
    default: return false;
    }
}

}  // namespace

uint32_t CountPlayerRunners(uint32_t kind, uint32_t day, uint32_t number)
{
    uint16_t horses[kRaceEntryPlaces];
    const uint32_t n = GetRaceEntryList(MakeRaceEntrySlot(kind, day, number), horses, nullptr);
    uint32_t count = 0;
    for (uint32_t i = 0; i < n && i < kRaceEntryPlaces; ++i) count += IsPlayerHorse(horses[i]) ? 1 : 0;
    return count;
}

int HasPlayerRunner()
{
    const RaceDayState& s = g_RaceDayState;
    return CountPlayerRunners(s.GetKind(), s.DayIndex, s.GetRaceNumber()) != 0;
}

void SelectRaceCoverage()
{
    RaceDayState& s = g_RaceDayState;
    // Automatic advance forces both options to none, so the scan is skipped and the no-coverage
    // branch below runs.
    const bool automatic = IsAutoAdvanceActive() != 0;
    const uint32_t own = automatic ? kOptionNone : GetOwnRaceCoverage(), other = automatic ? kOptionNone : GetOtherRaceCoverage();
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek(), day = GetWeekPhase() == 2 ? 1 : 0;
    uint16_t masks[3] = {};
    const uint32_t homeKind = GetOwnerRegion(kPlayerOwner) != 0 ? 1 : 0;
    uint32_t coveredKind = homeKind, bestCode = 0x10000;
    const bool third = HasRacesOfKind(2, period, week) != 0;
    if (own != kOptionNone || other != kOptionNone) {
        for (uint32_t kind = 0; kind <= 2; ++kind) {
            if (!HasRacesOfKind(kind, period, week)) continue;
            for (uint32_t number = 0; number < kCentralRacesPerDay; ++number) {
                const uint32_t slot = MakeRaceEntrySlot(kind, day, number);
                // This comes before the player test, so a four-runner race of the player neither
                // gets covered nor chooses the meeting.
                if (GetRaceEntryList(slot, nullptr, nullptr) < kMinCoveredRunners) continue;
                const bool player = CountPlayerRunners(kind, day, number) != 0;
                const uint32_t race = GetOpenRaceId(kind, period, week, day, number);
                if (OptionCovers(player ? own : other, GetRaceGrade(race))) masks[kind] |= uint16_t(1u << number);
                const uint32_t code = GetRaceCode(race);
                // The lowest race code among the player's races wins, whether or not the option
                // covered that race; on a tie the first found stays.
                if (player && code < bestCode) coveredKind = kind, bestCode = code;
            }
        }
    }
    if ((masks[0] | masks[1] | masks[2]) == 0) {
        s.SetCoveredKind(homeKind);
        s.SetTrack(kNoCoverageTrack);
        s.SetNoCoverageDay(1);
    } else {
        s.SetCoveredKind(coveredKind);
        s.SetTrack(GetMeetingTrack(coveredKind, period, week, day, 0));
        s.SetNoCoverageDay(0);
    }
    s.SetThirdMeeting(third);
    for (uint32_t kind = 0; kind <= (third ? 2u : 1u); ++kind)
        for (uint32_t number = 0; number < kCentralRacesPerDay; ++number) s.SetCovered(kind, number, masks[kind] >> number & 1u);
}
