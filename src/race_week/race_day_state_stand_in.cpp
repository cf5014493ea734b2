// Standing in until the race-week newspaper's selection exists: the day covers the central races
// in which the player's horse runs and the week's featured race, never during automatic advance;
// the meeting followed is that of the player's first central race of the day, else that of
// Sunday's main race; 67 (none) when neither is run.
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "events/race_day_events.h"
#include "game/race_preview.h"
#include "race/race_entries.h"
#include "race_week/race_day_state.h"
#include "race_week/race_newspaper.h"

namespace {
constexpr uint32_t kCentralRaces = 11, kMainRaceNumber = 9, kNoTrack = 67;
constexpr uint32_t kKinds = 6, kMaxNumber = 14, kFirstAttendedKind = 3;

uint32_t Today() { return GetWeekPhase() == 2 ? 1 : 0; }

uint32_t FollowedTrack()
{
    for (uint32_t number = 0; number < kCentralRaces; ++number)
        for (uint32_t kind = kRaceKindKanto; kind <= kRaceKindLocal; ++kind) {
            const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), Today(), number);
            if (code != kRaceCodeNone && HasPlayerRaceEntry(code)) return GetRaceTrack(RaceCodeToIndex(code));
        }
    const uint16_t main = MakeOpenRaceCode(kRaceKindKanto, GetCurrentPeriod(), GetCurrentWeek(), 1, kMainRaceNumber);
    return main != kRaceCodeNone ? GetRaceTrack(RaceCodeToIndex(main)) : kNoTrack;
}

}  // namespace

RaceDayState g_RaceDayState;

void RaceDayState::Reset(int full)
{
    Track = kNoTrack;
    if (full)
        for (uint16_t& mask : CoverageMasks) mask = 0;
}

int RaceDayState::IsCovered(uint32_t kind, uint32_t number) const
{
    return kind < kKinds && number <= kMaxNumber && (CoverageMasks[kind] >> number & 1u);
}

void RaceDayState::SetCovered(uint32_t kind, uint32_t number)
{
    if (kind < kKinds && number <= kMaxNumber) CoverageMasks[kind] |= uint16_t(1u << number);
}

int RaceDayState::IsAttended(uint32_t kind) const
{
    return kind >= kFirstAttendedKind && kind < kKinds && (CoverageMasks[0] >> (kind - kFirstAttendedKind) & 1u);
}

void RaceDayState::SetAttended(uint32_t kind)
{
    if (kind >= kFirstAttendedKind && kind < kKinds) CoverageMasks[0] |= uint16_t(1u << (kind - kFirstAttendedKind));
}

void SelectRaceCoverage()
{
    g_RaceDayState.Track = uint16_t(FollowedTrack());
    if (IsAutoAdvanceActive()) return;
    for (uint32_t number = 0; number < kCentralRaces; ++number)
        for (uint32_t kind = kRaceKindKanto; kind <= kRaceKindLocal; ++kind) {
            const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), Today(), number);
            if (code == kRaceCodeNone) continue;
            if (HasPlayerRaceEntry(code) || ClearRaceCodeAge(code) == GetWeekFeature().code) g_RaceDayState.SetCovered(kind, number);
        }
}

// The race's racecourse byte follows the same meeting, whenever a race of the week is set up.
uint32_t GetNewspaperRaceTrack() { return FollowedTrack(); }

// What the events read of the day.
int IsRaceDayRaceMarked(uint32_t kind, uint32_t number) { return kind <= kRaceKindLocal && g_RaceDayState.IsCovered(kind, number); }
uint32_t GetRaceDayTrack() { return g_RaceDayState.Track; }
void SetRaceDayAttendance(uint32_t kind) { g_RaceDayState.SetAttended(kind); }
